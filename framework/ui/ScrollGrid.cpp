// Column, gap, position, height and row-window figures of a scroll grid.
#include "framework/ui/ScrollGrid.h"

#include <cmath>

namespace org::velmora::framework::items {

ScrollGrid ScrollGrid::FullGaps(float width, engine::Vector2 cell) {
    ScrollGrid g;
    g.cellSize = cell;
    g.lead = 1;
    if (cell.x <= 0 || cell.y <= 0) return g;
    g.countX = static_cast<int>(std::trunc(width / cell.x));
    if (g.countX < 1) {
        g.countX = 0;
        return g;
    }
    g.border = static_cast<int>(std::trunc((width - cell.x * g.countX) / (g.countX + 1)));
    return g;
}

ScrollGrid ScrollGrid::HalfGaps(float width, engine::Vector2 cell) {
    ScrollGrid g;
    g.cellSize = cell;
    g.lead = 0.5f;
    if (cell.x <= 0 || cell.y <= 0) return g;
    g.countX = static_cast<int>(std::trunc(width / cell.x - 1));
    if (g.countX < 1) {
        g.countX = 0;
        return g;
    }
    g.border = static_cast<int>(std::trunc((width - cell.x * g.countX) / g.countX));
    return g;
}

engine::Vector2 ScrollGrid::Position(int row, int column) const {
    const float b = static_cast<float>(border);
    return {cellSize.x * column + (column + lead) * b,
            -(cellSize.y * (row + 1) + (row + lead) * b)};
}

float ScrollGrid::Height(int rows) const {
    if (rows <= 0) return 0;
    return static_cast<float>(border) - Position(rows - 1, 0).y;
}

std::pair<int, int> ScrollGrid::RowsNear(float offset, float height, int rows) const {
    if (rows <= 0) return {0, 0};
    const double pitch = static_cast<double>(cellSize.y) + border;
    if (!HasColumns() || !(pitch > 0) || !std::isfinite(offset) || !std::isfinite(height))
        return {0, rows};
    // Row r spans y from -(r pitch + cellH + lead b) to -(r pitch + lead b); the window from
    // -offset - height to -offset. Strictly overlapping rows have A < r < B.
    const double leadGap = static_cast<double>(lead) * border;
    const double a = (static_cast<double>(offset) - cellSize.y - leadGap) / pitch;
    const double b = (static_cast<double>(offset) + height - leadGap) / pitch;
    auto clamp = [rows](double v) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(rows)));
    };
    // One row more at either end for the rounding of the tiles' own figures.
    return {clamp(std::floor(a)), clamp(std::ceil(b) + 1)};
}

engine::Rect ScrollGrid::Window(float offset, engine::Vector2 size) {
    return {0, -offset - size.y, size.x, size.y};
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace org::velmora::framework::items
