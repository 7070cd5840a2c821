// The scene's menu manager.
#include "framework/menus/MenusController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/AppLifecycle.h"
#include "framework/debug/Log.h"
#include "framework/menus/AnimatorHash.h"

namespace org::velmora::framework::template_::game::controllers {

using constants::AnimatorHash;
using debug::Log;

void MenusController::Awake() {
    _instance = this;
    AnimatorHash::Init();
}

void MenusController::Start() {
    // Must come before ShowStartMenu, which finds its menu in the map that Init fills.
    Init();
    ShowStartMenu();
}

void MenusController::OnDestroy() {
    // A newer controller may already have put itself here in Awake; clearing without the test
    // would lose it.
    if (_instance == this) _instance = nullptr;
}

std::string MenusController::ClassName(const BaseMenu& menu) {
    const char* mangled = typeid(menu).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copies the text, so the buffer that __cxa_demangle allocated can be freed on the next line.
    // When demangling fails, the mangled name is used.
    const std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Copied rather than replaced in place: g++ 12 warns falsely (-Wrestrict) on the replace.
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t k = 0; k < name.size(); ++k) {
        // For "a::B" the match at k = 1 appends one dot, and the extra ++k skips the second colon,
        // giving "a.B".
        if (name.compare(k, 2, "::") == 0) {
            dotted += '.';
            ++k;
        } else {
            dotted += name[k];
        }
    }
    return dotted;
}

void MenusController::Init() {
    if (!_menus) {
        Log::E("Fail init menus. Menus is null");
        return;
    }
    // Replaces any earlier map, so a repeated Init registers from scratch.
    _menusMap.emplace();
    for (BaseMenu* menu : *_menus) {
        if (!menu) {
            Log::E("MenusController.Init", "menu is null");
            continue;
        }
        Log::D("MenusController.Init", "type = " + ClassName(*menu));
        const std::type_index type(typeid(*menu));
        // With A1 and B registered, a second menu A2 of A1's class gives the order A2, B. Find and
        // Back then no longer reach A1.
        auto slot = std::find_if(_menusMap->begin(), _menusMap->end(),
                                 [&](const auto& entry) { return entry.first == type; });
        if (slot != _menusMap->end())
            slot->second = menu;
        else
            _menusMap->emplace_back(type, menu);
        menu->Init();
    }
}

MenusController::BaseMenu* MenusController::Find(const std::type_info& type) const {
    if (!_menusMap) return nullptr;
    const std::type_index key(type);
    for (const auto& [menuType, menu] : *_menusMap)
        if (menuType == key) return menu;
    return nullptr;
}

// Raises neither OnHideMenu nor OnCloseMenu for the menus it hides. Links are gathered from hidden
// menus too.
std::vector<MenusController::BaseMenu*> MenusController::HideMenus() {
    std::vector<BaseMenu*> links;
    if (!_menusMap) return links;
    for (const auto& [type, menu] : *_menusMap) {
        for (BaseMenu* link : menu->LinkMenus())
            if (link && std::find(links.begin(), links.end(), link) == links.end())
                links.push_back(link);
        menu->Hide();
    }
    return links;
}

void MenusController::Show(BaseMenu* menu, const MenuData* data) {
    if (!menu) {
        Log::E("MenusController.Show", "menu is null");
        return;
    }
    if (menu->NeedHideOtherMenus()) {
        std::vector<BaseMenu*> list = HideMenus();
        for (BaseMenu* link : menu->LinkMenus()) {
            if (!link) continue;
            // If A links X and B links Y, showing A gets X and Y in the list; X is taken out and
            // shown, Y is left to be hidden.
            list.erase(std::remove(list.begin(), list.end(), link), list.end());
            link->Show();
        }
        // Has to run before the menu's own Show: the list holds this menu too when another one
        // links to it.
        for (BaseMenu* other : list) other->Hide();
    }
    // Read after HideMenus, which also hides this menu if registered. Showing an open menu again
    // therefore counts as opening when it hides others, but not otherwise.
    const bool opening = !menu->IsShow();
    menu->SetData(data);
    menu->Show();
    if (opening) OnOpenMenu.Invoke(menu);
}

void MenusController::Hide(BaseMenu* menu) {
    if (!menu) {
        Log::E("MenusController.Hide", "menu is null");
        return;
    }
    // Read before Hide, which clears the shown state.
    const bool closing = menu->IsShow();
    menu->Hide();
    OnHideMenu.Invoke(menu);
    if (closing) OnCloseMenu.Invoke(menu);
}

bool MenusController::Back() {
    if (_menusMap)
        for (auto it = _menusMap->rbegin(); it != _menusMap->rend(); ++it)
            if (it->second && it->second->IsShow() && it->second->OnBack()) return true;
    engine::AppLifecycle::OnUnhandledBack().Invoke();
    return false;
}

void MenusController::ShowStartMenu() {
    if (!_startMenu) return;
    // The lookup is by class, so a start menu whose class is not registered shows nothing.
    BaseMenu* menu = Find(typeid(*_startMenu));
    if (!menu) return;
    std::vector<BaseMenu*> list;
    if (menu->NeedHideOtherMenus()) list = HideMenus();
    for (BaseMenu* link : menu->LinkMenus()) {
        if (!link) continue;
        list.erase(std::remove(list.begin(), list.end(), link), list.end());
        link->Show();
    }
    for (BaseMenu* other : list) other->Hide();
    // Called on the menu directly, so the start menu gets no SetData call and raises no
    // OnOpenMenu.
    menu->Show();
}

}  // namespace org::velmora::framework::template_::game::controllers
