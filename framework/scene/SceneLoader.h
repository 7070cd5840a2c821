// Every scene switch of the game: the "Loader" overlay scene is added on top, covers the screen,
// unloads the other scenes, loads the target in the background, uncovers it and unloads itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace org::velmora::framework::scene {

class SceneLoader : public engine::Component {
public:
    static constexpr const char* SCENE_LOADER_NAME = "Loader";

    // Scene-set: the full-screen image that covers the screen during the switch (alpha 0 is
    // invisible, 1 covering).
    engine::Image* _fadeCanvasGroup = nullptr;
    // Pause after the target has loaded, before uncovering (scaled seconds).
    float _waitOnLoadEnd = 0.2f;
    // Length of each fade (real seconds); the routine waits as long in scaled time.
    float _fadeDuration = 0.2f;
    // Scene-set: priority of the target's background load.
    engine::ThreadPriority _loadThreadPriority = engine::ThreadPriority::Normal;
    // Scene-set: the loader scene's own backdrop, which draws the screen while no other scene is
    // loaded; switched off once the target is in.
    engine::GameObject* _mainCamera = nullptr;
    // Handle of the target's background load.
    std::shared_ptr<engine::AsyncOperation> operation;

    // The scene to switch to, and an optional second scene added after it.
    static inline std::string sceneToLoad1;
    static inline std::string sceneToLoad2;

    // Same as LoadScenes(loadScene, "").
    static void LoadScene(std::string_view loadScene);
    // Starts a switch to loadScene1 (and also adds loadScene2 when not empty); returns at once.
    // Asked again while a switch runs, the later request wins: the running loader goes on to the
    // new target under its cover, and a target already being loaded is not loaded again.
    static void LoadScenes(std::string_view loadScene1, std::string_view loadScene2);
    // Whether a switch is under way (from the request until the loader scene goes).
    static bool IsSwitching() { return _switching; }
    // Forgets every switch, for a fresh world.
    static void ResetStatics();

    // The switch, stepped once per frame.
    engine::Routine LoadAsync(std::string loadScene);
    // Starts the target's background load (and the second scene's plain load).
    void StartOperation(const std::string& loadScene);
    // Starts fading the cover to transparent / opaque over _fadeDuration of real time.
    void FadeIn();
    void FadeOut();
    // Starts unloading every loaded scene except the loader's own.
    void RemoveUnusedScenes();

protected:
    // Clears the cover as the loader scene comes in, so no frame shows it before the fade.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Fade(float to);
    void SetAlpha(float alpha);

    engine::RoutineId _fade = 0;
    bool _finished = false;
    static inline bool _switching = false;
    // Counts requests, so the running loader sees one that came in after its own.
    static inline unsigned _requests = 0;
};

}  // namespace org::velmora::framework::scene
