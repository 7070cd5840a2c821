// Help card: shown from the pause menu, closed back to it.
#include "play/menus/HelpMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/ServiceLocalization.h"

#include "play/menus/MenuButtons.h"
#include "play/menus/PauseMenu.h"

namespace org::velmora::gridmark::view::menus {

using framework::items::LocalizedTextView;
using framework::services::ServiceLocalization;

void HelpMenu::Start() {
    BindButton(_closeBtn, this, &HelpMenu::OnClickClose);
}

void HelpMenu::Awake() {
    BaseMenu::Awake();
    // From the scene's start, not the first show: a language may change while the card hides.
    ServiceLocalization::Instance().OnChangeLanguage.Add(this, [this] {
        // The paragraphs take their new texts first, whatever order the subscribers run in.
        for (engine::Text* text : _paragraphs)
            if (auto* view = text ? text->GetComponent<LocalizedTextView>() : nullptr)
                view->OnChangeLanguage();
        Arrange();
    });
    _subscribed = true;
}

void HelpMenu::OnDestroy() {
    UnbindButton(_closeBtn, this);
    if (_subscribed && ServiceLocalization::HasInstance())
        ServiceLocalization::Instance().OnChangeLanguage.Remove(this);
    _subscribed = false;
}

namespace {

// The height `text` needs at its width, measured a little narrower: drawn at a scaled card's
// whole-pixel font size a line may break a word earlier, and its last line must not be cut.
float NeededHeight(const engine::Text& text) {
    engine::ITextMeasurer* measurer = engine::Text::measurer();
    if (!measurer) return text.preferredHeight();
    const float wrap = text.rectTransform().rect().width * 0.9f;
    return measurer
        ->Measure(text.Runs(), text.font(), std::max(1, text.fontSize()), wrap, text.lineSpacing())
        .y;
}

}  // namespace

void HelpMenu::ShowStart() {
    Arrange();
}

void HelpMenu::Arrange() {
    std::vector<float> heights;
    float total = 0;
    for (engine::Text* text : _paragraphs) {
        const float h = text ? std::ceil(NeededHeight(*text)) + 6 : 0;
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
