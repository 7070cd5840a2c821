// Zoom layout with pinned clue strips, and the gestures that drive it.
#include "play/comfort/ZoomController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "model/LevelInfo.h"
#include "model/PlayOptions.h"
#include "play/art/CCanvas.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"
#include "play/board/PanelMainPlacer.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"

// Enlarges the board's cells and scrolls them while the clue strips stay at the edges. Pointer
// events choose what the zoom owns, and Update polls the held pointers and turns their movement
// into ZoomKeeping or PanBy calls. ZoomKeeping sets the factor, has Apply size the panels, then
// works out the scroll; Place clamps that scroll and positions everything, so it must run after
// the sizes are final. Drop clears the zoom state alone, while Reset also lays the board out again
// at the cell size remembered in _base.
ZoomController* ZoomController::Instance = nullptr;

namespace {
// Marks an empty pointer slot. A plain -1 could be mistaken for a real pointer, because the middle
// button's id is stored before TakesPress turns negative ids away.
constexpr int NONE = -1000;
// A two-finger press that moves less than this (pixels) and lifts within TAP_SECONDS is a tap.
constexpr float TAP_SLOP = 16;
constexpr double TAP_SECONDS = 0.35;
// Measured from the release of one tap to the release of the next.
constexpr double DOUBLE_TAP_SECONDS = 0.5;
// Zoom per wheel notch with Ctrl, and pixels per notch of a plain wheel scroll.
constexpr float WHEEL_ZOOM = 1.25f;
constexpr float WHEEL_PIXELS = 60;

GameplayController* Controller() {
    return GameplayController::Instance;
}
}  // namespace

void ZoomController::Awake() {
    Instance = this;
    Follow();
}

void ZoomController::Start() {
    Follow();
}

void ZoomController::Follow() {
    auto* c = Controller();
    // Called from both Awake and Start, since the controller may not exist yet at the first; this
    // test keeps the second call from subscribing twice.
    if (_followed || !c) return;
    _followed = c;
    c->OnBoardPointer.Add(this, [this](BoardPointer& p) {
        const int id = p.event.pointerId;
        switch (p.phase) {
            case BoardPointer::Phase::Press:
                p.taken = TakesPress(p.event);
                break;
            case BoardPointer::Phase::Drag:
                // Claims the drag and moves nothing: the movement itself is read in Update, where
                // both fingers of a pinch can be seen together.
                p.taken = Owns(id);
                break;
            case BoardPointer::Phase::Release:
                p.taken = Owns(id);
                if (p.taken) Released(id);
                break;
            case BoardPointer::Phase::Wheel:
                OnWheel(p.event);
                p.taken = true;
                break;
        }
    });
    // Drop stands first so that it runs even when another listener has already set the flag; the
    // other order would skip it.
    c->OnRelayout.Add(this, [this](bool& dropped) { dropped = Drop() || dropped; });
    c->OnGameEnding.Add(this, [this] { Reset(); });
}

void ZoomController::OnDestroy() {
    // Unsubscribes only while the followed controller is still the live one, as the stored pointer
    // may otherwise outlive its object.
    if (_followed && _followed == Controller()) _followed->Unsubscribe(this);
    _followed = nullptr;
    if (Instance == this) Instance = nullptr;
}

float ZoomController::Scale() const {
    float k = 1;
    if (CCanvas::instance && CCanvas::instance->rt) k = CCanvas::instance->rt->localScale().x;
    // Callers divide by this, so a zero or negative scale falls back to 1.
    return k > 0 ? k : 1;
}

float ZoomController::MaxZoom() const {
    auto* c = Controller();
    if (!c || !c->centerPanel || !c->info || c->isShowEndGame ||
        !PlayOptions::Get(PlayOptions::Option::Zoom))
        return 1;
    // While zoomed, RectSize gives the enlarged cell, which would pull the limit down as the zoom
    // grows, so the remembered base is used instead.
    const int base = zoomed() ? _base : c->centerPanel->RectSize();
    const float cellPx = static_cast<float>(base) * Scale();
    if (base <= 0 || cellPx >= COMFORTABLE_CELL) return 1;
    // At the limit a cell is twice the comfortable size on screen. A cell at half that size may
    // grow 4 times, and one just under it a little over 2 times.
    return 2 * COMFORTABLE_CELL / cellPx;
}

