// The "Play" scene: canvas, board with grid and cursor, clue panels, joystick menu, controller.
#include "scenes/PlayScene.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "model/LevelsController.h"
#include "play/CCanvas.h"
#include "play/CellCenter.h"
#include "play/CellWithNumber.h"
#include "play/CenterPanel.h"
#include "play/ClueColors.h"
#include "play/ControlButtons.h"
#include "play/ControlJoystick.h"
#include "play/FitTextToRect.h"
#include "play/GameplayController.h"
#include "play/JoystickKeys.h"
#include "play/JoystickMenu.h"
#include "play/LeftPanel.h"
#include "play/PanelMainPlacer.h"
#include "play/PlayArt.h"
#include "play/TopPanel.h"
#include "selection/ThemesController.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using org::velmora::framework::debug::Log;
using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::game::CenterPanel;
using org::velmora::gridmark::view::menus::JoystickMenu;

// A child placed by a point anchor and pivot; size in canvas units.
GameObject* Child(GameObject* parent, std::string name, Vector2 anchor, Vector2 pivot,
                  Vector2 size) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    RectTransform& rt = o->rectTransform();
    rt.SetPointAnchor(anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    return o;
}

Image* AddImage(GameObject* o, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                bool raycast, engine::ImageType type = engine::ImageType::Simple) {
    auto* image = o->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetType(type);
    image->raycastTarget = raycast;
    return image;
}

bool ThemeClueColors(engine::Color& done, engine::Color& notDone) {
    auto* themes = ThemesController::Instance();
    const ThemeInfo* theme = themes ? themes->CurrentTheme() : nullptr;
    if (!theme) return false;
    done = theme->ColorTextDone;
    notDone = theme->ColorTextNotDone;
    return true;
}

