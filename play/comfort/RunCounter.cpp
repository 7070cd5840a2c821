// The bubble follows the stroke and counts its cells.
#include "play/comfort/RunCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "model/ClueRuns.h"
#include "model/LevelInfo.h"
#include "model/PlayOptions.h"
#include "play/art/CCanvas.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"

using org::velmora::framework::services::ServiceLocalization;
using org::velmora::framework::services::ServiceNotice;

// Measures the stroke being painted and shows its length in a bubble, with the clue of its line
// where that applies. Update looks each frame for a pointer stroke, then for a held mark button,
// and hides the bubble if there is neither or the stroke covers one cell. Otherwise Name prepares
// the text in _pending, and ShowAt puts it out and places the bubble, so Name has to run first.
// Cell positions carry the row in x and the column in y.
int RunCounter::RunLength(engine::Vector2 start, engine::Vector2 end) {
    const float di = std::fabs(end.x - start.x), dj = std::fabs(end.y - start.y);
    return static_cast<int>(std::max(di, dj)) + 1;
}

// Counts the run starts up to and including `at`: in "0110111" runs start at 1 and 4, so cell 5 is
// in run 2. Any code but '0' and '2' counts as filled.
int RunCounter::RunIndexAt(std::string_view line, int at) {
    auto filled = [&](int t) { return line[static_cast<std::size_t>(t)] != '0' &&
                                      line[static_cast<std::size_t>(t)] != '2'; };
    const int n = static_cast<int>(line.size());
    if (at < 0 || at >= n || !filled(at)) return 0;
    int run = 0;
    for (int t = 0; t <= at; ++t)
        if (filled(t) && (t == 0 || !filled(t - 1))) ++run;
    return run;
}

std::string RunCounter::Label(int count, int run, const std::vector<int>& clue) {
    if (run <= 0 || clue.empty()) return std::to_string(count);
    std::string numbers;
    for (int c : clue) {
        if (!numbers.empty()) numbers += ' ';
        numbers += std::to_string(c);
    }
    return ServiceNotice::Format(ServiceLocalization::Instance().GetStrById("run_of"),
                                 {std::to_string(count), std::to_string(run), numbers});
}

std::string RunCounter::TextFor(int count, engine::Vector2 start, engine::Vector2 end,
                                int value) const {
    auto* controller = GameplayController::Instance;
    const LevelInfo* info = controller ? controller->info : nullptr;
    // Only a fill along one line is a run of a clue.
    const bool row = start.x == end.x, column = start.y == end.y;
    if (!info || value != 1 || row == column || info->w <= 0 || info->h <= 0)
        return std::to_string(count);
    const int line = static_cast<int>(row ? end.x : end.y);
    const int n = row ? info->w : info->h;
    // Rows and columns are both copied into a flat string, so the code below treats them alike and
    // clue[0] serves either one.
    std::string cells(static_cast<std::size_t>(n), '0');
    std::string solution(static_cast<std::size_t>(n), '0');
    for (int t = 0; t < n; ++t) {
        const int i = row ? line : t, j = row ? t : line;
        cells[static_cast<std::size_t>(t)] = static_cast<char>('0' + info->GetProgressValue(i, j));
        solution[static_cast<std::size_t>(t)] = static_cast<char>('0' + info->GetResultValue(i, j));
    }
    // The run is looked up at the stroke's moving end. If that cell is not filled the index is 0
    // and Label gives the count alone.
    const int at = static_cast<int>(row ? end.y : end.x);
    const ClueLines clue = SolutionClues(solution, n, 1, false);
    return Label(count, RunIndexAt(cells, at), clue.empty() ? std::vector<int>{} : clue[0]);
}

void RunCounter::Name(int count, engine::Vector2 start, engine::Vector2 end, int value) {
    // Worked out again only when the stroke reached another cell.
    const Key key{start, end, count, value};
    if (_named && key == _key) return;
    _named = true;
    _key = key;
    _pending = TextFor(count, start, end, value);
}

void RunCounter::Start() {
    Hide();
}

// Forgetting the key and the text makes the next stroke work out its label and set it again, even
// if it matches the last one.
void RunCounter::Hide() {
    _shown = 0;
    _named = false;
    _text.clear();
    if (bubble && bubble->activeSelf()) bubble->SetActive(false);
}