void ZoomController::SetZoomedLook(bool on) {
    auto* c = Controller();
    if (!c) return;
    if (clip) clip->SetEnabled(on);
    for (engine::GameObject* cover : {leftCover, topCover, corner})
        if (cover) cover->SetActive(on);
    // Zoomed, the board goes under the pinned strips: board, left cover, row clues, top cover,
    // column clues, corner. At the whole board the plain order comes back.
    engine::GameObject* board = c->centerPanel->gameObject();
    engine::GameObject* left = c->leftPanel->gameObject();
    engine::GameObject* top = c->topPanel->gameObject();
    if (on) {
        // The index advances only for objects that exist, so a missing cover leaves no gap and the
        // rest keep their relative order.
        int k = 0;
        for (engine::GameObject* o : {board, leftCover, left, topCover, top, corner})
            if (o) o->SetSiblingIndex(k++);
    } else {
        left->SetSiblingIndex(0);
        top->SetSiblingIndex(1);
        board->SetSiblingIndex(2);
    }
}

void ZoomController::Apply(bool relayout) {
    auto* c = Controller();
    if (!c || !c->info || !c->panelMain) return;
    // Cells keep whole-number sizes: a base of 20 at zoom 1.27 gives 25.4, laid out as 25.
    const int rect = std::max(_base, static_cast<int>(std::lround(_base * _zoom)));
    const engine::RectTransform* parent = c->panelMain->parent();
    const engine::Vector2 canvas = parent ? parent->rect().size() : engine::Vector2{0, 0};
    const engine::Rect space = BoardSpace(canvas, c->isControlJoystick);
    // The clue strips grow with the cells but never take more than their share of the view.
    const float fit = std::floor(
        std::min(CLUE_SHARE * space.width / static_cast<float>(std::max(c->maxLeft, 1)),
                 CLUE_SHARE * space.height / static_cast<float>(std::max(c->maxTop, 1))));
    // Holds the strip's slot between the base size and the enlarged cell. With base 20 and cells
    // of 50, a fit of 32 gives 32, a fit of 12 gives 20, and a fit of 80 gives 50.
    const float slot = std::min(static_cast<float>(rect), std::max(static_cast<float>(_base), fit));
    // A pinch calls this every frame, so the costly layout is skipped while the rounded sizes stay
    // the same; the view and positions below are still refreshed.
    if (relayout || rect != _rect || slot != _slot) {
        _rect = rect;
        _slot = slot;
        c->leftPanel->LayoutNumbers(rect, slot);
        c->topPanel->LayoutNumbers(rect, slot);
        c->centerPanel->Layout(rect);
    }
    const engine::Vector2 board = c->centerPanel->GetSize();
    const float leftW = c->leftPanel->GetSize().x, topH = c->topPanel->GetSize().y;
    // The view shrinks to its content when strips and board together are smaller than the space,
    // so no empty band is left beside them.
    _view = {std::min(space.width, leftW + board.x), std::min(space.height, topH + board.y)};
    c->panelMain->SetSize(_view);
    if (auto* placer = c->panelMain->gameObject()->GetComponent<PanelMainPlacer>()) placer->Place();
    Place();
}