// Short "show" and "hide" of a cell or a label: a quick fade with a slight scale.
std::shared_ptr<const engine::AnimatorController> PopAnimations() {
    static const auto controller = [] {
        constexpr float T = 0.15f;
        auto show = std::make_shared<engine::AnimationClip>("show", T);
        show->Alpha("", {{0, 0}, {T, 1}}).Scale("", {{0, {0.6f, 0.6f, 1}}, {T, {1, 1, 1}}});
        auto hide = std::make_shared<engine::AnimationClip>("hide", T);
        hide->Alpha("", {{0, 1}, {T, 0}}).Scale("", {{0, {1, 1, 1}}, {T, {0.6f, 0.6f, 1}}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("idle", nullptr).AddState("show", show).AddState("hide", hide);
        c->SetDefaultState("idle");
        c->AddAnyStateTransition("show", "show").AddAnyStateTransition("hide", "hide");
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

void AddPopAnimator(GameObject* o) {
    o->AddComponent<engine::Animator>()->SetController(PopAnimations());
}

// The label template: a square with a centred bold number whose size follows the square.
CellWithNumber* MakeLabel(GameObject& parent) {
    GameObject* o = Child(&parent, "CellWithNumber", {0, 0}, {0, 0}, {100, 100});
    auto* text = o->AddComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetColor(PlayArt::MARK);
    text->raycastTarget = false;
    o->AddComponent<FitTextToRect>()->share = 0.52f;
    AddPopAnimator(o);
    auto* label = o->AddComponent<CellWithNumber>();
    label->textNumber = text;
    return label;
}

// The cell template: one image that shows the fill or the cross.
CellCenter* MakeCell(GameObject& parent) {
    GameObject* o = Child(&parent, "CellFill", {0, 0}, {0, 0}, {100, 100});
    AddImage(o, PlayArt::CellFill(), engine::Color::White(), false);
    AddPopAnimator(o);
    auto* cell = o->AddComponent<CellCenter>();
    cell->spriteFill = PlayArt::CellFill();
    cell->spriteX = PlayArt::CellX();
    return cell;
}

// A press-and-release control: the listeners run on the press and on its release.
GameObject* PressArea(GameObject* parent, std::string name, Vector2 pos, Vector2 size,
                      std::shared_ptr<engine::Sprite> sprite, std::function<void()> onPress,
                      std::function<void()> onRelease) {
    GameObject* o = Child(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    o->rectTransform().SetAnchoredPosition(pos);
    AddImage(o, std::move(sprite), engine::Color::White(), true);
    auto* trigger = o->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [press = std::move(onPress)](engine::PointerEventData&) { press(); });
    trigger->AddListener(
        engine::EventTriggerType::PointerUp,
        [release = std::move(onRelease)](engine::PointerEventData&) { release(); });
    return o;
}

}  // namespace

void BuildPlayScene(engine::Scene& scene) {
    SetClueColorSource(&ThemeClueColors);

    // Canvas root at the reference resolution.
    GameObject* canvasObject = scene.CreateRoot("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({PLAY_REFERENCE_WIDTH, PLAY_REFERENCE_HEIGHT});
    scaler->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<CCanvas>();

    // Main panel: row clues at its lower left, the board to their right, column clues above.
    GameObject* panelMain = Child(canvasObject, "PanelMain", {0.5f, 0}, {0.5f, 0.5f}, {0, 0});
    panelMain->AddComponent<PanelMainPlacer>()->reserveBottom = PLAY_CONTROLS_HEIGHT;

    GameObject* leftObject = Child(panelMain, "LeftPanel", {0, 0}, {0, 0}, {0, 0});
    AddImage(leftObject, nullptr, engine::Color::White(), false);
    GameObject* leftBand = Child(leftObject, "Gradient", {1, 0}, {1, 0}, {1, 2});
    Image* leftBandImage = AddImage(leftBand, PlayArt::BandRows(), engine::Color::White(), false,
                                    engine::ImageType::Tiled);
    auto* leftPanel = leftObject->AddComponent<LeftPanel>();
    leftPanel->rtGradient = leftBandImage;

    GameObject* topObject = Child(panelMain, "TopPanel", {0, 0}, {0, 0}, {0, 0});
    AddImage(topObject, nullptr, engine::Color::White(), false);
    GameObject* topBand = Child(topObject, "Gradient", {0, 0}, {0, 0}, {2, 1});
    Image* topBandImage = AddImage(topBand, PlayArt::BandColumns(), engine::Color::White(), false,
                                   engine::ImageType::Tiled);
    auto* topPanel = topObject->AddComponent<TopPanel>();
    topPanel->rtGradient = topBandImage;

    // The board: background taking the presses, cursor bars below the cells, grid and frame
    // above them.
    GameObject* board = Child(panelMain, "Board", {0, 0}, {0, 0}, {0, 0});
    AddImage(board, nullptr, PlayArt::BOARD, true);
    board->AddComponent<engine::EventTrigger>();
    GameObject* cursorH = Child(board, "CursorH", {0, 0}, {0, 0}, {0, 0});
    GameObject* cursorW = Child(board, "CursorW", {0, 0}, {0, 0}, {0, 0});
    GameObject* cells = Child(board, "Cells", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    const float tile = static_cast<float>(PlayArt::GRID_TILE);
    GameObject* gridMin = Child(board, "GridMin", {0, 0}, {0, 0}, {tile, tile});
    GameObject* gridMax = Child(board, "GridMax", {0, 0}, {0, 0}, {tile, tile});
    GameObject* gridMaxRight = Child(board, "GridMaxRight", {0, 0}, {0, 0}, {1, 1});
    GameObject* gridMaxTop = Child(board, "GridMaxTop", {0, 0}, {0, 0}, {1, 1});
    GameObject* cursorCenter = Child(board, "CursorCenter", {0, 0}, {0.5f, 0.5f}, {0, 0});
    auto* centerPanel = board->AddComponent<CenterPanel>();
    centerPanel->cursorH = AddImage(cursorH, nullptr, PlayArt::CURSOR_BAR, false);
    centerPanel->cursorW = AddImage(cursorW, nullptr, PlayArt::CURSOR_BAR, false);
    centerPanel->_cellsParent = cells;
    centerPanel->gridMin = AddImage(gridMin, PlayArt::GridThinTile(), engine::Color::White(), false,
                                    engine::ImageType::Tiled);
    centerPanel->gridMax = AddImage(gridMax, PlayArt::GridThickTile(), engine::Color::White(),
                                    false, engine::ImageType::Tiled);
    centerPanel->gridMaxRight = AddImage(gridMaxRight, nullptr, PlayArt::THICK_LINE, false);
    centerPanel->gridMaxTop = AddImage(gridMaxTop, nullptr, PlayArt::THICK_LINE, false);
    centerPanel->cursorCenter =
        AddImage(cursorCenter, PlayArt::CursorFrame(), engine::Color::White(), false);

    // Joystick menu along the bottom: the pad on the left, the mark buttons on the right.
    GameObject* joystickObject = GameObject::Create("JoystickMenu", canvasObject);
    {
        RectTransform& rt = joystickObject->rectTransform();
        rt.SetAnchors({0, 0}, {1, 0});
        rt.SetPivot({0.5f, 0});
        rt.SetSizeDelta({0, PLAY_CONTROLS_HEIGHT});
        rt.SetAnchoredPosition({0, 0});
    }
    auto* joystickMenu = joystickObject->AddComponent<JoystickMenu>();
    joystickMenu->_needHideOtherMenus = false;

    GameObject* pad = Child(joystickObject, "Joystick", {0.28f, 0.5f}, {0.5f, 0.5f}, {380, 380});
    AddImage(pad, PlayArt::PadBase(), engine::Color::White(), false);
    auto* joystick = pad->AddComponent<ControlJoystick>();
    PressArea(
        pad, "Up", {0, 118}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Up),
        [joystick] { joystick->OnBeginUp(); }, [joystick] { joystick->OnEndUp(); });
    PressArea(
        pad, "Down", {0, -118}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Down),
        [joystick] { joystick->OnBeginDown(); }, [joystick] { joystick->OnEndDown(); });
    PressArea(
        pad, "Left", {-118, 0}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Left),
        [joystick] { joystick->OnBeginLeft(); }, [joystick] { joystick->OnEndLeft(); });
    PressArea(
        pad, "Right", {118, 0}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Right),
        [joystick] { joystick->OnBeginRight(); }, [joystick] { joystick->OnEndRight(); });

    GameObject* buttonsObject =
        Child(joystickObject, "ControlButtons", {0.76f, 0.5f}, {0.5f, 0.5f}, {420, 200});
    auto* buttons = buttonsObject->AddComponent<ControlButtons>();
    PressArea(
        buttonsObject, "Fill", {-105, 0}, {190, 190}, PlayArt::ButtonFill(),
        [buttons] { buttons->OnBeginRect(); }, [buttons] { buttons->OnEndRect(); });
    PressArea(
        buttonsObject, "Cross", {105, 0}, {190, 190}, PlayArt::ButtonCross(),
        [buttons] { buttons->OnBeginX(); }, [buttons] { buttons->OnEndX(); });

    // The menu manager wakes before the controller, so its menus are registered when the
    // controller's start switches joystick control.
    GameObject* menusObject = scene.CreateRoot("MenusController");
    auto* menus = menusObject->AddComponent<MenusController>();
    menus->_menus = std::vector<MenusController::BaseMenu*>{joystickMenu};

    GameObject* controllerObject = scene.CreateRoot("GameplayController");
    auto* controller = controllerObject->AddComponent<GameplayController>();
    controller->panelMain = &panelMain->rectTransform();
    controller->leftPanel = leftPanel;
    controller->topPanel = topPanel;
    controller->centerPanel = centerPanel;
    controller->templateCellCenter = &MakeCell;
    controller->templateCellWithNumber = &MakeLabel;
    controller->rtCanvas = &canvasObject->rectTransform();
    auto* keys = controllerObject->AddComponent<JoystickKeys>();
    keys->joystick = joystick;
    keys->buttons = buttons;
}

namespace {
bool RequestPlay(LevelsController& catalogue, LevelInfo* level) {
    catalogue.currentLevel = level;
    Log::D("PlayScene.Open", level->name);
    engine::World::Current().LoadScene("Play");
    return true;
}
}  // namespace

bool OpenPlayForLevel(std::string_view name) {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) {
        Log::E("PlayScene.OpenPlayForLevel", "no level catalogue");
        return false;
    }
    LevelInfo* level = catalogue->GetLevelInfo(name);
    if (!level) {
        Log::E("PlayScene.OpenPlayForLevel", "no level named " + std::string(name));
        return false;
    }
    return RequestPlay(*catalogue, level);
}

bool OpenFirstUnsolvedLevel() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) {
        Log::E("PlayScene.OpenFirstUnsolvedLevel", "no level catalogue");
        return false;
    }
    for (const auto& pack : catalogue->packs) {
        if (!pack->isOpen) continue;
        LevelInfo* firstOpen = nullptr;
        for (const auto& level : pack->levels) {
            if (!level->isOpen) continue;
            if (!firstOpen) firstOpen = level.get();
            if (!level->IsDone()) return RequestPlay(*catalogue, level.get());
        }
        if (firstOpen) return RequestPlay(*catalogue, firstOpen);
    }
    Log::E("PlayScene.OpenFirstUnsolvedLevel", "no open pack");
    return false;
}

}  // namespace scenes
