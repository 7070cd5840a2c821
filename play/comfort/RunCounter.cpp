// The bubble follows the stroke and counts its cells.
#include "play/comfort/RunCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/PlayOptions.h"
#include "play/art/CCanvas.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"

int RunCounter::RunLength(engine::Vector2 start, engine::Vector2 end) {
    const float di = std::fabs(end.x - start.x), dj = std::fabs(end.y - start.y);
    return static_cast<int>(std::max(di, dj)) + 1;
}

void RunCounter::Start() {
    Hide();
}

void RunCounter::Hide() {
    _shown = 0;
    if (bubble && bubble->activeSelf()) bubble->SetActive(false);
}

void RunCounter::ShowAt(int count, engine::Vector2 screen, engine::Vector2 offset) {
    if (!bubble) return;
    engine::RectTransform& rt = bubble->rectTransform();
    engine::RectTransform* parent = rt.parent();
    if (!parent) return;
    float scale = 1;
    if (CCanvas::instance && CCanvas::instance->rt) scale = CCanvas::instance->rt->localScale().x;
    if (scale <= 0) scale = 1;
    const engine::Rect area = parent->worldRect();
    const engine::Vector2 half = rt.rect().size() * 0.5f;
    engine::Vector2 p = (screen - engine::Vector2{area.x, area.y}) / scale + offset;
    // Kept on the screen: near an edge the bubble goes to the other side of the finger.
    const engine::Vector2 room{area.width / scale, area.height / scale};
    if (p.y + half.y > room.y) p.y = (screen.y - area.y) / scale - offset.y;
    if (p.x - half.x < 0) p.x = (screen.x - area.x) / scale - offset.x;
    p.x = std::clamp(p.x, half.x, std::max(half.x, room.x - half.x));
    p.y = std::clamp(p.y, half.y, std::max(half.y, room.y - half.y));
    rt.SetAnchoredPosition(p);
    if (count != _shown && text) text->SetText(std::to_string(count));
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
        _stroke = false;
        const int count = RunLength(board->StrokeStart(), board->cursor);
        if (count < 2) return Hide();
        return ShowAt(count, board->LastPointer(), {-70, 130});
    }
    // A held mark button or key: beside the cursor's cell.
    if (controller->joystickButton != JoystickButton::None) {
        if (!_stroke) {
            _stroke = true;
            _strokeStart = board->cursor;
        }
        const int count = RunLength(_strokeStart, board->cursor);
        if (count < 2) return Hide();
        const engine::Rect r = board->rt->worldRect();
        const LevelInfo* info = controller->info;
        const float cell = info && info->w > 0 ? r.width / static_cast<float>(info->w) : 0;
        const engine::Vector2 centre{r.x + (board->cursor.y + 0.5f) * cell,
                                     r.y + r.height - (board->cursor.x + 0.5f) * cell};
        float scale = 1;
        if (CCanvas::instance && CCanvas::instance->rt)
            scale = CCanvas::instance->rt->localScale().x;
        return ShowAt(count, centre, {0, cell / std::max(scale, 1e-3f) / 2 + 70});
    }
    _stroke = false;
    Hide();
}
