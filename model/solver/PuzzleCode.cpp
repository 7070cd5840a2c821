// Reading and writing puzzle codes; clue codes and .non files are solved by the model's solver.
#include "model/solver/PuzzleCode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/solver/Generator.h"

namespace PuzzleCode {

namespace solver = gridmark::solver;

namespace {

// Crockford's base 32: no I, L, O or U, so that a code read aloud or copied by hand survives.
constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Five base-32 digits carry 25 bits, exactly the range below SEED_LIMIT (32^5 = 2^25), so this
// count and that limit must change together.
constexpr int kSeedLetters = 5;
// Search nodes the uniqueness check may spend on a clue code before it gives up.
constexpr long kSearchBudget = 200'000;

// Gives the value 0 to 31 of a digit, or -1 for a character outside the alphabet. Upper-casing
// comes first so that the look-alike swaps below also catch 'o', 'i' and 'l'; the cast to unsigned
// char is needed because toupper is undefined for negative values.
int DigitOf(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const auto at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Returns a narrower view of the same characters, so the result lives only as long as the text
// behind it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A whole number of at most four digits at the start of `s`, consumed.
std::optional<int> TakeNumber(std::string_view& s) {
    // The scan goes on to a fifth digit so that "12345" is refused whole instead of being read as
    // 1234 with a 5 left over. On refusal `s` is left as it was.
    std::size_t n = 0;
    while (n < s.size() && n < 5 && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
    if (n == 0 || n > 4) return std::nullopt;
    int v = 0;
    // With one to four digits checked above, the value is at most 9999, so the conversion cannot
    // fail or overflow and its result needs no test.
    std::from_chars(s.data(), s.data() + n, v);
    s.remove_prefix(n);
    return v;
}

// The multiplication wraps modulo 2^64 by design. Reading bytes as unsigned char keeps those above
// 127 from being sign-extended, so the digest does not depend on whether char is signed.
std::uint64_t Digest(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

Puzzle Refused(Problem problem, std::string detail = {}) {
    Puzzle p;
    p.problem = problem;
    p.detail = std::move(detail);
    return p;
}

// One line's runs from a text like "1.3.2" (separator '.') or "1,3,2" (separator ',').
std::optional<std::vector<int>> ParseRuns(std::string_view text, char separator) {
    text = Trim(text);
    std::vector<int> runs;
    // A blank clue counts as an empty line, so "1//2" holds three clues with the middle one [0].
    if (text.empty()) return std::vector<int>{0};
    while (true) {
        text = Trim(text);
        auto v = TakeNumber(text);
        if (!v) return std::nullopt;
        runs.push_back(*v);
        text = Trim(text);
        if (text.empty()) break;
        if (text.front() != separator) return std::nullopt;
        // Once a separator is consumed the loop demands another number, which is why "3." and
        // "1..2" are refused.
        text.remove_prefix(1);
    }
    // [0] stands for an empty line; zeros beside real runs say nothing.
    std::erase(runs, 0);
    // "0" and "0.0" both end up as [0] and "0.2.0" as [2], so different spellings of one clue
    // compare equal and are written out alike.
    if (runs.empty()) runs.push_back(0);
    return runs;
}

}  // namespace

std::string Format(const Generated& code) {
    std::string seed(kSeedLetters, '0');
    // Digits are filled from the right and the unused places keep their '0': seed 33 leaves 1,
    // then 33 / 32 = 1, giving "00011".
    std::uint32_t v = code.seed % SEED_LIMIT;
    for (int i = kSeedLetters - 1; i >= 0; --i, v /= 32)
        seed[static_cast<std::size_t>(i)] = kDigits[v % 32];
    std::string text = "G";  // appended: GCC 12 warns (-Wrestrict) on "G" + a temporary
    text += std::to_string(code.width) + "x" + std::to_string(code.height) + "-" +
            std::to_string(code.grade) + "-" + seed;
    return text;
}

// Consumes the text from left to right, each step checking the character that must follow before
// removing it. TakeNumber skips no spaces, so blanks inside the code are refused while those
// around it are trimmed.
std::optional<Generated> ParseGenerated(std::string_view text) {
    text = Trim(text);
    if (text.empty() || (text.front() != 'G' && text.front() != 'g')) return std::nullopt;
    text.remove_prefix(1);
    Generated g;
    auto w = TakeNumber(text);
    if (!w || text.empty() || (text.front() != 'x' && text.front() != 'X')) return std::nullopt;
    text.remove_prefix(1);
    auto h = TakeNumber(text);
    if (!h || text.empty() || text.front() != '-') return std::nullopt;
    text.remove_prefix(1);
    auto grade = TakeNumber(text);
    if (!grade || text.empty() || text.front() != '-') return std::nullopt;
    text.remove_prefix(1);
    // The exact length also bounds the seed: five digits give at most 2^25 - 1, so the sum below
    // cannot overflow.
    if (text.size() != kSeedLetters) return std::nullopt;
    std::uint32_t seed = 0;
    for (char c : text) {
        const int d = DigitOf(c);
        if (d < 0) return std::nullopt;
        // Reverses the loop in Format: "00011" gives 1, then 1 * 32 + 1 = 33.
        seed = seed * 32 + static_cast<std::uint32_t>(d);
    }
    if (*w < solver::kMinSide || *w > solver::kMaxSide || *h < solver::kMinSide ||
        *h > solver::kMaxSide || *grade < 1 || *grade > 5)
        return std::nullopt;
    g.width = *w;
    g.height = *h;
    g.grade = *grade;
    g.seed = seed;
    return g;
}

// Columns must come before rows, because Read tells them apart only by their position in the list.
std::string FormatClues(const solver::Clues& clues) {
    std::string out = std::to_string(clues.width) + "x" + std::to_string(clues.height) + ":";
    bool first = true;
    auto line = [&](const std::vector<int>& runs) {
        if (!first) out += '/';
        first = false;
        for (std::size_t k = 0; k < runs.size(); ++k) {
            if (k) out += '.';
            out += std::to_string(runs[k]);
        }
    };
    for (const auto& c : clues.cols) line(c);
    for (const auto& r : clues.rows) line(r);
    return out;
}

Puzzle FromGenerated(const Generated& code) {
    const auto made = solver::GeneratePuzzle(code.width, code.height, code.grade, code.seed);
    Puzzle p;
    p.code = Format(code);
    p.name = p.code;
    // GeneratePuzzle clamps its sides, so the sizes are taken from what it made and agree with the
    // length of `result`.
    p.width = made.width;
    p.height = made.height;
    p.result = made.result;
    return p;
}

// The checks run from cheap to costly, and their order matters: both solvers below require
// well-formed clues, so nothing may reach them before CluesAreWellFormed has passed.
Puzzle FromClues(const solver::Clues& clues) {
    if (clues.width < 1 || clues.height < 1 || clues.width > MAX_CLUE_SIDE ||
        clues.height > MAX_CLUE_SIDE)
        return Refused(Problem::TooLarge, "sides must be 1 to " + std::to_string(MAX_CLUE_SIDE));
    if (!solver::CluesAreWellFormed(clues))
        return Refused(Problem::NoSolution, "a clue does not fit its line");
    // The sums of filled cells over the rows and over the columns must agree.
    long rowSum = 0, colSum = 0;
    for (const auto& r : clues.rows)
        for (int v : r) rowSum += v;
    for (const auto& c : clues.cols)
        for (int v : c) colSum += v;
    // Each filled cell is counted once in its row and once in its column, so unequal sums rule out
    // every picture without any solving.
    if (rowSum != colSum)
        return Refused(Problem::NoSolution, "rows and columns fill different counts");

    solver::Grid solution;
    // Line logic fixes only cells that every solution shares, so a grid it completes is the one
    // solution and the search can be skipped.
    const auto lines = solver::SolveByLines(clues);
    if (lines.contradiction) return Refused(Problem::NoSolution);
    if (lines.complete) {
        solution = lines.grid;
    } else {
        // Finding two solutions is enough to refuse the clues, so the search need not count
        // further.
        const auto search = solver::CountSolutions(clues, 2, kSearchBudget);
        // The order of these tests matters. Two solutions settle the matter even if the budget ran
        // out, but after giving up a count of 0 or 1 proves nothing, so `gaveUp` must be tested
        // before the count is believed. Past all three, exactly one solution is left for front().
        if (search.count >= 2) return Refused(Problem::ManySolutions);
        if (search.gaveUp) return Refused(Problem::TooHard);
        if (search.count == 0) return Refused(Problem::NoSolution);
        solution = search.solutions.front();
    }
    Puzzle p;
    p.width = clues.width;
    p.height = clues.height;
    p.result.assign(static_cast<std::size_t>(p.width * p.height), '0');
    for (std::size_t k = 0; k < p.result.size(); ++k)
        if (solution.cells[k] == solver::Cell::Filled) p.result[k] = '1';
    // Written from the parsed clues and not from the text read, so codes differing only in spaces,
    // leading zeros or extra zero runs share one code, and through the digest one name.
    p.code = FormatClues(clues);
    std::string digest(8, '0');
    std::uint64_t d = Digest(p.code);
    // Eight digits of five bits each keep the low 40 bits of the 64-bit digest.
    for (int i = 7; i >= 0; --i, d /= 32) digest[static_cast<std::size_t>(i)] = kDigits[d % 32];
    // Built piece by piece and moved in: GCC 12 warns (-Wrestrict) on chains of temporaries
    // and on assigning a literal here.
    std::string name(1, 'C');
    name += std::to_string(p.width);
    name += 'x';
    name += std::to_string(p.height);
    name += '-';
    name += digest;
    p.name = std::move(name);
    return p;
}

Puzzle Read(std::string_view text) {
    // The length is tested before trimming, so surrounding spaces count towards the limit.
    if (text.size() > MAX_CODE_LENGTH) return Refused(Problem::Malformed, "the code is too long");
    text = Trim(text);
    if (auto generated = ParseGenerated(text)) return FromGenerated(*generated);
    // A clue code starts with a digit, so a leading G can only mean a mistyped generated code and
    // earns a more helpful message than the general one.
    if (!text.empty() && (text.front() == 'G' || text.front() == 'g'))
        return Refused(Problem::Malformed,
                       "a generated puzzle's code is G, width x height, grade 1-5 and five "
                       "letters, sides 5 to 50");
    // "WxH:columns/rows"
    std::string_view s = text;
    auto w = TakeNumber(s);
    if (!w || s.empty() || (s.front() != 'x' && s.front() != 'X'))
        return Refused(Problem::Malformed, "not a puzzle code");
    s.remove_prefix(1);
    auto h = TakeNumber(s);
    if (!h || s.empty() || s.front() != ':')
        return Refused(Problem::Malformed, "not a puzzle code");
    s.remove_prefix(1);
    // Checking the sides first keeps *w + *h at 100 or less, which bounds the clue list built
    // below.
    if (*w < 1 || *h < 1 || *w > MAX_CLUE_SIDE || *h > MAX_CLUE_SIDE)
        return Refused(Problem::TooLarge, "sides must be 1 to " + std::to_string(MAX_CLUE_SIDE));
    std::vector<std::vector<int>> lines;
    while (true) {
        // Without a further slash `slash` is npos, and substr then takes all that is left as the
        // last clue.
        const auto slash = s.find('/');
        auto runs = ParseRuns(s.substr(0, slash), '.');
        if (!runs)
            return Refused(Problem::Malformed, "clue " + std::to_string(lines.size() + 1) +
                                                   " is not runs joined by dots");
        lines.push_back(std::move(*runs));
        // Tested inside the loop so that a long row of slashes stops at the first surplus clue.
        if (lines.size() > static_cast<std::size_t>(*w + *h))
            return Refused(Problem::Malformed, "more clues than columns and rows");
        // The test comes after the clue is stored, so a final slash adds one more empty clue:
        // "1x1:/" has two, one for the column and one for the row.
        if (slash == std::string_view::npos) break;
        s.remove_prefix(slash + 1);
    }
    if (lines.size() != static_cast<std::size_t>(*w + *h))
        return Refused(Problem::Malformed, "expected " + std::to_string(*w + *h) +
                                               " clues, found " + std::to_string(lines.size()));
    solver::Clues clues;
    clues.width = *w;
    clues.height = *h;
    // In a 5x5 code the first five of the ten clues are columns and the last five rows.
    clues.cols.assign(lines.begin(), lines.begin() + *w);
    clues.rows.assign(lines.begin() + *w, lines.end());
    return FromClues(clues);
}

// Reads line by line, with `section` saying where a clue line belongs. `title` is written as soon
// as its line is met, so it may already be changed when a later line throws.
solver::Clues ParseNon(std::string_view text, std::string* title) {
    if (text.size() > 1'000'000) throw std::invalid_argument("the file is larger than 1 MB");
    solver::Clues clues;
    enum class Section { None, Rows, Columns } section = Section::None;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("line " + std::to_string(lineNo) + ": " + why);
    };
    std::size_t pos = 0;
    // A last line without a newline sets `pos` to size + 1, which ends the loop. Text ending in a
    // newline gets one more pass over an empty line, which is skipped.
    while (pos <= text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A UTF-8 byte order mark left in place would become part of the first keyword, and a
        // "width" there would be passed over as unknown.
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        line = Trim(line);
        if (line.starts_with('#')) continue;
        const auto space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
        // The number must be all that follows the keyword, so "width 5 5" fails. `fail` always
        // throws, so `v` holds a value at the return.
        auto sizeOf = [&]() {
            std::string_view r = rest;
            auto v = TakeNumber(r);
            if (!v || !Trim(r).empty() || *v < 1 || *v > MAX_CLUE_SIDE)
                fail(std::string(word) + " must be a whole number from 1 to " +
                     std::to_string(MAX_CLUE_SIDE));
            return *v;
        };
        auto* lines = section == Section::Rows      ? &clues.rows
                      : section == Section::Columns ? &clues.cols
                                                    : nullptr;
        const std::size_t want = section == Section::Rows ? static_cast<std::size_t>(clues.height)
                                                          : static_cast<std::size_t>(clues.width);
        // Only a line starting with a digit is a clue, and only while its section is short of
        // `want`. A surplus clue falls through to the error at the end of the keyword chain.
        if (lines && lines->size() < want && !line.empty() &&
            std::isdigit(static_cast<unsigned char>(line.front()))) {
            auto runs = ParseRuns(line, ',');
            if (!runs) fail("a clue is whole numbers separated by commas");
            lines->push_back(std::move(*runs));
            continue;
        }
        // Blank lines, like '#' lines, leave the section open, while any other line that is not a
        // clue closes it. A closed section that already holds clues cannot be opened again.
        if (line.empty()) continue;
        section = Section::None;
        if (word == "width") {
            clues.width = sizeOf();
        } else if (word == "height") {
            clues.height = sizeOf();
        } else if (word == "rows" || word == "columns") {
            // The sizes must be known by now because they set how many clue lines each section
            // takes.
            if (clues.width == 0 || clues.height == 0)
                fail("width and height come before the clues");
            auto& target = word == "rows" ? clues.rows : clues.cols;
            if (!target.empty()) fail(std::string(word) + " given twice");
            section = word == "rows" ? Section::Rows : Section::Columns;
        } else if (word == "title" && title) {
            std::string_view t = rest;
            // The quotes are dropped only as a pair; the length test keeps a lone quote mark from
            // counting as both ends.
            if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
            *title = std::string(t.substr(0, 200));
        } else if (std::isdigit(static_cast<unsigned char>(line.front()))) {
            fail("a clue line outside the rows and columns sections, or one too many");
        }
        // Any other keyword (catalogue, by, copyright, license, goal, color ...) is not needed.
    }
    if (clues.width == 0 || clues.height == 0)
        throw std::invalid_argument("width and height are missing");
    // Compared with the sizes as they stand at the end, since a later width or height line
    // replaces an earlier one even after the clues.
    if (clues.rows.size() != static_cast<std::size_t>(clues.height))
        throw std::invalid_argument("expected " + std::to_string(clues.height) + " rows, found " +
                                    std::to_string(clues.rows.size()));
    if (clues.cols.size() != static_cast<std::size_t>(clues.width))
        throw std::invalid_argument("expected " + std::to_string(clues.width) + " columns, found " +
                                    std::to_string(clues.cols.size()));
    return clues;
}

// The phrases are predicates, meant to follow the name of a code or file.
std::string_view Describe(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "is a puzzle";
        case Problem::Malformed:
            return "is not a puzzle code";
        case Problem::TooLarge:
            // The size is spelled out here, so it must be changed along with MAX_CLUE_SIDE.
            return "is larger than 50 x 50";
        case Problem::NoSolution:
            return "has no solution";
        case Problem::ManySolutions:
            return "has more than one solution";
        case Problem::TooHard:
            return "is too hard to prove it has only one solution";
    }
    // Reached only for a value outside the enumerators; the switch has no default case.
    return "";
}

}  // namespace PuzzleCode
