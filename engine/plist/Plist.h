// Property lists (XML and binary) as a small value tree, read and written through libplist.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::plist {

// Raised for unreadable or malformed property lists and for lookups that do not fit; the
// message names the source (usually the file) and the key path.
class PlistError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds applied to every property list read.
struct Limits {
    std::size_t maxBytes = 8u << 20;     // size of the file or buffer
    int maxDepth = 64;                   // nesting of arrays and dictionaries
    std::size_t maxElements = 1u << 20;  // values in the whole tree
};

class Value;
using Array = std::vector<Value>;
// Dictionary entries in document order.
using Dict = std::vector<std::pair<std::string, Value>>;

class Value {
public:
    enum class Kind { String, Integer, Real, Boolean, Array, Dict };

    Value() = default;  // the empty string
    static Value String(std::string s) {
        Value v(Kind::String);
        v.string_ = std::move(s);
        return v;
    }
    static Value Integer(std::int64_t i) {
        Value v(Kind::Integer);
        v.integer_ = i;
        return v;
    }
    static Value Real(double d) {
        Value v(Kind::Real);
        v.real_ = d;
        return v;
    }
    static Value Boolean(bool b) {
        Value v(Kind::Boolean);
        v.boolean_ = b;
        return v;
    }
    static Value MakeArray(plist::Array a = {}) {
        Value v(Kind::Array);
        v.array_ = std::move(a);
        return v;
    }
    static Value MakeDict(plist::Dict d = {}) {
        Value v(Kind::Dict);
        v.dict_ = std::move(d);
        return v;
    }

    Kind kind() const { return kind_; }
    bool Is(Kind k) const { return kind_ == k; }

    // Typed access; each is meaningful only for the matching kind (checked with Is first).
    const std::string& AsString() const { return string_; }
    std::int64_t AsInteger() const { return integer_; }
    double AsReal() const { return real_; }
    bool AsBoolean() const { return boolean_; }
    const plist::Array& AsArray() const { return array_; }
    plist::Array& AsArray() { return array_; }
    const plist::Dict& AsDict() const { return dict_; }
    plist::Dict& AsDict() { return dict_; }

    // Text form: a string as is, an integer in decimal, a real in its shortest round-trip form
    // ("15" for 15.0), a boolean "true"/"false", "" for arrays and dictionaries.
    std::string Text() const;

    // The value stored under `key` in a dictionary, or nullptr (also when this is no dict).
    const Value* Find(std::string_view key) const;

    // Appends a dictionary entry (requires a dict and a key not yet present); returns *this.
    Value& Set(std::string key, Value value);

    bool operator==(const Value&) const = default;

private:
    explicit Value(Kind k) : kind_(k) {}
    Kind kind_ = Kind::String;
    std::string string_;
    std::int64_t integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    plist::Array array_;
    plist::Dict dict_;
};

// Name of a kind as it reads in messages: "string", "integer", "real", "boolean", "array",
// "dict".
const char* KindName(Value::Kind kind);

// Parses an XML or binary property list held in memory. `source` names it in messages.
// Element kinds other than the six of Value (date, data, uid) are errors, as are integers
// outside the 32-bit range, strings holding a NUL character and anything beyond `limits`. A key
// repeated in one dictionary keeps its last value, as libplist reads it.
Value Parse(std::string_view data, const std::string& source, const Limits& limits = {});

// Reads and parses a property-list file; messages name the file.
Value ReadFile(const std::filesystem::path& path, const Limits& limits = {});

// Renders a value tree as an XML property list (libplist's layout, UTF-8).
std::string ToXml(const Value& root);

// A value together with where it came from, for lookups whose errors name the file and key:
// `Node(root, "PacksLevels.plist").Key("packs").At(2).Key("name").String()` fails with
// "PacksLevels.plist: key packs[2].name: missing" when the pack has no name.
class Node {
public:
    Node(const Value& value, std::string source, std::string path = {})
        : value_(&value), source_(std::move(source)), path_(std::move(path)) {}

    const Value& value() const { return *value_; }
    const std::string& source() const { return source_; }
    const std::string& path() const { return path_; }

    // The entry `key` of this dictionary; throws when this is no dict or the key is absent.
    Node Key(std::string_view key) const;
    // Whether this is a dictionary holding `key`.
    bool Has(std::string_view key) const;
    // Item `index` of this array; throws when this is no array or the index is out of range.
    Node At(std::size_t index) const;
    // Number of items of this array; throws when this is no array.
    std::size_t Size() const;
    // The string held here; throws when this is another kind.
    const std::string& String() const;
    // The text form of the value held here (see Value::Text).
    std::string Text() const { return value_->Text(); }

    // Throws PlistError "<source>: key <path>: <message>".
    [[noreturn]] void Fail(const std::string& message) const;

private:
    void Expect(Value::Kind kind) const;
    const Value* value_;
    std::string source_;
    std::string path_;
};

}  // namespace engine::plist
