// Stored key-value preferences: the store's interface and the static facade the game calls.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A stored value keeps its kind: integer, float or text.
using PreferenceValue = std::variant<int, float, std::string>;

// A preference store. Implementations: JsonPreferences (desktop), MemoryPreferences (tests).
class IPreferences {
public:
    virtual ~IPreferences() = default;
    // The value under `key`, or null; valid until the next change of the store.
    virtual const PreferenceValue* Find(std::string_view key) = 0;
    // Stores `value` under `key`, replacing a value of any kind.
    virtual void Set(std::string_view key, PreferenceValue value) = 0;
    // Removes `key`; false when it was not there.
    virtual bool Delete(std::string_view key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;
    // Writes whatever is not yet on disk (changes are written as they happen; this forces it).
    virtual void Save() = 0;
};

// What the game calls, as a phone engine's player preferences: reads through the current store
// of Platform. Reading a missing key, or a key of another kind, returns the default.
class Preferences {
public:
    // The integer under `key`, or `defaultValue`.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores an integer under `key`.
    static void SetInt(std::string_view key, int value);
    // The float under `key`, or `defaultValue`.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Stores a float under `key`; a NaN or infinite value is refused with an error.
    static void SetFloat(std::string_view key, float value);
    // The text under `key`, or `defaultValue`.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Stores a text under `key`; text that is not valid UTF-8 is refused with an error.
    static void SetString(std::string_view key, std::string_view value);
    // Whether any value is stored under `key`.
    static bool HasKey(std::string_view key);
    // Removes `key` and its value.
    static void DeleteKey(std::string_view key);
    // Removes every key.
    static void DeleteAll();
    // Writes pending changes now (before going to the background or quitting).
    static void Save();
};

}  // namespace engine
