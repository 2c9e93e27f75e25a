#pragma once
// The headless engine: scenes by build index, the frame loop on the virtual clock, deferred
// destruction and scene loads, application quit. One engine per process; tests reset it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"

namespace platform {

class Engine {
public:
    using SceneFactory = std::function<void()>;

    static Engine& Get();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object (kept ones too), forgets registered scenes and resets the clock,
    // the routines and the main-thread queue: a fresh engine for the next test.
    static void Reset();

    // Counts engines made in this process: services tied to one engine check it.
    std::uint64_t Generation() const { return generation_; }

    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // ---- frame loop ----
    double FrameLength() const { return frameLength_; }
    void SetFrameLength(double seconds);
    std::uint64_t FrameCount() const { return frameCount_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return frameLength_; }
    bool InFrame() const { return inFrame_; }
    // Advances the virtual clock by `seconds` of real time, firing timers at their due times
    // and running frames at frame boundaries.
    void RunFor(double seconds);
    void RunFrames(int count);
    // Runs until the condition holds (checked after every timer and frame) or the time is up.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    // Real time of the next timer or frame boundary, for a wall-clock driver.
    double NextEventTime() const;
    // Fires every timer and frame due up to real time t, then sets the clock to t.
    void AdvanceTo(double t);

    // A call made in the next frame, after the objects' updates (a delayed call without delay).
    std::uint64_t CallNextFrame(std::function<void()> call);
    void CancelNextFrameCall(std::uint64_t id);

    using HookId = int;
    // Per-frame steps of platform services (tweens, players), after the objects' updates.
    HookId AddFrameHook(std::function<void()> hook);
    void RemoveFrameHook(HookId id);

    // ---- scenes ----
    void RegisterScene(int buildIndex, std::string name, SceneFactory factory);
    bool HasScene(int buildIndex) const;
    // Loads the scene in place of the active one at the end of the frame. Unknown index: logged.
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests).
    void LoadSceneNow(int buildIndex);
    Scene& ActiveScene() { return *active_; }
    Scene& KeptScene() { return kept_; }
    int ActiveSceneIndex() const { return active_->buildIndex; }
    int PendingSceneLoad() const { return pendingLoad_; }

    // ---- application ----
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    bool Quitted() const { return quitDone_; }
    // Runs the quit step (OnApplicationQuit on every component) and destroys everything.
    void Shutdown();

    // ---- used by GameObject and Component ----
    void RequestDestroy(GameObject* obj);
    void RequestDestroy(Component* c);
    void OnComponentAttached(Component* c);
    void ActivateTree(GameObject* obj);
    void DeactivateTree(GameObject* obj);
    void DestroyObjectNow(GameObject* obj);
    bool BuildingScene() const { return building_; }
    std::size_t LiveComponentCount() const;

private:
    Engine();
    void RunFrame();
    void ProcessStarts();
    void ApplyDestroys();
    void ApplySceneLoad();
    void AwakeAndEnable(Component* c);
    void DisableComponent(Component* c);
    void DestroyComponentNow(Component* c);
    void CompactUpdatables();
    void RunNextFrameCalls(std::uint64_t limit);

    std::uint64_t generation_ = 0;
    Clock clock_;
    RoutineScheduler routines_{clock_};
    double frameLength_ = 1.0 / 60.0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t nextFrameIndex_ = 1;
    double frameBase_ = 0;  // real time of frame index 0
    double lastFrameGame_ = 0;
    double deltaTime_ = 0;
    bool inFrame_ = false;
    bool building_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;

    std::map<int, std::pair<std::string, SceneFactory>> factories_;
    std::unique_ptr<Scene> active_;
    Scene kept_;
    int pendingLoad_ = -1;

    std::vector<Ref<Component>> updatables_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::map<HookId, std::function<void()>> hooks_;
    std::map<std::uint64_t, std::function<void()>> frameCalls_;
    std::uint64_t nextFrameCall_ = 1;
    HookId nextHook_ = 1;
};

// The engine's time facade.
namespace Time {
double time();                 // game time
double unscaledTime();         // real time
double realtimeSinceStartup(); // real time
double deltaTime();
double unscaledDeltaTime();
double timeScale();
void SetTimeScale(double scale);
std::uint64_t frameCount();
}  // namespace Time

}  // namespace platform
