// The first scene, "Splash": the run-wide bootstrap, level catalogue and theme service, made once
// per run from the content folder's configuration.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

struct SplashOptions {
    // Build the on-screen debug console at start.
    bool debugConsole = false;
};

// Builds the splash scene's objects; registered as "scenes/Splash.scene", build index 0.
void BuildSplashScene(engine::Scene& scene, const SplashOptions& options);

}  // namespace scenes
