// Board layout, grid lines, cursor and touch painting.
#include "play/board/CenterPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "model/LevelsController.h"
#include "model/PlayOptions.h"
#include "play/art/CCanvas.h"
#include "play/board/CellCenter.h"
#include "play/board/GameplayController.h"
#include "play/board/StrokeWalk.h"

namespace org::velmora::gridmark::view::game {

namespace {
// Null when no controller is alive or it holds no puzzle, so callers test the result before
// reading a size from it.
const LevelInfo* CurrentInfo() {
    auto* controller = GameplayController::Instance;
    return controller ? controller->info : nullptr;
}

// Offers a pointer event to the controller's clients; whether one took it.
bool Offered(BoardPointer::Phase phase, const engine::PointerEventData& event) {
    auto* controller = GameplayController::Instance;
    if (!controller) return false;
    // A listener answers by setting taken on this local pointer, so the flag is read only after
    // Invoke has run the listeners.
    BoardPointer pointer{phase, event};
    controller->OnBoardPointer.Invoke(pointer);
    return pointer.taken;
}

// Strokes are announced to the controller's listeners and not stored here; with no controller the
// phase is dropped.
void RaiseStroke(StrokePhase phase) {
    if (auto* controller = GameplayController::Instance) controller->OnStroke.Invoke(phase);
}
}  // namespace

void CenterPanel::Awake() {
    BaseElementRT::Awake();
    _cells.clear();
    _rt = &rectTransform();
    // After the canvas's own layout step, so that the board's place on screen is final.
    engine::World::Current().AddSystem(engine::FramePhase::Layout, this, [this] { SnapGrid(); });
    // Remembers that the layout step was registered, so that OnDestroy removes it only if Awake
    // ran.
    _gridSystem = true;
    // The trigger is optional. Without one the board gets no pointer events, but the methods that
    // take a screen position still work when called directly.
    if (auto* trigger = GetComponent<engine::EventTrigger>()) {
        trigger->AddListener(engine::EventTriggerType::Drag,
                             [this](engine::PointerEventData& e) { TouchMoved(e); });
        trigger->AddListener(engine::EventTriggerType::PointerDown,
                             [this](engine::PointerEventData& e) { TouchBegan(e); });
        trigger->AddListener(engine::EventTriggerType::PointerUp,
                             [this](engine::PointerEventData& e) { TouchEnded(e); });
        // The board has no use of its own for the wheel.
        trigger->AddListener(engine::EventTriggerType::Scroll, [](engine::PointerEventData& e) {
            // The answer is ignored, because there is nothing to hold back when a client takes the
            // wheel.
            Offered(BoardPointer::Phase::Wheel, e);
        });
    }
}

void CenterPanel::OnDestroy() {
    // The registered step captures this panel and runs in the layout phase, so it must be gone
    // before the panel is.
    if (_gridSystem) engine::World::Current().RemoveSystems(this);
    _gridSystem = false;
}

// Appends views without clearing old ones, so it expects _cells to be empty: the other methods
// find cell (i, j) at index i * w + j. The size is stored before the checks, so RectSize() changes
// even when nothing can be built.
void CenterPanel::Refresh(int rectSizee) {
    _rectSize = rectSizee;
    auto* controller = GameplayController::Instance;
    const LevelInfo* info = CurrentInfo();
    if (!controller || !info || !_cellsParent) return;
    const int w = info->w;
    const int h = info->h;
    // Negative sizes are raised to zero first, since a negative product cast to size_t would ask
    // for a huge reserve.
    _cells.reserve(_cells.size() + static_cast<std::size_t>(std::max(w, 0) * std::max(h, 0)));
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            CellCenter* cell =
                controller->templateCellCenter
                    ? engine::Instantiate(controller->templateCellCenter, _cellsParent)
                    : nullptr;
            // Without a template the build stops here, before the board gets a size, grid lines or
            // a cursor.
            if (!cell) return;
            PlaceCell(*cell, i, j, h);
            // Row by row, left to right: on a board 10 wide, cell (2, 3) becomes index 23.
            _cells.push_back(cell);
        }
    }
    const engine::Vector2 size{static_cast<float>(w * _rectSize),
                               static_cast<float>(h * _rectSize)};
    // The size has to be set before any touch is read, because ConvertToThisPos flips y with the
    // board's height.
    SetSize(size);
    RefreshhCells();
    // Drawn before the cursor is set: DrawGrid and SetCursor each move their objects to the end of
    // their siblings, and the cursor's frame should come last.
    DrawGrid(size, static_cast<float>(_rectSize));
    SetCursor({0, 0});
    _cellsParent->rectTransform().SetSize(GetSize());
}

