// Top bar placement: two rows of buttons and the clock's pill between them.
#include "play/menus/TopBarLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/art/MenuArt.h"

// Sets the two rows of buttons from the bar's ends and the clock's pill between them. Place walks
// each row to find where it ends, and PillCentre turns those two edges into the pill's position.
// With a bar of 1080, edges at 400 and 950 and a pill of 230, the centre may lie from 563 to 787,
// so the middle, 540, moves to 563. Update places again only when the width or the clock's text
// has changed.
float TopBarLayout::PillCentre(float barWidth, float leftEnd, float rightStart, float pillWidth) {
    const float lo = leftEnd + CLEAR_GAP + pillWidth / 2;
    const float hi = rightStart - CLEAR_GAP - pillWidth / 2;
    if (lo > hi) return (leftEnd + rightStart) / 2;
    return std::clamp(barWidth / 2, lo, hi);
}

void TopBarLayout::Start() {
    Place();
}

void TopBarLayout::Update() {
    const float width = rectTransform().rect().width;
    if (width != _width || (timerText && timerText->text() != _text)) Place();
}

void TopBarLayout::Place() {
    const float width = rectTransform().rect().width;
    _width = width;
    // Starts one gap short, so that the first button present lands on LEFT_EDGE; null entries take
    // no space.
    float leftEnd = LEFT_EDGE - BUTTON_GAP;
    for (engine::RectTransform* rt : left) {
        if (!rt) continue;
        leftEnd += BUTTON_GAP;
        rt->SetPointAnchor({0, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetAnchoredPosition({leftEnd, 0});
        leftEnd += rt->sizeDelta().x;
    }
    float rightStart = width - RIGHT_EDGE + BUTTON_GAP;
    for (engine::RectTransform* rt : right) {
        if (!rt) continue;
        rightStart -= BUTTON_GAP;
        rt->SetPointAnchor({1, 0.5f});
        rt->SetPivot({1, 0.5f});
        // Anchored to the right end, so the offset is negative: in a bar 1080 wide the first
        // button gets 1050 - 1080 = -30.
        rt->SetAnchoredPosition({rightStart - width, 0});
        rightStart -= rt->sizeDelta().x;
    }
    if (!timer) return;
    if (timerText) _text = timerText->text();
    // Whole units, so that a pill redrawn for a longer time keeps crisp ends.
    const float textWidth = timerText ? timerText->preferredWidth() : 0;
    // A text 150 wide needs 218 and gets the minimum, 230; one of 170.2 needs 238.2 and gets 239.
    const float pill = std::max(PILL_MIN_WIDTH, std::ceil(textWidth + 2 * PILL_PADDING));
    // The face is redrawn only for a new width. _pillWidth starts at 0, so the first call sets it
    // up.
    if (pill != _pillWidth) {
        _pillWidth = pill;
        timer->SetSizeDelta({pill, PILL_HEIGHT});
        if (timerFace)
            timerFace->SetSprite(MenuArt::RoundedRect(static_cast<int>(pill),
                                                      static_cast<int>(PILL_HEIGHT),
                                                      static_cast<int>(PILL_HEIGHT / 2)));
    }
    // PillCentre measures from the bar's left end to the pill's middle, so the anchor and the
    // pivot must match that.
    timer->SetPointAnchor({0, 0.5f});
    timer->SetPivot({0.5f, 0.5f});
    timer->SetAnchoredPosition({PillCentre(width, leftEnd, rightStart, pill), 0});
}
