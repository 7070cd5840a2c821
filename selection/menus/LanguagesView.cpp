// Language list: marks by the current language, and the mark moved on a press.
#include "selection/menus/LanguagesView.h"

#include "engine/core/GameObject.h"
#include "framework/services/ServiceLocalization.h"
#include "selection/menus/LanguageButtonView.h"

namespace org::velmora::framework::items {

using services::ServiceLocalization;

// Start hooks each button's press and shows the mark on the one whose language is current; null
// entries are skipped throughout. Later presses move the mark by comparing button pointers,
// without asking the localization service again. OnDestroy removes the handlers, since they
// capture this list.
void LanguagesView::Start() {
    const auto current = ServiceLocalization::Instance().CurrentLanguage();
    for (LanguageButtonView* button : _buttons) {
        if (!button) continue;
        button->OnClick.Add(this, [this](LanguageButtonView* b) { OnClickButton(b); });
        if (button->SelectedGO()) button->SelectedGO()->SetActive(button->Language() == current);
    }
}

void LanguagesView::OnDestroy() {
    for (LanguageButtonView* button : _buttons)
        if (button) button->OnClick.Remove(this);
}

void LanguagesView::OnClickButton(LanguageButtonView* btn) {
    // Every other mark is switched off in the same pass, so no previous selection has to be
    // remembered.
    for (LanguageButtonView* button : _buttons)
        if (button && button->SelectedGO()) button->SelectedGO()->SetActive(button == btn);
}

}  // namespace org::velmora::framework::items
