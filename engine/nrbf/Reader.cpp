// Stream decoder: every count, length and depth it reads is checked before it is trusted.
#include "engine/nrbf/Reader.h"

#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/nrbf/Records.h"

namespace engine::nrbf {

// The text of what() includes the offset, while offset_ and detail_ keep the two parts separate.
DecodeError::DecodeError(std::size_t offset, const std::string& what)
    : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"),
      offset_(offset),
      detail_(what) {}

// Takes the raw number, so an error message can also name a byte that is no record type; such a
// byte matches no case and comes out as its number.
std::string RecordTypeName(unsigned type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::SerializedStreamHeader:
            return "SerializationHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    return "record type " + std::to_string(type);
}

namespace {

// Leaves out None at 0, the gap at 4, and Null and String above 16, none of which ReadPrimitive
// can read. Type bytes from the stream and primitive types from the hint both have to pass this
// test.
bool IsValuePrimitive(unsigned p) {
    return p >= 1 && p <= 16 && p != 4;
}

// Smallest encoding of one primitive, so a declared element count can be checked against the bytes
// that are left before anything is allocated for it.
std::size_t MinPrimitiveSize(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // One byte is the exact size of Boolean, Byte and SByte, and the least that a Char (one
        // UTF-8 byte) or a Decimal (the length before its text) can take.
        default:
            return 1;
    }
}

// Walks the stream once from front to back, with pos_ as the only cursor. Records nest by
// recursion: ReadObject claims a slot in graph_.objects and reads the contents through
// ReadClassValues or ReadElements, and ReadRecordValue calls ReadObject again for an object
// written in place. References are only noted in fixups_ and filled in by Resolve at the end. An
// instance serves one Run, which moves the graph out.
class Decoder {
public:
    // Keeps a view of the bytes and references to the limits and the hint, so all three must
    // outlive the decoder.
    Decoder(std::string_view bytes, const Limits& limits, const MemberTypesHint& hint)
        : in_(bytes), limits_(limits), hint_(hint) {}

    DecodeResult Run() {
        ReadHeader();
        // A guess from the size; objects of a save file take well over 64 bytes each.
        graph_.objects.reserve(std::min(in_.size() / 64, limits_.maxObjects));
        // Both lists grow in step, one offset for each object slot, as NewObject adds to both.
        graph_.offsets.reserve(graph_.objects.capacity());
        std::size_t firstObjectOffset = 0;
        bool sawObject = false, rootIsNull = false;
        for (;;) {
            const std::size_t at = pos_;
            unsigned type = U8("record type");
            switch (static_cast<RecordType>(type)) {
                case RecordType::MessageEnd: {
                    DecodeResult result;
                    // Only at the end are all ids known, so references to objects that come later
                    // in the stream can be filled in here.
                    Resolve();
                    if (!sawObject) Fail(at, "stream holds no object before its end");
                    // The root is found by the id from the header, not by its place in the stream.
                    // If no object has that id, a null at the top level leaves graph_.root as the
                    // Null it started as; without one, decoding fails.
                    if (auto index = Find(rootId_)) {
                        graph_.root = Ref{*index};
                    } else if (!rootIsNull) {
                        Fail(firstObjectOffset,
                             "root object " + std::to_string(rootId_) + " is never defined");
                    }
                    result.graph = std::move(graph_);
                    result.consumed = pos_;
                    return result;
                }
                case RecordType::BinaryLibrary:
                    ReadLibrary(at);
                    break;
                case RecordType::ObjectNull:
                    // A null at the top level is accepted only before any other object; library
                    // records may still precede it.
                    if (sawObject) Fail(at, "ObjectNull outside of any object");
                    sawObject = rootIsNull = true;
                    firstObjectOffset = at;
                    break;
                default:
                    if (!IsObjectRecord(type))
                        Fail(at, RecordTypeName(type) + " is not allowed at the top level");
                    if (!sawObject) firstObjectOffset = at;
                    sawObject = true;
                    ReadObject(type, at, 0);
                    break;
            }
        }
    }

private:
    // A reference met while reading. It names its owner by index, not by pointer, because
    // graph_.objects may reallocate as more objects arrive.
    struct Fixup {
        std::uint32_t object;  // index of the class or array holding the reference
        // Member or element number, counted from 0.
        std::uint32_t position;
        std::int32_t id;
        // Start of the reference record, for the error when its id is never defined.
        std::size_t offset;
    };

