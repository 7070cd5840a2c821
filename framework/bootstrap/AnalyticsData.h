// Analytics account id handed to the analytics service.
#pragma once

#include <string>

struct AnalyticsData {
    std::string FlurryId;
};
