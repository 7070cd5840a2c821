// The canvas root of a screen, reachable from everywhere for its scale and size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

class CCanvas : public engine::Component {
public:
    // The most recently created canvas root; null once it is destroyed.
    static CCanvas* instance;
    // Its own rectangle, taken when created.
    engine::RectTransform* rt = nullptr;

    // Size of instance's rectangle in canvas units; zero when there is no instance.
    static engine::Vector2 GetSize();

protected:
    void Awake() override;
    void OnDestroy() override;
};
