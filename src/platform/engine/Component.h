#pragma once
// The script-component base: lifecycle steps, resumable routines and delayed calls addressed
// by method name through a per-component name table (entries dispatch virtually).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Plain type name of the dynamic type (for messages).
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle steps, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Contact messages of the physics step (platform/physics/Physics.h), sent to the components
    // of both objects, disabled components included.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Routines. A routine runs at once to its first wait. Starting one on an inactive object
    // logs a warning and starts nothing.
    RoutineHandle StartCoroutine(Routine routine);
    // A routine started under a name, so that StopCoroutine(name) reaches it.
    RoutineHandle StartCoroutine(Routine routine, const std::string& name);
    RoutineHandle StartCoroutine(const std::string& methodName);
    void StopCoroutine(const std::string& methodName);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    bool IsCoroutineRunning(const std::string& methodName) const;

    // Delayed calls by method name, in game time.
    void Invoke(const std::string& methodName, double delay);
    void InvokeRepeating(const std::string& methodName, double delay, double rate);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;

    // Calls a method by name at once (animation events reach their receivers this way);
    // false when the component has no such method.
    bool SendMessage(const std::string& methodName);

    bool HasRoutineName(const std::string& n) const { return routineTable_.count(n) != 0; }
    bool HasMethodName(const std::string& n) const { return methodTable_.count(n) != 0; }

protected:
    // Name tables: register member functions so that they can be addressed by name. The member
    // pointer of a virtual function dispatches to the most derived override.
    template <class C>
    void RegisterRoutine(const std::string& name, Routine (C::*fn)()) {
        routineTable_[name] = [fn](Component* c) { return (static_cast<C*>(c)->*fn)(); };
    }
    template <class C>
    void RegisterMethod(const std::string& name, void (C::*fn)()) {
        methodTable_[name] = [fn](Component* c) { (static_cast<C*>(c)->*fn)(); };
    }

private:
    friend class GameObject;
    friend class Engine;

    struct PendingInvoke {
        std::uint64_t timer;  // a clock timer, or a next-frame call for a call without delay
        bool nextFrame;
        std::string name;
        double rate;  // > 0 for repeating calls
    };
    void ScheduleInvoke(const std::string& name, double delay, double rate);
    void FireInvoke(std::uint64_t key);
    void CancelPending(const PendingInvoke& p);
    void ForgetRoutine(std::uint64_t id, const std::string& name);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    std::map<std::string, std::function<Routine(Component*)>> routineTable_;
    std::map<std::string, std::function<void(Component*)>> methodTable_;
    // Started routines and pending delayed calls, with their names, in logarithmic time per
    // operation however many a component has.
    std::map<std::uint64_t, std::shared_ptr<RoutineState>> routines_;
    std::map<std::string, std::set<std::uint64_t>> routineNames_;
    std::map<std::uint64_t, PendingInvoke> invokes_;
    std::map<std::string, std::set<std::uint64_t>> invokeNames_;
    std::uint64_t nextInvokeKey_ = 1;
    std::function<std::unique_ptr<Component>(const Component&)> cloner_;
};

}  // namespace platform
