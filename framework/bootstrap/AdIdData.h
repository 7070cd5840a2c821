// One advertising unit: the placement name the game asks for and its ids per platform.
#pragma once

#include <string>

struct AdIdData {
    std::string Name = "Unknown name";
    std::string IdAndroid;
    std::string IdIOS;

    // The unit id the advertising helpers use.
    const std::string& Id() const { return IdAndroid; }
};
