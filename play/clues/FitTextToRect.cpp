// Font size that follows the rectangle's height.
#include "play/clues/FitTextToRect.h"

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
    // The shorter side: a zoomed board's clue labels are narrower across their line than along.
    const engine::Rect r = rectTransform().rect();
    const float height = std::min(r.width, r.height);
    _text->SetFontSize(std::max(minSize, static_cast<int>(std::lround(height * share))));
}
