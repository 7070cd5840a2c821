// Navigation bar: open and close the bar's menus, and the highlight that follows them.
#include "selection/menus/LeftMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundClick.h"
#include "framework/tweens/TweenRoutine.h"
#include "selection/menus/MenuButtonView.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionUi.h"

namespace org::velmora::gridmark::view::menus {

using framework::services::ServiceAudio;
using framework::services::VibrationType;
using framework::template_::game::controllers::MenusController;
using framework::template_::game::menus::BaseMenu;
using game::MenuButtonView;

// Presses and menu closings both end in RefreshButtons, which records the selected button and
// moves or hides the highlight. OnClickMenuButton drives the menus controller, and the
// controller's OnHideMenu event comes back to clear the highlight when the selected menu closes by
// another route. Prefab builds the column and fills the button list that Start subscribes to, so
// it has to be filled before Start runs.
void LeftMenu::Start() {
    for (MenuButtonView* button : _buttons)
        if (button) button->OnClick.Add(this, [this](MenuButtonView* b) { OnClickMenuButton(b); });
    RefreshButtons(nullptr);
    if (auto* menus = MenusController::Instance()) {
        // The controller is remembered so that OnDestroy can tell whether the one it subscribed to
        // is still the current one.
        _subscribed = menus;
        menus->OnHideMenu.Add(this, [this](BaseMenu* menu) { OnHideMenu(menu); });
    }
}

void LeftMenu::OnDestroy() {
    // The stored pointer is used only while it equals the live instance; a controller that was
    // replaced or is gone is not touched.
    if (_subscribed && _subscribed == MenusController::Instance())
        _subscribed->OnHideMenu.Remove(this);
    _subscribed = nullptr;
}

// The pressed button's menu is toggled. The vibration at the end is given for either outcome, even
// without a controller.
void LeftMenu::OnClickMenuButton(MenuButtonView* btn) {
    auto* menus = MenusController::Instance();
    if (btn && menus) {
        if (btn->Menu() && btn->Menu()->IsShow()) {
            menus->Hide(btn->Menu());
            RefreshButtons(nullptr);
        } else {
            for (MenuButtonView* button : _buttons) {
                if (button != btn) continue;
                menus->Show(button->Menu(), nullptr);
                RefreshButtons(button);
            }
            // The others are hidden after the new selection is recorded, so an OnHideMenu for one
            // of them is compared with the new button's menu and leaves the highlight alone when
            // the kinds differ.
            for (MenuButtonView* button : _buttons)
                if (button && button != btn && button->Menu()) menus->Hide(button->Menu());
        }
    }
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
}

void LeftMenu::RefreshButtons(MenuButtonView* selectedBtn) {
    _selectButton = selectedBtn;
    if (!_selectRt) return;
    engine::GameObject* highlight = _selectRt->gameObject();
    if (!selectedBtn) {
        highlight->SetActive(false);
        return;
    }
    // Read before the highlight is switched on: a highlight that was hidden gets a duration of 0
    // and does not slide in from its old place.
    const bool wasActive = highlight->activeSelf();
    highlight->SetActive(true);
    // Just the height follows the button; the highlight keeps its own x.
    const engine::Vector2 target{_selectRt->anchoredPosition().x,
                                 selectedBtn->rectTransform().anchoredPosition().y};
    // A slide still under way is stopped first, otherwise two routines would pull the highlight to
    // different targets.
    if (_moveRoutine) StopRoutine(_moveRoutine);
    _moveRoutine = 0;
    // A bar that is not running cannot step a routine: the highlight is placed at once.
    if (gameObject()->activeInHierarchy())
        _moveRoutine = StartRoutine(
            TweenRoutine::MoveTo(_selectRt, target, wasActive ? SELECT_MOVE_SECONDS : 0, 0));
    else
        _selectRt->SetAnchoredPosition(target);
}

void LeftMenu::OnHideMenu(BaseMenu* menu) {
    if (!_selectButton || !menu || !_selectButton->Menu()) return;
    // The same kind of menu as the highlighted button's: the references keep typeid's operands
    // free of calls.
    const auto& hidden = *menu;
    const auto& selected = *_selectButton->Menu();
    // The comparison is by dynamic type, so closing another instance of the same menu class clears
    // the highlight too.
    if (typeid(hidden) == typeid(selected)) RefreshButtons(nullptr);
}

LeftMenu* LeftMenu::Prefab(engine::GameObject& parent, const std::vector<NavButton>& buttons) {
    auto* root = engine::GameObject::Create("LeftMenu", &parent);
    auto& rt = root->rectTransform();
    rt.SetAnchors({0, 0}, {0, 1});
    rt.SetPivot({0, 0.5f});
    rt.SetSizeDelta({WIDTH, 0});
    SelectionUi::Picture(root, nullptr, &ThemePalette::bar, true);

    constexpr float BUTTON = 150;
    constexpr float STEP = 170;
    // The highlight is created ahead of the buttons and starts at the first button's place, y
    // -100.
    auto* select =
        SelectionUi::Box(root, "Select", {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {BUTTON, BUTTON});
    SelectionUi::Picture(select, SelectionArt::RoundedCard({BUTTON, BUTTON}, 24),
                         &ThemePalette::accent);

    auto* menu = root->AddComponent<LeftMenu>();
    menu->_selectRt = &select->rectTransform();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const NavButton& entry = buttons[i];
        // Buttons go down in steps of 170, which leaves 20 between faces of 150: index 0 sits at
        // -100, index 1 at -270, index 2 at -440.
        auto* go = SelectionUi::Box(root, entry.name, {0.5f, 1}, {0.5f, 0.5f},
                                    {0, -100 - STEP * static_cast<float>(i)}, {BUTTON, BUTTON});
        auto* face = go->AddComponent<engine::Image>();
        // The face is fully transparent, so the highlight behind it shows through while the Button
        // still has a target graphic.
        face->SetColor(engine::Color::Clear());
        auto* button = go->AddComponent<engine::Button>();
        button->targetGraphic = face;
        go->AddComponent<SoundClick>();
        auto* icon = SelectionUi::Box(go, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -18}, {72, 72});
        SelectionUi::Picture(icon, entry.icon, &ThemePalette::text);
        auto* label = SelectionUi::Box(go, "Label", {0.5f, 0}, {0.5f, 0}, {0, 12}, {BUTTON, 40});
        SelectionUi::Label(label, entry.text, 24, engine::TextAnchor::MiddleCenter,
                           &ThemePalette::text, entry.key);
        auto* view = go->AddComponent<MenuButtonView>();
        view->_menu = entry.menu;
        menu->_buttons.push_back(view);
    }
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
