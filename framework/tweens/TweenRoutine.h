// Linear position and scale tweens, each a time-stepped routine that advances once per frame.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

class TweenRoutine {
public:
    // Moves rt's anchored position to toPos over `duration` seconds after waiting `delay`; the
    // start is read when the move begins. The first step shows the start, the target is set
    // exactly on the first step after `duration` has passed, and the routine ends a frame later.
    static engine::Routine MoveTo(engine::RectTransform* rt, engine::Vector2 toPos, float duration,
                                  float delay);
    // The same for the local scale.
    static engine::Routine LocalScaleTo(engine::RectTransform* tr, engine::Vector3 toScale,
                                        float duration, float delay);
};