// Rows count from the top while positions grow upward, hence h - 1 - i. With 10 rows and an edge
// of 70, cell (0, 2) goes to (140, 630) and row 9 to height 0.
void CenterPanel::PlaceCell(CellCenter& cell, int i, int j, int h) const {
    engine::RectTransform& r = cell.rectTransform();
    r.SetSize({static_cast<float>(_rectSize), static_cast<float>(_rectSize)});
    r.SetAnchoredPosition(
        {static_cast<float>(j * _rectSize), static_cast<float>((h - 1 - i) * _rectSize)});
}

void CenterPanel::Layout(int rectSize) {
    const LevelInfo* info = CurrentInfo();
    // A width of zero must stop here, because the loop below divides by it.
    if (!info || !_cellsParent || info->w <= 0) return;
    _rectSize = rectSize;
    const int w = info->w;
    const int h = info->h;
    // Turns the index back into a cell: with w = 10, k = 23 gives row 23 / 10 = 2 and column 23 %
    // 10 = 3.
    for (std::size_t k = 0; k < _cells.size(); ++k)
        PlaceCell(*_cells[k], static_cast<int>(k) / w, static_cast<int>(k) % w, h);
    const engine::Vector2 size{static_cast<float>(w * _rectSize),
                               static_cast<float>(h * _rectSize)};
    SetSize(size);
    DrawGrid(size, static_cast<float>(_rectSize));
    // The cursor keeps its cell; setting it again resizes and moves the bars and frame to the new
    // edge length, so _rectSize must already be updated.
    SetCursor(cursor);
    _cellsParent->rectTransform().SetSize(GetSize());
}

void CenterPanel::RefreshhCells() {
    const LevelInfo* info = CurrentInfo();
    if (!info) return;
    // Reads progress the way GetProgressValue does ('0' undecided, '2' cross, anything else
    // filled, a missing character undecided) in one pass: this runs after every change.
    const std::size_t cells = std::min(
        _cells.size(), static_cast<std::size_t>(std::max(info->w, 0)) * std::max(info->h, 0));
    const std::string& progress = info->progress;
    // Keeps both loops inside the views. With 100 cells and 40 characters, the first loop draws 0
    // to 39 and the second empties 40 to 99; characters beyond the grid are ignored.
    const std::size_t marked = std::min(cells, progress.size());
    for (std::size_t k = 0; k < marked; ++k) {
        const char c = progress[k];
        _cells[k]->SetState(c == '0'   ? CellCenterState::Empty
                            : c == '2' ? CellCenterState::X
                                       : CellCenterState::Fill);
    }
    for (std::size_t k = marked; k < cells; ++k) _cells[k]->SetState(CellCenterState::Empty);
}

void CenterPanel::RefreshhCell(int i, int j) {
    const LevelInfo* info = CurrentInfo();
    // Row and column are checked separately because a bad column could still give a valid index:
    // on a board 10 wide, (0, 10) would redraw cell (1, 0).
    if (!info || i < 0 || j < 0 || i >= info->h || j >= info->w) return;
    const std::size_t k = static_cast<std::size_t>(i) * info->w + j;
    if (k >= _cells.size()) return;
    const char c = k < info->progress.size() ? info->progress[k] : '0';
    _cells[k]->SetState(c == '0'   ? CellCenterState::Empty
                        : c == '2' ? CellCenterState::X
                                   : CellCenterState::Fill);
}

void CenterPanel::DrawGrid(engine::Vector2 size, float rectSize) {
    if (!gridMin || !gridMax) return;
    const LevelInfo* info = CurrentInfo();
    // Kept in members because SnapGrid runs again later from the layout step, without arguments.
    _gridW = info ? info->w : 0;
    _gridH = info ? info->h : 0;
    _gridCell = rectSize;
    for (engine::Image* pen : {gridMin, gridMax}) {
        // The pen keeps its colour for the lines and is not drawn; its object spans the board.
        pen->SetEnabled(false);
        engine::RectTransform& rt = pen->rectTransform();
        // Zero anchor, pivot and position put the pen's corner on its parent's lower-left corner,
        // so the frame SnapGrid takes from it starts at the board's corner.
        rt.SetPointAnchor({0, 0});
        rt.SetPivot({0, 0});
        rt.SetLocalScale({1, 1, 1});
        rt.SetAnchoredPosition({0, 0});
        rt.SetSizeDelta(size);
        pen->gameObject()->SetAsLastSibling();
    }
    _thinLines.Attach(gridMin->gameObject());
    _thickLines.Attach(gridMax->gameObject());
    // Forces a new placement: SnapGrid compares only frame and colours, so a new cell size or grid
    // size alone would go unnoticed.
    _gridPlaced = false;
    SnapGrid();
}

