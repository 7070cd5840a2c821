// The SDL audio device behind the software mixer: opened on the first sound, closed after a
// moment of silence (a paused SDL2 device still wakes its thread for every block), and the
// lockstep recorder on SDL's disk driver.
#include "engine/sdl/MixerAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

Uint32 MixerAudio::idleEvent_ = 0;

namespace {
#ifdef __EMSCRIPTEN__
// The browser calls back on the page's only thread; a larger block keeps slow phones fed.
constexpr int kBlockFrames = 1024;
#else
// 11.6 ms: a mark's sound follows the finger within a frame.
constexpr int kBlockFrames = 512;
#endif
}  // namespace

MixerAudio::MixerAudio(bool recording) : MixingAudioBackend(FREQUENCY), recording_(recording) {
    if (!idleEvent_) idleEvent_ = SDL_RegisterEvents(1);
}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(false));
    if (!audio->OpenDevice(&error)) {
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Nothing plays yet: give the device back until the first sound.
    audio->CloseDevice();
    return audio;
}

std::unique_ptr<MixerAudio> MixerAudio::OpenRecording(const std::filesystem::path& file,
                                                      std::string& error) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    // No real-time pacing: the frames set the pace.
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no disk audio driver (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(true));
    if (!audio->OpenDevice(&error)) {
        audio.reset();
        return nullptr;
    }
    return audio;
}

MixerAudio::~MixerAudio() {
    {
        std::lock_guard lock(stepMutex_);
        finishing_ = true;
    }
    stepped_.notify_all();
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (&AudioBackend::Current() == this) AudioBackend::Install(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::OpenDevice(std::string* error) {
    if (device_) {
        if (devicePaused_) SDL_PauseAudioDevice(device_, 0);
        devicePaused_ = false;
        return true;
    }
    SDL_AudioSpec want{};
    want.freq = FREQUENCY;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &MixerAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, and the mixer's format
    // is always the same.
    idleFrames_ = 0;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        if (error) *error = std::string("cannot open the sound device (") + SDL_GetError() + ")";
        return false;
    }
    blockFrames_ = have.samples > 0 ? have.samples : kBlockFrames;
    ++opens_;
    devicePaused_ = false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void MixerAudio::CloseDevice() {
    if (!device_ || recording_) return;
#ifdef __EMSCRIPTEN__
    // Closing would close the page's audio context, which only a touch may start again.
    SDL_PauseAudioDevice(device_, 1);
    devicePaused_ = true;
#else
    SDL_CloseAudioDevice(device_);
    device_ = 0;
#endif
}

void MixerAudio::Wake() {
    if (!device_ || devicePaused_) OpenDevice(nullptr);
}

void MixerAudio::HandleEvent(const SDL_Event& e) {
    if (!idleEvent_ || e.type != idleEvent_) return;
    if (Silent()) CloseDevice();
    idleNoticePosted_ = false;
}

void MixerAudio::FrameDone(double time, double nextTime) {
    if (!recording_) return;
    std::unique_lock lock(stepMutex_);
    (void)time;
    nextFrame_ = nextTime;
    stepped_.notify_all();
    const auto needed =
        static_cast<long long>(std::ceil(nextTime * FREQUENCY / std::max(blockFrames_, 1) - 1e-9));
    // A device thread that died would hold the game forever; a few seconds is plenty.
    stepped_.wait_for(lock, std::chrono::seconds(5),
                      [&] { return finishing_ || blocksDone_ >= needed; });
}

void MixerAudio::Callback(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<MixerAudio*>(self);
    const int frames = len / static_cast<int>(2 * sizeof(float));
    auto* out = reinterpret_cast<float*>(stream);
    if (audio->recording_) {
        std::unique_lock lock(audio->stepMutex_);
        const double start =
            static_cast<double>(audio->blocksDone_) * frames / static_cast<double>(FREQUENCY);
        audio->stepped_.wait_for(lock, std::chrono::seconds(5), [&] {
            // Every frame up to the block's start has run: the block holds what they played.
            return audio->finishing_ || audio->nextFrame_ > start + 1e-9;
        });
        lock.unlock();
        audio->Render(out, frames);
        lock.lock();
        ++audio->blocksDone_;
        audio->stepped_.notify_all();
        return;
    }
    audio->Render(out, frames);
    if (!audio->Silent()) {
        audio->idleFrames_ = 0;
        return;
    }
    audio->idleFrames_ += frames;
    if (audio->idleFrames_ >= static_cast<long long>(IDLE_SECONDS * FREQUENCY) &&
        !audio->idleNoticePosted_.exchange(true)) {
        SDL_Event e{};
        e.type = idleEvent_;
        SDL_PushEvent(&e);
    }
}

}  // namespace engine
