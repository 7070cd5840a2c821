// The debug console's two test panels built in code, each filling the area it is given.
#pragma once

namespace engine {
class GameObject;
}

namespace org::velmora::framework::test {

// Placement buttons per list on the ads panel.
constexpr int TEST_AD_BUTTONS = 4;

// The ads panel: banner buttons, then the interstitial and the rewarded placement buttons.
engine::GameObject* BuildTestPanelAds(engine::GameObject& area);
// The vibration panel: one button per vibration type and the haptics switch.
engine::GameObject* BuildTestPanelSoundVibro(engine::GameObject& area);

}  // namespace org::velmora::framework::test
