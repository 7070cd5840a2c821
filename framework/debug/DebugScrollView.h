// The console's log view: the newest shown entries of Log, filtered by type, in one rich text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/debug/Log.h"

namespace engine {
class Text;
class ScrollRect;
}  // namespace engine

class DebugScrollView : public engine::Component {
public:
    using LogType = org::velmora::framework::debug::Log::LogType;
    using LogData = org::velmora::framework::debug::Log::LogData;

    static constexpr int MAX_LOGS_COUNT = 100;

    // Scene-set: the text element that shows the lines, and the scrolling area around it.
    engine::Text* _debugText = nullptr;
    engine::ScrollRect* _scrollRect = nullptr;

    // Empties the process's log list and the view.
    void ClearText();
    // Rebuilds the text from the newest MAX_LOGS_COUNT shown entries; scrolls down 0.1 s later.
    void RefreshLogs();
    // Shows or hides the entries of one type, then rebuilds.
    void ChangeEnabledType(LogType type, bool enabled);
    bool GetEnabledType(LogType type) const;
    // Fits the scroll content to the text and scrolls to the bottom.
    void RefreshScrollContentSize();

    // The text last built by RefreshLogs.
    const std::string& shownText() const { return _shownText; }

    // Index of the first entry the view renders: the one that makes the count of shown entries,
    // walking back from the newest, reach MAX_LOGS_COUNT; 0 when fewer are shown.
    static std::size_t StartIndex(const std::vector<LogData>& logs,
                                  const std::vector<LogType>& showTypes);
    // The lines from `start` on whose type is shown, each followed by "\n".
    static std::string BuildText(const std::vector<LogData>& logs,
                                 const std::vector<LogType>& showTypes, std::size_t start);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<LogType> _showTypes;
    std::string _shownText;
};
