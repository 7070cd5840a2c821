// Splash scene: the three run-wide components, each on its own root object.
#include "scenes/SplashScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Storage.h"
#include "framework/bootstrap/AppStart.h"
#include "framework/bootstrap/AppsData.h"
#include "framework/bootstrap/LocalizationsDataLoader.h"
#include "framework/debug/DebugConsolePrefab.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/SoundsData.h"
#include "model/LevelsController.h"
#include "model/import/LevelsConvector.h"
#include "selection/ThemesController.h"
#include "selection/ThemesData.h"

namespace scenes {

using org::velmora::framework::AppStart;
using org::velmora::framework::debug::Log;

void BuildSplashScene(engine::Scene& scene, const SplashOptions& options) {
    // The bootstrap goes first: the catalogue and the themes log through the Log it starts.
    auto* app = scene.CreateRoot("AppStart")->AddComponent<AppStart>();
    std::string error;
    app->_appsData = AppsData::LoadFile(AppsData::DefaultPath(), &error);
    if (!app->_appsData) {
        // Reported once the log is up; the bootstrap itself then reports the missing asset.
        Log::E("SplashScene.AppsData", error);
    }
    app->_localizationsData = org::velmora::framework::LocalizationsDataLoader::LoadDefault(&error);
    if (!app->_localizationsData) Log::E("SplashScene.LocalizationsData", error);
    app->_soundsData = SoundsData::CreateDefault();
    app->_debugViewTemplate = [](engine::GameObject&) -> engine::Component* {
        // The console lives on its own top-most canvas, kept across scene changes.
        return org::velmora::framework::debug::CreateDebugConsole();
    };
    app->_isDegub = options.debugConsole;
    app->_ads = true;
    app->_analytics = true;
    app->_leaderboards = true;
    app->_audio = true;
    app->_timers = true;
    app->_localPushes = true;

    // The player hears of progress that cannot be saved and of a damaged save set aside; the
    // catalogue reports while it loads, so this listens before it is made.
    static const int kNoticeOwner = 0;
    LevelsController::OnStorageProblem().Remove(&kNoticeOwner);
    LevelsController::OnStorageProblem().Add(&kNoticeOwner, [](const StorageProblem& problem) {
        using org::velmora::framework::services::ServiceNotice;
        if (problem.kind == StorageProblem::Kind::DamagedFileSetAside)
            ServiceNotice::Instance().Show("notice_damaged_save", {problem.keptAs});
        else
            ServiceNotice::Instance().Show("notice_cannot_save", {problem.reason, problem.folder});
    });

    auto* levels = scene.CreateRoot("LevelsController")->AddComponent<LevelsController>();
    LevelsConvector::ImportInto(*levels, engine::Storage::ContentFolder());

    auto* themes = scene.CreateRoot("ThemesController")->AddComponent<ThemesController>();
    themes->_themes = ThemesData::LoadOrBuiltIn(ThemesData::DefaultPath())->_themes;
}

}  // namespace scenes
