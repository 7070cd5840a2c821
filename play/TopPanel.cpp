// Column clue layout, background band and satisfied-clue colouring.
#include "play/TopPanel.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/CellWithNumber.h"
#include "play/ClueColors.h"
#include "play/PanelCommon.h"

void TopPanel::Start() {
    play_detail::DisableOwnImage(gameObject());
}

void TopPanel::SetNumbers(const ClueLines& numbers, int rectSize) {
    const float r = static_cast<float>(rectSize);
    float width = 0;
    float height = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto& c = numbers[i];
        const int n = static_cast<int>(c.size());
        std::vector<CellWithNumber*> column;
        column.reserve(c.size());
        for (int k = n - 1; k >= 0; --k) {
            CellWithNumber* label = play_detail::MakeLabel(gameObject());
            if (!label) continue;
            label->SetSize({r, r});
            const engine::Vector2 pos{static_cast<float>(i) * r, static_cast<float>(n - 1 - k) * r};
            label->SetPosition(pos);
            label->SetText(std::to_string(c[static_cast<std::size_t>(k)]));
            width = std::max(width, pos.x + r);
            height = std::max(height, pos.y + r);
            column.insert(column.begin(), label);
        }
        labels.push_back(std::move(column));
    }
    SetSize({width, height});
    RefreshImageGradient({width, height}, r);
}

void TopPanel::RefreshImageGradient(engine::Vector2 size, float rectSize) {
    if (!rtGradient) return;
    engine::RectTransform& band = rtGradient->rectTransform();
    const engine::Vector2 g = band.rect().size();
    if (g.x <= 0 || g.y <= 0) return;
    const engine::Vector3 scale{rectSize / g.x * 2, size.y / g.y, 1};
    band.SetLocalScale(scale);
    band.SetSize({size.x / scale.x, g.y});
}

void TopPanel::RefreshCellsColor() {
    RefreshClueLabels(labels, [this](const std::string& state, int w, int h, bool breaks) {
        return GetPointsForState(state, w, h, breaks);
    });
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
