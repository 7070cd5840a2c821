// Preferred-size fitting for texts and images.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Resizes an element to its text or image in every layout phase. Awake registers Fit under this
// component, and OnDestroy or, failing that, the destructor takes it out again, so that the
// captured pointer is not called after the component is gone.
ContentSizeFitter::~ContentSizeFitter() {
    if (systemAdded_)
        if (auto* w = World::TryCurrent()) w->RemoveSystems(this);
}

void ContentSizeFitter::Fit() {
    if (!gameObject() || !isActiveAndEnabled()) return;
    RectTransform& rt = rectTransform();
    const Text* text = GetComponent<Text>();
    // A text wins over an image on the same object.
    const Image* image = text ? nullptr : GetComponent<Image>();
    if (!text && !image) return;
    if (horizontalFit == FitMode::PreferredSize) {
        const float w = text ? text->preferredWidth() : image->nativeSize().x;
        // Only the width changes; the current height is passed back in.
        rt.SetSize({w, rt.rect().height});
    }
    if (verticalFit == FitMode::PreferredSize) {
        // Measured after the width was set, which a wrapped text's height depends on.
        const float h = text ? text->preferredHeight() : image->nativeSize().y;
        rt.SetSize({rt.rect().width, h});
    }
}

void ContentSizeFitter::Awake() {
    if (!systemAdded_) {
        World::Current().AddSystem(FramePhase::Layout, this, [this] { Fit(); });
        systemAdded_ = true;
    }
}

void ContentSizeFitter::OnDestroy() {
    if (systemAdded_) World::Current().RemoveSystems(this);
    systemAdded_ = false;
}

}  // namespace engine
