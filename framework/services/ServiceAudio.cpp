// Audio service: sound registry, player pool keyed by id, switches and the vibration table.
#include "framework/services/ServiceAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceSettings.h"
#include "framework/services/SoundItem.h"
#include "framework/services/SoundsData.h"

namespace org::velmora::framework::services {

using debug::Log;

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Lives on the player container and tells the service when the container goes away, so the
// service never places a player under a destroyed object.
class SoundsContainerGuard : public engine::Component {
protected:
    // HasInstance is asked first because Instance() would make a new service while the world is
    // being torn down.
    void OnDestroy() override {
        if (ServiceAudio::HasInstance()) ServiceAudio::Instance().ForgetContainer(gameObject());
    }
};

}  // namespace

std::unique_ptr<ServiceAudio> ServiceAudio::_instance;

ServiceAudio& ServiceAudio::Instance() {
    if (!_instance) _instance.reset(new ServiceAudio());
    return *_instance;
}

// Only the service's records go: the players are held as plain pointers, so their objects stay
// with the container they were placed under.
void ServiceAudio::ResetInstance() {
    _instance.reset();
}

// A switch that was never stored reads as 1 and so starts on; a stored value other than 1 reads as
// off.
ServiceAudio::ServiceAudio()
    : _isSoundEnable(engine::Preferences::GetInt(SOUND_KEY, 1) == 1),
      _isMusicEnable(engine::Preferences::GetInt(MUSIC_KEY, 1) == 1) {
    Log::D("ServiceAudio", std::string("IsSound = ") + BoolText(_isSoundEnable));
    Log::D("ServiceAudio", std::string("IsMusic = ") + BoolText(_isMusicEnable));
}

void ServiceAudio::Init() {}

// May be called more than once: registered sounds add up over the calls, while the container and,
// when data is given, the template are replaced by the latest.
void ServiceAudio::InitSoundsData(const SoundsData* data, engine::GameObject* container) {
    // Set before the data check, so a call with null data still changes where new players go. A
    // null container leaves existing players usable but lets no new one be made.
    _container = container;
    if (container && !container->GetComponent<SoundsContainerGuard>())
        container->AddComponent<SoundsContainerGuard>();
    if (!data) {
        Log::E("ServiceAudio.InitSoundsData", "Fail registr sounds data -> data is null");
        return;
    }
    _templateSoundItem = data->Template();
    for (const SoundData& sound : data->Sounds()) {
        // A bad entry is skipped on its own; the rest of the set is still registered.
        if (sound.Id.empty()) {
            Log::E("ServiceAudio.InitSoundsData",
                   "Fail registr sounds data -> id is null or empty");
            continue;
        }
        // A repeated id keeps its first entry, as a map insert does.
        _sounds.emplace(sound.Id, sound);
    }
}

// Looks the id up in the registry first, then reuses its player or makes one. Each id has one
// player, so playing the same id again goes to that same player instead of adding a second.
void ServiceAudio::PlaySound(std::string_view id, float pitch) {
    auto found = _sounds.find(id);
    if (found == _sounds.end()) {
        Log::E("ServiceAudio.PlaySound",
               "Fail play sounds " + std::string(id) + " -> sound not find in soundData");
        return;
    }
    SoundData entry = found->second;
    SoundItem* player = FindItem(id);
    if (!player) {
        // Template and container matter only for an id's first play; a player that already exists
        // goes on without them.
        if (!_templateSoundItem || !_container) {
            Log::E("ServiceAudio.PlaySound",
                   "Fail play sounds " + std::string(id) +
                       (_container ? " -> no sound player template" : " -> no sound container"));
            return;
        }
        player = engine::Instantiate(_templateSoundItem, _container);
        // Nothing is kept on failure, so the next play of this id tries to make the player again.
        if (!player) {
            Log::E("ServiceAudio.PlaySound",
                   "Fail play sounds " + std::string(id) + " -> sound player not created");
            return;
        }
        _items.emplace(std::string(id), player);
    }
    player->Play(entry, pitch);
    // The switch is applied on every play, by the kind of the entry. With sound off and music on,
    // an effect's object is set inactive and a music loop's active.
    player->gameObject()->SetActive(entry.IsMusic ? _isMusicEnable : _isSoundEnable);
}

