// Imports packs and puzzles from the property lists in the content folder into the catalogue.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "model/LevelInfo.h"

class LevelsController;

// A puzzle or pack that cannot be imported; the message names the file and the key.
class LevelImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Development component: when it first starts it appends every pack of
// "/Levels/PacksLevels.plist" and its puzzles to LevelsController::Instance. The same import,
// run by the catalogue before it loads the save file, fills the built-in packs.
class LevelsConvector : public engine::Component {
public:
    // Largest side of a puzzle the game supports; a bigger one is refused at import.
    static constexpr int MAX_SIDE = 100;

    // Reads "/Levels/levels/" + levelName + ".plist" of the content folder into a new record:
    // name, title, w, h and result from the file, closed and without marks. Throws
    // LevelImportError for an unsafe name and engine::plist::PlistError or LevelImportError for
    // a missing file, a missing key, a wrong kind or sizes that do not fit the solution.
    LevelInfo CreateLevelInfoFromFile(const std::string& levelName);

    // The same read from an explicit content folder.
    static LevelInfo ReadLevelInfo(const std::filesystem::path& contentFolder,
                                   const std::string& levelName);

    // Appends the packs of the pack index and their puzzles to `catalogue`, each puzzle with
    // an all-"0" progress. What cannot be read is reported with Log.E and skipped; the rest
    // still loads. Returns the number of puzzles added.
    static int ImportInto(LevelsController& catalogue, const std::filesystem::path& contentFolder);

    // Longest puzzle name in bytes: its puzzle file, name + ".plist", must be a legal file name.
    static constexpr std::size_t MAX_NAME_BYTES = 255 - 6;

    // A puzzle name that may become a file name: not empty, at most MAX_NAME_BYTES, no path
    // separator, no "..", no NUL.
    static bool IsSafeLevelName(std::string_view name);

    std::string TypeName() const override { return "LevelsConvector"; }

protected:
    void Start() override;
};