void RunCounter::ShowAt(int count, engine::Vector2 screen, engine::Vector2 offset) {
    if (!bubble) return;
    engine::RectTransform& rt = bubble->rectTransform();
    if (text && _pending != _text) {
        _text = _pending;
        text->SetText(_text);
        // Wide enough for its text, never narrower than for a lone number.
        rt.SetSizeDelta({std::max(MIN_WIDTH, text->preferredWidth() + 56), rt.sizeDelta().y});
    }
    engine::RectTransform* parent = rt.parent();
    if (!parent) return;
    float scale = 1;
    if (CCanvas::instance && CCanvas::instance->rt) scale = CCanvas::instance->rt->localScale().x;
    if (scale <= 0) scale = 1;
    const engine::Rect area = parent->worldRect();
    // Read after the resize above, so the placement uses the width of the new text.
    const engine::Vector2 half = rt.rect().size() * 0.5f;
    // Pixels become canvas units before the offset is added: at scale 2, a pointer 300 pixels in
    // with offset -70 lands at 80.
    engine::Vector2 p = (screen - engine::Vector2{area.x, area.y}) / scale + offset;
    // Kept on the screen: near an edge the bubble goes to the other side of the finger.
    const engine::Vector2 room{area.width / scale, area.height / scale};
    // With room for 1000 units, a pointer at 950, offset 130 and half height 40, the top would be
    // at 1120, so the bubble goes to 820 instead.
    if (p.y + half.y > room.y) p.y = (screen.y - area.y) / scale - offset.y;
    if (p.x - half.x < 0) p.x = (screen.x - area.x) / scale - offset.x;
    // std::clamp needs its upper bound to be no lower than its lower one. The inner max ensures
    // that when the bubble is wider than the screen: half 300 in a room of 500 gives 300 for both.
    p.x = std::clamp(p.x, half.x, std::max(half.x, room.x - half.x));
    p.y = std::clamp(p.y, half.y, std::max(half.y, room.y - half.y));
    rt.SetAnchoredPosition(p);
    _shown = count;
    if (!bubble->activeSelf()) bubble->SetActive(true);
}

void RunCounter::Update() {
    auto* controller = GameplayController::Instance;
    auto* board = controller ? controller->centerPanel : nullptr;
    if (!board || controller->isShowEndGame || !PlayOptions::Get(PlayOptions::Option::RunCounter)) {
        Hide();
        return;
    }
    // A finger or the mouse painting: beside the pointer, above it so the finger does not hide
    // it.
    if (board->IsPainting()) {
        // A button still held after the pointer stroke starts a new stroke from wherever the
        // cursor is then.
        _stroke = false;
        const int count = RunLength(board->StrokeStart(), board->cursor);
        if (count < 2) return Hide();
        Name(count, board->StrokeStart(), board->cursor, board->StrokeValue());
        return ShowAt(count, board->LastPointer(), {-70, 130});
    }
    // A held mark button or key: beside the cursor's cell.
    if (controller->joystickButton != JoystickButton::None) {
        // The start is taken on the first frame that sees the button held and stays put while the
        // cursor moves on.
        if (!_stroke) {
            _stroke = true;
            _strokeStart = board->cursor;
        }
        const int count = RunLength(_strokeStart, board->cursor);
        if (count < 2) return Hide();
        Name(count, _strokeStart, board->cursor, controller->GetValue(board->cursor));
        const engine::Rect r = board->rt->worldRect();
        const LevelInfo* info = controller->info;
        const float cell = info && info->w > 0 ? r.width / static_cast<float>(info->w) : 0;
        // The cursor's row counts down from the top edge: on a 400-pixel board at the origin with
        // 10 columns, row 2 and column 3 have their centre at (140, 300).
        const engine::Vector2 centre{r.x + (board->cursor.y + 0.5f) * cell,
                                     r.y + r.height - (board->cursor.x + 0.5f) * cell};
        float scale = 1;
        if (CCanvas::instance && CCanvas::instance->rt)
            scale = CCanvas::instance->rt->localScale().x;
        // Half a cell is turned from pixels into canvas units, then 70 is added: a 40-pixel cell
        // at scale 2 gives 80. The lower limit keeps the division away from zero.
        return ShowAt(count, centre, {0, cell / std::max(scale, 1e-3f) / 2 + 70});
    }
    _stroke = false;
    Hide();
}
