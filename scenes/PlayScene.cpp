// The "Play" scene: canvas, board with grid and cursor, clue panels, joystick menu, controller.
#include "scenes/PlayScene.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/SafeArea.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/menus/MenuSounds.h"
#include "framework/menus/MenusController.h"
#include "framework/scene/SceneLoader.h"
#include "framework/services/SceneMusic.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundIds.h"
#include "model/LevelsController.h"
#include "play/art/CCanvas.h"
#include "play/art/MenuArt.h"
#include "play/art/PlayArt.h"
#include "play/board/CellCenter.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"
#include "play/board/PanelMainPlacer.h"
#include "play/clues/CellWithNumber.h"
#include "play/clues/ClueBand.h"
#include "play/clues/ClueColors.h"
#include "play/clues/FitTextToRect.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"
#include "play/comfort/ExplainHint.h"
#include "play/comfort/GuessController.h"
#include "play/comfort/MistakeCheck.h"
#include "play/comfort/PauseKeys.h"
#include "play/comfort/PlayKeys.h"
#include "play/comfort/RunCounter.h"
#include "play/comfort/UndoController.h"
#include "play/comfort/ZoomController.h"
#include "play/joystick/ControlButtons.h"
#include "play/joystick/ControlJoystick.h"
#include "play/joystick/JoystickKeys.h"
#include "play/joystick/JoystickMenu.h"
#include "play/joystick/JoystickMenuSwitch.h"
#include "play/menus/ButtonHelp.h"
#include "play/menus/HelpMenu.h"
#include "play/menus/PauseMenu.h"
#include "play/menus/PlayMenu.h"
#include "play/menus/TopBarLayout.h"
#include "play/menus/WinMenu.h"
#include "play/sound/PlaySounds.h"
#include "scenes/HintButtonPrefab.h"
#include "scenes/PlayMenus.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemesController.h"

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
    // The new object keeps the position it is created with, so callers that need an offset set it
    // afterwards, as PressArea does. A size of {0, 0} is used for parts that get their real size
    // later, when the board is laid out.
    GameObject* o = GameObject::Create(std::move(name), parent);
    RectTransform& rt = o->rectTransform();
    rt.SetPointAnchor(anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    return o;
}

// A null sprite is accepted and used for plain coloured areas. The raycast flag decides who takes
// a press: an image drawn on top of a control has to pass false, or it would catch the press meant
// for the control below it.
Image* AddImage(GameObject* o, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                bool raycast, engine::ImageType type = engine::ImageType::Simple) {
    auto* image = o->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetType(type);
    image->raycastTarget = raycast;
    return image;
}

// Gives an image its palette colour under the light and the dark theme.
Image* Themed(Image* image, engine::Color ThemePalette::*colour) {
    // The view goes on the image's own object and gets a member pointer, so it names a slot of the
    // palette and not a fixed colour. That is why callers can pass white to AddImage. Returning
    // the image lets the call wrap AddImage in one expression.
    ThemeElementView::AddTo(*image->gameObject(), colour);
    return image;
}

// Reads the theme anew on each call, so a changed theme shows in the next answer. On false both
// output colours are left untouched, and the caller must not use them as an answer.
bool ThemeClueColors(engine::Color& done, engine::Color& notDone) {
    auto* themes = ThemesController::Instance();
    const ThemeInfo* theme = themes ? themes->CurrentTheme() : nullptr;
    if (!theme) return false;
    done = theme->ColorTextDone;
    notDone = theme->ColorTextNotDone;
    return true;
}

// Clue numbers of a line that contradicts its clue: a red that reads on either theme's panels.
bool ThemeClueErrorColor(engine::Color& error) {
    // Unlike ThemeClueColors this has an answer without a theme too: a missing controller or theme
    // counts as not dark and gives the deeper red. It therefore returns true in every case.
    auto* themes = ThemesController::Instance();
    const ThemeInfo* theme = themes ? themes->CurrentTheme() : nullptr;
    const bool dark = theme && theme->Type == ThemeType::DARK;
    error = engine::Color::FromRgba(dark ? 0xFF6B5EFF : 0xD23B2EFF);
    return true;
}

