// One local notification: when, after how many minutes, and what it says.
#pragma once

#include <string>

struct LocalPushData {
    std::string Name;
    float Minutes = 0;
    std::string Title;
    std::string Description;
};
