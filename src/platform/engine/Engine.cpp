/*
 * Drives the game along one clock: AdvanceTo takes timers and frame boundaries in time order, and
 * RunFrame carries out a frame's steps in a fixed sequence. Requests to destroy objects or load a
 * scene are queued and applied near the end of a frame, so the update loops don't lose objects
 * under their feet. Callbacks may change nearly everything, so loops work on collected references
 * and test each one again before using it. A component is awoken and enabled first, and started at
 * the beginning of a frame.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/time/MainThreadQueue.h"

namespace platform {

namespace {
Engine* g_engine = nullptr;

// Deletes the engine when the process ends.
struct EngineOwner {
    ~EngineOwner() { delete g_engine; }
} g_owner;
}  // namespace

Engine::Engine() : active_(std::make_unique<Scene>()) {
    static std::uint64_t made = 0;
    // Grows with each engine made, so the engine after a Reset has a different number from the one
    // before.
    generation_ = ++made;
    RoutineScheduler::SetCurrent(&routines_);
}

Engine::~Engine() {
    // Objects go first, while the clock and the routines they cancel still stand.
    active_->roots.clear();
    kept_.roots.clear();
    routines_.StopAll();
    hooks_.clear();
    frameCalls_.clear();
}

Engine& Engine::Get() {
    if (!g_engine) g_engine = new Engine();
    return *g_engine;
}

void Engine::Reset() {
    if (g_engine) {
        // Tear down every object without the quit step.
        Engine* e = g_engine;
        while (!e->active_->roots.empty()) e->DestroyObjectNow(e->active_->roots.back().get());
        while (!e->kept_.roots.empty()) e->DestroyObjectNow(e->kept_.roots.back().get());
        e->routines_.StopAll();
        delete e;
        // Cleared only after the delete: component destructors call Engine::Get(), which must
        // still find this engine instead of making a new one.
        g_engine = nullptr;
    }
    // Calls posted for the old engine must not run in the new one.
    MainThreadQueue::Main().Clear();
    Get();
}

// Zero or negative lengths are ignored. A change to 0.1 at real time 2.0 puts the next boundary at
// 2.1.
void Engine::SetFrameLength(double seconds) {
    if (seconds <= 0) return;
    // Keep the next boundary in the future under the new length.
    frameBase_ = clock_.RealTime();
    nextFrameIndex_ = 1;
    frameLength_ = seconds;
}

double Engine::NextEventTime() const {
    // Multiplied out from the base instead of summed frame by frame, so rounding errors don't pile
    // up.
    double frameAt = frameBase_ + static_cast<double>(nextFrameIndex_) * frameLength_;
    return std::min(frameAt, clock_.NextTimerRealTime());
}

// With frames of 0.5 s and a timer at 0.75, advancing from 0 to 1.0 runs the frame at 0.5, the
// timer, then the frame at 1.0. After a shutdown it returns at once and leaves the clock where it
// is.
void Engine::AdvanceTo(double t) {
    for (;;) {
        if (quitDone_) return;
        double frameAt = frameBase_ + static_cast<double>(nextFrameIndex_) * frameLength_;
        double timerAt = clock_.NextTimerRealTime();
        // On a tie the timer goes first, so the frame at that moment already sees its effects.
        if (timerAt <= frameAt && timerAt <= t) {
            clock_.FireNextDue(t);
            continue;
        }
        if (frameAt <= t) {
            clock_.AdvanceTo(frameAt);
            // Moved on before the frame runs: SetFrameLength called inside the frame resets the
            // index to 1, and a later increment would skip a boundary.
            ++nextFrameIndex_;
            RunFrame();
            continue;
        }
        break;
    }
    clock_.AdvanceTo(t);
}

void Engine::RunFor(double seconds) { AdvanceTo(clock_.RealTime() + std::max(0.0, seconds)); }

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitDone_; ++i) {
        // The same formula as in AdvanceTo, so the boundary compares as reached and isn't missed
        // through rounding.
        double frameAt = frameBase_ + static_cast<double>(nextFrameIndex_) * frameLength_;
        AdvanceTo(frameAt);
    }
}

// Goes from event to event and tests the condition after each stop, so it can't notice a change
// earlier than the next timer or frame. The last step is cut off at the time limit.
bool Engine::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    double end = clock_.RealTime() + maxSeconds;
    if (condition()) return true;
    while (clock_.RealTime() < end && !quitDone_) {
        double next = std::min(NextEventTime(), end);
        AdvanceTo(next);
        if (condition()) return true;
    }
    return condition();
}

Engine::HookId Engine::AddFrameHook(std::function<void()> hook) {
    HookId id = nextHook_++;
    hooks_[id] = std::move(hook);
    return id;
}

void Engine::RemoveFrameHook(HookId id) { hooks_.erase(id); }

// Ids only grow and the map is ordered by them, so calls run in the order they were made.
std::uint64_t Engine::CallNextFrame(std::function<void()> call) {
    std::uint64_t id = nextFrameCall_++;
    frameCalls_.emplace(id, std::move(call));
    return id;
}

void Engine::CancelNextFrameCall(std::uint64_t id) { frameCalls_.erase(id); }

void Engine::RunNextFrameCalls(std::uint64_t limit) {
    // Only the calls made before this frame began; those made now wait for the next one.
    while (!frameCalls_.empty() && frameCalls_.begin()->first < limit) {
        // Taken out before it runs, so the call may add or cancel others freely. With a limit of
        // 7, call 6 runs now, and a call it adds gets id 7 or more and waits.
        auto node = frameCalls_.extract(frameCalls_.begin());
        if (node.mapped()) node.mapped()();
    }
}

void Engine::RunFrame() {
    inFrame_ = true;
    ++frameCount_;
    deltaTime_ = clock_.GameTime() - lastFrameGame_;
    lastFrameGame_ = clock_.GameTime();
    routines_.BeginFrame();
    // Read before the queue is drained, so calls made by posted work, Start or Update wait for the
    // next frame.
    const std::uint64_t frameCallLimit = nextFrameCall_;

    MainThreadQueue::Main().Drain();
    ProcessStarts();

    // The count is fixed and entries are reached by index because an Update may add components and
    // make the vector reallocate.
    std::size_t n = updatables_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i].get();
        // The base Update clears hasUpdate_, so a component that doesn't override it is called
        // once and then skipped.
        if (c && c->hasUpdate_ && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    routines_.RunNextFrameWaiters();
    RunNextFrameCalls(frameCallLimit);
    routines_.RunUntilWaiters();
    // Walks a copy, since hooks may add or remove hooks. One removed by an earlier hook is
    // skipped, and one added waits for the next frame.
    for (auto& [id, hook] : std::map<HookId, std::function<void()>>(hooks_))
        if (hooks_.count(id)) hook();
    n = updatables_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i].get();
        if (c && c->hasLateUpdate_ && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    routines_.RunEndOfFrameWaiters();
    ApplyDestroys();
    ApplySceneLoad();
    ApplyDestroys();  // what the new scene's set-up asked to destroy
    CompactUpdatables();
    inFrame_ = false;
    // Quit only sets a flag, so a request made between frames takes effect after the next frame.
    if (quitRequested_ && !quitDone_) Shutdown();
}

void Engine::ProcessStarts() {
    // Start runs before a component's first update; components made during Start start too.
    for (int guard = 0; guard < 16 && !pendingStart_.empty(); ++guard) {
        std::vector<Ref<Component>> batch;
        // Swapped out because Start may add to the list while the batch is being walked.
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                pendingStart_.push_back(r);
                continue;
            }
            c->started_ = true;
            c->Start();
        }
        // Components waiting for activation stay queued without spinning.
        bool anyReady = std::any_of(pendingStart_.begin(), pendingStart_.end(), [](auto& r) {
            Component* c = r.get();
            return c && !c->started_ && c->isActiveAndEnabled();
        });
        if (!anyReady) break;
    }
}

// Runs at the end of a frame, as the update loops hold indexes into this list. Short lists are
// left alone, longer ones until a quarter is dead: of 100 entries, 24 dead ones stay and 25 are
// swept out.
void Engine::CompactUpdatables() {
    if (updatables_.size() < 64) return;
    std::size_t dead = 0;
    for (auto& r : updatables_)
        if (!r.get()) ++dead;
    if (dead * 4 < updatables_.size()) return;
    std::erase_if(updatables_, [](auto& r) { return !r.get(); });
    std::erase_if(pendingStart_, [](auto& r) { return !r.get(); });
}

std::size_t Engine::LiveComponentCount() const {
    std::size_t n = 0;
    for (auto& r : updatables_)
        if (r.get()) ++n;
    return n;
}

void Engine::AwakeAndEnable(Component* c) {
    if (!c->awoken_) {
        // Set before Awake, so that an activation from within it can't wake the component twice.
        c->awoken_ = true;
        updatables_.push_back(c);
        pendingStart_.push_back(c);
        c->Awake();
    }
    // Tested after Awake, which may have disabled or destroyed the component, or already led to
    // OnEnable through SetEnabled.
    if (c->IsAlive() && c->enabled_ && !c->enableCalled_ && c->gameObject_ &&
        c->gameObject_->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

// On an inactive object nothing happens yet; ActivateTree wakes the component later.
void Engine::OnComponentAttached(Component* c) {
    if (c->awoken_) return;
    if (building_) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject_ && c->gameObject_->activeInHierarchy()) AwakeAndEnable(c);
}

void Engine::ActivateTree(GameObject* obj) {
    if (building_) return;  // woken when the scene is complete
    // Collected before any is woken, because Awake may alter the hierarchy. An object that is
    // itself inactive hides its whole subtree from the walk.
    std::vector<Ref<Component>> comps;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!g->activeSelf_) return;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (auto& ch : g->children_) walk(ch.get());
    };
    walk(obj);
    for (auto& r : comps)
        if (Component* c = r.get())
            if (c->gameObject_ && c->gameObject_->activeInHierarchy()) AwakeAndEnable(c);
}

void Engine::DisableComponent(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

// Also visits children that were inactive already; enableCalled_ keeps them from getting a second
// OnDisable. Delayed calls are left pending, only routines are stopped.
void Engine::DeactivateTree(GameObject* obj) {
    std::vector<Ref<Component>> comps;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        for (auto& c : g->components_) comps.push_back(c.get());
        for (auto& ch : g->children_) walk(ch.get());
    };
    walk(obj);
    for (auto& r : comps)
        if (Component* c = r.get()) {
            // Routines end when their object becomes inactive.
            c->StopAllCoroutines();
            DisableComponent(c);
        }
}

void Engine::RequestDestroy(GameObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    obj->destroyRequested_ = true;
    destroyObjects_.push_back(obj);
    if (!inFrame_) {
        // Between frames (a timer or a posted completion): applied at the end of the next frame.
    }
}

void Engine::RequestDestroy(Component* c) {
    if (!c) return;
    destroyComponents_.push_back(c);
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c || !c->IsAlive()) return;
    bool active = c->gameObject_ && c->gameObject_->activeInHierarchy();
    c->StopAllCoroutines();
    c->CancelInvoke();
    if (active) DisableComponent(c);
    // A component that never awoke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    GameObject* g = c->gameObject_;
    if (!g) return;
    auto& v = g->components_;
    // Looked up only now, since the callbacks above may have changed the list.
    auto it = std::find_if(v.begin(), v.end(), [&](auto& u) { return u.get() == c; });
    if (it != v.end()) {
        // Moved out first, so the destructor runs after the list has been closed up again.
        auto doomed = std::move(*it);
        v.erase(it);
    }
}

void Engine::DestroyObjectNow(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    obj->destroyRequested_ = true;
    std::vector<Ref<Component>> comps;
    obj->ForEachInTree([&](GameObject* g) {
        // Marks the whole tree, so later requests for a child are ignored.
        g->destroyRequested_ = true;
        for (auto& c : g->components_) comps.push_back(c.get());
    });
    for (auto& r : comps)
        if (Component* c = r.get()) {
            c->StopAllCoroutines();
            c->CancelInvoke();
            DisableComponent(c);
        }
    // A second pass: OnDisable has gone through the whole tree before the first OnDestroy runs.
    for (auto& r : comps)
        if (Component* c = r.get())
            if (c->awoken_) c->OnDestroy();
    // Take the object out of its owner; the unique_ptr's end destroys the tree.
    std::unique_ptr<GameObject> doomed;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& u) { return u.get() == obj; });
        if (it != v.end()) {
            doomed = std::move(*it);
            v.erase(it);
        }
    };
    if (obj->parent_)
        take(obj->parent_->children_);
    else if (obj->scene_)
        take(obj->scene_->roots);
}

void Engine::ApplyDestroys() {
    // Destroys requested while destroying (from OnDestroy) are applied in the same pass, however
    // long the chain: each round destroys what the one before requested.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        // Components go before objects; an object's own components are handled by its destruction.
        for (auto& r : comps) DestroyComponentNow(r.get());
        for (auto& r : objs) DestroyObjectNow(r.get());
    }
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneFactory factory) {
    factories_[buildIndex] = {std::move(name), std::move(factory)};
}

bool Engine::HasScene(int buildIndex) const { return factories_.count(buildIndex) != 0; }

// Only notes the request: the last one made in a frame wins, and the change comes at the frame's
// end.
void Engine::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build");
        return;
    }
    pendingLoad_ = buildIndex;
}

void Engine::ApplySceneLoad() {
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    // Reset before loading, so that a LoadScene call from the factory or an Awake stands for the
    // next frame.
    pendingLoad_ = -1;
    LoadSceneNow(index);
}

// Replaces the scene at once. Kept objects stay, and destroys requested during the unloading are
// carried out before the new scene is made.
void Engine::LoadSceneNow(int buildIndex) {
    auto it = factories_.find(buildIndex);
    if (it == factories_.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build");
        return;
    }
    // Unload the active scene: every object not kept is destroyed.
    while (!active_->roots.empty()) DestroyObjectNow(active_->roots.back().get());
    ApplyDestroys();
    active_ = std::make_unique<Scene>();
    active_->buildIndex = buildIndex;
    active_->name = it->second.first;
    auto factory = it->second.second;  // the factory may register scenes itself
    // While this is set, attached components are only queued, so every Awake finds the scene fully
    // built.
    building_ = true;
    factory();
    building_ = false;
    std::vector<Ref<Component>> pending;
    pending.swap(pendingAwake_);
    for (auto& r : pending)
        if (Component* c = r.get())
            if (c->gameObject_ && c->gameObject_->activeInHierarchy()) AwakeAndEnable(c);
}

void Engine::Quit() { quitRequested_ = true; }

// Every awoken component on an active object, disabled ones included, gets OnApplicationQuit while
// the objects still stand; destruction follows. The flag is set first, so a nested call returns at
// once.
void Engine::Shutdown() {
    if (quitDone_) return;
    quitDone_ = true;
    quitRequested_ = true;
    std::vector<Ref<Component>> all;
    for (GameObject* root : GameObject::AllRoots())
        root->ForEachInTree([&](GameObject* g) {
            for (auto& c : g->components_) all.push_back(c.get());
        });
    for (auto& r : all)
        if (Component* c = r.get())
            if (c->awoken_ && c->gameObject_ && c->gameObject_->activeInHierarchy()) c->OnApplicationQuit();
    while (!active_->roots.empty()) DestroyObjectNow(active_->roots.back().get());
    while (!kept_.roots.empty()) DestroyObjectNow(kept_.roots.back().get());
}

namespace Time {
// The engine is looked up at each call, so after a Reset these read the new one; a first call
// creates it.
double time() { return Engine::Get().clock().GameTime(); }
double unscaledTime() { return Engine::Get().clock().RealTime(); }
double realtimeSinceStartup() { return Engine::Get().clock().RealTime(); }
double deltaTime() { return Engine::Get().DeltaTime(); }
double unscaledDeltaTime() { return Engine::Get().UnscaledDeltaTime(); }
double timeScale() { return Engine::Get().clock().TimeScale(); }
void SetTimeScale(double scale) { Engine::Get().clock().SetTimeScale(scale); }
std::uint64_t frameCount() { return Engine::Get().FrameCount(); }
}  // namespace Time

}  // namespace platform
