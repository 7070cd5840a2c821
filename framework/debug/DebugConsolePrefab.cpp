// The debug console built in code.
#include "framework/debug/DebugConsolePrefab.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/debug/DebugLogTypeButton.h"
#include "framework/debug/DebugRightButton.h"
#include "framework/debug/DebugScrollView.h"
#include "framework/debug/DebugToggleGroup.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::debug {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Above every game canvas.
constexpr int kSortingOrder = 32000;
constexpr int kLogFontSize = 24;
constexpr int kButtonFontSize = 26;
// Tabs are 300 units wide with a 12-unit gap.
constexpr float kTabStride = 312;
// Carries the log's size; Label replaces it with its own size right after setting the font, so one
// font serves both.
const engine::Font kMono{"DejaVu Sans Mono", kLogFontSize};

// Colours are packed as red, green, blue, alpha. The last byte here, 0xd9, is 217 of 255, so the
// panel is about 85% opaque and the game shows faintly through it.
constexpr Color kPanel = Color::FromRgba(0x0b0e14d9);
constexpr Color kLogBackground = Color::FromRgba(0x000000a6);
constexpr Color kButtonArea = Color::FromRgba(0x161b26e6);
constexpr Color kButton = Color::FromRgba(0x2a3242ff);
constexpr Color kButtonOff = Color::FromRgba(0x1c212cff);
constexpr Color kLabel = Color::FromRgba(0xe8ecf2ff);
constexpr Color kLabelOff = Color::FromRgba(0x6b7280ff);
// The grip is a light bar in a dark frame, so that it shows on a white screen and a black one.
constexpr Color kGrip = Color::FromRgba(0xf4f6fae6);
constexpr Color kGripFrame = Color::FromRgba(0x1c212cb3);
constexpr Color kErrorBadge = Color::FromRgba(0xd92626ff);
constexpr Color kExceptionBadge = Color::FromRgba(0xb026d9ff);

GameObject* Child(GameObject& parent, std::string name) {
    return GameObject::Create(std::move(name), &parent);
}

// A child with fixed size placed at a point of its parent.
GameObject* Box(GameObject& parent, std::string name, Vector2 anchor, Vector2 pivot,
                Vector2 position, Vector2 size) {
    auto* go = Child(parent, std::move(name));
    auto& rt = go->rectTransform();
    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is the actual size.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return go;
}

GameObject* Stretched(GameObject& parent, std::string name) {
    auto* go = Child(parent, std::move(name));
    go->rectTransform().Stretch();
    return go;
}

