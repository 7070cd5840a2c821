// Analytics account service.
#include "framework/services/ServiceAnalytics.h"

#include "framework/debug/Log.h"

namespace org::velmora::framework::services {

// Keeps a single instance, made on demand, whose calls do no analytics work: Init ignores both
// records and only writes a log entry, and LogEvent drops its text.
std::unique_ptr<ServiceAnalytics> ServiceAnalytics::_instance;

ServiceAnalytics& ServiceAnalytics::Instance() {
    if (!_instance) _instance.reset(new ServiceAnalytics());
    return *_instance;
}

void ServiceAnalytics::ResetInstance() {
    _instance.reset();
}

void ServiceAnalytics::Init(const AnalyticsData*, const AnalyticsData*) {
    debug::Log::ENI("ServiceAnalytics.Init");
}

void ServiceAnalytics::LogEvent(std::string_view) {}

}  // namespace org::velmora::framework::services
