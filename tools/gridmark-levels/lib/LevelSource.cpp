// Line-oriented parser of pack source files with precise, line-numbered messages.
#include "tools/gridmark-levels/lib/LevelSource.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Utf8.h"

namespace gridmark::levels {
namespace {

// Turns the text of one pack file into a ParsedPack, collecting errors instead of throwing.
// Parser::Run cuts the text into lines, and Line sends each to a handler chosen by the current
// state: pack line, level line, titles or grid. The puzzle being read gathers in cur_ until
// FinishPuzzle checks it and moves it into the pack. After an error the parser carries on in a
// state that lets later puzzles still be read, so callers must look at the error list before they
// use the pack.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Checks a title text: present, UTF-8, no control characters (it becomes one language line).
std::string TitleProblem(std::string_view text) {
    if (text.empty()) return "is empty";
    if (!engine::IsValidUtf8(text)) return "is not valid UTF-8";
    for (char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return "holds a control character";
    return "";
}

// An empty line is not a row, so a blank line can never count as part of a grid.
bool IsGridRow(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c != '#' && c != '.') return false;
    return true;
}

// The pack name a file name promises: "NN_<pack>.txt" gives <pack>, anything else nothing.
std::string PackNameFromFileName(std::string_view file) {
    const std::string base = std::filesystem::path(std::string(file)).filename().string();
    // "NN_" and ".txt" take 7 characters, so 8 is the shortest name that leaves one for the pack.
    // For 01_shapes.txt, 13 characters long, the result is the 6 characters from index 3,
    // "shapes".
    if (base.size() < 8 || base.substr(base.size() - 4) != ".txt") return "";
    if (!std::isdigit(static_cast<unsigned char>(base[0])) ||
        !std::isdigit(static_cast<unsigned char>(base[1])) || base[2] != '_')
        return "";
    return base.substr(3, base.size() - 7);
}

// Good for one parse, since Run moves the result out. It keeps views of the file name and the
// text, so both must outlive it; what it returns holds its own copies.
class Parser {
public:
    Parser(std::string_view file, std::string_view text) : file_(file), text_(text) {
        out_.pack.file = std::string(file);
    }

