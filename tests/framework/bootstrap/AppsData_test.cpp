// The configuration records as read from JSON: the shipped file, defaults, lookup by bundle, and
// every kind of input that must be refused with the file and the field named, and unknown
// fields that are reported and skipped.
#include "framework/bootstrap/AppsData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "framework/bootstrap/ConfigJson.h"
#include "framework/debug/Log.h"
#include "tests/support/TestFolder.h"

namespace {

// Feeds configuration text and files to the loader and checks either the records or the error. One
// test reads the shipped file from the source tree, so it fails when that file loses something the
// game needs; the others build their own input. A refusal is a null result with a message, while
// an unknown field is only a log line and the records stay usable, so the two are checked in
// different ways.
std::filesystem::path AssetsFolder() {
    return std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets";
}

// The error pointer is optional. When it is null a local string takes the message, so the parser
// is handed a place to write either way and the text is dropped.
std::unique_ptr<AppsData> Parse(const std::string& text, std::string* error = nullptr) {
    std::string local;
    auto data = AppsData::FromJson(text, "apps.json", error ? error : &local);
    return data;
}

TEST(AppsDataTest, ShippedFileHasTheRunningBundleWithBothRewardedPlacements) {
    std::string error;
    auto data = AppsData::LoadFile(AssetsFolder() / "config" / "apps.json", &error);
    ASSERT_TRUE(data) << error;
    const AppData* app = data->Find(GRIDMARK_APP_BUNDLE);
    // Fatal, because the checks below go through this pointer.
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->Ads.Reward.IsAvailable);
    for (const char* placement : {"Lamps", "UnlockLevel"}) {
        SCOPED_TRACE(placement);
        const auto& ads = app->Ads.Reward.Ads;
        // Placements are found by name, so their order in the file is free.
        auto it = std::find_if(ads.begin(), ads.end(),
                               [&](const AdIdData& ad) { return ad.Name == placement; });
        ASSERT_NE(it, ads.end());
        EXPECT_FALSE(it->Id().empty());
    }
    EXPECT_EQ(app->Scenes.front(), "scenes/Splash.scene");
}

TEST(AppsDataTest, AbsentFieldsTakeTheRecordsDefaults) {
    // The records are present but empty, so each value below is the record's own default and not
    // the result of a missing parent.
    auto data = Parse(R"({"_appsData": [{"AppBundle": "a", "Ads": {"Reward": {"Ads": [{}]}},
                          "LocalPushes": {}}]})");
    ASSERT_TRUE(data);
    const AppData& app = data->Apps().at(0);
    const AdIdData& ad = app.Ads.Reward.Ads.at(0);
    EXPECT_EQ(ad.Name, "Unknown name");
    EXPECT_EQ(ad.IdAndroid, "");
    EXPECT_EQ(ad.IdIOS, "");
    EXPECT_EQ(app.LocalPushes.CountSecondsInHour, 3600);
    EXPECT_FALSE(app.Ads.Reward.IsAvailable);

    // The parsed record is const, so the new banner is added to a copy. The added unit gets the
    // same default name as one read from an empty object.
    AppData copy = app;
    copy.AddedNewBanner();
    ASSERT_EQ(copy.Ads.Banner.Ads.size(), 1u);
    EXPECT_EQ(copy.Ads.Banner.Ads[0].Name, "Unknown name");
}

TEST(AppsDataTest, LookupTakesTheFirstExactMatch) {
    // The entry that differs only in case comes first, so a lookup that ignored case would return
    // "upper" instead of "first".
    auto data = Parse(R"({"_appsData": [
        {"Name": "upper", "AppBundle": "Org.Velmora.Gridmark"},
        {"Name": "first", "AppBundle": "org.velmora.gridmark"},
        {"Name": "second", "AppBundle": "org.velmora.gridmark"}]})");
    ASSERT_TRUE(data);
    ASSERT_NE(data->Find("org.velmora.gridmark"), nullptr);
    EXPECT_EQ(data->Find("org.velmora.gridmark")->Name, "first");
    EXPECT_EQ(data->Find("ORG.VELMORA.GRIDMARK"), nullptr);
    // A trailing space is enough to miss: the argument is not trimmed.
    EXPECT_EQ(data->Find("org.velmora.gridmark "), nullptr);
}

