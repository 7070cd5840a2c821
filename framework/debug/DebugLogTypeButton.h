// A console button that shows or hides the entries of one log type.
#pragma once

#include "engine/core/Component.h"
#include "framework/debug/Log.h"

class DebugScrollView;

namespace engine {
class GameObject;
}

namespace org::velmora::framework::debug {

class DebugLogTypeButton : public engine::Component {
public:
    // Scene-set: the type it switches and its two looks, one visible at a time.
    Log::LogType _logType = Log::LogType::DEBUG;
    engine::GameObject* _enabledGO = nullptr;
    engine::GameObject* _disabledGO = nullptr;

    // Flips the type's visibility in the log view.
    void OnClick();
    bool isEnabled() const { return _isEnabled; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshView();

    bool _isEnabled = false;
    DebugScrollView* _debugScrollView = nullptr;
};

}  // namespace org::velmora::framework::debug
