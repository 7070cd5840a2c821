// Grid and band geometry in device pixels.
#include "play/art/GridLines.h"

#include <algorithm>
#include <cmath>

// Turns an origin and a cell size into integer rectangles for grid lines and clue stripes. Both
// layouts take their boundaries from Edges, so lines and stripes agree on the same pixels even
// when the cell size is fractional. LayGrid then picks a width for each boundary and LineAt places
// the line around it.
GridLineWidths GridLineWidthsFor(float cellPixels) {
    GridLineWidths widths;
    // Small cells need the lower limits: at 20 pixels the products 0.4 and 1.0 round to 0 and 1,
    // and the limits raise them to 1 and 2.
    widths.thin = std::max(1, static_cast<int>(std::lround(cellPixels * 0.02f)));
    widths.thick =
        std::max(widths.thin + 1, static_cast<int>(std::lround(cellPixels * 0.05f)));
    return widths;
}

namespace {

// Pixel edges of the boundaries 0..cells along x or y.
std::vector<int> Edges(float origin, float cellPixels, int cells, bool y) {
    std::vector<int> edges(static_cast<std::size_t>(std::max(cells, 0)) + 1);
    for (int k = 0; k <= cells; ++k) {
        // Multiplied from the origin, not summed up, so rounding does not drift. Cells of 10.4
        // from 0 give edges 0, 10, 21, 31, so neighbouring cells may differ by a pixel.
        const float v = origin + cellPixels * static_cast<float>(k);
        edges[k] = y ? SnapY(v) : SnapX(v);
    }
    return edges;
}

struct Span {
    int start;
    int size;
};

// The span of boundary k's line: centred on interior boundaries, inside at the two ends.
Span LineAt(const std::vector<int>& edges, int k, int width) {
    const int last = static_cast<int>(edges.size()) - 1;
    if (k == 0) return {edges[0], width};
    if (k == last) return {edges[last] - width, width};
    // Integer halving puts the odd pixel after the boundary: at edge 50 a width of 3 covers pixels
    // 49 to 51, a width of 2 covers 49 and 50.
    return {edges[k] - width / 2, width};
}

}  // namespace

GridPicture LayGrid(engine::Vector2 origin, float cellPixels, int w, int h, bool fromTop) {
    GridPicture picture;
    // The negated comparison also turns away a NaN cell size, which cellPixels <= 0 would let
    // through.
    if (w <= 0 || h <= 0 || !(cellPixels > 0)) return picture;
    const GridLineWidths widths = GridLineWidthsFor(cellPixels);
    const std::vector<int> xs = Edges(origin.x, cellPixels, w, false);
    const std::vector<int> ys = Edges(origin.y, cellPixels, h, true);
    const int left = xs.front(), width = xs.back() - xs.front();
    const int bottom = ys.front(), height = ys.back() - ys.front();
    picture.thin.reserve(static_cast<std::size_t>(w + h));
    picture.thick.reserve(static_cast<std::size_t>(w + h) / 5 + 4);
    for (int k = 0; k <= w; ++k) {
        const bool thick = k % 5 == 0 || k == w;
        const Span s = LineAt(xs, k, thick ? widths.thick : widths.thin);
        (thick ? picture.thick : picture.thin).push_back({s.start, bottom, s.size, height});
    }
    for (int m = 0; m <= h; ++m) {
        // m counts boundaries from the bottom edge.
        const bool thick = (fromTop ? (h - m) % 5 == 0 : m % 5 == 0) || m == 0 || m == h;
        // Counted from the top, a height of 12 has thick lines at m = 0, 2, 7 and 12; counted from
        // the bottom, at 0, 5, 10 and 12.
        const Span s = LineAt(ys, m, thick ? widths.thick : widths.thin);
        (thick ? picture.thick : picture.thin).push_back({left, s.start, width, s.size});
    }
    return picture;
}

std::vector<PixelRect> LayBandStripes(engine::Vector2 origin, float cellPixels, int lines,
                                      BandAxis axis, float acrossPixels) {
    std::vector<PixelRect> stripes;
    if (lines <= 0 || !(cellPixels > 0) || !(acrossPixels > 0)) return stripes;
    const bool rows = axis == BandAxis::Rows;
    const std::vector<int> edges = Edges(rows ? origin.y : origin.x, cellPixels, lines, rows);
    const float across = rows ? origin.x : origin.y;
    const int lo = rows ? SnapX(across) : SnapY(across);
    const int hi = rows ? SnapX(across + acrossPixels) : SnapY(across + acrossPixels);
    stripes.reserve(static_cast<std::size_t>(lines) / 2 + 1);
    for (int k = 0; k < lines; k += 2) {
        // Edges returns lines + 1 values, so k + 1 exists even when an odd count ends on a stripe:
        // 5 lines give stripes 0, 2 and 4.
        const int a = edges[k], b = edges[k + 1];
        stripes.push_back(rows ? PixelRect{lo, a, hi - lo, b - a} : PixelRect{a, lo, b - a, hi - lo});
    }
    return stripes;
}