// Short "show" and "hide" of a cell or a label: a quick fade with a slight scale.
std::shared_ptr<const engine::AnimatorController> PopAnimations() {
    // Built on the first call and shared by every cell and label after that. The result is const,
    // because a change to it would reach all the animators that use it.
    static const auto controller = [] {
        constexpr float T = 0.15f;
        auto show = std::make_shared<engine::AnimationClip>("show", T);
        // The empty path addresses the animated object itself, not a child. The clips mirror each
        // other: "show" ends at alpha 1 and scale 1, exactly where "hide" begins, so a finished
        // "show" followed by "hide" has no jump.
        show->Alpha("", {{0, 0}, {T, 1}}).Scale("", {{0, {0.6f, 0.6f, 1}}, {T, {1, 1, 1}}});
        auto hide = std::make_shared<engine::AnimationClip>("hide", T);
        hide->Alpha("", {{0, 1}, {T, 0}}).Scale("", {{0, {1, 1, 1}}, {T, {0.6f, 0.6f, 1}}});
        auto c = std::make_shared<engine::AnimatorController>();
        // "idle" has no clip, so a cell or label stays as it was built until a trigger arrives.
        // The transitions start from any state, so a "hide" can follow a "show" that is still
        // running, and the other way round.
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
    // The square of 100 units is a starting size. FitTextToRect ties the number to the square, so
    // no font size is set here.
    GameObject* o = Child(&parent, "CellWithNumber", {0, 0}, {0, 0}, {100, 100});
    auto* text = o->AddComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetFontStyle(engine::FontStyle::Bold);
    // Overflow on both axes keeps a number whole when it is wider or taller than its square,
    // instead of wrapping or cutting it.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    // A starting colour, taken from the light palette whatever the current theme is. The theme's
    // own clue colours are offered through ThemeClueColors, which BuildPlayScene registers.
    text->SetColor(ThemesController::PaletteOf(ThemeType::LIGHT).mark);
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
    // The image does not take presses: cells lie above the board's background, and that background
    // is what must receive them.
    Themed(AddImage(o, PlayArt::CellFill(), engine::Color::White(), false), &ThemePalette::mark);
    AddPopAnimator(o);
    auto* cell = o->AddComponent<CellCenter>();
    // The cell gets both sprites because its single image has to be able to switch between them;
    // it starts out with the fill.
    cell->spriteFill = PlayArt::CellFill();
    cell->spriteX = PlayArt::CellX();
    return cell;
}

// A press-and-release control: the listeners run on the press and on its release.
GameObject* PressArea(GameObject* parent, std::string name, Vector2 pos, Vector2 size,
                      std::shared_ptr<engine::Sprite> sprite, bool face,
                      std::function<void()> onPress, std::function<void()> onRelease) {
    GameObject* o = Child(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    // The position is an offset from the parent's centre, since anchor and pivot are both in the
    // middle.
    o->rectTransform().SetAnchoredPosition(pos);
    if (face) {
        // A round button: the disc takes the press, the icon sits on it.
        Themed(AddImage(o, PlayArt::Disc(), engine::Color::White(), true), &ThemePalette::pad);
        // The icon is 0.42 of the button's size, so a button of 190 units gets an icon of 79.8. It
        // does not take presses, which leaves the whole disc as one target.
        GameObject* icon = Child(o, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, size * 0.42f);
        Themed(AddImage(icon, std::move(sprite), engine::Color::White(), false),
               &ThemePalette::padIcon);
    } else {
        // Without a face the sprite is both the picture and the press target, over the full size
        // given.
        Themed(AddImage(o, std::move(sprite), engine::Color::White(), true),
               &ThemePalette::padIcon);
    }
    auto* trigger = o->AddComponent<engine::EventTrigger>();
    // The callbacks are moved into the listeners, which live on after this function returns. The
    // pointer data is dropped, because the controls care about the press and not about where it
    // landed.
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [press = std::move(onPress)](engine::PointerEventData&) { press(); });
    trigger->AddListener(
        engine::EventTriggerType::PointerUp,
        [release = std::move(onRelease)](engine::PointerEventData&) { release(); });
    return o;
}

}  // namespace

