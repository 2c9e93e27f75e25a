/*
 * Lets a component run routines and delayed calls and find them again by name. Each is kept under
 * a numeric id, with a second map from name to ids; the work itself waits in the engine's
 * scheduler, clock or next-frame list. The two maps of a pair must change together, because some
 * queries read just one. Names resolve through tables whose entries take the component as an
 * argument.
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
const std::string kNoName;
}

// A copy takes the settings and name tables but no owner, lifecycle state, routines or pending
// calls, so it starts out unawoken. The tables can be shared because their entries don't capture a
// component.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      routineTable_(other.routineTable_),
      methodTable_(other.methodTable_),
      cloner_(other.cloner_) {}

Component::~Component() {
    MarkDead();
    CancelInvoke();
    auto routines = std::move(routines_);
    routines_.clear();
    routineNames_.clear();
    for (auto& [id, r] : routines) {
        // The end handler would call ForgetRoutine on a component that is being destroyed, so it
        // is removed before the stop.
        r->onEnd = nullptr;
        Engine::Get().routines().Stop(r);
    }
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name : kNoName; }

// Falls back on the mangled name when demangling fails. The demangled buffer comes from malloc,
// hence the free.
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    std::free(d);
    return out;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Before Awake or on an inactive object only the flag is stored, and the engine acts on it at
// activation. enableCalled_ pairs each OnDisable with an earlier OnEnable and is changed before
// the callback, so a nested SetEnabled sees the new state.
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
    RoutineScheduler& scheduler = Engine::Get().routines();
    auto s = scheduler.Create(this, std::move(routine), name);
    if (!s) return {};
    // Known before its first step, so that a stop or a deactivation in that step reaches it.
    std::uint64_t id = s->id;
    routines_[id] = s;
    routineNames_[name].insert(id);
    // Id and name are captured by value, as the handler runs long after this call has returned.
    s->onEnd = [this, id, name] { ForgetRoutine(id, name); };
    scheduler.Run(s);
    return RoutineHandle(s);
}

void Component::ForgetRoutine(std::uint64_t id, const std::string& name) {
    routines_.erase(id);
    auto it = routineNames_.find(name);
    if (it == routineNames_.end()) return;
    it->second.erase(id);
    if (it->second.empty()) routineNames_.erase(it);
}

RoutineHandle Component::StartCoroutine(const std::string& methodName) {
    auto it = routineTable_.find(methodName);
    if (it == routineTable_.end()) {
        Log::Warning("Coroutine '" + methodName + "' couldn't be started: no such routine on " +
                     TypeName());
        return {};
    }
    // Checked here as well as in the overload below, because the routine function itself would
    // otherwise be called for an inactive object.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine '" + methodName + "' couldn't be started because the game object '" +
                     name() + "' is inactive");
        return {};
    }
    return StartCoroutine(it->second(this), methodName);
}

void Component::StopCoroutine(const std::string& methodName) {
    auto names = routineNames_.find(methodName);
    if (names == routineNames_.end()) return;
    // Stopping a routine can run its end handler, which erases from both maps; the routines are
    // therefore gathered first and stopped afterwards.
    std::vector<std::shared_ptr<RoutineState>> doomed;
    for (std::uint64_t id : names->second)
        if (auto r = routines_.find(id); r != routines_.end()) doomed.push_back(r->second);
    for (auto& r : doomed) Engine::Get().routines().Stop(r);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (auto s = handle.State()) Engine::Get().routines().Stop(s);
}

void Component::StopAllCoroutines() {
    std::vector<std::shared_ptr<RoutineState>> doomed;
    doomed.reserve(routines_.size());
    for (auto& [id, r] : routines_) doomed.push_back(r);
    for (auto& r : doomed) Engine::Get().routines().Stop(r);
}

bool Component::IsCoroutineRunning(const std::string& methodName) const {
    auto names = routineNames_.find(methodName);
    if (names == routineNames_.end()) return false;
    for (std::uint64_t id : names->second) {
        auto r = routines_.find(id);
        if (r != routines_.end() && !r->second->finished && !r->second->stopped) return true;
    }
    return false;
}

void Component::Invoke(const std::string& methodName, double delay) {
    ScheduleInvoke(methodName, delay, 0);
}

// A rate of 0 or less makes this a single call.
void Component::InvokeRepeating(const std::string& methodName, double delay, double rate) {
    ScheduleInvoke(methodName, delay, rate > 0 ? rate : 0);
}

void Component::ScheduleInvoke(const std::string& methodName, double delay, double rate) {
    if (!methodTable_.count(methodName)) {
        Log::Warning("Trying to Invoke method: " + TypeName() + "." + methodName +
                     " couldn't be called.");
        return;
    }
    std::uint64_t key = nextInvokeKey_++;
    auto token = Token();
    // The timer may come due after the component is gone, so the weak token is checked before the
    // captured pointer is used.
    auto fire = [this, token, key] {
        auto t = token.lock();
        if (t && t->alive) FireInvoke(key);
    };
    Engine& engine = Engine::Get();
    // A call without delay still waits for the next frame, as on the engine this stands in for.
    bool nextFrame = !(delay > 0);
    std::uint64_t timer = nextFrame ? engine.CallNextFrame(fire) : engine.clock().AfterGame(delay, fire);
    invokes_[key] = PendingInvoke{timer, nextFrame, methodName, rate};
    invokeNames_[methodName].insert(key);
}

// An id means something only to the source that issued it, so the flag decides where to cancel.
void Component::CancelPending(const PendingInvoke& p) {
    if (p.nextFrame)
        Engine::Get().CancelNextFrameCall(p.timer);
    else
        Engine::Get().clock().Cancel(p.timer);
}

// The entry is removed before the method runs, so the method can schedule or cancel calls of its
// own name. Neither the enabled flag nor the object's activity is checked: pending calls fire on
// disabled components too.
void Component::FireInvoke(std::uint64_t key) {
    auto it = invokes_.find(key);
    if (it == invokes_.end()) return;
    std::string name = std::move(it->second.name);
    double rate = it->second.rate;
    invokes_.erase(it);
    if (auto n = invokeNames_.find(name); n != invokeNames_.end()) {
        n->second.erase(key);
        if (n->second.empty()) invokeNames_.erase(n);
    }
    // Scheduled before the call, so that CancelInvoke inside the method ends the repetition. A
    // delay of 2 and a rate of 0.5 aim at 2, 2.5 and 3 seconds.
    if (rate > 0) ScheduleInvoke(name, rate, rate);
    auto fn = methodTable_.find(name);
    if (fn != methodTable_.end()) fn->second(this);
}

void Component::CancelInvoke(const std::string& methodName) {
    auto n = invokeNames_.find(methodName);
    if (n == invokeNames_.end()) return;
    for (std::uint64_t key : n->second)
        if (auto it = invokes_.find(key); it != invokes_.end()) {
            CancelPending(it->second);
            invokes_.erase(it);
        }
    invokeNames_.erase(n);
}

void Component::CancelInvoke() {
    for (auto& [key, p] : invokes_) CancelPending(p);
    invokes_.clear();
    invokeNames_.clear();
}

// Relies on empty id sets being erased. Inside the method, a repeating call still counts as
// pending, a single one doesn't.
bool Component::IsInvoking(const std::string& methodName) const { return invokeNames_.count(methodName) != 0; }

bool Component::IsInvoking() const { return !invokes_.empty(); }

// Runs the method even if the component is disabled or its object inactive.
bool Component::SendMessage(const std::string& methodName) {
    auto fn = methodTable_.find(methodName);
    if (fn == methodTable_.end()) return false;
    fn->second(this);
    return true;
}

}  // namespace platform
