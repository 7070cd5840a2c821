// Interstitial or rewarded-video configuration: whether it is used and its units.
#pragma once

#include <vector>

#include "framework/bootstrap/AdIdData.h"

struct AdData {
    bool IsAvailable = false;
    // Interstitials use the first unit; rewarded videos use every unit under its Name.
    std::vector<AdIdData> Ads;
};
