// The analytics account service; it holds no state and reports itself as not implemented.
#pragma once

#include <memory>
#include <string_view>

struct AnalyticsData;

namespace org::velmora::framework::services {

class ServiceAnalytics {
public:
    // The one analytics service, made on first use.
    static ServiceAnalytics& Instance();
    static void ResetInstance();

    // Takes both platforms' records; logs that it is not implemented and keeps nothing.
    void Init(const AnalyticsData* dataAndroid, const AnalyticsData* dataIOS);
    // Does nothing: events go through ServiceTrackers.
    void LogEvent(std::string_view str);

private:
    ServiceAnalytics() = default;
    static std::unique_ptr<ServiceAnalytics> _instance;
};

}  // namespace org::velmora::framework::services
