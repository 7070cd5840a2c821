// Level grid: column and gap figures, filtering, layout, the visible window and the tile pool.
#include "selection/grid/LevelCellsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/debug/Log.h"
#include "model/LevelInfo.h"
#include "model/LevelsController.h"
#include "model/PackInfo.h"
#include "selection/grid/LevelCell.h"
#include "selection/SelectionUi.h"
#include "selection/themes/ThemePalette.h"

namespace org::velmora::gridmark::view::game {

using framework::debug::Log;

namespace {

// Strict overlap: rectangles that only share an edge do not overlap.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

float LevelCellsView::ContentWidth() const {
    return _scrollRect && _scrollRect->content ? _scrollRect->content->rect().width : 0;
}

bool LevelCellsView::Measure() {
    engine::GameObject* probe = nullptr;
    if (_cellSize.x <= 0 && _cellTemplate && _scrollRect && _scrollRect->content) {
        // The template's size is read from a tile made for the pool, so nothing is wasted.
        LevelCell* cell = engine::Instantiate(_cellTemplate, _scrollRect->content->gameObject());
        if (cell) {
            ++_createdCells;
            _cellSize = cell->rectTransform().sizeDelta();
            probe = cell->gameObject();
            probe->SetActive(false);
            _freeCells.push_back(cell);
        }
    }
    const float width = ContentWidth();
    _measuredWidth = width;
    _size = _scrollRect ? _scrollRect->rectTransform().rect().size() : engine::Vector2{};
    if (_cellSize.x <= 0 || _cellSize.y <= 0) {
        Log::E("LevelCellsView.Start", "tile template or scroll view missing");
        _countX = 0;
        return false;
    }
    _countX = static_cast<int>(std::trunc(width / _cellSize.x - 1));
    if (_countX < 1) {
        Log::E("LevelCellsView.Start", "the content is narrower than two tiles: " +
                                           std::to_string(static_cast<int>(width)));
        _countX = 0;
        _border = 0;
        return false;
    }
    _border = static_cast<int>(std::trunc((width - _cellSize.x * _countX) / _countX));
    return true;
}

void LevelCellsView::Start() {
    _freeCells.clear();
    _cells.clear();
    Measure();
    if (auto* catalogue = LevelsController::Instance()) {
        for (const auto& pack : catalogue->packs)
            for (const auto& level : pack->levels)
                _cells.push_back(LevelCellData::NewInstance(level.get()));
    }
    _started = true;
    MakeEmptyNotice();
    auto* catalogue = LevelsController::Instance();
    RefreshCellsFilters(catalogue ? catalogue->FilterSize() : CrossSize::ALL,
                        catalogue ? catalogue->FilterState() : CrossState::ALL, false);
    CheckCellsVisible();
    if (_scrollRect && _scrollRect->content) {
        auto& content = *_scrollRect->content;
        content.SetAnchoredPosition(
            {content.anchoredPosition().x, engine::Preferences::GetFloat(SCROLL_CELLS_Y_ID, 0)});
    }
}

engine::Vector2 LevelCellsView::GetPosition(int row, int column) const {
    const float b = static_cast<float>(_border);
    return {_cellSize.x * column + (column + 0.5f) * b,
            -(_cellSize.y * (row + 1) + (row + 0.5f) * b)};
}

void LevelCellsView::MakeEmptyNotice() {
    if (_emptyNotice || !_scrollRect) return;
    _emptyNotice = SelectionUi::Box(_scrollRect->gameObject(), "NoMatch", {0.5f, 1}, {0.5f, 1},
                                    {0, -60}, {0, 200});
    auto& rt = _emptyNotice->rectTransform();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetSizeDelta({-80, 200});
    SelectionUi::Label(_emptyNotice, "No puzzle matches these filters.", 40,
                       engine::TextAnchor::MiddleCenter, &ThemePalette::textSoft,
                       "levels_none_match");
    _emptyNotice->SetActive(false);
}

void LevelCellsView::RefreshCells() {
    if (_countX < 1 || !_scrollRect || !_scrollRect->content) return;
    auto& content = *_scrollRect->content;
    int n = 0;
    for (auto& item : _cells) {
        if (!item->IsActive) continue;
        const int row = n / _countX;
        const int column = n % _countX;
        const engine::Vector2 p = GetPosition(row, column);
        item->SetRect({p.x, p.y, _cellSize.x, _cellSize.y});
        item->SetCell(nullptr);
        ++n;
    }
    // The bottom of the last row plus one gap; an empty grid has no height.
    float height = 0;
    if (n > 0) {
        const int rows = (n - 1) / _countX + 1;
        height = static_cast<float>(_border) - GetPosition(rows - 1, 0).y;
    }
    content.SetSizeDelta({content.sizeDelta().x, height});
    if (_emptyNotice) _emptyNotice->SetActive(n == 0);
}

void LevelCellsView::RefreshCellsFilters(CrossSize sizeFilter, CrossState stateFilter,
                                         bool withResetScroll) {
    if (_started) {
        int count = 0;
        for (auto& item : _cells) {
            item->IsActive = item->Info()->IsVisibleForFilters(sizeFilter, stateFilter);
            ReturnCellView(*item);
            count += item->IsActive ? 1 : 0;
        }
        Log::T("countActiveCells = " + std::to_string(count));
        RefreshCells();
    }
    if (withResetScroll) {
        engine::Preferences::SetFloat(SCROLL_CELLS_Y_ID, 0);
        if (_scrollRect && _scrollRect->content) {
            auto& content = *_scrollRect->content;
            _scrollRect->StopMovement();
            content.SetAnchoredPosition({content.anchoredPosition().x,
                                         engine::Preferences::GetFloat(SCROLL_CELLS_Y_ID, 0)});
        }
    }
}

void LevelCellsView::CheckCellsVisible() {
    if (!_scrollRect || !_scrollRect->content) return;
    const float offset = _scrollRect->content->anchoredPosition().y;
    const engine::Rect window{0, -offset - _size.y, _size.x, _size.y};
    for (auto& item : _cells) {
        if (!item->IsActive || !Overlaps(item->Rect(), window)) {
            ReturnCellView(*item);
        } else if (!item->View()) {
            item->SetCell(GetFreeCell());
        }
    }
}

LevelCell* LevelCellsView::GetFreeCell() {
    if (_freeCells.empty()) {
        if (!_cellTemplate || !_scrollRect || !_scrollRect->content) return nullptr;
        ++_createdCells;
        return engine::Instantiate(_cellTemplate, _scrollRect->content->gameObject());
    }
    LevelCell* cell = _freeCells.front();
    cell->gameObject()->SetActive(true);
    _freeCells.erase(_freeCells.begin());
    return cell;
}

void LevelCellsView::ReturnCellView(LevelCellData& item) {
    if (LevelCell* cell = item.View()) {
        _freeCells.push_back(cell);
        cell->gameObject()->SetActive(false);
    }
    item.SetCell(nullptr);
}

void LevelCellsView::Update() {
    if (!_scrollRect || !_scrollRect->content) return;
    // A window turned or resized gives the content another width: lay the grid out again for
    // it, keeping the place the player scrolled to.
    const float width = ContentWidth();
    if (width != _measuredWidth || _scrollRect->rectTransform().rect().size() != _size) {
        const bool widthChanged = width != _measuredWidth;
        Measure();
        if (widthChanged) {
            auto* catalogue = LevelsController::Instance();
            RefreshCellsFilters(catalogue ? catalogue->FilterSize() : CrossSize::ALL,
                                catalogue ? catalogue->FilterState() : CrossState::ALL, false);
        }
    }
    engine::Preferences::SetFloat(SCROLL_CELLS_Y_ID, _scrollRect->content->anchoredPosition().y);
    CheckCellsVisible();
}

}  // namespace org::velmora::gridmark::view::game
