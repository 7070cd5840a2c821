// The one place that knows every framework singleton.
#include "framework/bootstrap/FrameworkReset.h"

#include "engine/platform/Platform.h"
#include "framework/ads/ServiceAds.h"
#include "framework/bootstrap/AppStart.h"
#include "framework/debug/Log.h"
#include "framework/scene/SceneLoader.h"
#include "framework/services/ServiceAnalytics.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceLeaderboards.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/ServiceSettings.h"
#include "framework/services/ServiceTrackers.h"

namespace org::velmora::framework {

// Drops the framework's shared state one singleton at a time. ForgetFrameworkServices covers the
// services, AppStart and the scene loader's statics; ResetFrameworkForTests runs it first, then
// clears the log and resets the platform. A new singleton needs its own line here, or its state
// carries over into the next run.
void ForgetFrameworkServices() {
    using namespace services;
    ServiceSettings::ResetInstance();
    ServiceAudio::ResetInstance();
    ServiceTrackers::ResetInstance();
    ServiceAnalytics::ResetInstance();
    ServiceLeaderboards::ResetInstance();
    ServiceLocalization::ResetInstance();
    ServiceNotice::ResetInstance();
    ServiceAds::ResetInstance();
    AppStart::ForgetInstance();
    scene::SceneLoader::ResetStatics();
}

void ResetFrameworkForTests() {
    ForgetFrameworkServices();
    debug::Log::Reset();
    // Emptied after the service resets, so entries written while they ran do not reach the next
    // test either.
    debug::Log::Logs.clear();
    engine::Platform::ResetForTests();
}

}  // namespace org::velmora::framework
