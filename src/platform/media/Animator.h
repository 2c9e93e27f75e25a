#pragma once
// An animation state machine stand-in: parameters (triggers, floats, bools, ints) and the
// current state are kept as readable state; what the animations would raise (animation events)
// is scripted by the scene: "when trigger T is set, after S seconds call method M on the
// animator's object" (components are reached through their method-name tables).
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {

class Animator : public Component {
public:
    struct ScriptedEvent {
        std::string trigger;   // the trigger (or state played) that starts it
        double delay = 0;      // game seconds after the trigger
        std::string method;    // method name called on every component of the object that has it
    };

    float speed = 1.0f;
    bool applyRootMotion = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;
    // Plays a state by name (also starts the events scripted for that name).
    void Play(const std::string& state);
    void Rebind() {}
    const std::string& CurrentState() const { return state_; }

    // Scene scripting of animation events.
    void AddEvent(ScriptedEvent e) { events_.push_back(std::move(e)); }
    // Every trigger set and state played, in order.
    const std::vector<std::string>& History() const { return history_; }

    void OnDisable() override;

private:
    void Fire(const std::string& name);
    std::map<std::string, bool> triggers_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::vector<ScriptedEvent> events_;
    std::vector<std::string> history_;
    std::vector<Clock::TimerId> pending_;
    std::string state_;
};

}  // namespace platform
