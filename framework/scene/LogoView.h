// The splash: fixes the frame rate and its canvas's reference resolution, turns the logo's eyes
// angry, and goes on to the scene at position 2 of the build list.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace org::velmora::framework::scene {

class LogoView : public engine::Component {
public:
    // Scene-set: the state machines of the logo's two eyes; either may be absent.
    engine::Animator* _animatorEye1 = nullptr;
    engine::Animator* _animatorEye2 = nullptr;

    // Sets the trigger "angry" on each eye that exists.
    void Angry();
    // Switches to scene 2 of the build list, named by its path's file stem.
    void GoNextScene();

    // The part of a scene path after the last "/" up to the last ".".
    static std::string SceneNameFromPath(std::string_view path);

protected:
    void Start() override;
};

}  // namespace org::velmora::framework::scene
