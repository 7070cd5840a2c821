// Stream encoder; follows the runtime serializer's order so its files and ours are the same bytes.
#include "engine/nrbf/Writer.h"

#include <cstring>
#include <unordered_map>

#include "engine/nrbf/Records.h"

namespace engine::nrbf {
namespace {

// Turns a graph into the serializer's byte stream by walking it breadth first from the root.
// Writing an object looks up each object its values refer to; a new one gets an id and joins a
// queue, while the value holds just a forward reference to it. Strings are the exception: they go
// out in full where first met. Object ids and library ids are drawn from one counter, so the order
// of lookups decides the numbers and must not change. Library records have to be out before the
// class or array record that names them.
class Encoder {
public:
    explicit Encoder(const Graph& graph) : g_(graph), ids_(graph.objects.size(), 0) {}

    // Works once per Encoder: the counter, ids and queue are not reset, and the output buffer is
    // moved out at the end.
    std::string Run() {
        const Ref* root = std::get_if<Ref>(&g_.root);
        if (!root) throw EncodeError("the root of the graph must be an object");
        Check(*root);
        // Only a guess to cut down reallocation; a wrong one costs time, not correctness. Ten
        // objects with 100 bytes of string text reserve 64 + 240 + 100 = 404 bytes.
        std::size_t estimate = 64 + g_.objects.size() * 24;
        for (const Object& o : g_.objects)
            if (auto* str = std::get_if<StringObject>(&o)) estimate += str->value.size();
        out_.reserve(estimate);
        Byte(RecordType::SerializedStreamHeader);
        I32(1);   // root id: the root is the first object seen
        I32(-1);  // header id
        I32(1);
        I32(0);
        bool isNew = false;
        // This must be the first draw from the counter, so that the root really gets the id 1
        // already written in the header.
        Lookup(root->index, isNew);
        queue_.push_back(root->index);
        // WriteObject appends to the queue while this loop runs, so the size is read anew on each
        // pass and entries are reached by index; an iterator could dangle after a reallocation.
        for (std::size_t head = 0; head < queue_.size(); ++head) WriteObject(queue_[head]);
        Byte(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // Has to run before an index from a Ref is used on the objects or on ids_, since neither of
    // those accesses checks its range.
    void Check(Ref ref) const {
        if (ref.index >= g_.objects.size())
            throw EncodeError("reference to object " + std::to_string(ref.index) +
                              " of a graph with " + std::to_string(g_.objects.size()));
    }

    void Byte(RecordType t) { out_.push_back(static_cast<char>(t)); }
    void U8(unsigned v) { out_.push_back(static_cast<char>(v)); }
    // The argument's type sets the width: an int16_t gives 2 bytes, a double 8. Bytes are copied
    // in the host's memory order, which is the format's order on a little-endian machine.
    template <typename T>
    void Fixed(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.append(b, sizeof(T));
    }
    void I32(std::int32_t v) { Fixed(v); }
    // Writes one code point with no length before it, as the lead byte already tells the size.
    // 0x20AC takes the three-byte branch and becomes E2 82 AC.
    void Utf8(char32_t c) {
        if (c < 0x80) {
            U8(c);
        } else if (c < 0x800) {
            U8(0xC0 | (c >> 6));
            U8(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            U8(0xE0 | (c >> 12));
            U8(0x80 | ((c >> 6) & 0x3F));
            U8(0x80 | (c & 0x3F));
        } else {
            U8(0xF0 | (c >> 18));
            U8(0x80 | ((c >> 12) & 0x3F));
            U8(0x80 | ((c >> 6) & 0x3F));
            U8(0x80 | (c & 0x3F));
        }
    }
    // The length prefix counts bytes, not characters, and holds 7 bits per byte, lowest first,
    // with the high bit set while more follow. A length of 300 gives AC 02; an empty string is a
    // single 0 byte.
    void String(std::string_view s) {
        if (s.size() > 0x7FFFFFFF) throw EncodeError("string longer than the format allows");
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8((n & 0x7F) | 0x80);
            n >>= 7;
        }
        U8(n);
        out_.append(s);
    }

    // The runtime's id counter: every lookup of an object takes the next number, even when the
    // object already has an id, unless it is the object looked up just before. New objects get
    // the number their lookup took.
    std::int32_t Lookup(std::uint32_t index, bool& isNew) {
        // Looking up A, B, A, A takes numbers 1, 2 and 3: the third call uses up 3 though A keeps
        // id 1, and the fourth takes none. The next new object therefore gets 4.
        if (index == previous_) {
            isNew = false;
            return ids_[index];
        }
        previous_ = index;
        const std::int32_t counter = next_++;
        isNew = ids_[index] == 0;
        if (isNew) ids_[index] = counter;
        return ids_[index];
    }

    // Library ids come from the same counter as object ids, as the runtime numbers them.
    std::int32_t Library(const std::string& name) {
        // A name seen for the first time puts a whole record into the output, so this may be
        // called only between records, never halfway through one.
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        std::int32_t id = next_++;
        // Ends any run of repeated lookups: the next lookup takes a number even if it is for the
        // same object as before the library. A library already known returns above and leaves the
        // run intact.
        previous_ = kLibrary;
        libraries_.emplace(name, id);
        Byte(RecordType::BinaryLibrary);
        I32(id);
        String(name);
        return id;
    }

    // Library that declares the type of an object, or null for the runtime's own types.
    const std::string* LibraryOf(const Object& o) const {
        // A class object without info yields null here instead of failing; WriteClass rejects it
        // when its turn comes.
        if (auto* c = std::get_if<ClassObject>(&o)) {
            return c->info && !c->info->IsSystem() ? &c->info->library : nullptr;
        }
        if (auto* a = std::get_if<ArrayObject>(&o))
            return a->elementType.type == BinaryType::Class ? &a->elementType.library : nullptr;
        return nullptr;
    }

    void Primitive(const Value& v) {
        // The switch is on the type the value really holds, so each std::get matches its case. No
        // type tag is written here; callers that need one write it first.
        switch (PrimitiveTypeOf(v)) {
            case PrimitiveType::Boolean:
                U8(std::get<bool>(v) ? 1 : 0);
                break;
            case PrimitiveType::Byte:
                U8(std::get<std::uint8_t>(v));
                break;
            case PrimitiveType::Char:
                Utf8(std::get<Char>(v).code);
                break;
            case PrimitiveType::Decimal:
                String(DecimalToString(std::get<Decimal>(v)));
                break;
            case PrimitiveType::Double:
                Fixed(std::get<double>(v));
                break;
            case PrimitiveType::Int16:
                Fixed(std::get<std::int16_t>(v));
                break;
            case PrimitiveType::Int32:
                Fixed(std::get<std::int32_t>(v));
                break;
            case PrimitiveType::Int64:
                Fixed(std::get<std::int64_t>(v));
                break;
            case PrimitiveType::SByte:
                Fixed(std::get<std::int8_t>(v));
                break;
            case PrimitiveType::Single:
                Fixed(std::get<float>(v));
                break;
            case PrimitiveType::TimeSpan:
                Fixed(std::get<TimeSpan>(v).ticks);
                break;
            case PrimitiveType::DateTime:
                Fixed(std::get<DateTime>(v).raw);
                break;
            case PrimitiveType::UInt16:
                Fixed(std::get<std::uint16_t>(v));
                break;
            case PrimitiveType::UInt32:
                Fixed(std::get<std::uint32_t>(v));
                break;
            case PrimitiveType::UInt64:
                Fixed(std::get<std::uint64_t>(v));
                break;
            default:
                throw EncodeError("a null or an object where a primitive is declared");
        }
    }

    // The reader knows the type only from the declaration, so a mismatch would shift everything
    // after it: an Int32 in an Int64 slot would supply 4 bytes where 8 are read.
    void Inline(const Value& v, PrimitiveType declared) {
        if (PrimitiveTypeOf(v) != declared)
            throw EncodeError(
                "primitive value of type " + std::to_string(static_cast<int>(PrimitiveTypeOf(v))) +
                " where type " + std::to_string(static_cast<int>(declared)) + " is declared");
        Primitive(v);
    }

    // A value written as a record: null, boxed primitive, string, or reference to a later object.
    void RecordValue(const Value& v) {
        if (std::holds_alternative<Null>(v)) {
            Byte(RecordType::ObjectNull);
            return;
        }
        const Ref* ref = std::get_if<Ref>(&v);
        if (!ref) {
            // The slot's declared type does not tell which primitive is inside, so the value
            // carries its own type byte.
            Byte(RecordType::MemberPrimitiveTyped);
            U8(static_cast<unsigned>(PrimitiveTypeOf(v)));
            Primitive(v);
            return;
        }
        Check(*ref);
        bool isNew = false;
        const std::int32_t id = Lookup(ref->index, isNew);
        if (!isNew) {
            Byte(RecordType::MemberReference);
            I32(id);
            return;
        }
        // A string refers to nothing else, so it can be written in place without nesting, and it
        // is not queued. Later uses of the same object take the reference branch above.
        if (auto* s = std::get_if<StringObject>(&g_.objects[ref->index])) {
            Byte(RecordType::BinaryObjectString);
            I32(id);
            String(s->value);
            return;
        }
        // Deferring the object instead of writing it here keeps the call depth constant, however
        // long a chain of references is. Cycles end too, because an object is new only once.
        queue_.push_back(ref->index);
        Byte(RecordType::MemberReference);
        I32(id);
    }

    // The kind bytes of all members come first and their additional info follows in a second pass,
    // so the two loops in WriteClass cannot be merged.
    void TypeKinds(const std::vector<TypeInfo>& types) {
        for (const TypeInfo& t : types) U8(static_cast<unsigned>(t.type));
    }
    void AdditionalInfo(const TypeInfo& t) {
        switch (t.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<unsigned>(t.primitive));
                break;
            case BinaryType::SystemClass:
                String(t.className);
                break;
            case BinaryType::Class:
                String(t.className);
                // Throws std::out_of_range unless Library has already run for this name;
                // WriteClass and WriteArray see to that before they start their record.
                I32(libraries_.at(t.library));
                break;
            default:
                break;
        }
    }

    void WriteObject(std::uint32_t index) {
        const Object& o = g_.objects[index];
        const std::int32_t id = ids_[index];
        // Reached only when the root itself is a string, as RecordValue never queues one.
        if (auto* s = std::get_if<StringObject>(&o)) {
            Byte(RecordType::BinaryObjectString);
            I32(id);
            String(s->value);
        } else if (auto* c = std::get_if<ClassObject>(&o)) {
            WriteClass(id, *c);
        } else {
            WriteArray(id, std::get<ArrayObject>(o));
        }
    }

    void WriteClass(std::int32_t id, const ClassObject& c) {
        if (!c.info) throw EncodeError("class object without a class");
        const ClassInfo& info = *c.info;
        if (info.memberNames.size() != info.memberTypes.size() ||
            c.values.size() != info.memberTypes.size())
            throw EncodeError("class " + info.name + " has " + std::to_string(c.values.size()) +
                              " values for " + std::to_string(info.memberTypes.size()) +
                              " members");
        // Libraries of the class itself, then of its members, before the record that names them.
        std::int32_t libraryId = info.IsSystem() ? 0 : Library(info.library);
        // The library of the actual value comes before that of the declared type, and this order
        // fixes their ids. A null in a class-typed slot counts as its declared library. Primitive
        // and string members name none.
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const TypeInfo& t = info.memberTypes[i];
            if (t.type == BinaryType::Primitive || t.type == BinaryType::String) continue;
            const std::string* lib = nullptr;
            if (const Ref* r = std::get_if<Ref>(&c.values[i])) {
                Check(*r);
                lib = LibraryOf(g_.objects[r->index]);
            } else if (std::holds_alternative<Null>(c.values[i]) && t.type == BinaryType::Class) {
                lib = &t.library;
            }
            if (lib) Library(*lib);
            if (t.type == BinaryType::Class) Library(t.library);
        }
        // Like the runtime, remember the first shape written under each class name; a later object
        // refers to it when its shape is the same, and is written in full otherwise.
        std::int32_t metadataId = 0;
        auto seen = shapes_.find(info.name);
        // The pointer test spares a full comparison when objects share one ClassInfo.
        if (seen != shapes_.end() && (seen->second.first == &info || *seen->second.first == info))
            metadataId = seen->second.second;
        // Zero can mean "no earlier shape" because ids start at 1.
        if (metadataId != 0) {
            Byte(RecordType::ClassWithId);
            I32(id);
            I32(metadataId);
        } else {
            // Leaves an existing entry alone, so the first shape under a name stays the one to
            // refer to. With shapes P, Q, Q under one name, both Q objects are written in full.
            shapes_.emplace(info.name, std::make_pair(&info, id));
            Byte(info.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                 : RecordType::ClassWithMembersAndTypes);
            I32(id);
            String(info.name);
            I32(static_cast<std::int32_t>(info.memberNames.size()));
            for (const auto& name : info.memberNames) String(name);
            TypeKinds(info.memberTypes);
            for (const auto& t : info.memberTypes) AdditionalInfo(t);
            if (!info.IsSystem()) I32(libraryId);
        }
        // Values follow in member order without names or a count. Each null is a record of its own
        // here, unlike in arrays, where runs are merged.
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const TypeInfo& t = info.memberTypes[i];
            if (t.type == BinaryType::Primitive)
                Inline(c.values[i], t.primitive);
            else
                RecordValue(c.values[i]);
        }
    }

