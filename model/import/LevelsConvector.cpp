// Pack index and puzzle files read through the bounded property-list reader.
#include "model/import/LevelsConvector.h"

#include <charconv>
#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/platform/Storage.h"
#include "engine/plist/Plist.h"
#include "framework/debug/Log.h"
#include "model/LevelsController.h"

using engine::plist::Node;
using org::velmora::framework::debug::Log;

namespace {

namespace fs = std::filesystem;

// Reads the pack index and the puzzle files it names from a content folder and adds them to a
// catalogue. ImportInto creates each pack before its puzzles and has ReadLevelInfo check and read
// each puzzle, which is accepted only when its name is allowed, its sides are in range and it
// holds one 0 or 1 per cell. Property-list and import errors are caught at the smallest unit they
// spoil, so a bad puzzle or pack entry is logged and skipped while the others go on. Start runs
// the import on the shared catalogue, which must exist by then.
fs::path PackIndexPath(const fs::path& content) {
    return content / "Levels" / "PacksLevels.plist";
}

// Width and height: the text form parsed as a decimal number and truncated toward zero.
int ReadSide(const Node& node) {
    std::string text = node.Text();
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Surrounding blanks are dropped, and text of blanks alone becomes empty. " +12.9 " becomes
    // "+12.9", is read from after the plus sign and ends as side 12.
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    // ReadReal takes no plus sign, which a decimal number may carry.
    const std::size_t skip = text.size() > 1 && text[0] == '+' && text[1] != '-' ? 1 : 0;
    double value = 0;
    const engine::NumberRead read = engine::ReadReal(std::string_view(text).substr(skip), value);
    const std::string largest = std::to_string(LevelsConvector::MAX_SIDE);
    // A number beyond what a double holds reads as out of range: too large, not "no number".
    const bool huge = read == engine::NumberRead::OutOfRange ||
                      (read == engine::NumberRead::Ok && std::isinf(value));
    // A minus sign anywhere, in front or in the exponent as in 1e-999, means the value is not too
    // large, so such text gets the general message below instead.
    if (huge && text.find('-') == std::string::npos)
        node.Fail("\"" + text + "\" is too large: the largest side the game supports is " +
                  largest);
    if (read != engine::NumberRead::Ok || !std::isfinite(value))
        node.Fail("\"" + text + "\" is not a number");
    // Truncation comes before the range checks: 0.9 becomes 0 and is refused, while MAX_SIDE plus
    // a fraction still passes. Both checks come before the cast, because converting a double that
    // int cannot hold is undefined.
    const double truncated = std::trunc(value);
    if (truncated > LevelsConvector::MAX_SIDE)
        node.Fail("\"" + text + "\" is too large: the largest side the game supports is " +
                  largest);
    if (truncated < 1) node.Fail("\"" + text + "\" is not a size from 1 to " + largest);
    return static_cast<int>(truncated);
}

}  // namespace

