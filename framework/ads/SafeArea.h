// Fits its rectangle to the screen's safe area minus the visible banner's strip.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace org::velmora::framework::extensions {

class SafeArea : public engine::Component {
public:
    // Scene-set: start at the screen's left edge instead of the safe area's.
    bool _needIgnoreX = false;
    // Scene-set: start at the screen's bottom edge instead of the safe area's.
    bool _needIgnoreY = false;

    // Applies the safe area when it changed since the last time.
    void Refresh();
    // Sets the anchors from the safe area `r` (pixels), cutting the banner's strip.
    void ApplySafeArea(engine::Rect r);
    // The banner changed: apply again whether or not the safe area did.
    void OnRefreshBanner();
    // The screen changed (size, rotation or safe area): apply it if the safe area moved.
    void OnRefresh();

    engine::Rect lastSafeArea() const { return _lastSafeArea; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::RectTransform* _rt = nullptr;
    engine::Rect _lastSafeArea{};
    bool _subscribed = false;
};

}  // namespace org::velmora::framework::extensions
