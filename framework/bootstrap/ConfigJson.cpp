// The bounded JSON reader behind every configuration record.
#include "framework/bootstrap/ConfigJson.h"

#include "framework/debug/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

namespace org::velmora::framework {

using nlohmann::json;

// Turns configuration bytes into checked C++ values in three stages: a size-bounded file read, a
// parse that measures nesting before any tree is built, and ConfigObject, which reads one JSON
// object field by field. The typed readers record each requested name in known_, and Finish
// compares the object's keys with that record, so it must run after the reads. Nested objects and
// array items get a ConfigObject of their own with a longer path, finished by the parent. The file
// read reports failure as nullopt; from the parse on, errors travel as ConfigError, which
// BuildConfigRecord turns into null and an error text.
std::optional<std::string> ReadConfigFile(const std::filesystem::path& path, std::string* error,
                                          std::size_t maxBytes) {
    auto fail = [&](const std::string& message) -> std::optional<std::string> {
        if (error) *error = path.filename().string() + ": " + message;
        return std::nullopt;
    };
    std::error_code ec;
    // With an error_code this returns false instead of throwing, so a missing path, a folder and a
    // failed status query all end in the same message.
    if (!std::filesystem::is_regular_file(path, ec))
        return fail("file not found at " + path.string());
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot read the size: " + ec.message());
    if (size > maxBytes)
        return fail("file of " + std::to_string(size) + " bytes is larger than the limit of " +
                    std::to_string(maxBytes));
    // Binary mode keeps the bytes read equal to file_size; where text mode translates line ends,
    // the count below would come out short and the read would be refused.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken yields fewer bytes and is refused, rather than
    // returned with zero bytes at its end.
    if (in.gcount() != static_cast<std::streamsize>(text.size()))
        return fail("cannot read the file");
    // The file may have grown since its size was taken; what is beyond the limit is refused.
    if (in.peek() != std::char_traits<char>::eof()) return fail("file changed while it was read");
    return text;
}

namespace {

// The deepest nesting of arrays and objects, found without building anything.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // A backslash also skips the byte after it, so an escaped quote does not end the
            // string and a bracket behind it is still not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Arrays and objects share one counter: {"a":[{}]} goes 1, 2, 3 and reports 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Unmatched closers can take the count below zero; the parser stops with an error at
            // the first of them, so the count after it no longer matters.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

json ParseConfigJson(std::string_view text, std::string_view fileName) {
    std::string file(fileName);
    // Checked here as well as in ReadConfigFile, because text can arrive without having come from
    // a file.
    if (text.size() > ConfigLimits::MAX_FILE_BYTES)
        throw ConfigError(file + ": text larger than the limit of " +
                          std::to_string(ConfigLimits::MAX_FILE_BYTES) + " bytes");
    // Runs before json::parse so that deep nesting is refused before a tree exists; 32 levels
    // pass, the 33rd does not.
    if (NestingDepth(text) > ConfigLimits::MAX_DEPTH)
        throw ConfigError(file + ": nested deeper than " + std::to_string(ConfigLimits::MAX_DEPTH) +
                          " levels");
    json value;
    try {
        value = json::parse(text);
    } catch (const json::exception& e) {
        // Rewraps the library's exception so that callers see one error type and the message names
        // the file.
        throw ConfigError(file + ": not valid JSON (" + e.what() + ")");
    }
    if (!value.is_object()) throw ConfigError(file + ": the top level must be an object");
    return value;
}

// The JSON value is held by reference, so the parsed tree must outlive this object; the file name
// and path are copies.
ConfigObject::ConfigObject(const json& value, std::string_view fileName, std::string path)
    : value_(value), fileName_(fileName), path_(std::move(path)) {
    if (!value_.is_object()) {
        throw ConfigError(fileName_ + ": field \"" + (path_.empty() ? "(top)" : path_) +
                          "\": expected an object");
    }
}

// Joins a field to this object's path: "Ads" under "_appsData[0]" gives "_appsData[0].Ads", while
// an index such as "[2]" is attached without a dot.
std::string ConfigObject::FieldPath(std::string_view field) const {
    if (path_.empty()) return std::string(field);
    if (!field.empty() && field.front() == '[') return path_ + std::string(field);
    return path_ + "." + std::string(field);
}

void ConfigObject::Fail(std::string_view field, std::string_view problem) const {
    throw ConfigError(fileName_ + ": field \"" + FieldPath(field) + "\": " + std::string(problem));
}

// Records the name even when the field is absent, and a repeated name does no harm because Finish
// only searches the list. The pointer leads into the parsed tree and lasts as long as it does.
const json* ConfigObject::Take(std::string_view name) {
    known_.emplace_back(name);
    auto it = value_.find(name);
    return it == value_.end() ? nullptr : &*it;
}

// No kind, length or item limit is applied to the value, so the custom reader has to check these
// itself.
const json* ConfigObject::Raw(std::string_view name) {
    return Take(name);
}

std::string ConfigObject::ReadString(const json& value, std::string_view field) const {
    if (!value.is_string()) Fail(field, "expected a string");
    const auto& s = value.get_ref<const std::string&>();
    // The limit counts bytes, not characters, so text outside ASCII reaches it sooner; exactly
    // 4096 bytes still pass.
    if (s.size() > ConfigLimits::MAX_STRING_BYTES)
        Fail(field,
             "string longer than " + std::to_string(ConfigLimits::MAX_STRING_BYTES) + " bytes");
    return s;
}

// An absent field leaves `out` as it was, but an explicit null is a present value of the wrong
// kind and fails.
void ConfigObject::String(std::string_view name, std::string& out) {
    if (const json* v = Take(name)) out = ReadString(*v, name);
}

void ConfigObject::Bool(std::string_view name, bool& out) {
    const json* v = Take(name);
    if (!v) return;
    if (!v->is_boolean()) Fail(name, "expected true or false");
    out = v->get<bool>();
}

void ConfigObject::Int32(std::string_view name, std::int32_t& out) {
    const json* v = Take(name);
    if (!v) return;
    // True for signed and unsigned storage alike, but not for 1.0, which is stored as a
    // floating-point number and ends in "expected an integer".
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            auto u = v->get<std::uint64_t>();
            // Compared in 64 bits before narrowing: 3000000000 is above 2147483647 and fails
            // instead of wrapping to a negative number.
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                out = static_cast<std::int32_t>(u);
                return;
            }
        } else {
            auto i = v->get<std::int64_t>();
            if (i >= std::numeric_limits<std::int32_t>::min() &&
                i <= std::numeric_limits<std::int32_t>::max()) {
                out = static_cast<std::int32_t>(i);
                return;
            }
        }
        Fail(name, "integer outside the 32-bit range");
    }
    Fail(name, "expected an integer");
}

