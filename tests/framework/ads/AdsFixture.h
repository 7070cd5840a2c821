// A framework world whose advertising SDK is the recording double, with a small configuration:
// a bottom banner, one interstitial and the rewarded placements "Lamps" and "UnlockLevel".
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAds.h"
#include "framework/ads/ServiceAds.h"
#include "framework/bootstrap/AdsData.h"
#include "tests/support/GameFixture.h"

namespace gmtest {

class AdsFixture : public GameFixture {
protected:
    using ServiceAds = org::velmora::framework::services::ServiceAds;

    void SetUp() override {
        GameFixture::SetUp();
        ServiceAds::ResetInstance();
        auto sdk = std::make_unique<engine::RecordingAds>();
        this->sdk = sdk.get();
        engine::Platform::SetAds(std::move(sdk));
        data.IsTest = false;
        data.Banner.IsAvailable = true;
        data.Banner.IsBannerTop = false;
        data.Banner.Ads = {Unit("Banner", "banner-android", "banner-ios")};
        data.Insterstitial.IsAvailable = true;
        data.Insterstitial.Ads = {Unit("Interstitial", "inter-android", "inter-ios")};
        data.Reward.IsAvailable = true;
        data.Reward.Ads = {Unit("Lamps", "lamps-android", "lamps-ios"),
                           Unit("UnlockLevel", "unlock-android", "unlock-ios")};
    }
    void TearDown() override {
        ServiceAds::ResetInstance();
        GameFixture::TearDown();
    }

    static AdIdData Unit(std::string name, std::string android, std::string ios) {
        AdIdData unit;
        unit.Name = std::move(name);
        unit.IdAndroid = std::move(android);
        unit.IdIOS = std::move(ios);
        return unit;
    }

    ServiceAds& Ads() { return ServiceAds::Instance(); }
    // Init with the fixture's configuration (change `data` first to vary it).
    ServiceAds& Started() {
        Ads().Init(&data);
        return Ads();
    }
    engine::RecordingAds::Rewarded& Rewarded(const std::string& unitId) {
        auto* ad = sdk->LastRewarded(unitId);
        EXPECT_NE(ad, nullptr) << unitId;
        return *ad;
    }

    AdsData data;
    engine::RecordingAds* sdk = nullptr;
};

}  // namespace gmtest
