// Cairo drawing of a puzzle sheet: clue numbers centred in cells beside and above the grid,
// thin lines between cells, thick ones every fifth and around; surfaces written to memory.
#include "model/print/PuzzleSheet.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "model/solver/Solver.h"

namespace gridmark::print {

namespace {

// Lengths here are in points on a PDF page; PngOf uses the same margin and title numbers as
// pixels.
constexpr double kMargin = 36;  // half an inch
constexpr double kTitle = 40;   // room for the title line
// Keeps a small puzzle from filling the page. A 5 × 5 puzzle with 3 clue columns could take
// (595.28 - 72) / 8 = 65.4 points a cell across A4, but gets 36.
constexpr double kMaxCell = 36;
constexpr const char* kFont = "DejaVu Sans";

// Sizes are tested before the product, so width * height is at most 40,000 and cannot overflow,
// and a negative size never reaches the cast. LayOut, PdfOf and PngOf call this first because the
// drawing indexes result without further checks.
void Check(const Sheet& sheet) {
    if (sheet.width < 1 || sheet.height < 1 || sheet.width > 200 || sheet.height > 200 ||
        sheet.result.size() != static_cast<std::size_t>(sheet.width * sheet.height))
        throw std::invalid_argument("the puzzle's picture does not fit its size");
}

// Write callback for cairo's PDF and PNG streams. The closure is the std::string that collects the
// output, and since cairo may deliver it in several pieces, each one is appended.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Centres the inked box, not the pen position: the bearings are the offsets from the pen to the
// ink's left and top. With a width of 10, an x_bearing of 1 and cx = 50 the pen starts at 44 and
// the ink covers 45 to 55. The font and size must be set beforehand, as the extents depend on
// them.
void CenteredText(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

// Draws the whole sheet with the page's top-left at the origin.
void Draw(cairo_t* cr, const Sheet& sheet, const solver::Clues& clues, const Layout& l,
          double pageWidth, bool solved) {
    const double c = l.cell;
    const int w = sheet.width, h = sheet.height;
    // The background has to be painted: a new RGB24 image is black, and everything below is drawn
    // in black.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    CenteredText(cr, sheet.title, pageWidth / 2, kMargin + 12);
    cairo_set_font_size(cr, 10);
    const std::string size = std::to_string(w) + " × " + std::to_string(h);
    CenteredText(cr, size, pageWidth / 2, kMargin + 30);

    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, c * 0.6);
    // Row clues right-aligned against the grid, column clues bottom-aligned above it.
    for (int i = 0; i < h; ++i) {
        const auto& runs = clues.rows[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < runs.size(); ++k) {
            // The last run sits half a cell left of the grid and earlier ones step outward. For
            // runs 3 1 with c = 20 and gridLeft = 100 the centres are 70 and 90. As k stays below
            // runs.size(), the unsigned difference is at least 1.
            const double x = l.gridLeft - (static_cast<double>(runs.size() - k) - 0.5) * c;
            CenteredText(cr, std::to_string(runs[k]), x, l.gridTop + (i + 0.5) * c);
        }
    }
    for (int j = 0; j < w; ++j) {
        const auto& runs = clues.cols[static_cast<std::size_t>(j)];
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const double y = l.gridTop - (static_cast<double>(runs.size() - k) - 0.5) * c;
            CenteredText(cr, std::to_string(runs[k]), l.gridLeft + (j + 0.5) * c, y);
        }
    }
    if (solved)
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j)
                if (sheet.result[static_cast<std::size_t>(i * w + j)] != '0') {
                    // The cell is the one the clues above and beside it meet at: column j gives x,
                    // row i gives y.
                    cairo_rectangle(cr, l.gridLeft + j * c, l.gridTop + i * c, c, c);
                    cairo_fill(cr);
                }
    // Lines: thin between cells, thick every fifth and at the frame.
    for (int pass = 0; pass < 2; ++pass) {
        // The width applies to the whole path when it is stroked, so each thickness needs its own
        // pass. The lower limits keep lines visible in small cells: at c = 10 they are 0.3 and
        // 1.0.
        cairo_set_line_width(cr, pass == 0 ? std::max(0.3, c * 0.03) : std::max(1.0, c * 0.09));
        for (int i = 0; i <= h; ++i) {
            // Leaves each line to exactly one pass. With h = 12 the thick ones are 0, 5, 10 and
            // 12, so the frame is thick even when the side is no multiple of five.
            if ((i % 5 == 0 || i == h) != (pass == 1)) continue;
            cairo_move_to(cr, l.gridLeft, l.gridTop + i * c);
            cairo_line_to(cr, l.gridLeft + w * c, l.gridTop + i * c);
        }
        for (int j = 0; j <= w; ++j) {
            if ((j % 5 == 0 || j == w) != (pass == 1)) continue;
            cairo_move_to(cr, l.gridLeft + j * c, l.gridTop);
            cairo_line_to(cr, l.gridLeft + j * c, l.gridTop + h * c);
        }
        // Stroking also clears the path, so the thin lines are not drawn again in the thick pass.
        cairo_stroke(cr);
    }
}

// Drops the font caches cairo and fontconfig keep for the process: printing is rare, and a
// process that prints once should not carry them (nor show them as leaks) to its end.
void ReleaseCaches() {
    // Cairo must let go of its cached fonts before fontconfig shuts down, and no cairo object may
    // still be alive. Both callers therefore reset the context and the surface first.
    cairo_debug_reset_static_data();
    FcFini();
}

