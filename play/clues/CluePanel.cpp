// Clue layout, background band and satisfied-clue colouring of either clue panel.
#include "play/clues/CluePanel.h"

#include "play/clues/ClueColors.h"

// Joins the shared label helpers to one panel, with axis_ deciding whether its lines are rows or
// columns. SetNumbers fills labels, which layout, colouring and visibility then work on. Each
// layout returns the size its labels need, and that size goes to the panel first and then to the
// band.
void CluePanel::Start() {
    play_detail::DisableOwnImage(gameObject());
}

void CluePanel::SetNumbers(const ClueLines& numbers, int rectSize) {
    // MakeClueLabels appends, so entry k is line k only while labels is empty beforehand.
    play_detail::MakeClueLabels(templateCellWithNumber, gameObject(), numbers, labels);
    LayoutNumbers(rectSize);
}

void CluePanel::LayoutNumbers(int rectSize) {
    const float r = static_cast<float>(rectSize);
    const engine::Vector2 size = play_detail::LayoutClueLabels(labels, axis_, r);
    SetSize(size);
    RefreshImageGradient(size, r);
}

void CluePanel::LayoutNumbers(int rectSize, float slot) {
    const float r = static_cast<float>(rectSize);
    const engine::Vector2 size = play_detail::LayoutClueLabels(labels, axis_, r, slot);
    SetSize(size);
    // The band takes r, not slot, because stripes follow the line spacing: ten rows 40 apart, at
    // most five numbers, slot 30, give 150 by 400, and 400 / 40 = 10 lines.
    RefreshImageGradient(size, r);
}

void CluePanel::RefreshImageGradient(engine::Vector2 size, float rectSize) {
    play_detail::FitClueBand(rtGradient, axis_, size, rectSize);
}

void CluePanel::RefreshCellsColor() {
    RefreshClueLabels(labels, [this](const std::string& state, int w, int h, bool breaks) {
        return GetPointsForState(state, w, h, breaks);
    });
    // Must come last: the ordinary colouring would paint over the error colour.
    MarkContradictions(labels, IsRows());
}

void CluePanel::RefreshLineColor(int line) {
    RefreshClueLabelLine(labels, IsRows(), line);
}

ClueLines CluePanel::GetPointsForState(const std::string& state, int w, int h,
                                       bool needBreakSpace) const {
    return IsRows() ? RowStateLines(state, w, h, needBreakSpace)
                    : ColumnStateLines(state, w, h, needBreakSpace);
}

void CluePanel::Hide() {
    play_detail::HideLabels(labels);
}

void CluePanel::Show() {
    play_detail::ShowLabels(labels);
}
