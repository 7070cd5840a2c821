// Plays a screen's music loop when its scene starts.
#pragma once

#include <string>

#include "engine/core/Component.h"

class SceneMusic : public engine::Component {
public:
    // Scene-set: the id of the music entry of the sound set.
    std::string _musicId;

protected:
    void Start() override;
};
