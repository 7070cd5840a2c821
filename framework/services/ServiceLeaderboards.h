// The leaderboard service: takes its record at start and does nothing with it.
#pragma once

#include <memory>

struct LeaderboardData;

namespace org::velmora::framework::services {

class ServiceLeaderboards {
public:
    // The one leaderboard service, made on first use.
    static ServiceLeaderboards& Instance();
    static void ResetInstance();

    // Takes the running platform's leaderboard ids; no leaderboard is reported to.
    void Init(const LeaderboardData* data);

private:
    ServiceLeaderboards() = default;
    static std::unique_ptr<ServiceLeaderboards> _instance;
};

}  // namespace org::velmora::framework::services