TEST(AppsDataTest, BadInputIsRefusedNamingTheFileAndTheField) {
    using Limits = org::velmora::framework::ConfigLimits;
    struct Case {
        std::string text;
        std::string message;
    };
    // Forty nested arrays inside the object go well past the 32 levels allowed, while the brackets
    // still balance, so only the depth can be refused.
    std::string deep = "{\"_appsData\":" + std::string(40, '[') + std::string(40, ']') + "}";
    // One byte over the limit: 4097 characters against 4096.
    std::string longName =
        R"({"_appsData": [{"Name": ")" + std::string(Limits::MAX_STRING_BYTES + 1, 'x') + "\"}]}";
    std::string many = R"({"_appsData": [)";
    // The loop includes the limit itself, so it writes 1025 empty objects against the 1024
    // allowed. The first one goes without a leading comma to keep the array valid.
    for (std::size_t i = 0; i <= Limits::MAX_ARRAY_ITEMS; ++i) many += i ? ",{}" : "{}";
    many += "]}";
    // The rows run from broken syntax, including a byte that is not valid UTF-8, through wrong
    // types and ranges to the size limits. 3000000000 is a whole number but is above 2147483647,
    // the largest 32-bit value. 1e300 is a valid double, so it is the field's own range that
    // refuses it. Paths count array items from 0, as in "Scenes[1]" for the second scene.
    const Case cases[] = {
        {"", "apps.json: not valid JSON"},
        {"{\"_appsData\": [", "apps.json: not valid JSON"},
        {"{\"_appsData\": [{\"Name\": \"\xff\"}]}", "apps.json: not valid JSON"},
        {"[]", "apps.json: the top level must be an object"},
        {R"({"_appsData": 5})", R"(apps.json: field "_appsData": expected an array)"},
        {R"({"_appsData": [3]})", R"(apps.json: field "_appsData[0]": expected an object)"},
        {R"({"_appsData": [{"AppBundle": 7}]})",
         R"(apps.json: field "_appsData[0].AppBundle": expected a string)"},
        {R"({"_appsData": [{"IsAvailable": 1}]})",
         R"(apps.json: field "_appsData[0].IsAvailable": expected true or false)"},
        {R"({"_appsData": [{"VersionCode": 3000000000}]})",
         R"(apps.json: field "_appsData[0].VersionCode": integer outside the 32-bit range)"},
        {R"({"_appsData": [{"VersionCode": 1.5}]})",
         R"(apps.json: field "_appsData[0].VersionCode": expected an integer)"},
        {R"({"_appsData": [{"LocalPushes": {"LocalPushes": [{"Minutes": 1e300}]}}]})",
         R"(field "_appsData[0].LocalPushes.LocalPushes[0].Minutes": number outside the range)"},
        {R"({"_appsData": [{"Scenes": ["a", 2]}]})",
         R"(apps.json: field "_appsData[0].Scenes[1]": expected a string)"},
        {deep, "apps.json: nested deeper than 32 levels"},
        {longName, R"(apps.json: field "_appsData[0].Name": string longer than 4096 bytes)"},
        {many, R"(apps.json: field "_appsData": more than 1024 items)"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, since the generated cases would otherwise fill a failure report
        // with thousands.
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        EXPECT_EQ(Parse(c.text, &error), nullptr);
        // The message is searched for within the error, so a row may give only the part that
        // matters.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// One field this version does not know costs that field only: it is reported with its path, and
// the rest of the configuration is read as if it were not there.
TEST(AppsDataTest, UnknownFieldsAreReportedAndIgnored) {
    // The reports are expected here, so they are kept off stderr. The setting and the log are
    // global, which is why both are put back at the end.
    engine::Debug::SetEchoToStderr(false);
    org::velmora::framework::debug::Log::Logs.clear();
    std::string error;
    // The unknown names sit at four depths: the top level, an app entry, its Ads record and a
    // single ad unit. Each has known data beside it or further in that must still be read.
    auto data = Parse(R"({"apps": [], "_appsData": [{"Name": "Gridmark", "Colour": "blue",
        "Ads": {"Interstitial": {}, "Reward": {"Ads": [{"Name": "Lamps", "Id": "x"}]}}}]})",
                      &error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->_appsData.size(), 1u);
    EXPECT_EQ(data->_appsData[0].Name, "Gridmark");
    ASSERT_EQ(data->_appsData[0].Ads.Reward.Ads.size(), 1u);
    EXPECT_EQ(data->_appsData[0].Ads.Reward.Ads[0].Name, "Lamps");
    std::vector<std::string> logged;
    for (const auto& entry : org::velmora::framework::debug::Log::Logs) logged.push_back(entry.Text);
    const char* fields[] = {R"(apps.json: field "_appsData[0].Colour": unknown field, ignored)",
                            R"(apps.json: field "_appsData[0].Ads.Interstitial": unknown field)",
                            R"(apps.json: field "_appsData[0].Ads.Reward.Ads[0].Id": unknown)",
                            R"(apps.json: field "apps": unknown field, ignored)"};
    // Exactly four, so no known field is reported and no unknown one is reported twice.
    ASSERT_EQ(logged.size(), 4u);
    // Each report is looked for anywhere in the log, so the order in which fields are visited is
    // left open.
    for (const char* field : fields)
        EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                                [&](const std::string& l) { return l.find(field) != l.npos; }))
            << field;
    org::velmora::framework::debug::Log::Logs.clear();
    engine::Debug::SetEchoToStderr(true);
}

TEST(AppsDataTest, FilesThatAreMissingOrTooLargeAreRefused) {
    const gmtest::TempFolder dir("appsdata-files");
    std::string error;
    // Nothing has been written to the folder yet, so this is the missing file case.
    EXPECT_EQ(AppsData::LoadFile(dir / "apps.json", &error), nullptr);
    // Finding the text at position 0 makes this a prefix check: the message starts with the bare
    // file name, not the whole path.
    EXPECT_EQ(error.rfind("apps.json: file not found", 0), 0u) << error;

    {
        // The inner block closes the stream, so all bytes are on disk before the file is loaded.
        std::ofstream big(dir / "apps.json", std::ios::binary);
        big << "{\"_appsData\": []}";
        // The JSON before the padding is valid and trailing spaces are allowed, so size is the
        // only ground for refusal. The file ends up 17 bytes over the limit, the length of that
        // JSON text.
        big << std::string(org::velmora::framework::ConfigLimits::MAX_FILE_BYTES, ' ');
    }
    EXPECT_EQ(AppsData::LoadFile(dir / "apps.json", &error), nullptr);
    EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
}

}  // namespace
