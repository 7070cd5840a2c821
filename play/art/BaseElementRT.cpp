// Rectangle access and the show/hide triggers shared by the board, panels and labels.
#include "play/art/BaseElementRT.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"

namespace {
// Passes position and size through to the element's rectangle and turns Show and Hide into
// animator triggers. Awake has to run first, because the rectangle methods need the rt it fills.
// The trigger names are hashed once, on first use, and the ids are then shared by all elements.
int ShowId() {
    static const int id = engine::Animator::StringToHash("show");
    return id;
}
int HideId() {
    static const int id = engine::Animator::StringToHash("hide");
    return id;
}
}  // namespace

void BaseElementRT::Awake() {
    rt = &rectTransform();
    animator = GetComponent<engine::Animator>();
}

void BaseElementRT::SetPosition(engine::Vector2 pos) {
    rt->SetAnchoredPosition(pos);
}

engine::Vector2 BaseElementRT::GetPosition() const {
    return rt->anchoredPosition();
}

void BaseElementRT::SetSize(engine::Vector2 size) {
    rt->SetSize(size);
}

engine::Vector2 BaseElementRT::GetSize() const {
    return rt->rect().size();
}

void BaseElementRT::Hide() {
    if (animator) animator->SetTrigger(HideId());
}

void BaseElementRT::Show() {
    if (animator) animator->SetTrigger(ShowId());
}
