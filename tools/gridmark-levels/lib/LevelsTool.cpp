// Commands of gridmark-levels; the catalogue is checked as a whole before anything is written.
#include "tools/gridmark-levels/lib/LevelsTool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/platform/AtomicFile.h"
#include "model/print/PuzzleSheet.h"
#include "model/solver/PuzzleCode.h"
#include "tools/gridmark-levels/lib/LevelsBuilder.h"
#include "tools/gridmark-levels/lib/SourceCatalogue.h"

namespace gridmark::levels {
namespace {

namespace fs = std::filesystem;

// Picks a command by the first argument; each command parses its own options, sends results to
// `out` and complaints to `err`, and returns the exit code. That is 0 for success, 1 for trouble
// with a puzzle or with the files of import and export, and 2 for bad usage or for sources and
// assets that cannot be read or written. Check, Build and Stats go through ParseOptions and Load,
// which fills a SourceCatalogue with packs, judged puzzles and errors. Build writes only after the
// whole catalogue has passed, Export loads it just to find one name, and Import works from a
// single clue file.
constexpr const char* kUsage =
    "usage: gridmark-levels build [--src DIR] [--out ASSETS]\n"
    "       gridmark-levels check [--src DIR] [files...]\n"
    "       gridmark-levels stats [--src DIR]\n"
    "       gridmark-levels import FILE.non [--name NAME]\n"
    "       gridmark-levels export PUZZLE [--src DIR] [--pdf FILE] [--png FILE]\n"
    "                              [--paper a4|letter]\n"
    "  build  checks every source, then writes ASSETS/Levels and the level_ lines of\n"
    "         every ASSETS/languages file; writes nothing on any problem\n"
    "  check  checks the sources (every puzzle needs a title in en, ru, de, fr, es, pt)\n"
    "         and prints each puzzle's size, class, clues and grade\n"
    "  stats  prints puzzle totals per pack and per size class\n"
    "  import solves a .non file's clues and prints the puzzle as a source entry (level\n"
    "         NAME, default the file's stem), or says why it has no single solution\n"
    "  export writes a puzzle (a name from the sources, or a puzzle code) for print: a PDF\n"
    "         of its clues and empty grid with the solution on page 2, and a PNG; FILE\n"
    "         defaults to PUZZLE.pdf and PUZZLE.png, the paper to A4 (Letter in US locales)\n"
    "  DIR defaults to assets-src/levels, ASSETS to assets\n";

// What ParseOptions found. A non-empty `problem` means the other fields must not be used; empty
// `files` means the folder `src` is listed instead.
struct Options {
    fs::path src = "assets-src/levels";
    fs::path out = "assets";
    std::vector<fs::path> files;
    std::string problem;
};

// Starts at 1 because args[0] is the command, and stops at the first problem. An option that a
// command does not allow is reported like an unknown one: "check --out x" gives "unknown option
// --out".
Options ParseOptions(const std::vector<std::string>& args, bool allowFiles, bool allowOut = false) {
    Options o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--src") {
            if (i + 1 >= args.size()) {
                o.problem = "--src needs a folder";
                return o;
            }
            // The increment consumes the value, so the loop does not meet it again as a file name.
            o.src = args[++i];
        } else if (a == "--out" && allowOut) {
            if (i + 1 >= args.size()) {
                o.problem = "--out needs a folder";
                return o;
            }
            o.out = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            o.problem = "unknown option " + a;
            return o;
        } else if (allowFiles) {
            o.files.emplace_back(a);
        } else {
            o.problem = "unexpected argument " + a;
            return o;
        }
    }
    return o;
}

// Returns false only when there is no list of files to read. Problems inside the files end up in
// cat.errors and still return true, so a caller that cares has to ask cat.ok() as well. Files
// named on the command line take the place of the folder listing.
bool Load(const Options& o, SourceCatalogue& cat, std::ostream& err) {
    std::vector<fs::path> files = o.files;
    if (files.empty()) {
        try {
            files = ListSourceFiles(o.src);
        } catch (const fs::filesystem_error& e) {
            err << "gridmark-levels: cannot list " << o.src.string() << ": " << e.code().message()
                << "\n";
            return false;
        }
        // Stopping here also keeps Build away from its stale file sweep when a wrong folder yields
        // no pack files; with no puzzles to keep, the sweep would remove every puzzle file.
        if (files.empty()) {
            err << "gridmark-levels: no pack files (*.txt) in " << o.src.string() << "\n";
            return false;
        }
    }
    cat = LoadSourceCatalogue(files);
    return true;
}

