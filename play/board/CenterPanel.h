// The board: one cell view per grid cell, thin and thick grid lines, the cursor, and touch
// painting (the first cell touched advances, every cell dragged over takes the same value, also
// the cells a fast drag jumps over between two samples). A mouse stroke keeps to the row or
// column it first moves along and changes only cells of the kind it started on.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "play/art/BaseElementRT.h"
#include "play/art/GridLines.h"
#include "play/art/PixelLayer.h"
#include "play/board/StrokeWalk.h"

namespace engine {
class GameObject;
class Image;
struct PointerEventData;
}  // namespace engine

class CellCenter;

namespace org::velmora::gridmark::view::game {

class CenterPanel : public BaseElementRT {
public:
    // Scene-set: the thin grid (a line on every cell boundary) and the thick grid (every fifth
    // boundary and the frame). Each image gives its lines' colour and is not drawn itself; the
    // lines are opaque pieces made under its object, on whole device pixels.
    engine::Image* gridMin = nullptr;
    engine::Image* gridMax = nullptr;
    // Scene-set: the cursor's row bar, column bar and cell frame.
    engine::Image* cursorH = nullptr;
    engine::Image* cursorW = nullptr;
    engine::Image* cursorCenter = nullptr;
    // Scene-set: the container the cell views are created in, lying exactly over the board.
    engine::GameObject* _cellsParent = nullptr;

    // x = the cursor's row, y = its column; always inside the grid once Refresh has run.
    engine::Vector2 cursor{0, 0};

    engine::GameObject* CellsParent() const { return _cellsParent; }
    const std::vector<CellCenter*>& Cells() const { return _cells; }
    int RectSize() const { return _rectSize; }
    bool IsTouching() const { return _touching; }
    // A press on the board is painting cells now (not only moving the cursor).
    bool IsPainting() const { return _touching && Marks(); }
    // The value the current stroke paints (0 undecided, 1 filled, 2 cross).
    int StrokeValue() const { return _newValue; }
    // The cell the current press began on, and where the pointer was last (screen pixels).
    engine::Vector2 StrokeStart() const { return _strokeStart; }
    engine::Vector2 LastPointer() const { return _lastPointer; }
    // The pointer whose press is painting or moving the cursor now; negative ids are a mouse's,
    // and NO_POINTER none.
    int StrokePointer() const { return _strokePointer; }
    // Ends the current press without its marks: what it painted is taken back (a second finger
    // turned it into a pinch).
    void CancelStroke();

    // Builds the cell views of the current puzzle at this edge length, draws them and the grid,
    // and puts the cursor on (0, 0). Called once per play scene.
    void Refresh(int rectSizee);
    // Lays the cell views Refresh made, the grid and the cursor out again at a new edge length
    // (the window changed size), as Refresh would have placed them.
    void Layout(int rectSize);
    // Redraws every cell from the puzzle's progress.
    void RefreshhCells();
    // Redraws cell (i, j) only, as RefreshhCells would; for a change of one cell.
    void RefreshhCell(int i, int j);
    // Lays the grid out over a board of `size` with cells of rectSize, drawn over the cells.
    // The lines follow the board on screen from then on (a move, a new scale, a theme).
    void DrawGrid(engine::Vector2 size, float rectSize);
    // The lines as last placed, in world pixels: the thin ones and the thick ones with the frame.
    const std::vector<PixelRect>& ThinLines() const { return _thinLines.rects(); }
    const std::vector<PixelRect>& ThickLines() const { return _thickLines.rects(); }
    // Moves the cursor to (row, column), held inside the grid and cut to whole numbers.
    void SetCursor(engine::Vector2 vector);
    // Screen pixels to board units measured from the board's top-left corner, y downward.
    engine::Vector2 ConvertToThisPos(engine::Vector2 pos) const;

    // Pointer handlers; only the event's screen position is used.
    virtual void TouchBegan(const engine::PointerEventData& event);
    virtual void TouchMoved(const engine::PointerEventData& event);
    virtual void TouchEnded(const engine::PointerEventData& event);
    // The same for a screen position in pixels.
    void TouchBeganAt(engine::Vector2 screen);
    void TouchMovedAt(engine::Vector2 screen);
    void TouchEndedAt(engine::Vector2 screen);

    // Hide() / Show() of every cell view.
    void Hide() override;
    void Show() override;
    // Moves every cell view that is not filled out of the cells container, keeping its place.
    void DetachUnrectCell();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Whether the stroke marks cells: in touch mode, or with a mouse in either mode.
    bool Marks() const;
    // Row and column under a screen position (not yet limited to the grid).
    engine::Vector2 CellAt(engine::Vector2 screen) const;
    // A screen position in cell units from the board's top-left corner: x columns, y rows.
    engine::Vector2 BoardPointAt(engine::Vector2 screen) const;
    // Size and position of the view of cell (i, j) on a board h cells tall.
    void PlaceCell(CellCenter& cell, int i, int j, int h) const;
    // Places the grid's lines again when the board moved on screen or a colour changed.
    void SnapGrid();

    std::vector<CellCenter*> _cells;
    engine::RectTransform* _rt = nullptr;
    int _rectSize = 0;
    int _newValue = 0;
    PixelLayer _thinLines;
    PixelLayer _thickLines;
    // What the lines were last placed for.
    int _gridW = 0;
    int _gridH = 0;
    float _gridCell = 0;
    PixelFrame _gridFrame;
    engine::Color _thinColor{0, 0, 0, 0};
    engine::Color _thickColor{0, 0, 0, 0};
    bool _gridPlaced = false;
    bool _gridSystem = false;
    // A finger or button is down on the board (from its press to its release).
    bool _touching = false;
public:
    static constexpr int NO_POINTER = -1000;

private:
    // The pointer whose press began the stroke, whether it is a mouse, and whether it crosses.
    int _strokePointer = NO_POINTER;
    bool _mouse = false;
    bool _crossing = false;
    engine::Vector2 _strokeStart{0, 0};
    engine::Vector2 _lastPointer{0, 0};
    // Where the stroke's walk reached (cell units, on the locked line once there is one), the
    // line it keeps to, and whether it keeps to one at all.
    engine::Vector2 _lastPoint{0, 0};
    stroke_walk::Lock _lock = stroke_walk::Lock::None;
    bool _straight = false;
    // A mouse stroke changes only cells holding the value its first cell held.
    bool _onlyFrom = false;
    int _fromValue = 0;
};

}  // namespace org::velmora::gridmark::view::game
