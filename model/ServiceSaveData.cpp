// Save-file layer: maps the saved packs onto the runtime's generic list shape and back.
#include "model/ServiceSaveData.h"

#include <sys/stat.h>

#include <bit>
#include <filesystem>
#include <system_error>

#include "engine/nrbf/Writer.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Storage.h"
#include "model/SaveFileCodec.h"

namespace nrbf = engine::nrbf;
namespace fs = std::filesystem;

namespace {

// The double brackets hold the element type with its library, the way .NET names a closed generic
// type, so the result is the list's full class name.
std::string ListTypeName(std::string_view element) {
    return "System.Collections.Generic.List`1[[" + std::string(element) + ", " +
           std::string(ServiceSaveData::LIBRARY) + "]]";
}

// Builds the graph the way the runtime holds it after filling lists by appending: capacity grows
// 4, 8, 16, ..., "_version" counts the appends, every empty list of one element type shares one
// empty array, and every empty string is the one empty string object.
class GraphBuilder {
public:
    // Registers the four class descriptions once; the objects added later point at them. The
    // member order given here is the order in which Build and List must pass their values, since a
    // value is matched to its member by position.
    GraphBuilder() {
        const std::string lib(ServiceSaveData::LIBRARY);
        levelClass_ = g_.AddClassInfo(
            {"LevelSavedData",
             lib,
             {"name", "isOpen", "progress"},
             {nrbf::TypeInfo::String(), nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Boolean),
              nrbf::TypeInfo::String()}});
        packClass_ = g_.AddClassInfo(
            {"PackSavedData",
             lib,
             {"name", "isOpen", "levels"},
             {nrbf::TypeInfo::String(), nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Boolean),
              nrbf::TypeInfo::SystemClass(ListTypeName("LevelSavedData"))}});
        levelList_ = ListClass("LevelSavedData");
        packList_ = ListClass("PackSavedData");
    }

    // Moves the finished graph out of the builder, so it can run once per builder; ToGraph makes a
    // new one for each call.
    nrbf::Graph Build(const std::vector<PackSavedData>& packs) {
        std::size_t objects = 3;  // list of packs, its array, the empty string
        // Per pack: the pack, its name, its list and the list's array. Per puzzle: the record, its
        // name and its progress. One pack of two puzzles gives 3 + 4 + 6 = 13. Shared empty
        // strings and arrays make the real number smaller, so this is an upper bound for the
        // reservation.
        for (const PackSavedData& p : packs) objects += 4 + 3 * p.levels.size();
        g_.objects.reserve(objects);
        std::vector<nrbf::Value> items;
        items.reserve(packs.size());
        for (const PackSavedData& p : packs) {
            std::vector<nrbf::Value> levels;
            levels.reserve(p.levels.size());
            // Braced values are evaluated left to right, so a puzzle's name is added before its
            // progress, and both before the record that refers to them. Changing this order
            // changes the order of the graph's objects.
            for (const LevelSavedData& l : p.levels)
                levels.push_back(
                    g_.AddClass(levelClass_, {Str(l.name), l.isOpen, Str(l.progress)}));
            nrbf::Value list = List(levelList_, "LevelSavedData", std::move(levels), emptyLevels_);
            items.push_back(g_.AddClass(packClass_, {Str(p.name), p.isOpen, list}));
        }
        g_.root = List(packList_, "PackSavedData", std::move(items), emptyPacks_);
        return std::move(g_);
    }

private:
    // The list class itself has an empty library name, while its "_items" array type names the
    // save library.
    const nrbf::ClassInfo* ListClass(std::string_view element) {
        return g_.AddClassInfo({ListTypeName(element),
                                "",
                                {"_items", "_size", "_version"},
                                {nrbf::TypeInfo::Class(std::string(element) + "[]",
                                                       std::string(ServiceSaveData::LIBRARY)),
                                 nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32),
                                 nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32)}});
    }

    // The empty string is added on first use and then referred to again, so a graph without empty
    // strings holds none.
    nrbf::Value Str(const std::string& s) {
        if (!s.empty()) return g_.AddString(s);
        if (!empty_) empty_ = g_.AddString("");
        return *empty_;
    }

    // Turns the elements into a list object over an array. The caller passes the slot for the
    // shared empty array because that array carries its element type: empty puzzle lists and an
    // empty pack list cannot use the same one.
    nrbf::Value List(const nrbf::ClassInfo* listClass, std::string_view element,
                     std::vector<nrbf::Value> elements, std::optional<nrbf::Ref>& sharedEmpty) {
        // Taken before the elements are padded and moved away; read later, it would give the
        // capacity or nothing useful.
        const auto count = static_cast<std::int32_t>(elements.size());
        nrbf::TypeInfo type =
            nrbf::TypeInfo::Class(std::string(element), std::string(ServiceSaveData::LIBRARY));
        nrbf::Ref array;
        if (elements.empty()) {
            if (!sharedEmpty) sharedEmpty = g_.AddArray(std::move(type), {});
            array = *sharedEmpty;
        } else {
            // Pads to the capacity: 1 to 4 elements give 4, 5 give 8, 9 give 16. The added slots
            // are default values, and "_size" keeps readers from taking them for entries.
            elements.resize(std::bit_ceil(std::max<std::size_t>(elements.size(), 4)));
            array = g_.AddArray(std::move(type), std::move(elements));
        }
        // The same count serves as "_size" and "_version", because a list filled only by appending
        // has one version step per element.
        return g_.AddClass(listClass, {array, count, count});
    }

    nrbf::Graph g_;
    const nrbf::ClassInfo* levelClass_;
    const nrbf::ClassInfo* packClass_;
    const nrbf::ClassInfo* levelList_;
    const nrbf::ClassInfo* packList_;
    std::optional<nrbf::Ref> empty_;
    std::optional<nrbf::Ref> emptyLevels_;
    std::optional<nrbf::Ref> emptyPacks_;
};

