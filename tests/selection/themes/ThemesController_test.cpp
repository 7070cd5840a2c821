// The theme service and its views: stored choice with its fallbacks, one live controller,
// recolouring of subscribed elements, the tile's mark and press, and the choice across a restart.
#include "selection/themes/ThemesController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "selection/themes/CellTheme.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemesData.h"
#include "tests/support/GameFixture.h"

namespace {

// Exercises the theme service together with the elements and tiles that follow it. The controller
// loads the stored name when it wakes, and a change is first stored and then raised as an event
// that recolours the subscribed elements. Elements subscribe and take the current colour when they
// start, so tests step a frame after making them. The helpers build a controller with the built-in
// list and elements with two known colours. At most one controller is live, so tests that need a
// fresh one destroy the old one and step first.
const engine::Color kLight = engine::Color::FromRgba(0xEEEEEEFF);
// Neither colour is white, the colour an image has before a theme reaches it, so a check can tell
// untouched, light and dark apart.
const engine::Color kDark = engine::Color::FromRgba(0x111111FF);

class ThemesTest : public gmtest::GameFixture {
protected:
    // A controller built as a scene would build it: fields set before it wakes.
    ThemesController* MakeController(const char* name = "Themes") {
        // The batch ends on return, so the controller has woken and loaded its theme by the time
        // the caller gets the pointer. Preferences therefore have to be installed before this
        // call.
        engine::World::Batch batch;
        auto* c = engine::GameObject::Create(name)->AddComponent<ThemesController>();
        c->_themes = ThemesData::BuiltIn()->_themes;  // "Light" (LIGHT), "Dark" (DARK)
        return c;
    }
    ThemeElementView* MakeElement(const char* name, bool image, bool text) {
        auto* go = engine::GameObject::Create(name);
        if (image) go->AddComponent<engine::Image>();
        if (text) go->AddComponent<engine::Text>();
        auto* view = go->AddComponent<ThemeElementView>();
        // Set after the component is added and without a batch, which is early enough because the
        // element applies its colours when it starts, on the next step.
        view->_lightThemeColor = kLight;
        view->_darkThemeColor = kDark;
        return view;
    }
    // Needs a live controller. The result points into that controller's list, so it can be
    // compared by address but must not be kept beyond the controller's life.
    static const ThemeInfo* ThemeNamed(const char* name) {
        for (const auto& t : ThemesController::Instance()->Themes())
            if (t.Name == name) return &t;
        return nullptr;
    }
    void TearDown() override {
        // Some tests destroy their controller themselves, so there may be none left here.
        if (auto* c = ThemesController::Instance()) engine::Destroy(c->gameObject());
        Step(1);
        GameFixture::TearDown();
    }
};

TEST_F(ThemesTest, LoadTakesTheStoredNameExactlyOrFallsBackToTheFirstTheme) {
    struct Case {
        const char* stored;  // null: nothing stored
        const char* expected;
    };
    // The match is exact: "dark" differs from "Dark" in case alone and still falls back, as do an
    // empty and an unknown name.
    const Case cases[] = {
        {nullptr, "Light"}, {"", "Light"}, {"Dark", "Dark"}, {"dark", "Light"}, {"Sepia", "Light"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        engine::PreferenceMap stored;
        // A null case leaves the key out altogether, which is not the same as storing an empty
        // name.
        if (c.stored) stored["CurrentTheme"] = std::string(c.stored);
        InstallPreferences(stored);
        auto* controller = MakeController();
        ASSERT_EQ(ThemesController::Instance(), controller);
        ASSERT_NE(controller->CurrentTheme(), nullptr);
        EXPECT_EQ(controller->CurrentTheme()->Name, c.expected);
        // Each round must remove its controller, since a second one made beside it would be
        // destroyed in its favour.
        engine::Destroy(controller->gameObject());
        Step(1);
        EXPECT_EQ(ThemesController::Instance(), nullptr);
    }
}

TEST_F(ThemesTest, AnEmptyListIsReportedAndViewsKeepTheirColours) {
    // Made without a batch, the controller wakes inside AddComponent while its list is still
    // empty, and that is the case wanted here.
    auto* controller = engine::GameObject::Create("Themes")->AddComponent<ThemesController>();
    EXPECT_EQ(controller->CurrentTheme(), nullptr);
    EXPECT_TRUE(Logged(LogType::ERROR, "ThemesController.Load", "The theme list is empty"));
    auto* view = MakeElement("Element", true, false);
    Step(1);
    EXPECT_EQ(view->GetComponent<engine::Image>()->color(), engine::Color::White());
}

TEST_F(ThemesTest, ASecondControllerIsDestroyedAndTheFirstStays) {
    auto* first = MakeController();
    // "Dark" is not the fallback, so finding it later shows that the first controller kept its
    // choice.
    first->SetCurrentTheme(ThemeNamed("Dark"));
    auto* second = MakeController("Themes2");
    // The mark is set as soon as the second one wakes; the object leaves the scene with the step
    // that follows.
    EXPECT_TRUE(second->gameObject()->destroyed());
    Step(1);
    EXPECT_EQ(ThemesController::Instance(), first);
    EXPECT_EQ(world.scenes().GetActiveScene()->Find("Themes2"), nullptr);
    EXPECT_EQ(first->CurrentTheme()->Name, "Dark");
    EXPECT_EQ(first->gameObject()->scene(), &world.scenes().persistentScene());
}

TEST_F(ThemesTest, AChangeIsStoredAndRecoloursEverySubscribedElement) {
    auto* controller = MakeController();
    auto* both = MakeElement("Both", true, true);
    auto* imageOnly = MakeElement("Image", true, false);
    auto* textOnly = MakeElement("Text", false, true);
    auto* bare = MakeElement("Bare", false, false);
    Step(1);  // views start: subscribe and apply once
    EXPECT_EQ(both->GetComponent<engine::Image>()->color(), kLight);
    EXPECT_EQ(textOnly->GetComponent<engine::Text>()->color(), kLight);
    // The bare element subscribes as well, although it has nothing to colour.
    EXPECT_EQ(controller->OnChangeTheme.Count(), 4);

    int raised = 0;
    // The fixture's address serves as the listener's key, by which it is removed further down.
    controller->OnChangeTheme.Add(this, [&] {
        ++raised;
        // Raised after the theme was stored.
        EXPECT_EQ(engine::Preferences::GetString("CurrentTheme"), "Dark");
    });
    controller->SetCurrentTheme(ThemeNamed("Dark"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(both->GetComponent<engine::Image>()->color(), kDark);
    EXPECT_EQ(both->GetComponent<engine::Text>()->color(), kDark);
    EXPECT_EQ(imageOnly->GetComponent<engine::Image>()->color(), kDark);
    EXPECT_EQ(textOnly->GetComponent<engine::Text>()->color(), kDark);
    (void)bare;  // nothing to colour: nothing happens

    // A view made later picks the theme up when it starts; a destroyed one is unsubscribed.
    auto* late = MakeElement("Late", true, false);
    Step(1);
    EXPECT_EQ(late->GetComponent<engine::Image>()->color(), kDark);
    engine::Destroy(both->gameObject());
    Step(1);
    // Must go before the switch to "Light", because the listener expects "Dark" in the store and
    // would fail.
    controller->OnChangeTheme.Remove(this);
    // Four at first, plus the late element, minus the destroyed one, gives four again.
    EXPECT_EQ(controller->OnChangeTheme.Count(), 4);
    controller->SetCurrentTheme(ThemeNamed("Light"));
    EXPECT_EQ(late->GetComponent<engine::Image>()->color(), kLight);
}

TEST_F(ThemesTest, ThemesOutsideTheListAreRefused) {
    auto* controller = MakeController();
    // It shares its type with the listed dark theme, so a matching type alone is not enough to be
    // accepted.
    ThemeInfo stranger{"Sepia", ThemeType::DARK, nullptr, {}, {}};
    controller->SetCurrentTheme(&stranger);
    controller->SetCurrentTheme(nullptr);
    EXPECT_EQ(controller->CurrentTheme()->Name, "Light");
    // A refused theme leaves no trace in the store, and each of the two refusals logs one error.
    EXPECT_FALSE(engine::Preferences::HasKey("CurrentTheme"));
    EXPECT_EQ(CountLogs(LogType::ERROR), 2);
    // A copy of a listed record resolves to the list's own record.
    ThemeInfo copy = *ThemeNamed("Dark");
    controller->SetCurrentTheme(&copy);
    // Compared by address: the controller keeps its own record, so the local copy may go out of
    // scope without harm.
    EXPECT_EQ(controller->CurrentTheme(), ThemeNamed("Dark"));
}

TEST_F(ThemesTest, ATilePressSwitchesMovesTheMarkVibratesAndReports) {
    MakeController();
    auto* root = engine::GameObject::Create("Content");
    CellTheme* light = engine::Instantiate<CellTheme>(&CellTheme::Prefab, root);
    CellTheme* dark = engine::Instantiate<CellTheme>(&CellTheme::Prefab, root);
    light->SetInfo(ThemeNamed("Light"));
    dark->SetInfo(ThemeNamed("Dark"));
    Step(1);
    EXPECT_EQ(dark->_previewImage->sprite(), ThemeNamed("Dark")->Preview);
    EXPECT_TRUE(light->_selectedGO->activeSelf());
    EXPECT_FALSE(dark->_selectedGO->activeSelf());

    // One press does everything at once. The light tile loses its mark without being touched
    // itself, since both tiles follow the current theme.
    dark->Click();
    EXPECT_EQ(ThemesController::Instance()->CurrentTheme()->Name, "Dark");
    EXPECT_EQ(engine::Preferences::GetString("CurrentTheme"), "Dark");
    EXPECT_FALSE(light->_selectedGO->activeSelf());
    EXPECT_TRUE(dark->_selectedGO->activeSelf());
    ASSERT_EQ(haptics->played().size(), 1u);
    EXPECT_EQ(haptics->played()[0], engine::HapticPattern::LightImpact);
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "change_theme");
    // The event carries the theme's type, "DARK", and not its name, "Dark", which is what goes
    // into the store.
    EXPECT_EQ(analytics->events()[0].parameters, (engine::AnalyticsParameters{{"theme", "DARK"}}));
}

TEST_F(ThemesTest, TheChosenThemeIsInForceFromCreationAfterARestart) {
    const auto& dir = dataFolder;
    engine::Platform::SetPreferences(nullptr);  // the desktop file store in the data folder
    auto* controller = MakeController();
    controller->SetCurrentTheme(ThemeNamed("Dark"));
    engine::Destroy(controller->gameObject());
    Step(1);

    // Replacing the store writes out what was pending, and the new one reads the same folder,
    // which stands for a restart within one process.
    engine::Platform::SetPreferences(nullptr);  // the process ends: pending writes go out
    ASSERT_TRUE(std::filesystem::exists(dir / "preferences.json"));
    auto* element = MakeElement("Background", true, false);
    MakeController();
    // Checked before any step: the stored theme is loaded as the controller wakes. The element,
    // made earlier but not yet started, then takes the dark colour on its first frame.
    EXPECT_EQ(ThemesController::Instance()->CurrentTheme()->Name, "Dark");
    Step(1);
    EXPECT_EQ(element->GetComponent<engine::Image>()->color(), kDark);
}

}  // namespace
