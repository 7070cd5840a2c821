// The console's edge button with its two badges.
#include "framework/debug/DebugRightButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::test {

using debug::Log;

void DebugRightButton::Start() {
    // Both badges start hidden, also when an error before the first frame was counted already:
    // the next one shows the badge with the whole count.
    if (_logErrorBg) _logErrorBg->SetActive(false);
    if (_exceptionErrorBg) _exceptionErrorBg->SetActive(false);
}

void DebugRightButton::OnDestroy() {
    if (Log::_debugRightButton == this) Log::_debugRightButton = nullptr;
}

void DebugRightButton::SetBadgesInside(bool inside) {
    if (inside == _inside) return;
    _inside = inside;
    for (engine::GameObject* badge : {_logErrorBg, _exceptionErrorBg}) {
        if (!badge) continue;
        engine::RectTransform& rt = badge->rectTransform();
        rt.SetPivot({inside ? 1.0f : 0.0f, 0.5f});
        rt.SetAnchoredPosition({(inside ? -1.0f : 1.0f) * BADGE_OFFSET, rt.anchoredPosition().y});
    }
}

void DebugRightButton::IncCountLogErrors() {
    ++_countLogError;
    ShowBadge(_logErrorBg, _logErrorText, _countLogError);
}

void DebugRightButton::IncCountExceptionErrors() {
    ++_countExceptionError;
    ShowBadge(_exceptionErrorBg, _exceptionErrorText, _countExceptionError);
}

void DebugRightButton::ShowBadge(engine::GameObject* background, engine::Text* text, int count) {
    if (background) background->SetActive(true);
    if (text) text->SetText(std::to_string(count));
}

}  // namespace org::velmora::framework::test
