// The "generated" pack and its list file: JSON entries, written atomically before the save file.
#include "model/GeneratedPuzzles.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "framework/debug/Log.h"
#include "model/DailyPuzzle.h"
#include "model/LevelsController.h"

namespace GeneratedPuzzles {

using org::velmora::framework::debug::Log;

namespace {

// 1,048,576 bytes, applied when the file is read and again in Parse.
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
constexpr std::size_t MAX_NAME = 64;

// Shared by the functions of this namespace: AddPack fills it at load, Add changes it and
// WriteList writes its entries out.
struct State {
    std::vector<Entry> entries;  // newest first
    // True once AddPack found no file or read the list in full; false when the list could not be
    // read.
    bool authoritative = false;
    // Set when the existing file could be neither read nor renamed. WriteList then leaves the file
    // alone.
    bool saveBlocked = false;
    std::vector<std::string> reported;
    // Records dropped from the pack during the run.
    std::vector<std::unique_ptr<LevelInfo>> retired;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path FilePath() {
    return engine::Storage::DataFolder() / std::string(FILENAME);
}

// Compares ASCII ranges directly, so the answer does not depend on the locale and letters with
// accents are refused.
bool SafeName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '-' || c == '_';
    });
}

// Builds a fresh, unplayed record from a list entry; AddPack and Add both use it, so loaded and
// new puzzles start alike.
LevelInfo RecordOf(const Entry& e) {
    LevelInfo level;
    level.name = e.name;
    level.isOpen = true;
    level.title = std::string(e.name.starts_with('G') ? TITLE_KEY : CLUES_TITLE_KEY);
    level.w = e.width;
    level.h = e.height;
    level.result = e.result;
    // One '0' per cell, so the progress has the same length as the result: a 3 by 2 puzzle gets
    // "000000".
    level.progress.assign(e.result.size(), '0');
    return level;
}

void Report(StorageProblem problem) {
    LevelsController::OnStorageProblem().Invoke(problem);
}

// Writes the whole list each time, so an entry missed by a failed write goes out with the next
// successful one. Failures do not reach the caller.
void WriteList() {
    State& s = S();
    if (s.saveBlocked) return;
    const std::string name(FILENAME);
    try {
        engine::WriteFileAtomic(FilePath(), Serialize(s.entries));
    } catch (const std::exception& e) {
        const std::string cause = engine::IoErrorCause(e.what());
        Log::E("GeneratedPuzzles.Add", name + " cannot be written: " + e.what());
        // The log has every failure by now; the player is told once for each cause.
        if (std::find(s.reported.begin(), s.reported.end(), cause) != s.reported.end()) return;
        s.reported.push_back(cause);
        StorageProblem problem;
        problem.kind = StorageProblem::Kind::CannotSave;
        problem.reason = cause;
        problem.folder = FilePath().parent_path().string();
        Report(problem);
    }
}

}  // namespace

// Keeps the order of the entries, which Parse returns unchanged, so newest first survives a
// restart.
std::string Serialize(const std::vector<Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries)
        list.push_back({{"name", e.name},
                        {"code", e.code},
                        {"width", e.width},
                        {"height", e.height},
                        {"result", e.result}});
    return nlohmann::json{{"version", 1}, {"puzzles", list}}.dump(1) + "\n";
}

