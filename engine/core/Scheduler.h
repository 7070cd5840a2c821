// Delayed calls by name and time-stepped routines, both owned by a component and run by the
// frame loop once per frame (delayed calls first, then routines).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

class Scheduler {
public:
    explicit Scheduler(const World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- delayed calls ----
    // Calls `op` once `seconds` of scaled time have passed from now; `name` identifies the call.
    void AddInvoke(Component* owner, std::string name, float seconds, std::function<void()> op);
    // Cancels the owner's pending calls with that name, or all of them.
    void CancelInvokes(const Component* owner, std::string_view name, bool all);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    // ---- routines ----
    // Runs the routine's body up to its first wait and keeps it; 0 when the owner is inactive.
    RoutineId AddRoutine(Component* owner, Routine routine);
    void StopRoutine(const Component* owner, RoutineId id);
    void StopRoutines(const Component* owner);

    // ---- driven by World ----
    // Marks the start of a frame: routines started from here until the frame's routine pass
    // (in an Update, a Start, a delayed call) have already run their first step and wait for
    // the next frame, so that frame shows their start.
    void BeginFrame() { steppedThisFrame_ = routines_.size(); }
    // Runs the delayed calls whose time has come (scaled world time).
    void RunInvokes();
    // Steps every routine by the world's frame times.
    void RunRoutines();
    // Real seconds until a delayed call is due or a routine can go on (0 when one waits for the
    // next frame; +inf when nothing is pending).
    double SecondsUntilDue() const;
    // Time passed without frames (the loop slept): routine waits count it down.
    void AdvanceIdle(float dt, float unscaledDt);
    // Drops everything the owner still has pending; it is being destroyed.
    void Forget(Component* owner);

private:
    struct InvokeEntry {
        Component* owner;
        std::string name;
        double due;  // scaled time at which the call runs
        std::function<void()> op;
        bool dead;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::unique_ptr<Routine> routine;
        bool dead;
    };

    template <typename Entry>
    static void EraseDead(std::vector<Entry>& entries);

    const World& world_;
    std::vector<InvokeEntry> invokes_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    // Routines before this index were there when the frame began; the frame's pass steps only
    // those.
    std::size_t steppedThisFrame_ = 0;
};

}  // namespace engine
