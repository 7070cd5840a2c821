// The pause menu's four buttons and the joystick button's colours.
#include "play/menus/PauseMenu.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Button.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/GeneratedPuzzles.h"
#include "model/LevelInfo.h"
#ifdef GRIDMARK_PRINT
#include "model/print/PuzzleSheet.h"
#endif

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneLoader.h"
#include "framework/services/TrackersController.h"
#include "play/board/GameplayController.h"
#include "play/menus/MenuButtons.h"
#include "play/menus/PlayMenu.h"

namespace org::velmora::gridmark::view::menus {

using framework::debug::Log;

using framework::scene::SceneLoader;

// Connects the pause menu's buttons to their handlers and carries out what they ask, going through
// the one GameplayController for restart, joystick mode and printing. Start binds every handler
// with the menu as owner and OnDestroy removes them by that same owner, so both must name the same
// buttons. Refresh reads the mode back from the controller, so it runs on each show and after each
// toggle. Most buttons end in ShowMenu<PlayMenu>, which hands the screen back to play.
void PauseMenu::Start() {
    BindButton(_menuBtn, this, &PauseMenu::OnClickMenu);
    BindButton(_restartBtn, this, &PauseMenu::OnClickRestart);
    BindButton(_joystickBtn, this, &PauseMenu::OnClickJoystick);
    BindButton(_continueBtn, this, &PauseMenu::OnClickContinue);
    BindButton(_explainBtn, this, &PauseMenu::OnClickContinue);
    BindButton(_checkBtn, this, &PauseMenu::OnClickContinue);
    // BindButton skips a null pointer, so an absent optional button needs no test of its own.
    for (engine::Button* b : {_tryBtn, _keepBtn, _dropBtn})
        BindButton(b, this, &PauseMenu::OnClickContinue);
    // Bound by a lambda because BindButton takes only handlers that return void; the bool is for
    // direct callers and is dropped here.
    if (_printBtn) _printBtn->onClick.Add(this, [this] { OnClickPrint(); });
}

void PauseMenu::OnDestroy() {
    // The bound handlers hold a raw pointer to this menu, so a button added to Start must be added
    // here too, or a later click would call into a destroyed object.
    for (engine::Button* b : {_menuBtn, _restartBtn, _joystickBtn, _continueBtn, _explainBtn, _checkBtn, _tryBtn, _keepBtn, _dropBtn})
        UnbindButton(b, this);
    if (_printBtn) _printBtn->onClick.Remove(this);
}

bool PauseMenu::CanPrint() {
#ifdef GRIDMARK_PRINT
    return true;
#else
    return false;
#endif
}

// Without a controller or a level it returns false with no notice; a failure while writing is
// logged and shown to the player.
bool PauseMenu::OnClickPrint() {
#ifdef GRIDMARK_PRINT
    auto* controller = GameplayController::Instance;
    const LevelInfo* level = controller ? controller->info : nullptr;
    if (!level) return false;
    auto& notices = framework::services::ServiceNotice::Instance();
    // The title gets one suffix at most: a code of up to 40 characters, else the day's date. A
    // code of 41 characters fails the first test, and the title stays bare unless the name also
    // gives a day.
    std::string title =
        framework::services::ServiceLocalization::Instance().GetStrById(level->title);
    // A made puzzle is known by its code, a daily one by its date.
    if (auto code = GeneratedPuzzles::CodeOf(level->name); code && code->size() <= 40)
        title += "  " + *code;
    else if (auto day = DailyPuzzle::DayOf(level->name))
        title += "  " + calendar::Iso(calendar::FromDayNumber(*day));
    const ::gridmark::print::Sheet sheet{title, level->w, level->h, level->result};
    // LC_PAPER goes before LANG, and an empty variable counts as unset. With neither set, the
    // lookup gets an empty string and never a null pointer.
    const char* locale = std::getenv("LC_PAPER");
    if (!locale || !*locale) locale = std::getenv("LANG");
    const auto paper = ::gridmark::print::PaperForLocale(locale ? locale : "");
    // Both files are named after the level, so printing the same puzzle again aims at the same two
    // paths.
    const std::filesystem::path folder = engine::Storage::DataFolder() / "Prints";
    const std::filesystem::path pdf = folder / (level->name + ".pdf");
    try {
        // An existing folder is no error for create_directories. It shares the try block with both
        // writers, so a failure in any of the three steps ends in the same notice.
        std::filesystem::create_directories(folder);
        ::gridmark::print::WritePdf(sheet, paper, pdf);
        ::gridmark::print::WritePng(sheet, false, folder / (level->name + ".png"));
    } catch (const std::exception& e) {
        Log::E("PauseMenu.OnClickPrint", std::string("cannot print: ") + e.what());
        notices.Show("print_failed", {engine::IoErrorCause(e.what())});
        return false;
    }
    Log::D("PauseMenu.OnClickPrint", "printed " + pdf.string());
    notices.Show("print_saved", {pdf.string()});
    return true;
#else
    return false;
#endif
}

void PauseMenu::ShowStart() {
    Refresh();
}

void PauseMenu::Refresh() {
    auto* controller = GameplayController::Instance;
    // Without a controller the button takes the "off" colour.
    const engine::Color c =
        controller && controller->isControlJoystick ? JOYSTICK_ON : JOYSTICK_OFF;
    if (_joystickBtn)
        if (auto* image = _joystickBtn->GetComponent<engine::Image>()) image->SetColor(c);
    if (_joystickText) _joystickText->SetColor(c);
    if (_joystickIcon) _joystickIcon->SetColor(c);
}

void PauseMenu::OnClickMenu() {
    SceneLoader::LoadScene("MainMenu");
}

void PauseMenu::OnClickRestart() {
    auto* controller = GameplayController::Instance;
    // A puzzle solved on this screen goes on to its win; the restart would clear a saved win.
    if (controller && controller->isShowEndGame) return;
    // The reset comes before the switch of menus, while the board is still covered; PlayMenu's
    // ShowStart then clears boardCovered.
    if (controller) controller->ResetCurrentLevel();
    ShowMenu<PlayMenu>();
}

void PauseMenu::OnClickJoystick() {
    auto* controller = GameplayController::Instance;
    if (!controller) return;
    // The mode is set first, because Refresh and the tracker call both read it back from the
    // controller and would otherwise show and report the old one.
    controller->SetControlJoystick(!controller->isControlJoystick);
    Refresh();
    TrackersController::ChangeJoystick(controller->isControlJoystick);
}

// Shared by the explain, check and guess buttons too. A joystick mode switched on in this menu
// takes effect here, since PlayMenu's ShowStart brings up the joystick menu.
void PauseMenu::OnClickContinue() {
    ShowMenu<PlayMenu>();
}

}  // namespace org::velmora::gridmark::view::menus
