// The language list as read from the content folder: the shipped list, checked paths, and
// language files that cannot be used.
#include "framework/bootstrap/LocalizationsDataLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceLocalization.h"
#include "tests/support/TestFolder.h"

using org::velmora::framework::LocalizationsDataLoader;
using org::velmora::framework::models::LanguageId;
using org::velmora::framework::services::ServiceLocalization;

namespace {

// Roots the content folder at the GRIDMARK_SOURCE_DIR macro, so the shipped list and its language
// files are read from the source tree and not from a copy made for the test.
std::filesystem::path Assets() {
    return std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets";
}

TEST(LocalizationsDataLoaderTest, ShippedListHasTheSixLanguagesWithTheSameKeys) {
    std::string error;
    std::ifstream in(Assets() / "config" / "localizations.json");
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration. If the file cannot be opened the two iterators are equal at once and
    // the text is empty.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto data = LocalizationsDataLoader::FromJson(text, "localizations.json", Assets(), &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->DefaultLanguageId, LanguageId::English);
    // The loop below compares by index, so this order is part of the check: adding, removing or
    // reordering a shipped language means changing this table too.
    const std::vector<LanguageId> shipped = {LanguageId::English, LanguageId::Russian,
                                             LanguageId::German,  LanguageId::French,
                                             LanguageId::Spanish, LanguageId::Portuguese};
    ASSERT_EQ(data->Languages.size(), shipped.size());
    for (std::size_t i = 0; i < shipped.size(); ++i) EXPECT_EQ(data->Languages[i].Id, shipped[i]);

    // Every key of one language exists in the other.
    org::velmora::framework::debug::Log::Logs.clear();
    auto& service = ServiceLocalization::Instance();
    std::vector<std::vector<std::string>> keys(shipped.size());
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        ASSERT_TRUE(data->Languages[i].File);
        const std::string& body = data->Languages[i].File->text;
        std::size_t start = 0;
        // Splits the file by hand so that a last line without a newline is still seen. For a body
        // of 5 characters with no newline, end becomes 5 and start becomes 6, which ends the loop.
        while (start < body.size()) {
            std::size_t end = body.find('\n', start);
            if (end == std::string::npos) end = body.size();
            std::string line = body.substr(start, end - start);
            // The first "___" ends the key, so "play___Play" gives "play". A line without the
            // separator adds no key.
            if (auto at = line.find("___"); at != std::string::npos)
                keys[i].push_back(line.substr(0, at));
            start = end + 1;
        }
        // The service gets a plain pointer while data keeps the asset. The count must match this
        // file alone, so entries left from the previous language would fail the next line, and so
        // would a repeated key, which is listed twice here.
        service.InitMap(data->Languages[i].File.get());
        EXPECT_EQ(service.Count(), static_cast<int>(keys[i].size()));
    }
    // Sorting makes the comparison independent of line order in the files. Comparing each language
    // with the first one is enough, since equality with the same list makes them equal to each
    // other.
    for (auto& k : keys) std::sort(k.begin(), k.end());
    for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_EQ(keys[i], keys[0]) << i;
    EXPECT_NE(std::find(keys[0].begin(), keys[0].end(), "themes_title"), keys[0].end());
    EXPECT_TRUE(org::velmora::framework::debug::Log::Logs.empty());  // no bad or repeated line
    // The service is a shared instance, so the language loaded last would otherwise stay visible
    // to later tests.
    ServiceLocalization::ResetInstance();
}

