// The themes menu: the column's figures, the standard menu on a canvas with a press on a tile
// recolouring the whole menu, and the close button going through the menu manager.
#include "selection/menus/ThemesMenu.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenusController.h"
#include "selection/themes/CellTheme.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemesController.h"
#include "selection/themes/ThemesData.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::menus::ThemesMenu;

namespace {

// Runs the themes menu against a live theme service holding the built-in list, which each test
// gets from the fixture and which is destroyed again afterwards. One test builds a bare scroll
// view with a plain tile template and calls the tile layout by hand, so positions can be checked
// as exact figures. The other instantiates the standard menu under a menu manager, presses the
// second tile and follows the change from the service to the themed elements, the tile's mark and
// the analytics event. It ends by closing the menu.
class ThemesMenuTest : public gmtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::World::Batch batch;
        // The batch lasts until SetUp returns, so the list is already filled when the controller
        // wakes and chooses its current theme.
        controller = engine::GameObject::Create("Themes")->AddComponent<ThemesController>();
        controller->_themes = ThemesData::BuiltIn()->_themes;
    }
    void TearDown() override {
        engine::Destroy(controller->gameObject());
        // The step carries the destruction out while the base fixture is still up, since TearDown
        // of the base comes last.
        Step(1);
        GameFixture::TearDown();
    }
    ThemesController* controller = nullptr;
};

// Tiles of a fixed size anchored by their bottom centre at the content's top-left corner.
CellTheme* SmallTile(engine::GameObject& parent) {
    // With the pivot at the bottom centre, a tile's anchored position is the middle of its lower
    // edge, so the expected y values include the tile's own height.
    auto* go = engine::GameObject::Create("Tile", &parent);
    go->rectTransform().SetPointAnchor({0, 1});
    go->rectTransform().SetPivot({0.5f, 0});
    go->rectTransform().SetSizeDelta({400, 100});
    return go->AddComponent<CellTheme>();
}

TEST_F(ThemesMenuTest, TilesFormACentredColumnWithASpaceAboveEachAndBelowTheLast) {
    auto* root = engine::GameObject::Create("Menu");
    auto* content = engine::GameObject::Create("Content", root);
    content->rectTransform().SetPointAnchor({0, 1});
    content->rectTransform().SetPivot({0, 1});
    content->rectTransform().SetSizeDelta({500, 0});
    // Held to the end of the test, so the menu does not wake by itself and the two explicit
    // AddedCells calls do the building.
    engine::World::Batch batch;
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->content = &content->rectTransform();
    auto* menu = root->AddComponent<ThemesMenu>();
    menu->_scrollRect = scroll;
    menu->_cellThemeTemplate = &SmallTile;
    menu->AddedCells();
    menu->AddedCells();  // built once

    ASSERT_EQ(content->childCount(), 2);
    // x is half of the 500 wide content. With a space of 15 and a height of 100, the first lower
    // edge lies at -(15 + 100) = -115 and the second at -2 * 115 = -230.
    EXPECT_EQ(content->GetChild(0)->rectTransform().anchoredPosition(), engine::Vector2(250, -115));
    EXPECT_EQ(content->GetChild(1)->rectTransform().anchoredPosition(), engine::Vector2(250, -230));
    // Two tiles with their spaces take 2 * 115 = 230, and the space below the last adds 15, which
    // gives 245. The width stays as it was set.
    EXPECT_FLOAT_EQ(content->rectTransform().rect().height, 245);
    EXPECT_FLOAT_EQ(content->rectTransform().rect().width, 500);
    // Compares addresses: the tile has to point at the controller's own record, not at a copy.
    EXPECT_EQ(content->GetChild(1)->GetComponent<CellTheme>()->info(), &controller->Themes()[1]);
}

TEST_F(ThemesMenuTest, ThePressOfATileInTheStandardMenuRecoloursTheMenuAndCloseHidesIt) {
    // Fixes the width at 1080, from which the expected tile centre of 540 follows.
    engine::Canvas::SetScreenSize(1080, 1920);
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    ThemesMenu* menu = nullptr;
    {
        engine::World::Batch batch;
        menu = engine::Instantiate<ThemesMenu>(&ThemesMenu::Prefab, canvasObject);
        auto* menus = engine::GameObject::Create("Menus")->AddComponent<MenusController>();
        // The list and the start menu are set inside the batch, before the manager wakes, and the
        // manager then shows the menu without a call from the test.
        menus->_menus = std::vector<MenusController::BaseMenu*>{menu};
        menus->_startMenu = menu;
    }
    Step(2);
    ASSERT_TRUE(menu->IsShow());
    auto* content = menu->_scrollRect->content->gameObject();
    ASSERT_EQ(content->childCount(), 2);
    auto* darkTile = content->GetChild(1)->GetComponent<CellTheme>();
    // Centred in the full-width content.
    EXPECT_FLOAT_EQ(darkTile->rectTransform().anchoredPosition().x, 540);

    std::vector<ThemeElementView*> views;
    menu->gameObject()->GetComponentsInChildren(views, true);
    // Stops the test if too few elements were found, since the colour loop below would pass on an
    // empty list.
    ASSERT_GE(views.size(), 5u);  // panel, title, close button and its label, tile frames
    darkTile->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(controller->CurrentTheme()->Type, ThemeType::DARK);
    for (auto* view : views) {
        SCOPED_TRACE(view->gameObject()->Path());
        // An element may carry an image, a text or both, so each is looked up by itself.
        if (auto* image = view->GetComponent<engine::Image>()) {
            EXPECT_EQ(image->color(), view->_darkThemeColor);
        }
        if (auto* text = view->GetComponent<engine::Text>()) {
            EXPECT_EQ(text->color(), view->_darkThemeColor);
        }
    }
    EXPECT_TRUE(darkTile->_selectedGO->activeSelf());
    EXPECT_EQ(analytics->events().at(0).parameters.at(0).second, "DARK");

    menu->_closeBtn->Press();
    Step(1);
    EXPECT_FALSE(menu->IsShow());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

}  // namespace
