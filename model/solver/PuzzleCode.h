// Puzzle codes: the short code of a generated puzzle ("G15x20-3-8KQ2M": size, grade, seed), the
// clue codes of the classic desktop game ("5x5:1/1.1/4/3/3/2/1/3/3/4": columns, then rows) and
// the .non text format, each read into a puzzle the game can play, or refused with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/solver/Solver.h"

namespace PuzzleCode {

// Longest code text read; longer input is refused before it is parsed.
constexpr std::size_t MAX_CODE_LENGTH = 8192;
// Sides of puzzles given by clues (what the solver's line representation holds).
constexpr int MAX_CLUE_SIDE = 50;
// Seeds of generated puzzles: five letters of base 32.
constexpr std::uint32_t SEED_LIMIT = 1u << 25;

struct Generated {
    int width = 0;
    int height = 0;
    int grade = 0;
    std::uint32_t seed = 0;
    bool operator==(const Generated&) const = default;
};

// "G15x20-3-8KQ2M". The seed is taken modulo SEED_LIMIT.
std::string Format(const Generated& code);
// Reads a generated puzzle's code (any letter case; spaces around it ignored; O, I and L read
// as 0, 1 and 1), or nothing when it is not one: sides 5..50, grade 1..5, five seed letters.
std::optional<Generated> ParseGenerated(std::string_view text);

// The classic desktop game's form of a set of clues: "WxH:" then the column clues and the row
// clues, runs joined by "." and lines by "/", an empty line as "0".
std::string FormatClues(const gridmark::solver::Clues& clues);

// Why a text gives no puzzle.
enum class Problem {
    None,
    Malformed,      // not a code of any known form (`detail` says what is wrong)
    TooLarge,       // a side beyond MAX_CLUE_SIDE
    NoSolution,     // the clues contradict each other
    ManySolutions,  // more than one picture fits the clues
    TooHard,        // the solver gave up before it could tell whether the solution is unique
};

// A puzzle read from a code, ready for the catalogue.
struct Puzzle {
    Problem problem = Problem::None;
    std::string detail;  // for Malformed: what was wrong, in English, for logs and tools
    // The puzzle's name in the catalogue: the generated code itself, or "C" + size + a digest of
    // the clues for a clue code.
    std::string name;
    // The code to give to someone else for this puzzle (the canonical form of what was read).
    std::string code;
    int width = 0;
    int height = 0;
    std::string result;  // '1' filled, '0' empty, row by row
    bool ok() const { return problem == Problem::None; }
};

// Reads any code the "Enter a code" field accepts: a generated puzzle's code or a clue code.
Puzzle Read(std::string_view text);
// The generated puzzle of a code.
Puzzle FromGenerated(const Generated& code);
// The one picture of a set of clues, found by the solver, or the problem with it.
Puzzle FromClues(const gridmark::solver::Clues& clues);

// The .non format: "width N", "height N", then "rows" and "columns" sections of one clue line
// each (runs separated by commas, "0" for an empty line; blank lines are skipped). Other lines
// ("title", "catalogue", "goal" ...) are allowed; `title`, when given, receives the quoted title.
// Throws std::invalid_argument with the line number and the fault for text that is not one.
gridmark::solver::Clues ParseNon(std::string_view text, std::string* title = nullptr);

// Short English words for a problem, for logs and tools ("has more than one solution").
std::string_view Describe(Problem problem);

}  // namespace PuzzleCode
