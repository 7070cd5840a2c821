// The start sequence: one live bootstrap, the bundle lookup and its two errors, the switches,
// the sound set, the console before the log, and events reaching the analytics file.
#include "framework/bootstrap/AppStart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "framework/bootstrap/FrameworkReset.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServicePushNotifications.h"
#include "framework/services/SoundItem.h"
#include "framework/services/SoundsData.h"
#include "framework/services/TrackersController.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::AppStart;
using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::ServiceLocalization;
using org::velmora::framework::services::ServicePushNotifications;

namespace {

// Runs the bootstrap with different switches and data and checks which services start, what is
// logged and what outlives it. The start has finished by the time Make() returns, so tests read
// the results straight away. Services are shared by the whole process, so a test that starts a
// second independent bootstrap first destroys the old one, steps the world and forgets the
// services. Two entries here share one bundle and differ in their push settings, which makes the
// choice between them visible.
constexpr const char* kApps = R"({"_appsData": [
    {"Name": "other", "AppBundle": "org.velmora.other"},
    {"Name": "first", "AppBundle": "org.velmora.gridmark",
     "LocalPushes": {"CountSecondsInHour": 60}},
    {"Name": "second", "AppBundle": "org.velmora.gridmark"}]})";

class AppStartTest : public gmtest::GameFixture {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so tests can rely on `apps` not
    // being null.
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        apps = AppsData::FromJson(kApps, "apps.json", &error);
        ASSERT_TRUE(apps) << error;
    }
    // A bootstrap whose scene-set fields are filled before it wakes, as a scene build does.
    AppStart* Make(const std::function<void(AppStart&)>& configure, const char* name = "App") {
        // The batch holds back waking until this function returns. Without it AddComponent would
        // wake the component before its data and switches were set.
        engine::World::Batch batch;
        auto* app = engine::GameObject::Create(name)->AddComponent<AppStart>();
        // Assigned before configure runs, so a test can still replace it, even with null.
        app->_appsData = apps;
        configure(*app);
        return app;
    }
    static void AllOn(AppStart& a) {
        a._ads = a._analytics = a._leaderboards = a._audio = a._timers = a._localPushes = true;
    }

    // English only, with one text.
    static std::shared_ptr<const org::velmora::framework::models::LocalizationsData> Languages() {
        using namespace org::velmora::framework::models;
        auto data = std::make_shared<LocalizationsData>();
        // Three underscores separate the key from its text, so looking up "hello" gives "Hello".
        data->Languages.push_back(
            {LanguageId::English, std::make_shared<TextAsset>(TextAsset{"en", "hello___Hello"})});
        return data;
    }

    std::shared_ptr<const AppsData> apps;
};

TEST_F(AppStartTest, WithoutAppsDataOnlyLoggingAndLocalizationRun) {
    Make([](AppStart& a) {
        AllOn(a);
        a._appsData = nullptr;
        a._localizationsData = Languages();
    });
    EXPECT_TRUE(Logged(LogType::ERROR, "AppStart.Start", "AppsData in null"));
    // Exactly one error: with its languages supplied, localization adds none of its own.
    EXPECT_EQ(CountLogs(LogType::ERROR), 1);
    EXPECT_EQ(ServiceLocalization::Instance().GetStrById("hello"), "Hello");
    EXPECT_GT(CountLogs(LogType::IDEA), 0);  // Log.Init ran
    // HasInstance() is asked because Instance() would create the service and spoil the check.
    EXPECT_FALSE(ServiceAudio::HasInstance());
    EXPECT_EQ(ServicePushNotifications::Instance(), nullptr);
}

TEST_F(AppStartTest, ABundleWithoutEntryIsReportedWhateverTheSwitches) {
    // The second bundle differs from a configured one only in upper and lower case, so the lookup
    // has to compare exactly.
    for (const char* bundle : {"org.velmora.missing", "Org.Velmora.Gridmark"}) {
        SCOPED_TRACE(bundle);
        // Each round needs a start of its own, with no service or log line left from the round
        // before.
        org::velmora::framework::ForgetFrameworkServices();
        Log::Logs.clear();
        device->applicationIdentifier = bundle;
        auto* app = Make([](AppStart&) {});  // every switch off
        EXPECT_TRUE(Logged(LogType::ERROR, "AppStart.Start",
                           std::string("Not find current app data for bundle = ") + bundle));
        EXPECT_EQ(app->currentApp(), nullptr);
        // The step lets the destruction finish. Otherwise the next round's bootstrap could meet a
        // live one and be removed as a later copy.
        engine::Destroy(app->gameObject());
        Step(1);
    }
}

TEST_F(AppStartTest, EverySwitchOnStartsItsServiceWithTheFirstMatchingEntry) {
    auto* app = Make([](AppStart& a) {
        AllOn(a);
        a._soundsData = SoundsData::CreateDefault();
        a._localizationsData = Languages();
    });
    ASSERT_EQ(AppStart::Instance(), app);
    ASSERT_NE(app->currentApp(), nullptr);
    // Both "first" and "second" carry the running bundle. The 60 checked below exists only in
    // "first"; "second" has no push settings and would give the default of 3600.
    EXPECT_EQ(app->currentApp()->Name, "first");
    EXPECT_TRUE(Logged(LogType::NOT_IMPLEMENTED, "ServiceAnalytics.Init", ""));
    EXPECT_TRUE(ServiceAudio::HasInstance());
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAudio", "IsSound = True"));
    auto* pushes = app->GetComponent<ServicePushNotifications>();
    ASSERT_NE(pushes, nullptr);
    EXPECT_EQ(ServicePushNotifications::Instance(), pushes);
    // Addresses are compared, so the service points into the entry and holds no copy. The
    // configuration must therefore live as long as the service.
    EXPECT_EQ(pushes->data(), &app->currentApp()->LocalPushes);
    EXPECT_EQ(pushes->data()->CountSecondsInHour, 60);
    EXPECT_EQ(CountLogs(LogType::ERROR), 0);

    // The registered set makes the click sound, its player living under the bootstrap.
    ServiceAudio::Instance().PlaySound("click", 1);
    // The player is looked up only after PlaySound, which is what makes it.
    SoundItem* player = ServiceAudio::Instance().FindItem("click");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject()->parent(), app->gameObject());
    EXPECT_TRUE(player->_audioSource->isPlaying());
    EXPECT_EQ(audio.playCount(), 1);

    // When the run's bootstrap goes, its sound set goes with it.
    engine::Destroy(app->gameObject());
    Step(1);
    // The audio service itself is still there and can be called; with its set gone, the same sound
    // id now ends in an error.
    ServiceAudio::Instance().PlaySound("click", 1);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAudio.PlaySound",
                       "Fail play sounds click -> sound not find in soundData"));
}

