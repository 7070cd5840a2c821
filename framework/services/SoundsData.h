// A sound set: the sounds the audio service can play and the template of its sound players.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "framework/services/SoundData.h"

class SoundItem;

class SoundsData {
public:
    std::vector<SoundData> _sounds;
    // Makes one sound player (a SoundItem wired to its audio source) under a parent.
    engine::Prefab<SoundItem> _template;

    const std::vector<SoundData>& Sounds() const { return _sounds; }
    const engine::Prefab<SoundItem>& Template() const { return _template; }

    // The game's own set: "click", synthesised in code, with players made by SoundItemPrefab.
    static std::unique_ptr<SoundsData> CreateDefault();
    // The standard sound player: an object "SoundItem" holding an AudioSource and a SoundItem.
    static SoundItem* SoundItemPrefab(engine::GameObject& parent);
};
