// Moments in the application's life a game must act on: going to the background, quitting.
#pragma once

#include "engine/core/Event.h"

namespace engine {

class AppLifecycle {
public:
    // Raised on the main thread just before the system may suspend (and later kill) the game;
    // save everything the player must not lose here.
    static Event<>& OnWillEnterBackground() {
        static Event<> e;
        return e;
    }
    // Raised with true when the game's window gains the input focus, false when it loses it.
    static Event<bool>& OnFocusChanged() {
        static Event<bool> e;
        return e;
    }
    // Raised with true when the game is paused (sent to the background), false on its return.
    static Event<bool>& OnPauseChanged() {
        static Event<bool> e;
        return e;
    }
    // Raised when the back key (Escape, a phone's back key) found nothing to close: the screen is
    // at its root. A desktop window does nothing; a browser page may hand it to the browser.
    static Event<>& OnUnhandledBack() {
        static Event<> e;
        return e;
    }
    // Raised once when the game is about to quit normally, before its scenes are torn down.
    static Event<>& OnQuitting() {
        static Event<> e;
        return e;
    }
};

}  // namespace engine