TEST(LocalizationsDataLoaderTest, PathsFromTheListMustStayInsideTheContentFolder) {
    for (const char* good : {"languages/English.txt", "a/b-c_d.txt"})
        EXPECT_TRUE(LocalizationsDataLoader::IsSafeContentPath(good)) << good;
    // In order: an empty path, an absolute one, a parent step at the start and in the middle, an
    // empty segment, a "." segment, a space, a backslash, and a path that ends in a slash and so
    // names no file.
    for (const char* bad :
         {"", "/etc/passwd", "../secret.txt", "languages/../../x.txt", "languages//English.txt",
          "./English.txt", "languages/Eng lish.txt", "languages\\English.txt", "languages/"})
        EXPECT_FALSE(LocalizationsDataLoader::IsSafeContentPath(bad)) << bad;

    std::string error;
    // One bad path rejects the whole list, and the message gives the index of the entry at fault.
    EXPECT_EQ(LocalizationsDataLoader::FromJson(
                  R"({"Languages": [{"Id": "English", "File": "../../etc/passwd"}]})",
                  "localizations.json", Assets(), &error),
              nullptr);
    EXPECT_NE(error.find(R"(field "Languages[0].File")"), std::string::npos) << error;
    // Language names are matched with their case, so "english" is refused although "English" is a
    // valid Id.
    EXPECT_EQ(LocalizationsDataLoader::FromJson(R"({"DefaultLanguageId": "english"})",
                                                "localizations.json", Assets(), &error),
              nullptr);
    EXPECT_NE(error.find(R"(field "DefaultLanguageId": "english" is not a language name)"),
              std::string::npos)
        << error;
}

TEST(LocalizationsDataLoaderTest, UnreadableLanguageFilesAreLeftAbsent) {
    const gmtest::TempFolder temp("languages");
    const auto& dir = temp.path();
    // The bytes FF and FE cannot occur in UTF-8. The temporary stream is closed at the end of this
    // statement, so the file is complete before the loader opens it.
    std::ofstream(dir / "bad.txt", std::ios::binary) << "k___\xff\xfe\n";
    engine::Debug::SetEchoToStderr(false);
    org::velmora::framework::debug::Log::Logs.clear();
    std::string error;
    auto data = LocalizationsDataLoader::FromJson(
        R"({"Languages": [{"Id": "English", "File": "missing.txt"},
                          {"Id": "Russian", "File": "bad.txt"}]})",
        "localizations.json", dir, &error);
    ASSERT_TRUE(data) << error;
    // Unlike a bad path, an unreadable file does not reject the list: the entry stays with a null
    // File, which callers have to check before use.
    EXPECT_FALSE(data->Languages[0].File);
    EXPECT_FALSE(data->Languages[1].File);
    // One entry per unusable file, in list order, so index 1 belongs to bad.txt.
    ASSERT_EQ(org::velmora::framework::debug::Log::Logs.size(), 2u);
    EXPECT_NE(org::velmora::framework::debug::Log::Logs[1].Text.find("bad.txt: not valid UTF-8"),
              std::string::npos);
    org::velmora::framework::debug::Log::Logs.clear();
    engine::Debug::SetEchoToStderr(true);
}

// What a text editor may leave in a language file: a byte-order mark is dropped, so the first
// key survives; an empty file and NUL bytes are refused with a message naming the file.
TEST(LocalizationsDataLoaderTest, ByteOrderMarkIsDroppedEmptyAndNulFilesAreRefused) {
    const gmtest::TempFolder temp("language-files");
    const auto& dir = temp.path();
    struct Case {
        std::string bytes;
        std::string error;  // empty: read, with the text below
        std::string text;
    };
    // A file holding just the mark counts as empty, so emptiness is judged after the mark is
    // dropped. The NUL case needs the explicit length 13, because a plain C string would end at
    // the NUL; "play___Pl" is 9 bytes long, which puts the NUL at offset 9.
    const Case cases[] = {
        {"\xEF\xBB\xBFplay___Play\nquit___Quit\n", "", "play___Play\nquit___Quit\n"},
        {"play___Play\n", "", "play___Play\n"},
        {"", "en.txt: the language file is empty", ""},
        {"\xEF\xBB\xBF", "en.txt: the language file is empty", ""},
        {std::string("play___Pl\0ay\n", 13), "en.txt: a NUL byte at offset 9", ""},
    };
    for (const Case& c : cases) {
        // The same file is rewritten for each case. Binary mode keeps the bytes exactly as listed
        // on every platform.
        std::ofstream(dir / "en.txt", std::ios::binary | std::ios::trunc) << c.bytes;
        std::string error;
        auto asset = LocalizationsDataLoader::ReadLanguageFile(dir / "en.txt", &error);
        if (c.error.empty()) {
            ASSERT_TRUE(asset) << error;
            EXPECT_EQ(asset->text, c.text);
        } else {
            EXPECT_FALSE(asset);
            // Compares just the start of the message, so text may follow the listed part.
            EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        }
    }

}

}  // namespace
