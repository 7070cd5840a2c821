// Local-notification service lifetime.
#include "framework/services/ServicePushNotifications.h"

namespace org::velmora::framework::services {

// Publishes the service through a static pointer, which OnDestroy clears only while it still names
// this object.
void ServicePushNotifications::Awake() {
    _instance = this;
}

void ServicePushNotifications::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace org::velmora::framework::services
