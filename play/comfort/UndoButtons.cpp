// Undo and redo buttons follow what the history offers.
#include "play/comfort/UndoButtons.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "play/menus/MenuButtons.h"
#include "play/comfort/UndoController.h"

using org::velmora::gridmark::view::menus::BindButton;
using org::velmora::gridmark::view::menus::UnbindButton;

// Polls UndoController every frame and copies its answers into the two buttons, while clicks go
// straight to its Undo and Redo. With no live controller both buttons are switched off and clicks
// do nothing.
void UndoButtons::Start() {
    BindButton(_undoBtn, this, &UndoButtons::OnClickUndo);
    BindButton(_redoBtn, this, &UndoButtons::OnClickRedo);
}

void UndoButtons::OnDestroy() {
    UnbindButton(_undoBtn, this);
    UnbindButton(_redoBtn, this);
}

void UndoButtons::Update() {
    auto* undo = UndoController::Instance;
    const bool canUndo = undo && undo->CanUndo();
    const bool canRedo = undo && undo->CanRedo();
    for (auto [button, can] : {std::pair{_undoBtn, canUndo}, std::pair{_redoBtn, canRedo}}) {
        // The button's own flag serves as the remembered state, so the canvas group is looked up
        // only on a change. A button already matching keeps whatever alpha it has.
        if (!button || button->interactable() == can) continue;
        button->SetInteractable(can);
        if (auto* group = button->GetComponent<engine::CanvasGroup>())
            group->SetAlpha(can ? 1.0f : DIMMED);
    }
}

void UndoButtons::OnClickUndo() {
    if (auto* undo = UndoController::Instance) undo->Undo();
}

void UndoButtons::OnClickRedo() {
    if (auto* undo = UndoController::Instance) undo->Redo();
}
