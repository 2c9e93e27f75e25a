#pragma once
// Resumable routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits the waits below. Started through Component::StartCoroutine, it runs at once up to
// its first wait. Game-time waits follow the time scale; real-time waits do not.
//
//   Routine TrainRoutine() {
//       while (running) { co_await WaitForSeconds(1); Tick(); }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Clock.h"

namespace platform {

class Component;
struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await on a routine runs it as a child; the caller resumes when it ends.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    enum class Wait { None, Timer, NextFrame, EndOfFrame, Until, Child };
    std::uint64_t id = 0;
    std::string name;
    Component* owner = nullptr;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    Wait wait = Wait::None;
    Clock::TimerId timer = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> child;
    RoutineState* parent = nullptr;
    // Called once when a top-level routine ends (finished or stopped), so that its owner can
    // forget it.
    std::function<void()> onEnd;
};

// A weak handle on a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool Running() const {
        auto s = s_.lock();
        return s && !s->finished && !s->stopped;
    }
    std::shared_ptr<RoutineState> State() const { return s_.lock(); }

private:
    std::weak_ptr<RoutineState> s_;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    static RoutineScheduler& Current();
    static void SetCurrent(RoutineScheduler* s);

    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine, std::string name);
    // Start in two steps, so that the owner can know the routine before its first step runs.
    std::shared_ptr<RoutineState> Create(Component* owner, Routine routine, std::string name);
    void Run(const std::shared_ptr<RoutineState>& s) { Resume(s); }
    // Ends a routine. From inside the routine (or its child), it ends at its next wait.
    void Stop(const std::shared_ptr<RoutineState>& s);
    void StopAll();

    // Frame steps. BeginFrame marks the next-frame waits begun before this frame: only those
    // resume in it, so a wait begun during the frame's own steps resumes in the next frame.
    void BeginFrame();
    void RunNextFrameWaiters();
    void RunUntilWaiters();
    void RunEndOfFrameWaiters();

    std::size_t ActiveCount() const { return top_.size(); }
    Clock& clock() { return clock_; }

    // Used by the waits.
    void WaitGame(RoutineState* s, double seconds);
    void WaitReal(RoutineState* s, double seconds);
    void WaitNextFrame(RoutineState* s);
    void WaitEndOfFrame(RoutineState* s);
    void WaitUntil(RoutineState* s, std::function<bool()> pred);
    // Starts `child` under `parent`; false when the child already ended (no suspension).
    bool StartChild(RoutineState* parent, Routine::Handle child);

private:
    std::shared_ptr<RoutineState> Shared(RoutineState* s);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void Destroy(const std::shared_ptr<RoutineState>& s);
    bool SubtreeRunning(const RoutineState* s) const;
    static bool AncestorRunning(const RoutineState* s);
    void Forget(const std::shared_ptr<RoutineState>& s);
    void RunList(std::vector<std::weak_ptr<RoutineState>>& list, RoutineState::Wait kind);

    Clock& clock_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::shared_ptr<RoutineState>> top_;
    std::map<RoutineState*, std::weak_ptr<RoutineState>> children_;
    std::vector<std::weak_ptr<RoutineState>> nextFrame_, dueThisFrame_, endOfFrame_, until_;
};

// Waits.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { RoutineScheduler::Current().WaitGame(h.promise().state, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { RoutineScheduler::Current().WaitReal(h.promise().state, seconds); }
    void await_resume() const noexcept {}
};

// Resumes after the per-frame steps of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { RoutineScheduler::Current().WaitNextFrame(h.promise().state); }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (of the next one when awaited between frames).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { RoutineScheduler::Current().WaitEndOfFrame(h.promise().state); }
    void await_resume() const noexcept {}
};

// Resumes at the first frame at which the condition holds.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred && pred(); }
    void await_suspend(Routine::Handle h) { RoutineScheduler::Current().WaitUntil(h.promise().state, pred); }
    void await_resume() const noexcept {}
};

}  // namespace platform
