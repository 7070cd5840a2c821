// Level screen scene: canvas, background, navigation bar, grid, and the screen's menus.
#include "scenes/MainMenuScene.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ads/SafeArea.h"
#include "framework/menus/MenuBackKeys.h"
#include "framework/menus/MenuSounds.h"
#include "framework/menus/MenusController.h"
#include "framework/services/SceneMusic.h"
#include "framework/services/SoundIds.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "scenes/PlayScene.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionUi.h"
#include "selection/grid/LevelCell.h"
#include "selection/grid/LevelCellsView.h"
#include "selection/menus/FiltersMenu.h"
#include "selection/menus/DailyCalendarMenu.h"
#include "selection/menus/LeftMenu.h"
#include "selection/menus/NewPuzzleMenu.h"
#include "selection/menus/ResetAllPuzzlesMenu.h"
#include "selection/menus/SelectLevelMenu.h"
#include "selection/menus/SettingsMenu.h"
#include "selection/menus/StatisticsMenu.h"
#include "selection/menus/ThemesMenu.h"
#include "selection/menus/UnlockLevelMenu.h"

namespace scenes {

using engine::GameObject;
using org::velmora::framework::template_::game::controllers::MenusController;
using namespace org::velmora::gridmark::view::menus;
using org::velmora::gridmark::view::game::LevelCell;
using org::velmora::gridmark::view::game::LevelCellsView;

namespace {

// Height of the heading above the grid, and of the pack line between them.
constexpr float HEADER_HEIGHT = 130;
constexpr float PACK_LINE = 50;

// The vertical scroll view of the grid, filling `parent` below the heading.
LevelCellsView* BuildGrid(GameObject* parent) {
    auto* scroll = SelectionUi::ScrollView(parent, "Grid", HEADER_HEIGHT + PACK_LINE, 0.5f);
    // One wheel notch moves one row of tiles: the grid sets it once it has measured them.
    SelectionUi::TopContent(scroll);

    auto* view = scroll->gameObject();
    auto* grid = view->AddComponent<LevelCellsView>();
    grid->_cellTemplate = &LevelCell::Prefab;
    grid->_scrollRect = scroll;
    // The sticky pack line between the heading and the grid: the pack of the topmost tiles in
    // view with its progress.
    auto* band = SelectionUi::Box(parent, "PackHeader", {0.5f, 1}, {0.5f, 1},
                                  {0, -HEADER_HEIGHT}, {0, PACK_LINE});
    band->rectTransform().SetAnchors({0, 1}, {1, 1});
    band->rectTransform().SetSizeDelta({0, PACK_LINE});
    auto* line = SelectionUi::Box(band, "Text", {0, 0.5f}, {0, 0.5f}, {50, 0}, {800, PACK_LINE});
    grid->_packHeader =
        SelectionUi::Label(line, "", 34, engine::TextAnchor::MiddleLeft, &ThemePalette::textSoft);
    grid->_packHeader->SetFontStyle(engine::FontStyle::Bold);
    return grid;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    // A game left running overnight finds the new day's puzzle when it comes back here.
    if (auto* catalogue = LevelsController::Instance())
        DailyPuzzle::EnsureToday(*catalogue,
                                 calendar::LocalDayNumber(engine::Platform::Device().UtcNow()));
    auto* canvasObject = scene.CreateRoot("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({PLAY_REFERENCE_WIDTH, PLAY_REFERENCE_HEIGHT});
    scaler->SetMatchWidthOrHeight(0.5f);

    auto* background = GameObject::Create("Background", canvasObject);
    background->rectTransform().Stretch();
    SelectionUi::Picture(background, nullptr, &ThemePalette::background);

    // Everything but the dialogs stays inside the safe area, clear of a notch and the banner.
    auto* safe = GameObject::Create("SafeArea", canvasObject);
    safe->rectTransform().Stretch();
    safe->AddComponent<org::velmora::framework::extensions::SafeArea>();

    auto* main = GameObject::Create("Main", safe);
    auto& mainRt = main->rectTransform();
    mainRt.SetAnchors({0, 0}, {1, 1});
    mainRt.SetSizeDelta({-LeftMenu::WIDTH, 0});
    mainRt.SetAnchoredPosition({LeftMenu::WIDTH / 2, 0});
    auto* header = SelectionUi::Box(main, "Header", {0, 1}, {0, 1}, {50, 0}, {800, HEADER_HEIGHT});
    SelectionUi::Label(header, "Puzzles", 60, engine::TextAnchor::MiddleLeft, &ThemePalette::text,
                       "levels_title")
        ->SetFontStyle(engine::FontStyle::Bold);
    // The daily puzzles' calendar, at the heading's right.
    auto* calendarButton = SelectionUi::Box(main, "CalendarButton", {1, 1}, {1, 0.5f},
                                            {-30, -HEADER_HEIGHT / 2}, {100, 100});
    auto* openCalendar = SelectionUi::CardButton(calendarButton);
    auto* calendarIcon =
        SelectionUi::Box(calendarButton, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    SelectionUi::Picture(calendarIcon, SelectionArt::IconCalendar(), &ThemePalette::text);
    openCalendar->onClick.Add(openCalendar, [] {
        if (auto* menus = MenusController::Instance()) menus->Show<DailyCalendarMenu>();
    });
    BuildGrid(main);

    // The bar's menus cover the grid's side of the screen; the bar stays beside them.
    auto* menusArea = GameObject::Create("Menus", main);
    menusArea->rectTransform().Stretch();
    auto* levels = SelectLevelMenu::Prefab(
        *menusArea,
        static_cast<int>(LevelsController::Instance() ? LevelsController::Instance()->packs.size()
                                                      : 0));
    auto* newPuzzle = NewPuzzleMenu::Prefab(*menusArea);
    auto* calendar = DailyCalendarMenu::Prefab(*menusArea);
    auto* filters = FiltersMenu::Prefab(*menusArea);
    auto* themes = ThemesMenu::Prefab(*menusArea);
    auto* settings = SettingsMenu::Prefab(*menusArea);
    auto* statistics = StatisticsMenu::Prefab(
        *menusArea,
        static_cast<int>(LevelsController::Instance() ? LevelsController::Instance()->packs.size()
                                                      : 0));

    auto* bar = LeftMenu::Prefab(
        *safe,
        {{"LevelsButton", "menu_levels", "Puzzles", SelectionArt::IconLevels(), levels},
         {"NewPuzzleButton", "menu_new", "New", SelectionArt::IconNewPuzzle(), newPuzzle},
         {"FiltersButton", "menu_filters", "Filters", SelectionArt::IconFilters(), filters},
         {"StatisticsButton", "menu_stats", "Stats", SelectionArt::IconStats(), statistics},
         {"ThemesButton", "menu_themes", "Themes", SelectionArt::IconThemes(), themes},
         {"SettingsButton", "menu_settings", "Settings", SelectionArt::IconSettings(), settings}});
    for (MenusController::BaseMenu* menu :
         std::initializer_list<MenusController::BaseMenu*>{levels, newPuzzle, calendar, filters,
                                                           statistics, themes, settings})
        menu->_linkMenus = {bar};

    auto* unlock = UnlockLevelMenu::Prefab(*canvasObject);
    auto* reset = ResetAllPuzzlesMenu::Prefab(*canvasObject);

    engine::GameObject* menusObject = scene.CreateRoot("MenusController");
    auto* menus = menusObject->AddComponent<MenusController>();
    // Escape and a phone's back key close the top-most sheet or dialog.
    menusObject
        ->AddComponent<org::velmora::framework::template_::game::controllers::MenuBackKeys>();
    menusObject->AddComponent<org::velmora::framework::template_::game::controllers::MenuSounds>()
        ->_menus = menus;
    menusObject->AddComponent<SceneMusic>()->_musicId = SoundIds::MUSIC_LEVELS;
    menus->_menus = std::vector<MenusController::BaseMenu*>{
        bar, levels, newPuzzle, calendar, filters, statistics, themes, settings, unlock, reset};
    menus->_startMenu = bar;
}

}  // namespace scenes
