// The enumeration name tables: a value's text, a text's value, and what lies outside the table.
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

namespace {

enum class Shade { Light = 0, Dark = 1, Dim = 2 };

constexpr auto kShades = engine::MakeEnumNames<Shade>({
    {Shade::Light, "Light"},
    {Shade::Dark, "Dark"},
    {Shade::Dim, "Dark"},  // a text given twice parses as its first value
});

TEST(EnumNames, NameAndParseComeFromOneTable) {
    static_assert(kShades.Name(Shade::Dark, "?") == "Dark");
    EXPECT_EQ(kShades.Name(Shade::Light, "?"), "Light");
    EXPECT_EQ(kShades.Name(static_cast<Shade>(7), "none"), "none");
    EXPECT_FALSE(kShades.Find(static_cast<Shade>(-1)).has_value());
    EXPECT_EQ(kShades.Parse("Light"), Shade::Light);
    EXPECT_EQ(kShades.Parse("Dark"), Shade::Dark);
    for (const char* text : {"light", "LIGHT", "Light ", "", "Dim"})
        EXPECT_FALSE(kShades.Parse(text).has_value()) << text;
}

}  // namespace
