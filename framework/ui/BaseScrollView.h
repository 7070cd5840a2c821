// The generic virtualised scroll grid: items of any kind (BaseCellData) laid out in rows inside a
// vertical scroll view, only those in view bound to pooled tiles (BaseCellView). It has no
// filters and stores no scroll offset; a user fills the item list, then lays it out.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "framework/ui/BaseCellData.h"
#include "framework/ui/BaseCellView.h"
#include "framework/ui/ScrollGrid.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace org::velmora::framework::items {

class BaseScrollView : public engine::Component {
public:
    // Scene-set: the tile template and the vertical scroll view whose content holds the tiles.
    engine::Prefab<BaseCellView> _cellTemplate;
    engine::ScrollRect* _scrollRect = nullptr;

    // The items, in grid order; filled by the user of the grid.
    std::vector<std::unique_ptr<BaseCellData>>& Cells() { return _cells; }
    const std::vector<std::unique_ptr<BaseCellData>>& Cells() const { return _cells; }

    // Places every item in rows (Init with its rectangle), unbinding it, and sizes the content
    // to hold them; callers return the tiles to the pool first. Tiles are bound again by the
    // next visibility check.
    void RefreshCells();
    // Binds tiles to the items that overlap the visible window and returns the others'.
    void CheckCellsVisible();
    // A tile's lower-left corner for a grid place: a full gap before each column and row.
    engine::Vector2 GetPosition(int row, int column) const { return _grid.Position(row, column); }
    // A tile from the pool (first in, first out) or a new one from the template.
    BaseCellView* GetFreeCell();
    // Puts the item's tile, if any, at the end of the pool and unbinds the item.
    void ReturnCellView(BaseCellData& item);

    // Figures measured when the grid was created.
    int CountX() const { return _grid.countX; }
    int Border() const { return _grid.border; }
    engine::Vector2 CellSize() const { return _grid.cellSize; }
    const std::vector<BaseCellView*>& FreeCells() const { return _freeCells; }

protected:
    // Measures the template and the content.
    void Awake() override;
    // The visibility check, every frame.
    void Update() override;

private:
    std::vector<BaseCellView*> _freeCells;
    std::vector<std::unique_ptr<BaseCellData>> _cells;
    // The scroll view's own rectangle: the visible window, read at every check.
    engine::RectTransform* _scrollRectRt = nullptr;
    ScrollGrid _grid;
    ScrollGridWalk _walk;
    // The items as last laid out; the walk of the rows near the window stands for a walk of
    // every item only while they still are.
    std::size_t _laidOut = 0;
};

}  // namespace org::velmora::framework::items
