// Level grid item: binding a tile draws it and puts it in place.
#include "selection/grid/LevelCellData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "selection/grid/LevelCell.h"

namespace org::velmora::gridmark::view::game {

std::unique_ptr<LevelCellData> LevelCellData::NewInstance(LevelInfo* info) {
    return std::unique_ptr<LevelCellData>(new LevelCellData(info));
}

void LevelCellData::SetCell(LevelCell* cell) {
    _view = cell;
    if (!cell) return;
    cell->SetInfo(_info);
    cell->rectTransform().SetLocalPosition({_rect.x, _rect.y});
}

}  // namespace org::velmora::gridmark::view::game
