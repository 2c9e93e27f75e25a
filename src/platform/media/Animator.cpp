/*
 * Keeps an animator's parameters as plain maps and turns set triggers and played states into
 * delayed method calls. SetTrigger and Play both go through Fire, which records the name and
 * starts one clock timer per matching scripted event; OnDisable cancels those timers.
 */
#include "platform/media/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace platform {

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    Fire(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::Play(const std::string& state) {
    state_ = state;
    Fire(state);
}

void Animator::Fire(const std::string& name) {
    history_.push_back(name);
    if (!gameObject()) return;
    for (const auto& e : events_) {
        if (e.trigger != name) continue;
        auto token = Token();
        std::string method = e.method;
        // Speed is read once, here: a delay of 2 at speed 4 becomes 0.5, and a later change of
        // speed does not move the timer.
        double delay = speed > 0 ? e.delay / speed : e.delay;
        pending_.push_back(Engine::Get().clock().AfterGame(delay, [this, token, method, name] {
            // The token is tested before any member is touched, since the animator may be
            // destroyed while the timer waits.
            auto t = token.lock();
            if (!t || !t->alive || !isActiveAndEnabled()) return;
            // The trigger is used up when its animation has run.
            triggers_[name] = false;
            bool called = false;
            // Collected first, because a called method may add or remove components while the list
            // is walked.
            std::vector<Ref<Component>> receivers;
            for (auto& c : gameObject()->components())
                if (c->IsAlive() && c->HasMethodName(method)) receivers.push_back(c.get());
            // The send stands left of || so that an earlier success does not skip it.
            for (auto& r : receivers)
                if (Component* c = r.get()) called = c->SendMessage(method) || called;
            if (!called) Log::Warning("Animation event '" + method + "' has no receiver on '" + this->name() + "'");
        }));
    }
}

void Animator::OnDisable() {
    for (auto id : pending_) Engine::Get().clock().Cancel(id);
    pending_.clear();
}

}  // namespace platform
