// The splash's timeline: turns the logo's eyes angry, then asks for the next scene; a tap on
// the splash goes on at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace org::velmora::framework::scene {

class LogoView;

class SplashTimeline : public engine::Component, public engine::IPointerClickHandler {
public:
    // Scene-set.
    LogoView* logo = nullptr;
    // Seconds after the splash starts.
    float angryAt = 0.8f;
    float nextAt = 1.7f;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Next();
    bool _gone = false;
};

}  // namespace org::velmora::framework::scene
