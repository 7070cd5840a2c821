// The committed catalogue: every built-in puzzle is fair, and its files are what the sources build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/plist/Plist.h"
#include "tools/gridmark-levels/lib/LevelsBuilder.h"
#include "tools/gridmark-levels/lib/SourceCatalogue.h"
#include "model/solver/Solver.h"

namespace gridmark::levels {
namespace {

namespace fs = std::filesystem;
using engine::plist::Node;

// Checks the puzzle files on disk in two ways. The first test walks the pack index, reads each
// puzzle it lists and has the solver judge the grid. The second builds the outputs from the text
// sources in memory and compares them with the files. Both find the files through Assets(), which
// GRIDMARK_ASSETS can redirect, while the text sources are taken from the source tree.
fs::path Assets() {
    if (const char* env = std::getenv("GRIDMARK_ASSETS")) return env;
    return fs::path(GRIDMARK_SOURCE_DIR) / "assets";
}

// Goes through the node's text, so "5" and "5.0" both give 5. Text that doesn't start with a
// number makes std::stod throw.
int ReadSide(const Node& n) {
    return static_cast<int>(std::trunc(std::stod(n.Text())));
}

TEST(BuiltInCatalogue, EveryPuzzleIsFair) {
    const fs::path levels = Assets() / "Levels";
    const auto index = engine::plist::ReadFile(levels / "PacksLevels.plist");
    const Node packs = Node(index, "PacksLevels.plist").Key("packs");
    int puzzles = 0;
    std::set<std::string> names;
    std::map<int, int> grades;
    for (std::size_t p = 0; p < packs.Size(); ++p) {
        const Node list = packs.At(p).Key("levels");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const std::string& name = list.At(i).String();
            // The name becomes part of a file path below, so a bad one ends the test before
            // anything is opened.
            ASSERT_TRUE(IsValidName(name)) << name;
            // The set spans all packs, so a name used in two different packs is reported too.
            EXPECT_TRUE(names.insert(name).second) << "repeated " << name;
            const auto file = engine::plist::ReadFile(levels / "levels" / (name + ".plist"));
            const Node level(file, name + ".plist");
            const int w = ReadSide(level.Key("crossWidth"));
            const int h = ReadSide(level.Key("crossHeight"));
            // Rows are lists of strings, joined in order into one flat string: "10", "01", "11"
            // become "100111".
            std::string result;
            const Node rows = level.Key("valueString");
            for (std::size_t r = 0; r < rows.Size(); ++r)
                for (std::size_t k = 0; k < rows.At(r).Size(); ++k)
                    result += rows.At(r).At(k).String();
            // Judge gets the sides and the flat string separately, so their sizes must agree
            // before it is called.
            ASSERT_EQ(result.size(), static_cast<std::size_t>(w * h)) << name;
            EXPECT_EQ(result.find_first_not_of("01"), std::string::npos) << name;
            EXPECT_EQ(level.Key("levelName").String(), "level_" + name);
            const auto verdict = solver::Judge(w, h, result);
            EXPECT_TRUE(verdict.fair) << name << " is not fair";
            ++grades[verdict.grade];
            ++puzzles;
        }
    }
    // With no puzzles the grade check below would pass, as it would only ask for 0 of each. With
    // 57 puzzles it asks for 5, by integer division.
    EXPECT_GT(puzzles, 0);
    // The grade steps spread the catalogue over all five grades, none nearly empty.
    for (int g = 1; g <= 5; ++g) EXPECT_GE(grades[g], puzzles / 10) << "grade " << g;
    EXPECT_EQ(grades[0], 0);
}

TEST(BuiltInCatalogue, CommittedFilesAreWhatTheSourcesBuild) {
    const auto cat =
        LoadSourceCatalogue(ListSourceFiles(fs::path(GRIDMARK_SOURCE_DIR) / "assets-src/levels"));
    // Source errors are reported without stopping, so the comparison still runs on the packs that
    // were read.
    for (const auto& e : cat.errors) ADD_FAILURE() << e.Format();
    const fs::path assets = Assets();
    // A language file that doesn't exist counts as empty text.
    auto current = [&](std::string_view rel) {
        return fs::exists(assets / rel) ? engine::ReadWholeFile(assets / rel, kMaxLanguageFileBytes)
                                        : std::string();
    };
    std::map<std::string, std::string> languages;
    // The present language files are an input as well, because the build keeps their other lines
    // and replaces only the puzzle titles.
    for (const auto& language : kTitleLanguages)
        languages[LanguagePath(language)] = current(LanguagePath(language));
    const auto files = BuildOutputs(cat.packs, languages);
    for (const auto& [rel, content] : files) {
        ASSERT_TRUE(fs::exists(assets / rel)) << rel << " missing: run gridmark-levels build";
        // Compared whole, reported by name: a stale file is a forgotten rebuild.
        EXPECT_TRUE(engine::ReadWholeFile(assets / rel, 1u << 24) == content)
            << rel << " is stale: run gridmark-levels build";
    }
    // The loop above finds missing and stale files; this one finds puzzle files that no source
    // produces any more. `rel` is put together with '/' to match the keys of `files`.
    for (const auto& entry : fs::directory_iterator(assets / kPuzzleFolder)) {
        const std::string rel = std::string(kPuzzleFolder) + "/" + entry.path().filename().string();
        EXPECT_TRUE(files.count(rel)) << rel << " has no source";
    }
}

}  // namespace
}  // namespace gridmark::levels
