// Readers of a run's files; every one goes through the code the game itself reads them with.
#include "tests/e2e/driver/GameFiles.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "model/DailyPuzzle.h"
#include "model/import/LevelsConvector.h"
#include "model/SaveJournal.h"
#include "model/ServiceSaveData.h"
#include "tests/e2e/driver/GameProcess.h"

namespace e2e {

namespace {
// The length test comes first because the unsigned subtraction would wrap around for a suffix
// longer than the string. An empty suffix matches every string.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// Takes the array in the order x, y, width, height; `at` and `get` throw on a short array or a
// value that is not a number.
Rect ToRect(const nlohmann::json& r) {
    return {r.at(0).get<double>(), r.at(1).get<double>(), r.at(2).get<double>(),
            r.at(3).get<double>()};
}
}  // namespace

UiDump::UiDump(const std::filesystem::path& file) {
    const std::string text = engine::ReadWholeFile(file, std::size_t{256} << 20);
    // With exceptions turned off, malformed text parses to a discarded value. That is no array
    // either, so bad syntax and a wrong root type both end in the throw below.
    json_ = nlohmann::json::parse(text, nullptr, false);
    if (!json_.is_array()) throw std::runtime_error(file.string() + " is not a JSON array");
}

// The pointer leads into `json_`, so it is good only while this dump lives. A leading slash in the
// suffix matters: "Board" would also match "Top/ScoreBoard", while "/Board" would not.
const nlohmann::json* UiDump::Find(const std::string& pathSuffix) const {
    for (const auto& e : json_)
        if (EndsWith(e.value("path", std::string()), pathSuffix)) return &e;
    return nullptr;
}

bool UiDump::AnyPathContains(const std::string& part) const {
    for (const auto& e : json_)
        if (e.value("path", std::string()).find(part) != std::string::npos) return true;
    return false;
}

std::optional<Rect> UiDump::RectOf(const std::string& pathSuffix) const {
    const auto* e = Find(pathSuffix);
    if (!e) return std::nullopt;
    // Only a missing entry gives nothing; an entry without "rect" makes `at` throw.
    return ToRect(e->at("rect"));
}

std::optional<std::string> UiDump::TextOf(const std::string& pathSuffix) const {
    const auto* e = Find(pathSuffix);
    // An entry whose text is present but empty yields an empty string, not nothing, whereas
    // Texts() leaves such entries out.
    if (!e || !e->contains("text")) return std::nullopt;
    return e->at("text").get<std::string>();
}

std::optional<bool> UiDump::InteractableOf(const std::string& pathSuffix) const {
    const auto* e = Find(pathSuffix);
    if (!e || !e->contains("interactable")) return std::nullopt;
    return e->at("interactable").get<bool>();
}

std::vector<std::string> UiDump::Texts() const {
    std::vector<std::string> texts;
    for (const auto& e : json_) {
        const std::string text = e.value("text", std::string());
        if (!text.empty()) texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> UiDump::Roots() const {
    std::set<std::string> roots;
    for (const auto& e : json_) {
        const std::string path = e.value("path", std::string());
        // "Canvas/Panel/Board" gives "Canvas". Without a slash `find` returns npos and `substr`
        // keeps the whole path.
        roots.insert(path.substr(0, path.find('/')));
    }
    return {roots.begin(), roots.end()};
}

std::vector<std::string> UiDump::Scenes() const {
    std::set<std::string> scenes;
    for (const auto& e : json_) scenes.insert(e.value("scene", std::string()));
    return {scenes.begin(), scenes.end()};
}

// Letters follow dump order, so cell (i, j) sits at i * width + j only if the dump lists the cells
// row by row. Entries with other path endings add nothing.
std::string UiDump::Cells() const {
    std::string cells;
    for (const auto& e : json_) {
        const std::string path = e.value("path", std::string());
        if (EndsWith(path, "/Cells/CellFill")) cells += 'F';
        else if (EndsWith(path, "/Cells/CellX")) cells += 'X';
        else if (EndsWith(path, "/Cells/CellEmpty")) cells += '.';
    }
    return cells;
}

std::optional<Rect> UiDump::FirstWithComponent(const std::string& component) const {
    for (const auto& e : json_)
        for (const auto& c : e.value("components", nlohmann::json::array()))
            if (c == component) return ToRect(e.at("rect"));
    return std::nullopt;
}

// One cell size, taken from the width, serves both axes, so cells must be square and `w` not zero.
// For a board at (10, 20), 100 wide with 5 columns, a cell is 20 pixels; row 1, column 2 gives (10
// + 2.5 * 20, 20 + 1.5 * 20) = (60, 50).
std::pair<int, int> Puzzle::CellPoint(const Rect& board, int i, int j) const {
    const double cell = board.w / w;
    return {static_cast<int>(std::floor(board.x + (j + 0.5) * cell)),
            static_cast<int>(std::floor(board.y + (i + 0.5) * cell))};
}

Puzzle ReadPuzzle(const std::string& name, const std::filesystem::path& contentFolder) {
    // A daily puzzle has no file: it is drawn from its date, the same way the game draws it.
    if (const auto day = DailyPuzzle::DayOf(name)) {
        const LevelInfo info = DailyPuzzle::Generate(*day);
        return {info.name, info.w, info.h, info.result};
    }
    const LevelInfo info = LevelsConvector::ReadLevelInfo(
        contentFolder.empty() ? SourceAssets() : contentFolder, name);
    return {info.name, info.w, info.h, info.result};
}

std::vector<PackSavedData> ReadSave(const std::filesystem::path& file) {
    // What the game reads at its next start: the save file and the journal of changes beside
    // it, which a killed game leaves.
    auto packs = ServiceSaveData::DecodePacks(
        engine::ReadWholeFile(file, ServiceSaveData::MAX_FILE_BYTES));
    // Must come before the journal step, which dereferences the result.
    if (!packs) throw std::runtime_error(file.string() + " holds a null list");
    SaveJournal::Apply(*packs, SaveJournal::ReadAll(file.parent_path(), nullptr));
    return *packs;
}

// The first level with this name wins, in pack order. An empty progress string is still a result,
// distinct from nothing.
std::optional<std::string> ProgressOf(const std::vector<PackSavedData>& packs,
                                      const std::string& level) {
    for (const auto& p : packs)
        for (const auto& l : p.levels)
            if (l.name == level) return l.progress;
    return std::nullopt;
}

// Blank lines are skipped, but a malformed one throws, since `parse` keeps its exceptions on here.
std::vector<nlohmann::json> ReadAnalytics(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::istringstream in(engine::ReadWholeFile(file, std::size_t{64} << 20));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

std::vector<nlohmann::json> EventsNamed(const std::filesystem::path& file,
                                        const std::string& name) {
    std::vector<nlohmann::json> named;
    // The loop keeps the returned temporary vector alive, so its elements can be moved out instead
    // of copied.
    for (auto& e : ReadAnalytics(file))
        if (e.value("event", std::string()) == name) named.push_back(std::move(e));
    return named;
}

// Looks only at the first 24 bytes: the 8-byte signature, the header chunk's length and type, then
// width at offset 16 and height at 20. A shorter file fails the read and gives nothing.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int k = 0; k < 8; ++k)
        if (head[k] != signature[k]) return std::nullopt;
    // PNG stores numbers with the highest byte first: 00 00 02 1C is 2 * 256 + 28 = 540.
    auto be32 = [&](int at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                                head[at + 3]);
    };
    return std::make_pair(be32(16), be32(20));
}

// "10110" becomes "F.FF.". The letters match those of UiDump::Cells(), so the two can be compared
// directly, but a board with crossed cells differs because no 'X' is produced here.
std::string FilledCells(const std::string& result) {
    std::string cells;
    for (char c : result) cells += c == '1' ? 'F' : '.';
    return cells;
}

}  // namespace e2e
