// The hint button of the play screen: spends a lamp to fill a few missing cells of the picture,
// or with no lamp left offers the rewarded video that grants five.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace org::velmora::gridmark::view::game {

class ButtonHelp : public engine::Component {
public:
    // The rewarded placement that grants lamps.
    static constexpr std::string_view LAMPS_AD_ID = "Lamps";
    // Cells a hint asks for; the puzzle gives at most four of them.
    static constexpr int HINT_CELLS = 5;
    // Lamps a watched video grants.
    static constexpr int REWARD_LAMPS = 5;

    // Scene-set: the video icon, the count text and the badge behind it; all three are needed
    // for the display to follow the count.
    engine::Image* imageVideoReward = nullptr;
    engine::Text* textCountHelps = nullptr;
    engine::RectTransform* rtBkgBadge = nullptr;

    void OnClick();
    // Shows the count while there are lamps, the video icon when there are none.
    void Refresh();
    void OnShowRewardComplete();
    void OnShowRewardFail();
    void OnRefreshVideoReward(const std::string& name, bool isAvailable);

    engine::Button* button() const { return _btn; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // How long a revealed cell pulses, and how far it grows.
    static constexpr float PULSE_SECONDS = 0.36f;
    static constexpr float PULSE_SCALE = 1.3f;
    // Alpha of the whole button while it cannot be pressed (no lamp and no video).
    static constexpr float DISABLED_ALPHA = 0.35f;
    // Font sizes of the count: one or two digits, three, and beyond (shown as "999+").
    static constexpr int COUNT_FONT = 34;
    static constexpr int COUNT_FONT_SMALL = 25;
    static constexpr int COUNT_FONT_SMALLEST = 19;

private:
    // One revealed cell's pulse: it grows and comes back to its size.
    static engine::Routine Pulse(engine::RectTransform* rt);
    // Shows the interactable state: the button fades while it cannot be pressed.
    void ShowInteractable(bool interactable);

    engine::Button* _btn = nullptr;
    bool _isSubscribed = false;
    // Callbacks of a video may arrive after the play screen is gone; they check this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace org::velmora::gridmark::view::game
