// The console's edge button with two badges: errors logged through Log, and exceptions the engine
// caught.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace org::velmora::framework::test {

class DebugRightButton : public engine::Component {
public:
    // Distance of the badges' near side from the middle of the edge strip.
    static constexpr float BADGE_OFFSET = 24.0f;

    // Scene-set: badge backgrounds, hidden until their first count.
    engine::GameObject* _logErrorBg = nullptr;
    engine::GameObject* _exceptionErrorBg = nullptr;
    // Scene-set: badge counters.
    engine::Text* _logErrorText = nullptr;
    engine::Text* _exceptionErrorText = nullptr;

    // Counts one more logged error and shows it on the error badge.
    void IncCountLogErrors();
    // Counts one more caught exception and shows it on the exception badge.
    void IncCountExceptionErrors();

    // Places both badges inside the panel's edge (left of it) or outside it (right of it).
    void SetBadgesInside(bool inside);
    bool badgesInside() const { return _inside; }

    int countLogErrors() const { return _countLogError; }
    int countExceptionErrors() const { return _countExceptionError; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void ShowBadge(engine::GameObject* background, engine::Text* text, int count);

    int _countLogError = 0;
    int _countExceptionError = 0;
    bool _inside = false;
};

}  // namespace org::velmora::framework::test
