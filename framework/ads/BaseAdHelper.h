// Base of the advertising helpers: test mode and the request it builds.
#pragma once

#include <functional>

#include "engine/platform/Ads.h"

namespace org::velmora::framework::services::ads {

// A no-argument action handed to an ad; empty means none.
using AdAction = std::function<void()>;

class BaseAdHelper {
public:
    explicit BaseAdHelper(bool isTest) : _isTest(isTest) {}
    virtual ~BaseAdHelper() = default;
    BaseAdHelper(const BaseAdHelper&) = delete;
    BaseAdHelper& operator=(const BaseAdHelper&) = delete;

    // A plain request, or in test mode one that registers this device as a test device.
    engine::AdRequest CreateAdRequest();

protected:
    bool _isTest = false;
};

}  // namespace org::velmora::framework::services::ads
