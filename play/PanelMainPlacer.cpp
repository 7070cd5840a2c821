// Vertical placement of the main play panel.
#include "play/PanelMainPlacer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void PanelMainPlacer::Update() {
    engine::RectTransform& rt = rectTransform();
    const engine::RectTransform* parent = rt.parent();
    const float parentHeight = parent ? parent->rect().height : 0;
    if (rt.rect().height != _lastHeight || parentHeight != _lastParentHeight) Place();
}

void PanelMainPlacer::Place() {
    engine::RectTransform& rt = rectTransform();
    const engine::RectTransform* parent = rt.parent();
    if (!parent) return;
    const float H = parent->rect().height;
    const float h = rt.rect().height;
    _lastHeight = h;
    _lastParentHeight = H;
    // Anchored at the parent's bottom centre with a centred pivot: y is the panel's centre.
    const float top = H - reserveTop;
    float centre = reserveBottom + (top - reserveBottom) / 2;
    if (h > top - reserveBottom) centre = top - marginTop - h / 2;
    rt.SetAnchoredPosition({rt.anchoredPosition().x, centre});
}
