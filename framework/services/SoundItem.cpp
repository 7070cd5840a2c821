// Sound player: restart with a rising pitch on quick repeats, stop and switch off.
#include "framework/services/SoundItem.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAudio.h"

using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAudio;

void SoundItem::Play(const SoundData& data, float pitch) {
    if (!_audioSource) {
        Log::E("SoundItem.Play", "Audio source is null");
        return;
    }
    // Waking the object must not start the previous entry (its loop plays on activation).
    _audioSource->playOnAwake = false;
    gameObject()->SetActive(true);
    _isMusic = data.IsMusic;
    float used = _audioSource->isPlaying() ? _audioSource->pitch + REPEAT_PITCH_STEP : pitch;
    // The previous clip stays alive until Play has stopped the voice that still uses it.
    SoundData previous = std::exchange(_playing, data);
    _audioSource->clip = _playing.Clip.get();
    _audioSource->loop = data.Loop;
    // A loop switched back on (the music switch) starts again at once; a one-shot stays quiet.
    _audioSource->playOnAwake = data.Loop;
    _audioSource->output = data.IsMusic ? engine::AudioBus::Music : engine::AudioBus::Effects;
    _audioSource->pitch = used;
    _audioSource->Play();
}

void SoundItem::Stop() {
    if (!_audioSource) return;
    // A stopped loop stays stopped when its switch comes back on.
    _audioSource->playOnAwake = false;
    _audioSource->Stop();
    gameObject()->SetActive(false);
}

void SoundItem::OnDestroy() {
    // The service keeps plain pointers to its players; a destroyed one must not stay behind.
    if (ServiceAudio::HasInstance()) ServiceAudio::Instance().ForgetItem(this);
}
