// The list of language buttons: the selection mark follows the language chosen.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace org::velmora::framework::items {

class LanguageButtonView;

class LanguagesView : public engine::Component {
public:
    // Scene-set: the list's buttons.
    std::vector<LanguageButtonView*> _buttons;

    // Shows the mark on `btn` only.
    void OnClickButton(LanguageButtonView* btn);

protected:
    // Subscribes to every button and marks the current language.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace org::velmora::framework::items