// Works on the text alone and returns a list only if every entry passes; one bad puzzle refuses
// the whole file. AddPack then sets the file aside.
std::vector<Entry> Parse(std::string_view text) {
    if (text.size() > MAX_FILE_BYTES) throw std::invalid_argument("larger than 1 MB");
    // Bounded by what the list may hold: a hostile file never builds a large or deep tree.
    engine::JsonLimits limits;
    limits.maxBytes = MAX_FILE_BYTES;
    limits.maxDepth = 3;  // the object, its list, one puzzle
    limits.maxValues = MAX_KEPT * 12 + 16;
    limits.maxTreeBytes = std::size_t{4} << 20;
    std::string why;
    const auto parsed = engine::ParseBoundedJson(text, limits, why);
    if (!parsed) throw std::invalid_argument(why);
    const auto& doc = *parsed;
    if (!doc.is_object() || !doc.contains("puzzles") || !doc["puzzles"].is_array())
        throw std::invalid_argument("no list of puzzles");
    const auto& list = doc["puzzles"];
    if (list.size() > MAX_KEPT) throw std::invalid_argument("more than 50 puzzles");
    std::vector<Entry> out;
    for (const auto& item : list) {
        if (!item.is_object()) throw std::invalid_argument("a puzzle is not an object");
        Entry e;
        // A missing key or a wrong type makes the JSON library throw its own exception, which
        // AddPack catches as damage like the checks below.
        e.name = item.at("name").get<std::string>();
        e.code = item.at("code").get<std::string>();
        e.width = item.at("width").get<int>();
        e.height = item.at("height").get<int>();
        e.result = item.at("result").get<std::string>();
        if (!SafeName(e.name)) throw std::invalid_argument("a puzzle's name is not a code");
        if (e.code.empty() || e.code.size() > PuzzleCode::MAX_CODE_LENGTH)
            throw std::invalid_argument("a puzzle's code is empty or too long");
        // Both sides are bounded before they are multiplied below, so the product is taken only
        // from sizes in range.
        if (e.width < 1 || e.height < 1 || e.width > PuzzleCode::MAX_CLUE_SIDE ||
            e.height > PuzzleCode::MAX_CLUE_SIDE)
            throw std::invalid_argument("a puzzle's size is out of range");
        // One character per cell, '0' or '1': a 3 by 2 puzzle needs exactly six.
        if (e.result.size() != static_cast<std::size_t>(e.width * e.height) ||
            e.result.find_first_not_of("01") != std::string::npos)
            throw std::invalid_argument("a puzzle's picture does not fit its size");
        // The name is the key by which Add and CodeOf find a puzzle, so it may occur only once.
        if (std::any_of(out.begin(), out.end(), [&](const Entry& o) { return o.name == e.name; }))
            throw std::invalid_argument("a puzzle is listed twice");
        out.push_back(std::move(e));
    }
    return out;
}

void AddPack(std::vector<std::unique_ptr<PackInfo>>& packs) {
    State& s = S();
    s.entries.clear();
    s.authoritative = false;
    const auto path = FilePath();
    const std::string name(FILENAME);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        s.authoritative = true;
    } else {
        std::string why;
        try {
            // The entries are assigned only after Parse returns, so a throw leaves them empty and
            // the pack is built without puzzles.
            s.entries = Parse(engine::ReadWholeFile(path, MAX_FILE_BYTES));
            s.authoritative = true;
        } catch (const engine::IoError& e) {
            // Cannot be read (permissions): left in place and not overwritten in this run.
            Log::E("GeneratedPuzzles.Load", name + " cannot be read: " + e.what());
            s.saveBlocked = true;
        } catch (const std::exception& e) {
            why = e.what();
        }
        // Set only for a file that was read and found bad. After an IoError it is empty, so that
        // file is not renamed.
        if (!why.empty()) {
            auto aside = engine::MoveDamagedFileAside(path, engine::Platform::Device().UtcNow());
            StorageProblem problem;
            problem.folder = path.parent_path().string();
            if (aside) {
                Log::E("GeneratedPuzzles.Load", name + " cannot be read (" + why + "); kept as " +
                                                    aside->filename().string());
                problem.kind = StorageProblem::Kind::GeneratedSetAside;
                problem.reason = why;
                problem.keptAs = aside->filename().string();
            } else {
                Log::E("GeneratedPuzzles.Load", name + " cannot be read (" + why +
                                                    ") nor renamed aside; not written in this run");
                s.saveBlocked = true;
                problem.kind = StorageProblem::Kind::CannotSave;
                problem.reason = name + " is damaged and cannot be renamed aside";
            }
            Report(problem);
        }
    }
    // The pack is added even when the list is empty, so that Add can find it later.
    auto pack = std::make_unique<PackInfo>();
    pack->name = std::string(PACK_NAME);
    pack->isOpen = true;
    for (const Entry& e : s.entries)
        pack->levels.push_back(std::make_unique<LevelInfo>(RecordOf(e)));
    // The pack goes first, or second when the daily pack leads the catalogue.
    auto at = packs.begin();
    if (at != packs.end() && *at && (*at)->name == DailyPuzzle::PACK_NAME) ++at;
    packs.insert(at, std::move(pack));
}

