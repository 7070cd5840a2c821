// Ids of the animator parameters.
#include "framework/menus/AnimatorHash.h"

#include "engine/anim/Animator.h"

namespace org::velmora::framework::template_::game::constants {

// Recomputes the ids from the same names as their static initialisers, so a repeated call changes
// nothing; each string must match a trigger name declared in the controller that receives it.
void AnimatorHash::Init() {
    ShakeLow = engine::Animator::StringToHash("shakeLow");
    ShakeHigh = engine::Animator::StringToHash("shakeHigh");
    Show = engine::Animator::StringToHash("show");
    Hide = engine::Animator::StringToHash("hide");
    Run = engine::Animator::StringToHash("run");
    Restore = engine::Animator::StringToHash("restore");
    Highscore = engine::Animator::StringToHash("highscore");
}

}  // namespace org::velmora::framework::template_::game::constants
