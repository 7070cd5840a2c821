// The level screen's menus share one header and one close button, in both themes.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "selection/menus/FiltersMenu.h"
#include "selection/menus/SelectLevelMenu.h"
#include "selection/menus/SettingsMenu.h"
#include "selection/menus/StatisticsMenu.h"
#include "selection/menus/ThemesMenu.h"
#include "tests/selection/SelectionFixture.h"

namespace menus = org::velmora::gridmark::view::menus;

namespace {

class MenuChromeTest : public gmtest::SelectionFixture {};

TEST_F(MenuChromeTest, EveryMenuHasTheSameCentredHeaderAndCloseButton) {
    MakeCatalogue({{"a", 2, 2, "1001", "0000", true}});
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    std::vector<engine::GameObject*> roots;
    {
        engine::World::Batch batch;
        roots = {menus::SelectLevelMenu::Prefab(*canvas, 1)->gameObject(),
                 menus::FiltersMenu::Prefab(*canvas)->gameObject(),
                 menus::StatisticsMenu::Prefab(*canvas, 1)->gameObject(),
                 menus::ThemesMenu::Prefab(*canvas)->gameObject(),
                 menus::SettingsMenu::Prefab(*canvas)->gameObject()};
    }
    Step(1);
    for (engine::GameObject* root : roots) {
        SCOPED_TRACE(root->name());
        // The sheets hold their header on a "Sheet"; the full pages hold it on the menu itself.
        auto* top = root->Find("Sheet") ? root->Find("Sheet") : root;
        auto* title = top->Find("Title");
        auto* close = top->Find("CloseButton");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(close, nullptr);
        auto* text = title->GetComponent<engine::Text>();
        EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(text->fontSize(), 56);
        EXPECT_EQ(close->rectTransform().sizeDelta(), (engine::Vector2{100, 100}));
        // A face in the pad colour, which stands out on the sheets and on the page alike.
        EXPECT_EQ(close->GetComponent<engine::Image>()->color(),
                  engine::Color::FromRgba(0xE4DFD3FF));
        auto* cross = close->Find("Label")->GetComponent<engine::Text>();
        EXPECT_EQ(cross->text(), "\u2715");
        EXPECT_EQ(cross->fontSize(), 48);
        EXPECT_NE(close->GetComponent<engine::Button>(), nullptr);
    }
}

}  // namespace
