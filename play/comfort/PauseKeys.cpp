// Back keys to pause and continue.
#include "play/comfort/PauseKeys.h"

#include "engine/ui/EventSystem.h"
#include "play/menus/PauseMenu.h"
#include "play/menus/PlayMenu.h"
#include "play/menus/WinMenu.h"

// Listens for key presses and passes a back key to whichever of the win, pause and play menus is
// showing.
void PauseKeys::Start() {
    if (auto* events = engine::EventSystem::current()) {
        events->onKey.Add(this, [this](const engine::KeyEvent& key) { OnKey(key); });
        _subscribed = true;
    }
}

void PauseKeys::OnDestroy() {
    if (_subscribed)
        if (auto* events = engine::EventSystem::current()) events->onKey.Remove(this);
}

bool PauseKeys::IsBackKey(const engine::KeyEvent& key) {
    // SDL names the phone's back key "AC Back".
    return key.key == "Escape" || key.key == "AC Back";
}

// At most one menu acts on a press, with the win menu asked first, so the press that opens the
// pause menu cannot also continue from it. Menus left unset are skipped.
void PauseKeys::OnKey(const engine::KeyEvent& key) {
    if (!key.down || !IsBackKey(key) || !isActiveAndEnabled()) return;
    if (winMenu && winMenu->IsShow()) {
        winMenu->OnClickContinue();
    } else if (pauseMenu && pauseMenu->IsShow()) {
        pauseMenu->OnClickContinue();
    } else if (playMenu && playMenu->IsShow()) {
        playMenu->OnClickPause();
    }
}
