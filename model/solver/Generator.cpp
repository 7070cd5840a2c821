// Seeded field drawing and the accept-or-draw-again loop over the line solver.
#include "model/solver/Generator.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/solver/LineSolver.h"

namespace gridmark::solver {

// Draws random fields from a seeded number sequence and keeps the one whose difficulty is closest
// to a target. DrawField fills cells at random, smooths them and may mirror them;
// GenerateLineSolvable derives the clues of each field, runs the line solver on them and grades
// those it completes. All draws advance one shared SeededRandom, so the order and number of calls
// to it decide the result, and adding a draw changes every later field.
std::uint64_t SeededRandom::Next() {
    // The added constant is odd and the sum wraps at 64 bits, so the state takes every value once
    // before it repeats.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Both ends are included: Between(0, 999) has a span of 1000, so a draw of 123456 gives 456. When
// high <= low, no number is drawn and the sequence does not advance.
int SeededRandom::Between(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
}

std::string DrawField(SeededRandom& random, const FieldStyle& style) {
    const int w = std::clamp(style.width, 1, kMaxLineLength);
    const int h = std::clamp(style.height, 1, kMaxLineLength);
    std::vector<char> cells(static_cast<std::size_t>(w * h));
    // With fillPerMille at 550, draws 0 to 549 fill the cell, about 55 percent of them.
    for (char& c : cells) c = random.Between(0, 999) < style.fillPerMille;
    std::vector<char> next(cells.size());
    for (int pass = 0; pass < style.smoothing; ++pass) {
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                int filled = 0, seen = 0;
                for (int di = -1; di <= 1; ++di)
                    for (int dj = -1; dj <= 1; ++dj) {
                        const int a = i + di, b = j + dj;
                        // Neighbours off the board are not counted, so on a board at least two
                        // cells each way a corner sees 4 cells, an edge 6 and the inside 9, the
                        // cell itself included. Inside, 5 filled cells are a majority.
                        if (a < 0 || b < 0 || a >= h || b >= w) continue;
                        ++seen;
                        filled += cells[static_cast<std::size_t>(a * w + b)];
                    }
                const std::size_t k = static_cast<std::size_t>(i * w + j);
                // A tie keeps the cell, so edges do not drift toward empty.
                next[k] = 2 * filled > seen ? 1 : 2 * filled == seen ? cells[k] : 0;
            }
        // The pass reads only the old field and writes only next; swapping afterwards keeps
        // half-updated neighbours out of the counts.
        cells.swap(next);
    }
    // Copies the left half over the right after smoothing, so the symmetry is exact. With w = 5,
    // column 0 goes to 4 and 1 to 3, and the middle column stays.
    if (random.Between(0, 99) < style.mirrorPercent)
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w / 2; ++j)
                cells[static_cast<std::size_t>(i * w + w - 1 - j)] =
                    cells[static_cast<std::size_t>(i * w + j)];
    std::string out(cells.size(), '0');
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (cells[k]) out[k] = '1';
    return out;
}

GeneratedPuzzle GenerateLineSolvable(SeededRandom& random, const FieldStyle& asked, int targetGrade,
                                     int maxAttempts) {
    FieldStyle style = asked;
    style.width = std::clamp(style.width, 1, kMaxLineLength);
    style.height = std::clamp(style.height, 1, kMaxLineLength);
    GeneratedPuzzle best;
    int bestDistance = -1;
    for (int attempt = 1; attempt <= std::max(1, maxAttempts); ++attempt) {
        std::string field = DrawField(random, style);
        const Clues clues = CluesOf(style.width, style.height, field);
        const LineSolveOutcome lines = SolveByLines(clues);
        if (!lines.complete) continue;  // not line-solvable (perhaps not unique): draw again
        const int grade = DifficultyGrade(lines, clues);
        const int distance = std::abs(grade - targetGrade);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = {style.width, style.height, std::move(field), grade, attempt};
            if (distance == 0) break;
        }
    }
    if (bestDistance < 0) {
        // Every row and column of a frame is pinned down by its own clue.
        const int w = style.width, h = style.height;
        std::string frame(static_cast<std::size_t>(w * h), '0');
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j)
                if (i == 0 || j == 0 || i == h - 1 || j == w - 1)
                    frame[static_cast<std::size_t>(i * w + j)] = '1';
        const Clues clues = CluesOf(w, h, frame);
        best = {w, h, frame, DifficultyGrade(SolveByLines(clues), clues), std::max(1, maxAttempts)};
    }
    return best;
}

