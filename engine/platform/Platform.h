// The current implementation of every platform service; backends and tests swap them here.
#pragma once

#include <memory>

#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// Each service is made on first use with its desktop implementation (files in
// Storage::DataFolder() as it is at that moment), so set the data folder before using any.
// Replace a service only between frames: references handed out before stay valid only until the
// service is replaced. Setting nullptr returns to the default on the next use. Main thread only.
class Platform {
public:
    // Current preference store (default: JsonPreferences in the data folder).
    static IPreferences& Preferences();
    // Installs a preference store; the old one writes what it still holds, then goes.
    static void SetPreferences(std::unique_ptr<IPreferences> preferences);

    // Current device facts (default: DesktopDevice on the data folder).
    static IDevice& Device();
    static void SetDevice(std::unique_ptr<IDevice> device);

    // Current screen (default: a WindowScreen the backend feeds).
    static IScreen& Screen();
    static void SetScreen(std::unique_ptr<IScreen> screen);

    // Current haptics (default: DesktopHaptics).
    static IHaptics& Haptics();
    static void SetHaptics(std::unique_ptr<IHaptics> haptics);

    // Current analytics SDK (default: JsonLinesAnalytics in the data folder, timed by Device()).
    static IAnalytics& Analytics();
    static void SetAnalytics(std::unique_ptr<IAnalytics> analytics);

    // Current advertising SDK (default: DemoAds, which the game ticks and draws).
    static IAdsSdk& Ads();
    static void SetAds(std::unique_ptr<IAdsSdk> ads);

    // Current web-address opener (default: NoUrlOpener until a backend installs one).
    static IUrlOpener& UrlOpener();
    static void SetUrlOpener(std::unique_ptr<IUrlOpener> opener);

    // Current clipboard (default: MemoryClipboard until a backend installs the system's).
    static IClipboard& Clipboard();
    static void SetClipboard(std::unique_ptr<IClipboard> clipboard);

    // Drops every service (pending preferences are written first); the next use makes the
    // defaults again. Every test that swaps a service calls this when it ends.
    static void ResetForTests();
};

}  // namespace engine
