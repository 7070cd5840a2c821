// Row clue layout, background band and satisfied-clue colouring.
#include "play/LeftPanel.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/CellWithNumber.h"
#include "play/ClueColors.h"
#include "play/PanelCommon.h"

void LeftPanel::Start() {
    play_detail::DisableOwnImage(gameObject());
}

void LeftPanel::SetNumbers(const ClueLines& numbers, int rectSize) {
    const float r = static_cast<float>(rectSize);
    float width = 0;
    float height = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto& c = numbers[i];
        const int n = static_cast<int>(c.size());
        std::vector<CellWithNumber*> row;
        row.reserve(c.size());
        for (int k = n - 1; k >= 0; --k) {
            CellWithNumber* label = play_detail::MakeLabel(gameObject());
            if (!label) continue;
            label->SetSize({r, r});
            const engine::Vector2 pos{-static_cast<float>(n - 1 - k) * r,
                                      -static_cast<float>(i) * r};
            label->SetPosition(pos);
            label->SetText(std::to_string(c[static_cast<std::size_t>(k)]));
            width = std::max(width, r - pos.x);
            height = std::max(height, r - pos.y);
            row.insert(row.begin(), label);
        }
        labels.push_back(std::move(row));
    }
    const engine::Vector2 shift{width - r, height - r};
    for (auto& row : labels)
        for (auto* label : row) label->SetPosition(label->GetPosition() + shift);
    SetSize({width, height});
    RefreshImageGradient({width, height}, r);
}

void LeftPanel::RefreshImageGradient(engine::Vector2 size, float rectSize) {
    if (!rtGradient) return;
    engine::RectTransform& band = rtGradient->rectTransform();
    const engine::Vector2 g = band.rect().size();
    if (g.x <= 0 || g.y <= 0) return;
    const engine::Vector3 scale{size.x / g.x * 1.5f, rectSize / g.y * 2, 1};
    band.SetLocalScale(scale);
    band.SetSize({g.x, size.y / scale.y});
}

void LeftPanel::RefreshCellsColor() {
    RefreshClueLabels(labels, [this](const std::string& state, int w, int h, bool breaks) {
        return GetPointsForState(state, w, h, breaks);
    });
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
