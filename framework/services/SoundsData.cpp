// The game's default sound set and its sound-player template.
#include "framework/services/SoundsData.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/services/SoundItem.h"

// Builds the default sound set: one non-looping effect plus the function that makes players for
// it. The caller owns the set.
std::unique_ptr<SoundsData> SoundsData::CreateDefault() {
    auto data = std::make_unique<SoundsData>();
    SoundData click;
    click.Id = "click";
    click.Clip = engine::AudioClip::MakeClick();
    data->_sounds.push_back(std::move(click));
    // Stores the function itself; no player exists until the template is called with a parent.
    data->_template = &SoundsData::SoundItemPrefab;
    return data;
}

SoundItem* SoundsData::SoundItemPrefab(engine::GameObject& parent) {
    auto* object = engine::GameObject::Create("SoundItem", &parent);
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* item = object->AddComponent<SoundItem>();
    // Without this source SoundItem::Play only logs an error.
    item->_audioSource = source;
    return item;
}
