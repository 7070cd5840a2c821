// The platform service registry and its desktop defaults.
#include "engine/platform/Platform.h"

#include "engine/core/Debug.h"
#include "engine/platform/DemoAds.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/JsonPreferences.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

// Keeps one slot per platform service in a single static Services object, which every getter and
// setter reaches through Current(). A getter passes its slot to GetOrMake, which makes the desktop
// default only when the slot is empty; a setter moves its argument into the same slot and so
// destroys the service it held. Members are destroyed in reverse order of declaration, so at exit
// analytics goes before the device whose clock it reads, and preferences go last.
struct Services {
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<IDevice> device;
    std::unique_ptr<IScreen> screen;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IUrlOpener> urlOpener;
    std::unique_ptr<IAdsSdk> ads;
    std::unique_ptr<IClipboard> clipboard;
};

Services& Current() {
    // The log is made first so that it outlives the services: a store that writes on its way
    // out at exit may still have to report a failure.
    Debug::OnLogMessage();
    static Services services;
    return services;
}

// The slot is filled only after `make` returns: if it throws, the slot stays empty and the next
// call tries again. For the same reason `make` must not ask for its own service, or it would
// recurse.
template <typename T, typename Make>
T& GetOrMake(std::unique_ptr<T>& slot, Make make) {
    if (!slot) slot = make();
    return *slot;
}

}  // namespace

IPreferences& Platform::Preferences() {
    return GetOrMake(Current().preferences,
                     [] { return std::make_unique<JsonPreferences>(Storage::DataFolder()); });
}
void Platform::SetPreferences(std::unique_ptr<IPreferences> preferences) {
    // The new pointer is in the slot before the old store is destroyed, so a lookup during that
    // destructor already gets the new one.
    Current().preferences = std::move(preferences);
}

IDevice& Platform::Device() {
    return GetOrMake(Current().device,
                     [] { return std::make_unique<DesktopDevice>(Storage::DataFolder()); });
}
void Platform::SetDevice(std::unique_ptr<IDevice> device) {
    Current().device = std::move(device);
}

IScreen& Platform::Screen() {
    return GetOrMake(Current().screen, [] { return std::make_unique<WindowScreen>(); });
}
void Platform::SetScreen(std::unique_ptr<IScreen> screen) {
    // OnChanged subscribers live in the screen object and go with it; listeners must subscribe
    // again on the new screen.
    Current().screen = std::move(screen);
}

IHaptics& Platform::Haptics() {
    return GetOrMake(Current().haptics, [] { return std::make_unique<DesktopHaptics>(); });
}
void Platform::SetHaptics(std::unique_ptr<IHaptics> haptics) {
    Current().haptics = std::move(haptics);
}

IAnalytics& Platform::Analytics() {
    // The clock looks the device up at each reading instead of keeping a reference, which
    // SetDevice would leave dangling.
    return GetOrMake(Current().analytics, [] {
        // Timed by the current device, so a test clock on the device also times the events.
        return std::make_unique<JsonLinesAnalytics>(Storage::DataFolder(),
                                                    [] { return Platform::Device().UtcNow(); });
    });
}
void Platform::SetAnalytics(std::unique_ptr<IAnalytics> analytics) {
    Current().analytics = std::move(analytics);
}

IAdsSdk& Platform::Ads() {
    return GetOrMake(Current().ads, [] { return std::make_unique<DemoAds>(); });
}
void Platform::SetAds(std::unique_ptr<IAdsSdk> ads) {
    Current().ads = std::move(ads);
}

IUrlOpener& Platform::UrlOpener() {
    return GetOrMake(Current().urlOpener, [] { return std::make_unique<NoUrlOpener>(); });
}
void Platform::SetUrlOpener(std::unique_ptr<IUrlOpener> opener) {
    Current().urlOpener = std::move(opener);
}

IClipboard& Platform::Clipboard() {
    return GetOrMake(Current().clipboard, [] { return std::make_unique<MemoryClipboard>(); });
}
void Platform::SetClipboard(std::unique_ptr<IClipboard> clipboard) {
    Current().clipboard = std::move(clipboard);
}

void Platform::ResetForTests() {
    auto& s = Current();
    s.clipboard.reset();
    s.ads.reset();
    // Analytics goes before the device: a time reading afterwards would make a default device in
    // the emptied slot.
    s.analytics.reset();
    s.urlOpener.reset();
    s.haptics.reset();
    s.screen.reset();
    s.device.reset();
    s.preferences.reset();
}

}  // namespace engine
