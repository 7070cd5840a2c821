// Script stepping: each command is a small state machine over the frames it takes.
#include "engine/headless/ScriptRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/headless/UiDump.h"
#include "engine/host/InputQueue.h"

namespace engine {

namespace {
// Scripts touch with one finger (pointer 0), or press a mouse's button, each button a pointer
// of its own as on the desktop (left -1, right -3, middle -4).
InputEvent Pointer(InputEvent::Kind kind, float x, float y, int button = 0, bool mouse = false,
                   int pointerId = -100) {
    InputEvent e;
    e.kind = kind;
    // The default -100 means no pointer was named, so the id follows from the button: a finger
    // gets 0, and a mouse's right button (1) gets -2 - 1 = -3. Pinch passes 0 and 1 itself to keep
    // its two fingers apart.
    e.pointerId = pointerId != -100 ? pointerId : !mouse ? 0 : button == 0 ? -1 : -2 - button;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}
}  // namespace

// Resumes where the last call stopped, since index_ and phase_ outlive it. A case that returns
// gives the game one frame, and one that calls next() and breaks goes on to the following command
// within the same call. A command's last phase therefore only moves on and costs no frame of its
// own.
void ScriptRunner::BeforeFrame(GameHost& host) {
    using K = InputEvent::Kind;
    while (!finished() && !host.quitting()) {
        const ScriptCommand& c = script_.commands[index_];
        auto next = [&] {
            ++index_;
            phase_ = 0;
        };
        // When each touch or key begins, on the game's clock: recordings of the run (pictures,
        // sound) are matched against it.
        if (phase_ == 0 && c.op != ScriptOp::Wait && c.op != ScriptOp::Screenshot &&
            c.op != ScriptOp::DumpUi)
            Debug::Log(fmt::format("Script: line {} in the frame after {:.4f} s", c.line,
                                   host.world().unscaledTime));
        switch (c.op) {
            case ScriptOp::Wait:
                // For a count of 3, phases 0, 1 and 2 each give up a frame and the fourth call
                // moves on; a count of 0 passes without a frame.
                if (phase_ < c.count) {
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Down:
            case ScriptOp::Move:
            case ScriptOp::Up:
                if (phase_ == 0) {
                    K kind = c.op == ScriptOp::Down ? K::PointerDown
                             : c.op == ScriptOp::Up ? K::PointerUp
                                                    : K::PointerMove;
                    host.input().Push(Pointer(kind, c.x, c.y, c.button, c.mouse));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Tap:
                // Press and release go out in separate frames, so the interface handles the press
                // and ticks once before the release arrives.
                if (phase_ < 2) {
                    host.input().Push(Pointer(phase_ == 0 ? K::PointerDown : K::PointerUp, c.x, c.y,
                                              c.button, c.mouse));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Drag:
                if (phase_ == 0) {
                    host.input().Push(Pointer(K::PointerDown, c.x, c.y, c.button, c.mouse));
                } else if (phase_ <= c.count) {
                    float t = static_cast<float>(phase_) / static_cast<float>(c.count);
                    host.input().Push(Pointer(K::PointerMove, c.x + (c.x2 - c.x) * t,
                                              c.y + (c.y2 - c.y) * t, c.button, c.mouse));
                } else if (phase_ == c.count + 1) {
                    host.input().Push(Pointer(K::PointerUp, c.x2, c.y2, c.button, c.mouse));
                } else {
                    next();
                    // Leaves the switch before the shared ++phase_ below, which would start the
                    // next command at phase 1 and skip its opening event.
                    break;
                }
                ++phase_;
                return;
            case ScriptOp::Key:
                if (phase_ < 2) {
                    InputEvent e;
                    e.kind = phase_ == 0 ? K::KeyDown : K::KeyUp;
                    e.key = c.text;
                    e.ctrl = c.ctrl;
                    e.shift = c.shift;
                    host.input().Push(std::move(e));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Wheel:
                if (phase_ == 0) {
                    InputEvent e;
                    e.kind = K::Wheel;
                    e.x = c.x;
                    e.y = c.y;
                    // The parsed command carries the wheel's notches in y2; x and y are the
                    // pointer's position.
                    e.wheelY = c.y2;
                    e.ctrl = c.ctrl;
                    host.input().Push(std::move(e));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Pinch:
                // Two fingers, pointers 0 and 1: both down, STEPS moves, both up.
                if (phase_ <= c.count + 1) {
                    float ax, ay, bx, by;
                    // Clamping the step keeps the fingers at their final places for the release.
                    // With 3 steps the phases 0 to 4 use steps 0, 1, 2, 3 and 3, and both fingers'
                    // events go into the same frame.
                    c.PinchFingers(std::min<long long>(phase_, c.count), ax, ay, bx, by);
                    const K kind = phase_ == 0             ? K::PointerDown
                                   : phase_ == c.count + 1 ? K::PointerUp
                                                           : K::PointerMove;
                    host.input().Push(Pointer(kind, ax, ay, 0, false, 0));
                    host.input().Push(Pointer(kind, bx, by, 0, false, 1));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Screenshot:
                // Takes no frame, so the picture shows what the frames run so far have produced. A
                // failure marks the run as failed but the script carries on.
                if (!host.SaveScreenshot(c.text)) host.ReportFailure();
                next();
                break;
            case ScriptOp::DumpUi:
                try {
                    WriteUiDump(host.world(), host.height(), c.text);
                } catch (const std::exception& e) {
                    Debug::LogError(std::string("Script: dump-ui: ") + e.what());
                    host.ReportFailure();
                }
                next();
                break;
            case ScriptOp::Quit:
                next();
                // The host skips the frame that was about to run, because it checks quitting()
                // again after its driver returns.
                host.Quit(0);
                return;
            // _exit does not flush stdio, so text still buffered for stdout would be lost without
            // the fflush.
            case ScriptOp::ExitNow:
                // No exit handlers, no destructors, no flushing of the game's files.
                std::fflush(stdout);
                ::_exit(static_cast<int>(c.count));
        }
    }
    // Reached on the call after the last command's final frame, or on the first call for an empty
    // script.
    if (finished() && !host.quitting()) host.Quit(0);
}

}  // namespace engine
