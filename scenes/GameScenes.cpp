// Scene registration, with a stand-in for each scene whose content is not built yet.
#include "scenes/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "scenes/PlayScene.h"
#include "selection/ThemeElementView.h"
#include "selection/ThemesMenu.h"

namespace {

using org::velmora::framework::debug::Log;

// An empty scene that says so on the log when it loads.
engine::SceneBuilder Pending(std::string name) {
    return
        [name](engine::Scene&) { Log::D("GameScenes", "scene " + name + " has no content yet"); };
}

}  // namespace

void RegisterGameScenes(engine::World& world, const scenes::SplashOptions& options) {
    world.scenes().AddToBuild("scenes/Splash.scene",
                     [options](engine::Scene& scene) { scenes::BuildSplashScene(scene, options); });
    world.scenes().AddToBuild("scenes/Loader.scene", Pending("Loader"));
    world.scenes().AddToBuild("scenes/MainMenu.scene", Pending("MainMenu"));
    world.scenes().AddToBuild("scenes/Play.scene", scenes::BuildPlayScene);
    world.scenes().AddToBuild("scenes/ThemesTest.scene", scenes::BuildThemesTestScene);
}

namespace scenes {

void BuildThemesTestScene(engine::Scene& scene) {
    using org::velmora::framework::template_::game::controllers::MenusController;
    using org::velmora::gridmark::view::menus::ThemesMenu;

    auto* canvasObject = scene.CreateRoot("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);

    auto* background = engine::GameObject::Create("Background", canvasObject);
    background->rectTransform().Stretch();
    background->AddComponent<engine::Image>();
    ThemeElementView::AddTo(*background, &ThemePalette::background);

    auto* menu = engine::Instantiate<ThemesMenu>(&ThemesMenu::Prefab, canvasObject);
    auto* menus = scene.CreateRoot("MenusController")->AddComponent<MenusController>();
    menus->_menus = std::vector<MenusController::BaseMenu*>{menu};
    menus->_startMenu = menu;
}

}  // namespace scenes