void ZoomController::Place() {
    auto* c = Controller();
    if (!c) return;
    const engine::Vector2 board = c->centerPanel->GetSize();
    const float leftW = c->leftPanel->GetSize().x, topH = c->topPanel->GetSize().y;
    const float windowW = _view.x - leftW, windowH = _view.y - topH;
    // A board smaller than its window gets an upper bound of 0 and cannot scroll; without the
    // inner max the clamp's bounds would be reversed, which is undefined.
    _pan.x = std::clamp(_pan.x, 0.0f, std::max(0.0f, board.x - windowW));
    _pan.y = std::clamp(_pan.y, 0.0f, std::max(0.0f, board.y - windowH));
    // Y grows upwards while _pan.y counts down from the board's top. With a window of 300 and a
    // board of 500, pan 0 gives -200, the top row against the column clues, and the largest pan,
    // 200, gives 0, the last row at the bottom.
    const float boardY = windowH - board.y + _pan.y;
    c->centerPanel->SetPosition({leftW - _pan.x, boardY});
    c->leftPanel->SetPosition({0, boardY});
    c->topPanel->SetPosition({leftW - _pan.x, windowH});
    auto cover = [](engine::GameObject* o, engine::Rect r) {
        if (!o) return;
        engine::RectTransform& rt = o->rectTransform();
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
    };
    cover(leftCover, {0, 0, leftW, windowH});
    cover(topCover, {leftW, windowH, windowW, topH});
    cover(corner, {0, windowH, leftW, topH});
}

// Answers in cells, columns from the left and rows from the top, so the point stays valid when the
// cell size changes. With the left edge at 100 and cells 40 wide, a screen x of 250 is 3.75.
// Points outside are pulled to the nearest edge.
engine::Vector2 ZoomController::BoardPointAt(engine::Vector2 screen) const {
    auto* c = Controller();
    if (!c || !c->info || c->info->w <= 0 || c->info->h <= 0) return {0, 0};
    const engine::Rect b = c->centerPanel->rt->worldRect();
    const float cellPx = b.width / static_cast<float>(c->info->w);
    if (cellPx <= 0) return {0, 0};
    return {std::clamp((screen.x - b.x) / cellPx, 0.0f, static_cast<float>(c->info->w)),
            std::clamp((b.y + b.height - screen.y) / cellPx, 0.0f, static_cast<float>(c->info->h))};
}

void ZoomController::ZoomAt(float zoom, engine::Vector2 screen) {
    ZoomKeeping(zoom, screen, BoardPointAt(screen));
}

void ZoomController::StepZoom(bool in) {
    auto* c = Controller();
    if (!c || !c->centerPanel || !c->info || c->info->w <= 0 || c->info->h <= 0) return;
    const engine::Rect r = c->centerPanel->rt->worldRect();
    const float cellW = r.width / static_cast<float>(c->info->w);
    const float cellH = r.height / static_cast<float>(c->info->h);
    const engine::Vector2 cursor = c->centerPanel->cursor;  // x = row, y = column
    // Aims at the middle of the cursor's cell, so zooming by step keeps that cell in place as far
    // as the scroll limits allow.
    const engine::Vector2 at{r.x + (cursor.y + 0.5f) * cellW,
                             r.y + r.height - (cursor.x + 0.5f) * cellH};
    ZoomAt(in ? _zoom * WHEEL_ZOOM : _zoom / WHEEL_ZOOM, at);
}

