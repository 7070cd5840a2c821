// Menu sounds: one a frame (an open that hides other menus is heard as an open), none over a
// fanfare, whose own menu follows it.
#include "framework/menus/MenuSounds.h"

#include "engine/core/Time.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundIds.h"

namespace org::velmora::framework::template_::game::controllers {

using services::ServiceAudio;

void MenuSounds::Start() {
    _started = engine::Time::unscaledTime();
    if (!_menus) return;
    _menus->OnOpenMenu.Add(this, [this](menus::BaseMenu*) { Play(true); });
    _menus->OnCloseMenu.Add(this, [this](menus::BaseMenu*) { Play(false); });
}

void MenuSounds::OnDestroy() {
    if (_menus && MenusController::Instance() == _menus) {
        _menus->OnOpenMenu.Remove(this);
        _menus->OnCloseMenu.Remove(this);
    }
}

void MenuSounds::Play(bool open) {
    if (engine::Time::unscaledTime() - _started < QUIET_START) return;
    auto& audio = ServiceAudio::Instance();
    for (auto fanfare : {SoundIds::WIN, SoundIds::DAILY, SoundIds::LAMPS})
        if (audio.IsPlaying(fanfare)) return;
    const long long frame = engine::Time::frameCount();
    if (frame == _frame) {
        if (!open) return;
        audio.StopSound(SoundIds::MENU_CLOSE);
    }
    _frame = frame;
    audio.PlaySound(open ? SoundIds::MENU_OPEN : SoundIds::MENU_CLOSE, 1);
}

}  // namespace org::velmora::framework::template_::game::controllers
