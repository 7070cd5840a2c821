// Catalogue-wide rules over parsed packs, and the fairness verdict of every puzzle.
#include "tools/gridmark-levels/lib/SourceCatalogue.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace gridmark::levels {
namespace {

// Turns a list of pack files into one judged catalogue. Each file is read whole and parsed, names
// are then compared across all packs, and each puzzle whose sides are in range is solved to see
// whether it is fair. Read, parse, naming and fairness problems are gathered as errors, so one bad
// file does not hide those of the next. The later passes keep pointers into the pack vector, so it
// has to be complete before they start.
bool ReadSource(const std::filesystem::path& file, std::string& text, std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        problem = "cannot read: " + ec.message();
        return false;
    }
    // Tested before the file is opened, so an oversized one is not loaded; exactly kMaxSourceBytes
    // still passes.
    if (size > kMaxSourceBytes) {
        problem = "file is larger than " + std::to_string(kMaxSourceBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open";
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    return true;
}

std::string Undetermined(const solver::Verdict& v) {
    int unknown = 0;
    for (auto c : v.lines.grid.cells) unknown += c == solver::Cell::Unknown;
    if (v.lines.contradiction) return "its clues contradict each other";
    std::string why = "line solving leaves " + std::to_string(unknown) + " cells undetermined";
    // With no solution counted and no giving up, the message ends at the number of undetermined
    // cells.
    if (v.search.count >= 2)
        why += ", and it has several solutions";
    else if (v.search.count == 1)
        why += " (its solution is unique, but needs guessing)";
    else if (v.search.gaveUp)
        why += " (the solution count search gave up)";
    return why;
}

}  // namespace

std::vector<std::filesystem::path> ListSourceFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Subfolders are not entered, and the extension match is case-sensitive: "a.TXT" is left
        // out.
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    // directory_iterator promises no order; sorting fixes which of two equal names counts as the
    // first.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return files;
}

SourceCatalogue LoadSourceCatalogue(const std::vector<std::filesystem::path>& files) {
    SourceCatalogue cat;
    for (const auto& file : files) {
        std::string text;
        std::string problem;
        if (!ReadSource(file, text, problem)) {
            cat.errors.push_back({file.string(), 0, "", problem});
            continue;
        }
        ParsedPack parsed = ParsePackSource(file.string(), text);
        cat.errors.insert(cat.errors.end(), parsed.errors.begin(), parsed.errors.end());
        // The pack is kept even when parsing reported errors, so its names and puzzles still go
        // through the checks below.
        cat.packs.push_back(std::move(parsed.pack));
    }

    std::map<std::string, const PackSource*> packNames;
    std::map<std::string, const PuzzleSource*> puzzleNames;
    for (const auto& pack : cat.packs) {
        if (!pack.name.empty()) {
            // emplace leaves an existing entry alone, so if three packs share a name, the second
            // and the third both point to the first.
            auto [it, fresh] = packNames.emplace(pack.name, &pack);
            if (!fresh)
                cat.errors.push_back(
                    {pack.file, pack.line, "",
                     "pack name \"" + pack.name + "\" is used by " + it->second->file + " too"});
        }
        for (const auto& puzzle : pack.puzzles) {
            auto [it, fresh] = puzzleNames.emplace(puzzle.name, &puzzle);
            if (!fresh)
                cat.errors.push_back({puzzle.file, puzzle.line, puzzle.name,
                                      "puzzle name is used at " + it->second->file + ":" +
                                          std::to_string(it->second->line) + " too"});
        }
    }

    for (const auto& pack : cat.packs) {
        for (const auto& puzzle : pack.puzzles) {
            if (puzzle.width < 1 || puzzle.height < 1 || puzzle.width > kMaxSide ||
                puzzle.height > kMaxSide)
                continue;
            // The pointer survives a move of the catalogue, but in a copy it would still refer to
            // the packs of the source object.
            JudgedPuzzle j{&puzzle, solver::Judge(puzzle.width, puzzle.height, puzzle.Result())};
            if (!j.verdict.fair)
                cat.errors.push_back({puzzle.file, puzzle.line, puzzle.name,
                                      "not fair: " + Undetermined(j.verdict)});
            cat.judged.push_back(std::move(j));
        }
    }
    // Stable, so errors on the same file and line stay in the order found: parsing, then naming,
    // then fairness.
    std::stable_sort(cat.errors.begin(), cat.errors.end(), [](const auto& a, const auto& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return cat;
}

std::vector<std::string> SizeClasses(int w, int h) {
    // The same tests as the level grid's size filter: SMALL multiplies, the others square w.
    std::vector<std::string> classes;
    // 12x5 gives 60 cells and a squared width of 144, so SMALL and MEDIUM; 5x30 gives 150 and 25,
    // so nothing. Width 19 (361) is still MEDIUM, 20 (400) is BIG.
    if (w * h < 100) classes.emplace_back("SMALL");
    if (w * w >= 100 && w * w <= 399) classes.emplace_back("MEDIUM");
    if (w * w >= 400) classes.emplace_back("BIG");
    return classes;
}

std::string SizeClassLabel(int w, int h) {
    std::string label;
    for (const auto& c : SizeClasses(w, h)) label += (label.empty() ? "" : "+") + c;
    return label.empty() ? "none" : label;
}

// An empty inner list prints nothing between its bars; a 0 appears only where the list holds one.
std::string FormatClues(const std::vector<std::vector<int>>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += " | ";
        for (std::size_t k = 0; k < lines[i].size(); ++k) {
            if (k) out += ' ';
            out += std::to_string(lines[i][k]);
        }
    }
    return out;
}

}  // namespace gridmark::levels
