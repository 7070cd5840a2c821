// Font size that follows the rectangle's height.
#include "play/FitTextToRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void FitTextToRect::Start() {
    _text = GetComponent<engine::Text>();
    Fit();
}

void FitTextToRect::Fit() {
    if (!_text) _text = GetComponent<engine::Text>();
    if (!_text) return;
    const float height = rectTransform().rect().height;
    // The size is height times share, rounded, but never below minSize: with share 0.5 and minSize
    // 12, height 61 gives 31 and height 10 gives 12.
    _text->SetFontSize(std::max(minSize, static_cast<int>(std::lround(height * share))));
}
