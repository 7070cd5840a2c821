// The board: one cell view per grid cell, thin and thick grid lines, the cursor, and touch
// painting (the first cell touched advances, every cell dragged over takes the same value).
#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "play/BaseElementRT.h"

namespace engine {
class GameObject;
class Image;
struct PointerEventData;
}  // namespace engine

class CellCenter;

namespace org::velmora::gridmark::view::game {

class CenterPanel : public BaseElementRT {
public:
    // Scene-set: tiled thin grid (one tile = one cell) and thick grid (one tile = 5 x 5 cells).
    engine::Image* gridMin = nullptr;
    engine::Image* gridMax = nullptr;
    // Scene-set: thick lines along the board's right and top edges.
    engine::Image* gridMaxRight = nullptr;
    engine::Image* gridMaxTop = nullptr;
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
    // Lays out the four grid images over a board of `size` with cells of rectSize.
    void DrawGrid(engine::Vector2 size, float rectSize);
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

private:
    // Row and column under a screen position (not yet limited to the grid).
    engine::Vector2 CellAt(engine::Vector2 screen) const;
    // Size and position of the view of cell (i, j) on a board h cells tall.
    void PlaceCell(CellCenter& cell, int i, int j, int h) const;

    std::vector<CellCenter*> _cells;
    engine::RectTransform* _rt = nullptr;
    int _rectSize = 0;
    int _newValue = 0;
    engine::Vector2 _gridTile{0, 0};
};

}  // namespace org::velmora::gridmark::view::game