// The name becomes part of a file path, so nothing that could lead out of the puzzle folder or cut
// the path short is accepted. ".." is refused anywhere, even in "a..b", and the length is counted
// in bytes, not characters.
bool LevelsConvector::IsSafeLevelName(std::string_view name) {
    return !name.empty() && name.size() <= MAX_NAME_BYTES && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

LevelInfo LevelsConvector::CreateLevelInfoFromFile(const std::string& levelName) {
    return ReadLevelInfo(engine::Storage::ContentFolder(), levelName);
}

LevelInfo LevelsConvector::ReadLevelInfo(const fs::path& contentFolder,
                                         const std::string& levelName) {
    // Checked before the path is built, so a refused name never reaches the file system.
    if (!IsSafeLevelName(levelName))
        throw LevelImportError("puzzle name \"" + levelName +
                               "\" is refused: it holds a path separator, \"..\" or a NUL, is "
                               "empty or is longer than " +
                               std::to_string(MAX_NAME_BYTES) + " bytes");
    const fs::path path = contentFolder / "Levels" / "levels" / (levelName + ".plist");
    const engine::plist::Value root = engine::plist::ReadFile(path);
    const Node file(root, path.string());

    // The progress stays unset here; ImportInto fills it in for puzzles it adds.
    LevelInfo info;
    info.name = levelName;
    info.title = file.Key("levelName").Text();
    info.w = ReadSide(file.Key("crossWidth"));
    info.h = ReadSide(file.Key("crossHeight"));
    const Node rows = file.Key("valueString");
    // Rows are joined in file order into one flat string, so a 5x4 puzzle must end up with 20
    // characters.
    for (std::size_t i = 0; i < rows.Size(); ++i) {
        const Node row = rows.At(i);
        for (std::size_t k = 0; k < row.Size(); ++k) info.result += row.At(k).String();
    }
    // The board and the catalogue rely on one '0'/'1' per cell.
    const auto cells = static_cast<std::size_t>(info.w) * static_cast<std::size_t>(info.h);
    if (info.result.size() != cells)
        file.Key("valueString")
            .Fail("holds " + std::to_string(info.result.size()) + " cells, the size " +
                  std::to_string(info.w) + "x" + std::to_string(info.h) + " needs " +
                  std::to_string(cells));
    if (info.result.find_first_not_of("01") != std::string::npos)
        file.Key("valueString").Fail("holds characters other than 0 and 1");
    return info;
}

int LevelsConvector::ImportInto(LevelsController& catalogue, const fs::path& contentFolder) {
    const fs::path indexPath = PackIndexPath(contentFolder);
    engine::plist::Value index;
    // An index that cannot be parsed ends the import with 0 before the catalogue is touched.
    try {
        index = engine::plist::ReadFile(indexPath);
    } catch (const engine::plist::PlistError& e) {
        Log::E("LevelsConvector.Import", e.what());
        return 0;
    }
    // Counts puzzles, not packs, and is returned even when the outer handler ends the import
    // early.
    int added = 0;
    try {
        const Node packs = Node(index, indexPath.string()).Key("packs");
        for (std::size_t p = 0; p < packs.Size(); ++p) {
            std::string name;
            bool open = false;
            std::size_t count = 0;
            // All the pack's fields are read before CreateNewPack, so a malformed entry is skipped
            // without leaving an empty pack behind.
            try {
                const Node pack = packs.At(p);
                name = pack.Key("name").Text();
                // The text must be exactly "true"; any other value leaves the pack closed.
                open = pack.Key("isOpen").Text() == "true";
                count = pack.Key("levels").Size();
            } catch (const engine::plist::PlistError& e) {
                Log::E("LevelsConvector.Import", e.what());
                continue;
            }
            // The pack is created even when its list is empty or all its puzzles are refused
            // later.
            catalogue.CreateNewPack(name, open);
            const Node levels = packs.At(p).Key("levels");
            for (std::size_t i = 0; i < count; ++i) {
                try {
                    const std::string& levelName = levels.At(i).String();
                    // Names must be unique across packs, not just within one: a puzzle already in
                    // the catalogue stays, and the later entry is logged and skipped.
                    if (catalogue.GetLevelInfo(levelName))
                        throw LevelImportError(levels.At(i).source() + ": key " +
                                               levels.At(i).path() + ": puzzle \"" + levelName +
                                               "\" is already in the catalogue");
                    LevelInfo info = ReadLevelInfo(contentFolder, levelName);
                    // Imported puzzles are playable at once, whether or not a load follows.
                    info.progress.assign(info.result.size(), '0');
                    // The pack name is passed without a move because the next puzzles of this pack
                    // still need it. The count goes up only after the call, so a puzzle that
                    // throws is not counted.
                    catalogue.AddedLevelToPack(name, std::move(info));
                    ++added;
                } catch (const engine::plist::PlistError& e) {
                    Log::E("LevelsConvector.CreateLevelInfoFromFile", e.what());
                } catch (const LevelImportError& e) {
                    Log::E("LevelsConvector.CreateLevelInfoFromFile", e.what());
                }
            }
        }
    } catch (const engine::plist::PlistError& e) {
        Log::E("LevelsConvector.Import", e.what());
    }
    return added;
}

void LevelsConvector::Start() {
    if (!LevelsController::Instance()) {
        Log::E("LevelsConvector.Import", "no level catalogue to import into");
        return;
    }
    ImportInto(*LevelsController::Instance(), engine::Storage::ContentFolder());
}
