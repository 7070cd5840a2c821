// Column clue layout, background band and satisfied-clue colouring.
#include "play/TopPanel.h"

#include <string>

#include "play/ClueColors.h"
#include "play/PanelCommon.h"

using play_detail::ClueAxis;

// Builds the column clues' labels, lays them out and recolours them, leaving the work to helpers
// that take the panel's labels. SetNumbers makes the labels before laying them out; each layout
// yields the size that then sets both the panel and its gradient band. For colouring, the panel
// supplies GetPointsForState, which turns a board state into clue lines by columns.
void TopPanel::Start() {
    play_detail::DisableOwnImage(gameObject());
}

void TopPanel::SetNumbers(const ClueLines& numbers, int rectSize) {
    play_detail::MakeClueLabels(gameObject(), numbers, labels);
    LayoutNumbers(rectSize);
}

void TopPanel::LayoutNumbers(int rectSize) {
    const float r = static_cast<float>(rectSize);
    const engine::Vector2 size = play_detail::LayoutClueLabels(labels, ClueAxis::Columns, r);
    SetSize(size);
    RefreshImageGradient(size, r);
}

void TopPanel::LayoutNumbers(int rectSize, float slot) {
    const float r = static_cast<float>(rectSize);
    const engine::Vector2 size = play_detail::LayoutClueLabels(labels, ClueAxis::Columns, r, slot);
    SetSize(size);
    RefreshImageGradient(size, r);
}

void TopPanel::RefreshImageGradient(engine::Vector2 size, float rectSize) {
    play_detail::FitClueBand(rtGradient, ClueAxis::Columns, size, rectSize);
}

void TopPanel::RefreshCellsColor() {
    // This callback is what gives the colouring column lines for a state; it captures the panel
    // because GetPointsForState is a member.
    RefreshClueLabels(labels, [this](const std::string& state, int w, int h, bool breaks) {
        return GetPointsForState(state, w, h, breaks);
    });
    MarkContradictions(labels, false);
}

void TopPanel::RefreshLineColor(int line) {
    RefreshClueLabelLine(labels, false, line);
}

ClueLines TopPanel::GetPointsForState(const std::string& state, int w, int h,
                                      bool needBreakSpace) const {
    return ColumnStateLines(state, w, h, needBreakSpace);
}

void TopPanel::Hide() {
    play_detail::HideLabels(labels);
}

void TopPanel::Show() {
    play_detail::ShowLabels(labels);
}
