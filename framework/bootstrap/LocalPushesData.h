// Local notifications of one application.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/bootstrap/LocalPushData.h"

struct LocalPushesData {
    bool IsTest = false;
    std::int32_t CountSecondsInHour = 3600;
    std::vector<LocalPushData> LocalPushes;
};
