// A component that plays an audio clip: loop, pitch, volume, play, stop, is playing.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    // The clip Play starts (not owned; the sound set that made it outlives the source).
    AudioClip* clip = nullptr;
    bool loop = false;
    // Starts the clip whenever the source becomes enabled.
    bool playOnAwake = false;
    bool mute = false;
    // Playback speed and pitch, 0.1..3; a change takes effect at the next Play.
    float pitch = 1;
    // 0..1; a change reaches a playing clip within a frame.
    float volume = 1;
    // Mixed as an effect or as music (which ducks under a fanfare); read at Play.
    AudioBus output = AudioBus::Effects;

    // Starts `clip` from the beginning, stopping what this source was playing.
    void Play();
    // Stops the clip started by Play and every one-shot of this source.
    void Stop();
    // True while the clip started by Play is playing.
    bool isPlaying() const;
    // Plays another clip once over the current one, at volume × volumeScale.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1) const;
    AudioBackend::Voice voice_ = 0;
    float appliedVolume_ = -1;
    std::vector<AudioBackend::Voice> oneShots_;
};

}  // namespace engine
