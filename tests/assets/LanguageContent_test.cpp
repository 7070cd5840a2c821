// The content check: every shipped language file is well formed and holds exactly the keys the
// game uses, and every puzzle of the catalogue has a title in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "framework/services/LocalizedTextView.h"
#include "model/LevelsController.h"
#include "tests/assets/LanguageFiles.h"
#include "tests/assets/ShippedGame.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using org::velmora::framework::items::LocalizedTextView;

namespace {

// The folders of the game's own code, whose texts are looked up by key.
const char* const kCodeFolders[] = {"app", "scenes", "selection", "play", "model", "framework"};

// A key's shape: lower-case words of [a-z0-9] joined by '_', perhaps ending in '_' (a prefix).
bool KeyShaped(const std::string& s) {
    // Underscores after the first letter are refused only when doubled, so "pack_" passes as a
    // prefix while "_pack" and "pack__food" do not.
    if (s.empty() || s[0] < 'a' || s[0] > 'z' || s.find("__") != std::string::npos) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the bytes as they are in the file; one that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the game's code says about keys, read from its sources.
struct CodeKeys {
    // Literals given to a lookup: GetStrById("x"), Tr(c ? "x" : "y"), _localKey = "x", a notice.
    std::set<std::string> lookedUp;
    // Every key-shaped literal anywhere, and the prefixes code completes at run time ("pack_" +).
    std::set<std::string> literals;
    // A language key that starts with one of these counts as used: "pack_" covers "pack_food".
    std::set<std::string> prefixes;
};

bool IdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// One string literal of a source: its text and where it stands.
struct Literal {
    std::string text;
    std::size_t begin = 0;  // the opening quote
    std::size_t end = 0;    // past the closing quote
};

// The string literals of C++ code, comments, character literals and raw strings skipped.
std::vector<Literal> Literals(const std::string& code) {
    // One pass from the front: a branch skips a whole token, so a quote inside a comment or a raw
    // string cannot open a literal. A comment or raw string with no end stops the scan, and the
    // literals found so far are returned.
    std::vector<Literal> out;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            // The search starts past both opening characters, so the star cannot serve the closing
            // mark as well.
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == 'R' && i + 1 < code.size() && code[i + 1] == '"') {
            const std::size_t open = code.find('(', i);
            if (open == std::string::npos) break;
            // Rebuilds the closing mark from the delimiter: R"ab(text)ab" has ab between the quote
            // and the parenthesis, so the text ends at )ab" and a plain )" inside it does not
            // count.
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            i = code.find(close, open);
            if (i == std::string::npos) break;
            i += close.size();
        } else if (c == '\'' && i > 0 && IdentifierChar(code[i - 1])) {
            ++i;  // a digit separator, 1'000
        } else if (c == '\'' || c == '"') {
            Literal lit;
            lit.begin = i++;
            // A line end also stops the literal, so a lone quote spoils no more than its own line.
            while (i < code.size() && code[i] != c && code[i] != '\n') {
                // Takes the backslash here and the escaped character below, so an escaped quote
                // does not end the literal.
                if (code[i] == '\\' && i + 1 < code.size()) lit.text += code[i++];
                lit.text += code[i++];
            }
            lit.end = ++i;
            // Character literals are walked through but not kept; were they not, the quote in '"'
            // would open a string.
            if (c == '"') out.push_back(std::move(lit));
        } else {
            ++i;
        }
    }
    return out;
}

