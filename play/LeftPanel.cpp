// Row clue layout, background band and satisfied-clue colouring.
#include "play/LeftPanel.h"

#include <string>

#include "play/ClueColors.h"
#include "play/PanelCommon.h"

using play_detail::ClueAxis;

// Runs the row clues through the shared clue helpers, all working on the one list, labels.
// SetNumbers fills that list and lays it out at once; LayoutNumbers can then run again for another
// cell size without making labels anew. Colouring, hiding and showing act on the same list.
void LeftPanel::Start() {
    play_detail::DisableOwnImage(gameObject());
}

void LeftPanel::SetNumbers(const ClueLines& numbers, int rectSize) {
    play_detail::MakeClueLabels(gameObject(), numbers, labels);
    LayoutNumbers(rectSize);
}

void LeftPanel::LayoutNumbers(int rectSize) {
    const float r = static_cast<float>(rectSize);
    const engine::Vector2 size = play_detail::LayoutClueLabels(labels, ClueAxis::Rows, r);
    // The panel and its background band both take the size the label layout returned, so the
    // layout runs first.
    SetSize(size);
    RefreshImageGradient(size, r);
}

void LeftPanel::LayoutNumbers(int rectSize, float slot) {
    const float r = static_cast<float>(rectSize);
    const engine::Vector2 size = play_detail::LayoutClueLabels(labels, ClueAxis::Rows, r, slot);
    SetSize(size);
    RefreshImageGradient(size, r);
}

void LeftPanel::RefreshImageGradient(engine::Vector2 size, float rectSize) {
    play_detail::FitClueBand(rtGradient, ClueAxis::Rows, size, rectSize);
}

// Recolours through this panel's GetPointsForState, then passes the same labels to
// MarkContradictions; RefreshLineColor handles a single line without that second pass.
void LeftPanel::RefreshCellsColor() {
    RefreshClueLabels(labels, [this](const std::string& state, int w, int h, bool breaks) {
        return GetPointsForState(state, w, h, breaks);
    });
    MarkContradictions(labels, true);
}

void LeftPanel::RefreshLineColor(int line) {
    RefreshClueLabelLine(labels, true, line);
}

ClueLines LeftPanel::GetPointsForState(const std::string& state, int w, int h,
                                       bool needBreakSpace) const {
    return RowStateLines(state, w, h, needBreakSpace);
}

void LeftPanel::Hide() {
    play_detail::HideLabels(labels);
}

void LeftPanel::Show() {
    play_detail::ShowLabels(labels);
}