// Reads the records back by member name, whatever library and type names the file carries.
class GraphReader {
public:
    // Keeps a reference, so the graph must outlive the reader.
    explicit GraphReader(const nrbf::Graph& g) : g_(g) {}

    // A null root gives no value, while an empty list gives an empty vector, so callers can tell
    // the two apart. A file of another shape throws SaveDataTypeError; faults found deeper in a
    // list of packs throw DecodeError through Fail, with the offset.
    std::optional<std::vector<PackSavedData>> Read() {
        if (std::holds_alternative<nrbf::Null>(g_.root)) return std::nullopt;
        const nrbf::ClassObject* root = g_.AsClass(g_.root);
        if (!root || !IsListShape(*root))
            throw SaveDataTypeError("the file holds " + Describe(g_.root) +
                                    ", not a list of packs");
        std::vector<nrbf::Value> items = Items(g_.root, "the list of packs");
        // Every entry is checked before the first pack is converted, so a list of some other class
        // is reported as the wrong kind of file and not as a damaged pack. Entries that are not
        // class objects pass here and are dealt with in the loop below.
        for (const nrbf::Value& v : items) {
            const nrbf::ClassObject* c = g_.AsClass(v);
            if (c && !IsPackShape(*c))
                throw SaveDataTypeError("the file holds a list of " + Describe(v) +
                                        ", not a list of packs");
        }
        std::vector<PackSavedData> packs;
        packs.reserve(items.size());
        // The index also counts null entries, so "pack 2" in an error is the position in the file,
        // not in the result.
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A null entry holds nothing to restore; the other packs still load.
            if (std::holds_alternative<nrbf::Null>(items[i])) continue;
            packs.push_back(Pack(items[i], "pack " + std::to_string(i)));
        }
        return packs;
    }

