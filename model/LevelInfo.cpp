// Puzzle record operations on the cell-code strings.
#include "model/LevelInfo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Random.h"

std::ptrdiff_t LevelInfo::CellIndex(int i, int j, std::size_t size) const {
    // Records come from outside data; a cell beyond the strings reads as empty instead of
    // reading past the end.
    if (i < 0 || j < 0 || j >= w) return -1;
    const std::int64_t index = static_cast<std::int64_t>(i) * w + j;
    if (index >= static_cast<std::int64_t>(size)) return -1;
    return static_cast<std::ptrdiff_t>(index);
}

int LevelInfo::GetResultValue(int i, int j) const {
    const std::ptrdiff_t index = CellIndex(i, j, result.size());
    if (index < 0) return 0;
    return result[index] == '0' ? 0 : 1;
}

int LevelInfo::GetProgressValue(int i, int j) const {
    const std::ptrdiff_t index = CellIndex(i, j, progress.size());
    if (index < 0) return 0;
    const char c = progress[index];
    if (c == '0') return 0;
    if (c == '2') return 2;
    return 1;
}

bool LevelInfo::SetProgressValue(int i, int j, int value) {
    if (value < 0 || value > 2) return false;
    const std::ptrdiff_t index = CellIndex(i, j, progress.size());
    if (index < 0) return false;
    const char digit = static_cast<char>('0' + value);
    if (progress[index] == digit) return false;
    progress[index] = digit;
    return true;
}

bool LevelInfo::IsDone() const {
    if (result.size() != progress.size()) return false;
    const char* r = result.data();
    const char* p = progress.data();
    const std::size_t n = result.size();
    // Blocks without an early exit let the compiler vectorise the scan; the board asks after
    // every change.
    constexpr std::size_t kBlock = 64;
    std::size_t k = 0;
    for (; k + kBlock <= n; k += kBlock) {
        unsigned char missing = 0;
        for (std::size_t b = 0; b < kBlock; ++b) {
            missing |= static_cast<unsigned char>((r[k + b] == '1') & (p[k + b] != '1'));
        }
        if (missing) return false;
    }
    for (; k < n; ++k) {
        if (r[k] == '1' && p[k] != '1') return false;
    }
    return true;
}

bool LevelInfo::IsProgress() const {
    if (result.size() != progress.size() || progress.empty()) return false;
    return progress.find_first_not_of('0') != std::string::npos;
}

void LevelInfo::Reset() {
    progress.assign(result.size(), '0');
}

std::vector<engine::Vector2> LevelInfo::UnlockRandomCells(int count) const {
    std::vector<engine::Vector2> cells;
    // A hint asks for at least one cell; anything less reveals nothing.
    if (count < 1) return cells;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            if (GetResultValue(i, j) == 1 && GetProgressValue(i, j) != 1) {
                cells.emplace_back(static_cast<float>(i), static_cast<float>(j));
            }
        }
    }
    const std::size_t keep = static_cast<std::size_t>(count) - 1;
    if (cells.size() <= keep) return cells;
    // Dropping uniformly chosen cells until keep remain leaves a uniform subset of size keep;
    // picking that subset by a partial Fisher-Yates over the indices does it in one pass, and
    // sorting the indices restores the row-major order.
    std::vector<int> order(cells.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    const int n = static_cast<int>(order.size());
    for (int p = 0; p < static_cast<int>(keep); ++p) {
        std::swap(order[p], order[engine::Random::Range(p, n)]);
    }
    order.resize(keep);
    std::sort(order.begin(), order.end());
    std::vector<engine::Vector2> kept;
    kept.reserve(keep);
    for (int k : order) kept.push_back(cells[static_cast<std::size_t>(k)]);
    return kept;
}

bool LevelInfo::IsVisibleForFilters(CrossSize sizeFilter, CrossState stateFilter) const {
    // MEDIUM and BIG class by the width squared, not the area, so a wide flat puzzle can be
    // SMALL and MEDIUM at once and a tall narrow one in no class.
    // 64-bit products keep absurd sizes from overflowing.
    const std::int64_t area = static_cast<std::int64_t>(w) * h;
    const std::int64_t widthSquared = static_cast<std::int64_t>(w) * w;
    bool sizeOk = true;
    switch (sizeFilter) {
        case CrossSize::SMALL:
            sizeOk = area < 100;
            break;
        case CrossSize::MEDIUM:
            sizeOk = widthSquared >= 100 && widthSquared <= 399;
            break;
        case CrossSize::BIG:
            sizeOk = widthSquared >= 400;
            break;
        default:
            break;
    }
    bool stateOk = true;
    switch (stateFilter) {
        case CrossState::DONE:
            stateOk = IsDone();
            break;
        case CrossState::NOT_DONE:
            stateOk = !IsDone() && !IsProgress();
            break;
        case CrossState::BEGIN:
            stateOk = IsProgress() && !IsDone();
            break;
        default:
            break;
    }
    return sizeOk && stateOk;
}

CrossSize LevelInfo::SizeClass() const {
    for (CrossSize c : {CrossSize::SMALL, CrossSize::MEDIUM, CrossSize::BIG})
        if (IsVisibleForFilters(c, CrossState::ALL)) return c;
    const int side = std::max(w, h);
    return side < 10 ? CrossSize::SMALL : side < 20 ? CrossSize::MEDIUM : CrossSize::BIG;
}