void ServiceAudio::StopSound(std::string_view id) {
    // The player stays in the map, ready for the next PlaySound.
    if (SoundItem* player = FindItem(id)) player->Stop();
}

// The other loops are stopped before `id` is looked at, so an id that is not registered ends in
// silence and an error in the log.
void ServiceAudio::PlayMusic(std::string_view id) {
    for (auto& [other, player] : _items)
        if (player->IsMusic() && other != id) player->Stop();
    if (IsPlaying(id)) return;
    // With music switched off the player is made and left off; the switch starts it.
    PlaySound(id, 1);
}

bool ServiceAudio::IsPlaying(std::string_view id) const {
    const SoundItem* player = FindItem(id);
    // False too for an id that never played and for a player without an audio source.
    return player && player->_audioSource && player->_audioSource->isPlaying();
}

void ServiceAudio::SetIsSound(bool value) {
    _isSoundEnable = value;
    Log::D("ServiceAudio", std::string("Change sound = ") + BoolText(value));
    // The flag is set before this, so players made later follow the new value as well; this call
    // brings the existing ones into line.
    ChangeStateSounds(false, value);
    Save();
}

void ServiceAudio::SetIsMusic(bool value) {
    _isMusicEnable = value;
    Log::D("ServiceAudio", std::string("Change music = ") + BoolText(value));
    ChangeStateSounds(true, value);
    Save();
}

void ServiceAudio::ChangeStateSounds(bool isMusic, bool state) {
    for (auto& [id, player] : _items)
        if (player->IsMusic() == isMusic) player->gameObject()->SetActive(state);
}

// Writes 1 or 0 for both switches, whichever of them changed; the constructor takes just 1 as on.
void ServiceAudio::Save() {
    engine::Preferences::SetInt(SOUND_KEY, _isSoundEnable ? 1 : 0);
    engine::Preferences::SetInt(MUSIC_KEY, _isMusicEnable ? 1 : 0);
}

// Depends on the vibration setting alone; the sound and music switches have no say here.
void ServiceAudio::Vibration(VibrationType type) {
    if (!ServiceSettings::Instance().IsVibration()) return;
    auto& haptics = engine::Platform::Haptics();
    switch (type) {
        case VibrationType::WARNING:
            haptics.NotificationWarning();
            break;
        case VibrationType::FAILURE:
            haptics.NotificationFailure();
            break;
        case VibrationType::SUCCESS:
            haptics.NotificationSuccess();
            break;
        case VibrationType::LIGHT:
            haptics.LightImpact();
            break;
        case VibrationType::MEDIUM:
            haptics.MediumImpact();
            break;
        case VibrationType::HEAVY:
            haptics.HeavyImpact();
            break;
        case VibrationType::DEFAULT:
            haptics.DefaultHaptic();
            break;
        case VibrationType::VIBRATE:
            haptics.Vibrate();
            break;
        case VibrationType::SELECTION:
            haptics.Selection();
            break;
    }
    // Reached only when vibration is on, so the log lists the effects that were asked of the
    // platform.
    Log::S("ServiceAudio.Vibration", VibrationTypeName(type));
}

// Searches by pointer and never looks inside the item, so it can be called while the player is
// being destroyed.
void ServiceAudio::ForgetItem(const SoundItem* item) {
    std::erase_if(_items, [item](const auto& entry) { return entry.second == item; });
}

void ServiceAudio::ForgetContainer(const engine::GameObject* container) {
    // Compared first because a new container may already have been given: if B replaced A, the
    // late destruction of A must not clear B.
    if (_container == container) _container = nullptr;
}

// Players already made stay in the map, but PlaySound checks the registry first and refuses their
// ids until a set is registered again.
void ServiceAudio::ReleaseSounds() {
    _sounds.clear();
    _templateSoundItem = nullptr;
}

SoundItem* ServiceAudio::FindItem(std::string_view id) const {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : it->second;
}

}  // namespace org::velmora::framework::services
