// Menus breathe as they open and close: sits beside a scene's menu manager and plays the
// sound set's menu sounds for the menus the player opens and closes.
#pragma once

#include "engine/core/Component.h"

namespace org::velmora::framework::template_::game::controllers {

class MenusController;

class MenuSounds : public engine::Component {
public:
    // Scene-set: the manager whose menus are heard.
    MenusController* _menus = nullptr;
    // Menus shown this soon after the scene starts are its start menus: not heard.
    static constexpr float QUIET_START = 0.5f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Play(bool open);
    double _started = 0;
    long long _frame = -1;
};

}  // namespace org::velmora::framework::template_::game::controllers
