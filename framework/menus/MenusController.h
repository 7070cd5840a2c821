// The scene's menu manager: registers the scene's menus, shows its start menu, and shows or hides
// menus by class or by reference, hiding the others and carrying link menus along.
#pragma once

#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/menus/BaseMenu.h"
#include "framework/menus/MenuData.h"

namespace org::velmora::framework::template_::game::controllers {

class MenusController : public engine::Component {
public:
    using BaseMenu = menus::BaseMenu;
    using MenuData = menus::MenuData;

    // Scene-set: the menu shown when the controller starts.
    BaseMenu* _startMenu = nullptr;
    // Scene-set: the scene's menus in registration order; absent when the scene gave none.
    std::optional<std::vector<BaseMenu*>> _menus;

    // Raised by Hide(menu) with that menu, also when it was not shown.
    engine::Event<BaseMenu*> OnHideMenu;
    // Raised by Show(menu) when the menu was hidden, and by Hide(menu) when it was shown: a
    // menu opening or closing (the menu sounds follow them).
    engine::Event<BaseMenu*> OnOpenMenu;
    engine::Event<BaseMenu*> OnCloseMenu;

    // The controller created most recently; null once it is destroyed.
    static MenusController* Instance() { return _instance; }

    // Shows the registered menu of class T; nothing when there is none. data may be null.
    template <typename T>
    void Show(const MenuData* data = nullptr) {
        if (BaseMenu* menu = Find(typeid(T))) Show(menu, data);
    }
    // Hides the registered menu of class T; nothing when there is none.
    template <typename T>
    void Hide() {
        if (BaseMenu* menu = Find(typeid(T))) Hide(menu);
    }
    // Whether the registered menu of class T is shown; false when there is none.
    template <typename T>
    bool IsShow() const {
        const BaseMenu* menu = Find(typeid(T));
        return menu && menu->IsShow();
    }

    // Shows a menu: hides the others first when it asks for it, keeping its link menus shown.
    void Show(BaseMenu* menu, const MenuData* data = nullptr);
    // Hides a menu (not its link menus) and raises OnHideMenu.
    void Hide(BaseMenu* menu);
    bool IsShow(const BaseMenu* menu) const { return menu && menu->IsShow(); }
    // The back key: offered to the shown menus from the last registered (dialogs, over the
    // sheets) to the first, until one takes it. False when none did; the scene is then at its
    // root and AppLifecycle::OnUnhandledBack is raised for the platform (a browser page may go
    // back, a desktop window does nothing).
    bool Back();
    // Whether a key is one of the back keys: Escape, or SDL's name of a phone's back key.
    static bool IsBackKey(std::string_view key) { return key == "Escape" || key == "AC Back"; }
    // Hides every registered menu and returns their link menus, each once, in order met.
    std::vector<BaseMenu*> HideMenus();
    // Registers the scene's menus by concrete class and initialises each as hidden.
    void Init();

    // The registered menu of a class; null when none (or before Init).
    BaseMenu* Find(const std::type_info& type) const;
    // Full class name of a menu in dotted form, as written in the registration log.
    static std::string ClassName(const BaseMenu& menu);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowStartMenu();

    // Registration order is kept; a later menu of the same class takes the earlier one's slot.
    std::optional<std::vector<std::pair<std::type_index, BaseMenu*>>> _menusMap;

    static inline MenusController* _instance = nullptr;
};

}  // namespace org::velmora::framework::template_::game::controllers
