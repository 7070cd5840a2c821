// Level grid: column and gap figures, filtering, layout, the visible window and the tile pool.
#include "selection/grid/LevelCellsView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceLocalization.h"
#include "model/LevelInfo.h"
#include "model/LevelsController.h"
#include "model/PackInfo.h"
#include "model/PuzzleGrade.h"
#include "selection/SelectionUi.h"
#include "selection/grid/LevelCell.h"
#include "selection/themes/ThemePalette.h"

namespace org::velmora::gridmark::view::game {

using framework::debug::Log;
using framework::items::Overlaps;
using framework::items::ScrollGrid;
using framework::template_::game::controllers::MenusController;

namespace {
// Shows the whole catalogue with a small pool of tiles. Start makes an item per puzzle;
// RefreshCellsFilters marks the items that pass and takes their tiles back, RefreshCells gives
// those items their places, and CheckCellsVisible binds tiles to the items in the window and pools
// the others. Measure has to set the grid before any layout, and _laidOut tells whether the places
// match the current filters. Update repeats the visibility check, lays out again when the width
// changes, collects grades worked out in the background and stores the scroll offset once it has
// come to rest.
constexpr const char* STORE_OFFSET = "StoreOffset";
}  // namespace

float LevelCellsView::ContentWidth() const {
    return _scrollRect && _scrollRect->content ? _scrollRect->content->rect().width : 0;
}

bool LevelCellsView::Measure() {
    engine::GameObject* probe = nullptr;
    // Runs only while the tile size is unknown, so later calls after a resize make no further
    // tile.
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
    // Width and window size are recorded before the failure exits below; otherwise Update would
    // see a change again on each pass and repeat the measuring and its error.
    _measuredWidth = width;
    _size = _scrollRect ? _scrollRect->rectTransform().rect().size() : engine::Vector2{};
    if (_cellSize.x <= 0 || _cellSize.y <= 0) {
        Log::E("LevelCellsView.Start", "tile template or scroll view missing");
        // With no columns the layout and key scrolling stop at their HasColumns check, before
        // anything is divided by countX.
        _grid.countX = 0;
        return false;
    }
    _grid = ScrollGrid::HalfGaps(width, _cellSize);
    // One wheel notch scrolls one row of tiles.
    if (_scrollRect && _grid.HasColumns()) _scrollRect->scrollSensitivity = RowPitch();
    if (!_grid.HasColumns()) {
        Log::E("LevelCellsView.Start", "the content is narrower than two tiles: " +
                                           std::to_string(static_cast<int>(width)));
        return false;
    }
    return true;
}

bool LevelCellsView::ScrollByKey(std::string_view key) {
    if (!_scrollRect || !_scrollRect->content || !_grid.HasColumns()) return false;
    // While a sheet or dialog is open the keys are its own.
    if (auto* menus = MenusController::Instance(); menus && menus->_menus)
        for (const auto* menu : *menus->_menus)
            if (menu && menu != menus->_startMenu && menu->IsShow()) return false;
    auto& content = *_scrollRect->content;
    // For a pitch of 260, a window 900 high shows 3 whole rows, so a page is 780; a window only
    // 200 high shows none, and the page falls back to one row of 260.
    const float pitch = RowPitch();
    // A page is the whole rows the window shows, at least one.
    const float page = std::max(pitch, std::floor(_size.y / pitch) * pitch);
    // The offset grows as the content moves up, so going down the list adds to it. Steps beyond
    // either end are cut by ClampedOffset, which is why End can simply ask for the largest float.
    float offset = content.anchoredPosition().y;
    if (key == "PageDown")
        offset += page;
    else if (key == "PageUp")
        offset -= page;
    else if (key == "Home")
        offset = 0;
    else if (key == "End")
        offset = std::numeric_limits<float>::max();
    else
        return false;
    // Ends a running fling first, which would otherwise carry the content away from the new place.
    _scrollRect->StopMovement();
    content.SetAnchoredPosition({content.anchoredPosition().x, ClampedOffset(offset)});
    CheckCellsVisible();
    return true;
}

const PackInfo* LevelCellsView::PackInView() const {
    // FirstVisible gives an index into _cells, and _cellPacks runs parallel to it; -1, when
    // nothing is in view, becomes null.
    const int first = FirstVisible();
    return first >= 0 && static_cast<std::size_t>(first) < _cellPacks.size()
               ? _cellPacks[static_cast<std::size_t>(first)]
               : nullptr;
}

bool LevelCellsView::ScrollToPack(const PackInfo* pack) {
    if (!pack || !_laidOut || !_scrollRect || !_scrollRect->content) return false;
    // _active keeps the catalogue's order, so the first match is the pack's first puzzle that
    // passes the filters. A pack with none showing ends in false and no scrolling.
    for (int index : _active) {
        const auto i = static_cast<std::size_t>(index);
        if (i >= _cellPacks.size() || _cellPacks[i] != pack) continue;
        const engine::Rect r = _cells[i]->Rect();
        auto& content = *_scrollRect->content;
        _scrollRect->StopMovement();
        // The tile's top, with the half gap above it, at the window's top.
        const float top = -(r.y + r.height) - static_cast<float>(_grid.border) / 2;
        // A tile at y = -270, 250 high, with a border of 20 gives 20 - 10 = 10. Near the end of
        // the content the clamp can leave the pack lower than the window's top.
        content.SetAnchoredPosition({content.anchoredPosition().x, ClampedOffset(top)});
        CheckCellsVisible();
        RefreshPackHeader();
        return true;
    }
    return false;
}

void LevelCellsView::RefreshPackHeader() {
    if (!_packHeader) return;
    const PackInfo* pack = PackInView();
    std::string text;
    if (pack) {
        // The pack's own count: every puzzle of it, whatever the filters show.
        text =
            framework::services::ServiceLocalization::Instance().GetStrById("pack_" + pack->name) +
            " · " + std::to_string(pack->CountDoneLevels()) + " / " +
            std::to_string(pack->levels.size());
    }
    // Nothing is touched while the text stays the same, so frequent calls during scrolling are
    // cheap. An empty text, when no puzzle is in view, hides the header below.
    if (text == _packHeaderText) return;
    _packHeaderText = text;
    _packHeader->SetText(text);
    _packHeader->gameObject()->SetActive(!text.empty());
}

void LevelCellsView::Start() {
    _cellPacks.clear();
    // The event system is remembered so that OnDestroy can tell whether the one it subscribed to
    // is still the current one.
    if ((_keys = engine::EventSystem::current()))
        _keys->onKey.Add(this, [this](const engine::KeyEvent& k) {
            if (k.down && !k.ctrl) ScrollByKey(k.key);
        });
    // The pool is emptied before Measure, not after, because Measure puts its first tile into it.
    _freeCells.clear();
    _cells.clear();
    Measure();
    _gradeAhead.reset();
    _gradeChunk.clear();
    _gradeNext = 0;
    if (auto* catalogue = LevelsController::Instance()) {
        for (const auto& pack : catalogue->packs)
            for (const auto& level : pack->levels) {
                // Item and pack are added together, so the same index finds a puzzle's item and
                // its pack; PackInView and ScrollToPack depend on it.
                _cells.push_back(LevelCellData::NewInstance(level.get()));
                _cellPacks.push_back(pack.get());
            }
    }
    // Tiles show each puzzle's grade: worked out off the frame, so that binding a tile during a
    // fling never runs the solver.
    GradeNextChunk();
    // Must be set before RefreshCellsFilters, which neither filters nor lays out until the view
    // has started.
    _started = true;
    MakeEmptyNotice();
    auto* catalogue = LevelsController::Instance();
    RefreshCellsFilters(catalogue ? catalogue->FilterSize() : CrossSize::ALL,
                        catalogue ? catalogue->FilterState() : CrossState::ALL, false);
    CheckCellsVisible();
    if (_scrollRect && _scrollRect->content) {
        auto& content = *_scrollRect->content;
        // A stored offset beyond the content (fewer puzzles, a taller window) shows its end.
        const float stored = engine::Preferences::GetFloat(SCROLL_CELLS_Y_ID, 0);
        // The stored value is kept as read, while _lastOffset takes the clamped one. If they
        // differ, the view counts as changed and the corrected offset is stored later.
        _storedOffset = stored;
        // Clamping needs the content's height, so the offset is restored only after the layout
        // above.
        _lastOffset = ClampedOffset(stored);
        content.SetAnchoredPosition({content.anchoredPosition().x, _lastOffset});
    }
}

engine::Vector2 LevelCellsView::GetPosition(int row, int column) const {
    return _grid.Position(row, column);
}

float LevelCellsView::ClampedOffset(float offset) const {
    const float height =
        _scrollRect && _scrollRect->content ? _scrollRect->content->rect().height : 0;
    // A content of 2000 in a window of 800 can scroll by 1200; a content shorter than the window
    // cannot scroll at all.
    const float most = std::max(0.0f, height - _size.y);
    if (!(offset > 0)) return 0;  // also a stored value that is not a number
    return std::min(offset, most);
}

void LevelCellsView::MakeEmptyNotice() {
    if (_emptyNotice || !_scrollRect) return;
    _emptyNotice = SelectionUi::Box(_scrollRect->gameObject(), "NoMatch", {0.5f, 1}, {0.5f, 1},
                                    {0, -60}, {0, 200});
    auto& rt = _emptyNotice->rectTransform();
    // Replaces the point anchors given by Box: the notice now stretches with the scroll view, and
    // -80 leaves 40 free on each side.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetSizeDelta({-80, 200});
    SelectionUi::Label(_emptyNotice, "No puzzle matches these filters.", 40,
                       engine::TextAnchor::MiddleCenter, &ThemePalette::textSoft,
                       "levels_none_match");
    // Hidden until RefreshCells finds that no item passes.
    _emptyNotice->SetActive(false);
}

void LevelCellsView::RefreshCells() {
    // Stays false if the function leaves early, which makes CheckCellsVisible look at all items
    // instead of trusting places that were not updated.
    _laidOut = false;
    _walk.Reset();
    if (!_grid.HasColumns() || !_scrollRect || !_scrollRect->content) return;
    auto& content = *_scrollRect->content;
    _active.clear();
    int n = 0;
    for (std::size_t k = 0; k < _cells.size(); ++k) {
        auto& item = _cells[k];
        if (!item->IsActive) continue;
        // n counts only items that pass, so filtered puzzles leave no holes: with 4 columns, n = 6
        // lands in row 1, column 2.
        const int row = n / _grid.countX;
        const int column = n % _grid.countX;
        const engine::Vector2 p = GetPosition(row, column);
        item->SetRect({p.x, p.y, _cellSize.x, _cellSize.y});
        // This drops the link without giving the tile back to the pool. Callers must have returned
        // the tiles first, as RefreshCellsFilters does, or they would stay visible and be lost for
        // reuse.
        item->SetCell(nullptr);
        _active.push_back(static_cast<int>(k));
        ++n;
    }
    // The bottom of the last row plus one gap; an empty grid has no height.
    const int rows = n > 0 ? (n - 1) / _grid.countX + 1 : 0;
    // Rows are rounded up: 9 items in 4 columns give 8 / 4 + 1 = 3.
    content.SetSizeDelta({content.sizeDelta().x, _grid.Height(rows)});
    if (_emptyNotice) _emptyNotice->SetActive(n == 0);
    _laidOut = true;
}

void LevelCellsView::RefreshCellsFilters(CrossSize sizeFilter, CrossState stateFilter,
                                         bool withResetScroll) {
    // Before Start there are no items to filter; a call that early can still reset the stored
    // offset below, which Start then reads.
    if (_started) {
        _laidOut = false;
        int count = 0;
        for (auto& item : _cells) {
            item->IsActive = item->Info()->IsVisibleForFilters(sizeFilter, stateFilter);
            // Items that still pass give their tile back too, since their place may change and
            // RefreshCells is about to cut the link.
            ReturnCellView(*item);
            count += item->IsActive ? 1 : 0;
        }
        Log::T("countActiveCells = " + std::to_string(count));
        RefreshCells();
    }
    if (withResetScroll) {
        // Stored before the position is set, because the position is read back from the same
        // preference a few lines down.
        StoreOffset(0);
        if (_scrollRect && _scrollRect->content) {
            auto& content = *_scrollRect->content;
            _scrollRect->StopMovement();
            content.SetAnchoredPosition({content.anchoredPosition().x,
                                         engine::Preferences::GetFloat(SCROLL_CELLS_Y_ID, 0)});
        }
    }
}

void LevelCellsView::GradeNextChunk() {
    // One batch runs at a time; the next starts only after TakeGrades has collected this one.
    if (_gradeAhead) return;
    _gradeChunk.clear();
    std::vector<const LevelInfo*> levels;
    // Two limits apply: GRADE_SCAN bounds the items looked at in one call, GRADE_CHUNK the puzzles
    // handed over. A long run of already graded puzzles is thus passed over in several calls, not
    // in one long loop.
    const std::size_t scanTo = std::min(_cells.size(), _gradeNext + GRADE_SCAN);
    for (; _gradeNext < scanTo && levels.size() < GRADE_CHUNK; ++_gradeNext) {
        const LevelInfo* info = _cells[_gradeNext]->Info();
        // A negative grade means not yet graded, here and in the functions below.
        if (!info || info->grade >= 0) continue;
        // Entry k holds the item index of levels[k], which ties the results back to their puzzles.
        // The indexes only rise, as the binary search in TakeGrade requires.
        _gradeChunk.push_back(_gradeNext);
        levels.push_back(info);
    }
    if (levels.empty()) return;
    _gradeAhead = PuzzleGrade::GradeAhead::Start(levels);
    if (!_gradeAhead) {
        // Nothing grades ahead here: tiles grade on binding.
        _gradeChunk.clear();
        // Moving to the end marks the work as finished, so TakeGrades stops trying to start
        // batches and asking for frames.
        _gradeNext = _cells.size();
    }
}

// Fetches one puzzle's grade from a batch that may still be running, for a tile about to be bound.
// If the puzzle is not in the batch or its result is not ready, the record stays ungraded and
// binding works it out.
void LevelCellsView::TakeGrade(std::size_t index) {
    if (!_gradeAhead) return;
    const auto at = std::lower_bound(_gradeChunk.begin(), _gradeChunk.end(), index);
    if (at == _gradeChunk.end() || *at != index) return;
    LevelInfo* info = _cells[index]->Info();
    if (!info || info->grade >= 0) return;
    const int grade = _gradeAhead->Ready(static_cast<std::size_t>(at - _gradeChunk.begin()));
    if (grade >= 0) info->grade = grade;
}

void LevelCellsView::TakeGrades() {
    if (_gradeAhead) {
        if (!_gradeAhead->Done()) return;
        for (std::size_t k = 0; k < _gradeChunk.size(); ++k) {
            LevelInfo* info = _cells[_gradeChunk[k]]->Info();
            // Grades filled in since the batch started, by TakeGrade for example, are kept.
            if (info && info->grade < 0) info->grade = _gradeAhead->Ready(k);
        }
        _gradeAhead.reset();
        _gradeChunk.clear();
    }
    if (_gradeNext < _cells.size()) GradeNextChunk();
    // Frames go on while puzzles are left to grade, so that the worker keeps getting them.
    if (_gradeAhead || _gradeNext < _cells.size()) engine::World::RequestNextFrame();
}

// Blocks until no puzzle is left to grade. Each round waits for the running batch, then TakeGrades
// collects it and starts the next, or moves _gradeNext on, so the loop comes to an end.
void LevelCellsView::WaitForGrades() {
    while (_gradeAhead || _gradeNext < _cells.size()) {
        if (_gradeAhead) {
            _gradeAhead->Wait();
            if (!_gradeAhead->Done()) {  // the worker was stopped
                _gradeAhead.reset();
                _gradeChunk.clear();
                // Gives up the rest as well: without this the loop condition would still hold on
                // the next call.
                _gradeNext = _cells.size();
                return;
            }
        }
        TakeGrades();
    }
}

void LevelCellsView::CheckCellsVisible() {
    if (!_scrollRect || !_scrollRect->content) return;
    const float offset = _scrollRect->content->anchoredPosition().y;
    const engine::Rect window = ScrollGrid::Window(offset, _size);
    auto check = [&](std::size_t index) {
        LevelCellData& item = *_cells[index];
        // An item that fails the filters may still have an old rectangle, so IsActive is tested
        // before the overlap.
        if (!item.IsActive || !Overlaps(item.Rect(), window)) {
            ReturnCellView(item);
        } else if (!item.View()) {
            // Has to come before SetCell, which draws the grade while binding.
            TakeGrade(index);
            // When no tile can be had, the item stays without one and is tried again at a later
            // check.
            item.SetCell(GetFreeCell());
        }
    };
    if (!_laidOut) {
        // Not laid out for the current filters (no column fits): every item is looked at.
        _walk.Reset();
        for (std::size_t index = 0; index < _cells.size(); ++index) check(index);
        return;
    }
    // k is a place in _active, not in _cells, so it is translated before the check.
    _walk.Walk(_grid, static_cast<int>(_active.size()), offset, _size, [&](int k) {
        check(static_cast<std::size_t>(_active[static_cast<std::size_t>(k)]));
    });
}

int LevelCellsView::FirstVisible() const {
    if (!_scrollRect || !_scrollRect->content || !_laidOut) return -1;
    const engine::Rect window =
        ScrollGrid::Window(_scrollRect->content->anchoredPosition().y, _size);
    // Adding countX - 1 rounds up, so a partly filled last row counts: 9 items in 4 columns give
    // 12 / 4 = 3 rows.
    const int rows = _grid.HasColumns()
                         ? (static_cast<int>(_active.size()) + _grid.countX - 1) / _grid.countX
                         : 0;
    const auto [r0, r1] = _grid.RowsNear(_scrollRect->content->anchoredPosition().y, _size.y, rows);
    // The last row may be incomplete, so the end is cut to the number of active items.
    const int to = std::min(static_cast<int>(_active.size()), r1 * _grid.countX);
    for (int k = r0 * _grid.countX; k < to; ++k) {
        const int index = _active[static_cast<std::size_t>(k)];
        // RowsNear just narrows the search; this is the same overlap test that CheckCellsVisible
        // uses to decide what gets a tile.
        if (Overlaps(_cells[static_cast<std::size_t>(index)]->Rect(), window)) return index;
    }
    return -1;
}

bool LevelCellsView::Settled() const {
    if (!_scrollRect || !_scrollRect->content) return false;
    const float offset = _scrollRect->content->anchoredPosition().y;
    // The last condition rules out a content pulled past its end that has yet to spring back; such
    // an offset must not be stored.
    return !_scrollRect->dragging() && _scrollRect->velocity() == engine::Vector2{0, 0} &&
           offset == ClampedOffset(offset);
}

void LevelCellsView::StoreOffset(float offset) {
    // Drops a delayed store that is still waiting, since this one replaces it.
    CancelInvoke(STORE_OFFSET);
    engine::Preferences::SetFloat(SCROLL_CELLS_Y_ID, offset);
    _storedOffset = offset;
    _storedAt = engine::Time::time();
}

void LevelCellsView::StoreWhenSettled() {
    if (!Settled() || _lastOffset == _storedOffset) return;
    // Stores are kept at least STORE_INTERVAL apart. With an interval of 1 second, coming to rest
    // 0.3 seconds after the last store schedules the next one in 0.7.
    const double since = engine::Time::time() - _storedAt;
    if (since >= STORE_INTERVAL) {
        StoreOffset(_lastOffset);
    } else if (!IsInvoking(STORE_OFFSET)) {
        // Settled again within the second: stored once it is up, if it is still settled then.
        Invoke(STORE_OFFSET, static_cast<float>(STORE_INTERVAL - since), [this] {
            if (!_scrollRect || !_scrollRect->content) return;
            // Read again here because the content may have moved since the call was scheduled; if
            // it is moving now, nothing is stored and a later Update takes over.
            _lastOffset = _scrollRect->content->anchoredPosition().y;
            if (Settled() && _lastOffset != _storedOffset) StoreOffset(_lastOffset);
        });
    }
}

void LevelCellsView::OnDisable() {
    // Does not wait for the view to settle: the offset seen by the last Update is written before
    // updates stop.
    if (_started && _lastOffset != _storedOffset) StoreOffset(_lastOffset);
}

void LevelCellsView::OnDestroy() {
    // The listener is removed only if the same event system is still current; the remembered
    // pointer is not followed otherwise.
    if (_keys && engine::EventSystem::current() == _keys) _keys->onKey.Remove(this);
    _gradeAhead.reset();  // what is left is not graded ahead
    // Written straight to the preferences, without the timer work of StoreOffset. If OnDisable has
    // already stored this offset, the two values match and nothing is written.
    if (_started && _lastOffset != _storedOffset)
        engine::Preferences::SetFloat(SCROLL_CELLS_Y_ID, _lastOffset);
}

LevelCell* LevelCellsView::GetFreeCell() {
    if (_freeCells.empty()) {
        if (!_cellTemplate || !_scrollRect || !_scrollRect->content) return nullptr;
        ++_createdCells;
        return engine::Instantiate(_cellTemplate, _scrollRect->content->gameObject());
    }
    // Taken from the front while returned tiles join at the back, so the tile unused for longest
    // goes first. Pooled tiles are inactive and must be switched on again.
    LevelCell* cell = _freeCells.front();
    cell->gameObject()->SetActive(true);
    _freeCells.erase(_freeCells.begin());
    return cell;
}

// An item without a tile passes through unchanged, so callers need not check first. The pooled
// tile keeps its old look until it is bound again.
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
    auto& content = *_scrollRect->content;
    const float width = ContentWidth();
    if (width != _measuredWidth || _scrollRect->rectTransform().rect().size() != _size) {
        // Worked out before Measure overwrites _measuredWidth. A change of height alone needs only
        // the new window size, as the tiles keep their places.
        const bool widthChanged = width != _measuredWidth;
        // The puzzle at the top of the view, and how far its top lies below the window's.
        const int first = widthChanged ? FirstVisible() : -1;
        float below = 0;
        if (first >= 0) {
            const engine::Rect r = _cells[static_cast<std::size_t>(first)]->Rect();
            // At offset 500, a tile whose top is at -520 gives below = 20. If the new layout puts
            // its top at -1040, the offset becomes 1040 - 20 = 1020, and the tile is again 20
            // under the window's top.
            below = -content.anchoredPosition().y - (r.y + r.height);
        }
        Measure();
        if (widthChanged) {
            auto* catalogue = LevelsController::Instance();
            RefreshCellsFilters(catalogue ? catalogue->FilterSize() : CrossSize::ALL,
                                catalogue ? catalogue->FilterState() : CrossState::ALL, false);
            // The same puzzle stays where it was at the top of the view, as near as the
            // content allows.
            if (first >= 0 && _cells[static_cast<std::size_t>(first)]->IsActive && _laidOut) {
                const engine::Rect r = _cells[static_cast<std::size_t>(first)]->Rect();
                _scrollRect->StopMovement();
                content.SetAnchoredPosition(
                    {content.anchoredPosition().x, ClampedOffset(-(r.y + r.height) - below)});
            }
        }
    }
    // Compared before _lastOffset is overwritten, and _lastOffset is brought up to date before
    // StoreWhenSettled, which stores that value.
    const bool moved = content.anchoredPosition().y != _lastOffset;
    _lastOffset = content.anchoredPosition().y;
    StoreWhenSettled();
    // Runs before the visibility check so that tiles bound on this pass find the grades that have
    // just been finished.
    TakeGrades();
    CheckCellsVisible();
    // The top pack changes only with the offset; the first frame names it too.
    if (moved || _packHeaderText.empty()) RefreshPackHeader();
}

}  // namespace org::velmora::gridmark::view::game
