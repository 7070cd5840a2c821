// One item of the level grid per puzzle: its place in the scroll content, whether it passes the
// filters, and the tile bound to it while it is in view.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"

class LevelInfo;

namespace org::velmora::gridmark::view::game {

class LevelCell;

class LevelCellData {
public:
    // The puzzle passes the current filters.
    bool IsActive = false;

    // An item for a puzzle of the catalogue (not owned).
    static std::unique_ptr<LevelCellData> NewInstance(LevelInfo* info);

    // The tile's lower-left corner and size, in content coordinates (y up from the top edge).
    engine::Rect Rect() const { return _rect; }
    void SetRect(engine::Rect value) { _rect = value; }
    LevelInfo* Info() const { return _info; }
    LevelCell* View() const { return _view; }
    void SetView(LevelCell* value) { _view = value; }

    // Binds `cell` (null unbinds): a tile is redrawn for the puzzle and moved to the item's place.
    void SetCell(LevelCell* cell);

private:
    explicit LevelCellData(LevelInfo* info) : _info(info) {}

    engine::Rect _rect;
    LevelInfo* _info;
    LevelCell* _view = nullptr;
};

}  // namespace org::velmora::gridmark::view::game
