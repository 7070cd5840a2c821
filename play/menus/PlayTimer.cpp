// Play clock: unscaled real time between frames, capped, added to the puzzle's statistics.
#include "play/menus/PlayTimer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "framework/ads/ServiceAds.h"
#include "framework/menus/BaseMenu.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/LevelInfo.h"
#include "play/menus/AnimatedCounter.h"
#include "play/board/GameplayController.h"

using org::velmora::framework::services::ServiceAds;

namespace {

// Measures the time spent on the current puzzle and keeps it in GameStatistics under the level's
// name. Each frame Update takes the step since _last, adds it only while IsCounting holds, and
// redraws the counter. The app's lifecycle events write the statistics out, and the solve event
// freezes the display and records the result. Whatever halts the frames for a while has to renew
// _last, or the gap would be counted, up to MAX_STEP.
LevelInfo* Playing() {
    auto* controller = GameplayController::Instance;
    return controller ? controller->info : nullptr;
}

}  // namespace

void PlayTimer::Start() {
    _last = engine::Time::unscaledTime();
    engine::AppLifecycle::OnPauseChanged().Add(this, [this](bool paused) {
        // Renewing _last in both directions keeps the time spent in the background out of the
        // first step after the return.
        _background = paused;
        _last = engine::Time::unscaledTime();
        if (paused) Flush();
    });
    engine::AppLifecycle::OnWillEnterBackground().Add(this, [this] { Flush(); });
    engine::AppLifecycle::OnQuitting().Add(this, [this] { Flush(); });
    if (auto* controller = GameplayController::Instance)
        controller->OnGameEnd.Add(this, [this] {
            // The solve clears the attempt's time; the clock keeps showing the solve's.
            _solvedSeconds = Seconds();
            // Nothing here clears this again: from now on IsCounting is false and Show draws
            // _solvedSeconds.
            _solved = true;
            if (LevelInfo* level = Playing()) {
                const int today = calendar::LocalDayNumber(engine::Platform::Device().UtcNow());
                // A daily puzzle counts for the streak of its own day.
                if (auto day = DailyPuzzle::DayOf(level->name))
                    GameStatistics::Instance().AddDailySolved(*day);
                const auto result = GameStatistics::Instance().RecordSolve(level->name, today);
                // The win menu reads this result back through LastSolve, by the same level name.
                GameStatistics::Instance().SetLastSolve(level->name, result);
            }
        });
    Show();
}

void PlayTimer::OnEnable() {
    _last = engine::Time::unscaledTime();
}

void PlayTimer::OnDestroy() {
    engine::AppLifecycle::OnPauseChanged().Remove(this);
    engine::AppLifecycle::OnWillEnterBackground().Remove(this);
    engine::AppLifecycle::OnQuitting().Remove(this);
    if (auto* controller = GameplayController::Instance) controller->OnGameEnd.Remove(this);
    Flush();
}

bool PlayTimer::IsCounting() const {
    auto* controller = GameplayController::Instance;
    LevelInfo* level = Playing();
    // The test of level must come first: a level implies a controller, which makes the access to
    // isShowEndGame valid.
    if (!level || _solved || _background || controller->isShowEndGame) return false;
    // With no bar set, its showing puts no limit on the clock.
    if (bar && !bar->IsShow()) return false;
    // A rewarded video over the board is not time spent on the puzzle.
    if (ServiceAds::HasInstance() && ServiceAds::Instance().IsVideoRewardShowing()) return false;
    return !level->IsDone();
}

double PlayTimer::Seconds() const {
    LevelInfo* level = Playing();
    return level ? GameStatistics::Instance().TimeOf(level->name) : 0;
}

void PlayTimer::Update() {
    const double now = engine::Time::unscaledTime();
    // With _last at 10 and now at 13.5 the step is 2, and the other 1.5 seconds are dropped. A
    // clock that went backwards gives 0.
    const double step = std::min(MAX_STEP, std::max(0.0, now - _last));
    // Moved on before the counting test, so that time spent not counting does not pile up and land
    // in the first counted step.
    _last = now;
    if (!IsCounting()) {
        Show();
        return;
    }
    const int today = calendar::LocalDayNumber(engine::Platform::Device().UtcNow());
    GameStatistics::Instance().AddPlayTime(Playing()->name, step, today);
    _sinceSave += step;
    if (_sinceSave >= SAVE_EVERY) Flush();
    Show();
    WakeAtNextSecond();
}

// One Tick is pending at a time. At 12.3 seconds it waits 0.7, until 13; at 12.99 it waits the
// minimum of 0.05 instead of 0.01.
void PlayTimer::WakeAtNextSecond() {
    if (IsInvoking("Tick")) return;
    const double s = Seconds();
    const double wait = std::floor(s) + 1 - s;
    // Nothing to do when it fires: the frame it wakes counts and redraws the clock.
    Invoke("Tick", static_cast<float>(std::max(0.05, wait)), [] {});
}

void PlayTimer::Show() {
    const auto whole = static_cast<long long>(std::floor(_solved ? _solvedSeconds : Seconds()));
    // The counter is touched only when the whole second changes: 59.2 and 59.9 both show 59.
    // _shown starts at -1, so a time of 0 is drawn as well.
    if (whole == _shown || !counter) return;
    _shown = whole;
    counter->SetValue(static_cast<float>(whole));
}

void PlayTimer::Flush() {
    // Restarted by lifecycle writes too, so the next periodic save comes a full SAVE_EVERY of
    // counted time later.
    _sinceSave = 0;
    GameStatistics::Instance().Save();
}
