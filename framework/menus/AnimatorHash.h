// Ids of the animator parameters the menus and views set, computed from their names.
#pragma once

#include "engine/anim/Animator.h"

namespace org::velmora::framework::template_::game::constants {

class AnimatorHash {
public:
    // Computes every id with the animator's name-to-id function (they also start computed, so
    // a menu used before any menu manager still sets the right triggers).
    static void Init();

    static inline int ShakeLow = engine::Animator::StringToHash("shakeLow");
    static inline int ShakeHigh = engine::Animator::StringToHash("shakeHigh");
    static inline int Show = engine::Animator::StringToHash("show");
    static inline int Hide = engine::Animator::StringToHash("hide");
    static inline int Run = engine::Animator::StringToHash("run");
    static inline int Restore = engine::Animator::StringToHash("restore");
    static inline int Highscore = engine::Animator::StringToHash("highscore");
};

}  // namespace org::velmora::framework::template_::game::constants
