// Undo histories in the data folder: one file per puzzle, never inside the save file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/UndoHistory.h"

class LevelInfo;

class UndoStore {
public:
    // Folder under the data folder that holds the histories.
    static constexpr std::string_view FOLDER = "UndoHistory";
    // A history file larger than this is treated as damaged.
    static constexpr std::size_t MAX_FILE_BYTES = 8 * 1024 * 1024;

    // The file of the puzzle `name`: the name itself when it is plain letters, digits, '-' and
    // '_', otherwise its bytes in hexadecimal, so that no name can leave the folder; a name too
    // long for that keeps a prefix and a hash of the whole (engine::BoundedFileName).
    static std::filesystem::path FileFor(std::string_view name);

    struct Loaded {
        UndoHistory history;
        // Set when a file was there but could not be read as a history: where it was kept.
        std::optional<std::filesystem::path> setAside;
        // Set when a file was there but could not be opened (no permission, something other
        // than a regular file in its place): why, for the player. The file stays as it is, and
        // this run neither replaces nor removes it.
        std::string cannotOpen;
        // What was wrong with it, for the log.
        std::string problem;
    };
    // The history of `level`, fitted to its current marks (see UndoHistory::Reconcile). A
    // missing file gives an empty history; one that was read but is damaged is renamed aside
    // with a time stamp; one that cannot be opened is left as it is (see Loaded::cannotOpen).
    static Loaded Load(const LevelInfo& level);
    // Writes the history of `level` atomically; an empty one removes the file. Throws
    // engine::IoError when the file cannot be written (a symlink or anything but a regular file
    // in its place, UndoHistory/ a symlink). A file this run could not open is left alone.
    static void Save(const LevelInfo& level, const UndoHistory& history);
    // The same, the history recorded as reaching `marks` (the board without guesses on it).
    static void Save(const LevelInfo& level, const UndoHistory& history, std::string_view marks);
    // Removes the history of `level`; errors are logged.
    static void Remove(const LevelInfo& level);
    // Removes every puzzle's history (every mark was cleared); damaged files set aside stay.
    static void RemoveAll();
};
