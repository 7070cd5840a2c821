// The preferences facade: kind checks and input checks shared by every store.
#include "engine/platform/Preferences.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Keys come from code, but a key that cannot be written to JSON would make every later save
// fail, so it is refused at the door.
bool CheckKey(std::string_view key, const char* op) {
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

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const auto n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= n) return false;  // truncated sequence
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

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
    Platform::Preferences().Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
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