void ZoomController::ZoomKeeping(float zoom, engine::Vector2 screen, engine::Vector2 point) {
    auto* c = Controller();
    if (!c || !c->info || c->info->w <= 0 || c->info->h <= 0) return;
    const float max = MaxZoom();
    // The base size must be taken before the first enlargement, while RectSize still gives the
    // whole-board cell.
    if (!zoomed()) {
        if (max <= 1 || zoom <= 1) return;
        _base = c->centerPanel->RectSize();
    }
    const float u = point.x, v = point.y;
    // MaxZoom falls to 1 when zooming is switched off, so the next zoom request on an enlarged
    // board ends in Reset.
    zoom = std::clamp(zoom, 1.0f, max);
    if (zoom <= 1.0f) {
        Reset();
        return;
    }
    // Read before _zoom changes, since the switch of look and the forced layout belong to the
    // entry into zoom alone.
    const bool first = !zoomed();
    if (first) {
        SetZoomedLook(true);
        // Only the cursor's moves from now on pull the view.
        _cursor = c->centerPanel->cursor;
    }
    _zoom = zoom;
    Apply(first);
    // Scroll so that the same point is under `screen` again.
    const float k = Scale();
    const engine::Rect panel = c->panelMain->worldRect();
    const float r = static_cast<float>(_rect);
    const float leftW = c->leftPanel->GetSize().x, topH = c->topPanel->GetSize().y;
    // Finds where the board's left edge must lie, in panel units. For screen x 500, point 3.75,
    // cells of 50, scale 2 and panel x 25, it is (500 - 375 - 25) / 2 = 50; with a strip 80 wide
    // the pan becomes 30, and Place puts the board back at 80 - 30 = 50.
    const float boardX = (screen.x - u * r * k - panel.x) / k;
    const float boardTop = (screen.y + v * r * k - panel.y) / k;
    _pan = {leftW - boardX, boardTop - (_view.y - topH)};
    Place();
}

void ZoomController::PanBy(engine::Vector2 delta) {
    if (!zoomed()) return;
    const float k = Scale();
    // The board follows the pointer: moving right uncovers columns on the left, so the pan falls,
    // and moving up uncovers lower rows, so it rises. Screen pixels are divided by the canvas
    // scale.
    _pan.x -= delta.x / k;
    _pan.y += delta.y / k;
    Place();
}

void ZoomController::Reset() {
    auto* c = Controller();
    if (!Drop() || !c) return;
    // Drop leaves _base untouched, which is why it can still be used here.
    c->LayoutAt(_base);
    if (auto* placer =
            c->panelMain ? c->panelMain->gameObject()->GetComponent<PanelMainPlacer>() : nullptr)
        placer->Place();
}

bool ZoomController::Drop() {
    if (!zoomed()) return false;
    _zoom = 1;
    _pan = {0, 0};
    // Zero cannot match a real cell size, so the next zoom lays everything out anew.
    _rect = 0;
    _slot = 0;
    SetZoomedLook(false);
    return true;
}

bool ZoomController::TakesPress(const engine::PointerEventData& event) {
    auto* c = Controller();
    if (!c || !c->centerPanel) return false;
    if (event.button == engine::PointerButton::Middle) {
        _panPointer = event.pointerId;
        _panLast = event.position;
        return true;
    }
    if (event.pointerId < 0) return false;
    // A further finger while a pinch runs, or the finger left over from one.
    if (Owns(event.pointerId) || _pinchA != NONE || _pinchB != NONE) return true;
    if (!zoomed() && MaxZoom() <= 1) return false;
    const int first = c->centerPanel->StrokePointer();
    engine::Vector2 a;
    auto* events = engine::EventSystem::current();
    if (first < 0 || first == event.pointerId || !events || !events->PressedPosition(first, a))
        return false;
    // Two fingers: the first one's marks are taken back, and the pair zooms and pans.
    c->centerPanel->CancelStroke();
    _pinchA = first;
    _pinchB = event.pointerId;
    _pinchStartA = a;
    _pinchStartB = event.position;
    // At least 1, because later distances are divided by it.
    _pinchDistance = std::max(1.0f, (a - event.position).Length());
    _pinchZoom = _zoom;
    _pinchPoint = BoardPointAt((a + event.position) * 0.5f);
    _pinchMoved = false;
    _pinchStart = engine::Time::time();
    return true;
}

bool ZoomController::Owns(int pointerId) const {
    // Empty slots hold NONE themselves, so that id has to be ruled out before comparing.
    return pointerId != NONE &&
           (pointerId == _pinchA || pointerId == _pinchB || pointerId == _panPointer);
}

