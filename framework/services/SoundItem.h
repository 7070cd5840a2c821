// One reusable sound player of the audio service.
#pragma once

#include "engine/core/Component.h"
#include "framework/services/SoundData.h"

namespace engine {
class AudioSource;
}

class SoundItem : public engine::Component {
public:
    // Scene-set in the template: the source this player sounds through.
    engine::AudioSource* _audioSource = nullptr;

    // True while the entry this player last played is music.
    bool IsMusic() const { return _isMusic; }
    void SetIsMusic(bool value) { _isMusic = value; }

    // Plays `data` from the start; while the source is still sounding, at its pitch + 0.003.
    void Play(const SoundData& data, float pitch);
    // Stops the source and switches the player off.
    void Stop();

    // Pitch added to a sound that is played again before it has ended.
    static constexpr float REPEAT_PITCH_STEP = 0.003f;

protected:
    void OnDestroy() override;

private:
    bool _isMusic = false;
    // Keeps the clip alive while the source plays it.
    SoundData _playing;
};
