// The navigation bar: opening, switching and closing its menus, and the highlight that is
// placed at once, slides between buttons in 0.15 s and clears when a menu closes by any way.
#include "selection/menus/LeftMenu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "framework/menus/MenusController.h"
#include "selection/menus/MenuButtonView.h"
#include "tests/selection/SelectionFixture.h"

using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::framework::template_::game::menus::BaseMenu;
using org::velmora::gridmark::view::game::MenuButtonView;
using org::velmora::gridmark::view::menus::LeftMenu;

namespace {

class FirstMenu : public BaseMenu {};
class SecondMenu : public BaseMenu {};

class LeftMenuTest : public gmtest::SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        engine::World::Batch batch;
        auto* canvas = engine::GameObject::Create("Canvas");
        first = engine::GameObject::Create("First", canvas)->AddComponent<FirstMenu>();
        second = engine::GameObject::Create("Second", canvas)->AddComponent<SecondMenu>();
        bar = LeftMenu::Prefab(*canvas,
                               {{"A", "", "A", nullptr, first}, {"B", "", "B", nullptr, second}});
        first->_linkMenus = {bar};
        second->_linkMenus = {bar};
        auto* menus = engine::GameObject::Create("Menus")->AddComponent<MenusController>();
        menus->_menus = std::vector<MenusController::BaseMenu*>{bar, first, second};
        menus->_startMenu = bar;
    }
    float HighlightY() { return bar->_selectRt->anchoredPosition().y; }
    bool HighlightShown() { return bar->_selectRt->gameObject()->activeSelf(); }
    MenuButtonView* A() { return bar->_buttons[0]; }
    MenuButtonView* B() { return bar->_buttons[1]; }
    void Press(MenuButtonView* b) { b->OnClickButton(); }

    FirstMenu* first = nullptr;
    SecondMenu* second = nullptr;
    LeftMenu* bar = nullptr;
};

TEST_F(LeftMenuTest, TheHighlightAppearsAtOnceSlidesBetweenButtonsAndClearsOnClose) {
    Step(1);
    EXPECT_FALSE(HighlightShown());
    const float yA = A()->rectTransform().anchoredPosition().y;
    const float yB = B()->rectTransform().anchoredPosition().y;
    ASSERT_NE(yA, yB);

    // No menu open: A's opens and the highlight is at A straight away.
    Press(A());
    Step(1, 0.01);
    EXPECT_TRUE(first->IsShow());
    EXPECT_TRUE(bar->IsShow());
    EXPECT_TRUE(HighlightShown());
    EXPECT_FLOAT_EQ(HighlightY(), yA);
    EXPECT_EQ(haptics->played().size(), 1u);

    // A's menu open: B's opens, A's closes, the highlight slides over 0.15 s.
    Press(B());
    EXPECT_TRUE(second->IsShow());
    EXPECT_FALSE(first->IsShow());
    EXPECT_EQ(bar->SelectButton(), B());
    // Linear: 0.07 s into the 0.15 s slide it is 7/15 of the way.
    Step(7, 0.01);
    EXPECT_NEAR(HighlightY(), yA + (yB - yA) * 7 / 15, std::abs(yB - yA) * 0.01f);
    Step(10, 0.01);
    EXPECT_FLOAT_EQ(HighlightY(), yB);

    // B again: its menu closes and the highlight goes.
    Press(B());
    EXPECT_FALSE(second->IsShow());
    EXPECT_FALSE(HighlightShown());
    EXPECT_EQ(bar->SelectButton(), nullptr);
    EXPECT_EQ(haptics->played().size(), 3u);

    // A menu closed by its own close button (straight through the manager) clears it too.
    Press(A());
    Step(1);
    ASSERT_TRUE(HighlightShown());
    MenusController::Instance()->Hide<FirstMenu>();
    EXPECT_FALSE(HighlightShown());
    // Hiding a menu of another class keeps the highlight.
    Press(A());
    Step(1);
    MenusController::Instance()->Hide<SecondMenu>();
    EXPECT_TRUE(HighlightShown());
}

}  // namespace
