#include "platform/time/Routine.h"

#include <stdexcept>

#include "platform/engine/Log.h"

namespace platform {

namespace {
// Not owned, and not cleared by the scheduler's destructor: whoever sets it must replace it before
// that scheduler goes away.
RoutineScheduler* g_current = nullptr;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    // Release hands the child's frame to the scheduler, so the awaited Routine's destructor does
    // not destroy it a second time.
    return RoutineScheduler::Current().StartChild(parent.promise().state, Release());
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineScheduler& RoutineScheduler::Current() {
    if (!g_current) throw std::logic_error("no routine scheduler");
    return *g_current;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* s) { g_current = s; }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine,
                                                      std::string name) {
    auto s = Create(owner, std::move(routine), std::move(name));
    Resume(s);
    return s;
}

std::shared_ptr<RoutineState> RoutineScheduler::Create(Component* owner, Routine routine,
                                                       std::string name) {
    if (!routine.Valid()) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->id = nextId_++;
    s->name = std::move(name);
    s->owner = owner;
    s->handle = routine.Release();
    // The waits find their state through this pointer, so it must be set before the first resume.
    // Nothing has run yet, because a routine starts suspended.
    s->handle.promise().state = s.get();
    top_[s->id] = s;
    return s;
}

std::shared_ptr<RoutineState> RoutineScheduler::Shared(RoutineState* s) {
    return s ? s->weak_from_this().lock() : nullptr;
}

bool RoutineScheduler::AncestorRunning(const RoutineState* s) {
    for (const RoutineState* p = s->parent; p; p = p->parent)
        if (p->running) return true;
    return false;
}

void RoutineScheduler::Forget(const std::shared_ptr<RoutineState>& s) {
    top_.erase(s->id);
    if (s->onEnd) {
        auto onEnd = std::move(s->onEnd);
        s->onEnd = nullptr;
        onEnd();
    }
}

bool RoutineScheduler::SubtreeRunning(const RoutineState* s) const {
    // A child woken by a timer runs while its parent is not marked running, so the whole chain is
    // checked; destroying the parent then would destroy the executing child frame too.
    for (; s; s = s->child.get())
        if (s->running) return true;
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->stopped || s->finished) return;
    s->wait = RoutineState::Wait::None;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) {
        Finish(s);
        return;
    }
    // An ancestor still in its own step (starting this one as its child) ends the stopped ones
    // once it has suspended itself: its frame must not go while it runs.
    if (AncestorRunning(s.get())) return;
    // Stopped from inside (itself or an ancestor): end it now that it is suspended.
    RoutineState* top = nullptr;
    for (RoutineState* p = s.get(); p; p = p->parent)
        if (p->stopped) top = p;
    if (top) {
        auto shared = Shared(top);
        if (shared) Destroy(shared);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->handle.promise().error) {
        try {
            std::rethrow_exception(s->handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Routine '" + s->name + "' ended with an error: " + e.what());
        } catch (...) {
            Log::Error("Routine '" + s->name + "' ended with an unknown error");
        }
    }
    s->finished = true;
    s->handle.destroy();
    s->handle = {};
    RoutineState* parent = s->parent;
    if (!parent) {
        Forget(s);
        return;
    }
    children_.erase(s.get());
    // A child that ends while its parent is still starting it is handled by StartChild.
    if (parent->running || AncestorRunning(parent)) return;
    auto p = Shared(parent);
    parent->child.reset();
    RoutineState* top = nullptr;
    for (RoutineState* a = parent; a; a = a->parent)
        if (a->stopped) top = a;
    if (top) {
        Destroy(Shared(top));
        return;
    }
    if (p) Resume(p);
}