void BuildPlayScene(engine::Scene& scene) {
    using org::velmora::framework::services::ServiceAudio;
    // The sources are set before any panel or label exists, so the first clue drawn can already
    // ask for its colours. They are plain functions that look up the theme when called, so nothing
    // here depends on a theme being ready yet.
    SetClueColorSource(&ThemeClueColors);
    SetClueErrorColorSource(&ThemeClueErrorColor);

    // Canvas root at the reference resolution.
    GameObject* canvasObject = scene.CreateRoot("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({PLAY_REFERENCE_WIDTH, PLAY_REFERENCE_HEIGHT});
    // The middle value gives width and height equal weight, so the scale depends on both sides of
    // the screen in portrait and in landscape.
    scaler->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<CCanvas>();
    GameObject* background = GameObject::Create("Background", canvasObject);
    background->rectTransform().Stretch();
    // Kept in a variable because both clue bands need this image: they mix their own colour over
    // the background's.
    Image* backdrop = Themed(AddImage(background, nullptr, engine::Color::White(), false),
                             &ThemePalette::background);

    // Everything but the background lives in the safe area, clear of a notch and the banner.
    GameObject* safeObject = GameObject::Create("SafeArea", canvasObject);
    safeObject->rectTransform().Stretch();
    safeObject->AddComponent<org::velmora::framework::extensions::SafeArea>();

    // Main panel: row clues at its lower left, the board to their right, column clues above.
    GameObject* panelMain = Child(safeObject, "PanelMain", {0.5f, 0}, {0.5f, 0.5f}, {0, 0});
    // The panel is created with no size, and the placer works out its layout. Its references to
    // the controls are filled in further down, once the joystick menu exists.
    auto* placer = panelMain->AddComponent<PanelMainPlacer>();

    GameObject* leftObject = Child(panelMain, "LeftPanel", {0, 0}, {0, 0}, {0, 0});
    AddImage(leftObject, nullptr, engine::Color::White(), false);
    // The bands' stripes are opaque: the band's colour mixed over the screen's background.
    GameObject* leftBand = Child(leftObject, "Gradient", {1, 0}, {1, 0}, {0, 0});
    // The band is pinned to the lower right corner of the left panel, the edge that faces the
    // board, so a wider band grows away from the board. The column band below is pinned to the
    // lower left of its panel and grows upwards for the same reason.
    Image* leftBandImage =
        Themed(AddImage(leftBand, nullptr, engine::Color::White(), false), &ThemePalette::band);
    auto* leftStripes = leftBand->AddComponent<ClueBand>();
    leftStripes->axis = BandAxis::Rows;
    leftStripes->backdrop = backdrop;
    auto* leftPanel = leftObject->AddComponent<LeftPanel>();
    leftPanel->rtGradient = leftBandImage;

    GameObject* topObject = Child(panelMain, "TopPanel", {0, 0}, {0, 0}, {0, 0});
    AddImage(topObject, nullptr, engine::Color::White(), false);
    GameObject* topBand = Child(topObject, "Gradient", {0, 0}, {0, 0}, {0, 0});
    Image* topBandImage =
        Themed(AddImage(topBand, nullptr, engine::Color::White(), false), &ThemePalette::band);
    auto* topStripes = topBand->AddComponent<ClueBand>();
    topStripes->axis = BandAxis::Columns;
    topStripes->backdrop = backdrop;
    auto* topPanel = topObject->AddComponent<TopPanel>();
    topPanel->rtGradient = topBandImage;

    // The board: background taking the presses, the cells, the cursor's bars over them, and the
    // grid and the cursor's frame on top.
    GameObject* board = Child(panelMain, "Board", {0, 0}, {0, 0}, {0, 0});
    // This is the one image of the board that takes presses. The cells, bars, grid and frame above
    // it are all made with raycast off, so a press on them still arrives here.
    Themed(AddImage(board, nullptr, engine::Color::White(), true), &ThemePalette::board);
    board->AddComponent<engine::EventTrigger>();
    // Children are drawn in the order they are created, so the lines from here to the cursor's
    // frame set the stacking: cells, cursor bars, grid, frame. Moving one of them changes what
    // covers what.
    GameObject* cells = Child(board, "Cells", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    GameObject* cursorH = Child(board, "CursorH", {0, 0}, {0, 0}, {0, 0});
    GameObject* cursorW = Child(board, "CursorW", {0, 0}, {0, 0}, {0, 0});
    // The grid's lines are opaque pieces in whole pixels; these two give their colours.
    GameObject* gridMin = Child(board, "GridMin", {0, 0}, {0, 0}, {0, 0});
    GameObject* gridMax = Child(board, "GridMax", {0, 0}, {0, 0}, {0, 0});
    // Anchored at the board's lower left corner but with its pivot in the middle, so its position
    // names the centre of the frame. The bars above use a corner pivot, and their positions name
    // their lower left corner.
    GameObject* cursorCenter = Child(board, "CursorCenter", {0, 0}, {0.5f, 0.5f}, {0, 0});
    auto* centerPanel = board->AddComponent<CenterPanel>();
    const auto white = engine::Color::White();
    centerPanel->cursorH =
        Themed(AddImage(cursorH, nullptr, white, false), &ThemePalette::cursorBar);
    centerPanel->cursorW =
        Themed(AddImage(cursorW, nullptr, white, false), &ThemePalette::cursorBar);
    centerPanel->_cellsParent = cells;
    centerPanel->gridMin =
        Themed(AddImage(gridMin, nullptr, white, false), &ThemePalette::thinLine);
    centerPanel->gridMax =
        Themed(AddImage(gridMax, nullptr, white, false), &ThemePalette::thickLine);
    centerPanel->cursorCenter = Themed(AddImage(cursorCenter, PlayArt::CursorFrame(), white, false),
                                       &ThemePalette::cursorFrame);

    // Zoom: the main panel clips what scrolls out of it, and covers in the background colour keep
    // the board from showing under the pinned clue strips; all of it off at the whole board.
    auto* clip = panelMain->AddComponent<engine::RectMask2D>();
    // Starts disabled, to match the whole-board view the scene opens with.
    clip->SetEnabled(false);
    // Each call makes one cover, without size and inactive. The three covers are handed to the
    // zoom controller, which has to size and show them.
    auto cover = [&](const char* name) {
        GameObject* o = Child(panelMain, name, {0, 0}, {0, 0}, {0, 0});
        Themed(AddImage(o, nullptr, white, false), &ThemePalette::background);
        o->SetActive(false);
        return o;
    };
    auto* zoom = scene.CreateRoot("Zoom")->AddComponent<ZoomController>();
    zoom->clip = clip;
    zoom->leftCover = cover("LeftCover");
    zoom->topCover = cover("TopCover");
    zoom->corner = cover("Corner");

    // Joystick menu: the pad on the left, the mark buttons on the right, along the bottom of a
    // portrait screen or in columns at the sides of a landscape one (the placer lays them out).
    GameObject* joystickObject = GameObject::Create("JoystickMenu", safeObject);
    {
        RectTransform& rt = joystickObject->rectTransform();
        // The anchors span the full width at the bottom edge. With a width delta of 0 the menu is
        // exactly as wide as the safe area, while its height is the fixed kControlsHeight.
        rt.SetAnchors({0, 0}, {1, 0});
        rt.SetPivot({0.5f, 0});
        rt.SetSizeDelta({0, kControlsHeight});
        rt.SetAnchoredPosition({0, 0});
    }
    org::velmora::framework::template_::game::menus::AddMenuAnimator(*joystickObject);
    auto* joystickMenu = joystickObject->AddComponent<JoystickMenu>();
    joystickMenu->_needHideOtherMenus = false;

    // The arrows sit 118 units from the centre and are 140 wide, so they reach 118 + 70 = 188
    // units, just inside the pad's half size of 190. Change these three numbers together. The disc
    // itself does not take presses, so the gaps between the arrows are no target.
    GameObject* pad = Child(joystickObject, "Joystick", {0.28f, 0.5f}, {0.5f, 0.5f}, {380, 380});
    Themed(AddImage(pad, PlayArt::Disc(), engine::Color::White(), false), &ThemePalette::pad);
    auto* joystick = pad->AddComponent<ControlJoystick>();
    // The listeners hold a plain pointer to the joystick component. The arrows are children of the
    // object that carries it, so they belong to the same branch of the scene.
    PressArea(
        pad, "Up", {0, 118}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Up), false,
        [joystick] { joystick->OnBeginUp(); }, [joystick] { joystick->OnEndUp(); });
    PressArea(
        pad, "Down", {0, -118}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Down), false,
        [joystick] { joystick->OnBeginDown(); }, [joystick] { joystick->OnEndDown(); });
    PressArea(
        pad, "Left", {-118, 0}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Left), false,
        [joystick] { joystick->OnBeginLeft(); }, [joystick] { joystick->OnEndLeft(); });
    PressArea(
        pad, "Right", {118, 0}, {140, 140}, PlayArt::PadArrow(PlayArt::Arrow::Right), false,
        [joystick] { joystick->OnBeginRight(); }, [joystick] { joystick->OnEndRight(); });

    GameObject* buttonsObject =
        Child(joystickObject, "ControlButtons", {0.76f, 0.5f}, {0.5f, 0.5f}, {420, 200});
    auto* buttons = buttonsObject->AddComponent<ControlButtons>();
    // Fill covers -200 to -10 and Cross 10 to 200, which leaves a gap of 20 units between them and
    // fits both in the box of 420 by 200.
    PressArea(
        buttonsObject, "Fill", {-105, 0}, {190, 190}, PlayArt::IconFill(), true,
        [buttons] { buttons->OnBeginRect(); }, [buttons] { buttons->OnEndRect(); });
    PressArea(
        buttonsObject, "Cross", {105, 0}, {190, 190}, PlayArt::IconCross(), true,
        [buttons] { buttons->OnBeginX(); }, [buttons] { buttons->OnEndX(); });

    // The placer was created long before these objects, so it gets them here. It needs all three,
    // since the pad and the buttons move within the menu when the layout changes between portrait
    // and landscape.
    placer->controls = &joystickObject->rectTransform();
    placer->pad = &pad->rectTransform();
    placer->buttons = &buttonsObject->rectTransform();

    // The run counter's bubble, over the board and below the menus.
    {
        GameObject* bubble = Child(safeObject, "RunCounter", {0, 0}, {0.5f, 0.5f}, {136, 92});
        // The corner radius of 46 is half the height of 92, which makes the short ends full half
        // circles.
        Themed(AddImage(bubble, MenuArt::RoundedRect(136, 92, 46), white, false),
               &ThemePalette::mark);
        GameObject* number = GameObject::Create("Text", bubble);
        number->rectTransform().Stretch();
        auto* text = number->AddComponent<engine::Text>();
        text->SetFontSize(56);
        text->SetFontStyle(engine::FontStyle::Bold);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->raycastTarget = false;
        // The number uses the board's colour and the bubble the mark's, the same pair as a filled
        // cell on the board, so the text stays readable in either theme.
        ThemeElementView::AddTo(*number, &ThemePalette::board);
        // The counter sits on the safe area and not on the bubble, so it does not depend on
        // whether the bubble is active.
        auto* counter = safeObject->AddComponent<RunCounter>();
        counter->bubble = bubble;
        counter->text = text;
    }

    // Top bar, pause and win menus, and the win sequence's view.
    const PlayMenus playMenus =
        BuildPlayMenus(canvasObject, safeObject, panelMain, joystickObject, centerPanel);
    // The hint button at the right of the top bar, which places it.
    auto* hint = MakeHintButton(*playMenus.topBar);
    // The list is replaced as a whole: the hint button is the single entry on the right. Without a
    // TopBarLayout the button stays where its prefab put it.
    if (auto* bar = playMenus.topBar->GetComponent<TopBarLayout>())
        bar->right = {&hint->rectTransform()};

    // The menu manager wakes before the controller, so its menus are registered when the
    // controller's start switches joystick control.
    GameObject* menusObject = scene.CreateRoot("MenusController");
    auto* menus = menusObject->AddComponent<MenusController>();
    menusObject->AddComponent<org::velmora::framework::template_::game::controllers::MenuSounds>()
        ->_menus = menus;
    menusObject->AddComponent<SceneMusic>()->_musicId = SoundIds::MUSIC_PLAY;
    // These are the menus the manager works with. A further menu of this scene has to be added
    // here, and the start menu set below must be one of the entries.
    menus->_menus = std::vector<MenusController::BaseMenu*>{
        playMenus.play, playMenus.pause, playMenus.win, joystickMenu, playMenus.help};
    menus->_startMenu = playMenus.play;
    auto* backKeys = menusObject->AddComponent<PauseKeys>();
    backKeys->playMenu = playMenus.play;
    backKeys->pauseMenu = playMenus.pause;
    backKeys->winMenu = playMenus.win;

    GameObject* controllerObject = scene.CreateRoot("GameplayController");
    auto* controller = controllerObject->AddComponent<GameplayController>();
    controller->panelMain = &panelMain->rectTransform();
    controller->leftPanel = leftPanel;
    controller->topPanel = topPanel;
    controller->centerPanel = centerPanel;
    // The templates are functions, not hidden objects in the scene: the controller calls them with
    // a parent and gets a fresh cell or label each time.
    controller->templateCellCenter = &MakeCell;
    controller->templateCellWithNumber = &MakeLabel;
    // The controller gets the safe area as its canvas, not the full canvas, so the space it
    // measures already leaves out a notch and the banner.
    controller->rtCanvas = &safeObject->rectTransform();
    // The controller's clients that must hear its start (the control mode it picks) are added
    // after it, so that they find it when they wake.
    controllerObject->AddComponent<UndoController>();
    auto* explain = controllerObject->AddComponent<ExplainHint>();
    // The pause menu's "explain" goes back to the board (PauseMenu) and explains there.
    if (playMenus.pause && playMenus.pause->_explainBtn)
        playMenus.pause->_explainBtn->onClick.Add(explain, [explain] {
            explain->Explain();
            ServiceAudio::Instance().PlaySound(SoundIds::EXPLAIN, 1);
        });
    auto* guesses = controllerObject->AddComponent<GuessController>();
    // The three buttons are wired together or not at all. If one is missing, the other two get no
    // listener either, so a guess cannot be started that has no button to keep or drop it.
    if (auto* pause = playMenus.pause; pause && pause->_tryBtn && pause->_keepBtn &&
                                             pause->_dropBtn) {
        pause->_tryBtn->onClick.Add(guesses, [guesses] { guesses->Try(); });
        pause->_keepBtn->onClick.Add(guesses, [guesses] { guesses->Keep(); });
        pause->_dropBtn->onClick.Add(guesses, [guesses] { guesses->Drop(); });
        guesses->tryButton = pause->_tryBtn->gameObject();
        guesses->keepButton = pause->_keepBtn->gameObject();
        guesses->dropButton = pause->_dropBtn->gameObject();
    }
    auto* check = controllerObject->AddComponent<MistakeCheck>();
    if (playMenus.pause && playMenus.pause->_checkBtn)
        playMenus.pause->_checkBtn->onClick.Add(check, [check] { check->Check(); });
    controllerObject->AddComponent<PlaySounds>();
    controllerObject->AddComponent<JoystickMenuSwitch>();
    auto* keys = controllerObject->AddComponent<JoystickKeys>();
    // The keys get the same joystick and buttons components that the on-screen areas call, so both
    // kinds of input end up in one place.
    keys->joystick = joystick;
    keys->buttons = buttons;
    auto* playKeys = controllerObject->AddComponent<PlayKeys>();
    playKeys->buttons = buttons;
    playKeys->playMenu = playMenus.play;
    playKeys->pauseMenu = playMenus.pause;
    playKeys->helpMenu = playMenus.help;
}

