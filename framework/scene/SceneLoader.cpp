// The loader's switch routine, its fades and the static entry points.
#include "framework/scene/SceneLoader.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::scene {

using debug::Log;

void SceneLoader::LoadScene(std::string_view loadScene) {
    LoadScenes(loadScene, "");
}

void SceneLoader::LoadScenes(std::string_view loadScene1, std::string_view loadScene2) {
    auto& scenes = engine::SceneManager::Current();
    // A name the build list does not hold would leave the screen covered for ever.
    const auto refused = [&scenes](std::string_view name) {
        if (scenes.GetBuildIndex(name) >= 0 && name != SCENE_LOADER_NAME) return false;
        Log::E("SceneLoader.LoadScenes", "no scene named \"" + std::string(name) + "\" to load");
        return true;
    };
    if (refused(loadScene1) || (!loadScene2.empty() && refused(loadScene2))) return;
    scenes.backgroundLoadingPriority = engine::ThreadPriority::High;
    sceneToLoad1 = std::string(loadScene1);
    sceneToLoad2 = std::string(loadScene2);
    ++_requests;
    // One loader at a time: a running one picks the new names up.
    if (_switching) return;
    _switching = true;
    scenes.LoadScene(SCENE_LOADER_NAME, engine::LoadSceneMode::Additive);
}

void SceneLoader::ResetStatics() {
    sceneToLoad1.clear();
    sceneToLoad2.clear();
    _switching = false;
    _requests = 0;
}

void SceneLoader::Awake() {
    SetAlpha(0);
}

void SceneLoader::Start() {
    SetAlpha(0);
    StartRoutine(LoadAsync(sceneToLoad1));
}

void SceneLoader::OnDestroy() {
    // A loader unloaded before it finished (the world going away) ends the switch.
    if (!_finished) _switching = false;
}

void SceneLoader::SetAlpha(float alpha) {
    if (!_fadeCanvasGroup) return;
    engine::Color c = _fadeCanvasGroup->color();
    c.a = alpha;
    _fadeCanvasGroup->SetColor(c);
}

engine::Routine SceneLoader::Fade(float to) {
    const float from = _fadeCanvasGroup ? _fadeCanvasGroup->color().a : to;
    float elapsed = 0;
    while (elapsed < _fadeDuration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
        SetAlpha(from + (to - from) * std::min(1.0f, elapsed / _fadeDuration));
    }
    SetAlpha(to);
}

void SceneLoader::FadeOut() {
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(1));
}

void SceneLoader::FadeIn() {
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(0));
}

void SceneLoader::RemoveUnusedScenes() {
    auto& scenes = engine::SceneManager::Current();
    std::vector<std::string> names;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        const std::string& name = scenes.GetSceneAt(i)->name();
        if (name != SCENE_LOADER_NAME) names.push_back(name);
    }
    for (const auto& name : names) scenes.UnloadSceneAsync(name);
}

void SceneLoader::StartOperation(const std::string& loadScene) {
    auto& scenes = engine::SceneManager::Current();
    scenes.backgroundLoadingPriority = _loadThreadPriority;
    operation = scenes.LoadSceneAsync(loadScene, engine::LoadSceneMode::Additive);
    if (!sceneToLoad2.empty()) scenes.LoadScene(sceneToLoad2, engine::LoadSceneMode::Additive);
}

engine::Routine SceneLoader::LoadAsync(std::string loadScene) {
    co_await engine::NextFrame{};
    FadeOut();
    co_await engine::WaitSeconds{_fadeDuration};

    std::string loaded1, loaded2;
    bool first = true;
    unsigned handled = 0;
    for (;;) {
        // Under the cover: bring in the newest target, unless it is what is already in.
        handled = _requests;
        if (first || loaded1 != sceneToLoad1 || loaded2 != sceneToLoad2) {
            // The newest request, which is the routine's own unless another came meanwhile.
            loadScene = sceneToLoad1;
            first = false;
            RemoveUnusedScenes();
            StartOperation(loadScene);
            loaded1 = loadScene;
            loaded2 = sceneToLoad2;
            while (!operation->isDone()) co_await engine::NextFrame{};
            if (_mainCamera) _mainCamera->SetActive(false);
            auto& scenes = engine::SceneManager::Current();
            if (engine::Scene* target = scenes.GetSceneByName(loadScene))
                scenes.SetActiveScene(target);
            else
                Log::E("SceneLoader.LoadAsync", "scene " + loadScene + " did not load");
            co_await engine::WaitSeconds{_waitOnLoadEnd};
        }
        if (handled != _requests) continue;

        FadeIn();
        co_await engine::WaitSeconds{_fadeDuration};
        if (handled == _requests) break;
        // A request came while uncovering: cover again and go on to it.
        FadeOut();
        co_await engine::WaitSeconds{_fadeDuration};
    }
    _finished = true;
    _switching = false;
    engine::SceneManager::Current().UnloadSceneAsync(SCENE_LOADER_NAME);
}

}  // namespace org::velmora::framework::scene
