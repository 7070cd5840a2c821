// Configuration of one application bundle: its advertising, notifications and platform data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/bootstrap/AdsData.h"
#include "framework/bootstrap/AppPlatformData.h"
#include "framework/bootstrap/LocalPushesData.h"

struct AppData {
    // A label for people editing the file.
    std::string Name;
    // The application identifier this entry applies to, matched exactly.
    std::string AppBundle;
    std::string Version;
    std::int32_t VersionCode = 0;
    // Scene paths of the build; kept, not used at run time.
    std::vector<std::string> Scenes;
    AdsData Ads;
    LocalPushesData LocalPushes;
    // Used on Android.
    AppPlatformData Android;
    // Used on every other platform.
    AppPlatformData IOS;
    bool IsAvailable = false;
    // The maker's pages opened from the settings menu (web addresses).
    std::string InstagramPage;
    std::string FacebookPage;

    // Appends a banner unit with its defaults (for editing tools).
    void AddedNewBanner() { Ads.Banner.Ads.emplace_back(); }
};