    ParsedPack Run() {
        if (text_.size() > kMaxSourceBytes) {
            Error(0, "", "file is larger than " + std::to_string(kMaxSourceBytes) + " bytes");
            return std::move(out_);
        }
        std::size_t pos = 0;
        int lineNo = 0;
        // The <= lets an empty text pass through once and end normally. The empty piece after a
        // final newline is not a line: "a\n" gives one line, while "a" without a newline is still
        // read.
        while (pos <= text_.size()) {
            const std::size_t end = text_.find('\n', pos);
            const std::string_view raw = text_.substr(
                pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
            ++lineNo;
            const bool last = end == std::string_view::npos;
            if (!(last && raw.empty())) Line(lineNo, raw);
            if (last) break;
            pos = end + 1;
        }
        // The last puzzle may end with the file instead of a blank line, so it is closed here.
        FinishPuzzle(lineNo);
        if (!sawPack_) Error(0, "", "no \"pack <name> open|closed\" line");
        return std::move(out_);
    }

private:
    enum class State { BeforePack, BetweenPuzzles, Header, Grid };

    void Error(int line, std::string puzzle, std::string message) {
        out_.errors.push_back({std::string(file_), line, std::move(puzzle), std::move(message)});
    }

    void Line(int lineNo, std::string_view raw) {
        // Tested on the untrimmed line, so a comment must start in the first column. It changes no
        // state and may therefore stand between titles or grid rows without ending the puzzle.
        if (!raw.empty() && raw.front() == ';') return;
        const std::string_view line = TrimRight(raw);
        // Blank lines matter only inside a puzzle: one ends a grid, but is an error among the
        // titles. Elsewhere they are ignored.
        if (line.empty()) {
            if (state_ == State::Header) {
                Error(lineNo, cur_.name, "blank line before the puzzle's grid");
                FinishPuzzle(lineNo);
            } else if (state_ == State::Grid) {
                FinishPuzzle(lineNo);
            }
            return;
        }
        switch (state_) {
            case State::BeforePack:
                PackLine(lineNo, line);
                return;
            case State::BetweenPuzzles:
                LevelLine(lineNo, line);
                return;
            case State::Header:
                // The first line made up of '#' and '.' ends the titles. There is no way back, so
                // a title placed below the grid is reported as a bad grid row.
                if (IsGridRow(line)) {
                    state_ = State::Grid;
                    GridRow(lineNo, line);
                } else {
                    HeaderLine(lineNo, line);
                }
                return;
            case State::Grid:
                // Without this test a forgotten blank line would make the next puzzle look like
                // broken rows of this one. The old puzzle is closed and the new one read as usual.
                if (line.starts_with("level ")) {
                    Error(lineNo, cur_.name, "a blank line must end the grid before \"level\"");
                    FinishPuzzle(lineNo);
                    LevelLine(lineNo, line);
                } else {
                    GridRow(lineNo, line);
                }
                return;
        }
    }

    void PackLine(int lineNo, std::string_view line) {
        // Both are set before the line is checked, so a malformed pack line gives its own message
        // without a second one about a missing pack line, and the puzzles below it are still
        // parsed.
        sawPack_ = true;
        state_ = State::BetweenPuzzles;
        out_.pack.line = lineNo;
        const auto words = Split(line);
        if (words.size() != 3 || words[0] != "pack" ||
            (words[2] != "open" && words[2] != "closed")) {
            Error(lineNo, "", "expected \"pack <name> open\" or \"pack <name> closed\"");
            return;
        }
        out_.pack.name = std::string(words[1]);
        out_.pack.open = words[2] == "open";
        if (!IsValidName(words[1]))
            Error(lineNo, "",
                  "pack name \"" + std::string(words[1]) + "\" must be 1 to " +
                      std::to_string(kMaxNameLength) + " characters of [a-z0-9_]");
        // A file name that does not follow the pattern promises "", which never equals the name
        // read here, so it is reported by the same test.
        const std::string promised = PackNameFromFileName(file_);
        if (promised != out_.pack.name)
            Error(lineNo, "",
                  "file of pack \"" + out_.pack.name + "\" must be named NN_" + out_.pack.name +
                      ".txt");
    }

    void LevelLine(int lineNo, std::string_view line) {
        const auto words = Split(line);
        if (words.size() != 2 || words[0] != "level") {
            Error(lineNo, "", "expected \"level <name>\"");
            // Skip the rest of this block so one typo gives one message.
            cur_ = PuzzleSource{};
            state_ = State::Grid;
            skipping_ = true;
            return;
        }
        cur_ = PuzzleSource{};
        skipping_ = false;
        cur_.file = std::string(file_);
        cur_.line = lineNo;
        cur_.name = std::string(words[1]);
        state_ = State::Header;
        // A bad name is reported but kept, so later messages about this puzzle can still show it.
        if (!IsValidName(cur_.name))
            Error(lineNo, cur_.name,
                  "puzzle name must be 1 to " + std::to_string(kMaxNameLength) +
                      " characters of [a-z0-9_]");
    }

    void HeaderLine(int lineNo, std::string_view line) {
        // A title line is a language code, a space and the title; a bare code is a title line
        // whose text is missing (trailing spaces are gone by now).
        const std::size_t space = line.find(' ');
        // Without a space, find gives npos and the whole line becomes the code, so a bare "de" is
        // recognised and then reported as an empty title.
        const std::string_view code = line.substr(0, space);
        const TitleLanguage* lang = nullptr;
        for (const auto& l : kTitleLanguages)
            if (l.code == code) lang = &l;
        if (!lang) {
            // Two lower-case letters look like a language code, so "it Croce" gets the list of
            // known codes; other text gets the general hint.
            if (code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
                std::islower(static_cast<unsigned char>(code[1])))
                Error(lineNo, cur_.name,
                      "unknown title language \"" + std::string(code) + "\" (known: " +
                          KnownCodes() + ")");
            else
                Error(lineNo, cur_.name,
                      "expected a title line such as \"en <title>\" or a grid row of '#' and "
                      "'.'");
            return;
        }
        const std::string codeText(lang->code);
        // The first title stays and the second is reported.
        if (cur_.titles.count(codeText)) {
            Error(lineNo, cur_.name, "second \"" + codeText + "\" title");
            return;
        }
        std::string_view text = space == std::string_view::npos ? "" : line.substr(space);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        const std::string problem = TitleProblem(text);
        // A refused title is not stored, so FinishPuzzle reports the same language as missing as
        // well.
        if (!problem.empty()) {
            Error(lineNo, cur_.name, "\"" + codeText + "\" title " + problem);
            return;
        }
        cur_.titles[codeText] = std::string(text);
    }

    static std::string KnownCodes() {
        std::string s;
        for (const auto& l : kTitleLanguages) {
            if (!s.empty()) s += ", ";
            s += l.code;
        }
        return s;
    }

    void GridRow(int lineNo, std::string_view line) {
        if (skipping_) return;
        if (!IsGridRow(line)) {
            Error(lineNo, cur_.name, "grid row must hold only '#' and '.'");
            rowsBad_ = true;
            return;
        }
        // The first row sets the width. After "#.." a row ".#" is reported as 2 cells wide against
        // 3, but is still added, so the row count stays true.
        if (!cur_.rows.empty() && line.size() != cur_.rows.front().size()) {
            Error(lineNo, cur_.name,
                  "grid row is " + std::to_string(line.size()) + " cells wide, the first row " +
                      std::to_string(cur_.rows.front().size()));
            rowsBad_ = true;
        }
        cur_.rows.emplace_back(line);
    }

    // Closes the current puzzle, if there is one; calling it between puzzles does nothing.
    // Problems found here concern the whole puzzle, so they carry the number of its "level" line.
    void FinishPuzzle(int) {
        if (state_ != State::Header && state_ != State::Grid) return;
        state_ = State::BetweenPuzzles;
        if (skipping_) {
            skipping_ = false;
            return;
        }
        for (const auto& l : kTitleLanguages)
            if (!cur_.titles.count(l.code))
                Error(cur_.line, cur_.name,
                      "missing \"" + std::string(l.code) + " <title>\" line (" +
                          std::string(l.name) + " title)");
        if (cur_.rows.empty()) {
            Error(cur_.line, cur_.name, "puzzle has no grid rows");
        } else {
            cur_.width = static_cast<int>(cur_.rows.front().size());
            cur_.height = static_cast<int>(cur_.rows.size());
            // Reported here, but the oversized puzzle still goes into the pack; the error list is
            // what marks it as unusable.
            if (cur_.width > kMaxSide || cur_.height > kMaxSide)
                Error(cur_.line, cur_.name,
                      "grid is " + std::to_string(cur_.width) + "x" + std::to_string(cur_.height) +
                          ", at most " + std::to_string(kMaxSide) + " cells on a side");
        }
        // A puzzle with a malformed row is left out, so the rows of those in the pack are equally
        // long and width times height matches their cells. Missing titles do not keep a puzzle
        // out.
        if (!rowsBad_) out_.pack.puzzles.push_back(std::move(cur_));
        cur_ = PuzzleSource{};
        rowsBad_ = false;
    }

    // Runs of spaces and tabs count as one gap, so no word is empty. The words are views into the
    // line and must be copied to be kept.
    static std::vector<std::string_view> Split(std::string_view line) {
        std::vector<std::string_view> words;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            if (i > start) words.push_back(line.substr(start, i - start));
        }
        return words;
    }

