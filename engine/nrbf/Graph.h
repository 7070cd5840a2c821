// Object graph of the .NET binary serializer's format: classes, strings, arrays and their values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine::nrbf {

// Primitive types as the format numbers them.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Kind of a class member or array element type.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Shape of a BinaryArray record.
enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Declared type of a member or of array elements.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray only
    std::string className;                          // SystemClass and Class only
    std::string library;                            // Class only: the declaring library's name

    static TypeInfo Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
    }
    bool operator==(const TypeInfo&) const = default;
};

// The shape of a class: shared by every object of that class.
struct ClassInfo {
    std::string name;
    std::string library;  // empty for classes of the runtime's own library
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;

    bool IsSystem() const { return library.empty(); }
    // Position of a member by name, or -1.
    int IndexOf(std::string_view member) const;
    bool operator==(const ClassInfo&) const = default;
};

// Values that are not objects of their own.
struct Null {
    bool operator==(const Null&) const = default;
};
struct Char {
    char32_t code = 0;
    bool operator==(const Char&) const = default;
};
// A decimal kept as its 96-bit magnitude, sign and scale, so its text survives a round trip.
struct Decimal {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::uint8_t scale = 0;  // digits after the point, 0..28
    bool negative = false;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// Ticks with the kind in the two top bits, as the format stores them.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};
// An object of the graph, by its position in Graph::objects.
struct Ref {
    std::uint32_t index = 0;
    bool operator==(const Ref&) const = default;
};

// A member or element value; alternatives 2.. are the primitives in PrimitiveType order.
using Value = std::variant<Null, Ref, bool, std::uint8_t, Char, Decimal, double, std::int16_t,
                           std::int32_t, std::int64_t, std::int8_t, float, TimeSpan, DateTime,
                           std::uint16_t, std::uint32_t, std::uint64_t>;

// The primitive type a value holds, or None for Null and Ref.
PrimitiveType PrimitiveTypeOf(const Value& value);

// Decimal text as the runtime writes it ("-12.50"); ParseDecimal accepts that form with an optional
// sign and returns false for anything else or for values beyond 96 bits or 28 decimals.
std::string DecimalToString(const Decimal& d);
bool ParseDecimal(std::string_view text, Decimal& out);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
using engine::IsValidUtf8;

struct StringObject {
    std::string value;  // UTF-8
};

struct ClassObject {
    const ClassInfo* info = nullptr;  // owned by the graph
    std::vector<Value> values;        // one per member, in member order
};

struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    TypeInfo elementType;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // empty unless an offset shape
    std::vector<Value> elements;            // row-major
};

using Object = std::variant<StringObject, ClassObject, ArrayObject>;

// A whole decoded or to-be-encoded graph. Objects refer to each other by index, so shared
// objects and cycles need no ownership games.
class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;

    Value root;
    std::vector<Object> objects;
    // Byte offset of each object's record in the decoded stream (empty for built graphs).
    std::vector<std::size_t> offsets;

    // Keeps a class shape and returns it; with `share`, equal shapes share one copy.
    const ClassInfo* AddClassInfo(ClassInfo info, bool share = true);
    Ref AddString(std::string value);
    Ref AddClass(const ClassInfo* info, std::vector<Value> values);
    Ref AddArray(ArrayObject array);
    // A one-dimensional array of `elementType` with the given elements.
    Ref AddArray(TypeInfo elementType, std::vector<Value> elements);

    const Object& Get(Ref ref) const { return objects.at(ref.index); }
    Object& Get(Ref ref) { return objects.at(ref.index); }
    // The object a value refers to as that kind, or null when it is another kind or no object.
    const StringObject* AsString(const Value& value) const;
    const ClassObject* AsClass(const Value& value) const;
    const ArrayObject* AsArray(const Value& value) const;
    // Record offset of the object a value refers to (0 when unknown).
    std::size_t OffsetOf(const Value& value) const;

    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
};

// Member `name` of a class object, or null when the class has no such member.
const Value* FindMember(const ClassObject& object, std::string_view name);

}  // namespace engine::nrbf
