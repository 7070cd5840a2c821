// Canvas root registration.
#include "play/art/CCanvas.h"

#include "engine/ui/RectTransform.h"

// Keeps the latest awakened canvas root for static access; destroying an older root leaves a newer
// registration in place.
CCanvas* CCanvas::instance = nullptr;

void CCanvas::Awake() {
    instance = this;
    rt = &rectTransform();
}

void CCanvas::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Vector2 CCanvas::GetSize() {
    if (!instance || !instance->rt) return {0, 0};
    return instance->rt->rect().size();
}
