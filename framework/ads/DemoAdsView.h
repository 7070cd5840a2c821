// Draws the desktop's demo ads over every scene and ticks their SDK once per frame: the marked
// banner strip at the safe area's top or bottom edge, and the full-screen interstitial and
// rewarded-video cards with their countdown, progress bar and close button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class DemoAds;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace org::velmora::framework::services::ads {

class DemoAdsView : public engine::Component {
public:
    // Sorts above the game's canvases and the debug console, as a phone's ad views stand over
    // the whole application: a card fired from the console's ads panel can be closed.
    static constexpr int SORTING_ORDER = 32500;

    // Makes the view on its own canvas, kept across scene changes, when the current SDK is the
    // demo one and a world runs; null otherwise.
    static DemoAdsView* CreateIfDemo();
    // Makes the view for this SDK.
    static DemoAdsView* Create(engine::DemoAds& sdk);

    // Scene-set parts.
    engine::DemoAds* sdk = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Text* bannerLabel = nullptr;
    engine::GameObject* card = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* cardTitle = nullptr;
    engine::Text* cardKind = nullptr;
    engine::Text* countdown = nullptr;
    engine::Text* hint = nullptr;
    engine::GameObject* progressBar = nullptr;
    engine::GameObject* progressFill = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* closeLabel = nullptr;

    // Lays the parts out for the SDK's state now.
    void Refresh();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyTexts();
    engine::Routine KeepAwake();
    bool _keepingAwake = false;

    // What was last drawn, so an unchanged frame sets nothing.
    struct Drawn {
        int screenW = -1, screenH = -1;
        float safeX = -1, safeY = -1, safeW = -1, safeH = -1;
        int banners = -1;
        bool bannerTop = false;
        float bannerHeight = -1;
        int cardKind = -1;
        bool canClose = false;
        int secondsLeft = -1;
        float progress = -1;
        bool rewarded = false;
        bool operator==(const Drawn&) const = default;
    } _drawn;
    bool _textsDirty = true;
};

}  // namespace org::velmora::framework::services::ads
