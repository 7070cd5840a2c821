// Advertising configuration of one application.
#pragma once

#include <string>

#include "framework/bootstrap/AdData.h"
#include "framework/bootstrap/BannerAdData.h"

struct AdsData {
    bool IsTest = false;
    BannerAdData Banner;
    AdData Insterstitial;
    AdData Reward;
    // Application id for a second advertising network; kept, not used.
    std::string AltNetworkAppId;
};
