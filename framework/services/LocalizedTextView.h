// Shows a text by its key in the current language and follows every language change.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace org::velmora::framework::items {

class LocalizedTextView : public engine::Component {
public:
    // Scene-set: the key shown on every activation and language change; may be empty.
    std::string _localKey;
    // Scene-set: the text element; the one on this object when not set.
    engine::Text* _txt = nullptr;

    // Shows the text of `key`, or `key` itself when `needLocalized` is false or it is empty.
    void SetText(std::string_view key, bool needLocalized = true);
    // Shows the scene's key again (or the last key given), in the current language.
    void OnChangeLanguage();

    const std::string& key() const { return _key; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string _key;
    bool _needLocalized = true;
    bool _subscribed = false;
};

}  // namespace org::velmora::framework::items
