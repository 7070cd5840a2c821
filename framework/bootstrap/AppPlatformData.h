// Per-platform data of one application: icons, leaderboards, analytics, store id.
#pragma once

#include <string>

#include "framework/bootstrap/AnalyticsData.h"
#include "framework/bootstrap/LeaderboardData.h"

struct AppPlatformData {
    // Icon pictures, as content paths; kept, not used at run time.
    std::string IconBg;
    std::string IconMain;
    LeaderboardData Leaderboard;
    AnalyticsData Analytics;
    std::string AppleID;
};
