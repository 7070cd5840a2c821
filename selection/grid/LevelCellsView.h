// The level grid: one item per puzzle that passes the filters, laid out in rows inside a
// vertical scroll view; only items in view are bound to pooled tiles. The scroll offset is kept
// in the preferences from one visit to the next. Its figures and its walk of the rows near the
// window are the generic scroll grid's (framework/ui), with one column dropped and half gaps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "framework/ui/ScrollGrid.h"
#include "model/CrossSize.h"
#include "model/CrossState.h"
#include "model/PuzzleGrade.h"
#include "selection/grid/LevelCellData.h"

namespace engine {
class EventSystem;
class ScrollRect;
class Text;
}  // namespace engine
class PackInfo;  // namespace engine

namespace org::velmora::gridmark::view::game {

class LevelCell;

class LevelCellsView : public engine::Component {
public:
    static constexpr std::string_view SCROLL_CELLS_Y_ID = "SCROLL_CELLS_Y";
    // Seconds between two stores of the scroll offset at least.
    static constexpr double STORE_INTERVAL = 1;

    // Scene-set: the tile template and the vertical scroll view whose content holds the tiles.
    engine::Prefab<LevelCell> _cellTemplate;
    engine::ScrollRect* _scrollRect = nullptr;
    // Scene-set, may be absent: the sticky line that names the pack of the topmost tile in
    // view with its progress ("Animals · 12 / 30"), hidden while the grid is empty.
    engine::Text* _packHeader = nullptr;

    // The pack of the topmost tile in view, or null.
    const PackInfo* PackInView() const;
    // Scrolls so that the pack's first tile the filters show heads the view (as near as the
    // content allows); false when none of its puzzles is shown.
    bool ScrollToPack(const PackInfo* pack);

    // Re-filters every item, lays the active ones out, and with `withResetScroll` stores 0 as
    // the offset and scrolls to the top. Tiles are bound again by the next visibility check.
    void RefreshCellsFilters(CrossSize sizeFilter, CrossState stateFilter, bool withResetScroll);
    // Places the active items in rows, in catalogue order, and sizes the content to hold them.
    void RefreshCells();
    // Binds tiles to the active items that overlap the visible window, returns the others'. Only
    // the rows near the window and the items bound before are looked at.
    void CheckCellsVisible();
    // A tile's lower-left corner for a grid place, half a gap around each row and column.
    engine::Vector2 GetPosition(int row, int column) const;
    // A tile from the pool (first in, first out) or a new one from the template.
    LevelCell* GetFreeCell();
    // Puts the item's tile, if any, at the end of the pool and unbinds the item.
    void ReturnCellView(LevelCellData& item);

    // Grades every puzzle ahead now, waiting for the worker (benchmarks and tests).
    void WaitForGrades();

    // Figures of the layout, for the screen and its tests.
    int CountX() const { return _grid.countX; }
    int Border() const { return _grid.border; }
    engine::Vector2 CellSize() const { return _cellSize; }
    const std::vector<std::unique_ptr<LevelCellData>>& Cells() const { return _cells; }
    const std::vector<LevelCell*>& FreeCells() const { return _freeCells; }
    // Tiles made so far (bound and pooled).
    int CreatedCells() const { return _createdCells; }
    // The height of one row of tiles with its gap: what one wheel notch scrolls.
    float RowPitch() const { return _cellSize.y + static_cast<float>(_grid.border); }
    // Page Up and Page Down scroll by the rows the window holds, Home and End to the ends of
    // the list; other keys, and keys while a sheet of the screen is open, are left alone.
    // Returns whether the key scrolled.
    bool ScrollByKey(std::string_view key);

    // The line that says no puzzle passes the filters; shown only while the grid is empty.
    engine::GameObject* EmptyNotice() const { return _emptyNotice; }

protected:
    void Start() override;
    // Lays the grid out again for a new width, keeping the first puzzle in view where it was,
    // stores the offset once the scroll has settled, and checks what is visible.
    void Update() override;
    // Leaving: the offset is stored.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Names the pack in view on the sticky line when it, or its progress, changed.
    void RefreshPackHeader();

    engine::EventSystem* _keys = nullptr;
    // The pack of each item, by item index.
    std::vector<const PackInfo*> _cellPacks;
    std::string _packHeaderText;
    // Measures the template and the content; false (logged) when no column fits.
    bool Measure();
    float ContentWidth() const;
    // The offset held inside the content: from 0 to the content's height less the window's.
    float ClampedOffset(float offset) const;
    // The first active item that overlaps the window (its index), or -1.
    int FirstVisible() const;
    // Whether the scroll view leaves the content where it is: no finger on it, no glide, and
    // inside the content (not springing back).
    bool Settled() const;
    // Stores the offset when it settled somewhere new, at most once a STORE_INTERVAL.
    void StoreWhenSettled();
    void StoreOffset(float offset);

    // Hands the worker the next ungraded puzzles in catalogue order (at most GRADE_CHUNK of
    // them, looking at no more than GRADE_SCAN items), unless it holds some already.
    void GradeNextChunk();
    // Fills the item's record with its grade when the worker has it ready.
    void TakeGrade(std::size_t index);
    // Once the worker's puzzles are graded: fills their records and hands it the next ones.
    void TakeGrades();

    // Made at start over the scroll view, so that an empty grid is never a blank screen.
    void MakeEmptyNotice();

    std::vector<LevelCell*> _freeCells;
    engine::GameObject* _emptyNotice = nullptr;
    std::vector<std::unique_ptr<LevelCellData>> _cells;
    // Puzzles are graded ahead a chunk at a time, so that no frame copies many solutions: the
    // chunk being graded, its items (ascending indices into _cells), and the next item to look at.
    static constexpr std::size_t GRADE_CHUNK = 256;
    static constexpr std::size_t GRADE_SCAN = 2048;
    std::shared_ptr<PuzzleGrade::GradeAhead> _gradeAhead;
    std::vector<std::size_t> _gradeChunk;
    std::size_t _gradeNext = 0;
    engine::Vector2 _size;
    engine::Vector2 _cellSize;
    framework::items::ScrollGrid _grid;
    framework::items::ScrollGridWalk _walk;
    // The active items in order, as last laid out; valid while _laidOut.
    std::vector<int> _active;
    bool _laidOut = false;
    // The offset last seen, last stored, and when it was stored.
    float _lastOffset = 0;
    float _storedOffset = 0;
    double _storedAt = -1e9;
    bool _started = false;
    int _createdCells = 0;
    float _measuredWidth = 0;
};

}  // namespace org::velmora::gridmark::view::game
