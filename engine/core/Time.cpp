// Frame time read from the current world.
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

// Each call goes straight to the fields of World::Current(), so nothing is cached here and the
// process aborts when no World exists.
float Time::deltaTime() { return World::Current().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime; }
double Time::time() { return World::Current().time; }
double Time::unscaledTime() { return World::Current().unscaledTime; }
float Time::timeScale() { return World::Current().timeScale; }
// A negative scale is stored as 0, which halts scaled time; a frame already running keeps its
// deltaTime.
void Time::SetTimeScale(float scale) { World::Current().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return World::Current().frameCount; }
int Time::targetFrameRate() { return World::Current().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }

}  // namespace engine
