// Property lists: XML and binary reading, text forms, bounds, errors naming file and key.
#include "engine/plist/Plist.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace engine::plist {
namespace {

// Puts a body inside the XML envelope that Parse expects. The envelope alone takes 71 bytes (61
// before the body, 10 after), which matters to a test that sets a small byte limit.
std::string Wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
           "\n</plist>\n";
}

// Goes from Value to XML text to a libplist node to binary, so the bytes Parse gets were not
// produced by our own code. The node and the binary buffer are separate allocations, each released
// with its own call.
std::string ToBinary(const Value& v) {
    // Round through libplist's own binary writer.
    plist_t node = nullptr;
    const std::string xml = ToXml(v);
    plist_from_memory(xml.data(), static_cast<std::uint32_t>(xml.size()), &node);
    char* bin = nullptr;
    std::uint32_t len = 0;
    plist_to_bin(node, &bin, &len);
    // The length is passed explicitly because binary lists contain zero bytes, at which a plain C
    // string would end.
    std::string out(bin, len);
    std::free(bin);
    plist_free(node);
    return out;
}

// A small tree holding strings, an integer, a real, a boolean, arrays and dictionaries. The
// negative count exercises the sign, the Cyrillic entry needs more than ASCII in the binary form,
// and the empty array is a container without children. The Node test relies on these keys and
// values too, so change them together.
Value Sample() {
    Value root = Value::MakeDict();
    root.Set("name", Value::String("animals"));
    root.Set("count", Value::Integer(-15));
    root.Set("ratio", Value::Real(15.0));
    root.Set("open", Value::Boolean(true));
    root.Set("levels", Value::MakeArray({Value::String("a_cat"), Value::String("Кот")}));
    root.Set("nested", Value::MakeDict().Set("empty", Value::MakeArray()));
    return root;
}

TEST(Plist, XmlAndBinaryReadBackWhatWasWritten) {
    const Value root = Sample();
    EXPECT_EQ(Parse(ToXml(root), "sample.plist"), root);
    // Equality is checked on the whole tree, so a real that came back as another kind or a lost
    // empty array would be noticed if the values differ by it.
    EXPECT_EQ(Parse(ToBinary(root), "sample.bplist"), root);
}

TEST(Plist, ReadsEveryKindFromHandWrittenXml) {
    const Value v = Parse(Wrap("<dict><key>w</key><real>15.0</real><key>h</key><integer>15"
                               "</integer><key>s</key><string>15</string><key>t</key><true/>"
                               "<key>f</key><false/><key>x</key><real>2.5</real></dict>"),
                          "kinds.plist");
    ASSERT_TRUE(v.Is(Value::Kind::Dict));
    // A whole real loses its fraction in text form, so 15.0, the integer 15 and the string 15 all
    // read as the same text.
    EXPECT_EQ(v.Find("w")->Text(), "15");
    EXPECT_EQ(v.Find("h")->Text(), "15");
    EXPECT_EQ(v.Find("s")->Text(), "15");
    EXPECT_EQ(v.Find("t")->Text(), "true");
    EXPECT_EQ(v.Find("f")->Text(), "false");
    EXPECT_EQ(v.Find("x")->Text(), "2.5");
    // Find reports an absent key with a null pointer, whereas Node::Key throws and names the key.
    EXPECT_EQ(v.Find("missing"), nullptr);
}

// Parses data that must be refused with a PlistError; an exception of another type is not caught
// here and fails the test. The fragment may stand anywhere in the message, so callers give just
// the part they care about.
void ExpectError(const std::string& data, const std::string& fragment, const Limits& limits = {}) {
    try {
        Parse(data, "bad.plist", limits);
        // The input is cut to 200 characters to keep the failure report readable for the large
        // generated lists.
        ADD_FAILURE() << "no error for: " << data.substr(0, 200);
    } catch (const PlistError& e) {
        const std::string what = e.what();
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begins with the source name.
        EXPECT_EQ(what.rfind("bad.plist: ", 0), 0u) << what;
        EXPECT_NE(what.find(fragment), std::string::npos) << what;
    }
}

