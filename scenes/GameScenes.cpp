// Scene registration, with a stand-in for each scene whose content is not built yet.
#include "scenes/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LocalizedTextView.h"
#include "play/MenuArt.h"
#include "scenes/LoaderScene.h"
#include "scenes/PlayScene.h"
#include "selection/ThemeElementView.h"
#include "selection/ThemesMenu.h"

namespace {

using org::velmora::framework::debug::Log;

// Until the level screen is built: the game's name and one button that opens the first
// unsolved puzzle of the first open pack.
void BuildMainMenuStandIn(engine::Scene& scene) {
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

    auto* title = engine::GameObject::Create("Title", canvasObject);
    title->rectTransform().SetSizeDelta({900, 160});
    title->rectTransform().SetAnchoredPosition({0, 200});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->SetText("Gridmark");
    titleText->SetFontSize(112);
    titleText->SetFontStyle(engine::FontStyle::Bold);
    titleText->SetAlignment(engine::TextAnchor::MiddleCenter);
    titleText->raycastTarget = false;
    auto* titleLook = title->AddComponent<ThemeElementView>();
    titleLook->_lightThemeColor = engine::Color::FromRgba(0x2E3440FF);
    titleLook->_darkThemeColor = engine::Color::FromRgba(0xE5E9F0FF);

    auto* play = engine::GameObject::Create("ButtonPlay", canvasObject);
    play->rectTransform().SetSizeDelta({620, 128});
    play->rectTransform().SetAnchoredPosition({0, -60});
    auto* face = play->AddComponent<engine::Image>();
    face->SetSprite(MenuArt::RoundedRect(620, 128, 64));
    face->SetColor(engine::Color::FromRgba(0x3B7BEAFF));
    auto* button = play->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.Add(button, [] { scenes::OpenFirstUnsolvedLevel(); });
    auto* label = engine::GameObject::Create("Text", play);
    label->rectTransform().Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(54);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    label->AddComponent<org::velmora::framework::items::LocalizedTextView>()->_localKey =
        "menu_play";
}

}  // namespace

void RegisterGameScenes(engine::World& world, const scenes::SplashOptions& options) {
    world.scenes().AddToBuild("scenes/Splash.scene",
                     [options](engine::Scene& scene) { scenes::BuildSplashScene(scene, options); });
    world.scenes().AddToBuild("scenes/Loader.scene", scenes::BuildLoaderScene);
    world.scenes().AddToBuild("scenes/MainMenu.scene", BuildMainMenuStandIn);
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
