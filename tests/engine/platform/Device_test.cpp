// Device facts: locale mapping, platform names, and the stored device identifier.
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/DesktopDevice.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::DesktopDevice;

namespace {

// Checks a desktop device built on a temporary folder, with its clock and identifier maker passed
// in as callables so that results are fixed. Locale strings go straight to a free function, while
// the system language is read through a device after LC_ALL is changed. The identifier test builds
// several devices on one folder in turn, so the file left by one is what the next reads. The last
// tests check random identifiers and UTC text without a device.
TEST(DeviceTest, LocalesMapToLanguageNames) {
    // The part after the dot or the @ does not change the result, nor does letter case. The region
    // matters for zh: TW and CN give different names, and bare "zh" gives a third.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"ru_RU.UTF-8", "Russian"},
        {"pt_BR", "Portuguese"},
        {"de", "German"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_CN.GB2312", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"uk_UA", "Ukrainian"},
        {"EN-gb", "English"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"C.UTF-8", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(engine::LanguageNameFromLocale(locale), name) << locale;
}

TEST(DeviceTest, DesktopFactsComeFromTheBuildAndTheEnvironment) {
    // The device keeps its id in the data folder.
    const gmtest::TempFolder data("device-facts");
    DesktopDevice device(data.path(),
                         [] { return engine::UtcTimePoint(std::chrono::seconds(42)); });
    EXPECT_EQ(device.ApplicationIdentifier(), GRIDMARK_APP_BUNDLE);
    EXPECT_EQ(device.PlatformName(), "Linux");
    EXPECT_FALSE(engine::IsMobilePlatform(device.Runtime()));
    EXPECT_TRUE(engine::IsMobilePlatform(engine::RuntimePlatform::Android));
    EXPECT_EQ(device.UtcNow(), engine::UtcTimePoint(std::chrono::seconds(42)));

    const char* old = std::getenv("LC_ALL");
    // Copied before setenv runs, because the pointer from getenv may no longer be valid after it.
    const std::string saved = old ? old : "";
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(device.SystemLanguage(), "French");
    // A variable that was unset is removed again, not left as an empty string.
    if (old)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

TEST(DeviceTest, IdentifierIsMadeOnceAndKeptAcrossRuns) {
    const auto dir = gmtest::MakeTempFolder("device");
    // The first call makes all 'a' and later calls all 'b', so the letter tells which call made an
    // identifier.
    int made = 0;
    auto maker = [&] {
        ++made;
        return std::string(32, made == 1 ? 'a' : 'b');
    };
    {
        DesktopDevice first(dir, {}, maker);
        EXPECT_EQ(first.DeviceUniqueIdentifier(), std::string(32, 'a'));
        EXPECT_EQ(first.DeviceUniqueIdentifier(), std::string(32, 'a'));
    }
    DesktopDevice second(dir, {}, maker);
    EXPECT_EQ(second.DeviceUniqueIdentifier(), std::string(32, 'a'));
    EXPECT_EQ(made, 1);

    // A file that does not hold an identifier is replaced with a new one, with a warning.
    gmtest::WriteText(dir / "device_id", "../../etc/passwd");
    gmtest::LogCatcher log;
    DesktopDevice third(dir, {}, maker);
    EXPECT_EQ(third.DeviceUniqueIdentifier(), std::string(32, 'b'));
    EXPECT_TRUE(log.Has("does not hold an identifier", engine::LogSeverity::Warning));
    EXPECT_EQ(gmtest::ReadText(dir / "device_id"), std::string(32, 'b') + "\n");
    fs::remove_all(dir);
}

TEST(DeviceTest, RandomIdentifiersHaveTheStoredForm) {
    auto a = DesktopDevice::RandomIdentifier();
    EXPECT_TRUE(DesktopDevice::IsIdentifier(a)) << a;
    EXPECT_NE(a, DesktopDevice::RandomIdentifier());
    // One character short is refused, and so are capital letters at the right length.
    EXPECT_FALSE(DesktopDevice::IsIdentifier(std::string(31, 'a')));
    EXPECT_FALSE(DesktopDevice::IsIdentifier(std::string(32, 'A')));
}

TEST(UtcTimeTest, FormatsIsoAndFileStamps) {
    engine::UtcTimePoint t = engine::UtcTimePoint(std::chrono::milliseconds(1'798'021'287'123));
    EXPECT_EQ(engine::FormatIso8601Utc(t), "2026-12-23T10:21:27.123Z");
    EXPECT_EQ(engine::FormatFileStampUtc(t), "20261223T102127Z");
    // One millisecond before the epoch must round down to second -1 with 999 ms left; rounding
    // toward zero would give second 0 and -1 ms.
    EXPECT_EQ(engine::FormatIso8601Utc(engine::UtcTimePoint(std::chrono::milliseconds(-1))),
              "1969-12-31T23:59:59.999Z");
}

}  // namespace
