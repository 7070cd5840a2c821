// Label creation and visibility shared by the clue panels.
#include "play/PanelCommon.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "play/CellWithNumber.h"
#include "play/GameplayController.h"

namespace play_detail {

// The result is also null when the controller has no template set, so callers must check it before
// use.
CellWithNumber* MakeLabel(engine::GameObject* parent) {
    auto* controller = GameplayController::Instance;
    if (!controller || !controller->templateCellWithNumber) return nullptr;
    return engine::Instantiate(controller->templateCellWithNumber, parent);
}

void HideLabels(const std::vector<std::vector<CellWithNumber*>>& labels) {
    // Lines may be empty or differ in length, but each entry must be non-null because it is called
    // unchecked.
    for (const auto& line : labels)
        for (auto* label : line) label->Hide();
}

void ShowLabels(const std::vector<std::vector<CellWithNumber*>>& labels) {
    for (const auto& line : labels)
        for (auto* label : line) label->Show();
}

void DisableOwnImage(engine::GameObject* object) {
    // Only the image component is switched off, and an object without one is left alone.
    if (auto* image = object->GetComponent<engine::Image>()) image->SetEnabled(false);
}

}  // namespace play_detail
