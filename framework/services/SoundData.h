// One entry of a sound set: its id, its clip, and how it plays.
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

// Copied by value; the clip is shared so a copy stays playable however long it is kept.
struct SoundData {
    std::string Id;
    std::shared_ptr<engine::AudioClip> Clip;
    bool Loop = false;
    // Music when true, a sound effect when false.
    bool IsMusic = false;
};
