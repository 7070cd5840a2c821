// Bounded reading of the JSON configuration records in assets/config, with errors that name the
// file and the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace org::velmora::framework {

// Limits every configuration file must fit in.
struct ConfigLimits {
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr int MAX_DEPTH = 32;
    static constexpr std::size_t MAX_ARRAY_ITEMS = 1024;
    static constexpr std::size_t MAX_STRING_BYTES = 4096;
};

// A record that does not fit; what() is the full message ("apps.json: field ...: ...").
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole file of at most `maxBytes`; nullopt with `error` set when it cannot.
std::optional<std::string> ReadConfigFile(const std::filesystem::path& path, std::string* error,
                                          std::size_t maxBytes = ConfigLimits::MAX_FILE_BYTES);

// Parses JSON text within the limits; throws ConfigError naming `fileName`.
nlohmann::json ParseConfigJson(std::string_view text, std::string_view fileName);

// Walks one JSON object of a record: each field is read by name into a member, absent fields
// keep the member's default, fields of the wrong kind are errors, unknown fields are logged with
// their path and ignored.
class ConfigObject {
public:
    // `path` is the field path of this object ("_appsData[0].Ads"); empty at the top.
    ConfigObject(const nlohmann::json& value, std::string_view fileName, std::string path);

    void String(std::string_view name, std::string& out);
    void Bool(std::string_view name, bool& out);
    void Int32(std::string_view name, std::int32_t& out);
    void Float(std::string_view name, float& out);
    // A nested object, read by `read`.
    void Object(std::string_view name, const std::function<void(ConfigObject&)>& read);
    // An array whose items are objects, each read by `read` with its index.
    void ObjectArray(std::string_view name,
                     const std::function<void(ConfigObject&, std::size_t)>& read);
    void StringArray(std::string_view name, std::vector<std::string>& out);
    // The raw value of a field for a custom reader, or null when absent; marks it as known.
    const nlohmann::json* Raw(std::string_view name);
    // Logs every field that was not read (a misspelt name would otherwise be lost silently).
    void Finish() const;

    // Throws ConfigError for `field` of this object.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    // The path of `field` of this object.
    std::string FieldPath(std::string_view field) const;
    std::string_view fileName() const { return fileName_; }

private:
    const nlohmann::json* Take(std::string_view name);
    std::string ReadString(const nlohmann::json& value, std::string_view field) const;

    const nlohmann::json& value_;
    std::string fileName_;
    std::string path_;
    std::vector<std::string> known_;
};

// Parses `text` as the configuration file `fileName`, lets `build` read the record from the top
// object, then reports fields nobody read. Returns what `build` returned, or null with `error`
// (when given) naming the file and the field when anything does not fit.
template <typename Build>
auto BuildConfigRecord(std::string_view text, std::string_view fileName, std::string* error,
                       Build&& build) -> decltype(build(std::declval<ConfigObject&>())) {
    try {
        auto root = ParseConfigJson(text, fileName);
        ConfigObject top(root, fileName, "");
        auto data = build(top);
        top.Finish();
        return data;
    } catch (const ConfigError& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = std::string(fileName) + ": " + e.what();
    }
    return nullptr;
}

}  // namespace org::velmora::framework
