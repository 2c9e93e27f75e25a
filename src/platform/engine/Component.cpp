/*
 * Ties a component's routines and delayed calls to its lifetime. Routines are stepped by the
 * engine's scheduler and delayed calls are timers on its clock; the component keeps its own lists
 * of both, so it can stop them by name and ends whatever is left when it is destroyed. Names are
 * resolved through the two tables that derived classes fill, and an unknown name logs a warning
 * instead of failing.
 */
#include "platform/engine/Component.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace platform {

namespace {
// name() returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoName;
}

// Only the enabled flag, the name tables and the cloner are taken over. The copy has no game
// object, routines or delayed calls, and its lifecycle flags start afresh, so it gets an Awake and
// a Start of its own.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      routineTable_(other.routineTable_),
      methodTable_(other.methodTable_),
      cloner_(other.cloner_) {}

Component::~Component() {
    MarkDead();
    // The timer callbacks hold a raw pointer to this component, so none may stay pending.
    for (auto& inv : invokes_) Engine::Get().clock().Cancel(inv.timer);
    for (auto& r : routines_) Engine::Get().routines().Stop(r);
}

// Needs an attached component: unlike name(), it does not test for a missing game object.
Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name : kNoName; }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    // The demangler allocates its result with malloc, so it is released with free; a null pointer
    // is fine here.
    std::free(d);
    return out;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The new value is stored even when no callback is due yet; Engine::AwakeAndEnable reads it later.
// enableCalled_ keeps OnEnable and OnDisable strictly paired, and it changes before the callback
// so that a nested SetEnabled sees the state already reached.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return StartCoroutine(std::move(routine), std::string());
}

RoutineHandle Component::StartCoroutine(Routine routine, const std::string& name) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine '" + name + "' couldn't be started because the game object '" +
                     this->name() + "' is inactive");
        return {};
    }
    // Finished routines are dropped at each start, so the list does not grow with every routine
    // ever run.
    std::erase_if(routines_, [](auto& r) { return r->finished; });
    RoutineScheduler& scheduler = Engine::Get().routines();
    auto s = scheduler.Create(this, std::move(routine), name);
    if (!s) return {};
    // Known before its first step, so that a stop or a deactivation in that step reaches it.
    routines_.push_back(s);
    scheduler.Run(s);
    return RoutineHandle(s);
}

RoutineHandle Component::StartCoroutine(const std::string& methodName) {
    auto it = routineTable_.find(methodName);
    if (it == routineTable_.end()) {
        Log::Warning("Coroutine '" + methodName + "' couldn't be started: no such routine on " +
                     TypeName());
        return {};
    }
    // Tested before the table entry is called, so that the member function is not even entered for
    // an inactive object.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine '" + methodName + "' couldn't be started because the game object '" +
                     name() + "' is inactive");
        return {};
    }
    return StartCoroutine(it->second(this), methodName);
}

void Component::StopCoroutine(const std::string& methodName) {
    // The loop walks a copy because stopping a routine may change routines_ and would then
    // invalidate the iteration.
    auto copy = routines_;
    for (auto& r : copy)
        if (r->name == methodName) Engine::Get().routines().Stop(r);
    std::erase_if(routines_, [](auto& r) { return r->finished; });
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (auto s = handle.State()) Engine::Get().routines().Stop(s);
    std::erase_if(routines_, [](auto& r) { return r->finished; });
}

void Component::StopAllCoroutines() {
    auto copy = routines_;
    for (auto& r : copy) Engine::Get().routines().Stop(r);
    std::erase_if(routines_, [](auto& r) { return r->finished; });
}

// A routine that was told to stop no longer counts, even while its state is still in the list.
bool Component::IsCoroutineRunning(const std::string& methodName) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](auto& r) {
        return r->name == methodName && !r->finished && !r->stopped;
    });
}

void Component::Invoke(const std::string& methodName, double delay) {
    ScheduleInvoke(methodName, delay, 0);
}

void Component::InvokeRepeating(const std::string& methodName, double delay, double rate) {
    // A rate of zero or less turns the request into a single call.
    ScheduleInvoke(methodName, delay, rate > 0 ? rate : 0);
}

void Component::ScheduleInvoke(const std::string& methodName, double delay, double rate) {
    if (!methodTable_.count(methodName)) {
        Log::Warning("Trying to Invoke method: " + TypeName() + "." + methodName +
                     " couldn't be called.");
        return;
    }
    auto token = Token();
    // The timer's id is known only once AfterGame has returned, so the callback reads it through
    // the shared holder, filled in right after. The token tells the callback whether the component
    // is still alive before it touches this.
    auto holder = std::make_shared<Clock::TimerId>(0);
    Clock::TimerId id = Engine::Get().clock().AfterGame(delay, [this, token, holder] {
        auto t = token.lock();
        if (t && t->alive) FireInvoke(*holder);
    });
    *holder = id;
    invokes_.push_back({id, methodName, rate});
}

// The entry is removed and a repeating call is scheduled again before the method runs, so the
// method can end its own repetition with CancelInvoke. With a delay of 2 and a rate of 0.5, the
// first wait is 2 s and each later one 0.5 s. The name is copied first because erasing the entry
// destroys it.
void Component::FireInvoke(Clock::TimerId timer) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& p) { return p.timer == timer; });
    if (it == invokes_.end()) return;
    std::string name = it->name;
    double rate = it->rate;
    invokes_.erase(it);
    if (rate > 0) ScheduleInvoke(name, rate, rate);
    auto fn = methodTable_.find(name);
    if (fn != methodTable_.end()) fn->second(this);
}

void Component::CancelInvoke(const std::string& methodName) {
    for (auto& p : invokes_)
        if (p.name == methodName) Engine::Get().clock().Cancel(p.timer);
    std::erase_if(invokes_, [&](auto& p) { return p.name == methodName; });
}

void Component::CancelInvoke() {
    for (auto& p : invokes_) Engine::Get().clock().Cancel(p.timer);
    invokes_.clear();
}

// While its method runs, a single call is no longer counted, but a repeating one is, since
// FireInvoke has already queued the next round.
bool Component::IsInvoking(const std::string& methodName) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& p) { return p.name == methodName; });
}

bool Component::IsInvoking() const { return !invokes_.empty(); }

}  // namespace platform