    [[noreturn]] void Fail(std::size_t at, const std::string& what) const {
        throw DecodeError(at, what);
    }

    // pos_ never passes the end, so the subtraction cannot wrap; comparing n with what is left
    // also avoids the overflow that pos_ + n could have.
    void Need(std::size_t n, const char* what) const {
        if (in_.size() - pos_ < n) Fail(pos_, std::string("stream ends inside ") + what);
    }
    std::size_t Left() const { return in_.size() - pos_; }

    unsigned U8(const char* what) {
        Need(1, what);
        return static_cast<unsigned char>(in_[pos_++]);
    }
    template <typename T>
    T Fixed(const char* what) {
        Need(sizeof(T), what);
        T v;
        // Copied instead of read through a cast pointer, since a value can start at any offset,
        // aligned or not.
        std::memcpy(&v, in_.data() + pos_,
                    sizeof(T));  // the format and our targets are little-endian
        pos_ += sizeof(T);
        return v;
    }
    std::int32_t I32(const char* what) { return Fixed<std::int32_t>(what); }

    // A count or length that must be 0..max.
    std::size_t Count(const char* what, std::size_t max) {
        const std::size_t at = pos_;
        std::int32_t n = I32(what);
        // Tested before the cast to size_t, which would turn -1 into a huge count.
        if (n < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
        if (static_cast<std::size_t>(n) > max)
            Fail(at, std::string(what) + " " + std::to_string(n) + " exceeds the limit of " +
                         std::to_string(max));
        return static_cast<std::size_t>(n);
    }

    // Reads a length in groups of 7 bits, lowest first, where a set top bit says that another byte
    // follows: the bytes AC 02 give 0x2C + (2 << 7) = 300. That many bytes of UTF-8 text come
    // after it. Errors about the length's value or the encoding point at the first length byte.
    std::string LengthPrefixed(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            unsigned b = U8(what);
            // The fifth byte starts at bit 28 and may fill only bits 28 to 30. The mask also
            // covers its continuation bit, so the loop ends here at the latest.
            if (shift == 28 && (b & 0xF8) != 0)
                Fail(at, std::string("length of ") + what + " does not fit 31 bits");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > limits_.maxStringBytes)
            Fail(at, std::string(what) + " of " + std::to_string(length) +
                         " bytes exceeds the limit of " + std::to_string(limits_.maxStringBytes));
        // Must come before substr, which would silently cut the string short at the end of the
        // input.
        Need(length, what);
        std::string_view s = in_.substr(pos_, length);
        if (!IsValidUtf8(s)) Fail(at, std::string(what) + " is not valid UTF-8");
        pos_ += length;
        return std::string(s);
    }

    // The header is a type byte and four 32-bit integers, 17 bytes in all. rootId_ is kept for
    // Run, which looks it up when the stream ends.
    void ReadHeader() {
        if (U8("header") != static_cast<unsigned>(RecordType::SerializedStreamHeader))
            Fail(0, "stream does not start with a SerializationHeader record");
        rootId_ = I32("header");
        I32("header");  // header id: unused by object streams
        const std::size_t at = pos_;
        std::int32_t major = I32("header"), minor = I32("header");
        if (major != 1 || minor != 0)
            Fail(at, "unsupported format version " + std::to_string(major) + "." +
                         std::to_string(minor));
    }

    void ReadLibrary(std::size_t at) {
        std::int32_t id = I32("BinaryLibrary");
        std::string name = LengthPrefixed("library name");
        // An empty library name is how ClassInfo marks the runtime's own classes, so accepting one
        // here would make an ordinary class look like a system class.
        if (name.empty()) Fail(at, "library " + std::to_string(id) + " has an empty name");
        if (libraries_.size() >= limits_.maxLibraries)
            Fail(at, "more than " + std::to_string(limits_.maxLibraries) + " libraries");
        // emplace leaves an existing entry as it is and reports that in `second`, so an id keeps
        // one name for the whole stream.
        if (!libraries_.emplace(id, std::move(name)).second)
            Fail(at, "library id " + std::to_string(id) + " is defined twice");
    }

