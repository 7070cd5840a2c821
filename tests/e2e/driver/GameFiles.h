// What a run leaves behind, read with the game's own readers: the save file (the save-file
// layer), UI dumps and analytics lines (nlohmann-json), puzzles (the puzzle importer on the
// property-list reader) and the size of a screenshot.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/PackSavedData.h"

namespace e2e {

// A window rectangle in pixels, top-left origin, as the dump writes it.
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double centreX() const { return x + w / 2; }
    double centreY() const { return y + h / 2; }
    // The centre in whole pixels, as a script's tap takes it.
    std::pair<int, int> centre() const {
        return {static_cast<int>(centreX()), static_cast<int>(centreY())};
    }
};

// One dump-ui file.
class UiDump {
public:
    // Throws std::runtime_error naming the file when it is missing or not a JSON array.
    explicit UiDump(const std::filesystem::path& file);

    // The first entry whose path ends with `pathSuffix`; null when there is none.
    const nlohmann::json* Find(const std::string& pathSuffix) const;
    // Whether some entry's path contains `part` anywhere.
    bool AnyPathContains(const std::string& part) const;
    // Its rectangle; nothing when there is no such entry.
    std::optional<Rect> RectOf(const std::string& pathSuffix) const;
    // Its text; nothing when there is no such entry or it has no text.
    std::optional<std::string> TextOf(const std::string& pathSuffix) const;
    // Whether it is interactable; nothing when there is no such entry or it is no control.
    std::optional<bool> InteractableOf(const std::string& pathSuffix) const;
    // Every non-empty text, in dump order.
    std::vector<std::string> Texts() const;
    // The first path segment of every entry, each once, sorted.
    std::vector<std::string> Roots() const;
    // The scene of every entry, each once, sorted.
    std::vector<std::string> Scenes() const;
    // The board's cells in row-major order, one letter each: F filled, X crossed, . empty.
    std::string Cells() const;
    // The first entry that has this component.
    std::optional<Rect> FirstWithComponent(const std::string& component) const;
    const nlohmann::json& entries() const { return json_; }

private:
    nlohmann::json json_;
};

// A puzzle of the content folder, or a daily puzzle drawn from its date: its size and solution
// ("0"/"1", row-major).
struct Puzzle {
    std::string name;
    int w = 0, h = 0;
    std::string result;
    // The window point of the centre of cell (row i, column j) on `board`.
    std::pair<int, int> CellPoint(const Rect& board, int i, int j) const;
};
Puzzle ReadPuzzle(const std::string& name,
                  const std::filesystem::path& contentFolder = {});

// The packs of a save file. Throws (the reader's own error, naming what is wrong) when the file
// is missing or does not decode.
std::vector<PackSavedData> ReadSave(const std::filesystem::path& file);
// The progress of one puzzle in a list of packs; nothing when the list does not hold it.
std::optional<std::string> ProgressOf(const std::vector<PackSavedData>& packs,
                                      const std::string& level);
// One JSON object per line of an analytics file.
std::vector<nlohmann::json> ReadAnalytics(const std::filesystem::path& file);
// The events of an analytics file with this name ("event"), in order.
std::vector<nlohmann::json> EventsNamed(const std::filesystem::path& file, const std::string& name);
// Width and height of a PNG file; nothing when it is not one.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);

// "F" for a filled solution cell, "." for the rest.
std::string FilledCells(const std::string& result);

}  // namespace e2e