// While this is false, a puzzle's absence from the list does not show that it was dropped.
bool ListIsAuthoritative() {
    return S().authoritative;
}

LevelInfo& Add(LevelsController& catalogue, const PuzzleCode::Puzzle& puzzle) {
    // Checked before anything changes, so a throw leaves the list, the file and the catalogue as
    // they were.
    if (!puzzle.ok() || !SafeName(puzzle.name) ||
        puzzle.result.size() != static_cast<std::size_t>(puzzle.width * puzzle.height))
        throw std::invalid_argument("GeneratedPuzzles::Add: not a playable puzzle");
    PackInfo* pack = catalogue.GetPackInfo(PACK_NAME);
    if (!pack) {
        // A catalogue built without the pack (tests, an empty content folder) makes it now.
        pack = catalogue.CreateNewPack(std::string(PACK_NAME), true);
    }
    State& s = S();
    Entry entry{puzzle.name, puzzle.code, puzzle.width, puzzle.height, puzzle.result};
    // Adding a known puzzle again moves it to the front. A second entry of the same name would
    // make Parse refuse the file.
    std::erase_if(s.entries, [&](const Entry& e) { return e.name == entry.name; });
    s.entries.insert(s.entries.begin(), entry);
    // The newest is in front, so the cut drops the oldest.
    if (s.entries.size() > MAX_KEPT) s.entries.resize(MAX_KEPT);
    // The list goes first: a kill before the save file leaves a listed puzzle with no marks yet,
    // and a dropped puzzle's marks in the save file are let go at the next start.
    WriteList();

    auto& levels = pack->levels;
    auto it = std::find_if(levels.begin(), levels.end(),
                           [&](const auto& l) { return l && l->name == entry.name; });
    if (it != levels.end()) {
        // Moves the existing record to the front and shifts those before it by one: A, B, C with C
        // found becomes C, A, B. The record itself is reused, so its progress is kept.
        std::rotate(levels.begin(), it, it + 1);
        catalogue.Save();
        return *levels.front();
    }
    // The name may already belong to another pack; that record is returned instead of creating a
    // second one.
    if (LevelInfo* other = catalogue.GetLevelInfo(entry.name)) return *other;
    // Makes room before the insertion: the loop stops at MAX_KEPT - 1 records, so the new one
    // brings the pack to MAX_KEPT at most.
    while (levels.size() >= MAX_KEPT) {
        // The record moves to the retired list instead of being destroyed, so pointers and
        // references to it stay valid for the rest of the run.
        s.retired.push_back(std::move(levels.back()));
        levels.pop_back();
    }
    return catalogue.AddLevelAtTop(*pack, RecordOf(entry));
}

// Searches the kept list only, so a puzzle dropped from it has no code here, even while its
// retired record still exists.
std::optional<std::string> CodeOf(std::string_view levelName) {
    for (const Entry& e : S().entries)
        if (e.name == levelName) return e.code;
    return std::nullopt;
}

// Also destroys the retired records, so no reference to one may be used afterwards. The file on
// disk is not touched.
void ResetForTests() {
    State& s = S();
    s.entries.clear();
    s.authoritative = false;
    s.saveBlocked = false;
    s.reported.clear();
    s.retired.clear();
}

}  // namespace GeneratedPuzzles
