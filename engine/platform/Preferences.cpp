// The preferences facade: kind checks and input checks shared by every store.
#include "engine/platform/Preferences.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Keys come from code, but a key that cannot be written to JSON would make every later save
// fail, so it is refused at the door.
bool CheckKey(std::string_view key, const char* op) {
    // Only the setters come through here; reads and DeleteKey pass their key on unchecked. The
    // message leaves the key out because its bytes are not valid text.
    if (IsValidUtf8(key)) return true;
    Debug::LogError(std::string("Preferences.") + op + ": key is not valid UTF-8; ignored");
    return false;
}

template <typename T>
const T* FindAs(std::string_view key) {
    const PreferenceValue* v = Platform::Preferences().Find(key);
    return v ? std::get_if<T>(v) : nullptr;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* v = FindAs<int>(key);
    return v ? *v : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    if (CheckKey(key, "SetInt")) Platform::Preferences().Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* v = FindAs<float>(key);
    return v ? *v : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!CheckKey(key, "SetFloat")) return;
    // JSON has no form for NaN or infinity. A refused value leaves whatever the key held before.
    if (!std::isfinite(value)) {
        Debug::LogError("Preferences.SetFloat: " + std::string(key) +
                        " is not a finite number; ignored");
        return;
    }
    Platform::Preferences().Set(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = FindAs<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!CheckKey(key, "SetString")) return;
    if (!IsValidUtf8(value)) {
        Debug::LogError("Preferences.SetString: value of " + std::string(key) +
                        " is not valid UTF-8; ignored");
        return;
    }
    // The store needs text of its own, since the caller's view may not outlive this call.
    Platform::Preferences().Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    // Asks the store directly, so any kind counts: after SetString("a", "7"), HasKey("a") is true
    // although GetInt("a", 5) returns 5.
    return Platform::Preferences().Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    Platform::Preferences().Delete(key);
}

void Preferences::DeleteAll() {
    Platform::Preferences().DeleteAll();
}

void Preferences::Save() {
    Platform::Preferences().Save();
}

}  // namespace engine
