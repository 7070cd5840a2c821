// The start sequence: console, log, localization, bundle lookup, then the selected services.
#include "framework/bootstrap/AppStart.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "framework/ads/DemoAdsView.h"
#include "framework/ads/ServiceAds.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAnalytics.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceLeaderboards.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServicePushNotifications.h"
#include "framework/services/ServiceTimers.h"
#include "framework/services/SoundsData.h"

namespace org::velmora::framework {

using debug::Log;
using services::ServiceAds;
using services::ServiceAnalytics;
using services::ServiceAudio;
using services::ServiceLeaderboards;
using services::ServiceLocalization;
using services::ServicePushNotifications;
using services::ServiceTimers;

void AppStart::Awake() {
    if (_instance && _instance != this) {
        // The first bootstrap lives for the whole run; a later copy goes with its object.
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    Init();
}

void AppStart::OnDestroy() {
    if (_instance != this) return;
    _instance = nullptr;
    // The run ends with the first bootstrap: the sound set's clips go now, while the audio
    // backend that plays them still exists.
    if (ServiceAudio::HasInstance()) ServiceAudio::Instance().ReleaseSounds();
}

void AppStart::Init() {
    // The console comes first because Log::Init looks it up.
    if (_isDegub && _debugViewTemplate) engine::Instantiate(_debugViewTemplate, gameObject());
    Log::Init();
    // Localization starts whatever the configuration lookup below finds.
    ServiceLocalization::Instance().Init(_localizationsData);

    if (!_appsData) {
        Log::E("AppStart.Start", "AppsData in null");
        return;
    }
    std::string bundle = engine::Platform::Device().ApplicationIdentifier();
    _currentApp = _appsData->Find(bundle);
    if (!_currentApp) {
        Log::E("AppStart.Start", "Not find current app data for bundle = " + bundle);
        return;
    }
    const AppData& entry = *_currentApp;
    bool android = engine::Platform::Device().Runtime() == engine::RuntimePlatform::Android;
    const AppPlatformData& platform = android ? entry.Android : entry.IOS;

    if (_ads) {
        ServiceAds::Instance().Init(&entry.Ads);
        // The desktop's demo ads are drawn by the game, over every scene.
        services::ads::DemoAdsView::CreateIfDemo();
    }
    if (_analytics)
        ServiceAnalytics::Instance().Init(&entry.Android.Analytics, &entry.IOS.Analytics);
    if (_leaderboards) ServiceLeaderboards::Instance().Init(&platform.Leaderboard);
    if (_audio) {
        ServiceAudio::Instance().Init();
        if (_soundsData) ServiceAudio::Instance().InitSoundsData(_soundsData.get(), gameObject());
    }
    if (_timers) gameObject()->AddComponent<ServiceTimers>();
    if (_localPushes) {
        auto* pushes = gameObject()->AddComponent<ServicePushNotifications>();
        pushes->Init(&entry.LocalPushes);
    }
    Log::S("AppStart.Init",
           "Started " + bundle + " on " + engine::Platform::Device().PlatformName());
}

}  // namespace org::velmora::framework