namespace {
// The level must not be null, and it stays owned by the catalogue. It is made current before the
// load is requested, so the new scene finds it. The constant true lets callers return this call
// directly as their own success.
bool RequestPlay(LevelsController& catalogue, LevelInfo* level) {
    catalogue.currentLevel = level;
    Log::D("PlayScene.Open", level->name);
    org::velmora::framework::scene::SceneLoader::LoadScene("Play");
    return true;
}
}  // namespace

bool OpenPlayForLevel(std::string_view name) {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) {
        Log::E("PlayScene.OpenPlayForLevel", "no level catalogue");
        return false;
    }
    // The lookup goes by name alone and does not ask whether the puzzle is open. On failure the
    // current level stays as it was.
    LevelInfo* level = catalogue->GetLevelInfo(name);
    if (!level) {
        Log::E("PlayScene.OpenPlayForLevel", "no level named " + std::string(name));
        return false;
    }
    return RequestPlay(*catalogue, level);
}

void OpenPlayWhenReady(engine::World& world, std::string level,
                       std::function<void(const std::string&)> onUnknown) {
    if (level.empty()) return;
    // The subscriber's owner is a static token, so the subscription can remove itself after use.
    static int token = 0;
    // The level and the callback are copied, because the listener runs after this function has
    // returned. The world is held by reference and must outlive the subscription.
    world.scenes().sceneLoaded.Add(&token, [&world, level, onUnknown](engine::Scene* scene) {
        auto* catalogue = LevelsController::Instance();
        // In both cases the subscription stays and waits for a later scene: without a catalogue
        // the name cannot be looked up, and a loaded "Play" scene must not be opened again on top
        // of itself.
        if (!catalogue || (scene && scene->name() == "Play")) return;
        // Removed before the puzzle is opened, so that later scene loads, the "Play" scene among
        // them, do not start the puzzle a second time.
        world.scenes().sceneLoaded.Remove(&token);
        // OpenPlayForLevel would notice an unknown name too, but it just logs it. Checking here
        // lets the caller receive the message as well.
        if (!catalogue->GetLevelInfo(level)) {
            const std::string message = "--level " + level + ": no puzzle of that name";
            Log::E("PlayScene.OpenPlayWhenReady", message);
            // The callback is optional, and calling an empty std::function throws.
            if (onUnknown) onUnknown(message);
            return;
        }
        OpenPlayForLevel(level);
    });
}

bool OpenFirstUnsolvedLevel() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) {
        Log::E("PlayScene.OpenFirstUnsolvedLevel", "no level catalogue");
        return false;
    }
    // Say an open pack holds puzzle 1 open and solved, 2 closed, and 3 open and unsolved: 1 is
    // remembered as firstOpen, 2 is skipped and 3 is opened. If 3 were solved as well, the loop
    // would end and 1 would be opened again.
    for (const auto& pack : catalogue->packs) {
        if (!pack->isOpen) continue;
        LevelInfo* firstOpen = nullptr;
        for (const auto& level : pack->levels) {
            if (!level->isOpen) continue;
            if (!firstOpen) firstOpen = level.get();
            if (!level->IsDone()) return RequestPlay(*catalogue, level.get());
        }
        // The search stops at this pack even when all its open puzzles are solved; later packs are
        // not looked at. An open pack without any open puzzle is passed over, and the next one
        // gets its turn.
        if (firstOpen) return RequestPlay(*catalogue, firstOpen);
    }
    // Reached when no pack is open, and also when the open packs hold no open puzzle. The current
    // level is unchanged then.
    Log::E("PlayScene.OpenFirstUnsolvedLevel", "no open pack");
    return false;
}

}  // namespace scenes