// Runs in every layout phase and usually ends at the comparison below. Before the first DrawGrid
// _gridCell is 0, so it does nothing.
void CenterPanel::SnapGrid() {
    if (!gridMin || !gridMax || _gridCell <= 0 || !gameObject()->activeInHierarchy()) return;
    const PixelFrame frame = FrameOf(gridMin->rectTransform());
    const engine::Color thin = gridMin->color();
    const engine::Color thick = gridMax->color();
    if (_gridPlaced && frame == _gridFrame && thin == _thinColor && thick == _thickColor) return;
    _gridFrame = frame;
    _thinColor = thin;
    _thickColor = thick;
    _gridPlaced = true;
    // The lines are laid out in screen pixels, so the cell edge is scaled first: an edge of 70 at
    // scale 0.5 is 35.
    const GridPicture grid = LayGrid(frame.origin, _gridCell * frame.scale.x, _gridW, _gridH,
                                     PlayOptions::Get(PlayOptions::Option::ThickFromTop));
    _thinLines.Place(grid.thin, thin, frame);
    // The thick pieces hang under the other pen, so they are placed in that pen's own frame.
    _thickLines.Place(grid.thick, thick, FrameOf(gridMax->rectTransform()));
}

void CenterPanel::SetCursor(engine::Vector2 vector) {
    const LevelInfo* info = CurrentInfo();
    // An empty grid would give std::clamp an upper limit of -1, below its lower one, which is
    // undefined.
    if (!info || info->w <= 0 || info->h <= 0) return;
    const int w = info->w;
    const int h = info->h;
    // The vector's x is the row, so it is limited by the height, and y by the width. On a 10 by 10
    // board (12.7, -0.4) becomes (9, 0).
    const float x = std::trunc(std::clamp(vector.x, 0.0f, static_cast<float>(h - 1)));
    const float y = std::trunc(std::clamp(vector.y, 0.0f, static_cast<float>(w - 1)));
    cursor = {x, y};
    const float r = static_cast<float>(_rectSize);
    if (cursorH) {
        engine::RectTransform& bar = cursorH->rectTransform();
        bar.SetSize({static_cast<float>(w) * r, r});
        // Same upward flip as PlaceCell: row 2 of 10 at edge 70 lies at (10 - 2 - 1) * 70 = 490.
        bar.SetAnchoredPosition({0, (static_cast<float>(h) - cursor.x - 1) * r});
    }
    if (cursorW) {
        engine::RectTransform& bar = cursorW->rectTransform();
        bar.SetSize({r, static_cast<float>(h) * r});
        bar.SetAnchoredPosition({cursor.y * r, 0});
    }
    if (cursorCenter) {
        engine::RectTransform& frame = cursorCenter->rectTransform();
        // The frame is a tenth larger than the cell and is positioned by the cell's centre: cell
        // (2, 3) of 10 rows at edge 70 gives (245, 525).
        frame.SetSize(engine::Vector2{r, r} * 1.1f);
        frame.SetAnchoredPosition(
            {(cursor.y + 0.5f) * r, (static_cast<float>(h) - cursor.x - 0.5f) * r});
        cursorCenter->gameObject()->SetAsLastSibling();
    }
}

// Takes the offset from the board's origin, undoes the canvas scale and flips y. At scale 0.5 on a
// board 700 tall, a point 35 pixels right of and above the origin becomes (70, 630). A scale of 0
// counts as 1 to avoid dividing by zero.
engine::Vector2 CenterPanel::ConvertToThisPos(engine::Vector2 pos) const {
    const engine::Vector2 origin = rt->position();
    float scale = 1;
    if (CCanvas::instance && CCanvas::instance->rt) scale = CCanvas::instance->rt->localScale().x;
    if (scale == 0) scale = 1;
    const engine::Vector2 p = (pos - origin) / scale;
    return {p.x, GetSize().y - p.y};
}

