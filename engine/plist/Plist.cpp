// libplist does the parsing and writing; this file bounds the input and converts the trees.
#include "engine/plist/Plist.h"
#include "engine/core/Numbers.h"

#include <plist/plist.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace engine::plist {
namespace {

// Reads property lists into Value trees and writes them back as XML, with libplist between bytes
// and tree. ReadFile loads a file and hands it to Parse, which scans the raw bytes against Limits,
// lets libplist build its nodes, then has Converter copy them into Values. The scan has to come
// before plist_from_memory, because it is there to bound the work done inside that call. Node
// pairs a Value with its source and key path, so that a failed lookup names the place; reading and
// lookup errors leave through Throw as PlistError.
struct PlistFree {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using Owned = std::unique_ptr<void, PlistFree>;

[[noreturn]] void Throw(const std::string& source, const std::string& message) {
    throw PlistError(source + ": " + message);
}

// libplist parses recursively and copies shared objects of binary lists, so depth and the
// expanded element count are checked on the raw bytes before it sees them.
void PrescanXml(std::string_view data, const std::string& source, const Limits& limits) {
    // Counts open containers only: an array holding one self-closed dict reaches depth 1 and
    // counts two elements.
    int depth = 0;
    std::size_t elements = 0;
    for (std::size_t i = data.find('<'); i != std::string_view::npos; i = data.find('<', i + 1)) {
        const std::string_view rest = data.substr(i + 1);
        const bool close = rest.starts_with('/');
        const std::string_view name = close ? rest.substr(1) : rest;
        const bool container = name.starts_with("array") || name.starts_with("dict");
        if (!container) {
            // Closing tags, declarations, the plist wrapper and keys are not values. The increment
            // stands last in the condition, so it runs only for tags that got past those tests.
            if (!close && !rest.starts_with('?') && !rest.starts_with('!') &&
                !rest.starts_with("plist") && !rest.starts_with("key") &&
                ++elements > limits.maxElements)
                Throw(source, "more than " + std::to_string(limits.maxElements) + " elements");
            continue;
        }
        const std::size_t end = data.find('>', i);
        const bool selfClosing = end != std::string_view::npos && end > i && data[end - 1] == '/';
        if (close) {
            --depth;
        } else {
            if (++elements > limits.maxElements)
                Throw(source, "more than " + std::to_string(limits.maxElements) + " elements");
            if (!selfClosing && ++depth > limits.maxDepth)
                Throw(source, "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        }
    }
}

// Most significant byte first: 0x01 0x2C gives 1 * 256 + 44 = 300. n must be at most 8, or leading
// bytes are shifted out, and the caller must have checked that n bytes are there.
std::uint64_t ReadBigEndian(const unsigned char* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

void PrescanBinary(std::string_view data, const std::string& source, const Limits& limits) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t size = data.size();
    // Header (8 bytes) and trailer (32 bytes) are the least a binary list holds. Checking this
    // first keeps every size - 32 below from wrapping around.
    if (size < 8 + 32) Throw(source, "binary property list is truncated");
    const unsigned char* trailer = bytes + size - 32;
    const std::size_t offsetSize = trailer[6];
    const std::size_t refSize = trailer[7];
    const std::uint64_t count = ReadBigEndian(trailer + 8, 8);
    const std::uint64_t top = ReadBigEndian(trailer + 16, 8);
    const std::uint64_t tableAt = ReadBigEndian(trailer + 24, 8);
    // The order of the tests matters: tableAt is at most size - 32 before the last subtraction,
    // and count at most size before the multiplication, so neither wraps. With 100 bytes, a table
    // at 60 and 1-byte offsets, 100 - 32 - 60 = 8 objects fit.
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 ||
        count > size || top >= count || tableAt < 8 || tableAt > size - 32 ||
        count * offsetSize > size - 32 - tableAt)
        Throw(source, "binary property list has a malformed trailer");
    // The index must be below count, which is checked for top above and for each child in the
    // walk. The result lies before the trailer, so the marker byte there can be read.
    auto offsetOf = [&](std::uint64_t index) -> std::size_t {
        const std::uint64_t off = ReadBigEndian(bytes + tableAt + index * offsetSize, offsetSize);
        if (off >= size - 32) Throw(source, "binary property list has an object out of bounds");
        return static_cast<std::size_t>(off);
    };
    // The count of an object: its low nibble, or a following integer object when that is 0xF.
    // Returns where the object's content starts.
    auto ReadCount = [&](std::size_t at, std::uint64_t& n) -> std::size_t {
        // Bytes 5F 10 14 mean a length of 20: the low nibble is F, 0x10 announces an integer of 1
        // << 0 = 1 byte, and 0x14 is 20. Content then starts 3 bytes after the marker.
        n = bytes[at] & 0x0F;
        ++at;
        if (n == 0x0F) {
            if (at >= size - 32 || (bytes[at] >> 4) != 0x1)
                Throw(source, "binary property list has a malformed length");
            const std::size_t intSize = std::size_t{1} << (bytes[at] & 0x0F);
            if (intSize > 8 || at + 1 + intSize > size - 32)
                Throw(source, "binary property list has a malformed length");
            n = ReadBigEndian(bytes + at + 1, intSize);
            at += 1 + intSize;
        }
        // At most size - 32 on both paths; callers rely on that when they subtract it from size -
        // 32.
        return at;
    };
    // libplist aborts (an assertion) on a dictionary key holding a NUL, so such keys are
    // refused before it sees them.
    auto CheckKey = [&](std::size_t at) {
        const unsigned marker = bytes[at] >> 4;
        if (marker != 0x5 && marker != 0x6) return;  // libplist refuses other key kinds itself
        std::uint64_t n = 0;
        at = ReadCount(at, n);
        // UTF-16 keys give their length in 2-byte units. Testing n against size first keeps n *
        // unit from overflowing.
        const std::uint64_t unit = marker == 0x6 ? 2 : 1;
        if (n > size || n * unit > size - 32 - at)
            Throw(source, "binary property list has a key out of bounds");
        for (std::uint64_t i = 0; i < n; ++i) {
            // UTF-16 keys are kept to plain characters: libplist's conversion of surrogates
            // can leave NUL bytes behind in the key.
            const unsigned c = unit == 1
                                   ? bytes[at + i]
                                   : (unsigned{bytes[at + 2 * i]} << 8) | bytes[at + 2 * i + 1];
            if (c == 0 || (unit == 2 && c >= 0xD800 && c <= 0xDFFF))
                Throw(source,
                      "binary property list has a dictionary key holding a NUL or a "
                      "surrogate");
        }
    };
    // Iterative walk over the tree as libplist will expand it.
    struct Item {
        std::uint64_t index;
        int depth;
    };
    // The root is depth 1. An explicit stack means that deep nesting cannot exhaust the call stack
    // during this walk.
    std::vector<Item> stack{{top, 1}};
    std::size_t elements = 0;
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        // An object counts each time it is referenced: an array naming the same string ten times
        // costs 1 + 10 = 11 elements. A container that refers back to itself therefore runs into
        // this limit or the depth limit instead of looping forever.
        if (++elements > limits.maxElements)
            Throw(source, "more than " + std::to_string(limits.maxElements) + " elements");
        if (item.depth > limits.maxDepth)
            Throw(source, "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        std::size_t at = offsetOf(item.index);
        const unsigned marker = bytes[at] >> 4;
        // Markers A, C and D are array, set and dictionary; other objects refer to no children.
        if (marker != 0xA && marker != 0xC && marker != 0xD) continue;
        std::uint64_t n = 0;
        at = ReadCount(at, n);
        // A dictionary lists its n key references first, then its n values: with n = 2, r 0 and 1
        // are keys, 2 and 3 are values.
        const std::uint64_t refs = marker == 0xD ? n * 2 : n;
        // n is tested first, so a huge count whose doubling wrapped is refused before refs is
        // used.
        if (n > size || refs * refSize > size - 32 - at)
            Throw(source, "binary property list has a container out of bounds");
        for (std::uint64_t r = 0; r < refs; ++r) {
            const std::uint64_t child = ReadBigEndian(bytes + at + r * refSize, refSize);
            if (child >= count) Throw(source, "binary property list has a bad object reference");
            // Dictionary keys are strings; only their values can nest.
            if (marker == 0xD && r < n) {
                // Keys count towards the limit here, while the XML scan leaves them out.
                if (++elements > limits.maxElements)
                    Throw(source, "more than " + std::to_string(limits.maxElements) + " elements");
                CheckKey(offsetOf(child));
                continue;
            }
            stack.push_back({child, item.depth + 1});
        }
    }
}

// Wording for node types Convert has no Value for; it follows "holds" in the message, hence the
// articles.
std::string Describe(plist_type t) {
    switch (t) {
        case PLIST_DATE:
            return "a date";
        case PLIST_DATA:
            return "data";
        case PLIST_UID:
            return "a uid";
        case PLIST_KEY:
            return "a bare key";
        default:
            return "an unknown element";
    }
}

// Whether libplist writes an integer node with a minus sign.
bool RendersNegative(plist_t node) {
    plist_t copy = plist_copy(node);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(copy, &xml, &length);
    plist_free(copy);
    bool negative = false;
    // Without a rendering the answer stays false, and Convert then refuses the integer as too
    // large.
    if (xml) {
        const std::string_view text(xml, length);
        const auto at = text.find("<integer>");
        // The tag is 9 characters long, so at + 9 is the first character of the number, a minus
        // for -5.
        negative = at != std::string_view::npos && at + 9 < text.size() && text[at + 9] == '-';
        std::free(xml);
    }
    return negative;
}

// Copies a libplist tree into Values without taking over its nodes. It refers to the caller's
// source and limits and must not outlive them. The element count runs through the whole recursion,
// so use a new Converter for each tree.
struct Converter {
    const std::string& source;
    const Limits& limits;
    std::size_t elements = 0;

    Value Convert(plist_t node, const std::string& path, int depth) {
        auto where = [&] { return path.empty() ? std::string("the root") : "key " + path; };
        if (++elements > limits.maxElements)
            Throw(source, "more than " + std::to_string(limits.maxElements) + " elements");
        // A leaf is a level of its own here: with maxDepth 64, a string inside 64 nested arrays
        // sits at depth 65 and is refused.
        if (depth > limits.maxDepth)
            Throw(source,
                  where() + ": nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        const plist_type type = plist_get_node_type(node);
        switch (type) {
            case PLIST_STRING: {
                std::uint64_t len = 0;
                const char* s = plist_get_string_ptr(node, &len);
                std::string text = s ? std::string(s, static_cast<std::size_t>(len)) : "";
                // XML cannot carry U+0000, and no text of ours holds it.
                if (text.find('\0') != std::string::npos)
                    Throw(source, where() + ": string holds a NUL character");
                return Value::String(std::move(text));
            }
            case PLIST_UINT: {
                std::uint64_t u = 0;
                plist_get_uint_val(node, &u);
                // libplist keeps negative integers as their two's complement, and unsigned ones
                // past the signed range (or past 64 bits, saturated) as they are: only its own
                // rendering tells the two apart.
                auto i = static_cast<std::int64_t>(u);
                // -5 arrives as 18446744073709551611, casts back to -5 and renders with a minus,
                // so it passes. 18446744073709551615 casts to -1 but renders without one, so it is
                // huge. Rendering runs only when the cast is negative, which spares ordinary
                // integers the cost.
                const bool huge = i < 0 && !RendersNegative(node);
                if (huge || i > std::numeric_limits<std::int32_t>::max())
                    Throw(source, where() + ": integer " +
                                      (huge ? std::to_string(u) : std::to_string(i)) +
                                      " is too large (the largest is " +
                                      std::to_string(std::numeric_limits<std::int32_t>::max()) +
                                      ")");
                if (i < std::numeric_limits<std::int32_t>::min())
                    Throw(source, where() + ": integer " + std::to_string(i) +
                                      " is too small (the smallest is " +
                                      std::to_string(std::numeric_limits<std::int32_t>::min()) +
                                      ")");
                return Value::Integer(i);
            }
            case PLIST_REAL: {
                double d = 0;
                plist_get_real_val(node, &d);
                return Value::Real(d);
            }
            case PLIST_BOOLEAN: {
                std::uint8_t b = 0;
                plist_get_bool_val(node, &b);
                return Value::Boolean(b != 0);
            }
            case PLIST_ARRAY: {
                Array items;
                const std::uint32_t n = plist_array_get_size(node);
                items.reserve(n);
                // Item 2 of packs gets the path packs[2], the same form Node::At builds.
                for (std::uint32_t k = 0; k < n; ++k)
                    items.push_back(Convert(plist_array_get_item(node, k),
                                            path + "[" + std::to_string(k) + "]", depth + 1));
                return Value::MakeArray(std::move(items));
            }
            case PLIST_DICT: {
                Value dict = Value::MakeDict();
                // Maps each key to its index in the entries, so a repeat is found without a scan.
                // An index stays good when the vector grows; a pointer into it would not.
                std::unordered_map<std::string, std::size_t> positions;
                plist_dict_iter it = nullptr;
                plist_dict_new_iter(node, &it);
                while (true) {
                    char* key = nullptr;
                    plist_t item = nullptr;
                    // The key is an allocated copy to be freed here, while the item still belongs
                    // to the tree. A null item marks the end.
                    plist_dict_next_item(node, it, &key, &item);
                    if (!item) {
                        std::free(key);
                        break;
                    }
                    std::string k = key ? key : "";
                    std::free(key);
                    const std::string childPath = path.empty() ? k : path + "." + k;
                    try {
                        Value child = Convert(item, childPath, depth + 1);
                        // A repeated key keeps its last value, whichever format it came in.
                        auto& entries = dict.AsDict();
                        // a=1, b=2, a=3 becomes a=3, b=2: the repeat takes the first entry's
                        // place. emplace copies k, so it can still be moved into the new entry
                        // afterwards.
                        auto [at, fresh] = positions.emplace(k, entries.size());
                        if (fresh)
                            entries.emplace_back(std::move(k), std::move(child));
                        else
                            entries[at->second].second = std::move(child);
                    } catch (...) {
                        // The iterator has no owner, so it must be released by hand when a nested
                        // Convert throws.
                        std::free(it);
                        throw;
                    }
                }
                std::free(it);
                return dict;
            }
            default:
                Throw(source, where() + ": holds " + Describe(type) + ", which is not supported");
        }
    }
};

// Builds the nodes recursively; the caller owns the returned root. Adding a child hands it to its
// parent, so freeing the root frees the whole tree. Strings and keys pass through c_str, so they
// must hold no NUL.
plist_t ToNode(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::String:
            return plist_new_string(v.AsString().c_str());
        case Value::Kind::Integer:
            return plist_new_uint(static_cast<std::uint64_t>(v.AsInteger()));
        case Value::Kind::Real:
            return plist_new_real(v.AsReal());
        case Value::Kind::Boolean:
            return plist_new_bool(v.AsBoolean() ? 1 : 0);
        case Value::Kind::Array: {
            plist_t a = plist_new_array();
            for (const Value& item : v.AsArray()) plist_array_append_item(a, ToNode(item));
            return a;
        }
        case Value::Kind::Dict: {
            plist_t d = plist_new_dict();
            for (const auto& [key, item] : v.AsDict())
                plist_dict_set_item(d, key.c_str(), ToNode(item));
            return d;
        }
    }
    return plist_new_string("");
}

}  // namespace

// An empty result may mean an empty string, an array or a dictionary; check kind() where that
// matters.
std::string Value::Text() const {
    switch (kind()) {
        case Kind::String:
            return AsString();
        case Kind::Integer:
            return std::to_string(AsInteger());
        case Kind::Real: {
            return engine::FormatReal(AsReal());
        }
        case Kind::Boolean:
            return AsBoolean() ? "true" : "false";
        case Kind::Array:
        case Kind::Dict:
            return "";
    }
    return "";
}

// The first match in entry order wins. The pointer leads into this dictionary's storage and must
// not be kept once an entry is added or the Value is gone.
const Value* Value::Find(std::string_view key) const {
    if (!Is(Kind::Dict)) return nullptr;
    for (const auto& [k, v] : AsDict())
        if (k == key) return &v;
    return nullptr;
}

// Neither requirement is checked. On another kind the entry lands in a dict_ that Find and ToNode
// ignore; with a repeated key, Find answers with the first entry while ToXml writes the last.
Value& Value::Set(std::string key, Value value) {
    AsDict().emplace_back(std::move(key), std::move(value));
    return *this;
}

const char* KindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::String:
            return "string";
        case Value::Kind::Integer:
            return "integer";
        case Value::Kind::Real:
            return "real";
        case Value::Kind::Boolean:
            return "boolean";
        case Value::Kind::Array:
            return "array";
        case Value::Kind::Dict:
            return "dict";
    }
    return "?";
}

