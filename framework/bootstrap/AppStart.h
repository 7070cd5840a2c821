// The component that starts the application framework once per run: logging, localization,
// then the services the running application's configuration entry and the switches select.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "framework/bootstrap/AppsData.h"
#include "framework/services/LocalizationsData.h"

class SoundsData;

namespace org::velmora::framework {

class AppStart : public engine::Component {
public:
    // Scene-set: the configuration asset; absent when it could not be read.
    std::shared_ptr<const AppsData> _appsData;
    // Scene-set: the language list; absent when it could not be read.
    std::shared_ptr<const models::LocalizationsData> _localizationsData;
    // Scene-set: the template of the debug console, made first when _isDegub is on.
    engine::Prefab<engine::Component> _debugViewTemplate;
    // Scene-set: the sound set registered with the audio service; its players live under this
    // component's object.
    std::shared_ptr<const SoundsData> _soundsData;
    bool _isDegub = false;
    bool _ads = false;
    bool _analytics = false;
    bool _leaderboards = false;
    bool _audio = false;
    bool _timers = false;
    bool _localPushes = false;

    // The live bootstrap; null before the first one is created.
    static AppStart* Instance() { return _instance; }
    // Forgets the live bootstrap without touching it (tests that tear their world down).
    static void ForgetInstance() { _instance = nullptr; }

    // The start sequence; runs once, from creation.
    void Init();

    // The configuration entry of the running application once Init found it; null otherwise.
    const AppData* currentApp() const { return _currentApp; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const AppData* _currentApp = nullptr;
    static inline AppStart* _instance = nullptr;
};

}  // namespace org::velmora::framework
