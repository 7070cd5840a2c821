// Navigation button: its own button's press raises OnClick.
#include "selection/menus/MenuButtonView.h"

#include "engine/ui/Button.h"

namespace org::velmora::gridmark::view::game {

void MenuButtonView::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(this, [this] { OnClickButton(); });
}

}  // namespace org::velmora::gridmark::view::game
