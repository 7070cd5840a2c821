// The [MS-NRBF] reader: round trips of every record, encodings our writer does not produce,
// cycles, truncations and hostile input.
#include "engine/nrbf/Reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/StreamBuilder.h"

namespace engine::nrbf {
namespace {

using ::testing::HasSubstr;
using testing::StreamBuilder;

// A graph that uses every primitive, every array record and shared, nested and null values.
Graph EverythingGraph() {
    // The order of the values matters to the round-trip test, which looks elements up by index: 0
    // to 16 are plain values, 17 is the shared string, 18 to 20 are arrays, and 21 and 22 are the
    // two points. Insert new values with care, or adjust those indexes.
    Graph g;
    Decimal dec;
    ParseDecimal("-1234.5600", dec);
    std::vector<Value> boxed = {true,
                                std::uint8_t{200},
                                Char{U'\u00e9'},
                                Char{U'\u20ac'},
                                dec,
                                3.25,
                                std::int16_t{-7},
                                std::int32_t{-70000},
                                std::int64_t{-5'000'000'000},
                                std::int8_t{-3},
                                1.5f,
                                TimeSpan{123456789},
                                DateTime{0x4000000012345678ull},
                                std::uint16_t{65535},
                                std::uint32_t{4'000'000'000u},
                                std::uint64_t{18'000'000'000'000'000'000ull},
                                Null{}};
    // This one string is used three times: in the root array, in the string array and as the label
    // of the first point. Decoding must bring it back as a single object.
    Ref shared = g.AddString("żółw ∑");
    boxed.push_back(shared);
    Ref bytes =
        g.AddArray(TypeInfo::Primitive(PrimitiveType::Byte), {std::uint8_t{0}, std::uint8_t{255}});
    ArrayObject grid;
    grid.shape = ArrayShape::Rectangular;
    grid.elementType = TypeInfo::Primitive(PrimitiveType::Double);
    // The elements are stored flat, so their number must be the product of the lengths: 2 * 3 = 6.
    grid.lengths = {2, 3};
    grid.elements = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
    Ref rect = g.AddArray(std::move(grid));
    Ref strings = g.AddArray(TypeInfo::String(), {shared, Null{}, g.AddString("")});
    // Member names and types are parallel lists, and the values given to AddClass follow the same
    // order. Both points use the same shape pointer, which lets the test check that the shape is
    // shared after decoding too.
    const ClassInfo* point =
        g.AddClassInfo({"Geo.Point",
                        "Geo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                        {"x", "y", "label"},
                        {TypeInfo::Primitive(PrimitiveType::Single),
                         TypeInfo::Primitive(PrimitiveType::Single), TypeInfo::String()}});
    Ref p1 = g.AddClass(point, {1.0f, 2.0f, shared});
    Ref p2 = g.AddClass(point, {3.0f, 4.0f, Null{}});
    boxed.insert(boxed.end(), {bytes, rect, strings, p1, p2});
    g.root = g.AddArray(TypeInfo::Object(), boxed);
    return g;
}

// Encodes, decodes and encodes again: the two encodings must be the same bytes.
TEST(NrbfReader, RoundTripsEveryPrimitiveAndArrayRecord) {
    Graph g = EverythingGraph();
    std::string bytes = Encode(g);
    DecodeResult r = Decode(bytes);
    // Everything written must be read, with no bytes left over.
    EXPECT_EQ(r.consumed, bytes.size());
    // Comparing bytes covers the whole graph, including the parts that are not looked at one by
    // one below.
    EXPECT_EQ(Encode(r.graph), bytes);

    const ArrayObject* root = r.graph.AsArray(r.graph.root);
    ASSERT_NE(root, nullptr);
    const ArrayObject* original = g.AsArray(g.root);
    ASSERT_EQ(root->elements.size(), original->elements.size());
    // Only the first 17 elements are compared across the two graphs, since they hold plain values.
    // The later ones are references, which are followed inside their own graph instead.
    for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(root->elements[i], original->elements[i]) << i;
    EXPECT_EQ(r.graph.AsString(root->elements[17])->value, "żółw ∑");
    const ClassObject* p1 = r.graph.AsClass(root->elements[21]);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->info->name, "Geo.Point");
    // Comparing two references of the same graph tests identity, not equal text.
    EXPECT_EQ(p1->values[2], root->elements[17]);  // the shared string is one object
    EXPECT_EQ(r.graph.AsClass(root->elements[22])->info, p1->info);  // ClassWithId shares the shape
    EXPECT_EQ(DecimalToString(std::get<Decimal>(root->elements[4])), "-1234.5600");
}

TEST(NrbfReader, AcceptsEncodingsTheWriterDoesNotProduce) {
    StreamBuilder s;
    s.Header(1).Library(7, "Unused, Version=9.9.9.9").Library(3, "Lib");
    // Root: object array whose first element refers forward, second is a class written inline
    // with a negative id (as value types are), third a library declared among the values.
    s.U8(16).I32(1).I32(6);
    // String 20 is defined only after the root array is complete, so the reader has to keep this
    // slot open and fill it later.
    s.Ref(20);
    s.IntClass(-5, 3, 42);
    // The library record fills no slot of the array; the class record right after it is the third
    // element and already uses library 4.
    s.Library(4, "Late").U8(5).I32(8).Str("D").I32(1).Str("w").U8(0).U8(8).I32(4).I32(1);
    s.U8(14).I32(2);  // ObjectNullMultiple for a short run
    s.Ref(20);        // the same string again
    // Stands outside the array, whose six slots are already full: a reference, two classes, two
    // nulls and a second reference.
    s.String(20, "forward");
    s.End().U8(0xEE).U8(0xEE);  // bytes after the end are not read

    DecodeResult r = Decode(s.bytes);
    // The count stops at the end record, so the two bytes added after it are left out.
    EXPECT_EQ(r.consumed, s.bytes.size() - 2);
    const Graph& g = r.graph;
    const ArrayObject* root = g.AsArray(g.root);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->elements.size(), 6u);
    EXPECT_EQ(g.AsString(root->elements[0])->value, "forward");
    // Both forward references must lead to the same object.
    EXPECT_EQ(root->elements[0], root->elements[5]);
    EXPECT_EQ(*FindMember(*g.AsClass(root->elements[1]), "v"), Value{std::int32_t{42}});
    EXPECT_EQ(g.AsClass(root->elements[2])->info->library, "Late");
    EXPECT_EQ(root->elements[3], Value{Null{}});
    EXPECT_EQ(root->elements[4], Value{Null{}});
}

// Class records without member types (a writer that sends types only when needed): the types
// come from an earlier record of the same class, else from the caller's hint; primitives follow
// untyped, records as usual.
TEST(NrbfReader, ClassRecordsWithoutMemberTypesTakeKnownShapes) {
    StreamBuilder s;
    s.Header().Library(2, "Lib");
    s.U8(16).I32(1).I32(3);  // root: an object array of three
    s.IntClass(3, 2, 7);     // typed: class C { Int32 v }
    // The record lists the member name but no type. The value -9 can be read only because the
    // record before it said that v of class C is an Int32.
    s.U8(3).I32(4).Str("C").I32(1).Str("v").I32(2).I32(-9);  // C again, untyped
    // No earlier record describes this class, so its types must come from the hint. The flag is
    // then one bare byte, while the text is a complete string record with its own id, 6.
    s.U8(2).I32(5).Str("Sys.Pair").I32(2).Str("flag").Str("text").U8(1).String(6, "hi");
    s.End();
    // Answers only for a class with this name, no library and two members, and returns nothing for
    // others. The types are in member order: a Boolean, then an Object.
    MemberTypesHint hint = [](const std::string& name, const std::string& library,
                              const std::vector<std::string>& members)
        -> std::optional<std::vector<TypeInfo>> {
        if (name == "Sys.Pair" && library.empty() && members.size() == 2)
            return std::vector<TypeInfo>{TypeInfo::Primitive(PrimitiveType::Boolean),
                                         TypeInfo::Object()};
        return std::nullopt;
    };
    // The empty braces keep the default limits, so that only the hint differs from a plain call.
    DecodeResult r = Decode(s.bytes, {}, hint);
    const Graph& g = r.graph;
    const ArrayObject* root = g.AsArray(g.root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(*FindMember(*g.AsClass(root->elements[0]), "v"), Value{std::int32_t{7}});
    EXPECT_EQ(*FindMember(*g.AsClass(root->elements[1]), "v"), Value{std::int32_t{-9}});
    EXPECT_EQ(g.AsClass(root->elements[1])->info->library, "Lib");
    const ClassObject* pair = g.AsClass(root->elements[2]);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(*FindMember(*pair, "flag"), Value{true});
    EXPECT_EQ(g.AsString(*FindMember(*pair, "text"))->value, "hi");

    // Without the hint the untyped system class has no known shape.
    EXPECT_THROW(Decode(s.bytes), DecodeError);
    // A hint of the wrong length is refused, not trusted.
    MemberTypesHint shortHint = [](const std::string&, const std::string&,
                                   const std::vector<std::string>&) {
        // An empty type list for a class with two members. Taking it as it is would leave both
        // members without a type to read them by.
        return std::optional<std::vector<TypeInfo>>(std::vector<TypeInfo>{});
    };
    EXPECT_THROW(Decode(s.bytes, {}, shortHint), DecodeError);
}

TEST(NrbfReader, ReferenceCyclesDecodeWithoutLooping) {
    StreamBuilder s;
    // Array 1 holds itself and array 2, and array 2 holds array 1, so there is a cycle of one step
    // and another of two.
    s.Header().U8(16).I32(1).I32(2).Ref(1).Ref(2).U8(16).I32(2).I32(1).Ref(1).End();
    DecodeResult r = Decode(s.bytes);
    const ArrayObject* root = r.graph.AsArray(r.graph.root);
    ASSERT_NE(root, nullptr);
    // References are compared, not followed to the end, so the checks themselves cannot run round
    // the cycle.
    EXPECT_EQ(root->elements[0], r.graph.root);
    EXPECT_EQ(r.graph.AsArray(root->elements[1])->elements[0], r.graph.root);
}

TEST(NrbfReader, EveryTruncationIsAnErrorNotACrash) {
    std::string bytes = Encode(EverythingGraph());
    // Tries each length from 0 up to one byte short of the full stream. The full length is left
    // out because it decodes. Since the graph uses many kinds of record, the cuts fall inside
    // headers, lengths, text and values.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(Decode(std::string_view(bytes).substr(0, n)), DecodeError) << n << " bytes";
}

// Builds a chain of objects, each holding the next one in its only member, with a null in the
// innermost. Each level takes 18 bytes: 1 for the record type, 4 for the id, 2 for the class name,
// 4 for the member count, 2 for the member name, 1 for its type and 4 for the library id. The deep
// nesting case relies on this size for its offset.
StreamBuilder Nested(int depth) {
    StreamBuilder s;
    s.Header().Library(2, "L");
    for (int i = 0; i < depth; ++i) s.U8(5).I32(i + 1).Str("N").I32(1).Str("n").U8(2).I32(2);
    s.U8(10);
    s.End();
    return s;
}

TEST(NrbfReader, RejectsHostileInputWithWhatAndWhere) {
    Limits small;
    // Low enough for a short stream to go past it, so the value limit can be tested with two small
    // arrays.
    small.maxValues = 1000;
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
        // The byte position the error must report, counted from the start of the stream.
        std::size_t offset;
    };
    // Returns a new builder on each call, so the cases share no bytes. The header takes 17 bytes,
    // which is why so many offsets are 17 or a little more.
    auto h = [] { return StreamBuilder().Header(); };
    // An offset points at the field or record at fault. A huge array fails at 22: 17 for the
    // header, 1 for the record type and 4 for the id come before its length. The huge primitive
    // array stays within the limit of 1000 values, so it fails at 27 for lack of data. In the
    // value limit case each array of 600 is allowed alone, but together they make 1200. Nested
    // objects 0 to 64 are accepted and the one at index 65 is refused, at 17 + 7 + 65 * 18 = 1194.
    const Case cases[] = {
        {"empty", "", "ends inside header", 0},
        {"no header", StreamBuilder().U8(11).bytes, "does not start with", 0},
        {"version 2", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "version 2.0",
         9},
        {"no objects", h().End().bytes, "no object", 17},
        {"unknown record", h().U8(40).bytes, "record type 40 is not allowed", 17},
        {"method call", h().U8(21).bytes, "MethodCall is not allowed", 17},
        {"members without types, shape unknown",
         h().U8(2).I32(1).Str("C").I32(1).Str("m").End().bytes, "its shape is not known", 17},
        {"huge array", h().U8(16).I32(1).I32(0x7FFFFFFF).End().bytes, "exceeds the limit", 22},
        {"negative length", h().U8(16).I32(1).I32(-1).End().bytes, "negative", 22},
        {"huge primitive array", h().U8(15).I32(1).I32(1000).U8(8).End().bytes,
         "stream ends inside an array", 27},
        {"huge string", h().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).bytes,
         "exceeds the limit", 22},
        {"string length past 31 bits",
         h().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).bytes, "31 bits", 22},
        {"huge member count", h().U8(4).I32(1).Str("C").I32(1 << 30).bytes, "member count", 24},
        {"null run overruns", h().U8(16).I32(1).I32(3).U8(13).U8(4).End().bytes, "overruns", 26},
        {"null run of zero", h().U8(16).I32(1).I32(3).U8(13).U8(0).End().bytes, "length 0", 26},
        {"null runs past the value limit",
         h().U8(16).I32(1).I32(600).U8(14).I32(600).U8(16).I32(2).I32(600).End().bytes,
         "values in all", 31},
        {"deep nesting", Nested(100).bytes, "nested deeper than 64", 17 + 7 + 65 * 18},
        {"undefined reference", h().U8(16).I32(1).I32(1).Ref(9).End().bytes, "never defines", 26},
        {"duplicate id", h().String(1, "a").String(1, "b").End().bytes, "defined twice", 24},
        {"object id 0", h().String(0, "a").End().bytes, "object id 0", 17},
        {"unknown class id", h().U8(1).I32(1).I32(5).End().bytes, "not a class defined before", 22},
        {"library missing", h().IntClass(1, 3, 0).End().bytes, "used before it is defined", 32},
        {"bad member type", h().U8(4).I32(1).Str("C").I32(1).Str("m").U8(9).bytes, "member type 9",
         30},
        {"bad primitive", h().U8(4).I32(1).Str("C").I32(1).Str("m").U8(0).U8(4).bytes,
         "primitive type 4", 31},
        {"primitive string", h().U8(15).I32(1).I32(1).U8(18).bytes, "element type 18", 26},
        {"null run in members",
         h().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(13).U8(1).End().bytes,
         "inside class members", 31},
        {"invalid UTF-8", h().String(1, "\xC3\x28").End().bytes, "not valid UTF-8", 22},
        {"bad decimal", h().U8(16).I32(1).I32(1).U8(8).U8(5).Str("1e5").End().bytes,
         "Decimal \"1e5\"", 28},
        {"root never defined", StreamBuilder().Header(7).String(1, "a").End().bytes,
         "root object 7", 17},
        {"rank of single", h().U8(7).I32(1).U8(0).I32(2).bytes, "does not fit its shape", 23},
        {"null outside object", h().String(1, "a").U8(10).End().bytes, "outside of any object", 24},
    };
    for (const Case& c : cases) {
        try {
            Decode(c.bytes, small);
            // Reached only if Decode returns, which would mean that bad input was accepted. The
            // test then goes on to the remaining cases.
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const DecodeError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
            // The message is printed with a wrong offset, to show which check fired.
            EXPECT_EQ(e.offset(), c.offset) << c.name << ": " << e.what();
        }
    }
}

TEST(NrbfReader, NullRootDecodesAsNull) {
    // A null record is accepted here because no object has come before it, so it stands for the
    // root itself. After an object, as in the last case of the test above, the same record is an
    // error.
    DecodeResult r = Decode(StreamBuilder().Header().U8(10).End().bytes);
    EXPECT_TRUE(std::holds_alternative<Null>(r.graph.root));
}

}  // namespace
}  // namespace engine::nrbf
