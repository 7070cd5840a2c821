// Short notices to the player over whatever screen shows, such as progress that cannot be saved.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace org::velmora::framework::services {

class NoticeView;

// Plain service: queues notices and shows them one at a time on a canvas of their own, kept
// across scene changes above every scene (below the debug console). Each stays for
// SHOW_SECONDS of real time or until tapped; the game goes on underneath.
class ServiceNotice {
public:
    static constexpr float SHOW_SECONDS = 8.0f;
    // Draw order of the notice canvas: above the game's canvases, below the debug console.
    static constexpr int SORTING_ORDER = 31000;

    static ServiceNotice& Instance();
    static void ResetInstance();

    // Queues the localized text of `key`, with "{0}", "{1}", ... replaced by `args`. The text is
    // looked up when the notice appears, so a notice raised before the texts are loaded still
    // shows in the player's language.
    void Show(std::string key, std::vector<std::string> args = {});
    // As Show, unless the same key with the same arguments was asked for earlier in the run:
    // for reports that several parts of the game may raise about one cause.
    void ShowOnce(std::string key, std::vector<std::string> args = {});

    // The text on screen now; empty when no notice shows.
    const std::string& current() const { return _current; }
    // Notices waiting behind the current one.
    std::size_t pending() const { return _queue.size(); }
    // Takes the current notice away and shows the next one, if any.
    void Dismiss();

    // "{0}", "{1}", ... of `text` replaced by `args` (placeholders without an argument stay).
    static std::string Format(std::string text, const std::vector<std::string>& args);

private:
    friend class NoticeView;
    struct Notice {
        std::string key;
        std::vector<std::string> args;
        bool operator==(const Notice&) const = default;
    };
    ServiceNotice() = default;
    // Shows the next queued notice when none shows; builds the canvas on first use. While the
    // language's texts are being loaded it waits for them, unless `now`.
    void ShowNext(bool now = false);
    // Whether a text looked up now is in the player's language: false while the localization
    // service is starting and has no texts yet.
    static bool TextsReady();
    void ViewDestroyed(NoticeView* view);

    std::deque<Notice> _queue;
    std::vector<Notice> _shownOnce;
    std::string _current;
    NoticeView* _view = nullptr;
    static ServiceNotice* _instance;
};

// The notice panel: a dark strip with wrapped white text near the top of the safe area, which
// reads over both themes. Tapping it dismisses the notice.
class NoticeView : public engine::Component {
public:
    engine::GameObject* _panel = nullptr;
    engine::Text* _text = nullptr;

    // Shows `text` for ServiceNotice::SHOW_SECONDS, replacing what showed.
    void Present(const std::string& text);
    // Hides the panel.
    void Clear();
    // Shows the next notice once the language's texts are loaded (a notice raised by the read
    // of the language's own preference comes before them), or after a few frames at most.
    void WaitForTexts();

    std::string TypeName() const override { return "NoticeView"; }

protected:
    void OnDestroy() override;

private:
    engine::Routine HideLater(unsigned shown);
    engine::Routine AwaitTexts();
    bool _waitingForTexts = false;
    // Counts the notices presented, so that a timer only hides the one it was started for.
    unsigned _shown = 0;
};

}  // namespace org::velmora::framework::services