// Works with or without a final newline: "a\nb\n" and "a\nb" both give two lines, with no empty
// third one.
void Indent(std::ostream& out, const std::string& block) {
    std::size_t pos = 0;
    while (pos < block.size()) {
        const std::size_t end = block.find('\n', pos);
        // On a last line without a newline `end` is npos; the count is then huge and substr cuts
        // it to what is left.
        out << "    " << block.substr(pos, end - pos) << "\n";
        if (end == std::string::npos) break;
        pos = end + 1;
    }
}

// A fair puzzle gets its heading, grade and clues. An unfair one goes on to show why, from the
// strongest reason down: contradicting clues, cells that line solving leaves open, then what the
// search for solutions found.
void PrintPuzzle(const JudgedPuzzle& j, std::ostream& out) {
    const PuzzleSource& p = *j.puzzle;
    const solver::Verdict& v = j.verdict;
    out << p.name << " (" << p.file << ":" << p.line << ") " << p.width << "x" << p.height << " "
        << SizeClassLabel(p.width, p.height);
    if (v.fair) {
        out << "  fair, grade " << v.grade << "\n";
    } else {
        out << "  NOT FAIR\n";
    }
    out << "  rows: " << FormatClues(v.clues.rows) << "\n";
    out << "  cols: " << FormatClues(v.clues.cols) << "\n";
    if (v.fair) return;
    if (v.lines.contradiction) {
        // Returns here because the grid and the search results below would explain nothing about
        // clues that cannot be met.
        out << "  the clues contradict each other\n";
        return;
    }
    int unknown = 0;
    // Each comparison adds 0 or 1; a 3x3 diagonal, where no cell can be settled, counts 9.
    for (auto c : v.lines.grid.cells) unknown += c == solver::Cell::Unknown;
    out << "  after line solving (" << v.lines.sweeps << " sweeps), " << unknown
        << " cells (?) stay undetermined:\n";
    Indent(out, solver::Render(v.lines.grid));
    const solver::Grid drawn = solver::GridOf(p.width, p.height, p.Result());
    if (v.search.count >= 2) {
        out << "  several solutions; another one than the drawing:\n";
        // The solutions found may include the drawing itself, so the first one that differs is
        // shown, and one is enough to prove the point.
        for (const auto& s : v.search.solutions) {
            if (s != drawn) {
                Indent(out, solver::Render(s));
                break;
            }
        }
    } else if (v.search.count == 1) {
        // A single solution is not sufficient for a fair puzzle: line solving has to reach it
        // without trying cells out.
        out << "  the solution is unique, but reaching it needs guessing\n";
    } else if (v.search.gaveUp) {
        // Reached only when no solution was counted; a search that had already found two is
        // reported as "several solutions" above.
        out << "  the solution count search gave up after " << v.search.nodes << " nodes\n";
    }
}

void PrintErrors(const SourceCatalogue& cat, std::ostream& err) {
    for (const auto& e : cat.errors) err << e.Format() << "\n";
}

// Prints every judged puzzle before the error list, so a problem in one does not hide the others.
// Unfair puzzles are among cat.errors, which is how they turn the exit code to 1.
int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Options o = ParseOptions(args, true);
    if (!o.problem.empty()) {
        err << "gridmark-levels: " << o.problem << "\n" << kUsage;
        return 2;
    }
    SourceCatalogue cat;
    if (!Load(o, cat, err)) return 2;
    int fair = 0;
    for (const auto& j : cat.judged) {
        PrintPuzzle(j, out);
        fair += j.verdict.fair;
    }
    out << cat.judged.size() << " puzzles, " << fair << " fair, " << cat.errors.size()
        << " problems\n";
    PrintErrors(cat, err);
    return cat.ok() ? 0 : 1;
}

// The current text of an output file, "" when it does not exist yet.
bool ReadCurrent(const fs::path& path, std::string& text, std::ostream& err) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        // A language file that is not there yet is normal on a first build and counts as empty.
        text.clear();
        return true;
    }
    try {
        text = engine::ReadWholeFile(path, kMaxLanguageFileBytes);
        return true;
    } catch (const engine::IoError& e) {
        // Unlike a missing file this must stop the build: going on with empty text would rewrite
        // the file without its other lines.
        err << "gridmark-levels: " << e.what() << "\n";
        return false;
    }
}