private:
    static bool IsListShape(const nrbf::ClassObject& c) {
        return nrbf::FindMember(c, "_items") && nrbf::FindMember(c, "_size");
    }
    // Tests only that the members exist; their types are checked by String, Bool and Items when
    // the pack is read.
    static bool IsPackShape(const nrbf::ClassObject& c) {
        return nrbf::FindMember(c, "name") && nrbf::FindMember(c, "isOpen") &&
               nrbf::FindMember(c, "levels");
    }

    std::string Describe(const nrbf::Value& v) const {
        if (std::holds_alternative<nrbf::Null>(v)) return "null";
        if (const auto* c = g_.AsClass(v)) return "an object of class \"" + c->info->name + "\"";
        if (g_.AsString(v)) return "a string";
        if (g_.AsArray(v)) return "an array";
        return "a primitive value";
    }

    [[noreturn]] void Fail(const nrbf::Value& at, const std::string& what) const {
        throw nrbf::DecodeError(g_.OffsetOf(at), what);
    }

    // The first "_size" entries of a list; the entries past the count are not read.
    std::vector<nrbf::Value> Items(const nrbf::Value& v, const std::string& what) {
        const nrbf::ClassObject* c = g_.AsClass(v);
        if (!c || !IsListShape(*c)) Fail(v, what + " is " + Describe(v) + ", not a list");
        // IsListShape has already found this member, so the pointer is not null; get_if then
        // yields null for anything but an Int32.
        const nrbf::Value* size = nrbf::FindMember(*c, "_size");
        const auto* count = std::get_if<std::int32_t>(size);
        if (!count || *count < 0) Fail(v, what + " has no valid \"_size\"");
        const nrbf::Value& itemsValue = *nrbf::FindMember(*c, "_items");
        if (std::holds_alternative<nrbf::Null>(itemsValue)) {
            // A list without an array is accepted only when it claims no entries.
            if (*count != 0)
                Fail(v, what + " has " + std::to_string(*count) + " entries but no array");
            return {};
        }
        const nrbf::ArrayObject* a = g_.AsArray(itemsValue);
        if (!a || a->lengths.size() != 1) Fail(v, what + " has an \"_items\" that is not an array");
        // Negative counts were rejected above, so the cast keeps the value. A count equal to the
        // array's length is allowed; a larger one would make the copy below run past the end.
        if (static_cast<std::size_t>(*count) > a->elements.size())
            Fail(itemsValue, what + " counts " + std::to_string(*count) +
                                 " entries but its array holds " +
                                 std::to_string(a->elements.size()));
        // The sum runs over all lists, null entries included: 10 packs of 20 puzzles count 210. It
        // is checked before the entries are copied, and a list that several packs refer to counts
        // each time, so repeated references cannot multiply the result without limit.
        total_ += static_cast<std::size_t>(*count);
        if (total_ > ServiceSaveData::MAX_LEVELS)
            Fail(v, "more than " + std::to_string(ServiceSaveData::MAX_LEVELS) + " entries in all");
        return {a->elements.begin(), a->elements.begin() + *count};
    }

    // The owner is passed along only to place the error, since a missing member has no offset of
    // its own.
    std::string String(const nrbf::ClassObject& c, const nrbf::Value& owner, const char* member,
                       const std::string& what) {
        const nrbf::Value* v = nrbf::FindMember(c, member);
        if (!v) Fail(owner, what + " has no member \"" + member + "\"");
        // A null string restores as empty: a null name matches no puzzle, a null progress resets.
        if (std::holds_alternative<nrbf::Null>(*v)) return {};
        const nrbf::StringObject* s = g_.AsString(*v);
        if (!s) Fail(owner, what + ": \"" + member + "\" is not a string");
        return s->value;
    }

    bool Bool(const nrbf::ClassObject& c, const nrbf::Value& owner, const std::string& what) {
        const nrbf::Value* v = nrbf::FindMember(c, "isOpen");
        // A missing member and one of another type end in the same error; there is no default for
        // the open flag.
        const bool* b = v ? std::get_if<bool>(v) : nullptr;
        if (!b) Fail(owner, what + ": \"isOpen\" is not a Boolean");
        return *b;
    }

    PackSavedData Pack(const nrbf::Value& v, const std::string& what) {
        const nrbf::ClassObject* c = g_.AsClass(v);
        if (!c || !IsPackShape(*c)) Fail(v, what + " is " + Describe(v) + ", not a pack");
        PackSavedData p;
        p.name = String(*c, v, "name", what);
        p.isOpen = Bool(*c, v, what);
        std::vector<nrbf::Value> items = Items(*nrbf::FindMember(*c, "levels"), what + " levels");
        p.levels.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Skipped as in the list of packs, so the puzzles that follow still load.
            if (std::holds_alternative<nrbf::Null>(items[i])) continue;
            const std::string levelWhat = what + " puzzle " + std::to_string(i);
            // The record's shape is not tested first: String and Bool name the member that is
            // missing or of the wrong type.
            const nrbf::ClassObject* l = g_.AsClass(items[i]);
            if (!l) Fail(items[i], levelWhat + " is " + Describe(items[i]) + ", not a puzzle");
            LevelSavedData level;
            level.name = String(*l, items[i], "name", levelWhat);
            level.isOpen = Bool(*l, items[i], levelWhat);
            level.progress = String(*l, items[i], "progress", levelWhat);
            p.levels.push_back(std::move(level));
        }
        return p;
    }

    const nrbf::Graph& g_;
    // Lives as long as the reader, so the limit applies to one whole Read.
    std::size_t total_ = 0;
};

}  // namespace