TEST(Plist, RefusesWhatIsNotOneOfTheSixKinds) {
    ExpectError(Wrap("<dict><key>when</key><date>2020-01-01T00:00:00Z</date></dict>"),
                "key when: holds a date");
    // The position inside an array becomes part of the key path, here a[0].
    ExpectError(Wrap("<dict><key>a</key><array><data>AAEC</data></array></dict>"),
                "key a[0]: holds data");
    // Numbers that do not fit 32 bits say so, with the number, never as some other value.
    for (const char* n : {"4294967296", "9223372036854775808", "18446744073709551615"})
        ExpectError(Wrap(std::string("<dict><key>n</key><integer>") + n + "</integer></dict>"),
                    std::string("key n: integer ") + n + " is too large (the largest is 2147483647)");
    // This number does not fit 64 bits either. The message shows 18446744073709551615, the largest
    // unsigned 64-bit value, in place of the digits written in the list.
    ExpectError(Wrap("<dict><key>n</key><integer>99999999999999999999</integer></dict>"),
                "key n: integer 18446744073709551615 is too large");
    ExpectError(Wrap("<dict><key>n</key><integer>-2147483649</integer></dict>"),
                "key n: integer -2147483649 is too small (the smallest is -2147483648)");
    // The upper limit is inclusive: 2147483647 is accepted. A small negative number must also pass
    // rather than be taken for a huge unsigned one.
    Value fits = Parse(Wrap("<dict><key>a</key><integer>-1</integer><key>b</key>"
                            "<integer>2147483647</integer></dict>"),
                       "ok.plist");
    EXPECT_EQ(fits.Find("a")->AsInteger(), -1);
    EXPECT_EQ(fits.Find("b")->AsInteger(), 2147483647);
}

// A binary list from raw objects (object 0 on top), with one-byte offsets and references.
std::string BinaryPlist(const std::vector<std::string>& objects) {
    // The layout is an 8-byte header, the objects, the offset table and a 32-byte trailer. With
    // the single object 10 01, the object sits at 8, the table at 10 and the trailer at 11, giving
    // 43 bytes in all.
    std::string b = "bplist00";
    std::vector<std::size_t> offsets;
    for (const auto& o : objects) {
        // Offsets count from the start of the list, header included, so each is taken before its
        // object is appended.
        offsets.push_back(b.size());
        b += o;
    }
    const std::size_t table = b.size();
    // One byte per offset limits this helper to lists whose objects and table all start below 256.
    for (std::size_t off : offsets) b += static_cast<char>(off);
    std::string trailer(32, '\0');
    trailer[6] = 1;
    trailer[7] = 1;
    // The count and the table position are 8-byte big-endian fields, so small values go in their
    // last bytes, 15 and 31. The top object field stays zero, which selects object 0.
    trailer[15] = static_cast<char>(offsets.size());
    trailer[31] = static_cast<char>(table);
    return b + trailer;
}

TEST(Plist, RefusesMalformedInput) {
    ExpectError("", "empty");
    ExpectError("<plist><dict><key>a</key>", "malformed");
    ExpectError("not a plist at all", "malformed");
    // The explicit length of 16 keeps the zero byte and what follows it; without it the string
    // would end after the opening tag.
    ExpectError(std::string("<plist>\0</plist>", 16), "NUL");
    ExpectError(std::string("bplist00") + std::string(40, '\xff'), "binary property list");
    // An offset table said to start inside the trailer.
    std::string trailerTable = BinaryPlist({"\x10\x01"});
    // The last byte of the list is the low byte of the table position. For this 43-byte list it
    // becomes 23, while the trailer occupies bytes 11 to 42.
    trailerTable[trailerTable.size() - 1] = static_cast<char>(trailerTable.size() - 20);
    ExpectError(trailerTable, "malformed trailer");
}

TEST(Plist, EnforcesSizeDepthAndElementBounds) {
    Limits small;
    small.maxBytes = 64;
    // The wrapped string makes 188 bytes, well over the limit of 64.
    ExpectError(Wrap("<string>" + std::string(100, 'x') + "</string>"), "larger than 64", small);

    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    ExpectError(Wrap(deep), "nested deeper than 64");

    // One array wrapped 80 times gives 81 levels. The depth bound has to hold for the binary form
    // as well as for the XML above.
    Value nested = Value::MakeArray();
    for (int i = 0; i < 80; ++i) nested = Value::MakeArray({nested});
    ExpectError(ToBinary(nested), "nested deeper than 64");

    Limits few;
    few.maxElements = 10;
    Value many = Value::MakeArray();
    // Twenty integers exceed the limit of 10 whether or not the array holding them is counted.
    for (int i = 0; i < 20; ++i) many.AsArray().push_back(Value::Integer(i));
    ExpectError(ToXml(many), "more than 10 elements", few);
    ExpectError(ToBinary(many), "more than 10 elements", few);
}

