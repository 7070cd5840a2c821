// Clue band stripes, placed in the layout phase.
#include "play/clues/ClueBand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Turns a clue band into opaque stripes aligned to device pixels. Waking takes the colour from the
// object's own image, which is switched off, and registers a layout step that runs Snap. Fit
// stores the line count and spacing; Snap then rebuilds the stripes only when frame, size or
// colour differ from the last placement.
void ClueBand::Awake() {
    _pen = GetComponent<engine::Image>();
    if (_pen) _pen->SetEnabled(false);
    _layer.Attach(gameObject());
    // After the canvas's own layout step, so that the band's place on screen is final.
    engine::World::Current().AddSystem(engine::FramePhase::Layout, this, [this] { Snap(); });
    _system = true;
}

void ClueBand::OnDestroy() {
    // The registered step captures this, so it must go before the component does.
    if (_system) engine::World::Current().RemoveSystems(this);
    _system = false;
}

void ClueBand::Fit(int lines, float rectSize) {
    _lines = lines;
    _rectSize = rectSize;
    // Snap does not compare the line count or spacing, so a change in those alone would be missed
    // without this reset.
    _placed = false;
    Snap();
}

engine::Color ClueBand::StripeColor() const {
    const engine::Color band = _pen ? _pen->color() : engine::Color::Clear();
    if (!backdrop) return band;
    const engine::Color under = backdrop->color();
    const float a = band.a;
    // Over an opaque backdrop the alpha comes out as 1: 0.25 + 1 * 0.75.
    return {band.r * a + under.r * (1 - a), band.g * a + under.g * (1 - a),
            band.b * a + under.b * (1 - a), a + under.a * (1 - a)};
}

void ClueBand::Snap() {
    // Leaving here keeps _placed as it was, so a Fit made while inactive is carried out by a later
    // layout step.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    const engine::RectTransform& rt = rectTransform();
    const PixelFrame frame = FrameOf(rt);
    const engine::Vector2 size = rt.rect().size();
    const engine::Color color = StripeColor();
    if (_placed && frame == _frame && size == _size && color == _color) return;
    _frame = frame;
    _size = size;
    _color = color;
    _placed = true;
    const bool rows = axis == BandAxis::Rows;
    const float cell = _rectSize * (rows ? frame.scale.y : frame.scale.x);
    const float across = rows ? size.x * frame.scale.x : size.y * frame.scale.y;
    _layer.Place(LayBandStripes(frame.origin, cell, _lines, axis, across), color, frame);
}
