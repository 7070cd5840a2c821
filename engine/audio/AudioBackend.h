// What the engine needs from a sound device, and the silent one used when there is none.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace engine {

class AudioClip;

// Where a voice is mixed: sound effects, or the music that ducks under a fanfare.
enum class AudioBus { Effects, Music };

class AudioBackend {
public:
    using Voice = std::uint64_t;  // 0 is no voice

    virtual ~AudioBackend() = default;

    // Starts the clip; returns the voice playing it, or 0 when it cannot play.
    virtual Voice Play(const AudioClip& clip, bool loop, float pitch, float volume,
                       AudioBus bus = AudioBus::Effects) = 0;
    // Stops a voice; unknown or finished voices are ignored.
    virtual void Stop(Voice voice) = 0;
    // True while the voice is audible or would be (a looping voice until stopped).
    virtual bool IsPlaying(Voice voice) const = 0;
    // Changes the volume (0..1) of a playing voice.
    virtual void SetVolume(Voice voice, float volume) = 0;
    // The clip with this id is gone: drop anything made from it.
    virtual void ForgetClip(std::uint64_t clipId) = 0;
    // Pauses every voice where it is (the game went to the background), or resumes them.
    virtual void SetPaused(bool) {}

    // The backend sources play through: the installed one, or a silent one.
    static AudioBackend& Current();
    // Installs a backend (not owned); null returns to the silent one.
    static void Install(AudioBackend* backend);

protected:
    // Voice ids are unique across backends, so a voice started before a backend switch is
    // never mistaken for one of the new backend's.
    static Voice NewVoice();
};

// Plays nothing but keeps time: a voice plays for its clip's length divided by its pitch, on
// the clock it is given (by default the current world's unscaled time). Used with no sound
// device, in headless runs and in tests.
class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(std::function<double()> clock = {});

    Voice Play(const AudioClip& clip, bool loop, float pitch, float volume,
               AudioBus bus = AudioBus::Effects) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void ForgetClip(std::uint64_t) override {}

    // Voices started so far, and the latest of them, for tests.
    int playCount() const { return playCount_; }
    Voice lastVoice() const { return last_; }
    // Volume of a playing voice, or -1.
    float VolumeOf(Voice voice) const;

private:
    struct Entry {
        double start;
        double duration;
        bool loop;
        float volume;
    };
    double Now() const;
    std::function<double()> clock_;
    std::map<Voice, Entry> voices_;
    int playCount_ = 0;
    Voice last_ = 0;
};

}  // namespace engine
