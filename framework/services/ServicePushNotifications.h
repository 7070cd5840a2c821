// The local-notification service on the bootstrap's object: keeps its record, sends nothing.
#pragma once

#include "engine/core/Component.h"

struct LocalPushesData;

namespace org::velmora::framework::services {

class ServicePushNotifications : public engine::Component {
public:
    // The live service; null until one is created and again once it is destroyed.
    static ServicePushNotifications* Instance() { return _instance; }

    // Keeps the notification record; nothing is scheduled.
    void Init(const LocalPushesData* data) { _data = data; }
    const LocalPushesData* data() const { return _data; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const LocalPushesData* _data = nullptr;
    static inline ServicePushNotifications* _instance = nullptr;
};

}  // namespace org::velmora::framework::services
