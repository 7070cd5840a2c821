// What the row and column clue panels share: one line of number labels per grid line, laid out
// along the panel's axis, its background band, and the satisfied-clue colouring.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "model/Clues.h"
#include "play/art/BaseElementRT.h"
#include "play/clues/PanelCommon.h"

namespace engine {
class Image;
}

class CellWithNumber;

class CluePanel : public BaseElementRT {
public:
    // Entry k is line k; within a line the labels are in clue order.
    std::vector<std::vector<CellWithNumber*>> labels;
    // Scene-set: the background band with stripes behind every other line (a ClueBand).
    engine::Image* rtGradient = nullptr;
    // The label template SetNumbers copies; the controller hands over its own before it lays
    // the panels out.
    engine::Prefab<CellWithNumber> templateCellWithNumber;

    // Creates and places one label per clue number at edge length rectSize; sizes the panel.
    // Without a label template nothing is made.
    void SetNumbers(const ClueLines& numbers, int rectSize);
    // Places the labels SetNumbers made at a new edge length, sizes the panel and its band.
    void LayoutNumbers(int rectSize);
    // The same for a zoomed board: lines rectSize apart, numbers `slot` deep across them.
    void LayoutNumbers(int rectSize, float slot);
    // Fits the background band to a panel of this size.
    void RefreshImageGradient(engine::Vector2 size, float rectSize);
    // Recolours every label from the current puzzle and theme; nothing without a theme.
    void RefreshCellsColor();
    // Recolours line `line` only, as RefreshCellsColor would; for a change of one cell.
    void RefreshLineColor(int line);
    // State lines of the panel's lines (rows or columns) of state.
    ClueLines GetPointsForState(const std::string& state, int w, int h, bool needBreakSpace) const;

    // Hide() / Show() of every label, line by line.
    void Hide() override;
    void Show() override;

protected:
    explicit CluePanel(play_detail::ClueAxis axis) : axis_(axis) {}
    void Start() override;

private:
    bool IsRows() const { return axis_ == play_detail::ClueAxis::Rows; }

    play_detail::ClueAxis axis_;
};
