// A layer of guesses over a puzzle's marks: while the player tries a guess, the marks they make
// go on the board as usual but the layer remembers what each cell held before, so that the
// guesses can be kept (they become ordinary marks, one undo step) or dropped (every cell goes
// back). The save file never holds a guess: it is given the board without them. The layer
// lives in a file of its own beside the puzzle's undo history.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/UndoHistory.h"

class LevelInfo;

class GuessLayer {
public:
    // Per cell: NOT_GUESSED, or the mark ('0', '1' or '2') the cell held when the guessing
    // first changed it.
    static constexpr char NOT_GUESSED = '-';
    std::string base;

    bool active() const { return !base.empty(); }
    // Starts an empty layer over a board of `cells` cells.
    void Start(std::size_t cells) { base.assign(cells, NOT_GUESSED); }
    void Clear() { base.clear(); }
    // Cell `index` changes from `before` while guessing: the first change keeps what it held.
    void Note(int index, char before);
    // Whether cell `index` holds a guess now: guessed and different from what it held.
    bool Guessed(std::size_t index, std::string_view progress) const;
    // The board as it is without the guesses.
    std::string Without(std::string_view progress) const;
    // The guesses as ordinary changes, from what each cell held to its guess.
    UndoStep Changes(std::string_view progress) const;

    // The text form: the puzzle's name, its marks without the guesses and with them.
    std::string Encode(std::string_view name, std::string_view progress) const;
    struct Decoded {
        std::string name;
        std::string marks;    // without the guesses
        std::string guessed;  // with them
    };
    // Reads the text form; nothing and `error` set when it is not one for `cells` cells.
    static std::optional<Decoded> Decode(std::string_view text, std::size_t cells,
                                         std::string& error);
};

// The guess files: UndoHistory/NAME.guesses.json, named as the history is.
class GuessStore {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static std::filesystem::path FileFor(std::string_view name);
    // The layer of `level` put back on its marks: when the file's marks without guesses are
    // the level's marks, the guesses go on the board and the layer is returned. A file for other
    // marks (the board changed since) is removed; a damaged one is set aside with a time stamp.
    static std::optional<GuessLayer> Load(LevelInfo& level);
    // Writes the layer atomically (an inactive one removes the file). Throws engine::IoError.
    static void Save(const LevelInfo& level, const GuessLayer& layer);
    static void Remove(const LevelInfo& level);
};