    static bool IsObjectRecord(unsigned type) {
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // Claims a graph slot for an object record so nested records and references can name it.
    std::uint32_t NewObject(std::int32_t id, std::size_t at, const char* record) {
        if (id == 0) Fail(at, std::string(record) + " has object id 0");
        if (graph_.objects.size() >= limits_.maxObjects)
            Fail(at, "more than " + std::to_string(limits_.maxObjects) + " objects");
        auto index = static_cast<std::uint32_t>(graph_.objects.size());
        if (!Bind(id, index)) Fail(at, "object id " + std::to_string(id) + " is defined twice");
        // An empty string holds the place until the contents have been read. The offset is added
        // in the same step, so that both lists keep the same indices.
        graph_.objects.emplace_back(StringObject{});
        graph_.offsets.push_back(at);
        return index;
    }

    // Object ids are small and dense in practice: a table for those, a map for the rest, so a
    // hostile id cannot make the table large.
    bool Bind(std::int32_t id, std::uint32_t index) {
        if (Find(id)) return false;
        // With no objects yet, the table takes ids 1 to 4095; with 1000 objects it takes ids up to
        // 6095. Larger ids and negative ones go to the map.
        if (id > 0 && static_cast<std::size_t>(id) < 2 * graph_.objects.size() + 4096) {
            auto slot = static_cast<std::size_t>(id);
            // Growing at least twofold keeps the copying low when ids arrive in rising order.
            if (slot >= denseIds_.size())
                denseIds_.resize(std::max(slot + 1, denseIds_.size() * 2), kUnbound);
            denseIds_[slot] = index;
            return true;
        }
        return sparseIds_.emplace(id, index).second;
    }
    // Falls back to the map even for an id within the table's range: an id that was too large for
    // the table when it was bound stays in the map after the table has grown past it.
    std::optional<std::uint32_t> Find(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < denseIds_.size() &&
            denseIds_[static_cast<std::size_t>(id)] != kUnbound)
            return denseIds_[static_cast<std::size_t>(id)];
        auto it = sparseIds_.find(id);
        if (it == sparseIds_.end()) return std::nullopt;
        return it->second;
    }

    // Adds up over the whole stream, since many objects that each keep to their own limit could
    // still be too much together. Callers count before they reserve space for the values.
    void CountValues(std::size_t n, std::size_t at) {
        valueCount_ += n;
        if (valueCount_ > limits_.maxValues)
            Fail(at, "more than " + std::to_string(limits_.maxValues) + " values in all");
    }

    PrimitiveType ReadPrimitiveType(const char* what) {
        const std::size_t at = pos_;
        unsigned p = U8(what);
        if (!IsValuePrimitive(p))
            Fail(at, std::string(what) + " " + std::to_string(p) + " is invalid");
        return static_cast<PrimitiveType>(p);
    }

    // Reads what follows a kind: a primitive type byte, a class name, or a class name and a
    // library id. String, Object, ObjectArray and StringArray have nothing more, so the cursor
    // stays where it is.
    TypeInfo ReadAdditionalInfo(BinaryType type) {
        TypeInfo t;
        t.type = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = ReadPrimitiveType("primitive type");
                break;
            case BinaryType::SystemClass:
                t.className = LengthPrefixed("class name");
                break;
            case BinaryType::Class: {
                t.className = LengthPrefixed("class name");
                const std::size_t at = pos_;
                t.library = LibraryName(I32("library id"), at);
                break;
            }
            default:
                break;
        }
        return t;
    }

    BinaryType ReadBinaryType() {
        const std::size_t at = pos_;
        unsigned b = U8("member type");
        if (b > 7) Fail(at, "member type " + std::to_string(b) + " is invalid");
        return static_cast<BinaryType>(b);
    }

    // The reference stays valid while libraries_ grows, since an unordered_map does not move its
    // elements.
    const std::string& LibraryName(std::int32_t id, std::size_t at) {
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            Fail(at, "library " + std::to_string(id) + " is used before it is defined");
        return it->second;
    }

