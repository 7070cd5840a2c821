// Label creation, layout and visibility, and band fitting, shared by the clue panels.
#include "play/clues/PanelCommon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/clues/CellWithNumber.h"
#include "play/clues/ClueBand.h"
#include "play/clues/FitTextToRect.h"

namespace play_detail {

void MakeClueLabels(const engine::Prefab<CellWithNumber>& label, engine::GameObject* parent,
                    const ClueLines& numbers, ClueLabels& labels) {
    for (const auto& clue : numbers) {
        std::vector<CellWithNumber*> line;
        line.reserve(clue.size());
        for (auto k = clue.size(); k-- > 0;) {
            CellWithNumber* made = label ? engine::Instantiate(label, parent) : nullptr;
            if (!made) continue;
            made->SetText(std::to_string(clue[k]));
            line.insert(line.begin(), made);
        }
        labels.push_back(std::move(line));
    }
}

engine::Vector2 LayoutClueLabels(const ClueLabels& labels, ClueAxis axis, float r) {
    return LayoutClueLabels(labels, axis, r, r);
}

engine::Vector2 LayoutClueLabels(const ClueLabels& labels, ClueAxis axis, float r, float s) {
    const bool rows = axis == ClueAxis::Rows;
    // Offsets of a label from the board's side (across, s apart) and from the first line
    // (along, r apart).
    auto offsets = [r, s](std::size_t line, std::size_t count, std::size_t t) {
        return engine::Vector2{static_cast<float>(count - 1 - t) * s, static_cast<float>(line) * r};
    };
    engine::Vector2 size{0, 0};
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t t = 0; t < labels[i].size(); ++t) {
            const engine::Vector2 o = offsets(i, labels[i].size(), t);
            const engine::Vector2 extent =
                rows ? engine::Vector2{o.x + s, o.y + r} : engine::Vector2{o.y + r, o.x + s};
            size = {std::max(size.x, extent.x), std::max(size.y, extent.y)};
        }
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t t = 0; t < labels[i].size(); ++t) {
            const engine::Vector2 o = offsets(i, labels[i].size(), t);
            // Rows grow leftward from the board and downward from the top; columns upward from
            // the board and rightward from the left.
            CellWithNumber* label = labels[i][t];
            label->SetSize(rows ? engine::Vector2{s, r} : engine::Vector2{r, s});
            if (auto* fit = label->GetComponent<FitTextToRect>()) fit->Fit();
            label->SetPosition(rows ? engine::Vector2{size.x - s - o.x, size.y - r - o.y}
                                    : engine::Vector2{o.y, o.x});
        }
    return size;
}

void FitClueBand(engine::Image* band, ClueAxis axis, engine::Vector2 size, float r) {
    if (!band) return;
    const bool rows = axis == ClueAxis::Rows;
    // Across its lines the row band reaches half as far again as the panel, past the longest
    // clue; along them both bands span the panel exactly.
    engine::RectTransform& rt = band->rectTransform();
    rt.SetLocalScale({1, 1, 1});
    rt.SetSize(rows ? engine::Vector2{size.x * 1.5f, size.y} : size);
    if (auto* stripes = band->GetComponent<ClueBand>()) {
        stripes->axis = rows ? BandAxis::Rows : BandAxis::Columns;
        const float along = rows ? size.y : size.x;
        stripes->Fit(r > 0 ? static_cast<int>(std::lround(along / r)) : 0, r);
    }
}

void HideLabels(const ClueLabels& labels) {
    for (const auto& line : labels)
        for (auto* label : line) label->Hide();
}

void ShowLabels(const ClueLabels& labels) {
    for (const auto& line : labels)
        for (auto* label : line) label->Show();
}

void DisableOwnImage(engine::GameObject* object) {
    if (auto* image = object->GetComponent<engine::Image>()) image->SetEnabled(false);
}

}  // namespace play_detail
