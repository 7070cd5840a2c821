// A puzzle on paper: its clues and an empty grid sized to fit an A4 or Letter page, and its
// solution on a second page, as a PDF; or the same drawing as a PNG. Drawn with cairo.
#pragma once

#include <filesystem>
#include <string>

namespace gridmark::print {

enum class Paper { A4, Letter };

// What is printed: a title and the solution ('1' filled), row by row.
struct Sheet {
    std::string title;
    int width = 0;
    int height = 0;
    std::string result;
};

// Page sizes in points (1/72 inch).
struct PageSize {
    double width;
    double height;
};
PageSize SizeOf(Paper paper);
// Letter where the locale names the United States, Canada, Mexico or the Philippines (as
// "en_US.UTF-8" does), A4 anywhere else.
Paper PaperForLocale(std::string_view locale);

// Where the drawing goes on a page of `page` size: the cell side and the top-left corner of the
// grid, after the title and the clues, inside margins of half an inch.
struct Layout {
    double cell = 0;
    double gridLeft = 0;
    double gridTop = 0;
    int rowClueColumns = 0;  // most runs in a row
    int colClueRows = 0;     // most runs in a column
};
Layout LayOut(const Sheet& sheet, PageSize page);

// The PDF's bytes: page 1 the title, the clues and an empty grid; page 2 the same with the
// solution filled in. Throws std::invalid_argument for a sheet whose picture does not fit its
// size, std::runtime_error when cairo fails.
std::string PdfOf(const Sheet& sheet, Paper paper);
// A PNG of the first page's drawing (or the solved one), `pixelsPerCell` pixels a cell.
std::string PngOf(const Sheet& sheet, bool solved, int pixelsPerCell = 24);

// PdfOf and PngOf written through the game's atomic file helper (regular files only).
void WritePdf(const Sheet& sheet, Paper paper, const std::filesystem::path& path);
void WritePng(const Sheet& sheet, bool solved, const std::filesystem::path& path);

}  // namespace gridmark::print