void ZoomController::Released(int pointerId) {
    if (pointerId == _panPointer) {
        _panPointer = NONE;
        return;
    }
    if (_pinchA != NONE && _pinchB != NONE) {
        // The pair ends with its first lifted finger; a quick still pair is a tap.
        const double now = engine::Time::time();
        if (!_pinchMoved && now - _pinchStart <= TAP_SECONDS) {
            if (now - _lastTwoFingerTap <= DOUBLE_TAP_SECONDS) {
                Reset();
                // Puts the last tap well in the past, so a third quick tap starts a new pair.
                _lastTwoFingerTap = -10;
            } else {
                _lastTwoFingerTap = now;
            }
        }
        // The other finger stays the zoom's until it lifts, so it paints nothing.
        if (pointerId == _pinchA) _pinchA = _pinchB;
        _pinchB = NONE;
        return;
    }
    if (pointerId == _pinchA) _pinchA = NONE;
}

void ZoomController::OnWheel(const engine::PointerEventData& event) {
    if (event.control) {
        // Each notch multiplies the zoom: two notches give 1.5625, one notch back gives 0.8.
        ZoomAt(_zoom * std::pow(WHEEL_ZOOM, event.scrollDelta.y), event.position);
    } else if (zoomed()) {
        PanBy({-event.scrollDelta.x * WHEEL_PIXELS, -event.scrollDelta.y * WHEEL_PIXELS});
    }
}

void ZoomController::KeepCursorInView() {
    auto* c = Controller();
    if (!c) return;
    const float r = static_cast<float>(_rect);
    const float windowW = _view.x - c->leftPanel->GetSize().x;
    const float windowH = _view.y - c->topPanel->GetSize().y;
    const engine::Vector2 cur = c->centerPanel->cursor;  // x = row, y = column
    const float left = cur.y * r, top = cur.x * r;
    // Scrolls just far enough to show the whole cell. With cells of 50, a window of 300 and a pan
    // of 100, column 9 spans 450 to 500, so the pan becomes 200.
    if (left < _pan.x) _pan.x = left;
    if (left + r > _pan.x + windowW) _pan.x = left + r - windowW;
    if (top < _pan.y) _pan.y = top;
    if (top + r > _pan.y + windowH) _pan.y = top + r - windowH;
    Place();
}

void ZoomController::Update() {
    auto* c = Controller();
    if (!c || !c->centerPanel) return;
    // A cell size other than the one Apply set means a foreign layout is already in place; only
    // the state is dropped then, as Reset would lay over it.
    if (zoomed() && (c->isShowEndGame || c->centerPanel->RectSize() != _rect)) {
        // Laid out afresh by someone else (a resize, a mode switch) or won: the zoom is gone.
        if (c->isShowEndGame)
            Reset();
        else
            Drop();
        return;
    }
    auto* events = engine::EventSystem::current();
    engine::Vector2 a, b;
    if (events && _pinchA != NONE && _pinchB != NONE && events->PressedPosition(_pinchA, a) &&
        events->PressedPosition(_pinchB, b)) {
        // Stays set for the rest of the pinch, so fingers that wander and return do not count as a
        // tap.
        if (!_pinchMoved &&
            ((a - _pinchStartA).Length() > TAP_SLOP || (b - _pinchStartB).Length() > TAP_SLOP))
            _pinchMoved = true;
        if (_pinchMoved) {
            const float distance = std::max(1.0f, (a - b).Length());
            const engine::Vector2 mid = (a + b) * 0.5f;
            // Zoom around the fingers, and move with their centre.
            // The board point the fingers took hold of stays between them.
            ZoomKeeping(_pinchZoom * distance / _pinchDistance, mid, _pinchPoint);
        }
    }
    if (events && _panPointer != NONE && events->PressedPosition(_panPointer, a)) {
        PanBy(a - _panLast);
        _panLast = a;
    }
    // Acts only when the cursor has changed; otherwise a view scrolled away by hand would be
    // pulled back every frame.
    if (zoomed() && c->centerPanel->cursor != _cursor) {
        _cursor = c->centerPanel->cursor;
        KeepCursorInView();
    }
}