// Reads the sources as text, without parsing them. Each file gives its key-shaped literals and
// prefixes first; then the arguments of the lookup calls and the literals assigned to _localKey
// are marked as looked up. lookedUp is therefore a part of literals.
CodeKeys ScanCode() {
    CodeKeys keys;
    // Calls whose arguments are keys; the match must start a name.
    const char* const calls[] = {"GetStrById(", "Tr(", "ServiceNotice::Instance().Show(",
                                 "ServiceNotice::Instance().ShowOnce("};
    for (const char* folder : kCodeFolders) {
        const fs::path root = fs::path(GRIDMARK_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string code = ReadAll(entry.path());
            const std::vector<Literal> literals = Literals(code);
            auto followedByPlus = [&](const Literal& l) {
                std::size_t k = l.end;
                while (k < code.size() && (code[k] == ' ' || code[k] == '\n')) ++k;
                return k < code.size() && code[k] == '+';
            };
            for (const auto& l : literals) {
                if (!KeyShaped(l.text)) continue;
                keys.literals.insert(l.text);
                if (l.text.back() == '_' && followedByPlus(l)) keys.prefixes.insert(l.text);
            }
            // Takes the complete keys that lie wholly between the two offsets. Text that ends in
            // '_' or is extended with + is left out, as the key it leads to is known only at run
            // time.
            auto lookUp = [&](std::size_t from, std::size_t to) {
                for (const auto& l : literals)
                    if (l.begin >= from && l.end <= to && KeyShaped(l.text) &&
                        l.text.back() != '_' && !followedByPlus(l))
                        keys.lookedUp.insert(l.text);
            };
            for (const char* call : calls) {
                const std::string name = call;
                for (std::size_t at = code.find(name); at != std::string::npos;
                     at = code.find(name, at + 1)) {
                    // Without this, a longer name that merely ends in "Tr(" would match too.
                    if (at > 0 && IdentifierChar(code[at - 1])) continue;
                    // The arguments run to the matching parenthesis, literals skipped.
                    std::size_t k = at + name.size();
                    // The searched name includes the opening parenthesis, so one is open already.
                    // In Tr(c ? "x" : "y") the count reaches 0 at the last character and both
                    // literals lie inside the range.
                    int depth = 1;
                    while (k < code.size() && depth > 0) {
                        bool inLiteral = false;
                        for (const auto& l : literals)
                            if (k == l.begin) {
                                // Jumps over the literal so that a parenthesis in its text leaves
                                // the depth alone.
                                k = l.end;
                                inLiteral = true;
                                break;
                            }
                        if (inLiteral) continue;
                        depth += code[k] == '(' ? 1 : code[k] == ')' ? -1 : 0;
                        ++k;
                    }
                    lookUp(at, k);
                }
            }
            for (std::size_t at = code.find("_localKey"); at != std::string::npos;
                 at = code.find("_localKey", at + 1)) {
                std::size_t k = at + 9;
                while (k < code.size() && code[k] == ' ') ++k;
                if (k >= code.size() || code[k] != '=' || (k + 1 < code.size() && code[k + 1] == '='))
                    continue;
                ++k;
                while (k < code.size() && (code[k] == ' ' || code[k] == '\n')) ++k;
                // Only a literal that directly follows the = is taken; an assigned variable or
                // call adds nothing here.
                for (const auto& l : literals)
                    if (l.begin == k) lookUp(l.begin, l.end);
            }
        }
    }
    return keys;
}

// The keys the built scenes hold: every text view's scene key and the key last shown, on the
// level screen and on a play screen.
std::set<std::string> SceneKeys(std::set<std::string>& titles, std::set<std::string>& packs) {
    // SceneKeys fills titles and packs as well as returning the keys. A set joins the screens, so
    // a key met on several is held once.
    std::set<std::string> keys;
    gmtest::ShippedGame game(1080, 1920);
    auto collect = [&] {
        game.ForEachObject([&](engine::GameObject& o) {
            if (auto* view = o.GetComponent<LocalizedTextView>()) {
                if (!view->_localKey.empty()) keys.insert(view->_localKey);
                // The key last shown is held to the key shape, which leaves out an empty one and
                // free text.
                if (KeyShaped(view->key())) keys.insert(view->key());
            }
        });
    };
    game.OpenLevelScreen();
    collect();
    // Read after the level screen is open. With no catalogue titles stays empty, which the test of
    // used keys refuses.
    if (auto* catalogue = LevelsController::Instance()) {
        for (const auto& pack : catalogue->packs) {
            packs.insert("pack_" + pack->name);
            for (const auto& level : pack->levels) titles.insert(level->title);
        }
    }
    // A small board played by touch and a big one with the joystick and its buttons.
    EXPECT_TRUE(game.OpenPlay("animals_fish"));
    collect();
    EXPECT_TRUE(game.OpenPlay(gmtest::ShippedGame::BiggestPuzzle()));
    collect();
    return keys;
}

