// One placement button of the ads test panel: labelled with the placement's name, it shows the
// interstitial or the rewarded video of that placement.
#pragma once

#include "engine/core/Component.h"
#include "framework/bootstrap/AdIdData.h"

namespace engine {
class Text;
}

namespace org::velmora::framework::test {

class TestAdButtonItem : public engine::Component {
public:
    enum class Type { INTERSTITIAL = 0, REWARD = 1 };

    // Scene-set: which kind of ad the button shows, and its label.
    Type _type = Type::INTERSTITIAL;
    engine::Text* label = nullptr;

    // Binds the placement; a reward button view on the same object follows its video.
    void Init(const AdIdData* data);
    void OnClick();

    const AdIdData* data() const { return _data; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    const AdIdData* _data = nullptr;
    bool _listening = false;
};

}  // namespace org::velmora::framework::test