    // Reads one bare value. Its type comes from the class member, the array or a
    // MemberPrimitiveTyped record, and must have passed IsValuePrimitive.
    Value ReadPrimitive(PrimitiveType p) {
        switch (p) {
            case PrimitiveType::Boolean:
                return U8("Boolean") != 0;
            case PrimitiveType::Byte:
                return static_cast<std::uint8_t>(U8("Byte"));
            case PrimitiveType::SByte:
                return Fixed<std::int8_t>("SByte");
            case PrimitiveType::Int16:
                return Fixed<std::int16_t>("Int16");
            case PrimitiveType::UInt16:
                return Fixed<std::uint16_t>("UInt16");
            case PrimitiveType::Int32:
                return Fixed<std::int32_t>("Int32");
            case PrimitiveType::UInt32:
                return Fixed<std::uint32_t>("UInt32");
            case PrimitiveType::Int64:
                return Fixed<std::int64_t>("Int64");
            case PrimitiveType::UInt64:
                return Fixed<std::uint64_t>("UInt64");
            case PrimitiveType::Single:
                return Fixed<float>("Single");
            case PrimitiveType::Double:
                return Fixed<double>("Double");
            case PrimitiveType::TimeSpan:
                return TimeSpan{Fixed<std::int64_t>("TimeSpan")};
            case PrimitiveType::DateTime:
                return DateTime{Fixed<std::uint64_t>("DateTime")};
            case PrimitiveType::Char:
                return ReadChar();
            case PrimitiveType::Decimal: {
                // A decimal is stored as length-prefixed text, so its size varies, and
                // ParseDecimal checks the range and the number of decimals.
                const std::size_t at = pos_;
                std::string text = LengthPrefixed("Decimal");
                Decimal d;
                if (!ParseDecimal(text, d)) Fail(at, "Decimal \"" + text + "\" is invalid");
                return d;
            }
            default:
                break;
        }
        Fail(pos_, "primitive type " + std::to_string(static_cast<int>(p)) + " has no value");
    }

