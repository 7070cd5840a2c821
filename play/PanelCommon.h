// Small helpers both clue panels use: making a label, hiding and showing labels, hiding the
// panel's own image.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}
class CellWithNumber;

namespace play_detail {
// A copy of the controller's label template under `parent`, or null without a controller.
CellWithNumber* MakeLabel(engine::GameObject* parent);
// Hide() or Show() of every label, line by line.
void HideLabels(const std::vector<std::vector<CellWithNumber*>>& labels);
void ShowLabels(const std::vector<std::vector<CellWithNumber*>>& labels);
// Disables the image of the panel's own object so only the labels and the band are seen.
void DisableOwnImage(engine::GameObject* object);
}  // namespace play_detail
