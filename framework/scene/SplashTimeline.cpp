// Timed calls of the splash.
#include "framework/scene/SplashTimeline.h"

#include "framework/scene/LogoView.h"

namespace org::velmora::framework::scene {

// Schedules two delayed calls on the logo; the second delay or an earlier tap reaches Next, where
// _gone and CancelInvoke keep the scene request to one.
void SplashTimeline::Start() {
    if (!logo) return;
    Invoke("Angry", angryAt, [this] { logo->Angry(); });
    Invoke("GoNextScene", nextAt, [this] { Next(); });
}

void SplashTimeline::OnPointerClick(engine::PointerEventData&) {
    Next();
}

void SplashTimeline::Next() {
    if (_gone || !logo) return;
    _gone = true;
    CancelInvoke();
    logo->GoNextScene();
}

}  // namespace org::velmora::framework::scene
