// Grid lines and band stripes in device pixels, worked out by hand.
#include "play/art/GridLines.h"

#include <gtest/gtest.h>

namespace {

TEST(GridLines, WidthsFollowTheCellAndNeverVanish) {
    struct Case {
        float cell;
        int thin, thick;
    };
    // Thin 2 % and thick 5 % of a cell, rounded; at least 1 and a pixel more than thin.
    const Case cases[] = {{6, 1, 2}, {13, 1, 2}, {15.5f, 1, 2}, {36, 1, 2},
                          {72, 1, 4}, {120, 2, 6}, {180, 4, 9}};
    for (const Case& c : cases) {
        const GridLineWidths w = GridLineWidthsFor(c.cell);
        EXPECT_EQ(w.thin, c.thin) << c.cell;
        EXPECT_EQ(w.thick, c.thick) << c.cell;
    }
}

TEST(GridLines, ABoardOffThePixelGridSnapsEveryLineToWholePixels) {
    // A 7 x 6 board of 15.5-pixel cells at (10.25, 20.75): the boundaries round to the columns
    // 10 26 41 57 72 88 103 119 and the rows 21 36 52 67 83 98 114. Thin lines are 1 pixel on
    // the boundary's right or upper side, the fifth boundary's thick line 2 pixels centred on
    // it, and the frame 2 pixels inside the board.
    const GridPicture grid = LayGrid({10.25f, 20.75f}, 15.5f, 7, 6);
    EXPECT_EQ(grid.thin, (std::vector<PixelRect>{{26, 21, 1, 93},
                                                 {41, 21, 1, 93},
                                                 {57, 21, 1, 93},
                                                 {72, 21, 1, 93},
                                                 {103, 21, 1, 93},
                                                 {10, 36, 109, 1},
                                                 {10, 52, 109, 1},
                                                 {10, 67, 109, 1},
                                                 {10, 83, 109, 1}}));
    EXPECT_EQ(grid.thick, (std::vector<PixelRect>{{10, 21, 2, 93},
                                                  {87, 21, 2, 93},
                                                  {117, 21, 2, 93},
                                                  {10, 21, 109, 2},
                                                  {10, 97, 109, 2},
                                                  {10, 112, 109, 2}}));
}

TEST(GridLines, CountedFromTheTopTheRowsThickLineMovesToTheFifthBoundaryBelowTheTop) {
    // The board above, six rows: from the top the fifth boundary is the one above the bottom row.
    const GridPicture grid = LayGrid({10.25f, 20.75f}, 15.5f, 7, 6, true);
    EXPECT_EQ(grid.thin, (std::vector<PixelRect>{{26, 21, 1, 93},
                                                 {41, 21, 1, 93},
                                                 {57, 21, 1, 93},
                                                 {72, 21, 1, 93},
                                                 {103, 21, 1, 93},
                                                 {10, 52, 109, 1},
                                                 {10, 67, 109, 1},
                                                 {10, 83, 109, 1},
                                                 {10, 98, 109, 1}}));
    EXPECT_EQ(grid.thick, (std::vector<PixelRect>{{10, 21, 2, 93},
                                                  {87, 21, 2, 93},
                                                  {117, 21, 2, 93},
                                                  {10, 21, 109, 2},
                                                  {10, 35, 109, 2},
                                                  {10, 112, 109, 2}}));
}

TEST(GridLines, HalfwayEdgesRoundAsTheRendererDoes) {
    // The renderer counts rows from the top: y = 20.5 lands on 20, x = 10.5 on 11. A 2 x 1 board
    // of 10-pixel cells at (10.5, 20.5) spans columns 11..31 and rows 20..30.
    EXPECT_EQ(SnapX(10.5f), 11);
    EXPECT_EQ(SnapY(20.5f), 20);
    EXPECT_EQ(SnapY(20.51f), 21);
    const GridPicture grid = LayGrid({10.5f, 20.5f}, 10, 2, 1);
    EXPECT_EQ(grid.thin, (std::vector<PixelRect>{{21, 20, 1, 10}}));
    EXPECT_EQ(grid.thick, (std::vector<PixelRect>{
                              {11, 20, 2, 10}, {29, 20, 2, 10}, {11, 20, 20, 2}, {11, 28, 20, 2}}));
}

TEST(GridLines, BandStripesLieOnEveryOtherLineFromTheBottomOrTheLeft) {
    // Five rows of 15.5 pixels from y = 20.75 (edges 21 36 52 67 83 98), 40.4 pixels across
    // from x = -30.2: stripes on rows 0, 2 and 4 counted from the bottom.
    EXPECT_EQ(LayBandStripes({-30.2f, 20.75f}, 15.5f, 5, BandAxis::Rows, 40.4f),
              (std::vector<PixelRect>{{-30, 21, 40, 15}, {-30, 52, 40, 15}, {-30, 83, 40, 15}}));
    // Four columns from x = 10.25 (edges 10 26 41 57 72): stripes on columns 0 and 2.
    EXPECT_EQ(LayBandStripes({10.25f, 100}, 15.5f, 4, BandAxis::Columns, 30),
              (std::vector<PixelRect>{{10, 100, 16, 30}, {41, 100, 16, 30}}));
    EXPECT_TRUE(LayBandStripes({0, 0}, 15.5f, 0, BandAxis::Rows, 30).empty());
    EXPECT_TRUE(LayGrid({0, 0}, 0, 5, 5).thin.empty());
}

}  // namespace
