/*
 * Checks when coroutines, delayed calls and timers resume, and what ends them. Small components
 * hold the routines and write each step into a trace or a counter; a test starts one by its
 * registered name or by passing the Routine itself, then moves time on with RunFor, in real
 * seconds, or RunFrames. Game waits follow the time scale and real waits do not. A started routine
 * runs inside the StartCoroutine call up to its first wait, so its trace can be checked before any
 * time has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A component whose routines write what they did, with the virtual time, into a trace.
class Ticker : public Component {
public:
    std::vector<std::string> trace;
    int ticks = 0;
    bool stopFromInside = false;

    // StartCoroutine and Invoke find these members by string, so a name must be registered before
    // it is used. Pointers to virtual members still dispatch virtually, so an override is reached
    // without registering again.
    Ticker() {
        RegisterRoutine("TickRoutine", &Ticker::TickRoutine);
        RegisterRoutine("RealRoutine", &Ticker::RealRoutine);
        RegisterMethod("Later", &Ticker::Later);
    }

    // Has no end of its own: it goes on until it is stopped or its object is deactivated or
    // destroyed.
    virtual Routine TickRoutine() {
        trace.push_back("begin");
        for (;;) {
            co_await WaitForSeconds(1);
            ++ticks;
            trace.push_back("tick@" + std::to_string(Time::unscaledTime()));
            if (stopFromInside && ticks == 2) {
                // Stopping from inside doesn't cut the current step short. The next line still
                // runs, and the routine ends when it comes to the wait at the top of the loop.
                StopCoroutine("TickRoutine");
                trace.push_back("after-stop");
            }
        }
    }

    Routine RealRoutine() {
        co_await WaitForSecondsRealtime(2);
        trace.push_back("real");
    }

    virtual void Later() { trace.push_back("later"); }
};

// Registers nothing itself; the names set up by the base constructor must lead to these overrides.
class DerivedTicker : public Ticker {
public:
    Routine TickRoutine() override {
        trace.push_back("derived");
        co_return;
    }
    void Later() override { trace.push_back("derived-later"); }
};

class RoutineTest : public EngineFixture {
protected:
    template <class T = Ticker>
    T* MakeTicker() {
        return GameObject::Create("ticker")->AddComponent<T>();
    }
};

TEST_F(RoutineTest, StartedRoutineRunsAtOnceToItsFirstWait) {
    auto* t = MakeTicker();
    t->StartCoroutine("TickRoutine");
    EXPECT_EQ(t->trace, std::vector<std::string>{"begin"});
    RunFor(3.0);
    // The third wait ends exactly at 3.0, and work due at the end of the span is still run.
    EXPECT_EQ(t->ticks, 3);
}

TEST_F(RoutineTest, HeldClockStretchesGameWaitsButNotRealWaits) {
    auto* t = MakeTicker();
    Time::SetTimeScale(0.001);
    t->StartCoroutine("TickRoutine");
    t->StartCoroutine("RealRoutine");
    // Two real seconds are 0.002 s of game time, enough for the real wait but not for the game
    // wait.
    RunFor(2.0);
    EXPECT_EQ(t->ticks, 0);
    EXPECT_NE(std::find(t->trace.begin(), t->trace.end(), "real"), t->trace.end());
    // Now 999.9 real seconds have passed, 0.9999 of the game second; the next 0.2 carries it past
    // 1.
    RunFor(997.9);
    EXPECT_EQ(t->ticks, 0);
    RunFor(0.2);  // 1 s of game time took 1000 s of real time
    EXPECT_EQ(t->ticks, 1);
}

TEST_F(RoutineTest, ScaleChangeMidWaitRetimesThePendingWait) {
    auto* t = MakeTicker();
    t->StartCoroutine("TickRoutine");
    RunFor(0.5);  // half of the game second has passed
    Time::SetTimeScale(0.001);
    RunFor(100);  // 0.1 s of game time
    EXPECT_EQ(t->ticks, 0);
    Time::SetTimeScale(1);
    // Game time reaches 0.99, just short of the end of the wait. A wait whose real due time was
    // fixed at its start would have fired long before this.
    RunFor(0.39);
    EXPECT_EQ(t->ticks, 0);
    RunFor(0.02);
    EXPECT_EQ(t->ticks, 1);  // 0.5 + 0.1 + 0.4 of game time
    EXPECT_NEAR(engine().clock().GameTime(), 1.01, 1e-9);
}

TEST_F(RoutineTest, StopByNameFromInsideEndsAtTheNextWait) {
    auto* t = MakeTicker();
    t->stopFromInside = true;
    t->StartCoroutine("TickRoutine");
    RunFor(10);
    // Ten seconds would hold ten ticks if the stop had not taken hold at the second.
    EXPECT_EQ(t->ticks, 2);
    EXPECT_EQ(t->trace.back(), "after-stop");  // the rest of the step ran
    EXPECT_FALSE(t->IsCoroutineRunning("TickRoutine"));
}

TEST_F(RoutineTest, NamesDispatchToTheMostDerivedOverride) {
    auto* t = MakeTicker<DerivedTicker>();
    t->StartCoroutine("TickRoutine");
    t->Invoke("Later", 0.5);
    RunFor(1);
    // The routine writes its entry during StartCoroutine and the delayed call follows at 0.5 s. A
    // base entry such as "begin" would mean the override was passed over.
    EXPECT_EQ(t->trace, (std::vector<std::string>{"derived", "derived-later"}));
}

TEST_F(RoutineTest, RoutinesDieWithInactivityAndDelayedCallsOnlyWithDestruction) {
    auto* t = MakeTicker();
    t->StartCoroutine("TickRoutine");
    t->Invoke("Later", 2);
    RunFor(1.5);
    t->gameObject()->SetActive(false);
    // The second tick and the delayed call were both due at 2.0, and the object is inactive by
    // then. The tick is lost but the call still arrives.
    RunFor(1);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(t->trace.back(), "later");  // the delayed call survived the deactivation
    t->gameObject()->SetActive(true);
    // Leaves a call pending so that the destruction below has something to cancel.
    t->Invoke("Later", 1);
    GameObject::Destroy(t->gameObject());
    RunFor(5);  // no call lands on the destroyed component
    SUCCEED();
}

// A routine whose very first step ends it, in one of the ways a step can.
class FirstStepEnder : public Component {
public:
    enum class How { StopByName, StopAll, HideObject };
    How how = How::StopByName;
    int afterWait = 0;
    FirstStepEnder() { RegisterRoutine("Run", &FirstStepEnder::Run); }
    Routine Run() {
        // Each case ends the routine while its own StartCoroutine call is still running it. The
        // coroutine must stay alive until it reaches the wait below, since it is still executing.
        switch (how) {
            case How::StopByName: StopCoroutine("Run"); break;
            case How::StopAll: StopAllCoroutines(); break;
            case How::HideObject: gameObject()->SetActive(false); break;
        }
        co_await WaitForSeconds(1);
        // Reached just when a stop made in the first step was forgotten, which is what the test
        // looks for.
        ++afterWait;
    }
};

TEST_F(RoutineTest, AStopOrDeactivationInTheFirstStepEndsTheRoutineAtItsFirstWait) {
    for (auto how : {FirstStepEnder::How::StopByName, FirstStepEnder::How::StopAll,
                     FirstStepEnder::How::HideObject}) {
        auto* r = GameObject::Create("ender")->AddComponent<FirstStepEnder>();
        r->how = how;
        r->StartCoroutine("Run");
        // The routine is already over when StartCoroutine returns; no time needs to pass.
        EXPECT_FALSE(r->IsCoroutineRunning("Run"));
        RunFor(2);
        EXPECT_EQ(r->afterWait, 0) << static_cast<int>(how);
    }
}

TEST_F(RoutineTest, StartOnInactiveObjectStartsNothing) {
    // Must exist before the refused start so that it catches the message logged there.
    LogCapture log;
    auto* t = MakeTicker();
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(t->StartCoroutine("TickRoutine").Running());
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_FALSE(t->StartCoroutine("NoSuchRoutine").Running());
}

// At scale 1 a real and a game timer of one second fall due at the same instant. The tie is broken
// by the order of scheduling across both kinds, giving 1, 2, 3; the 0.5 s timer comes first
// although it was added last.
TEST_F(RoutineTest, TimersDueTogetherFireInSchedulingOrder) {
    std::vector<int> order;
    auto& c = engine().clock();
    c.AfterReal(1.0, [&] { order.push_back(1); });
    c.AfterGame(1.0, [&] { order.push_back(2); });
    c.AfterReal(1.0, [&] { order.push_back(3); });
    c.AfterGame(0.5, [&] { order.push_back(0); });
    RunFor(1.0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

class Nested : public Component {
public:
    std::vector<std::string> trace;
    Routine Child(int n) {
        trace.push_back("child" + std::to_string(n));
        co_await WaitForSeconds(1);
        trace.push_back("child-done" + std::to_string(n));
    }
    Routine Instant() {
        trace.push_back("instant");
        co_return;
    }
    // Instant finishes without waiting, so the parent goes straight on to Child in the same step.
    // Child does wait, and the parent resumes when it is done.
    Routine Parent() {
        co_await Instant();
        co_await Child(1);
        co_await NextFrame();
        trace.push_back("after-frame");
        co_await EndOfFrame();
        trace.push_back("end-of-frame");
    }
};

TEST_F(RoutineTest, NestedRoutinesResumeTheirParentAndFrameWaitsFollowFrames) {
    auto* n = GameObject::Create("n")->AddComponent<Nested>();
    // Here the Routine object is passed in and the name is given alongside it, so no registration
    // is needed. StopCoroutine can still find it by that name.
    auto h = n->StartCoroutine(n->Parent(), "Parent");
    EXPECT_EQ(n->trace, (std::vector<std::string>{"instant", "child1"}));
    RunFor(0.99);
    EXPECT_EQ(n->trace.back(), "child1");
    RunFor(0.011);  // the child's wait ends at 1.0, before the frame due at the same instant
    EXPECT_EQ(n->trace, (std::vector<std::string>{"instant", "child1", "child-done1", "after-frame",
                                                  "end-of-frame"}));
    EXPECT_FALSE(h.Running());
}

// Starts a routine that notes the frame of each of its steps, one step per frame.
class FrameStepper : public Component {
public:
    bool startInStart = false, startInUpdate = false;
    std::vector<std::uint64_t> frames;
    Routine Steps() {
        for (int i = 0; i < 3; ++i) {
            // Noted before the wait, so the first entry is the frame in which the routine was
            // started.
            frames.push_back(Time::frameCount());
            co_await NextFrame();
        }
    }
    void Start() override {
        if (startInStart) StartCoroutine(Steps(), "Steps");
    }
    void Update() override {
        if (startInUpdate) {
            // Cleared first so that later updates don't start a second routine and mix its frames
            // into the list.
            startInUpdate = false;
            StartCoroutine(Steps(), "Steps");
        }
    }
};

TEST_F(RoutineTest, ANextFrameWaitBegunInsideAFrameResumesInTheFollowingFrame) {
    for (bool inStart : {true, false}) {
        auto* s = GameObject::Create("stepper")->AddComponent<FrameStepper>();
        s->startInStart = inStart;
        s->startInUpdate = !inStart;
        // Three entries need three frames in a row, and the fourth lets the last wait end. Equal
        // neighbours in the list would mean that a wait resumed in the frame that began it.
        engine().RunFrames(4);
        ASSERT_EQ(s->frames.size(), 3u) << inStart;
        EXPECT_EQ(s->frames[1], s->frames[0] + 1) << inStart;
        EXPECT_EQ(s->frames[2], s->frames[0] + 2) << inStart;
    }
}

TEST_F(RoutineTest, StoppingAParentEndsItsChild) {
    auto* n = GameObject::Create("n")->AddComponent<Nested>();
    n->StartCoroutine(n->Parent(), "Parent");
    // The parent is suspended inside Child(1), which is waiting for its second to pass. Stopping
    // the parent has to drop that child too, or "child-done1" would appear in the trace.
    n->StopCoroutine("Parent");
    RunFor(3);
    EXPECT_EQ(n->trace, (std::vector<std::string>{"instant", "child1"}));
}

// A parent routine whose child, in its very first step, ends the parent in one of the ways a
// step can, while the parent is still suspending into it.
class ChildEndsParent : public Component {
public:
    enum class How { StopByName, StopAll, HideObject };
    How how = How::StopByName;
    std::vector<std::string> trace;
    ChildEndsParent() { RegisterRoutine("Parent", &ChildEndsParent::Parent); }
    Routine Child() {
        trace.push_back("child");
        // The parent is in the middle of its co_await on this child, so neither coroutine can be
        // torn down yet. Both have to end once the child reaches its wait.
        switch (how) {
            case How::StopByName: StopCoroutine("Parent"); break;
            case How::StopAll: StopAllCoroutines(); break;
            case How::HideObject: gameObject()->SetActive(false); break;
        }
        co_await WaitForSeconds(1);
        trace.push_back("child-after-wait");
    }
    Routine Parent() {
        trace.push_back("parent");
        co_await Child();
        trace.push_back("parent-after-child");
        co_await WaitForSeconds(1);
        trace.push_back("parent-after-wait");
    }
};

TEST_F(RoutineTest, AChildThatEndsItsParentInItsFirstStepEndsBothAtTheirNextWait) {
    for (auto how : {ChildEndsParent::How::StopByName, ChildEndsParent::How::StopAll,
                     ChildEndsParent::How::HideObject}) {
        auto* r = GameObject::Create("family")->AddComponent<ChildEndsParent>();
        r->how = how;
        r->StartCoroutine("Parent");
        EXPECT_FALSE(r->IsCoroutineRunning("Parent")) << static_cast<int>(how);
        // Long enough for both one-second waits, so a survivor would add its "after" entries to
        // the trace.
        RunFor(3);
        EXPECT_EQ(r->trace, (std::vector<std::string>{"parent", "child"})) << static_cast<int>(how);
    }
}

// Waits of zero seconds and delayed calls without delay, against a flag that only a frame's
// update sets.
class ZeroWaiter : public Component {
public:
    bool flag = false;
    int routineTurns = 0, callTurns = 0;
    bool routineDone = false;
    std::uint64_t callFrame = 0;
    ZeroWaiter() { RegisterMethod("Again", &ZeroWaiter::Again); }
    void Update() override { flag = true; }
    Routine SpinGame() {
        // The limit keeps a failing test from hanging: if a zero wait resumed within the same
        // frame, Update would get no chance to set the flag and the loop would spin forever.
        while (!flag && routineTurns < 1000) {
            ++routineTurns;
            co_await WaitForSeconds(0);
        }
        routineDone = true;
    }
    Routine SpinReal() {
        while (!flag && routineTurns < 1000) {
            ++routineTurns;
            co_await WaitForSecondsRealtime(0);
        }
        routineDone = true;
    }
    void Again() {
        callFrame = Time::frameCount();
        // The same limit for calls. The count goes up just while the flag is unset, so it tells
        // how many calls ran before an update.
        if (!flag && ++callTurns < 1000) Invoke("Again", 0);
    }
};

TEST_F(RoutineTest, AZeroWaitOrAZeroDelayCallResumesNoEarlierThanTheNextFrame) {
    for (bool real : {false, true}) {
        auto* z = GameObject::Create("zero")->AddComponent<ZeroWaiter>();
        engine().RunFrames(1);  // started, and its update has set the flag once
        z->flag = false;
        z->StartCoroutine(real ? z->SpinReal() : z->SpinGame(), "Spin");
        // This turn ran inside StartCoroutine, before any wait.
        EXPECT_EQ(z->routineTurns, 1);
        std::uint64_t frame = Time::frameCount();
        z->Invoke("Again", 0);
        // A delay of zero still queues the call; Invoke doesn't make it on the spot.
        EXPECT_EQ(z->callTurns, 0);
        RunFor(0.5);
        EXPECT_TRUE(z->routineDone) << real;
        // One turn at the start and at most one more, if the routine resumes in the next frame
        // before Update sets the flag.
        EXPECT_LE(z->routineTurns, 2) << real;
        EXPECT_LE(z->callTurns, 2) << real;
        EXPECT_GT(z->callFrame, frame) << real;
        GameObject::Destroy(z->gameObject());
        // Gives the destruction a frame to take effect before the next pass creates its own
        // object.
        engine().RunFrames(1);
    }
}

}  // namespace
