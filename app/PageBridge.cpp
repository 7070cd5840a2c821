// The web page's bridge into the game: Back, the safe area, the save before a hand-over, and the
// state the page mirrors (see PageBridge.h).
#include "app/PageBridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "framework/menus/MenusController.h"
#include "framework/services/ServiceLocalization.h"
#include "play/board/GameplayController.h"
#include "selection/themes/ThemesController.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Debug.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "framework/scene/SceneLoader.h"
#endif

namespace app::page {

namespace {

using org::velmora::framework::services::ServiceLocalization;
using org::velmora::framework::models::LanguageId;
using org::velmora::framework::template_::game::controllers::MenusController;

// The sheets and dialogs over the scene's own screen: every menu shown besides the start menu
// and the menus that come with it.
int OpenSheets() {
    auto* menus = MenusController::Instance();
    if (!menus || !menus->_menus) return 0;
    const auto* start = menus->_startMenu;
    int open = 0;
    for (const auto* menu : *menus->_menus) {
        if (!menu || !menu->IsShow() || menu == start) continue;
        if (start && std::find(start->LinkMenus().begin(), start->LinkMenus().end(), menu) !=
                         start->LinkMenus().end())
            continue;
        ++open;
    }
    return open;
}

bool OnPlayScreen() {
    return GameplayController::Instance != nullptr;
}

// The page's language tag for the game's language.
const char* LanguageTag() {
    if (!ServiceLocalization::HasInstance()) return "en";
    switch (ServiceLocalization::Instance().CurrentLanguage()) {
        case LanguageId::Russian: return "ru";
        case LanguageId::German: return "de";
        case LanguageId::French: return "fr";
        case LanguageId::Spanish: return "es";
        case LanguageId::Portuguese: return "pt-BR";
        default: return "en";
    }
}

std::string Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace

std::string StateJson() {
    bool dark = false;
    engine::Color background = LIGHT_PALETTE.background;
    if (auto* themes = ThemesController::Instance())
        if (const auto* theme = themes->CurrentTheme()) {
            dark = theme->Type == ThemeType::DARK;
            background = theme->Palette.background;
        }
    const bool solved = OnPlayScreen() && GameplayController::Instance->isShowEndGame;
    return fmt::format(
        R"({{"back": {}, "language": "{}", "dark": {}, "background": "{}", "solved": {}}})",
        OpenSheets() + (OnPlayScreen() ? 1 : 0), LanguageTag(), dark ? "true" : "false",
        Hex(background), solved ? "true" : "false");
}

#ifdef __EMSCRIPTEN__

namespace {
std::string g_published;

// Wakes a sleeping frame loop: the page's calls arrive between frames.
void Wake() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}
}  // namespace

void BeforeFrame() {
    std::string state = StateJson();
    if (state == g_published) return;
    g_published = state;
    EM_ASM({ if (Module['gridmarkState']) Module['gridmarkState'](UTF8ToString($0)); },
           state.c_str());
}

}  // namespace app::page

// The browser's Back: the top sheet closes as the back key closes it; with none open the play
// screen returns to the level screen; on the level screen Back is the page's to take.
extern "C" EMSCRIPTEN_KEEPALIVE void gridmark_back() {
    using namespace app::page;
    if (OpenSheets() > 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    } else if (OnPlayScreen()) {
        org::velmora::framework::scene::SceneLoader::LoadScene("MainMenu");
        Wake();
    }
}

// The page's safe-area insets (CSS env(safe-area-inset-*), in canvas pixels) and the strip a
// notice of the page takes at the top.
extern "C" EMSCRIPTEN_KEEPALIVE void gridmark_set_insets(int left, int top, int right, int bottom) {
    if (auto* screen = dynamic_cast<engine::WindowScreen*>(&engine::Platform::Screen())) {
        screen->SetInsets(std::max(left, 0), std::max(top, 0), std::max(right, 0),
                          std::max(bottom, 0));
        app::page::Wake();
    }
}

// Everything the game keeps goes to its files now (another tab takes over from this one); the
// page then writes the folder to the database and stops writing.
extern "C" EMSCRIPTEN_KEEPALIVE void gridmark_save_all() {
    engine::Debug::Log("PageBridge: another tab takes over; saving");
    engine::AppLifecycle::OnWillEnterBackground().Invoke();
    engine::Preferences::Save();
}

#else

}  // namespace app::page

#endif