void RoutineScheduler::Destroy(const std::shared_ptr<RoutineState>& s) {
    if (!s) return;
    if (s->child) {
        auto c = s->child;
        s->child.reset();
        Destroy(c);
    }
    if (s->timer) clock_.Cancel(s->timer);
    s->timer = 0;
    s->stopped = true;
    s->finished = true;
    if (s->handle) {
        auto h = s->handle;
        s->handle = {};
        h.destroy();
    }
    if (s->parent) {
        children_.erase(s.get());
        if (s->parent->child.get() == s.get()) s->parent->child.reset();
    } else {
        Forget(s);
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    if (SubtreeRunning(s.get())) {
        s->stopped = true;  // ends at its next wait
        return;
    }
    Destroy(s);
}

void RoutineScheduler::StopAll() {
    // Works on a copy, because Stop erases from top_ during the loop.
    auto all = top_;
    for (auto& [id, s] : all) Stop(s);
}

void RoutineScheduler::WaitGame(RoutineState* s, double seconds) {
    // A wait of no time still lets a frame pass, as on the engine this stands in for.
    if (!(seconds > 0)) return WaitNextFrame(s);
    s->wait = RoutineState::Wait::Timer;
    std::weak_ptr<RoutineState> w = Shared(s);
    s->timer = clock_.AfterGame(seconds, [this, w] {
        if (auto st = w.lock()) {
            st->timer = 0;
            Resume(st);
        }
    });
}

void RoutineScheduler::WaitReal(RoutineState* s, double seconds) {
    if (!(seconds > 0)) return WaitNextFrame(s);
    s->wait = RoutineState::Wait::Timer;
    std::weak_ptr<RoutineState> w = Shared(s);
    s->timer = clock_.AfterReal(seconds, [this, w] {
        if (auto st = w.lock()) {
            st->timer = 0;
            Resume(st);
        }
    });
}

void RoutineScheduler::WaitNextFrame(RoutineState* s) {
    s->wait = RoutineState::Wait::NextFrame;
    nextFrame_.push_back(Shared(s));
}

void RoutineScheduler::WaitEndOfFrame(RoutineState* s) {
    s->wait = RoutineState::Wait::EndOfFrame;
    endOfFrame_.push_back(Shared(s));
}

void RoutineScheduler::WaitUntil(RoutineState* s, std::function<bool()> pred) {
    s->wait = RoutineState::Wait::Until;
    s->until = std::move(pred);
    until_.push_back(Shared(s));
}

bool RoutineScheduler::StartChild(RoutineState* parent, Routine::Handle child) {
    if (!child) return false;
    auto c = std::make_shared<RoutineState>();
    c->id = nextId_++;
    c->name = parent->name;
    c->owner = parent->owner;
    c->handle = child;
    c->handle.promise().state = c.get();
    c->parent = parent;
    // Both links are in place before the child first runs, because Finish and the stop checks walk
    // them.
    parent->child = c;
    parent->wait = RoutineState::Wait::Child;
    children_[c.get()] = c;
    Resume(c);
    if (c->finished) {
        parent->child.reset();
        parent->wait = RoutineState::Wait::None;
        return false;  // the parent goes on at once
    }
    return true;
}

void RoutineScheduler::RunList(std::vector<std::weak_ptr<RoutineState>>& list,
                               RoutineState::Wait kind) {
    std::vector<std::weak_ptr<RoutineState>> batch;
    // Emptying the list first means that waits begun while the batch runs are left for the next
    // call, so a routine that waits again in a loop cannot hold up the frame.
    batch.swap(list);
    for (auto& w : batch) {
        auto s = w.lock();
        if (!s || s->finished || s->stopped || s->wait != kind) continue;
        Resume(s);
    }
}

void RoutineScheduler::BeginFrame() {
    // Appends, so waiters that are due but have not run yet keep their place ahead of the new
    // ones.
    dueThisFrame_.insert(dueThisFrame_.end(), nextFrame_.begin(), nextFrame_.end());
    nextFrame_.clear();
}

void RoutineScheduler::RunNextFrameWaiters() { RunList(dueThisFrame_, RoutineState::Wait::NextFrame); }
void RoutineScheduler::RunEndOfFrameWaiters() { RunList(endOfFrame_, RoutineState::Wait::EndOfFrame); }

void RoutineScheduler::RunUntilWaiters() {
    std::vector<std::weak_ptr<RoutineState>> batch;
    batch.swap(until_);
    for (auto& w : batch) {
        auto s = w.lock();
        if (!s || s->finished || s->stopped || s->wait != RoutineState::Wait::Until) continue;
        bool ready = false;
        try {
            // An empty condition counts as met, and so does one that throws: the routine resumes
            // and the exception is dropped.
            ready = !s->until || s->until();
        } catch (...) {
            ready = true;
        }
        if (ready) {
            // Cleared before resuming, because the routine may begin another WaitUntil that stores
            // a new condition here.
            s->until = nullptr;
            Resume(s);
        } else {
            // Goes back for the next pass, behind waits that routines resumed earlier in this pass
            // have just begun.
            until_.push_back(s);
        }
    }
}

}  // namespace platform
