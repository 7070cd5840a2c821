// One item of the generic scroll grid: its place in the scroll content and the tile bound to it
// while it is in view. A kind of item fills its tile in RefreshData.
#pragma once

#include "engine/core/Vector2.h"

namespace org::velmora::framework::items {

class BaseCellView;

class BaseCellData {
public:
    virtual ~BaseCellData() = default;

    // Stores the item's place: its tile's lower-left corner and size, in content coordinates.
    void Init(engine::Rect rect) { _rect = rect; }
    engine::Rect Rect() const { return _rect; }
    BaseCellView* View() const { return _view; }

    // Binds `cell` (null unbinds): the item fills the tile (RefreshData), which is then moved to
    // the item's place.
    void SetCell(BaseCellView* cell);

protected:
    // Fills the bound tile (View()) with the item; nothing in the base.
    virtual void RefreshData() {}

private:
    engine::Rect _rect;
    BaseCellView* _view = nullptr;
};

}  // namespace org::velmora::framework::items
