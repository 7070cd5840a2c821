// Event hand-off to the analytics SDK.
#include "framework/services/ServiceTrackers.h"

#include "engine/platform/Platform.h"

namespace org::velmora::framework::services {

// Passes events straight to the analytics SDK, fetched anew on each Send, so the lazily made
// service holds no state of its own.
std::unique_ptr<ServiceTrackers> ServiceTrackers::_instance;

ServiceTrackers& ServiceTrackers::Instance() {
    if (!_instance) _instance.reset(new ServiceTrackers());
    return *_instance;
}

// References from an earlier Instance() end here; the next call makes a new service.
void ServiceTrackers::ResetInstance() {
    _instance.reset();
}

void ServiceTrackers::Send(std::string_view name,
                           const std::optional<engine::AnalyticsParameters>& parameters) {
    auto& sdk = engine::Platform::Analytics();
    if (parameters)
        sdk.LogEvent(name, *parameters);
    else
        sdk.LogEvent(name);
}

}  // namespace org::velmora::framework::services
