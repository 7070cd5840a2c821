// Running delayed calls and routines once per frame.
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

template <typename Entry>
void Scheduler::EraseDead(std::vector<Entry>& entries) {
    // A forgotten owner (null) is gone already; the others learn they hold one entry fewer.
    std::erase_if(entries, [](const Entry& e) {
        if (!e.dead) return false;
        if (e.owner) --e.owner->scheduled_;
        return true;
    });
}

Scheduler::Scheduler(const World& world) : world_(world) {}

Scheduler::~Scheduler() = default;

// ---------------------------------------------------------------- delayed calls

void Scheduler::AddInvoke(Component* owner, std::string name, float seconds,
                          std::function<void()> op) {
    if (owner->destroyed()) return;
    ++owner->scheduled_;
    invokes_.push_back({owner, std::move(name), world_.time + seconds, std::move(op), false});
}

void Scheduler::CancelInvokes(const Component* owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e.owner == owner && (all || e.name == name)) e.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.dead && e.owner == owner && e.name == name;
    });
}

void Scheduler::RunInvokes() {
    const double now = world_.time;
    const size_t n = invokes_.size();  // calls made while running wait for a later frame
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].dead) continue;
        // Due on the first frame whose scaled time reaches it; the frame that made the call counts
        // only from the moment of the call. The margin absorbs rounding of summed frame times.
        if (now + 1e-6 < invokes_[i].due) continue;
        invokes_[i].dead = true;
        Component* owner = invokes_[i].owner;
        auto op = std::move(invokes_[i].op);
        if (owner->destroyed()) continue;
        World::Guard("delayed call '" + invokes_[i].name + "'", owner, op);
    }
    EraseDead(invokes_);
}

// ---------------------------------------------------------------- routines

RoutineId Scheduler::AddRoutine(Component* owner, Routine routine) {
    if (owner->destroyed() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because '" + owner->gameObject()->Path() +
                        "' is inactive");
        return 0;
    }
    const RoutineId id = nextRoutineId_++;
    auto r = std::make_unique<Routine>(std::move(routine));
    Routine* raw = r.get();
    ++owner->scheduled_;
    routines_.push_back({id, owner, std::move(r), false});
    bool ok = false;
    World::Guard("routine", owner, [&] {
        raw->Begin();
        ok = true;
    });
    if (!ok || raw->done()) StopRoutine(owner, id);
    return id;
}

void Scheduler::StopRoutine(const Component* owner, RoutineId id) {
    for (auto& e : routines_)
        if (e.owner == owner && e.id == id) e.dead = true;
}

void Scheduler::StopRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e.owner == owner) e.dead = true;
}

void Scheduler::RunRoutines() {
    const float dt = world_.deltaTime;
    const float udt = world_.unscaledDeltaTime;
    // Routines started during this frame, also while this pass runs, step from the next one.
    const size_t n = std::min(steppedThisFrame_, routines_.size());
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        Component* owner = routines_[i].owner;
        if (owner->destroyed() || !owner->gameObject()->activeInHierarchy()) {
            routines_[i].dead = true;
            continue;
        }
        Routine* r = routines_[i].routine.get();
        bool finished = true;
        World::Guard("routine", owner, [&] { finished = r->Step(dt, udt); });
        // The vector may have grown while the routine ran; index again.
        if (finished) routines_[i].dead = true;
    }
    EraseDead(routines_);
}

double Scheduler::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    const float scale = world_.timeScale;
    for (const auto& e : invokes_) {
        if (e.dead) continue;
        const double scaled = e.due - world_.time;
        if (scaled <= 1e-6) return 0;
        if (scale > 0) soonest = std::min(soonest, scaled / scale);
    }
    for (const auto& e : routines_) {
        if (e.dead || !e.owner->gameObject()->activeInHierarchy()) continue;
        soonest = std::min(soonest, e.routine->SecondsUntilResume(scale));
        if (soonest <= 0) return 0;
    }
    return soonest;
}

void Scheduler::AdvanceIdle(float dt, float unscaledDt) {
    for (auto& e : routines_)
        if (!e.dead) e.routine->AdvanceWait(dt, unscaledDt);
}

void Scheduler::Forget(Component* owner) {
    // Most components hold nothing here; only those that do pay for a look through the lists.
    if (owner->scheduled_ == 0) return;
    owner->scheduled_ = 0;
    for (auto& e : invokes_)
        if (e.owner == owner) e = {nullptr, {}, 0, nullptr, true};
    for (auto& e : routines_)
        if (e.owner == owner) {
            e.owner = nullptr;
            e.dead = true;
        }
}

}  // namespace engine