Quality QualityOf(int width, int height, std::string_view picture) {
    Quality q;
    const int w = std::max(0, width), h = std::max(0, height);
    const long cells = static_cast<long>(w) * h;
    if (cells == 0) return q;
    auto filled = [&](int i, int j) {
        const auto k = static_cast<std::size_t>(i * w + j);
        return k < picture.size() && picture[k] != '0';
    };
    long count = 0, pairs = 0, same = 0;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const bool f = filled(i, j);
            count += f;
            if (j + 1 < w) {
                ++pairs;
                same += f == filled(i, j + 1);
            }
            if (i + 1 < h) {
                ++pairs;
                same += f == filled(i + 1, j);
            }
        }
    for (int i = 0; i < h; ++i) {
        bool full = true;
        for (int j = 0; j < w && full; ++j) full = filled(i, j);
        q.fullLines += full;
    }
    for (int j = 0; j < w; ++j) {
        bool full = true;
        for (int i = 0; i < h && full; ++i) full = filled(i, j);
        q.fullLines += full;
    }
    q.fillPerMille = static_cast<int>(count * 1000 / cells);
    q.smoothPerMille = pairs ? static_cast<int>(same * 1000 / pairs) : 1000;
    return q;
}

bool PassesQuality(const Quality& q) {
    return q.fillPerMille >= kMinFillPerMille && q.fillPerMille <= kMaxFillPerMille &&
           q.fullLines <= kMaxFullLines && q.smoothPerMille >= kMinSmoothPerMille;
}

namespace {

// A field's ease, 0 (sparse and broken) to kMaxEase (full, long smooth runs that overlap):
// its fill and smoothing passes.
constexpr int kMaxEase = 15;
int FillOfEase(int ease) {
    return 450 + 12 * ease;
}
int SmoothingOfEase(int ease) {
    return 1 + ease / 3;
}
// Where the search starts for each grade; it moves by the grades it misses by.
constexpr int kStartEase[] = {10, 8, 6, 4, 2};
constexpr int kMirrorPercent[] = {50, 40, 30, 20, 10};

// Fields tried before the closest grade is taken: fewer on large boards, where each costs more.
int AttemptsFor(int width, int height) {
    const int cells = width * height;
    return std::clamp(90'000 / std::max(1, cells), 36, 400);
}

}  // namespace

GeneratedPuzzle GeneratePuzzle(int width, int height, int targetGrade, std::uint64_t seed) {
    const int w = std::clamp(width, kMinSide, kMaxSide);
    const int h = std::clamp(height, kMinSide, kMaxSide);
    const int grade = std::clamp(targetGrade, 1, 5);
    // Size and grade are part of the seed, so neighbouring codes do not share pictures.
    SeededRandom random(seed * 0x9E3779B97F4A7C15ull ^
                        (static_cast<std::uint64_t>(w) << 40 | static_cast<std::uint64_t>(h) << 24 |
                         static_cast<std::uint64_t>(grade)));
    const int attempts = AttemptsFor(w, h);
    int ease = kStartEase[grade - 1];
    GeneratedPuzzle best;
    int bestDistance = -1;
    // Past the usual attempts only a puzzle that passes at all is looked for.
    for (int attempt = 1; attempt <= attempts * 20; ++attempt) {
        if (attempt > attempts && bestDistance >= 0) break;
        FieldStyle style;
        style.width = w;
        style.height = h;
        style.fillPerMille = FillOfEase(ease) + random.Between(-20, 20);
        style.smoothing = SmoothingOfEase(ease);
        style.mirrorPercent = kMirrorPercent[grade - 1];
        std::string field = DrawField(random, style);
        const Quality quality = QualityOf(w, h, field);
        if (!PassesQuality(quality)) {
            // Too full or too blocky: ease off; too sparse or too noisy: fill and smooth more.
            if (quality.fillPerMille > kMaxFillPerMille || quality.fullLines > kMaxFullLines)
                ease = std::max(0, ease - 1);
            else
                ease = std::min(kMaxEase, ease + 1);
            continue;
        }
        const Clues clues = CluesOf(w, h, field);
        const LineSolveOutcome lines = SolveByLines(clues);
        if (!lines.complete) {
            // Not line-solvable (perhaps not unique): fuller fields leave less open.
            ease = std::min(kMaxEase, ease + 1);
            continue;
        }
        const int got = DifficultyGrade(lines, clues);
        const int distance = std::abs(got - grade);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = {w, h, std::move(field), got, attempt};
            if (distance == 0) break;
        }
        ease = std::clamp(ease + (got - grade), 0, kMaxEase);
    }
    return best;
}

}  // namespace gridmark::solver