void ConfigObject::Float(std::string_view name, float& out) {
    const json* v = Take(name);
    if (!v) return;
    if (!v->is_number()) Fail(name, "expected a number");
    double d = v->get<double>();
    // Tested as a double before the cast: 1e39 is a finite double but beyond the largest float,
    // about 3.4e38. Whole numbers are accepted too, so 5 becomes 5.0f.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(name, "number outside the range of a float");
    out = static_cast<float>(d);
}

void ConfigObject::Object(std::string_view name, const std::function<void(ConfigObject&)>& read) {
    const json* v = Take(name);
    if (!v) return;
    if (!v->is_object()) Fail(name, "expected an object");
    ConfigObject child(*v, fileName_, FieldPath(name));
    read(child);
    // Runs after `read` has asked for its fields; any earlier and known_ would be incomplete, and
    // fields about to be read would be logged as unknown.
    child.Finish();
}

void ConfigObject::ObjectArray(std::string_view name,
                               const std::function<void(ConfigObject&, std::size_t)>& read) {
    const json* v = Take(name);
    if (!v) return;
    if (!v->is_array()) Fail(name, "expected an array");
    if (v->size() > ConfigLimits::MAX_ARRAY_ITEMS)
        Fail(name, "more than " + std::to_string(ConfigLimits::MAX_ARRAY_ITEMS) + " items");
    for (std::size_t i = 0; i < v->size(); ++i) {
        std::string itemPath = FieldPath(name) + "[" + std::to_string(i) + "]";
        // Thrown directly because itemPath is already complete, such as "_appsData[0].Ads[1]";
        // Fail would put this object's path in front of it again.
        if (!(*v)[i].is_object())
            throw ConfigError(fileName_ + ": field \"" + itemPath + "\": expected an object");
        ConfigObject item((*v)[i], fileName_, itemPath);
        read(item, i);
        item.Finish();
    }
}

void ConfigObject::StringArray(std::string_view name, std::vector<std::string>& out) {
    const json* v = Take(name);
    if (!v) return;
    if (!v->is_array()) Fail(name, "expected an array");
    if (v->size() > ConfigLimits::MAX_ARRAY_ITEMS)
        Fail(name, "more than " + std::to_string(ConfigLimits::MAX_ARRAY_ITEMS) + " items");
    // Items gather in a local list, so a bad item leaves `out` unchanged and success replaces its
    // contents instead of adding to them.
    std::vector<std::string> items;
    for (std::size_t i = 0; i < v->size(); ++i)
        items.push_back(ReadString((*v)[i], std::string(name) + "[" + std::to_string(i) + "]"));
    out = std::move(items);
}

// Looks at this object's own keys only; nested objects are covered by the Finish call of their own
// ConfigObject.
void ConfigObject::Finish() const {
    // A field this version does not know (a misspelt name, or one a newer version added) is
    // reported with its path and left out; the rest of the record still counts.
    for (auto it = value_.begin(); it != value_.end(); ++it) {
        if (std::find(known_.begin(), known_.end(), it.key()) == known_.end())
            debug::Log::E("ConfigObject.Finish", fileName_ + ": field \"" + FieldPath(it.key()) +
                                                     "\": unknown field, ignored");
    }
}

}  // namespace org::velmora::framework
