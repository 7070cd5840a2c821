// Script stepping: each command is a small state machine over the frames it takes.
#include "engine/headless/ScriptRunner.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/headless/UiDump.h"
#include "engine/host/InputQueue.h"

namespace engine {

namespace {
InputEvent Pointer(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = 0;  // scripts touch with one finger
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

void ScriptRunner::BeforeFrame(GameHost& host) {
    using K = InputEvent::Kind;
    while (!finished() && !host.quitting()) {
        const ScriptCommand& c = script_.commands[index_];
        auto next = [&] {
            ++index_;
            phase_ = 0;
        };
        switch (c.op) {
            case ScriptOp::Wait:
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
                    host.input().Push(Pointer(kind, c.x, c.y));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Tap:
                if (phase_ < 2) {
                    host.input().Push(
                        Pointer(phase_ == 0 ? K::PointerDown : K::PointerUp, c.x, c.y));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Drag:
                if (phase_ == 0) {
                    host.input().Push(Pointer(K::PointerDown, c.x, c.y));
                } else if (phase_ <= c.count) {
                    float t = static_cast<float>(phase_) / static_cast<float>(c.count);
                    host.input().Push(
                        Pointer(K::PointerMove, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t));
                } else if (phase_ == c.count + 1) {
                    host.input().Push(Pointer(K::PointerUp, c.x2, c.y2));
                } else {
                    next();
                    break;
                }
                ++phase_;
                return;
            case ScriptOp::Key:
                if (phase_ < 2) {
                    InputEvent e;
                    e.kind = phase_ == 0 ? K::KeyDown : K::KeyUp;
                    e.key = c.text;
                    host.input().Push(std::move(e));
                    ++phase_;
                    return;
                }
                next();
                break;
            case ScriptOp::Screenshot:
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
                host.Quit(0);
                return;
            case ScriptOp::ExitNow:
                // No exit handlers, no destructors, no flushing of the game's files.
                std::fflush(stdout);
                ::_exit(static_cast<int>(c.count));
        }
    }
    if (finished() && !host.quitting()) host.Quit(0);
}

}  // namespace engine
