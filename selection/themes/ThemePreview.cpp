// Preview drawing: board, clue digits from a 3x5 pixel font, two rows filled and marked done.
#include "selection/themes/ThemePreview.h"

#include <array>
#include <vector>

#include "engine/gfx/Texture.h"

namespace {

// Paints a theme's thumbnail into an in-memory pixel grid and wraps it as a sprite. Make lays down
// the background, then the board as a solid square in the line colour with the cells painted over
// it, then the row and column clues, so later fills overwrite earlier ones. The clue numbers are
// not stored: RunsOf derives them from kPicture and Canvas draws them from the digit table.
// kRowSolved decides both which rows show their marks and which row clues take the done colour.
constexpr int kCell = 14;
constexpr int kBoardLeft = 62;
constexpr int kBoardTop = 32;  // pixels from the top edge
constexpr int kScale = 2;      // digit pixels per font pixel

// The heart: '#' filled in the solution.
constexpr std::array<const char*, 5> kPicture = {".#.#.", "#####", "#####", ".###.", "..#.."};
// Rows drawn as solved, so their clues take the done colour.
constexpr std::array<bool, 5> kRowSolved = {false, true, true, false, false};

// Digits 1..5, three columns by five rows, top row first.
constexpr std::array<std::array<const char*, 5>, 6> kDigits = {{
    {"", "", "", "", ""},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"##.", "..#", ".#.", "#..", "###"},
    {"##.", "..#", ".#.", "..#", "##."},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "##.", "..#", "##."},
}};

class Canvas {
public:
    explicit Canvas(engine::Color fill)
        : pixels_(static_cast<std::size_t>(ThemePreview::WIDTH) * ThemePreview::HEIGHT, fill) {}

    // (x, y) from the top-left corner; the texture itself counts rows from the bottom.
    void Fill(int x, int y, int w, int h, engine::Color c) {
        // Rows are flipped on writing: j = 0 lands in stored row 109 and j = 109 in row 0. Pixels
        // outside the canvas are dropped.
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (i >= 0 && j >= 0 && i < ThemePreview::WIDTH && j < ThemePreview::HEIGHT)
                    pixels_[static_cast<std::size_t>(ThemePreview::HEIGHT - 1 - j) *
                                ThemePreview::WIDTH +
                            i] = c;
    }
    void Digit(int value, int x, int y, engine::Color c) {
        // at() throws for a value past 5; a line of five cells cannot yield a longer run.
        const auto& glyph = kDigits.at(static_cast<std::size_t>(value));
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row][col] == '#')
                    Fill(x + col * kScale, y + row * kScale, kScale, kScale, c);
    }
    const std::vector<engine::Color>& pixels() const { return pixels_; }

private:
    std::vector<engine::Color> pixels_;
};

std::vector<int> RunsOf(const std::array<bool, 5>& line) {
    std::vector<int> runs;
    int run = 0;
    for (bool filled : line) {
        if (filled) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that reaches the end of the line meets no empty cell to close it: "#####" gets its 5
    // only here, while ".#.#." has already pushed 1 and 1.
    if (run) runs.push_back(run);
    return runs;
}

}  // namespace

std::shared_ptr<engine::Sprite> ThemePreview::Make(const ThemePalette& colors, engine::Color done,
                                                   engine::Color notDone) {
    Canvas canvas(colors.background);
    // Five cells of 14 plus the closing line make 71 pixels, so the board covers x 62 to 132 and y
    // 32 to 102.
    const int side = 5 * kCell + 1;
    canvas.Fill(kBoardLeft, kBoardTop, side, side, colors.thinLine);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            bool filled = kRowSolved[r] && kPicture[r][c] == '#';
            canvas.Fill(kBoardLeft + 1 + c * kCell, kBoardTop + 1 + r * kCell, kCell - 1, kCell - 1,
                        filled ? colors.mark : colors.board);
        }
    }
    const int digitW = 3 * kScale;
    const int digitH = 5 * kScale;
    for (int r = 0; r < 5; ++r) {
        std::array<bool, 5> line{};
        for (int c = 0; c < 5; ++c) line[c] = kPicture[r][c] == '#';
        auto runs = RunsOf(line);
        // Right-aligns the clues at 11 pixels each, digit plus gap: two runs start at x = 38, one
        // at 49, and the last digit ends at the same column either way.
        int x = kBoardLeft - 4 - static_cast<int>(runs.size()) * (digitW + 5) + 2;
        int y = kBoardTop + 1 + r * kCell + (kCell - 1 - digitH) / 2;
        for (int v : runs) {
            canvas.Digit(v, x, y, kRowSolved[r] ? done : notDone);
            x += digitW + 5;
        }
    }
    for (int c = 0; c < 5; ++c) {
        std::array<bool, 5> line{};
        for (int r = 0; r < 5; ++r) line[r] = kPicture[r][c] == '#';
        auto runs = RunsOf(line);
        int x = kBoardLeft + 1 + c * kCell + (kCell - 1 - digitW) / 2;
        // Bottom-aligns the clues: one run starts at 32 - 4 - 13 = 15, and each further run would
        // start the stack 13 pixels higher.
        int y = kBoardTop - 4 - static_cast<int>(runs.size()) * (digitH + 3);
        for (int v : runs) {
            canvas.Digit(v, x, y, notDone);
            y += digitH + 3;
        }
    }
    auto texture = engine::Texture::Create(WIDTH, HEIGHT);
    texture->SetPixels(canvas.pixels());
    texture->Apply();
    texture->SetFilterMode(engine::FilterMode::Point);
    return engine::Sprite::Create(std::move(texture));
}
