// The console's log view.
#include "framework/debug/DebugScrollView.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using org::velmora::framework::debug::Log;

namespace {
// Turns the shared list Log::Logs into one text, keeping only entries whose type is in _showTypes.
// A refresh first finds where to start, then joins the lines, and 0.1 s later resizes the scroll
// content. Filtering never touches the list, so a type switched back on brings its old entries
// back.
bool Shown(const std::vector<DebugScrollView::LogType>& showTypes, DebugScrollView::LogType type) {
    return std::find(showTypes.begin(), showTypes.end(), type) != showTypes.end();
}
}  // namespace

void DebugScrollView::Awake() {
    // Entries recorded before this view wakes are dropped here. TEMP is left out of the list
    // below, so it starts hidden.
    Log::Logs.clear();
    _showTypes = {LogType::DEBUG, LogType::ERROR, LogType::SUCCESS, LogType::NOT_IMPLEMENTED,
                  LogType::IDEA};
}

void DebugScrollView::OnDestroy() {
    // The check keeps a view that is going away from clearing the link to another one.
    if (Log::_debugScrollView == this) Log::_debugScrollView = nullptr;
}

std::size_t DebugScrollView::StartIndex(const std::vector<LogData>& logs,
                                        const std::vector<LogType>& showTypes) {
    int count = 0;
    // The test runs before the decrement, so index 0 is visited and an empty list skips the loop.
    // With 250 entries, all shown, the count reaches 100 at index 150.
    for (std::size_t i = logs.size(); i-- > 0;) {
        if (!Shown(showTypes, logs[i].Type)) continue;
        if (++count == MAX_LOGS_COUNT) return i;
    }
    return 0;
}

std::string DebugScrollView::BuildText(const std::vector<LogData>& logs,
                                       const std::vector<LogType>& showTypes, std::size_t start) {
    std::string text;
    for (std::size_t i = start; i < logs.size(); ++i) {
        if (!Shown(showTypes, logs[i].Type)) continue;
        text += logs[i].Text;
        text += '\n';
    }
    return text;
}

void DebugScrollView::RefreshLogs() {
    _shownText = BuildText(Log::Logs, _showTypes, StartIndex(Log::Logs, _showTypes));
    if (_debugText) _debugText->SetText(_shownText);
    Invoke("RefreshScrollContentSize", 0.1f, [this] { RefreshScrollContentSize(); });
}

void DebugScrollView::RefreshScrollContentSize() {
    if (!_scrollRect || !_debugText) return;
    // The text grows to the height its lines need, and the content to the text's height with
    // the text's margins; the content keeps the viewport's width so the lines wrap inside it.
    engine::RectTransform& text = _debugText->rectTransform();
    text.SetSize({text.rect().width, _debugText->preferredHeight()});
    if (engine::RectTransform* content = _scrollRect->content) {
        // The text's offset from the top serves as the margin on both sides: at y -10 with a
        // height of 300 the content becomes 320 high. A positive y counts as no margin.
        const float margin = -text.anchoredPosition().y;
        content->SetSize({content->rect().width, text.rect().height + 2 * std::max(margin, 0.0f)});
    }
    _scrollRect->SetVerticalNormalizedPosition(0);
}

void DebugScrollView::ChangeEnabledType(LogType type, bool enabled) {
    auto it = std::find(_showTypes.begin(), _showTypes.end(), type);
    if (!enabled) {
        // One erase is enough because a type is added only when absent, so the list holds no
        // duplicates.
        if (it != _showTypes.end()) _showTypes.erase(it);
    } else if (it == _showTypes.end()) {
        _showTypes.push_back(type);
    }
    RefreshLogs();
}

bool DebugScrollView::GetEnabledType(LogType type) const {
    return Shown(_showTypes, type);
}

void DebugScrollView::ClearText() {
    Log::Logs.clear();
    RefreshLogs();
}
