// The sound device: SDL's audio device fed by the engine's software mixer. It is open only
// while something sounds, so silence costs no wake-ups; it can also record the mix through
// SDL's disk driver in step with the game's frames.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/MixingAudioBackend.h"

namespace engine {

class MixerAudio : public MixingAudioBackend {
public:
    static constexpr int FREQUENCY = 44100;

    // Starts SDL's audio and checks that a device opens; null when there is none, with the
    // reason in `error`. Logs nothing, so it may run on a worker thread (probing devices can
    // take a while). The device itself opens with the first sound.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    // Records everything the game plays into `file` (32-bit float stereo frames at FREQUENCY,
    // no header) through SDL's disk driver. The device stays open and renders in step with
    // the frames (FrameDone), so the file's time line is the game's: a sound started by a
    // frame lands in the first device block that starts at or after that frame's time.
    static std::unique_ptr<MixerAudio> OpenRecording(const std::filesystem::path& file,
                                                     std::string& error);
    ~MixerAudio() override;

    // The device thread's note that it has been mixing silence for a while: closes the device
    // (on the main thread, where SDL's events arrive) unless a sound started since.
    void HandleEvent(const SDL_Event& e);
    // Recording: the frame that ended at game time `time` is done; returns once the device has
    // rendered every block that starts before `nextTime` (the next frame's time).
    void FrameDone(double time, double nextTime);

    bool deviceOpen() const { return device_ != 0 && !devicePaused_; }
    // How many times the device has been opened, for tests.
    int deviceOpens() const { return opens_; }
    // Seconds of silence after which the device closes.
    static constexpr double IDLE_SECONDS = 0.5;

protected:
    void Wake() override;

private:
    explicit MixerAudio(bool recording);
    bool OpenDevice(std::string* error);
    void CloseDevice();
    static void Callback(void* self, Uint8* stream, int len);

    const bool recording_;
    SDL_AudioDeviceID device_ = 0;
    bool devicePaused_ = false;
    int opens_ = 0;
    int blockFrames_ = 0;
    // Written by the device thread only.
    long long idleFrames_ = 0;
    std::atomic<bool> idleNoticePosted_{false};
    static Uint32 idleEvent_;
    // Recording lockstep.
    std::mutex stepMutex_;
    std::condition_variable stepped_;
    double nextFrame_ = -1;  // game time of the next frame to run
    long long blocksDone_ = 0;
    bool finishing_ = false;
};

}  // namespace engine