// Pass false for raycast on decoration laid over a button or the edge strip, so that the press
// reaches the image below. With true the image takes presses even when its colour is fully
// transparent.
engine::Image* Fill(GameObject& go, Color color, bool raycast = true) {
    auto* image = go.AddComponent<engine::Image>();
    image->SetColor(color);
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(GameObject& parent, std::string text, Color color, int size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* go = Stretched(parent, "Label");
    auto* label = go->AddComponent<engine::Text>();
    label->SetFont(kMono);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetText(std::move(text));
    // The label covers its whole parent, so as a raycast target it would take the presses meant
    // for the button or tab under it.
    label->raycastTarget = false;
    return label;
}

Color TypeColour(Log::LogType type) {
    // White stays in place if the parser writes nothing for the type's colour string, since its
    // result is not checked.
    Color colour = Color::White();
    engine::ParseHtmlColor(Log::Colour(type), colour);
    return colour;
}

// The log area: a clipped scroll view whose content is one rich text.
GameObject* BuildLogs(GameObject& mainView) {
    auto* logs = Box(mainView, "Logs", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Fill(*logs, kLogBackground);
    logs->AddComponent<engine::RectMask2D>();
    auto* content = Child(*logs, "Content");
    auto& crt = content->rectTransform();
    // Anchored along the top edge with a top-left pivot, so the content follows the view's width
    // and grows downwards as its height increases.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0, 1});
    crt.SetAnchoredPosition({0, 0});
    crt.SetSizeDelta({0, 0});
    auto* textGo = Child(*content, "Text");
    auto& trt = textGo->rectTransform();
    trt.SetAnchors({0, 1}, {1, 1});
    trt.SetPivot({0, 1});
    // Leaves a 12-unit margin on both sides: in a content 1000 wide the text is 1000 - 24 = 976
    // wide and runs from 12 to 988.
    trt.SetAnchoredPosition({12, -8});
    trt.SetSizeDelta({-24, 0});
    auto* text = textGo->AddComponent<engine::Text>();
    text->SetFont(kMono);
    text->SetFontSize(kLogFontSize);
    text->SetSupportRichText(true);
    // The text rect starts with zero height, so lines must be allowed to run past it; the mask on
    // the log area does the clipping.
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetLineSpacing(1.1f);
    text->raycastTarget = false;

    auto* scroll = logs->AddComponent<engine::ScrollRect>();
    // The rect transform belongs to the content object, so the pointer stays good after this
    // function returns.
    scroll->content = &crt;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollMovementType::Clamped;
    scroll->scrollSensitivity = 40;

    auto* view = logs->AddComponent<DebugScrollView>();
    view->_debugText = text;
    view->_scrollRect = scroll;
    return logs;
}

engine::Button* MakeButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                           Vector2 size) {
    auto* go = Box(parent, std::move(name), anchor, {0.5f, 0.5f}, position, size);
    // The invisible image is the press area of the whole button. Callers add the visible look as
    // children that ignore raycasts.
    auto* image = Fill(*go, Color::Clear());
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

// One switch per log type: a lit and a dimmed look, one visible at a time.
void BuildTypeButton(GameObject& panel, Log::LogType type, Vector2 anchor) {
    auto* button = MakeButton(panel, std::string(Log::Tag(type)), anchor, {0, 0}, {300, 84});
    auto* go = button->gameObject();
    auto* on = Stretched(*go, "Enabled");
    Fill(*on, kButton, false);
    auto* bar = Box(*on, "Colour", {0, 0.5f}, {0, 0.5f}, {0, 0}, {10, 84});
    Fill(*bar, TypeColour(type), false);
    Label(*on, std::string(Log::Tag(type)), TypeColour(type), kButtonFontSize);
    auto* off = Stretched(*go, "Disabled");
    Fill(*off, kButtonOff, false);
    Label(*off, std::string(Log::Tag(type)), kLabelOff, kButtonFontSize);
    // Neither look is hidden here. The component receives both and keeps the on or off state
    // itself.
    auto* typeButton = go->AddComponent<DebugLogTypeButton>();
    typeButton->_logType = type;
    typeButton->_enabledGO = on;
    typeButton->_disabledGO = off;
}

// The panel of the "Logs" tab: the type switches and the clear and close buttons.
GameObject* BuildLogsPanel(GameObject& buttons, DebugScrollView* view, test::DebugView* debugView) {
    auto* panel = Child(buttons, "LogsPanel");
    auto& rt = panel->rectTransform();
    rt.Stretch();
    // Keeps the top 100 units free for the tab row. In an area 600 high the panel is 500 high and
    // its centre sits 50 lower, so it still reaches the bottom. The tabs end 12 + 76 = 88 units
    // down, which leaves a 12-unit gap.
    rt.SetSizeDelta({0, -100});
    rt.SetAnchoredPosition({0, -50});

    // The order here is the order on screen, three to a row. The loop below counts to 6, so a type
    // added here needs a new count and a third row position.
    const Log::LogType types[] = {Log::LogType::DEBUG,   Log::LogType::ERROR,
                                  Log::LogType::SUCCESS, Log::LogType::NOT_IMPLEMENTED,
                                  Log::LogType::IDEA,    Log::LogType::TEMP};
    for (int i = 0; i < 6; ++i) {
        // For i = 4 (IDEA) the column is 0.1667 + 0.3333 * 1 = 0.5 and the row 0.68: the middle of
        // the second row.
        const float column = 0.1667f + 0.3333f * static_cast<float>(i % 3);
        const float row = i < 3 ? 0.86f : 0.68f;
        BuildTypeButton(*panel, types[i], {column, row});
    }

    auto* clear = MakeButton(*panel, "Clear", {0.1667f, 0.46f}, {0, 0}, {300, 84});
    Fill(*Stretched(*clear->gameObject(), "Background"), kButton, false);
    Label(*clear->gameObject(), "CLEAR", kLabel, kButtonFontSize);
    // The captured pointer must not be null. The view sits in the same console tree as this
    // button.
    clear->onClick.Add(view, [view] { view->ClearText(); });

    auto* close = MakeButton(*panel, "Close", {0.8333f, 0.46f}, {0, 0}, {300, 84});
    Fill(*Stretched(*close->gameObject(), "Background"), kButton, false);
    Label(*close->gameObject(), "CLOSE", kLabel, kButtonFontSize);
    close->onClick.Add(debugView, [debugView] { debugView->GG(); });
    return panel;
}

// One tab of the row above the panels, on or off before it joins the group: the group's rule
// would turn a tab switched off after joining back on when it is the only one registered.
engine::Toggle* BuildTab(GameObject& row, engine::ToggleGroup* group, std::string title,
                         Vector2 anchor, bool on) {
    // The title is copied for the object's name here because the label below moves it away.
    auto* go = Box(row, title, anchor, {0.5f, 0.5f}, {0, 0}, {300, 76});
    auto* background = Fill(*go, kButtonOff);
    auto* underline = Box(*go, "Selected", {0.5f, 0}, {0.5f, 0}, {0, 0}, {300, 6});
    auto* mark = Fill(*underline, Color::FromRgba(0x38bdf8ff), false);
    Label(*go, std::move(title), kLabel, kButtonFontSize);
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(group);
    return toggle;
}

// The edge button: a strip over the panel's right edge, its outer half at the screen's left edge
// while the console is closed, with a grip and the two badges beside it.
test::DebugRightButton* BuildRightButton(GameObject& viewGo) {
    auto* handle = Child(viewGo, "RightButton");
    auto& rt = handle->rectTransform();
    rt.SetAnchors({1, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    // The strip is centred on the panel's right edge, so one EDGE_STRIP of its width lies inside
    // the panel and one outside.
    rt.SetSizeDelta({2 * test::DebugView::EDGE_STRIP, 0});
    Fill(*handle, Color::Clear());
    // The left-middle pivot puts the frame just outside the panel's edge. It is 4 units larger
    // than the grip each way, which shows as a 2-unit border all round.
    auto* frame = Box(*handle, "GripFrame", {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {10, 164});
    Fill(*frame, kGripFrame, false);
    auto* grip = Box(*frame, "Grip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {6, 160});
    Fill(*grip, kGrip, false);

    auto badge = [&](const char* name, Color colour, float y, engine::Text*& text) {
        // The left pivot and positive offset match DebugRightButton's initial state of badges
        // outside. SetBadgesInside returns early when the state is unchanged, so a different start
        // position here would not be corrected.
        auto* bg = Box(*handle, name, {0.5f, 0.5f}, {0, 0.5f},
                       {test::DebugRightButton::BADGE_OFFSET, y}, {64, 44});
        Fill(*bg, colour, false);
        text = Label(*bg, "0", Color::White(), kButtonFontSize);
        return bg;
    };
    auto* button = handle->AddComponent<test::DebugRightButton>();
    // At 44 units high and centred on 26 and -26, the badges span 4 to 48 and -48 to -4, so they
    // never overlap. The helper also stores each counter text in the button, which is why the
    // button is added first.
    button->_logErrorBg = badge("LogErrorBadge", kErrorBadge, 26, button->_logErrorText);
    button->_exceptionErrorBg =
        badge("ExceptionErrorBadge", kExceptionBadge, -26, button->_exceptionErrorText);
    return button;
}

}  // namespace

engine::Prefab<test::DebugView> DebugConsolePrefab(std::vector<DebugConsoleTab> extraTabs) {
    // The template owns its copy of the tabs and only reads them, so it can outlive the caller's
    // list and build more than one console.
    return [extraTabs = std::move(extraTabs)](GameObject& parent) {
        auto* viewGo = Stretched(parent, "DebugView");
        auto* mainView = Stretched(*viewGo, "MainView");
        Fill(*mainView, kPanel);

        auto* logs = BuildLogs(*mainView);
        auto* buttons = Box(*mainView, "Buttons", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        Fill(*buttons, kButtonArea);
        // Added before the panel is built because the close button needs the pointer; its own
        // references are filled in at the end of the builder.
        auto* debugView = viewGo->AddComponent<test::DebugView>();

        auto* tabs = Child(*buttons, "Tabs");
        auto& trt = tabs->rectTransform();
        trt.SetAnchors({0, 1}, {1, 1});
        trt.SetPivot({0.5f, 1});
        trt.SetAnchoredPosition({0, -12});
        trt.SetSizeDelta({-24, 76});
        auto* group = tabs->AddComponent<engine::ToggleGroup>();
        auto* logsTab = BuildTab(*tabs, group, "Logs", {0.0f, 0.5f}, true);
        // BuildTab centres the pivot; moving it to the left side makes the tab start at the row's
        // left edge instead of hanging half outside.
        logsTab->rectTransform().SetPivot({0, 0.5f});

        auto* panel = BuildLogsPanel(*buttons, logs->GetComponent<DebugScrollView>(), debugView);
        auto* tabGroup = buttons->AddComponent<test::DebugToggleGroup>();
        // Toggles and panels are matched by index, so the two lists must grow together.
        tabGroup->_toggles = {logsTab};
        tabGroup->_panels = {panel};
        // Further tabs line up to the right of "Logs"; only the first one starts selected.
        for (std::size_t i = 0; i < extraTabs.size(); ++i) {
            // Calling an empty builder would throw. A tab without a builder, or whose builder
            // returns null, is left out completely.
            if (!extraTabs[i].build) continue;
            GameObject* extra = extraTabs[i].build(*buttons);
            if (!extra) continue;
            auto* tab = BuildTab(*tabs, group, extraTabs[i].title, {0.0f, 0.5f}, false);
            auto& rt = tab->rectTransform();
            rt.SetPivot({0, 0.5f});
            // Counts the tabs already placed rather than using i, so a skipped entry leaves no
            // gap. The first extra tab goes to 312 * 1, which is 12 units after "Logs" ends at
            // 300.
            rt.SetAnchoredPosition({kTabStride * static_cast<float>(tabGroup->_toggles.size()), 0});
            tabGroup->_toggles.push_back(tab);
            tabGroup->_panels.push_back(extra);
        }

        // Placed beside MainView, not under it, so that switching the main view off does not take
        // the edge button with it.
        debugView->_rightButton = BuildRightButton(*viewGo);

        debugView->_mainView = mainView;
        debugView->_rtLogs = &logs->rectTransform();
        debugView->_rtButtons = &buttons->rectTransform();
        return debugView;
    };
}

test::DebugView* CreateDebugConsole(std::vector<DebugConsoleTab> tabs) {
    // Held until the function returns, so it spans the creation of the canvas and of the whole
    // console tree.
    engine::World::Batch batch;
    auto* root = GameObject::Create("DebugConsole");
    engine::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    // Halfway between matching the width and the height, so both screen dimensions weigh equally
    // in the scale.
    scaler->SetMatchWidthOrHeight(0.5f);
    return engine::Instantiate(DebugConsolePrefab(std::move(tabs)), root);
}

}  // namespace org::velmora::framework::debug
