// Hands named analytics events to the platform's analytics SDK.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/platform/Analytics.h"

namespace org::velmora::framework::services {

class ServiceTrackers {
public:
    // The one tracker service, made on first use.
    static ServiceTrackers& Instance();
    static void ResetInstance();

    // Logs the event with `parameters` (an empty list is still a list), or by name alone when
    // there are none. The SDK's answer is not awaited.
    void Send(std::string_view name, const std::optional<engine::AnalyticsParameters>& parameters);

private:
    ServiceTrackers() = default;
    static std::unique_ptr<ServiceTrackers> _instance;
};

}  // namespace org::velmora::framework::services
