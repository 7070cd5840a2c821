// Loader scene: a backdrop canvas below everything and the covering image above everything, both
// in the current theme's background colour so that a switch fades through it.
#include "scenes/LoaderScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/SceneLoader.h"
#include "selection/themes/ThemesController.h"

namespace scenes {

namespace {

engine::Color Background() {
    auto* themes = ThemesController::Instance();
    const ThemeInfo* theme = themes ? themes->CurrentTheme() : nullptr;
    return ThemesController::PaletteOf(theme ? theme->Type : ThemeType::LIGHT).background;
}

engine::Image* FullScreen(engine::Scene& scene, const char* name, int order, engine::Color c) {
    engine::GameObject* root = scene.CreateRoot(name);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    engine::GameObject* o = engine::GameObject::Create("Image", root);
    o->rectTransform().Stretch();
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(c);
    return image;
}

}  // namespace

void BuildLoaderScene(engine::Scene& scene) {
    using org::velmora::framework::scene::SceneLoader;
    const engine::Color background = Background();
    engine::Image* backdrop = FullScreen(scene, "Main Camera", -LOADER_SORTING_ORDER, background);
    backdrop->raycastTarget = false;
    // The cover also takes every press, so nothing below reacts during a switch. It is built
    // clear: the frame drawn before the loader starts still shows the old screen.
    engine::Color clear = background;
    clear.a = 0;
    engine::Image* cover = FullScreen(scene, "Loader", LOADER_SORTING_ORDER, clear);
    auto* loader = cover->gameObject()->parent()->AddComponent<SceneLoader>();
    loader->_fadeCanvasGroup = cover;
    loader->_mainCamera = backdrop->gameObject()->parent();
    loader->_loadThreadPriority = engine::ThreadPriority::Normal;
}

}  // namespace scenes
