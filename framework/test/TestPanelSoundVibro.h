// The debug console's vibration panel: every vibration type, and the haptics' global switch.
#pragma once

#include "engine/core/Component.h"

namespace org::velmora::framework::test {

class TestPanelSoundVibro : public engine::Component {
public:
    // Each plays its type through the audio service, which honours the vibration setting.
    void ClickVibrationWarning();
    void ClickVibrationFailure();
    void ClickVibrationSuccess();
    void ClickVibrationLight();
    void ClickVibrationMedium();
    void ClickVibrationHeavy();
    void ClickVibrationDefault();
    void ClickVibrationVibrate();
    void ClickVibrationSelection();
    // Flips the haptics' global switch, then plays a light impact directly.
    void ClickVibroOnOff();
};

}  // namespace org::velmora::framework::test