TEST_F(AppStartTest, WithEverySwitchOffNoServiceStarts) {
    auto* app = Make([](AppStart&) {});
    // The entry is looked up even when no switch needs it.
    EXPECT_NE(app->currentApp(), nullptr);
    // Localization is started even without its data, and says so.
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceLocalization.Init", "data is null"));
    EXPECT_FALSE(ServiceLocalization::Instance().isInit());
    // This has to come before the Vibration call below, which creates the service through
    // Instance().
    EXPECT_FALSE(ServiceAudio::HasInstance());
    EXPECT_FALSE(Logged(LogType::NOT_IMPLEMENTED, "ServiceAnalytics.Init", ""));
    EXPECT_EQ(app->GetComponent<ServicePushNotifications>(), nullptr);
    // Created on first use by anything else.
    ServiceAudio::Instance().Vibration(org::velmora::framework::services::VibrationType::LIGHT);
    EXPECT_EQ(haptics->played().size(), 1u);
}

TEST_F(AppStartTest, ALaterBootstrapGoesAtOnceAndTheFirstSurvivesSceneChanges) {
    auto* first = Make([](AppStart& a) { a._audio = true; });
    auto* audioService = &ServiceAudio::Instance();
    // The scene builder captures its own shared pointer, so the data stays alive for as long as
    // the builder is registered.
    std::shared_ptr<const AppsData> keep = apps;
    world.scenes().AddToBuild("scenes/Next.scene", [keep](engine::Scene& scene) {
        auto* app = scene.CreateRoot("App")->AddComponent<AppStart>();
        app->_appsData = keep;
        app->_audio = true;
    });
    // Counted before the change, so the last check shows that a duplicate bootstrap goes without
    // logging an error.
    int errorsBefore = CountLogs(LogType::ERROR);
    world.scenes().LoadScene("Next");
    // The requested load is applied here, and the step after it lets the duplicate's removal
    // finish before the checks look for it.
    world.scenes().ApplySceneRequests();
    Step(1);
    EXPECT_EQ(AppStart::Instance(), first);
    EXPECT_FALSE(first->destroyed());
    // The first bootstrap sits in the persistent scene, which is how it outlives the change of the
    // active one.
    EXPECT_EQ(first->gameObject()->scene(), &world.scenes().persistentScene());
    EXPECT_EQ(world.scenes().GetActiveScene()->Find("App"), nullptr);  // the copy's object is gone
    EXPECT_EQ(&ServiceAudio::Instance(), audioService);
    EXPECT_EQ(CountLogs(LogType::ERROR), errorsBefore);
}

TEST_F(AppStartTest, TheConsoleIsMadeBeforeTheLogStartsAndOnlyWhenAskedFor) {
    // No count can be -1, so a template that never ran is told apart from one that ran while the
    // log held no lines.
    int ideasWhenBuilt = -1;
    auto console = [&](engine::GameObject& parent) -> engine::Component* {
        ideasWhenBuilt = CountLogs(LogType::IDEA);
        // The template only has to return some component on a child object; the audio source
        // stands for a real console view.
        return engine::GameObject::Create("Console", &parent)->AddComponent<engine::AudioSource>();
    };
    auto* off = Make([&](AppStart& a) { a._debugViewTemplate = console; });
    EXPECT_EQ(off->gameObject()->Find("Console"), nullptr);
    engine::Destroy(off->gameObject());
    Step(1);
    org::velmora::framework::ForgetFrameworkServices();
    // The first start has already written IDEA lines. Left in place, they would make the count
    // taken inside the template more than 0.
    Log::Logs.clear();

    auto* on = Make([&](AppStart& a) {
        a._debugViewTemplate = console;
        a._isDegub = true;
    });
    EXPECT_NE(on->gameObject()->Find("Console"), nullptr);
    EXPECT_EQ(ideasWhenBuilt, 0);
    EXPECT_GT(CountLogs(LogType::IDEA), 0);
}

TEST_F(AppStartTest, TrackedEventsBecomeLinesOfTheAnalyticsFile) {
    const auto& dir = dataFolder;
    engine::Platform::SetAnalytics(std::make_unique<engine::JsonLinesAnalytics>(dir));
    TrackersController::ChangeTheme("DARK");
    TrackersController::WinLevel();
    // The file is read while the analytics object is still installed, so each event must have
    // reached the disk by the time its call returned.
    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // Two events give two lines and nothing more.
    EXPECT_FALSE(std::getline(in, extra));
    // Fields are searched for as text, so their order within a line does not matter.
    EXPECT_NE(first.find(R"("event":"change_theme")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("theme":"DARK")"), std::string::npos) << first;
    EXPECT_NE(second.find(R"("event":"win_level")"), std::string::npos) << second;
}

}  // namespace
