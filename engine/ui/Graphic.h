// Base of everything an interface canvas draws: colour, raycast target, renderer tint.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    // The graphic's own colour (animations and code set it).
    void SetColor(Color c);
    // Extra tint of the renderer, set by button transitions and toggles; multiplies color().
    Color rendererColor() const { return rendererColor_; }
    void SetRendererColor(Color c);
    // Changes only the renderer tint's alpha (a toggle's check mark fades this way).
    void SetRendererAlpha(float a);

    // Whether presses over this graphic's rectangle can hit it.
    bool raycastTarget = true;

    // Whether the world point lies inside this graphic's rectangle.
    bool Raycast(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White();
    Color rendererColor_ = Color::White();
};

}  // namespace engine