// Keeps to a strict order: check all sources, read the current language files, compose every
// output in memory, and only then touch the disk. Any return before the `try` block that writes
// leaves the assets as they were.
int Build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Options o = ParseOptions(args, false, true);
    if (!o.problem.empty()) {
        err << "gridmark-levels: " << o.problem << "\n" << kUsage;
        return 2;
    }
    SourceCatalogue cat;
    if (!Load(o, cat, err)) return 2;
    if (!cat.ok()) {
        PrintErrors(cat, err);
        err << "gridmark-levels: " << cat.errors.size() << " problems, nothing written\n";
        return 1;
    }
    std::map<std::string, std::string> current;
    for (const auto& language : kTitleLanguages) {
        const std::string rel = LanguagePath(language);
        // current[rel] creates the map entry and ReadCurrent fills it in place, so BuildOutputs
        // finds one text per language, empty or not.
        if (!ReadCurrent(o.out / rel, current[rel], err)) {
            err << "gridmark-levels: nothing written\n";
            return 2;
        }
    }
    const auto files = BuildOutputs(cat.packs, current);

    int written = 0;
    int unchanged = 0;
    int removed = 0;
    // A failure from here on returns 2 and leaves what was already written. Running again is
    // enough to finish: files that already match are skipped and the rest are written.
    try {
        fs::create_directories(o.out / kPuzzleFolder);
        fs::create_directories(o.out / kLanguageFolder);
        for (const auto& [rel, content] : files) {
            const fs::path path = o.out / rel;
            std::error_code ec;
            // Comparing sizes first avoids reading files that must differ, and lets the content
            // size serve as the read limit. If the size cannot be had, the error value does not
            // match and the file is written. Skipping equal files keeps their timestamps, so a
            // repeated build reports "wrote 0 files".
            if (fs::exists(path, ec) && fs::file_size(path, ec) == content.size() &&
                engine::ReadWholeFile(path, content.size()) == content) {
                ++unchanged;
                continue;
            }
            engine::WriteFileAtomic(path, content, engine::FinalSymlink::Follow);
            ++written;
        }
        // Puzzles renamed or removed from the sources leave no file behind.
        for (const auto& entry : fs::directory_iterator(o.out / kPuzzleFolder)) {
            // Joined with "/" by hand because the keys of `files` use it on every platform, while
            // a path may print with another separator. A mismatch here would make every puzzle
            // file look stale.
            const std::string rel =
                std::string(kPuzzleFolder) + "/" + entry.path().filename().string();
            // Only .plist files directly in the puzzle folder are candidates; subfolders and files
            // of other kinds stay.
            if (entry.is_regular_file() && entry.path().extension() == ".plist" &&
                !files.count(rel)) {
                fs::remove(entry.path());
                ++removed;
            }
        }
    } catch (const std::exception& e) {
        err << "gridmark-levels: " << e.what() << "\n";
        return 2;
    }
    out << cat.packs.size() << " packs, " << cat.judged.size() << " puzzles: wrote " << written
        << " files, " << unchanged << " unchanged, removed " << removed << " stale\n";
    return 0;
}

