// Generic grid item: binding a tile fills it and puts it in place.
#include "framework/ui/BaseCellData.h"

#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseCellView.h"

namespace org::velmora::framework::items {

void BaseCellData::SetCell(BaseCellView* cell) {
    _view = cell;
    if (!cell) return;
    RefreshData();
    cell->rectTransform().SetLocalPosition({_rect.x, _rect.y});
}

}  // namespace org::velmora::framework::items
