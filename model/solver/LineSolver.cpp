// Line solving by two reachability sweeps (prefix and suffix placements) over bitsets.
#include "model/solver/LineSolver.h"

#include <algorithm>
#include <array>

namespace gridmark::solver {
namespace {

constexpr int kMaxRuns = (kMaxLineLength + 1) / 2;

inline bool Bit(std::uint64_t set, int i) {
    return (set >> i) & 1u;
}
inline std::uint64_t Ones(int count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

}  // namespace

std::optional<LineState> SolveLine(std::span<const int> clue, int length, LineState known) {
    return SolveLine(clue, length, known, {});
}

std::optional<LineState> SolveLine(std::span<const int> clue, int length, LineState known,
                                   std::span<RunRange> ranges) {
    std::array<int, kMaxRuns + 1> runs{};
    int k = 0;
    int needed = 0;
    for (int r : clue) {
        if (r <= 0) continue;
        if (k == kMaxRuns) return std::nullopt;
        runs[k++] = r;
        needed += r + (k > 1 ? 1 : 0);
    }
    const int n = length;
    if (n < 1 || n > kMaxLineLength || needed > n) return std::nullopt;
    const std::uint64_t all = Ones(n);
    if (known.filled & known.empty & all) return std::nullopt;

    // canEmpty(c): cell c is not known filled; a run fits at s when none of its cells is empty.
    auto canEmpty = [&](int c) { return !Bit(known.filled, c); };
    auto runFits = [&](int s, int r) { return (known.empty & (Ones(r) << s)) == 0; };

    // fwd[i] bit p: the first i runs fit in cells [0, p) (cell p-1 empty or the end of run i).
    // bwd[i] bit p: runs i..k-1 fit in cells [p, n) (cell p empty or the start of run i).
    std::array<std::uint64_t, kMaxRuns + 1> fwd{};
    std::array<std::uint64_t, kMaxRuns + 2> bwd{};
    fwd[0] = 1;
    for (int p = 1; p <= n && canEmpty(p - 1); ++p) fwd[0] |= std::uint64_t{1} << p;
    for (int i = 1; i <= k; ++i) {
        const int r = runs[i - 1];
        std::uint64_t f = 0;
        for (int p = 0; p <= n; ++p) {
            bool ok = p > 0 && Bit(f, p - 1) && canEmpty(p - 1);
            if (!ok && p >= r && runFits(p - r, r)) {
                const int s = p - r;
                ok =
                    i == 1 ? Bit(fwd[0], s) : (s >= 1 && canEmpty(s - 1) && Bit(fwd[i - 1], s - 1));
            }
            if (ok) f |= std::uint64_t{1} << p;
        }
        fwd[i] = f;
    }
    if (!Bit(fwd[k], n)) return std::nullopt;

    bwd[k] = std::uint64_t{1} << n;
    for (int p = n - 1; p >= 0 && canEmpty(p); --p) bwd[k] |= std::uint64_t{1} << p;
    for (int i = k - 1; i >= 0; --i) {
        const int r = runs[i];
        std::uint64_t b = 0;
        for (int p = n; p >= 0; --p) {
            bool ok = p < n && Bit(b, p + 1) && canEmpty(p);
            if (!ok && p + r <= n && runFits(p, r)) {
                const int e = p + r;
                ok = i == k - 1 ? Bit(bwd[k], e) : (e < n && canEmpty(e) && Bit(bwd[i + 1], e + 1));
            }
            if (ok) b |= std::uint64_t{1} << p;
        }
        bwd[i] = b;
    }

    // A cell may be empty when some split i puts i runs before it and the rest after it.
    std::uint64_t mayEmpty = 0;
    for (int c = 0; c < n; ++c) {
        if (!canEmpty(c)) continue;
        for (int i = 0; i <= k; ++i) {
            if (Bit(fwd[i], c) && Bit(bwd[i], c + 1)) {
                mayEmpty |= std::uint64_t{1} << c;
                break;
            }
        }
    }
    // A cell may be filled when some consistent placement of some run covers it.
    std::uint64_t mayFill = 0;
    for (int j = 0; j < k; ++j) {
        const int r = runs[j];
        RunRange range{n, -1};
        for (int s = 0; s + r <= n; ++s) {
            if (!runFits(s, r)) continue;
            const bool left =
                j == 0 ? Bit(fwd[0], s) : (s >= 1 && canEmpty(s - 1) && Bit(fwd[j], s - 1));
            if (!left) continue;
            const int e = s + r;
            const bool right =
                j == k - 1 ? Bit(bwd[k], e) : (e < n && canEmpty(e) && Bit(bwd[j + 1], e + 1));
            if (!right) continue;
            mayFill |= Ones(r) << s;
            range.first = std::min(range.first, s);
            range.last = std::max(range.last, s);
        }
        if (static_cast<std::size_t>(j) < ranges.size()) ranges[static_cast<std::size_t>(j)] = range;
    }
    LineState out;
    out.filled = all & ~mayEmpty;
    out.empty = all & ~mayFill;
    return out;
}

}  // namespace gridmark::solver
