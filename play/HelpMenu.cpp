// Help card: shown from the pause menu, closed back to it.
#include "play/HelpMenu.h"

#include "play/MenuButtons.h"
#include "play/PauseMenu.h"

namespace org::velmora::gridmark::view::menus {

void HelpMenu::Start() {
    BindButton(_closeBtn, this, &HelpMenu::OnClickClose);
}

void HelpMenu::OnDestroy() {
    UnbindButton(_closeBtn, this);
}

void HelpMenu::Open() {
    ShowMenu<HelpMenu>();
}

void HelpMenu::OnClickClose() {
    ShowMenu<PauseMenu>();
}

}  // namespace org::velmora::gridmark::view::menus