// A binary list whose arrays all refer to one shared child expands to 10^8 values once
// copied out; the bound must stop it before libplist builds that tree.
TEST(Plist, RefusesBinaryListsThatExpandBySharedReferences) {
    std::string b = "bplist00";
    std::vector<std::size_t> offsets;
    const int levels = 8;
    // Each array refers ten times to the object after it, and the last array to the integer, so
    // there is no cycle. The eight arrays take 88 bytes and the whole list only 139, so the byte
    // size gives no hint of the expansion.
    for (int i = 0; i < levels; ++i) {
        offsets.push_back(b.size());
        b += static_cast<char>(0xAA);  // array of 10 references
        for (int k = 0; k < 10; ++k) b += static_cast<char>(i + 1);
    }
    offsets.push_back(b.size());
    b += static_cast<char>(0x10);  // integer 1
    b += static_cast<char>(0x01);
    const std::size_t table = b.size();
    for (std::size_t off : offsets) b += static_cast<char>(off);
    std::string trailer(32, '\0');
    trailer[6] = 1;  // offset size
    trailer[7] = 1;  // reference size
    trailer[15] = static_cast<char>(offsets.size());
    trailer[23] = 0;  // top object
    trailer[31] = static_cast<char>(table);
    b += trailer;
    ExpectError(b, "more than");
}

// Binary dictionaries can repeat a key; the last value wins there too, so reading is stable
// across both formats.
TEST(Plist, RepeatedBinaryKeyKeepsItsLastValue) {
    // dict of 2 with keys (1, 1) and values (2, 3); "k"; 1; 2.
    const Value v =
        Parse(BinaryPlist({"\xD2\x01\x01\x02\x03", "\x51k", "\x10\x01", "\x10\x02"}), "dup");
    ASSERT_EQ(v.AsDict().size(), 1u);
    EXPECT_EQ(v.Find("k")->AsInteger(), 2);
    // Writing the result out and reading it again must give the same dictionary, now with a single
    // entry for the key.
    EXPECT_EQ(Parse(ToXml(v), "dup.plist"), v);
}

TEST(Plist, RefusesStringsHoldingNul) {
    // An array holding a UTF-16 string of one U+0000.
    ExpectError(BinaryPlist({"\xA1\x01", std::string("\x61\x00\x00", 3)}),
                "key [0]: string holds a NUL character");
    // Dictionary keys with NUL would make libplist abort; they are refused beforehand.
    ExpectError(BinaryPlist({"\xD1\x01\x02", std::string("\x52k\x00", 3), "\x10\x01"}),
                "dictionary key holding a NUL");
    ExpectError(BinaryPlist({"\xD1\x01\x02", std::string("\x61\x00\x00", 3), "\x10\x01"}),
                "dictionary key holding a NUL");
    // D83D is the first half of a UTF-16 surrogate pair, and here no second half follows, so the
    // key is not valid text.
    ExpectError(BinaryPlist({"\xD1\x01\x02", "\x61\xD8\x3D", "\x10\x01"}), "surrogate");
}

TEST(Plist, ReadFileNamesTheFile) {
    const gmtest::TempFolder dir("plist");
    const auto path = dir / "levels.plist";
    { std::ofstream(path) << ToXml(Sample()); }
    EXPECT_EQ(ReadFile(path), Sample());
    try {
        // A file that cannot be found is reported as a PlistError too, so callers need to handle
        // just one type.
        ReadFile(dir / "absent.plist");
        ADD_FAILURE();
    } catch (const PlistError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.plist"), std::string::npos);
    }
}

TEST(Node, ErrorsNameTheSourceAndTheKeyPath) {
    const Value root = Sample();
    const Node node(root, "PacksLevels.plist");
    EXPECT_EQ(node.Key("levels").At(1).String(), "Кот");
    EXPECT_EQ(node.Key("levels").Size(), 2u);
    // Text accepts the integer and formats it, whereas String on the same key is an error, as the
    // cases below show.
    EXPECT_EQ(node.Key("count").Text(), "-15");
    EXPECT_TRUE(node.Has("open"));
    // The lookup is stored as a function so that it runs, and throws, inside the try block below.
    struct Case {
        std::function<void()> lookup;
        std::string message;
    };
    // Messages are compared in full, so the path syntax is fixed: dots join nested keys, an index
    // follows its key in brackets, and an empty path is called the root. Index 2 is the first one
    // beyond the two levels.
    const std::vector<Case> cases = {
        {[&] { node.Key("packs"); }, "PacksLevels.plist: key packs: missing"},
        {[&] { node.Key("levels").At(2); }, "PacksLevels.plist: key levels[2]: missing"},
        {[&] { node.Key("count").String(); },
         "PacksLevels.plist: key count: is integer, expected string"},
        {[&] { node.Key("nested").Key("empty").Key("x"); },
         "PacksLevels.plist: key nested.empty: is array, expected dict"},
        {[&] { node.At(0); }, "PacksLevels.plist: the root: is dict, expected array"},
    };
    for (const auto& c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << c.message;
        } catch (const PlistError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace engine::plist