// Prints one row per pack, then totals over all packs by size class and by grade. Source problems
// do not stop the table; they are listed after it and make the exit code 1.
int Stats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Options o = ParseOptions(args, false);
    if (!o.problem.empty()) {
        err << "gridmark-levels: " << o.problem << "\n" << kUsage;
        return 2;
    }
    SourceCatalogue cat;
    if (!Load(o, cat, err)) return 2;
    // Keyed by address: j.puzzle points at the puzzles inside cat.packs, so the lookup with &p
    // below works only while `cat` stays in place and the loops take references, not copies.
    std::map<const PuzzleSource*, const solver::Verdict*> verdicts;
    for (const auto& j : cat.judged) verdicts[j.puzzle] = &j.verdict;

    const char* classes[] = {"SMALL", "MEDIUM", "BIG", "none"};
    std::map<std::string, int> totalByClass;
    int total = 0;
    int totalFair = 0;
    out << "pack                  state   puzzles  SMALL MEDIUM    BIG   fair  max grade\n";
    for (const auto& pack : cat.packs) {
        std::map<std::string, int> byClass;
        int fair = 0;
        int maxGrade = 0;
        for (const auto& p : pack.puzzles) {
            const auto inClasses = SizeClasses(p.width, p.height);
            // A puzzle counts once in each class it belongs to, so the class columns of a row may
            // add up to more than its puzzles. Those in no class are counted under "none", which
            // appears only in the totals.
            for (const auto& c : inClasses) ++byClass[c];
            if (inClasses.empty()) ++byClass["none"];
            // A puzzle without a verdict counts as not fair. The highest grade covers fair puzzles
            // only and stays 0 when there are none.
            if (auto it = verdicts.find(&p); it != verdicts.end() && it->second->fair) {
                ++fair;
                maxGrade = std::max(maxGrade, it->second->grade);
            }
        }
        char line[160];
        // The widths follow the heading printed above. %-20s pads but does not cut, so a longer
        // pack name shifts its row; snprintf keeps the whole row within the buffer.
        std::snprintf(line, sizeof line, "%-20s  %-6s  %7zu  %5d %6d %6d  %5d  %9d\n",
                      pack.name.c_str(), pack.open ? "open" : "closed", pack.puzzles.size(),
                      byClass["SMALL"], byClass["MEDIUM"], byClass["BIG"], fair, maxGrade);
        out << line;
        for (const auto& [c, n] : byClass) totalByClass[c] += n;
        total += static_cast<int>(pack.puzzles.size());
        totalFair += fair;
    }
    out << "total: " << cat.packs.size() << " packs, " << total << " puzzles, " << totalFair
        << " fair\n";
    out << "per size class (a wide, low puzzle can be in two, a tall, narrow one in none):\n";
    // Goes through the fixed list to print from small to big; the map itself would give BIG first.
    // A class with no puzzles prints 0.
    for (const char* c : classes) out << "  " << c << ": " << totalByClass[c] << "\n";
    // Indexed by the grade itself, so slot 0 is unused; the range test below keeps any other grade
    // from writing outside the array.
    int byGrade[6] = {};
    for (const auto& j : cat.judged)
        if (j.verdict.fair && j.verdict.grade >= 1 && j.verdict.grade <= 5)
            ++byGrade[j.verdict.grade];
    out << "per grade (1 easiest, 5 hardest):\n";
    for (int g = 1; g <= 5; ++g) out << "  " << g << ": " << byGrade[g] << "\n";
    PrintErrors(cat, err);
    return cat.ok() ? 0 : 1;
}

}  // namespace

// The puzzle of a .non file, solved from its clues, as a source entry for a pack file.
int Import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, name;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A --name without a value after it fails this test and ends in the usage message, as does
        // a second file.
        if (args[i] == "--name" && i + 1 < args.size()) {
            name = args[++i];
        } else if (file.empty() && !args[i].starts_with("--")) {
            file = args[i];
        } else {
            err << "gridmark-levels: import takes one .non file and --name NAME\n" << kUsage;
            return 2;
        }
    }
    if (file.empty()) {
        err << "gridmark-levels: import needs a .non file\n" << kUsage;
        return 2;
    }
    if (name.empty()) {
        // Folds capitals to small letters and turns any other character outside a-z and 0-9 into
        // "_": "Plus-Sign.non" gives "plus_sign".
        for (char c : fs::path(file).stem().string())
            name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a')
                    : ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) ? c
                                                                         : '_';
    }
    // Applies to both kinds of name. A given one is not folded, so "Bad/Name" is refused, and one
    // made from the stem can still be empty or too long.
    if (!IsValidName(name)) {
        err << "gridmark-levels: " << name << ": a puzzle name is 1 to " << kMaxNameLength
            << " characters of a-z, 0-9 and _\n";
        return 2;
    }
    std::string text;
    try {
        text = engine::ReadWholeFile(file, 1 << 20);
    } catch (const std::exception& e) {
        err << "gridmark-levels: " << e.what() << "\n";
        return 1;
    }
    std::string title;
    solver::Clues clues;
    try {
        // Also fills `title` when the file has one; malformed text arrives as invalid_argument
        // with the line in its message.
        clues = PuzzleCode::ParseNon(text, &title);
    } catch (const std::invalid_argument& e) {
        err << file << ": " << e.what() << "\n";
        return 1;
    }
    // Solves the clues; anything but exactly one solution comes back as a problem, because there
    // would be no single grid to print.
    const PuzzleCode::Puzzle p = PuzzleCode::FromClues(clues);
    if (!p.ok()) {
        err << file << ": the puzzle " << PuzzleCode::Describe(p.problem)
            << (p.detail.empty() ? "" : " (" + p.detail + ")") << "; not imported\n";
        return 1;
    }
    if (title.empty()) title = name;
    // Output starts only now, after every check, so a refused file leaves `out` empty.
    out << "level " << name << "\n";
    // One title for every language, to be translated in the pack file.
    for (const char* language : {"en", "ru", "de", "fr", "es", "pt"})
        out << language << " " << title << "\n";
    // The result is row-major: in a 3x3 plus, "010111010", row 1 starts at index 3 and prints
    // "###".
    for (int i = 0; i < p.height; ++i) {
        for (int j = 0; j < p.width; ++j)
            out << (p.result[static_cast<std::size_t>(i * p.width + j)] == '1' ? '#' : '.');
        out << "\n";
    }
    return 0;
}

