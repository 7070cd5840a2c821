// The test panels' layout: rows of buttons on a grid of anchors, so they fit a portrait and a
// landscape console alike.
#include "framework/test/TestPanelsPrefab.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gfx/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/RewardButtonView.h"
#include "framework/test/TestAdButtonItem.h"
#include "framework/test/TestPanelAds.h"
#include "framework/test/TestPanelSoundVibro.h"

namespace org::velmora::framework::test {

using engine::Color;
using engine::GameObject;

namespace {

constexpr Color kButton = Color::FromRgba(0x2a3242ff);
constexpr Color kLabel = Color::FromRgba(0xe8ecf2ff);
constexpr Color kHeading = Color::FromRgba(0x9aa4b2ff);
constexpr int kFontSize = 24;
const engine::Font kMono{"DejaVu Sans Mono", kFontSize};

// A rectangle between anchors: column `col` of `cols`, between heights y0 and y1 (0 bottom).
GameObject* Cell(GameObject& parent, std::string name, int col, int cols, float y0, float y1) {
    auto* go = GameObject::Create(std::move(name), &parent);
    auto& rt = go->rectTransform();
    const float w = 1.0f / static_cast<float>(cols);
    // Anchors are fractions of the parent, so the grid scales with it: column 1 of 4 spans 0.25 to
    // 0.5 of the width.
    rt.SetAnchors({w * static_cast<float>(col), y0}, {w * static_cast<float>(col + 1), y1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    // With stretched anchors a negative delta shrinks the cell: 16 units in width and 10 in
    // height, split evenly between opposite sides by the centred pivot and zero position.
    rt.SetSizeDelta({-16, -10});
    return go;
}

engine::Text* Label(GameObject& parent, std::string text, Color color) {
    auto* go = GameObject::Create("Label", &parent);
    go->rectTransform().Stretch();
    auto* label = go->AddComponent<engine::Text>();
    label->SetFont(kMono);
    label->SetFontSize(kFontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText(std::move(text));
    // The label covers the whole button, so it must not take pointer hits meant for the image
    // beneath it.
    label->raycastTarget = false;
    return label;
}

engine::Button* Button(GameObject& go, std::string text, std::function<void()> click) {
    // The image has to exist first because the button takes it as its target graphic.
    auto* image = go.AddComponent<engine::Image>();
    image->SetColor(kButton);
    auto* button = go.AddComponent<engine::Button>();
    button->targetGraphic = image;
    Label(go, std::move(text), kLabel);
    // An empty function adds no listener; the placement buttons rely on this and pass nullptr.
    if (click) button->onClick.Add(&go, std::move(click));
    return button;
}

void Heading(GameObject& panel, std::string text, float y0, float y1) {
    auto* go = Cell(panel, "Heading", 0, 1, y0, y1);
    // Label centres its text, so the left alignment is applied on top of that afterwards.
    Label(*go, std::move(text), kHeading)->SetAlignment(engine::TextAnchor::MiddleLeft);
}

GameObject* Panel(GameObject& area, std::string name) {
    auto* panel = GameObject::Create(std::move(name), &area);
    auto& rt = panel->rectTransform();
    // Below the console's tab row, as the logs panel.
    rt.Stretch();
    // The height loses 100 units, and moving the centre down by 50 puts that whole gap at the top
    // while the bottom edge stays on the area's edge.
    rt.SetSizeDelta({0, -100});
    rt.SetAnchoredPosition({0, -50});
    return panel;
}

}  // namespace

// Lays the panel out with one cursor, top, that each block moves down by the height it used: 0.98,
// then 0.77 after the banner block, 0.43 after the interstitial list and 0.09 after the rewarded
// one. A taller row or more buttons must still leave it at 0 or above.
GameObject* BuildTestPanelAds(GameObject& area) {
    auto* panel = Panel(area, "AdsPanel");
    auto* ads = panel->AddComponent<TestPanelAds>();

    // Heights: a heading band, then rows of buttons, top to bottom.
    constexpr float kHeading = 0.08f;
    constexpr float kRow = 0.13f;
    float top = 0.98f;
    Heading(*panel, "BANNER", top - kHeading, top);
    top -= kHeading;
    // Captions and handlers are paired by index, so both arrays must keep the same order and the
    // length the loop uses.
    const char* banner[] = {"SHOW", "HIDE", "TOP", "BOTTOM"};
    const std::function<void()> clicks[] = {
        [ads] { ads->ClickShowBanner(); }, [ads] { ads->ClickHideBanner(); },
        [ads] { ads->ClickBannerToTop(); }, [ads] { ads->ClickBannerToBottom(); }};
    for (int i = 0; i < 4; ++i)
        Button(*Cell(*panel, std::string("Banner") + banner[i], i, 4, top - kRow, top), banner[i],
               clicks[i]);
    top -= kRow;

    // Each list: a heading and two rows of two placement buttons.
    auto placements = [&](const char* heading, const char* name, TestAdButtonItem::Type type,
                          std::vector<TestAdButtonItem*>& into) {
        // top is captured by reference, so the calls below place their lists in the order they are
        // made.
        Heading(*panel, heading, top - kHeading, top);
        top -= kHeading;
        for (int i = 0; i < TEST_AD_BUTTONS; ++i) {
            // Two buttons share a row: index 3 gives row 1 and column 1, the right half from top -
            // 0.26 to top - 0.13.
            const float rowTop = top - kRow * static_cast<float>(i / 2);
            auto* go = Cell(*panel, name + std::to_string(i), i % 2, 2, rowTop - kRow, rowTop);
            Button(*go, "", nullptr);
            if (type == TestAdButtonItem::Type::REWARD) go->AddComponent<items::RewardButtonView>();
            auto* item = go->AddComponent<TestAdButtonItem>();
            item->_type = type;
            // Finds the Text that Button created as a child, so this must come after the Button
            // call.
            item->label = go->GetComponentInChildren<engine::Text>();
            into.push_back(item);
        }
        // Rounds up so that an odd count still reserves its last row: 4 buttons take 2 rows, 5
        // would take 3.
        top -= kRow * static_cast<float>((TEST_AD_BUTTONS + 1) / 2);
    };
    placements("INTERSTITIAL", "Interstitial", TestAdButtonItem::Type::INTERSTITIAL,
               ads->_buttonsInterstitial);
    placements("REWARDED", "Reward", TestAdButtonItem::Type::REWARD, ads->_buttonsReward);
    return panel;
}

GameObject* BuildTestPanelSoundVibro(GameObject& area) {
    auto* panel = Panel(area, "VibroPanel");
    auto* vibro = panel->AddComponent<TestPanelSoundVibro>();
    struct Entry {
        const char* text;
        void (TestPanelSoundVibro::*click)();
        // Entries that leave this out get nullptr, and their caption then serves as the object
        // name.
        const char* name = nullptr;  // object name when the text is no plain name
    };
    const Entry entries[] = {
        {"WARNING", &TestPanelSoundVibro::ClickVibrationWarning},
        {"FAILURE", &TestPanelSoundVibro::ClickVibrationFailure},
        {"SUCCESS", &TestPanelSoundVibro::ClickVibrationSuccess},
        {"LIGHT", &TestPanelSoundVibro::ClickVibrationLight},
        {"MEDIUM", &TestPanelSoundVibro::ClickVibrationMedium},
        {"HEAVY", &TestPanelSoundVibro::ClickVibrationHeavy},
        {"DEFAULT", &TestPanelSoundVibro::ClickVibrationDefault},
        {"VIBRATE", &TestPanelSoundVibro::ClickVibrationVibrate},
        {"SELECTION", &TestPanelSoundVibro::ClickVibrationSelection},
        {"ON / OFF", &TestPanelSoundVibro::ClickVibroOnOff, "OnOff"},
    };
    Heading(*panel, "VIBRATION", 0.86f, 0.98f);
    for (int i = 0; i < 10; ++i) {
        // Three buttons share a row; the last one, index 9, sits alone in row 3, between 0.18 and
        // 0.35.
        const float top = 0.86f - 0.17f * static_cast<float>(i / 3);
        // Copied so that the handler owns its value: entries is a local array and is gone by the
        // time a button is clicked.
        auto click = entries[i].click;
        const char* name = entries[i].name ? entries[i].name : entries[i].text;
        Button(*Cell(*panel, name, i % 3, 3, top - 0.17f, top), entries[i].text,
               [vibro, click] { (vibro->*click)(); });
    }
    return panel;
}

}  // namespace org::velmora::framework::test