Value Parse(std::string_view data, const std::string& source, const Limits& limits) {
    if (data.size() > limits.maxBytes)
        Throw(source, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (data.empty()) Throw(source, "is empty, not a property list");
    // libplist takes a 32-bit length, so maxBytes must stay below 4 GiB for this cast to keep the
    // full size.
    const auto length = static_cast<std::uint32_t>(data.size());
    const bool binary = plist_is_binary(data.data(), length) != 0;
    if (binary) {
        PrescanBinary(data, source, limits);
    } else {
        // This also refuses XML in UTF-16, where plain characters carry a zero byte.
        if (data.find('\0') != std::string_view::npos)
            Throw(source, "holds a NUL byte, not an XML property list");
        PrescanXml(data, source, limits);
    }
    plist_t raw = nullptr;
    plist_from_memory(data.data(), length, &raw);
    // Ownership is taken before Convert can throw, so the nodes are freed when it refuses the
    // list. raw stays null if parsing fails, which the next test reports.
    Owned root(raw);
    if (!root)
        Throw(source, binary ? "malformed binary property list" : "malformed XML property list");
    Converter conv{source, limits};
    // Applies the limits once more, this time to the tree libplist actually built.
    return conv.Convert(root.get(), "", 1);
}

Value ReadFile(const std::filesystem::path& path, const Limits& limits) {
    const std::string source = path.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) Throw(source, "cannot read: " + ec.message());
    // Comes before the buffer is allocated, so an oversized file costs no memory.
    if (size > limits.maxBytes)
        Throw(source, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) Throw(source, "cannot open");
    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken yields fewer bytes and is refused; bytes added
    // since then are not read.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) Throw(source, "cannot read");
    return Parse(data, source, limits);
}

