// Component behaviour that is not the lifecycle itself: delayed calls, routines, type names.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/World.h"

namespace engine {

RectTransform& Component::rectTransform() const { return gameObject_->rectTransform(); }

// An override must not call this base version: that would set the flag on its own component and
// end its updates.
void Component::Update() {
    noUpdate_ = true;
}

// The flag changes before the world is told, and it changes even when there is no current world.
// Setting the value it already has notifies nobody.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (auto* w = World::TryCurrent()) w->OnEnabledChanged(this);
}

// live() is needed besides the active flag, because a detached object starts with
// activeInHierarchy true.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy() &&
           gameObject_->live();
}

// Works on the dynamic type, falling back to the mangled name when demangling fails.
// "engine::List<engine::Cell>" is cut to "engine::List", then to "List".
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Keep the class name alone: no namespaces, no template arguments.
    if (auto t = name.find('<'); t != std::string::npos) name.erase(t);
    // The template arguments must be gone by now, or the last "::" could be one inside them.
    if (auto c = name.rfind("::"); c != std::string::npos) name.erase(0, c + 2);
    return name;
}

// The component passes itself along with the name, so two components may use the same name without
// cancelling each other's calls.
void Component::Invoke(std::string name, float seconds, std::function<void()> op) {
    World::Current().scheduler().AddInvoke(this, std::move(name), seconds, std::move(op));
}
void Component::CancelInvoke(std::string_view name) {
    World::Current().scheduler().CancelInvokes(this, name, false);
}
void Component::CancelInvoke() { World::Current().scheduler().CancelInvokes(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const {
    return World::Current().scheduler().IsInvoking(this, name);
}

RoutineId Component::StartRoutine(Routine routine) {
    return World::Current().scheduler().AddRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { World::Current().scheduler().StopRoutine(this, id); }
void Component::StopAllRoutines() { World::Current().scheduler().StopRoutines(this); }

}  // namespace engine
