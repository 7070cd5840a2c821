// Feasibility of a clue on a partly marked line by dynamic programming over (cell, runs placed).
#include "model/LineCheck.h"

#include <cstddef>

bool LineFits(const std::vector<int>& clue, std::string_view cells) {
    const std::size_t n = cells.size();
    // Runs of length 0 (the lone 0 of an empty line) place nothing.
    thread_local std::vector<int> runs;
    runs.clear();
    for (int r : clue)
        if (r > 0) runs.push_back(r);
    const std::size_t m = runs.size();

    auto filled = [&](std::size_t i) { return cells[i] != '0' && cells[i] != '2'; };
    // crosses[i]: crossed cells before i, so a run's cells are tested in one step.
    thread_local std::vector<int> crosses;
    crosses.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) crosses[i + 1] = crosses[i] + (cells[i] == '2' ? 1 : 0);

    // reach[i * (m + 1) + k]: the first i cells can hold exactly the first k runs, the cell
    // after the last run (if any) left empty.
    thread_local std::vector<unsigned char> reach;
    reach.assign((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t k) -> unsigned char& {
        return reach[i * (m + 1) + k];
    };
    at(0, 0) = 1;
    for (std::size_t i = 0; i <= n; ++i)
        for (std::size_t k = 0; k <= m; ++k) {
            if (!at(i, k) || i == n) continue;
            if (!filled(i)) at(i + 1, k) = 1;  // cell i stays empty
            if (k == m) continue;
            const std::size_t end = i + static_cast<std::size_t>(runs[k]);
            if (end > n || crosses[end] - crosses[i] != 0) continue;
            if (end == n) {
                at(n, k + 1) = 1;
            } else if (!filled(end)) {
                at(end + 1, k + 1) = 1;  // the run, and the empty cell that ends it
            }
        }
    return at(n, m) != 0;
}

bool RunsMatchClue(const std::vector<int>& clue, std::string_view cells) {
    std::size_t next = 0;
    // Skips the clue's zeros, so [0] and [] ask for no run at all.
    auto nextRun = [&]() {
        while (next < clue.size() && clue[next] <= 0) ++next;
        return next < clue.size() ? clue[next++] : -1;
    };
    int run = 0;
    for (std::size_t i = 0; i <= cells.size(); ++i) {
        const bool filled = i < cells.size() && cells[i] != '0' && cells[i] != '2';
        if (filled) {
            ++run;
        } else if (run > 0) {
            if (nextRun() != run) return false;
            run = 0;
        }
    }
    return nextRun() == -1;
}
