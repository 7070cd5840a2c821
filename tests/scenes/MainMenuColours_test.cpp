// The level screen takes every themed colour from the palette of the theme in force: with two
// made-up palettes, each themed image and text of the built screen shows a colour of the current
// palette, before and after the theme changes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/LevelsController.h"
#include "scenes/MainMenuScene.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemesController.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"

namespace {

// Colour k of a palette: no two alike, within a palette or across the two.
engine::Color Made(int k, bool dark) {
    return {static_cast<float>(k + 1) / 32.0f, dark ? 0.75f : 0.25f, 0.5f, 1.0f};
}

ThemeInfo MadeTheme(const char* name, ThemeType type) {
    ThemeInfo theme;
    theme.Name = name;
    theme.Type = type;
    int k = 0;
    for (const auto& [key, colour] : THEME_PALETTE_KEYS)
        theme.Palette.*colour = Made(k++, type == ThemeType::DARK);
    return theme;
}

// Animations fade parts in and out: only the colour itself is compared, not its alpha.
using Rgb = std::tuple<float, float, float>;
Rgb AsTuple(engine::Color c) {
    return {c.r, c.g, c.b};
}

std::string PathOf(const engine::GameObject* o) {
    std::string path = o->name();
    for (const engine::RectTransform* p = o->rectTransform().parent(); p; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

class MainMenuColoursTest : public gmtest::GameFixture {
protected:
    MainMenuColoursTest() : GameFixture("main-menu-colours") {}
    void AddScenes() override {
        // Solved, started, untouched and locked tiles.
        gmtest::AddBootScene(
            game,
            {{"l0", 2, 2, "1001", "1001"},
             {"l1", 2, 2, "1001", "1000"},
             {"l2", 2, 2, "1001"},
             {"l3", 2, 2, "1001", "", false}},
            {MadeTheme("Light", ThemeType::LIGHT), MadeTheme("Dark", ThemeType::DARK)});
        game.AddScene("scenes/MainMenu.scene", &scenes::BuildMainMenuScene);
    }

    // Every themed colour on the level screen that is not one of the current palette's.
    std::set<std::string> Strays(bool dark) {
        std::set<Rgb> palette;
        for (int k = 0; k < static_cast<int>(THEME_PALETTE_KEYS.size()); ++k)
            palette.insert(AsTuple(Made(k, dark)));
        std::set<std::string> strays;
        for (auto* view : engine::World::FindObjectsOfType<ThemeElementView>()) {
            // Hidden parts take the theme in force when they first show.
            const engine::GameObject* o = view->gameObject();
            if (!o->activeInHierarchy() || !o->scene() || o->scene()->name() != "MainMenu")
                continue;
            auto* image = view->GetComponent<engine::Image>();
            auto* text = view->GetComponent<engine::Text>();
            if ((image && !palette.count(AsTuple(image->color()))) ||
                (text && !palette.count(AsTuple(text->color()))))
                strays.insert(PathOf(o));
        }
        return strays;
    }
};

TEST_F(MainMenuColoursTest, EveryThemedPartShowsAColourOfTheCurrentPalette) {
    game.LoadScene("MainMenu");
    Step(3);
    EXPECT_EQ(Strays(false), std::set<std::string>{});
    auto* themes = ThemesController::Instance();
    ASSERT_NE(themes, nullptr);
    themes->SetCurrentTheme(&themes->Themes()[1]);
    Step(1);
    EXPECT_EQ(Strays(true), std::set<std::string>{});
    // The navigation bar is the palette's bar colour, a tile the board's.
    auto* scene = world.scenes().GetActiveScene();
    auto* bar = scene->Find("Canvas/SafeArea/LeftMenu");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetComponent<engine::Image>()->color(), themes->Themes()[1].Palette.bar);
    auto* tile = scene->Find("Canvas/SafeArea/Main/Grid/Content/LevelCell");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetComponent<engine::Image>()->color(), themes->Themes()[1].Palette.board);
}

}  // namespace
