// The [MS-NRBF] writer: record order as the runtime writes it, null runs, compact arrays, and
// graphs the format cannot hold.
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/StreamBuilder.h"

namespace engine::nrbf {
namespace {

using testing::StreamBuilder;

// Builds small object graphs, encodes them and compares the result byte for byte with a stream
// spelled out through StreamBuilder. Graphs are put together from the leaves up, because a parent
// needs the Ref that adding its child returned, and the root is set last. Ids in the expected
// bytes follow the order in which the writer meets objects from the root, not the order of the Add
// calls. Graphs that break the format's rules must raise EncodeError instead.
TEST(NrbfWriter, WritesRecordsInTheRuntimeOrder) {
    Graph g;
    const ClassInfo* item =
        g.AddClassInfo({"Item", "Lib", {"v"}, {TypeInfo::Primitive(PrimitiveType::Int32)}});
    const ClassInfo* box =
        g.AddClassInfo({"Box",
                        "Lib",
                        {"name", "flag", "items", "other"},
                        {TypeInfo::String(), TypeInfo::Primitive(PrimitiveType::Boolean),
                         TypeInfo::Class("Item[]", "Lib"), TypeInfo::Object()}});
    Ref first = g.AddClass(item, {std::int32_t{7}});
    Ref second = g.AddClass(item, {std::int32_t{8}});
    Ref items = g.AddArray(TypeInfo::Class("Item", "Lib"), {first, Null{}, Null{}, second});
    Ref name = g.AddString("a");
    g.root = g.AddClass(box, {name, true, items, name});

    StreamBuilder exact;
    exact.Header().Library(2, "Lib");
    exact.U8(5).I32(1).Str("Box").I32(4).Str("name").Str("flag").Str("items").Str("other");
    // The four type codes come first (1 string, 0 primitive, 4 class, 2 object), then extra data
    // for the two that need it: 1 for Boolean, and "Item[]" with library id 2. The last 2 is the
    // library of Box itself.
    exact.U8(1).U8(0).U8(4).U8(2).U8(1).Str("Item[]").I32(2).I32(2);
    exact.String(3, "a").U8(1).Ref(4).Ref(3);  // a string goes inline at first sight, then by id
    exact.U8(7).I32(4).U8(0).I32(1).I32(4).U8(4).Str("Item").I32(2);
    // Looking "a" up again took id 5 without using it, as the runtime's counter does.
    exact.Ref(6).U8(13).U8(2).Ref(7);
    exact.U8(5).I32(6).Str("Item").I32(1).Str("v").U8(0).U8(8).I32(2).I32(7);
    exact.U8(1).I32(7).I32(6).I32(8);  // a second object of a known class: ClassWithId
    exact.End();
    EXPECT_EQ(Encode(g), exact.bytes);
}

TEST(NrbfWriter, NullRunsUseTheShortestNullRecord) {
    struct Case {
        int nulls;
        std::string tail;
    };
    // The count takes one byte up to 255 and four bytes from 256 on, so the rows sit on both sides
    // of that step. A single null carries no count.
    const Case cases[] = {
        {1, StreamBuilder().U8(10).bytes},
        {2, StreamBuilder().U8(13).U8(2).bytes},
        {255, StreamBuilder().U8(13).U8(255).bytes},
        {256, StreamBuilder().U8(14).I32(256).bytes},
        {70000, StreamBuilder().U8(14).I32(70000).bytes},
    };
    for (const Case& c : cases) {
        Graph g;
        // Slot 0 stays null and slot 1 gets a string, so the run under test starts at slot 2: 255
        // nulls make an array of 257.
        std::vector<Value> elements(static_cast<std::size_t>(c.nulls) + 2, Null{});
        elements[1] = g.AddString("x");
        g.root = g.AddArray(TypeInfo::Object(), elements);
        StreamBuilder want;
        want.Header().U8(16).I32(1).I32(c.nulls + 2).U8(10).String(2, "x").bytes += c.tail;
        want.End();
        EXPECT_EQ(Encode(g), want.bytes) << c.nulls << " nulls";
    }
}

TEST(NrbfWriter, PicksTheCompactArrayRecords) {
    Graph g;
    Ref ints =
        g.AddArray(TypeInfo::Primitive(PrimitiveType::Int32), {std::int32_t{1}, std::int32_t{-2}});
    Ref strings = g.AddArray(TypeInfo::String(), {g.AddString("s"), Null{}});
    g.root = g.AddArray(TypeInfo::Object(), {ints, strings, std::int16_t{5}});
    StreamBuilder want;
    want.Header().U8(16).I32(1).I32(3).Ref(2).Ref(3).U8(8).U8(7).Raw<std::int16_t>(5);
    want.U8(15).I32(2).I32(2).U8(8).I32(1).I32(-2);
    // The arrays took ids 2 and 3 when the root referred to them, so this string gets 4 although
    // it was added earlier.
    want.U8(17).I32(3).I32(2).String(4, "s").U8(10);
    want.End();
    EXPECT_EQ(Encode(g), want.bytes);
}

TEST(NrbfWriter, RefusesGraphsTheFormatCannotHold) {
    {
        Graph g;
        EXPECT_THROW(Encode(g), EncodeError);  // null root
    }
    {
        Graph g;
        g.root = g.AddArray(TypeInfo::Object(), {Ref{42}});
        EXPECT_THROW(Encode(g), EncodeError);
    }
    {
        Graph g;
        const ClassInfo* c =
            g.AddClassInfo({"C", "L", {"v"}, {TypeInfo::Primitive(PrimitiveType::Int32)}});
        g.root = g.AddClass(c, {true});
        EXPECT_THROW(Encode(g), EncodeError);
    }
    {
        Graph g;
        ArrayObject a;
        a.elementType = TypeInfo::Object();
        // Three elements are promised and one is given.
        a.lengths = {3};
        a.elements = {Null{}};
        g.root = g.AddArray(std::move(a));
        EXPECT_THROW(Encode(g), EncodeError);
    }
}

}  // namespace
}  // namespace engine::nrbf
