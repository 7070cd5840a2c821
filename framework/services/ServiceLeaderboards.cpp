// Leaderboard service.
#include "framework/services/ServiceLeaderboards.h"

namespace org::velmora::framework::services {

// Makes its one instance on first use and again after ResetInstance; Init ignores its record, so
// null makes no difference.
std::unique_ptr<ServiceLeaderboards> ServiceLeaderboards::_instance;

ServiceLeaderboards& ServiceLeaderboards::Instance() {
    if (!_instance) _instance.reset(new ServiceLeaderboards());
    return *_instance;
}

void ServiceLeaderboards::ResetInstance() {
    _instance.reset();
}

void ServiceLeaderboards::Init(const LeaderboardData*) {}

}  // namespace org::velmora::framework::services