// A puzzle of the sources, or one given by its code, as a PDF and a PNG for print.
int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string which, pdf, png, paperName;
    fs::path src = "assets-src/levels";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option given last, without its value, matches none of the branches and is reported as
        // unexpected.
        const bool value = i + 1 < args.size();
        if (a == "--src" && value) {
            src = args[++i];
        } else if (a == "--pdf" && value) {
            pdf = args[++i];
        } else if (a == "--png" && value) {
            png = args[++i];
        } else if (a == "--paper" && value) {
            paperName = args[++i];
        } else if (which.empty() && !a.starts_with("--")) {
            which = a;
        } else {
            err << "gridmark-levels: export: unexpected " << a << "\n" << kUsage;
            return 2;
        }
    }
    if (which.empty()) {
        err << "gridmark-levels: export needs a puzzle name or code\n" << kUsage;
        return 2;
    }
    // getenv returns null when LANG is not set, so an empty string stands in for it. The locale
    // gives only the default; --paper below overrides it.
    print::Paper paper = print::PaperForLocale(std::getenv("LANG") ? std::getenv("LANG") : "");
    if (paperName == "a4" || paperName == "A4") {
        paper = print::Paper::A4;
    } else if (paperName == "letter" || paperName == "Letter") {
        paper = print::Paper::Letter;
    } else if (!paperName.empty()) {
        err << "gridmark-levels: --paper is a4 or letter\n";
        return 2;
    }
    print::Sheet sheet;
    std::string stem;
    // The spelling alone decides: whatever fits [a-z0-9_] is looked up as a name and never tried
    // as a code, while a code such as "G12x9-4-7ABCD" fails on its capitals and hyphens. Catalogue
    // errors are not consulted, so a problem in another puzzle does not block the export.
    if (IsValidName(which)) {
        Options o;
        o.src = src;
        SourceCatalogue cat;
        if (!Load(o, cat, err)) return 2;
        // Width 0 means "not found yet", so the first match wins and later ones leave it alone.
        // The heading is the English title, or the name when there is none.
        for (const auto& pack : cat.packs)
            for (const auto& p : pack.puzzles)
                if (p.name == which && sheet.width == 0)
                    sheet = {p.Title("en").empty() ? p.name : p.Title("en"), p.width, p.height,
                             p.Result()};
        if (sheet.width == 0) {
            err << "gridmark-levels: no puzzle named " << which << " in " << src.string() << "\n";
            return 1;
        }
        stem = which;
    } else {
        const PuzzleCode::Puzzle p = PuzzleCode::Read(which);
        if (!p.ok()) {
            err << "gridmark-levels: the code " << PuzzleCode::Describe(p.problem)
                << (p.detail.empty() ? "" : " (" + p.detail + ")") << "\n";
            return 1;
        }
        // A code longer than 40 characters gives way to the puzzle's name as the heading.
        sheet = {p.code.size() <= 40 ? p.code : p.name, p.width, p.height, p.result};
        stem = p.name;
    }
    // Without an explicit path the files go to the working folder, for example shapes_cross.pdf
    // and shapes_cross.png.
    if (pdf.empty()) pdf = stem + ".pdf";
    if (png.empty()) png = stem + ".png";
    try {
        // The PDF comes first, so it remains on disk if writing the picture then fails.
        print::WritePdf(sheet, paper, pdf);
        print::WritePng(sheet, false, png);
    } catch (const std::exception& e) {
        err << "gridmark-levels: " << e.what() << "\n";
        return 1;
    }
    out << "wrote " << pdf << " (" << (paper == print::Paper::A4 ? "A4" : "Letter")
        << ", solution on page 2) and " << png << "\n";
    return 0;
}

// The entry point shared by the program and its tests: `args` starts with the command, without the
// program name, and the return value is the exit code. Help that was asked for goes to `out` with
// 0; the same text after a mistake goes to `err` with 2.
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    if (args[0] == "build") return Build(args, out, err);
    if (args[0] == "check") return Check(args, out, err);
    if (args[0] == "stats") return Stats(args, out, err);
    if (args[0] == "import") return Import(args, out, err);
    if (args[0] == "export") return Export(args, out, err);
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kUsage;
        return 0;
    }
    err << "gridmark-levels: unknown command " << args[0] << "\n" << kUsage;
    return 2;
}

}  // namespace gridmark::levels
