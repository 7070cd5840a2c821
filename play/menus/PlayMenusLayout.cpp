// Layout of the play menus by the screen's shape.
#include "play/menus/PlayMenusLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

// Stretches rt over its parent less the given insets.
void Inset(engine::RectTransform& rt, float left, float bottom, float right, float top) {
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({-(left + right), -(bottom + top)});
    rt.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

// Shrinks a card to fit a space, never grows it.
void Fit(engine::RectTransform& card, float width, float height) {
    const engine::Vector2 size = card.sizeDelta();
    const float s = std::min({1.0f, width / size.x, height / size.y});
    card.SetLocalScale({s, s, 1});
}

}  // namespace

void PlayMenusLayout::Start() {
    Place();
}

void PlayMenusLayout::Update() {
    const engine::RectTransform* parent = rectTransform().parent();
    const engine::RectTransform& canvas = parent ? *parent : rectTransform();
    const engine::Rect r = canvas.rect();
    if (r.width != _w || r.height != _h) Place();
}

void PlayMenusLayout::Place() {
    const engine::RectTransform* parent = rectTransform().parent();
    const engine::RectTransform& canvas = parent ? *parent : rectTransform();
    const engine::Rect r = canvas.rect();
    _w = r.width;
    _h = r.height;
    if (pauseCard) Fit(*pauseCard, _w - 2 * margin / 3, _h - 2 * margin / 3);
    if (helpCard) Fit(*helpCard, _w - 2 * margin / 3, _h - 2 * margin / 3);
    if (!winCard || !resultArea) return;
    const engine::Vector2 card = winCard->sizeDelta();
    if (_w > _h) {
        // Landscape: the card at the right, the picture centred in the rest.
        Fit(*winCard, _w / 2 - margin, _h - 2 * margin);
        const float cw = card.x * winCard->localScale().x;
        winCard->SetPointAnchor({1, 0.5f});
        winCard->SetPivot({0.5f, 0.5f});
        winCard->SetAnchoredPosition({-(margin + cw / 2), 0});
        Inset(*resultArea, 0, 0, cw + 2 * margin, topBarHeight);
    } else {
        // Portrait: the card at the bottom, the picture centred above it.
        Fit(*winCard, _w - 2 * margin, _h / 2 - margin);
        const float ch = card.y * winCard->localScale().y;
        winCard->SetPointAnchor({0.5f, 0});
        winCard->SetPivot({0.5f, 0.5f});
        winCard->SetAnchoredPosition({0, margin + ch / 2});
        Inset(*resultArea, 0, ch + 2 * margin, 0, topBarHeight);
    }
}
