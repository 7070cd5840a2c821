// A button bound to one rewarded placement: pressable only while that placement has a loaded
// video, and it starts the video when pressed.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/ads/BaseAdHelper.h"

namespace engine {
class Button;
}

namespace org::velmora::framework::items {

class RewardButtonView : public engine::Component {
public:
    // Binds the placement and the callbacks; enabled exactly when the video is loaded now.
    void Init(const std::string& name, services::ads::AdAction callbackComplete,
              services::ads::AdAction callbackFail);
    // Sets the button's interactable state.
    virtual void ChangeStateEnabled(bool value);

    void OnClick();
    void OnCallbackComplete();
    void OnCallbackFail();
    void OnRefreshVideoReward(const std::string& name, bool isAvailable);

    const std::string& name() const { return _name; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Button* _btn = nullptr;
    std::string _name;
    services::ads::AdAction _callbackComplete;
    services::ads::AdAction _callbackFail;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace org::velmora::framework::items