// Swaps the axes to the cursor's order, row first: at edge 70 the board point (245, 160) gives row
// 2, column 3. Results may lie outside the grid; SetCursor limits them.
engine::Vector2 CenterPanel::CellAt(engine::Vector2 screen) const {
    const engine::Vector2 q = ConvertToThisPos(screen);
    const float r = _rectSize > 0 ? static_cast<float>(_rectSize) : 1.0f;
    return {std::trunc(q.y / r), std::trunc(q.x / r)};
}

void CenterPanel::TouchBegan(const engine::PointerEventData& event) {
    // Nothing reaches a board that a menu covers.
    if (auto* controller = GameplayController::Instance; controller && controller->boardCovered)
        return;
    // The middle button and a second finger on a board that zooms belong to the zoom.
    if (Offered(BoardPointer::Phase::Press, event)) return;
    // A mouse's press owns the board until released; fingers each touch as before.
    if (_strokePointer != NO_POINTER && (event.pointerId < 0 || _strokePointer < 0)) return;
    // A further finger can get this far but does not replace the first one as owner.
    if (_strokePointer == NO_POINTER) _strokePointer = event.pointerId;
    // A mouse marks in joystick mode too; its right button crosses.
    _mouse = event.pointerId < 0;
    _crossing = event.button == engine::PointerButton::Right;
    // The mouse and crossing flags must be set before this call, which reads them to choose the
    // mark and the straight line.
    TouchBeganAt(event.position);
}
void CenterPanel::TouchMoved(const engine::PointerEventData& event) {
    if (Offered(BoardPointer::Phase::Drag, event)) return;
    // Drops drags whose press was refused or taken by a client, and other pointers' drags while a
    // mouse owns the board.
    if (_strokePointer == NO_POINTER || (event.pointerId != _strokePointer && _mouse)) return;
    TouchMovedAt(event.position);
}
void CenterPanel::TouchEnded(const engine::PointerEventData& event) {
    if (Offered(BoardPointer::Phase::Release, event)) return;
    if (_strokePointer == NO_POINTER || (event.pointerId != _strokePointer && _mouse)) return;
    TouchEndedAt(event.position);
    // Only the owner's release clears the pointer and the flags below.
    if (event.pointerId != _strokePointer) return;
    _strokePointer = NO_POINTER;
    _mouse = false;
    _crossing = false;
}

// Changes no cell itself; taking the marks back is left to the listeners of Cancelled. With the
// pointer cleared, the rest of that press's drags and its release are ignored, so nothing is saved
// here.
void CenterPanel::CancelStroke() {
    _touching = false;
    RaiseStroke(StrokePhase::Cancelled);
    _strokePointer = NO_POINTER;
    _mouse = false;
    _crossing = false;
}

bool CenterPanel::Marks() const {
    auto* controller = GameplayController::Instance;
    return controller && (!controller->isControlJoystick || _mouse);
}

// Unlike CellAt it keeps the fraction and puts the column first: (245, 160) at edge 70 gives about
// (3.5, 2.29). The walk needs the exact point to find the cells crossed.
engine::Vector2 CenterPanel::BoardPointAt(engine::Vector2 screen) const {
    const engine::Vector2 q = ConvertToThisPos(screen);
    const float r = _rectSize > 0 ? static_cast<float>(_rectSize) : 1.0f;
    return {q.x / r, q.y / r};
}

