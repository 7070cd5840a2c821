// Leaderboard ids handed to the leaderboard service.
#pragma once

#include <string>

struct LeaderboardData {
    std::string TimeLeaderboard;
    std::string StepsLeaderboard;
};
