// Named sounds through reusable players, the audio switches, and vibration by type.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "framework/services/SoundData.h"
#include "framework/services/VibrationType.h"

class SoundItem;
class SoundsData;

namespace org::velmora::framework::services {

class ServiceAudio {
public:
    static constexpr std::string_view SOUND_KEY = "IsSound";
    static constexpr std::string_view MUSIC_KEY = "IsMusic";

    // The one audio service; made on first use, loading its two stored switches.
    static ServiceAudio& Instance();
    // Whether the service has been made (players ask before telling it they are gone).
    static bool HasInstance() { return _instance != nullptr; }
    // Drops the service; the next Instance() starts afresh (tests).
    static void ResetInstance();

    // Called by the bootstrap; the work is done when the service is made.
    void Init();
    // Registers a sound set and the object new players are placed under.
    void InitSoundsData(const SoundsData* data, engine::GameObject* container);
    // Plays one registered sound through its own player, made on its first play.
    void PlaySound(std::string_view id, float pitch);
    // Stops the player of one sound; nothing when it never played.
    void StopSound(std::string_view id);
    // A screen's music: stops every other music player and plays `id` unless it is playing
    // already (going back to a screen keeps its loop going, at its own pitch).
    void PlayMusic(std::string_view id);
    // Whether the player of `id` is sounding now.
    bool IsPlaying(std::string_view id) const;

    bool IsSound() const { return _isSoundEnable; }
    // Switches sound effects on or off at once on every player, and stores it.
    void SetIsSound(bool value);
    bool IsMusic() const { return _isMusicEnable; }
    // Switches music on or off at once on every player, and stores it.
    void SetIsMusic(bool value);
    // Activates or deactivates every player of one kind; none is restarted.
    void ChangeStateSounds(bool isMusic, bool state);
    // Stores both audio switches.
    void Save();

    // One haptic effect, unless the player switched vibration off in the settings.
    void Vibration(VibrationType type);

    // A player is being destroyed: forget it so its id gets a new one.
    void ForgetItem(const SoundItem* item);
    // The player container is being destroyed: no player can be made until a new one is given.
    void ForgetContainer(const engine::GameObject* container);

    // Forgets every registered sound and the player template, so no clip outlives the run's
    // audio device (the bootstrap calls it when it goes).
    void ReleaseSounds();

    // The player of an id, or null (tests and tools).
    SoundItem* FindItem(std::string_view id) const;

private:
    ServiceAudio();

    bool _isSoundEnable;
    bool _isMusicEnable;
    std::map<std::string, SoundItem*, std::less<>> _items;
    std::map<std::string, SoundData, std::less<>> _sounds;
    engine::Prefab<SoundItem> _templateSoundItem;
    engine::GameObject* _container = nullptr;

    static std::unique_ptr<ServiceAudio> _instance;
};

}  // namespace org::velmora::framework::services