void CenterPanel::TouchBeganAt(engine::Vector2 screen) {
    // The whole touch, press to release, is one undo step.
    if (!_touching) {
        _touching = true;
        RaiseStroke(StrokePhase::Began);
    }
    auto* controller = GameplayController::Instance;
    // Comes after Began is raised, so a press on a solved board still pairs with the Ended of its
    // release.
    if (!controller || controller->IsEndCurrentLevel()) return;
    SetCursor(CellAt(screen));
    // Read back from the cursor, not from the touch, so the start cell is inside the grid.
    _strokeStart = cursor;
    _lastPointer = screen;
    _lastPoint = BoardPointAt(screen);
    _lock = stroke_walk::Lock::None;
    // A mouse keeps its stroke on one line, and so does a finger when the player asks for it.
    _straight = _mouse || PlayOptions::Get(PlayOptions::Option::StraightTouch);
    // Reset for each press, or a finger would inherit the limit of an earlier mouse stroke.
    _onlyFrom = false;
    if (!Marks()) return;
    const int i = static_cast<int>(cursor.x), j = static_cast<int>(cursor.y);
    if (_mouse) {
        // A mouse stroke changes cells of the kind it started on only: the left button fills
        // (or empties a fill), the right one crosses (or clears a cross).
        const int from = controller->GetValue(cursor);
        _fromValue = from;
        _onlyFrom = true;
        // A left press turns 0 or 2 into 1, and 1 into 0; a right press turns 0 or 1 into 2, and 2
        // into 0. The result is what the whole stroke paints.
        const int mark = _crossing ? 2 : 1;
        _newValue = controller->ChangeValue(i, j, from == mark ? 0 : mark);
    } else {
        // A finger steps the cell through 0, 1, 2 and back to 0, and the drag repeats the value
        // reached.
        _newValue = controller->ChangeToNextValue(i, j);
    }
}

void CenterPanel::TouchMovedAt(engine::Vector2 screen) {
    auto* controller = GameplayController::Instance;
    // Checked on each move, since the stroke itself may have solved the puzzle.
    if (!controller || controller->IsEndCurrentLevel()) return;
    _lastPointer = screen;
    const LevelInfo* info = controller->info;
    if (!Marks() || !info || info->w <= 0 || info->h <= 0) {
        SetCursor(CellAt(screen));
        return;
    }
    const int w = info->w, h = info->h;
    stroke_walk::BoardPoint to = BoardPointAt(screen);
    const stroke_walk::Cell start{static_cast<int>(_strokeStart.x),
                                  static_cast<int>(_strokeStart.y)};
    if (_straight && _lock == stroke_walk::Lock::None &&
        !(stroke_walk::CellOf(to, w, h) == start)) {
        // The first step off the start cell chooses the line; the walk goes on from the start.
        const stroke_walk::BoardPoint centre{static_cast<float>(start.column) + 0.5f,
                                             static_cast<float>(start.row) + 0.5f};
        _lock = stroke_walk::LockFor(centre, to);
        // Restarts the walk at the centre of the start cell, so that small movement inside that
        // cell before the lock does not shift the path.
        _lastPoint = centre;
    }
    to = stroke_walk::OnLine(_lock, start, to);
    // Also the cell the cursor gets if the walk visits none.
    stroke_walk::Cell last = start;
    stroke_walk::WalkCells(_lastPoint, to, w, h, [&](stroke_walk::Cell c) {
        // Noted before the test below, so the cursor follows the pointer even over cells the
        // stroke leaves alone.
        last = c;
        // For example, a left stroke begun on an undecided cell passes over crosses and fills
        // without changing them.
        if (_onlyFrom && info->GetProgressValue(c.row, c.column) != _fromValue) return;
        controller->ChangeValue(c.row, c.column, _newValue);
    });
    // Stores the point after OnLine, not the raw one, so the next walk continues from where this
    // one ended.
    _lastPoint = to;
    SetCursor({static_cast<float>(last.row), static_cast<float>(last.column)});
}

void CenterPanel::TouchEndedAt(engine::Vector2) {
    // The stroke's step reaches the history, then its marks the save file.
    if (_touching) {
        // Cleared before the event, so listeners that ask IsTouching() or IsPainting() already see
        // the press as over.
        _touching = false;
        RaiseStroke(StrokePhase::Ended);
    }
    // Always saves: also after a solved puzzle, in joystick mode, and when nothing changed.
    if (auto* catalogue = LevelsController::Instance()) {
        if (catalogue->currentLevel)
            catalogue->SaveLevel(*catalogue->currentLevel);
        else
            catalogue->Save();
    }
}

void CenterPanel::Hide() {
    // Triggers the animation on every view, filled ones too; the stored states do not change.
    for (auto* cell : _cells) cell->Hide();
}

void CenterPanel::Show() {
    for (auto* cell : _cells) cell->Show();
}

// Filled cells stay in the container, so moving it afterwards carries only them. The detached
// views remain in _cells, and Hide, Show and the redraws still reach them.
void CenterPanel::DetachUnrectCell() {
    for (auto* cell : _cells)
        if (cell->State() != CellCenterState::Fill)
            cell->gameObject()->SetParent(gameObject(), true);
}

}  // namespace org::velmora::gridmark::view::game
