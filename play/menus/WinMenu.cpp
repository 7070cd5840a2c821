// The win menu: the localized title, the win report, and the way back.
#include "play/menus/WinMenu.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneLoader.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/TrackersController.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/GeneratedPuzzles.h"
#include "model/LevelsController.h"
#include "model/PuzzleGrade.h"
#include "play/menus/AnimatedCounter.h"
#include "play/menus/MenuButtons.h"
#include "play/menus/PlayMenusLayout.h"

namespace org::velmora::gridmark::view::menus {

using framework::scene::SceneLoader;

// Fills the win card from the current level and its statistics, then leads on to the next puzzle,
// a new attempt or the main menu. ShowStart takes the result that the play clock stored for the
// level, hides each row that has nothing to say, and lets Stack close the gaps and size the card.
// In review, for a puzzle opened already solved, the "again" button takes the place of "next". The
// handlers change the shared catalogue before they load a scene.
void WinMenu::Start() {
    BindButton(_continueBtn, this, &WinMenu::OnClickContinue);
    BindButton(_copyBtn, this, &WinMenu::OnClickCopy);
    BindButton(_nextBtn, this, &WinMenu::OnClickNext);
    BindButton(_againBtn, this, &WinMenu::OnClickAgain);
}

void WinMenu::OnDestroy() {
    UnbindButton(_continueBtn, this);
    UnbindButton(_copyBtn, this);
    UnbindButton(_nextBtn, this);
    UnbindButton(_againBtn, this);
}

// A missing catalogue or level is allowed: the parts that depend on it are hidden, and the name
// keeps the text it had.
void WinMenu::ShowStart() {
    auto* catalogue = LevelsController::Instance();
    const LevelInfo* level = catalogue ? catalogue->currentLevel : nullptr;
    auto& texts = framework::services::ServiceLocalization::Instance();
    if (_nameText && level) _nameText->SetText(texts.GetStrById(level->title));
    std::optional<GameStatistics::SolveResult> solve;
    // A puzzle opened solved reports no solve of its own: only its best time.
    if (level && !review) solve = GameStatistics::Instance().LastSolve(level->name);
    // Read once: GCC cannot tell that the optional's payload is set wherever it is read. A first
    // solve sets the best time without beating one: it is no "new best".
    const bool newBest = solve.has_value() && solve->BeatsEarlierBest();
    // Zero means there is no beaten time to show, which keeps the previous-best row hidden below.
    const double previousBest = newBest ? solve->previousBest : 0;
    const auto clock = [](double seconds) {
        return AnimatedCounter::Format(AnimatedCounterType::Time, static_cast<float>(seconds), "",
                                       "");
    };
    // Read in review as well, so a puzzle opened solved still shows its best time.
    const auto best = level ? GameStatistics::Instance().BestOf(level->name) : std::nullopt;
    using framework::services::ServiceNotice;
    if (_timeText) {
        // Rows are switched off and not just emptied, because Stack skips a row by its active
        // flag.
        _timeText->gameObject()->SetActive(solve.has_value());
        if (solve)
            _timeText->SetText(ServiceNotice::Format(
                texts.GetStrById("win_time"),
                {AnimatedCounter::Format(AnimatedCounterType::Time, static_cast<float>(solve->time),
                                         "", "")}));
    }
    if (_bestText) {
        _bestText->gameObject()->SetActive(best.has_value());
        if (best)
            _bestText->SetText(ServiceNotice::Format(
                texts.GetStrById(newBest ? "win_new_best" : "win_best"),
                {AnimatedCounter::Format(AnimatedCounterType::Time, static_cast<float>(*best), "",
                                         "")}));
    }
    if (_newBestMark) _newBestMark->SetActive(newBest);
    if (_previousText) {
        _previousText->gameObject()->SetActive(previousBest > 0);
        if (previousBest > 0)
            _previousText->SetText(ServiceNotice::Format(texts.GetStrById("win_previous_best"),
                                                         {clock(previousBest)}));
    }
    const auto day = level ? DailyPuzzle::DayOf(level->name) : std::nullopt;
    if (_dailyText) {
        _dailyText->gameObject()->SetActive(day.has_value());
        if (day) {
            const auto now = engine::Platform::Device().UtcNow();
            const int today = calendar::LocalDayNumber(now);
            const int left = calendar::SecondsUntilNextLocalDay(now);
            // Hours and minutes, with the seconds cut off: 18125 seconds give 5 hours and 302 % 60
            // = 2 minutes, "05:02".
            const std::string wait = fmt::format("{:02}:{:02}", left / 3600, left / 60 % 60);
            _dailyText->SetText(ServiceNotice::Format(
                texts.GetStrById("win_daily"),
                {std::to_string(GameStatistics::Instance().DailyStreak(today)), wait}));
        }
    }
    // Kept in a member so that OnClickNext opens the very puzzle for which the button was shown.
    // It is null in review, which hides the button.
    _next = catalogue && !review ? catalogue->NextToPlay(level) : nullptr;
    if (_nextBtn) _nextBtn->gameObject()->SetActive(_next != nullptr);
    if (_againBtn) _againBtn->gameObject()->SetActive(review);
    // Grade 0 hides the whole row. Grade 3 lights the pips with index 0, 1 and 2 and turns the
    // others off.
    const int grade = level ? PuzzleGrade::Of(*level) : 0;
    if (_gradeRoot) _gradeRoot->SetActive(grade > 0);
    for (std::size_t k = 0; k < _gradePips.size(); ++k)
        if (_gradePips[k]) _gradePips[k]->SetActive(static_cast<int>(k) < grade);
    const auto code = level ? GeneratedPuzzles::CodeOf(level->name) : std::nullopt;
    if (_codeRoot) _codeRoot->SetActive(code.has_value());
    // A code of 22 characters is shown whole; one of 30 is cut to its first 21 and an ellipsis,
    // which again makes 22.
    if (_codeText && code) {
        // A long clue code is shown by its start; the copy holds all of it.
        constexpr std::size_t SHOWN = 22;
        _codeText->SetText(ServiceNotice::Format(
            texts.GetStrById("win_code"),
            {code->size() > SHOWN ? code->substr(0, SHOWN - 1) + "…" : *code}));
    }
    // Has to follow all the SetActive calls above, since the stack is built from the rows that are
    // active now.
    Stack();
    // Only a win the puzzle's marks (and so the save file) hold is reported, and only once.
    if (level && level->IsDone() && !review) TrackersController::WinLevel();
}

// Without the continue button, the best-time text or a parent card, the rows stay where they were.
void WinMenu::Stack() {
    if (!_continueBtn || !_bestText) return;
    engine::RectTransform* card = _continueBtn->rectTransform().parent();
    if (!card) return;
    // Below the best time's row (its top at 438 units under the card's top, 64 tall).
    float y = -438 - 64;
    // y is the lower edge of what has been placed so far, negative downwards from the card's top.
    // A null or inactive row uses up neither its gap nor its height, so the rows after it move up.
    // The x position is left alone.
    auto place = [&y](engine::GameObject* row, float gap) {
        if (!row || !row->activeSelf()) return;
        engine::RectTransform& rt = row->rectTransform();
        y -= gap;
        rt.SetAnchoredPosition({rt.anchoredPosition().x, y});
        y -= rt.sizeDelta().y;
    };
    // The order of these calls is the order of the rows on the card.
    place(_previousText ? _previousText->gameObject() : nullptr, 6);
    place(_dailyText ? _dailyText->gameObject() : nullptr, 6);
    place(_codeRoot, 12);
    place(_nextBtn ? _nextBtn->gameObject() : nullptr, 36);
    place(_againBtn ? _againBtn->gameObject() : nullptr, 36);
    place(_continueBtn->gameObject(), 20);
    // The 42 is the space under the last row. With only a continue button 100 tall, y ends at -502
    // - 20 - 100 = -622 and the card becomes 664 tall.
    const float height = -y + 42;
    if (card->sizeDelta().y != height) {
        card->SetSizeDelta({card->sizeDelta().x, height});
        // The layout derives the card's scale and position from its size, but its own Update
        // watches only the canvas, so a new card height has to be passed on here.
        if (_layout) _layout->Place();
    }
}

// Copies the full code, even where the card shows only its start. The notice appears only if the
// clipboard took the text.
void WinMenu::OnClickCopy() {
    auto* catalogue = LevelsController::Instance();
    const LevelInfo* level = catalogue ? catalogue->currentLevel : nullptr;
    const auto code = level ? GeneratedPuzzles::CodeOf(level->name) : std::nullopt;
    if (!code) return;
    if (engine::Platform::Clipboard().SetText(*code))
        framework::services::ServiceNotice::Instance().Show("win_copied");
}

void WinMenu::OnClickContinue() {
    SceneLoader::LoadScene("MainMenu");
}

// Relies on ShowStart having chosen _next. The current level is switched before the scene loads,
// so that the new scene finds the right puzzle.
void WinMenu::OnClickNext() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue || !_next) return;
    catalogue->currentLevel = _next;
    SceneLoader::LoadScene("Play");
}

// Works on the current level, which therefore stays selected for the reloaded scene; without one
// the click does nothing.
void WinMenu::OnClickAgain() {
    auto* catalogue = LevelsController::Instance();
    LevelInfo* level = catalogue ? catalogue->currentLevel : nullptr;
    if (!level) return;
    // A fresh attempt from an empty board, saved at once; the best time stays.
    level->Reset();
    // The play clock carries on from the seconds stored under this name, so they are cleared for
    // the new attempt to start at zero.
    GameStatistics::Instance().ResetTime(level->name);
    // Saved after the reset and before the scene change, so that the emptied board is what gets
    // stored.
    catalogue->Save();
    SceneLoader::LoadScene("Play");
}

}  // namespace org::velmora::gridmark::view::menus
