// Splash start-up and its two animation hooks.
#include "framework/scene/LogoView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/debug/Log.h"
#include "framework/scene/SceneLoader.h"

namespace org::velmora::framework::scene {

// Prepares the splash's frame rate and canvas, then waits for Angry and GoNextScene to be called.
// GoNextScene turns a build index into a path and the path into a bare name, because SceneLoader
// takes scenes by name.
void LogoView::Start() {
    engine::Time::SetTargetFrameRate(60);
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
        const engine::Vector2 screen = engine::Canvas::screenSize();
        // A 1920 by 1080 screen gets 2000 by 1000; a square one counts as portrait.
        scaler->SetReferenceResolution(screen.x > screen.y ? engine::Vector2{2000, 1000}
                                                           : engine::Vector2{1000, 2000});
    }
}

void LogoView::Angry() {
    for (engine::Animator* eye : {_animatorEye1, _animatorEye2})
        if (eye) eye->SetTrigger("angry");
}

std::string LogoView::SceneNameFromPath(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Searched only after the last slash, so a dot in a folder name cuts nothing: "a.b/Main.unity"
    // gives "Main", and a name without a dot stays whole.
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

void LogoView::GoNextScene() {
    const std::string path = engine::SceneManager::Current().GetScenePathByBuildIndex(2);
    if (path.empty()) {
        debug::Log::E("LogoView.GoNextScene", "the build list has no scene 2");
        return;
    }
    SceneLoader::LoadScene(SceneNameFromPath(path));
}

}  // namespace org::velmora::framework::scene