class LanguageContent : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the sources are scanned and the scenes built a single
    // time. The tests share these objects and must leave them unchanged.
    static void SetUpTestSuite() {
        files = new std::vector<gmtest::LanguageFile>(gmtest::ShippedLanguageFiles());
        code = new CodeKeys(ScanCode());
        titles = new std::set<std::string>();
        packs = new std::set<std::string>();
        scene = new std::set<std::string>(SceneKeys(*titles, *packs));
    }
    static void TearDownTestSuite() {
        delete files;
        delete code;
        delete titles;
        delete packs;
        delete scene;
    }

    static inline std::vector<gmtest::LanguageFile>* files = nullptr;
    static inline CodeKeys* code = nullptr;
    static inline std::set<std::string>* titles = nullptr;
    static inline std::set<std::string>* packs = nullptr;
    static inline std::set<std::string>* scene = nullptr;
};

TEST_F(LanguageContent, TheSixLanguagesShipAndEveryFileIsListed) {
    std::vector<std::string> names;
    for (const auto& f : *files) names.push_back(f.language);
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Russian", "German", "French", "Spanish",
                                               "Portuguese"}));
    std::set<fs::path> listed;
    for (const auto& f : *files) listed.insert(fs::weakly_canonical(f.path));
    // The other direction: a file in the folder that the list leaves out fails.
    for (const auto& entry : fs::directory_iterator(gmtest::SourceAssets() / "languages"))
        EXPECT_TRUE(listed.count(fs::weakly_canonical(entry.path())))
            << entry.path().filename() << " is not listed in config/localizations.json";
}

TEST_F(LanguageContent, EveryFileIsWellFormed) {
    for (const auto& f : *files)
        for (const auto& problem : f.problems) ADD_FAILURE() << problem;
}

// French sets a no-break space before : ; ! ? and inside « » (U+202F, narrow, before ; ! ?), so
// the mark never starts a line; no language but English uses straight double quotes.
TEST_F(LanguageContent, EachLanguageKeepsItsTypography) {
    const std::string nbsp = "\u00a0", narrow = "\u202f";
    for (const auto& f : *files) {
        const std::string file = f.path.filename().string();
        for (const auto& [key, text] : f.texts) {
            if (f.language != "English") {
                EXPECT_EQ(text.find('"'), std::string::npos)
                    << file << ": " << key << " uses \" where the language has its own quotes";
            }
            if (f.language != "French") continue;
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                // "Oui !" has a plain space at 3 before the mark at 4 and fails.
                const bool before = text[i] == ' ' && std::string(";:!?").find(text[i + 1]) !=
                                                           std::string::npos;
                // The guillemets take two bytes each in UTF-8, hence the two-byte comparisons and
                // the look at i + 2 for the space after the opening one.
                const bool guillemet = (text[i] == ' ' && text.compare(i + 1, 2, "»") == 0) ||
                                       (text.compare(i, 2, "«") == 0 && i + 2 < text.size() &&
                                        text[i + 2] == ' ');
                EXPECT_FALSE(before || guillemet)
                    << file << ": " << key << ": a plain space at \"" << text.substr(i, 4)
                    << "\" should be a no-break one (U+00A0 before : and inside « », U+202F "
                       "before ; ! ?)";
            }
        }
    }
}

