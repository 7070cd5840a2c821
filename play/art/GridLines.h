// The board's grid and the clue bands' stripes in whole device pixels: thin lines on every cell
// boundary, thick ones on every fifth and a frame of the thick width inside the board's edge,
// and the band's stripes on every other line, all on the same pixel boundaries as the cells.
#pragma once

#include <vector>

#include "play/art/PixelLayer.h"

// Widths in device pixels for cells `cellPixels` wide: a thin line 2 % of a cell and a thick
// one 5 %, the thin one at least 1 pixel and the thick one at least a pixel wider.
struct GridLineWidths {
    int thin = 1;
    int thick = 2;
};
GridLineWidths GridLineWidthsFor(float cellPixels);

struct GridPicture {
    std::vector<PixelRect> thin;   // drawn first
    std::vector<PixelRect> thick;  // every fifth boundary and the frame, drawn over the thin
};

// The lines of a w x h board whose lower-left corner lies at `origin` (world pixels) with cells
// `cellPixels` wide. Boundary k of an axis sits on the pixel edge nearest origin + k x cell
// (SnapX, SnapY), where the renderer puts the cells' own edges; a line is centred on it (a pixel more to the right or up when its width is
// odd), the frame lies inside the board. Thick lines fall on every fifth boundary counted from
// the left and from the bottom edge, or with `fromTop` from the left and the top edge, as most
// nonogram games count them.
GridPicture LayGrid(engine::Vector2 origin, float cellPixels, int w, int h, bool fromTop = false);

// Stripes behind every other clue line of a band whose lower-left corner lies at `origin`:
// `lines` lines of `cellPixels` stacked along the band (upward for rows, rightward for
// columns), the stripe on the first line counted from the band's bottom or left edge and on
// every second one after it, each `acrossPixels` long across the band.
enum class BandAxis { Rows, Columns };
std::vector<PixelRect> LayBandStripes(engine::Vector2 origin, float cellPixels, int lines,
                                      BandAxis axis, float acrossPixels);
