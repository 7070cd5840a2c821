// Banner configuration: whether there is one, its first edge and its unit.
#pragma once

#include <vector>

#include "framework/bootstrap/AdIdData.h"

struct BannerAdData {
    bool IsAvailable = false;
    // Top edge when true, bottom when false.
    bool IsBannerTop = false;
    // Only the first unit is used.
    std::vector<AdIdData> Ads;
};
