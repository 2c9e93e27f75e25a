// One frame of the engine with 1,000 live routines (each waiting on the next frame) and 1,000
// pending delayed calls, one second of game time with 1,000 one-second routines ticking, and
// many delayed calls or routines on a single component (the cost per call or routine must not
// grow with how many the component already has).
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

class Busy : public Component {
public:
    int frames = 0;
    int ticks = 0;
    Busy() {
        RegisterRoutine("FrameLoop", &Busy::FrameLoop);
        RegisterRoutine("SecondLoop", &Busy::SecondLoop);
        RegisterMethod("Later", &Busy::Later);
    }
    Routine FrameLoop() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
    Routine SecondLoop() {
        for (;;) {
            co_await WaitForSeconds(1);
            ++ticks;
        }
    }
    void Later() {}
};

void Populate(const char* routine) {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) {
        auto* b = GameObject::Create("busy")->AddComponent<Busy>();
        b->StartCoroutine(routine);
        b->Invoke("Later", 1e6);  // pending for the whole benchmark
    }
}

void BM_FrameWith1000RoutinesAnd1000DelayedCalls(benchmark::State& state) {
    Populate("FrameLoop");
    Engine& e = Engine::Get();
    for (auto _ : state) e.RunFrames(1);
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::Reset();
}
BENCHMARK(BM_FrameWith1000RoutinesAnd1000DelayedCalls);

void BM_OneGameSecondWith1000TickingRoutines(benchmark::State& state) {
    Populate("SecondLoop");
    Engine& e = Engine::Get();
    for (auto _ : state) e.RunFor(1.0);  // 60 frames and 1,000 timer resumptions
    Engine::Reset();
}
BENCHMARK(BM_OneGameSecondWith1000TickingRoutines);

// N delayed calls scheduled on one component, then all fired.
void BM_DelayedCallsOnOneComponent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::Reset();
        auto* b = GameObject::Create("busy")->AddComponent<Busy>();
        for (int i = 0; i < n; ++i) b->Invoke("Later", 0.5);
        Engine::Get().RunFor(1.0);
        benchmark::DoNotOptimize(b->IsInvoking());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    Engine::Reset();
}
BENCHMARK(BM_DelayedCallsOnOneComponent)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

// N routines started on one component, one second of ticks, then all stopped.
void BM_RoutinesOnOneComponent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::Reset();
        auto* b = GameObject::Create("busy")->AddComponent<Busy>();
        for (int i = 0; i < n; ++i) b->StartCoroutine("SecondLoop");
        Engine::Get().RunFor(1.0);
        b->StopAllCoroutines();
        benchmark::DoNotOptimize(b->ticks);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    Engine::Reset();
}
BENCHMARK(BM_RoutinesOnOneComponent)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
