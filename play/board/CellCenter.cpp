// Cell view states and animation triggers.
#include "play/board/CellCenter.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {
// The object's name follows its state so that UI dumps show what each cell holds; a new cell
// starts as Fill, so its template names it "CellFill".
const char* NameFor(CellCenterState state) {
    switch (state) {
        case CellCenterState::Fill:
            return "CellFill";
        case CellCenterState::X:
            return "CellX";
        case CellCenterState::Empty:
            return "CellEmpty";
    }
    return "Cell";
}
}  // namespace

void CellCenter::Awake() {
    image = GetComponent<engine::Image>();
    animator = GetComponent<engine::Animator>();
}

void CellCenter::SetState(CellCenterState value) {
    if (_shown && _state == value) return;
    if (_state != value) gameObject()->SetName(NameFor(value));
    _state = value;
    if (!image) return;
    _shown = true;
    switch (value) {
        case CellCenterState::Empty:
            image->SetEnabled(false);
            break;
        case CellCenterState::X:
            image->SetSprite(spriteX);
            image->SetEnabled(true);
            break;
        case CellCenterState::Fill:
            image->SetSprite(spriteFill);
            image->SetEnabled(true);
            break;
    }
}

void CellCenter::Show() {
    static const int id = engine::Animator::StringToHash("show");
    if (animator) animator->SetTrigger(id);
}

void CellCenter::Hide() {
    static const int id = engine::Animator::StringToHash("hide");
    if (animator) animator->SetTrigger(id);
}

void CellCenter::HideForWin() {
    if (_state != CellCenterState::Fill) Hide();
}
