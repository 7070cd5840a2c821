// Puzzle sheets: the drawing fits A4 and Letter at every size, the PDF has two pages that a PDF
// reader (poppler's pdftoppm, when installed) renders with ink in the clue areas and the solved
// cells only on the second page, and the PNG is a real image.
#include "model/print/PuzzleSheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "model/solver/Generator.h"
#include "tests/support/TestFolder.h"

namespace gridmark::print {
namespace {

Sheet SheetOf(int w, int h, std::uint64_t seed) {
    const auto p = solver::GeneratePuzzle(w, h, 3, seed);
    return {"Puzzle " + std::to_string(w) + "x" + std::to_string(h), p.width, p.height, p.result};
}

TEST(PuzzleSheetTest, TheDrawingFitsTheMarginsOfA4AndLetter) {
    for (Paper paper : {Paper::A4, Paper::Letter}) {
        for (auto [w, h] : {std::pair{5, 5}, {15, 10}, {30, 30}, {50, 50}, {50, 5}, {5, 50}}) {
            const Sheet sheet = SheetOf(w, h, 7);
            const PageSize page = SizeOf(paper);
            const Layout l = LayOut(sheet, page);
            const double left = l.gridLeft - l.rowClueColumns * l.cell;
            const double top = l.gridTop - l.colClueRows * l.cell;
            EXPECT_GE(left, 36 - 1e-6) << w << "x" << h;
            EXPECT_LE(l.gridLeft + w * l.cell, page.width - 36 + 1e-6) << w << "x" << h;
            EXPECT_GE(top, 36) << w << "x" << h;
            EXPECT_LE(l.gridTop + h * l.cell, page.height - 36 + 1e-6) << w << "x" << h;
            // Centred across the page; big enough to write in on a small board.
            EXPECT_NEAR(left, page.width - (l.gridLeft + w * l.cell), 1e-6);
            if (w * h <= 100) {
                EXPECT_GE(l.cell, 30);
            }
        }
    }
    EXPECT_EQ(PaperForLocale("en_US.UTF-8"), Paper::Letter);
    EXPECT_EQ(PaperForLocale("fr_CA"), Paper::Letter);
    EXPECT_EQ(PaperForLocale("de_DE.UTF-8"), Paper::A4);
    EXPECT_EQ(PaperForLocale(""), Paper::A4);
    EXPECT_THROW(PdfOf({"bad", 3, 3, "1"}, Paper::A4), std::invalid_argument);
}

// Reads a binary PGM (P5) as pdftoppm writes it.
struct Gray {
    int width = 0, height = 0;
    std::string pixels;
    int At(int x, int y) const {
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]);
    }
    // Dark pixels in a rectangle given in points of a page drawn at `scale` pixels a point.
    int Ink(double x0, double y0, double x1, double y1, double scale) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y)
            for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x)
                n += At(x, y) < 128;
        return n;
    }
};
Gray ReadPgm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Gray g;
    in >> magic >> g.width >> g.height >> maxValue;
    in.get();
    g.pixels.resize(static_cast<std::size_t>(g.width * g.height));
    in.read(g.pixels.data(), static_cast<std::streamsize>(g.pixels.size()));
    return g;
}

TEST(PuzzleSheetTest, APdfReaderShowsTheCluesOnPageOneAndTheSolutionOnPageTwo) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils is not installed";
    const gmtest::TempFolder folder{"print"};
    const Sheet sheet = SheetOf(20, 15, 11);
    WritePdf(sheet, Paper::A4, folder.path() / "sheet.pdf");
    // 72 dpi: one pixel a point.
    const std::string command = "pdftoppm -gray -r 72 " + (folder.path() / "sheet.pdf").string() +
                                " " + (folder.path() / "page").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Gray one = ReadPgm(folder.path() / "page-1.pgm");
    const Gray two = ReadPgm(folder.path() / "page-2.pgm");
    ASSERT_NEAR(one.width, 595, 1);
    ASSERT_NEAR(one.height, 842, 1);
    const Layout l = LayOut(sheet, SizeOf(Paper::A4));
    const double right = l.gridLeft + sheet.width * l.cell;
    const double bottom = l.gridTop + sheet.height * l.cell;
    // Clue numbers left of and above the grid, on both pages.
    for (const Gray* page : {&one, &two}) {
        EXPECT_GT(
            page->Ink(l.gridLeft - l.rowClueColumns * l.cell, l.gridTop, l.gridLeft - 1, bottom, 1),
            50);
        EXPECT_GT(
            page->Ink(l.gridLeft, l.gridTop - l.colClueRows * l.cell, right, l.gridTop - 1, 1), 50);
    }
    // Inside the cells (lines aside): nothing on page one, the filled cells on page two.
    int emptyInk = 0, solvedInk = 0, filled = 0;
    for (int i = 0; i < sheet.height; ++i)
        for (int j = 0; j < sheet.width; ++j) {
            const double x = l.gridLeft + (j + 0.3) * l.cell, y = l.gridTop + (i + 0.3) * l.cell;
            const double x1 = x + 0.4 * l.cell, y1 = y + 0.4 * l.cell;
            emptyInk += one.Ink(x, y, x1, y1, 1);
            const bool on = sheet.result[static_cast<std::size_t>(i * sheet.width + j)] == '1';
            filled += on;
            if (on) solvedInk += two.Ink(x, y, x1, y1, 1) > 0;
        }
    EXPECT_EQ(emptyInk, 0);
    EXPECT_EQ(solvedInk, filled);
}

TEST(PuzzleSheetTest, ThePngIsAnImageOfTheSheet) {
    const Sheet sheet = SheetOf(10, 10, 3);
    const std::string png = PngOf(sheet, false);
    ASSERT_GT(png.size(), 100u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(PngOf(sheet, true), png);
}

}  // namespace
}  // namespace gridmark::print