TEST_F(LanguageContent, EveryKeyTheGameUsesExistsInEveryLanguage) {
    // With empty sets the loops below would check too little and could still pass.
    ASSERT_FALSE(scene->empty());
    ASSERT_FALSE(titles->empty());
    std::set<std::string> used = *scene;
    used.insert(code->lookedUp.begin(), code->lookedUp.end());
    used.insert(titles->begin(), titles->end());
    used.insert(packs->begin(), packs->end());
    // A few keys that have to be in use: a scan or scene walk that stopped finding them fails here
    // instead of quietly shortening the list.
    for (const char* known : {"settings_title", "notice_cannot_save", "demo_ad_close", "pack_food",
                              "level_animals_fish", "win_title", "pause_title"})
        EXPECT_TRUE(used.count(known)) << known << " was not found among the used keys";
    for (const auto& f : *files)
        for (const auto& key : used)
            EXPECT_TRUE(f.texts.count(key))
                << f.path.filename().string() << " has no text for " << key;
}

TEST_F(LanguageContent, NoLanguageHasKeysTheGameNeverUses) {
    for (const auto& f : *files) {
        for (const auto& key : f.keys) {
            // Wider than the test above: any key-shaped literal counts, not just one seen in a
            // lookup, because a key may reach the lookup through a variable or a table.
            bool used = scene->count(key) || code->literals.count(key) || titles->count(key) ||
                        packs->count(key);
            // rfind with position 0 gives 0 only for a key that begins with the prefix.
            for (const auto& prefix : code->prefixes) used = used || key.rfind(prefix, 0) == 0;
            EXPECT_TRUE(used) << f.path.filename().string() << ": nothing in the game uses " << key;
        }
    }
}

TEST_F(LanguageContent, EveryPuzzleHasATitleInEveryLanguage) {
    // An empty text fails as well as a missing one; count is tested first, so at() is not reached
    // for a title that is absent.
    for (const auto& f : *files)
        for (const auto& title : *titles)
            EXPECT_TRUE(f.texts.count(title) && !f.texts.at(title).empty())
                << f.path.filename().string() << " has no title " << title
                << " (add it to assets-src/levels and run gridmark-levels build)";
}

// The strict reader finds each kind of fault with its line.
TEST(LanguageFileReader, NamesEveryFaultWithItsLine) {
    gmtest::TempFolder dir("language-file");
    struct Case {
        std::string bytes;
        std::string problem;
    };
    // The byte-order mark stands in a literal of its own because a hex escape would also take in
    // the a after it. The NUL case gives its length, 6 + 5 + 2 = 13, or the string would end at
    // the NUL. The last two are a lead byte with no continuation byte after it and an encoded
    // surrogate, which UTF-8 forbids.
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBF" "a___A\n", "X.txt: starts with a byte-order mark"},
        {"a___A\nb___B", "X.txt: last line has no line end"},
        {std::string("a___A\nb___B\0\n", 13), "X.txt:2: holds a NUL byte"},
        {"a___A\r\nb___B\r\n", "X.txt:1: holds a carriage return"},
        {"a___A\njust text\n", "X.txt:2: has no \"___\" separator"},
        {"a___A\n\n", "X.txt:2: has no \"___\" separator"},
        {"___A\n", "X.txt:1: has an empty key or text"},
        {"a___\n", "X.txt:1: has an empty key or text"},
        {"a___A\nb___B\na___again\n", "X.txt:3: repeats the key a"},
        {"a___\xC3\n", "X.txt:1: is not valid UTF-8"},
        {"a___\xED\xA0\x80\n", "X.txt:1: is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        gmtest::WriteText(dir / "X.txt", c.bytes);
        const auto f = gmtest::ReadLanguageFile("X", dir / "X.txt");
        bool found = false;
        for (const auto& p : f.problems) found = found || p.rfind(c.problem, 0) == 0;
        EXPECT_TRUE(found) << c.problem << " not among " << testing::PrintToString(f.problems);
    }
    // The first separator splits the line: the key is a, and the later "___" stays in the text.
    // The no-break spaces must pass too.
    gmtest::WriteText(dir / "X.txt", "a___A ___ B\nb___«\u00a0B\u00a0»\n");
    const auto good = gmtest::ReadLanguageFile("X", dir / "X.txt");
    EXPECT_TRUE(good.problems.empty()) << testing::PrintToString(good.problems);
    EXPECT_EQ(good.texts.at("a"), "A ___ B");
}

}  // namespace
