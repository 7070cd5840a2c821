// The navigation bar: one button per menu of the level screen. A press opens the button's menu
// and slides a highlight to it; a second press, or the menu closing any other way, clears it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "framework/menus/BaseMenu.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine
namespace org::velmora::framework::template_::game::controllers {
class MenusController;
}

namespace org::velmora::gridmark::view::game {
class MenuButtonView;
}

namespace org::velmora::gridmark::view::menus {

class LeftMenu : public framework::template_::game::menus::BaseMenu {
public:
    // Seconds the highlight takes to slide from one button to another.
    static constexpr float SELECT_MOVE_SECONDS = 0.15f;
    // Width of the bar in canvas units.
    static constexpr float WIDTH = 170;

    // Scene-set: the highlight and the bar's buttons.
    engine::RectTransform* _selectRt = nullptr;
    std::vector<game::MenuButtonView*> _buttons;

    // Opens the button's menu (hiding the bar's others) or closes it when it is open.
    void OnClickMenuButton(game::MenuButtonView* btn);
    // Moves the highlight to `selectedBtn` (sliding when it was shown), or hides it for null.
    void RefreshButtons(game::MenuButtonView* selectedBtn);
    // A menu closed: clears the highlight when it is the selected button's kind of menu.
    void OnHideMenu(framework::template_::game::menus::BaseMenu* menu);

    game::MenuButtonView* SelectButton() const { return _selectButton; }

    // The bar at the left edge of its parent: a highlight behind a column of buttons, each
    // opening one of `menus` (by index; the label key and English text of each are given).
    struct NavButton {
        const char* name;
        const char* key;
        const char* text;
        std::shared_ptr<engine::Sprite> icon;
        framework::template_::game::menus::BaseMenu* menu;
    };
    static LeftMenu* Prefab(engine::GameObject& parent, const std::vector<NavButton>& buttons);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    game::MenuButtonView* _selectButton = nullptr;
    framework::template_::game::controllers::MenusController* _subscribed = nullptr;
    engine::RoutineId _moveRoutine = 0;
};

}  // namespace org::velmora::gridmark::view::menus
