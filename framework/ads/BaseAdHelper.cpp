// The request builder of the advertising helpers.
#include "framework/ads/BaseAdHelper.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/Platform.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::services::ads {

using debug::Log;

// Builds a plain request, or in test mode one that carries this device's identifier in upper case,
// for example "ab12" as "AB12".
engine::AdRequest BaseAdHelper::CreateAdRequest() {
    engine::AdRequest::Builder builder;
    if (!_isTest) return builder.Build();
    std::string device = engine::Platform::Device().DeviceUniqueIdentifier();
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF.
    std::transform(device.begin(), device.end(), device.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Log::D("BaseAdHelper.CreateAdRequest", "test device = " + device);
    return builder.AddTestDevice(device).Build();
}

}  // namespace org::velmora::framework::services::ads
