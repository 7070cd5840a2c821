// Generic scroll grid: figures at creation, layout, the visible window and the tile pool.
#include "framework/ui/BaseScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace org::velmora::framework::items {

void BaseScrollView::Awake() {
    engine::Vector2 cell{0, 0};
    if (_cellTemplate && _scrollRect && _scrollRect->content) {
        // The template's size is read from a tile made for the pool, so nothing is wasted.
        if (BaseCellView* probe =
                engine::Instantiate(_cellTemplate, _scrollRect->content->gameObject())) {
            cell = probe->rectTransform().sizeDelta();
            probe->gameObject()->SetActive(false);
            _freeCells.push_back(probe);
        }
    }
    const float width =
        _scrollRect && _scrollRect->content ? _scrollRect->content->rect().width : 0;
    _grid = ScrollGrid::FullGaps(width, cell);
    _scrollRectRt = _scrollRect ? &_scrollRect->rectTransform() : nullptr;
}

void BaseScrollView::RefreshCells() {
    _walk.Reset();
    _laidOut = 0;
    if (!_grid.HasColumns() || !_scrollRect || !_scrollRect->content) return;
    int n = 0;
    for (auto& item : _cells) {
        const engine::Vector2 p = _grid.Position(n / _grid.countX, n % _grid.countX);
        item->Init({p.x, p.y, _grid.cellSize.x, _grid.cellSize.y});
        item->SetCell(nullptr);
        ++n;
    }
    auto& content = *_scrollRect->content;
    const int rows = n > 0 ? (n - 1) / _grid.countX + 1 : 0;
    content.SetSizeDelta({content.sizeDelta().x, _grid.Height(rows)});
    _laidOut = _cells.size();
}

void BaseScrollView::CheckCellsVisible() {
    if (!_scrollRect || !_scrollRect->content || !_scrollRectRt) return;
    const float offset = _scrollRect->content->anchoredPosition().y;
    const engine::Vector2 size = _scrollRectRt->rect().size();
    const engine::Rect window = ScrollGrid::Window(offset, size);
    auto check = [&](BaseCellData& item) {
        if (!Overlaps(item.Rect(), window))
            ReturnCellView(item);
        else if (!item.View())
            item.SetCell(GetFreeCell());
    };
    if (_laidOut != _cells.size() || !_grid.HasColumns()) {
        // Items added since the last layout: every one is looked at.
        _walk.Reset();
        for (auto& item : _cells) check(*item);
        return;
    }
    _walk.Walk(_grid, static_cast<int>(_cells.size()), offset, size,
               [&](int k) { check(*_cells[static_cast<std::size_t>(k)]); });
}

BaseCellView* BaseScrollView::GetFreeCell() {
    if (_freeCells.empty()) {
        if (!_cellTemplate || !_scrollRect || !_scrollRect->content) return nullptr;
        return engine::Instantiate(_cellTemplate, _scrollRect->content->gameObject());
    }
    BaseCellView* cell = _freeCells.front();
    cell->gameObject()->SetActive(true);
    _freeCells.erase(_freeCells.begin());
    return cell;
}

void BaseScrollView::ReturnCellView(BaseCellData& item) {
    if (BaseCellView* cell = item.View()) {
        _freeCells.push_back(cell);
        cell->gameObject()->SetActive(false);
    }
    item.SetCell(nullptr);
}

void BaseScrollView::Update() {
    CheckCellsVisible();
}

}  // namespace org::velmora::framework::items