    std::string_view file_;
    std::string_view text_;
    ParsedPack out_;
    State state_ = State::BeforePack;
    bool sawPack_ = false;
    bool skipping_ = false;
    bool rowsBad_ = false;
    PuzzleSource cur_;
};

}  // namespace

std::string SourceError::Format() const {
    // Built by appending: g++ 12 misreports "literal" + std::string at -O3 (-Wrestrict).
    std::string s = file;
    if (line > 0) {
        s += ':';
        s += std::to_string(line);
    }
    s += ": ";
    if (!puzzle.empty()) {
        s += "puzzle ";
        s += puzzle;
        s += ": ";
    }
    s += message;
    return s;
}

// Rows are joined without separators: a 3x3 diagonal gives "100010001". The width and height must
// already be set, which the parser does when it closes the puzzle.
std::string PuzzleSource::Result() const {
    std::string out;
    out.reserve(static_cast<std::size_t>(width * height));
    for (const auto& row : rows)
        for (char c : row) out += c == '#' ? '1' : '0';
    return out;
}

bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // Plain ranges keep the test independent of the locale. Dots and slashes are out, so a name
    // cannot change the folder of a file named after it.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

ParsedPack ParsePackSource(std::string_view file, std::string_view text) {
    return Parser(file, text).Run();
}

}  // namespace gridmark::levels
