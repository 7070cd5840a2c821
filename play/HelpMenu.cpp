// Help card: shown from the pause menu, closed back to it.
#include "play/HelpMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "play/MenuButtons.h"
#include "play/PauseMenu.h"

namespace org::velmora::gridmark::view::menus {

void HelpMenu::Start() {
    BindButton(_closeBtn, this, &HelpMenu::OnClickClose);
}

void HelpMenu::OnDestroy() {
    UnbindButton(_closeBtn, this);
}

void HelpMenu::ShowStart() {
    Arrange();
}

void HelpMenu::Arrange() {
    std::vector<float> heights;
    float total = 0;
    for (engine::Text* text : _paragraphs) {
        // A little room beyond the measured lines, so that rounding never cuts the last one.
        const float h = text ? std::ceil(text->preferredHeight()) + 6 : 0;
        heights.push_back(h);
        total += h;
    }
    if (heights.empty()) return;
    total += PARAGRAPH_GAP * static_cast<float>(heights.size() - 1);
    float top = _textTop + std::max(0.0f, (_textBottom - _textTop - total) / 2);
    for (std::size_t k = 0; k < _paragraphs.size(); ++k) {
        if (!_paragraphs[k]) continue;
        engine::RectTransform& rt = _paragraphs[k]->rectTransform();
        rt.SetSizeDelta({rt.sizeDelta().x, heights[k]});
        rt.SetAnchoredPosition({rt.anchoredPosition().x, -top});
        top += heights[k] + PARAGRAPH_GAP;
    }
}

void HelpMenu::Open() {
    ShowMenu<HelpMenu>();
}

void HelpMenu::OnClickClose() {
    ShowMenu<PauseMenu>();
}

}  // namespace org::velmora::gridmark::view::menus
