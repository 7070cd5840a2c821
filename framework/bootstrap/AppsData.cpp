// Reading the application entries from JSON, field by field under the records' own names.
#include "framework/bootstrap/AppsData.h"

#include "engine/platform/Storage.h"
#include "framework/bootstrap/ConfigJson.h"

using org::velmora::framework::ConfigError;
using org::velmora::framework::ConfigObject;

namespace {

// Turns configuration text into AppData entries and finds the one for a given bundle. LoadFile
// reads the file and hands its text to FromJson, which builds the list by calling ReadApp on each
// array item; ReadApp descends through the smaller readers, which fill the nested records in
// place. Keys are spelled exactly as the fields, so renaming a key here means changing the
// configuration files too.
void ReadAdIds(ConfigObject& o, std::vector<AdIdData>& out) {
    o.ObjectArray("Ads", [&](ConfigObject& item, std::size_t) {
        AdIdData id;
        item.String("Name", id.Name);
        item.String("IdAndroid", id.IdAndroid);
        item.String("IdIOS", id.IdIOS);
        out.push_back(std::move(id));
    });
}

void ReadAdData(ConfigObject& o, AdData& out) {
    o.Bool("IsAvailable", out.IsAvailable);
    ReadAdIds(o, out.Ads);
}

void ReadAds(ConfigObject& o, AdsData& out) {
    o.Bool("IsTest", out.IsTest);
    // Read field by field because the banner has IsBannerTop besides what ReadAdData covers; the
    // unit list still goes through ReadAdIds.
    o.Object("Banner", [&](ConfigObject& b) {
        b.Bool("IsAvailable", out.Banner.IsAvailable);
        b.Bool("IsBannerTop", out.Banner.IsBannerTop);
        ReadAdIds(b, out.Banner.Ads);
    });
    // The key keeps the field's spelling, 'Insterstitial', and the file must use the same.
    o.Object("Insterstitial", [&](ConfigObject& i) { ReadAdData(i, out.Insterstitial); });
    o.Object("Reward", [&](ConfigObject& r) { ReadAdData(r, out.Reward); });
    o.String("AltNetworkAppId", out.AltNetworkAppId);
}

void ReadLocalPushes(ConfigObject& o, LocalPushesData& out) {
    o.Bool("IsTest", out.IsTest);
    o.Int32("CountSecondsInHour", out.CountSecondsInHour);
    o.ObjectArray("LocalPushes", [&](ConfigObject& item, std::size_t) {
        LocalPushData push;
        item.String("Name", push.Name);
        item.Float("Minutes", push.Minutes);
        item.String("Title", push.Title);
        item.String("Description", push.Description);
        out.LocalPushes.push_back(std::move(push));
    });
}

// Serves both the Android and the IOS object, so a key added here is looked up in both.
void ReadPlatform(ConfigObject& o, AppPlatformData& out) {
    o.String("IconBg", out.IconBg);
    o.String("IconMain", out.IconMain);
    o.Object("Leaderboard", [&](ConfigObject& l) {
        l.String("TimeLeaderboard", out.Leaderboard.TimeLeaderboard);
        l.String("StepsLeaderboard", out.Leaderboard.StepsLeaderboard);
    });
    o.Object("Analytics", [&](ConfigObject& a) { a.String("FlurryId", out.Analytics.FlurryId); });
    o.String("AppleID", out.AppleID);
}

void ReadApp(ConfigObject& o, AppData& out) {
    o.String("Name", out.Name);
    o.String("AppBundle", out.AppBundle);
    o.String("Version", out.Version);
    o.Int32("VersionCode", out.VersionCode);
    o.StringArray("Scenes", out.Scenes);
    o.Object("Ads", [&](ConfigObject& a) { ReadAds(a, out.Ads); });
    o.Object("LocalPushes", [&](ConfigObject& l) { ReadLocalPushes(l, out.LocalPushes); });
    o.Object("Android", [&](ConfigObject& p) { ReadPlatform(p, out.Android); });
    o.Object("IOS", [&](ConfigObject& p) { ReadPlatform(p, out.IOS); });
    o.Bool("IsAvailable", out.IsAvailable);
    o.String("InstagramPage", out.InstagramPage);
    o.String("FacebookPage", out.FacebookPage);
}

}  // namespace

// Compares exactly, case included, and returns the first match, or null when there is none;
// IsAvailable is not consulted. The pointer leads into this object's own list, so it holds only
// while the AppsData lives and the list is unchanged. AppStart keeps the shared record next to the
// pointer it gets here.
const AppData* AppsData::Find(std::string_view bundle) const {
    for (const AppData& app : _appsData)
        if (app.AppBundle == bundle) return &app;
    return nullptr;
}

std::unique_ptr<AppsData> AppsData::FromJson(std::string_view text, std::string_view fileName,
                                             std::string* error) {
    return org::velmora::framework::BuildConfigRecord(text, fileName, error, [](ConfigObject& top) {
        auto data = std::make_unique<AppsData>();
        top.ObjectArray("_appsData", [&](ConfigObject& item, std::size_t) {
            // A fresh entry per item, so values from one application cannot carry over into the
            // next.
            AppData app;
            ReadApp(item, app);
            data->_appsData.push_back(std::move(app));
        });
        return data;
    });
}

std::unique_ptr<AppsData> AppsData::LoadFile(const std::filesystem::path& path,
                                             std::string* error) {
    // ReadConfigFile and FromJson get the same error pointer, so the caller has one place to look
    // whichever step fails.
    auto text = org::velmora::framework::ReadConfigFile(path, error);
    if (!text) return nullptr;
    return FromJson(*text, path.filename().string(), error);
}

std::filesystem::path AppsData::DefaultPath() {
    return engine::Storage::ContentFolder() / "config" / FILE_NAME;
}