// Cairo's create functions return an object carrying an error rather than null, and an error
// sticks to its object, so one check after a series of drawing calls is enough.
void ThrowOn(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
}

}  // namespace

PageSize SizeOf(Paper paper) {
    return paper == Paper::Letter ? PageSize{612, 792} : PageSize{595.28, 841.89};
}

// A case-sensitive search for the region anywhere in the text; an empty locale gives A4.
Paper PaperForLocale(std::string_view locale) {
    for (std::string_view region : {"_US", "_CA", "_MX", "_PH"})
        if (locale.find(region) != std::string_view::npos) return Paper::Letter;
    return Paper::A4;
}

Layout LayOut(const Sheet& sheet, PageSize page) {
    Check(sheet);
    const solver::Clues clues = solver::CluesOf(sheet.width, sheet.height, sheet.result);
    Layout l;
    for (const auto& r : clues.rows)
        l.rowClueColumns = std::max(l.rowClueColumns, static_cast<int>(r.size()));
    for (const auto& c : clues.cols)
        l.colClueRows = std::max(l.colClueRows, static_cast<int>(c.size()));
    // Extents in cells, clue columns and rows included, so the clues get the same cell size as the
    // grid.
    const double across = sheet.width + l.rowClueColumns;
    const double down = sheet.height + l.colClueRows;
    // The tighter direction decides. A 30 × 40 puzzle with 8 clue columns and 10 clue rows on A4
    // allows 523.28 / 38 = 13.77 across and 729.89 / 50 = 14.60 down, so the cell is 13.77.
    l.cell = std::min({kMaxCell, (page.width - 2 * kMargin) / across,
                       (page.height - 2 * kMargin - kTitle) / down});
    // The clues and grid together, centred across the page, below the title.
    const double used = across * l.cell;
    l.gridLeft = (page.width - used) / 2 + l.rowClueColumns * l.cell;
    l.gridTop = kMargin + kTitle + l.colClueRows * l.cell;
    return l;
}

std::string PdfOf(const Sheet& sheet, Paper paper) {
    Check(sheet);
    const PageSize page = SizeOf(paper);
    const Layout layout = LayOut(sheet, page);
    const solver::Clues clues = solver::CluesOf(sheet.width, sheet.height, sheet.result);
    // Declared before the surface so that it is destroyed after it, even on a throw: the surface
    // holds a pointer to it and may still write.
    std::string bytes;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(&Append, &bytes, page.width, page.height),
        cairo_surface_destroy);
    ThrowOn(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, sheet.title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Gridmark");
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    // Both pages use one layout, so the solution lands exactly where the empty grid was. Showing a
    // page emits it and starts a blank one.
    Draw(cr.get(), sheet, clues, layout, page.width, false);
    cairo_show_page(cr.get());
    Draw(cr.get(), sheet, clues, layout, page.width, true);
    cairo_show_page(cr.get());
    ThrowOn(cairo_status(cr.get()));
    cr.reset();
    // Finishing writes the rest of the document through Append, so bytes is complete only after
    // this, and a failure shows up in the status checked next.
    cairo_surface_finish(surface.get());
    ThrowOn(cairo_surface_status(surface.get()));
    surface.reset();
    ReleaseCaches();
    return bytes;
}

std::string PngOf(const Sheet& sheet, bool solved, int pixelsPerCell) {
    Check(sheet);
    const solver::Clues clues = solver::CluesOf(sheet.width, sheet.height, sheet.result);
    // A page as tall as the drawing needs, at the cell size asked for.
    Layout unit = LayOut(sheet, {1e6, 1e6});
    // Only the clue counts of the unit layout are kept; its cell and offsets are replaced. For a
    // 10 × 10 puzzle with 3 clue columns and 3 clue rows at 24 pixels the image is 72 + 13 * 24 =
    // 384 wide and 72 + 40 + 312 = 424 high.
    const double cell = std::clamp(pixelsPerCell, 8, 64);
    const double width = 2 * kMargin + (sheet.width + unit.rowClueColumns) * cell;
    const double height = 2 * kMargin + kTitle + (sheet.height + unit.colClueRows) * cell;
    Layout l = unit;
    l.cell = cell;
    l.gridLeft = kMargin + unit.rowClueColumns * cell;
    l.gridTop = kMargin + kTitle + unit.colClueRows * cell;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                   static_cast<int>(height)),
        cairo_surface_destroy);
    ThrowOn(cairo_surface_status(surface.get()));
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    Draw(cr.get(), sheet, clues, l, width, solved);
    ThrowOn(cairo_status(cr.get()));
    cr.reset();
    std::string bytes;
    ThrowOn(cairo_surface_write_to_png_stream(surface.get(), &Append, &bytes));
    surface.reset();
    ReleaseCaches();
    return bytes;
}

// The bytes are built in full before the file helper is called, so a sheet that is refused or
// fails to draw never reaches the path.
void WritePdf(const Sheet& sheet, Paper paper, const std::filesystem::path& path) {
    engine::WriteFileAtomic(path, PdfOf(sheet, paper));
}

void WritePng(const Sheet& sheet, bool solved, const std::filesystem::path& path) {
    engine::WriteFileAtomic(path, PngOf(sheet, solved));
}

}  // namespace gridmark::print