std::string ToXml(const Value& root) {
    // Frees the tree on every way out, including the throw below.
    Owned node(ToNode(root));
    char* xml = nullptr;
    std::uint32_t len = 0;
    plist_to_xml(node.get(), &xml, &len);
    if (!xml) throw PlistError("cannot render the property list as XML");
    std::string out(xml, len);
    plist_to_xml_free(xml);
    return out;
}

Node Node::Key(std::string_view key) const {
    Expect(Value::Kind::Dict);
    // The dot is left out at the root: "packs" there, but "packs[2].name" below packs[2].
    const std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    const Value* v = value_->Find(key);
    // This temporary Node exists only to fail with the child's path, so the message names the
    // missing key and not its parent.
    if (!v) Node(*value_, source_, childPath).Fail("missing");
    return Node(*v, source_, childPath);
}

// Does not throw on another kind, unlike Key, so it suits asking about optional entries first.
bool Node::Has(std::string_view key) const {
    return value_->Find(key) != nullptr;
}

// The returned Node points into the same tree, which must outlive it and stay unchanged meanwhile.
Node Node::At(std::size_t index) const {
    Expect(Value::Kind::Array);
    const std::string childPath = path_ + "[" + std::to_string(index) + "]";
    if (index >= value_->AsArray().size()) Node(*value_, source_, childPath).Fail("missing");
    return Node(value_->AsArray()[index], source_, childPath);
}

std::size_t Node::Size() const {
    // Without this check another kind would report its unused, empty array_ as size 0, and a loop
    // over it would silently do nothing.
    Expect(Value::Kind::Array);
    return value_->AsArray().size();
}

const std::string& Node::String() const {
    Expect(Value::Kind::String);
    // A reference into the tree, not a copy; it lasts as long as the Value does.
    return value_->AsString();
}

void Node::Fail(const std::string& message) const {
    Throw(source_, (path_.empty() ? std::string("the root") : "key " + path_) + ": " + message);
}

// Must run before typed access, because the accessors of Value do not check the kind. A string at
// packs where an array is wanted fails with "key packs: is string, expected array".
void Node::Expect(Value::Kind kind) const {
    if (!value_->Is(kind))
        Fail(std::string("is ") + KindName(value_->kind()) + ", expected " + KindName(kind));
}

}  // namespace engine::plist
