// Object graph bookkeeping: class shapes, object storage and typed lookups.
#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

namespace {
// Variant alternatives that are primitives, in the order of the Value alternatives 2..16.
constexpr PrimitiveType kPrimitiveOfAlternative[] = {
    PrimitiveType::None,     PrimitiveType::None,     PrimitiveType::Boolean, PrimitiveType::Byte,
    PrimitiveType::Char,     PrimitiveType::Decimal,  PrimitiveType::Double,  PrimitiveType::Int16,
    PrimitiveType::Int32,    PrimitiveType::Int64,    PrimitiveType::SByte,   PrimitiveType::Single,
    PrimitiveType::TimeSpan, PrimitiveType::DateTime, PrimitiveType::UInt16,  PrimitiveType::UInt32,
    PrimitiveType::UInt64,
};
// PrimitiveTypeOf indexes the table with value.index(), so an alternative added to Value without
// an entry here would read past the end. The assert checks the count, not the order.
static_assert(std::size(kPrimitiveOfAlternative) == std::variant_size_v<Value>);
}  // namespace

PrimitiveType PrimitiveTypeOf(const Value& value) {
    return kPrimitiveOfAlternative[value.index()];
}

// Collects the digits lowest first, pads with zeros until there are more digits than decimals,
// then writes them backwards. Magnitude 5 with scale 2 gives 5, 0, 0 and so "0.05"; a negative
// 1250 with scale 2 gives "-12.50". The do loop runs once even for 0, so there is always a digit.
std::string DecimalToString(const Decimal& d) {
    unsigned __int128 m = (static_cast<unsigned __int128>(d.high) << 64) | d.low;
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    while (digits.size() <= d.scale) digits.push_back('0');
    std::string out = d.negative ? "-" : "";
    for (std::size_t i = digits.size(); i-- > 0;) {
        out.push_back(digits[i]);
        if (i == d.scale && i != 0) out.push_back('.');
    }
    return out;
}

// Every digit after the point adds to the scale, trailing zeros too, so "12.50" becomes magnitude
// 1250 with scale 2 and prints the same again. `out` is written only on success.
bool ParseDecimal(std::string_view text, Decimal& out) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    unsigned __int128 m = 0;
    const unsigned __int128 limit = static_cast<unsigned __int128>(1) << 96;
    bool point = false, anyDigit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        anyDigit = true;
        m = m * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit: m was below 2^96 before it, so m * 10 plus a digit still fits
        // 128 bits and cannot wrap past the test.
        if (m >= limit) return false;
        if (point && ++d.scale > 28) return false;
    }
    if (!anyDigit) return false;
    d.low = static_cast<std::uint64_t>(m);
    d.high = static_cast<std::uint32_t>(m >> 64);
    out = d;
    return true;
}

int ClassInfo::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

// Each shape has its own allocation, so the returned pointer, which class objects keep, stays
// valid while classes_ grows and when the graph is moved.
const ClassInfo* Graph::AddClassInfo(ClassInfo info, bool share) {
    if (share)
        for (const auto& c : classes_)
            if (*c == info) return c.get();
    classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
    return classes_.back().get();
}

Ref Graph::AddString(std::string value) {
    objects.emplace_back(StringObject{std::move(value)});
    return Ref{static_cast<std::uint32_t>(objects.size() - 1)};
}

Ref Graph::AddClass(const ClassInfo* info, std::vector<Value> values) {
    objects.emplace_back(ClassObject{info, std::move(values)});
    return Ref{static_cast<std::uint32_t>(objects.size() - 1)};
}

Ref Graph::AddArray(ArrayObject array) {
    objects.emplace_back(std::move(array));
    return Ref{static_cast<std::uint32_t>(objects.size() - 1)};
}

Ref Graph::AddArray(TypeInfo elementType, std::vector<Value> elements) {
    ArrayObject a;
    a.elementType = std::move(elementType);
    // The length is taken before the next line moves the elements away.
    a.lengths = {static_cast<std::int32_t>(elements.size())};
    a.elements = std::move(elements);
    return AddArray(std::move(a));
}

namespace {
// Gives null for a value that is not a Ref, for an index past the objects and for an object of
// another kind.
template <typename T>
const T* As(const Graph& g, const Value& value) {
    const Ref* ref = std::get_if<Ref>(&value);
    if (!ref || ref->index >= g.objects.size()) return nullptr;
    return std::get_if<T>(&g.objects[ref->index]);
}
}  // namespace

const StringObject* Graph::AsString(const Value& value) const {
    return As<StringObject>(*this, value);
}
const ClassObject* Graph::AsClass(const Value& value) const {
    return As<ClassObject>(*this, value);
}
const ArrayObject* Graph::AsArray(const Value& value) const {
    return As<ArrayObject>(*this, value);
}

std::size_t Graph::OffsetOf(const Value& value) const {
    const Ref* ref = std::get_if<Ref>(&value);
    if (!ref || ref->index >= offsets.size()) return 0;
    return offsets[ref->index];
}

const Value* FindMember(const ClassObject& object, std::string_view name) {
    if (!object.info) return nullptr;
    int i = object.info->IndexOf(name);
    // The values are stored apart from the class shape, so a member can be known by name and still
    // have no value; that gives null too.
    if (i < 0 || static_cast<std::size_t>(i) >= object.values.size()) return nullptr;
    return &object.values[static_cast<std::size_t>(i)];
}

}  // namespace engine::nrbf