    // Decodes one UTF-8 character, whose lead byte tells how many bytes follow. For E2 82 AC, n is
    // 2, the mask 0x3F >> 2 = 0x0F leaves 2 of the lead byte, and the two steps of the loop give
    // 0x82 and then 0x20AC.
    Value ReadChar() {
        const std::size_t at = pos_;
        unsigned c = U8("Char");
        std::size_t n = c < 0x80             ? 0
                        : (c & 0xE0) == 0xC0 ? 1
                        : (c & 0xF0) == 0xE0 ? 2
                        : (c & 0xF8) == 0xF0 ? 3
                                             : 4;
        if (n == 4) Fail(at, "Char is not valid UTF-8");
        // pos_ is already past the lead byte, so only the n bytes after it are needed; pos_ moves
        // over them once the character has proved valid.
        Need(n, "Char");
        std::string_view s = in_.substr(at, n + 1);
        // The tests above look only at the lead byte; this one also rejects wrong continuation
        // bytes, overlong forms and surrogates.
        if (!IsValidUtf8(s)) Fail(at, "Char is not valid UTF-8");
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (std::size_t k = 1; k <= n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
        pos_ += n;
        return Char{cp};
    }

    // A value written as a record: in members of non-primitive type and in non-primitive arrays.
    // A null run record is returned through `nullRun` when `allowNullRun`, else rejected.
    Value ReadRecordValue(std::uint32_t owner, std::uint32_t position, int depth, bool allowNullRun,
                          std::size_t& nullRun) {
        // Loops because library records may stand before the value; each is stored and the next
        // record is tried.
        for (;;) {
            const std::size_t at = pos_;
            unsigned type = U8("value record");
            switch (static_cast<RecordType>(type)) {
                case RecordType::ObjectNull:
                    // Set only for nulls. For other values nullRun keeps what the caller put
                    // there, which is 0 in both callers.
                    nullRun = 1;
                    return Null{};
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!allowNullRun) Fail(at, RecordTypeName(type) + " inside class members");
                    std::size_t n =
                        type == static_cast<unsigned>(RecordType::ObjectNullMultiple256)
                            ? U8("null count")
                            : Count("null count", std::numeric_limits<std::int32_t>::max());
                    // ReadElements would store the returned Null as one element, which would be
                    // wrong for a run of none.
                    if (n == 0) Fail(at, "null run of length 0");
                    nullRun = n;
                    return Null{};
                }
                case RecordType::MemberReference: {
                    std::int32_t id = I32("MemberReference");
                    // The id may belong to an object later in the stream or to the unfinished
                    // owner itself, so the place is noted and Resolve overwrites the Null.
                    fixups_.push_back({owner, position, id, at});
                    return Null{};  // filled in once every object is known
                }
                case RecordType::MemberPrimitiveTyped:
                    // A primitive where a record is expected brings its own type byte. It becomes
                    // a plain value, with no object id and no slot in the graph.
                    return ReadPrimitive(ReadPrimitiveType("primitive type"));
                case RecordType::BinaryLibrary:
                    ReadLibrary(at);
                    continue;
                default:
                    if (!IsObjectRecord(type))
                        Fail(at, RecordTypeName(type) + " cannot stand for a value");
                    return Ref{ReadObject(type, at, depth + 1)};
            }
        }
    }

    // Reads the object record whose type byte, at `at`, has already been consumed, and returns its
    // graph index. The depth limit also bounds the recursion through ReadRecordValue, and with it
    // the stack: with maxDepth 2, depths 0, 1 and 2 pass.
    std::uint32_t ReadObject(unsigned type, std::size_t at, int depth) {
        if (static_cast<std::size_t>(depth) > limits_.maxDepth)
            Fail(at, "records nested deeper than " + std::to_string(limits_.maxDepth));
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryObjectString: {
                std::uint32_t index =
                    NewObject(I32("BinaryObjectString"), at, "BinaryObjectString");
                graph_.objects[index] = StringObject{LengthPrefixed("string")};
                return index;
            }
            case RecordType::ClassWithId: {
                std::int32_t id = I32("ClassWithId");
                const std::size_t metaAt = pos_;
                // This is the object id of an earlier record that described its class. Only
                // ReadClassRecord adds to classes_, so the id of another ClassWithId object is
                // refused.
                std::int32_t metadataId = I32("ClassWithId");
                auto it = classes_.find(metadataId);
                if (it == classes_.end())
                    Fail(metaAt, "ClassWithId refers to class object " +
                                     std::to_string(metadataId) +
                                     ", which is not a class defined before");
                std::uint32_t index = NewObject(id, at, "ClassWithId");
                ReadClassValues(index, it->second, depth);
                return index;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                return ReadClassRecord(static_cast<RecordType>(type), at, depth);
            case RecordType::BinaryArray: {
                std::int32_t id = I32("BinaryArray");
                const std::size_t shapeAt = pos_;
                unsigned shape = U8("array shape");
                if (shape > 5)
                    Fail(shapeAt, "array shape " + std::to_string(shape) + " is invalid");
                ArrayObject a;
                a.shape = static_cast<ArrayShape>(shape);
                const std::size_t rankAt = pos_;
                std::size_t rank = Count("array rank", limits_.maxRank);
                const bool rectangular =
                    a.shape == ArrayShape::Rectangular || a.shape == ArrayShape::RectangularOffset;
                // Only the rectangular shapes may have several dimensions; a jagged array is a
                // one-dimensional array whose elements are arrays.
                if (rank == 0 || (!rectangular && rank != 1))
                    Fail(rankAt, "array rank " + std::to_string(rank) + " does not fit its shape");
                for (std::size_t i = 0; i < rank; ++i)
                    a.lengths.push_back(
                        static_cast<std::int32_t>(Count("array length", limits_.maxArrayLength)));
                // Shapes 3 to 5 are the offset ones. Their lower bounds are kept with the array
                // but do not affect element positions, which count from 0.
                if (shape >= 3)
                    for (std::size_t i = 0; i < rank; ++i)
                        a.lowerBounds.push_back(I32("lower bound"));
                a.elementType = ReadAdditionalInfo(ReadBinaryType());
                // The slot is claimed before the elements are read, so that they can refer back to
                // the array; objects nested in it get higher indices.
                std::uint32_t index = NewObject(id, at, "BinaryArray");
                ReadElements(index, std::move(a), at, depth);
                return index;
            }
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::int32_t id = I32("array record");
                ArrayObject a;
                a.lengths.push_back(
                    static_cast<std::int32_t>(Count("array length", limits_.maxArrayLength)));
                // The record type settles the element type, and only a primitive array stores one,
                // as a byte after the length.
                if (type == static_cast<unsigned>(RecordType::ArraySinglePrimitive))
                    a.elementType = TypeInfo::Primitive(ReadPrimitiveType("element type"));
                else if (type == static_cast<unsigned>(RecordType::ArraySingleString))
                    a.elementType = TypeInfo::String();
                else
                    a.elementType = TypeInfo::Object();
                std::uint32_t index = NewObject(id, at, RecordTypeName(type).c_str());
                ReadElements(index, std::move(a), at, depth);
                return index;
            }
            default:
                break;
        }
        Fail(at, RecordTypeName(type) + " is not an object record");
    }

    // A class record that describes its class: id, name and member names, then the member types
    // when the record has them, then the declaring library unless the class is the runtime's own.
    std::uint32_t ReadClassRecord(RecordType type, std::size_t at, int depth) {
        const bool system = type == RecordType::SystemClassWithMembersAndTypes ||
                            type == RecordType::SystemClassWithMembers;
        const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
        std::int32_t id = I32("class record");
        ClassInfo info;
        info.name = LengthPrefixed("class name");
        std::size_t count = Count("member count", limits_.maxMembers);
        info.memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            info.memberNames.push_back(LengthPrefixed("member name"));
        if (typed) {
            std::vector<BinaryType> kinds;
            kinds.reserve(count);
            // The stream holds all the kinds first and then the additional parts in the same
            // order, so this takes two passes.
            for (std::size_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
            info.memberTypes.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                info.memberTypes.push_back(ReadAdditionalInfo(kinds[i]));
        }
        if (!system) {
            const std::size_t libAt = pos_;
            info.library = LibraryName(I32("library id"), libAt);
        }
        // Has to wait until the library is known, since MemberTypesOf looks the class up by
        // library and name.
        if (!typed) info.memberTypes = MemberTypesOf(info, at);
        // Without sharing, the new shape is not compared with those stored before; a class
        // described twice is kept twice.
        const ClassInfo* shared = graph_.AddClassInfo(std::move(info), false);
        std::uint32_t index =
            NewObject(id, at, RecordTypeName(static_cast<unsigned>(type)).c_str());
        // Entered before the members are read, so that an object nested in this one, such as the
        // next node of a linked list, can already name this id in a ClassWithId record.
        classes_.emplace(id, shared);
        // emplace keeps the first description of a class; a later one with the same key does not
        // replace it.
        if (typed) typedClasses_.emplace(ClassKey(*shared), shared);
        ReadClassValues(index, shared, depth);
        return index;
    }

    // The newline separates the parts: without it, library "ab" with class "c" and library "a"
    // with class "bc" would get the same key.
    static std::string ClassKey(const ClassInfo& info) {
        return info.library + '\n' + info.name;
    }

    // The member types a class record left out: from an earlier record of the class that had
    // them, else from the caller's knowledge of the graph.
    std::vector<TypeInfo> MemberTypesOf(const ClassInfo& info, std::size_t at) {
        auto typed = typedClasses_.find(ClassKey(info));
        // Types belong to members by position, so the names must agree in number and order; if
        // they do not, the hint is asked.
        if (typed != typedClasses_.end() && typed->second->memberNames == info.memberNames)
            return typed->second->memberTypes;
        if (hint_) {
            if (auto types = hint_(info.name, info.library, info.memberNames)) {
                // ReadClassValues reads one value for each type, so a wrong count would put the
                // cursor out of step with the stream.
                if (types->size() != info.memberNames.size())
                    Fail(at, "the member types known for class \"" + info.name +
                                 "\" do not match its " + std::to_string(info.memberNames.size()) +
                                 " members");
                // Types from the hint have not gone through ReadPrimitiveType, so they get the
                // same test here.
                for (const TypeInfo& t : *types)
                    if ((t.type == BinaryType::Primitive || t.type == BinaryType::PrimitiveArray) &&
                        !IsValuePrimitive(static_cast<unsigned>(t.primitive)))
                        Fail(at, "a member type known for class \"" + info.name +
                                     "\" is not a valid primitive");
                return std::move(*types);
            }
        }
        Fail(at, "class \"" + info.name +
                     "\" is written without member types, and its shape is not known");
    }

    // Reads one value for each member type, primitives bare and the rest as records. The values
    // gather in a local vector and enter the slot at the end, because a nested object can make
    // graph_.objects reallocate and a reference into it would dangle.
    void ReadClassValues(std::uint32_t index, const ClassInfo* info, int depth) {
        const std::size_t count = info->memberTypes.size();
        CountValues(count, pos_);
        std::vector<Value> values;
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const TypeInfo& t = info->memberTypes[i];
            if (t.type == BinaryType::Primitive) {
                values.push_back(ReadPrimitive(t.primitive));
            } else {
                std::size_t run = 0;
                values.push_back(
                    ReadRecordValue(index, static_cast<std::uint32_t>(i), depth, false, run));
            }
        }
        graph_.objects[index] = ClassObject{info, std::move(values)};
    }

    // Reads an array of any rank as one flat list, so lengths 2 and 3 give 6 elements. Like class
    // values, the array is built outside graph_.objects and moved into its slot when complete.
    void ReadElements(std::uint32_t index, ArrayObject a, std::size_t at, int depth) {
        std::size_t total = 1;
        for (std::int32_t n : a.lengths) {
            // Dividing avoids an overflow in the product: with a limit of 1000, lengths 50 and 30
            // fail because 50 is more than 1000 / 30 = 33. A length of 0 skips the division and
            // makes the total 0.
            if (n != 0 && total > limits_.maxArrayLength / static_cast<std::size_t>(n))
                Fail(at,
                     "array of more than " + std::to_string(limits_.maxArrayLength) + " elements");
            total *= static_cast<std::size_t>(n);
        }
        if (total > limits_.maxArrayLength)
            Fail(at, "array of " + std::to_string(total) + " elements exceeds the limit of " +
                         std::to_string(limits_.maxArrayLength));
        CountValues(total, at);
        const bool primitive = a.elementType.type == BinaryType::Primitive;
        // Stops a false count before space is reserved for it: with 10 bytes left, no more than 10
        // / 4 = 2 Int32 elements can follow.
        if (primitive && total > Left() / MinPrimitiveSize(a.elementType.primitive))
            Fail(pos_, "stream ends inside an array of " + std::to_string(total) + " elements");
        // Null runs let few bytes stand for many elements; values are bounded by maxValues above.
        a.elements.reserve(primitive ? total : std::min(total, Left() + 1));
        while (a.elements.size() < total) {
            if (primitive) {
                a.elements.push_back(ReadPrimitive(a.elementType.primitive));
                continue;
            }
            const std::size_t elementAt = pos_;
            std::size_t run = 0;
            Value v = ReadRecordValue(index, static_cast<std::uint32_t>(a.elements.size()), depth,
                                      true, run);
            if (run > 1) {
                // With 7 of 10 elements read, a run of 4 fails because only 3 places are left.
                if (run > total - a.elements.size())
                    Fail(elementAt, "null run of " + std::to_string(run) +
                                        " overruns an array of " + std::to_string(total) +
                                        " elements");
                // The added elements are default Values, which hold Null, the variant's first
                // alternative.
                a.elements.resize(a.elements.size() + run);
            } else {
                a.elements.push_back(std::move(v));
            }
        }
        graph_.objects[index] = std::move(a);
    }

    // Every owner is complete by now, since Run meets MessageEnd only between top-level objects,
    // so each noted position exists. References to one id all get the same index, which is how
    // shared objects and cycles come about.
    void Resolve() {
        for (const Fixup& f : fixups_) {
            auto index = Find(f.id);
            if (!index)
                Fail(f.offset, "reference to object " + std::to_string(f.id) +
                                   ", which the stream never defines");
            Object& owner = graph_.objects[f.object];
            if (auto* c = std::get_if<ClassObject>(&owner))
                c->values[f.position] = Ref{*index};
            else if (auto* a = std::get_if<ArrayObject>(&owner))
                a->elements[f.position] = Ref{*index};
        }
    }

    std::string_view in_;
    const Limits& limits_;
    const MemberTypesHint& hint_;
    // Classes described with their member types, by library and name.
    std::unordered_map<std::string, const ClassInfo*> typedClasses_;
    // The next byte to read, at most in_.size().
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    // Class members and array elements so far, over all objects.
    std::size_t valueCount_ = 0;
    Graph graph_;
    // Marks a table entry without an object, so no object may ever have this index.
    static constexpr std::uint32_t kUnbound = 0xFFFFFFFF;
    // Graph index by object id, for the ids that Bind finds small enough.
    std::vector<std::uint32_t> denseIds_;
    std::unordered_map<std::int32_t, std::uint32_t> sparseIds_;
    // Keyed by the object id of the record that described the class. The shapes belong to graph_
    // and keep their addresses when it is moved into the result.
    std::unordered_map<std::int32_t, const ClassInfo*> classes_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // In stream order, so the first reference to an undefined object is the one reported.
    std::vector<Fixup> fixups_;
};

}  // namespace

// The temporary decoder lives until this expression ends, so its references to the arguments hold.
// Reading stops after the MessageEnd record; bytes beyond it are not looked at, and `consumed` in
// the result tells where they start.
DecodeResult Decode(std::string_view bytes, const Limits& limits, const MemberTypesHint& hint) {
    return Decoder(bytes, limits, hint).Run();
}

}  // namespace engine::nrbf