// Accepts a bare name only, so that a joined path stays directly in the data folder: "a/b" and
// ".." throw std::invalid_argument.
std::string ServiceSaveData::GetPath(const std::string& filename) {
    if (filename.empty() || filename == "." || filename == ".." ||
        filename.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw std::invalid_argument("not a plain file name: \"" + filename + "\"");
    return (engine::Storage::DataFolder() / filename).string();
}

// Bounds for the general decoder: 4,194,304 values, arrays of 2,097,152 and strings of 1,048,576
// bytes. The saved shape is shallow: list, array, pack, list, array, puzzle, string is seven
// objects deep, under the limit of 16.
nrbf::Limits ServiceSaveData::DecodeLimits() {
    nrbf::Limits limits;
    limits.maxValues = std::size_t{1} << 22;
    limits.maxArrayLength = std::size_t{1} << 21;
    limits.maxStringBytes = std::size_t{1} << 20;
    limits.maxDepth = 16;
    return limits;
}

nrbf::Graph ServiceSaveData::ToGraph(const std::vector<PackSavedData>& packs) {
    return GraphBuilder().Build(packs);
}

std::string ServiceSaveData::EncodePacks(const std::vector<PackSavedData>& packs) {
    // The same bytes as nrbf::Encode(ToGraph(packs)), written without building the graph.
    return save_codec::Encode(packs);
}

std::optional<std::vector<PackSavedData>> ServiceSaveData::FromGraph(const nrbf::Graph& graph) {
    return GraphReader(graph).Read();
}

// Handed to the general decoder by DecodePacks. References are declared as plain objects, which
// leaves it to GraphReader to check what they really hold.
std::optional<std::vector<nrbf::TypeInfo>> ServiceSaveData::MemberTypes(
    const std::string&, const std::string&, const std::vector<std::string>& members) {
    // Known by their members, not by their names, which the file's writer may have renamed.
    using T = nrbf::TypeInfo;
    const T record = T::Object(), boolean = T::Primitive(nrbf::PrimitiveType::Boolean),
            int32 = T::Primitive(nrbf::PrimitiveType::Int32);
    const std::vector<std::string> level = {"name", "isOpen", "progress"},
                                   pack = {"name", "isOpen", "levels"},
                                   list = {"_items", "_size", "_version"};
    // The comparison is exact, order included; the same members in another order are not
    // recognised. Puzzles and packs share one answer because both are a reference, a Boolean and a
    // reference.
    if (members == level || members == pack) return std::vector<T>{record, boolean, record};
    if (members == list) return std::vector<T>{record, int32, int32};
    return std::nullopt;
}

std::optional<std::vector<PackSavedData>> ServiceSaveData::DecodePacks(std::string_view bytes) {
    // Our own files (and the runtime's, which are the same bytes) are read directly; anything
    // else goes through the general decoder, which also gives the reason for a bad file.
    if (auto packs = save_codec::DecodeOwnLayout(bytes)) return packs;
    // The decoded graph is a temporary that lives until the end of this statement, long enough for
    // the reader, whose result holds its own copies of the strings.
    return FromGraph(nrbf::Decode(bytes, DecodeLimits(), &ServiceSaveData::MemberTypes).graph);
}

template <>
void ServiceSaveData::Save(const std::vector<PackSavedData>& data, const std::string& filename) {
    // Encoding finishes before the file is touched, so a failure there leaves the existing save
    // file as it was.
    SaveBytes(EncodePacks(data), filename);
}

void ServiceSaveData::SaveBytes(std::string_view bytes, const std::string& filename) {
    // A save file that is a symlink is written through to its target, the documented exception.
    engine::WriteFileAtomic(GetPath(filename), bytes, engine::FinalSymlink::Follow);
}

// Three outcomes: the bytes, no value when there is no file, or an exception. A failed lookup must
// throw, because reporting it as no file would look like a first start.
std::optional<std::string> ServiceSaveData::ReadFile(const std::string& filename) {
    const fs::path path = GetPath(filename);
    std::error_code ec;
    // A missing file does not set the error code in this overload, so an error here means the
    // lookup itself failed.
    const bool exists = fs::exists(path, ec);
    if (ec) throw engine::IoError("cannot look up " + path.string() + ": " + ec.message());
    if (!exists) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    // Refuses an oversized file before reading it. When the size cannot be had, the read below
    // still gets the same limit.
    if (!ec && size > MAX_FILE_BYTES)
        throw nrbf::DecodeError(0, "save file of " + std::to_string(size) +
                                       " bytes is larger than " + std::to_string(MAX_FILE_BYTES));
    return engine::ReadWholeFile(path, MAX_FILE_BYTES);
}

template <>
std::optional<std::vector<PackSavedData>> ServiceSaveData::Load(const std::string& filename) {
    // No value means either no file or a file whose root is null; ReadFile tells them apart.
    auto bytes = ReadFile(filename);
    if (!bytes) return std::nullopt;
    return DecodePacks(*bytes);
}

void ServiceSaveData::RemoveFile(const std::string& filename) {
    const fs::path path = GetPath(filename);
    std::error_code ec;
    // Removing a file that is not there sets no error, so that counts as success. A symlink is
    // removed itself and its target stays, unlike in SaveBytes, which writes to the target.
    fs::remove(path, ec);
    if (ec) throw engine::IoError("cannot remove " + path.string() + ": " + ec.message());
}

// Takes a full path, not a plain name as the other functions do. The text joins device, inode,
// size and modification time, so a replaced or rewritten file normally gives another stamp.
// Nanoseconds are not padded (5 s and 7 ns end in "5.7"), so compare stamps only for equality.
std::optional<std::string> ServiceSaveData::FileStamp(const std::string& path) {
    struct stat st {};
    // Follows symlinks, so the stamp describes the target. Any failure gives no value, not just a
    // missing file.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
           std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}