    void WriteArray(std::int32_t id, const ArrayObject& a) {
        std::size_t total = 1;
        for (std::int32_t n : a.lengths) {
            if (n < 0) throw EncodeError("negative array length");
            total *= static_cast<std::size_t>(n);
        }
        // Lengths {2, 3} need 6 elements and {0} needs none. Empty lengths are refused separately,
        // since their product of 1 would match a one-element array.
        if (a.lengths.empty() || total != a.elements.size())
            throw EncodeError("array lengths do not match its " +
                              std::to_string(a.elements.size()) + " elements");
        const bool offset = a.shape == ArrayShape::SingleOffset ||
                            a.shape == ArrayShape::JaggedOffset ||
                            a.shape == ArrayShape::RectangularOffset;
        if (offset && a.lowerBounds.size() != a.lengths.size())
            throw EncodeError("array of an offset shape without one lower bound per dimension");
        // Comes before the array's first byte, as it may write a library record and AdditionalInfo
        // needs the id.
        if (a.elementType.type == BinaryType::Class) Library(a.elementType.library);
        const BinaryType et = a.elementType.type;
        // The short records have no room for a shape, rank or element class, so everything else,
        // even a plain one-dimensional array of a class, takes the general BinaryArray form.
        if (a.shape == ArrayShape::Single && a.lengths.size() == 1 &&
            (et == BinaryType::Primitive || et == BinaryType::String || et == BinaryType::Object)) {
            Byte(et == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                 : et == BinaryType::String  ? RecordType::ArraySingleString
                                             : RecordType::ArraySingleObject);
            I32(id);
            I32(a.lengths[0]);
            if (et == BinaryType::Primitive) U8(static_cast<unsigned>(a.elementType.primitive));
        } else {
            Byte(RecordType::BinaryArray);
            I32(id);
            U8(static_cast<unsigned>(a.shape));
            I32(static_cast<std::int32_t>(a.lengths.size()));
            for (std::int32_t n : a.lengths) I32(n);
            if (offset)
                for (std::int32_t b : a.lowerBounds) I32(b);
            U8(static_cast<unsigned>(et));
            AdditionalInfo(a.elementType);
        }
        // Primitive elements are packed back to back with no record around them, so the null
        // handling below does not apply.
        if (et == BinaryType::Primitive) {
            for (const Value& v : a.elements) Inline(v, a.elementType.primitive);
            return;
        }
        // Counts nulls not yet written. One becomes ObjectNull, 2 to 255 a record with a one-byte
        // count, and 256 or more a record with a four-byte count, so 300 nulls take 5 bytes.
        std::size_t nulls = 0;
        auto flushNulls = [&] {
            if (nulls == 1) {
                Byte(RecordType::ObjectNull);
            } else if (nulls > 1 && nulls < 256) {
                Byte(RecordType::ObjectNullMultiple256);
                U8(static_cast<unsigned>(nulls));
            } else if (nulls >= 256) {
                Byte(RecordType::ObjectNullMultiple);
                I32(static_cast<std::int32_t>(nulls));
            }
            nulls = 0;
        };
        for (const Value& v : a.elements) {
            if (std::holds_alternative<Null>(v)) {
                ++nulls;
                continue;
            }
            // Pending nulls must go out before the value, or the elements would change places.
            flushNulls();
            RecordValue(v);
        }
        // A run at the end of the array has no value after it to trigger the flush.
        flushNulls();
    }

    // Held by reference, and shapes_ keeps pointers into it, so the graph must outlive the encoder
    // and stay unchanged.
    const Graph& g_;
    std::string out_;
    std::vector<std::int32_t> ids_;  // stream id of each graph object, 0 until first sight
    // Graph indexes in the order they are written; entries are not removed once handled.
    std::vector<std::uint32_t> queue_;
    std::int32_t next_ = 1;
    // Markers that must differ from any real graph index, so they sit at the top of the range.
    static constexpr std::uint32_t kNone = 0xFFFFFFFF, kLibrary = 0xFFFFFFFE;
    std::uint32_t previous_ = kNone;  // graph index of the last lookup, or kLibrary
    std::unordered_map<std::string, std::int32_t> libraries_;
    // First class shape written in full under each name, with its object id.
    std::unordered_map<std::string, std::pair<const ClassInfo*, std::int32_t>> shapes_;
};

}  // namespace

// A new Encoder per call keeps ids and shapes from carrying over. Objects the root does not lead
// to are neither written nor checked.
std::string Encode(const Graph& graph) {
    return Encoder(graph).Run();
}

}  // namespace engine::nrbf
