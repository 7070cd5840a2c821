// The back keys of a screen: Escape and a phone's back key close its top-most sheet or dialog
// through the scene's menu manager.
#pragma once

#include "engine/core/Component.h"

namespace engine {
struct KeyEvent;
}

namespace org::velmora::framework::template_::game::controllers {

class MenuBackKeys : public engine::Component {
public:
    // Hands a back key press to MenusController::Back; other keys and releases are ignored.
    void OnKey(const engine::KeyEvent& key);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

}  // namespace org::velmora::framework::template_::game::controllers
