// Sizes its element to the preferred size of the text or image on the same object.
#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    ~ContentSizeFitter() override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (the layout phase also applies it every frame): the width first,
    // so that a wrapped text's height is measured at its new width.
    void Fit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool systemAdded_ = false;
};

}  // namespace engine
