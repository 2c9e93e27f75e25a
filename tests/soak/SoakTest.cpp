// A hundred trainings in a row under faults, driven as a trainee drives the app: through the
// login, the band scene, the menu, the training scenes' buttons and popups, on the virtual clock.
// The band loses a tenth of its frames and repeats, damages and cuts short some, and its link is
// cut twice; the member server's answers come late, as junk, as 500s or not at all. The trainee
// gets past every such moment as a person would (waits, sends again, cancels, reconnects), and
// the run checks that every training ended once, that no result was stored twice, that every
// record file reads back whole, and that the settings database is sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "core/BasicObject.h"
#include "member-server/MemberServer.h"
#include "soak/SoakFixture.h"

namespace {

constexpr int kTrainings = 100;
constexpr int kServerSetEntries = 5;

const std::vector<std::string> kEegGames = {"Breath", "Swelling ball", "Spoon",  "Fireworks", "Archery", "Planet",
                                            "Jet dog-fight", "Fire",   "Making", "Ghost",     "Topography"};
const std::vector<std::string> kQuestionTasks = {"Stroop",  "Point of view",   "d2 test",
                                                 "d2 grid", "Mental rotation", "Chest memory"};

constexpr int kMenu = 5;
constexpr int kBandScene = 1;

class SoakTest : public SoakFixture {
protected:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(trainee); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(trainee)];
    }
    int Started() const { return static_cast<int>(trainings().size()); }

    // ---- the road to the menu ----

    void SignIn() {
        ASSERT_TRUE(Type("IdInputField", "demo"));
        for (int attempt = 1; attempt <= 12; ++attempt) {
            // The login button is off after a press until the password changes: the trainee
            // takes its last letter back and types it again.
            ASSERT_TRUE(Type("PasswordInputField", "demo123"));
            ASSERT_TRUE(Type("PasswordInputField", "demo1234"));
            ASSERT_TRUE(Press("Log In")) << Screen();
            ++signInAttempts;
            // The login waits 20 s for its answer; then its message says what went wrong.
            StepUntil([&] { return SceneIndex() == kBandScene || Shown("LoginErrorPopup"); }, 30);
            if (SceneIndex() == kBandScene) return;
            if (Shown("LoginErrorPopup")) Press("OK", "LoginErrorPopup");
            Step(Uniform(0.5, 4));
        }
        FAIL() << "no sign-in in 12 attempts";
    }

    // In the band scene: confirm the permission notice, connect, choose the band, until the menu.
    void ConnectBand() {
        const double giveUp = Now() + 120;
        bool connectPressed = false;
        while (SceneIndex() != kMenu && Now() < giveUp) {
            if (BandLostShown()) {
                Press("Connect", "BandConnectDialog");
                connectPressed = false;
            } else if (SceneIndex() == kBandScene) {
                if (CanPress("Confirm")) {
                    Press("Confirm");
                } else if (CanPress("Tervalon R41*")) {
                    Press("Tervalon R41*");
                } else if (!connectPressed && CanPress("Connect")) {
                    Press("Connect");
                    connectPressed = true;
                }
            }
            Step(0.5);
            if (SceneIndex() == kBandScene && CanPress("Connect")) connectPressed = false;
        }
        ASSERT_EQ(SceneIndex(), kMenu) << "the band did not connect";
        StepUntil([&] { return CanPress("Server set"); }, 5);
    }

    // The band-lost dialog: back to the band scene and on to the menu.
    void Reconnect() {
        ++reconnects;
        ASSERT_TRUE(Press("Connect", "BandConnectDialog"));
        ASSERT_TRUE(StepUntil([&] { return SceneIndex() == kBandScene; }, 5));
        ConnectBand();
    }

    // ---- one training ----

    // The trainee's plan for the training that starts next.
    struct Plan {
        double stopAt = 0;  // seconds after the start; 0: let the clock end it
        double raceAt = 0;  // press stop around the clock's own end (seconds after the start)
        bool leave = false;  // leave for the menu from the pause popup instead of stopping
        double pauseAt = 0;  // pause (and continue) once, this long after the start
        double cutAt = 0;    // cut the band's link this long after the start
        bool cutDuringUpload = false;
    };

    Plan MakePlan(bool canCut) {
        Plan p;
        const double u = Uniform(0, 1);
        if (u < 0.55)
            p.stopAt = Uniform(8, 90);
        else if (u < 0.80)
            p.stopAt = Uniform(90, 200);
        else if (u < 0.93)
            p.stopAt = 0;
        else
            p.raceAt = Uniform(299.2, 300.6);
        if (Chance(0.04)) p.leave = true;
        if (Chance(0.15)) p.pauseAt = Uniform(3, 60);
        if (canCut) {
            if (cutsDone == 0) p.cutAt = Uniform(4, 40);
            else p.cutDuringUpload = true;
        }
        return p;
    }

    bool Running() const {
        TrainSceneManager* m = BasicObject::currentTrainSceneManager.get();
        return m && m->trainPhase() == TrainSceneManager::TrainPhase::Running;
    }
    bool Ended() const {
        TrainSceneManager* m = BasicObject::currentTrainSceneManager.get();
        return m && m->trainPhase() != TrainSceneManager::TrainPhase::Running &&
               m->trainPhase() != TrainSceneManager::TrainPhase::Idle;
    }

    // Trains the running training by its plan until its end step, or until the band is lost or
    // the trainee leaves. False when the training was left without its end step.
    bool Play(const Plan& plan, bool questionTask) {
        const double start = Now();
        bool paused = false, cut = false;
        while (!Ended()) {
            if (BandLostShown()) {
                SetOutcome(Outcome::BandLost);
                Reconnect();
                return false;
            }
            const double t = Now() - start;
            if (plan.cutAt > 0 && !cut && t >= plan.cutAt) {
                cut = true;
                ++cutsDone;
                CutLink();
            }
            if (plan.pauseAt > 0 && !paused && t >= plan.pauseAt && CanPress("Pause")) {
                paused = true;
                Press("Pause");
                Step(Uniform(1, 20));
                if (!Press("Continue", "PausePopupTraining")) Press("Continue");
                continue;
            }
            const double stopAt = plan.raceAt > 0 ? plan.raceAt : plan.stopAt;
            if (stopAt > 0 && t >= stopAt) {
                if (!CanPress("Pause")) {
                    Step(0.25);
                    continue;
                }
                Press("Pause");
                if (plan.raceAt == 0) Step(Uniform(0.2, 3));
                if (plan.leave) {
                    Press("Menu", "PausePopupTraining");
                    SetOutcome(Outcome::Abandoned);
                    StepUntil([&] { return SceneIndex() == kMenu; }, 10);
                    return false;
                }
                Press("Stop", "PausePopupTraining");
                StepUntil([&] { return Ended(); }, 2);
                break;
            }
            // Between the moments of the plan: answers in a question task, a tap now and then in a game.
            const double next = std::min({t + Uniform(0.5, 3), stopAt > 0 ? stopAt : 1e9,
                                          plan.cutAt > t ? plan.cutAt : 1e9, plan.pauseAt > t ? plan.pauseAt : 1e9});
            Step(std::max(0.05, next - t));
            if (Running() && Chance(questionTask ? 0.7 : 0.15)) {
                const auto answers = AnswerButtons();
                if (!answers.empty()) Press(Pick(answers));
            }
        }
        return true;
    }

    // After the end step: the upload's outcome, met as the trainee meets it.
    void AfterEnd(const Plan& plan, bool lastOfAll) {
        bool cut = false;
        const double giveUp = Now() + 900;
        while (Now() < giveUp) {
            if (BandLostShown()) {
                SetOutcome(Outcome::BandLost);
                Reconnect();
                return;
            }
            if (plan.cutDuringUpload && !cut && Shown("UploadingPopup")) {
                cut = true;
                ++cutsDone;
                Step(Uniform(0.5, 20));
                CutLink();
                continue;
            }
            if (Shown("MultiLoginPopup")) {
                ADD_FAILURE() << "training " << Started() << ": the multi-login popup opened";
                return;
            }
            for (const char* popup : {"MsgPopup1", "MsgPopup2", "MsgPopup3"}) {
                if (!Shown(popup)) continue;
                TrainSceneManager* m = BasicObject::currentTrainSceneManager.get();
                SetOutcome(m && !m->bToServerUpload ? Outcome::Thanked : Outcome::Uploaded);
                Step(Uniform(0.3, 3));
                if (BasicObject::bServerSetTraining && !lastOfAll) {
                    const double u = Uniform(0, 1);
                    if (u < 0.5) {
                        StepUntil([&] { return !Shown(popup); }, 15);  // the auto-start
                    } else if (u < 0.8) {
                        Press("Next training", popup);
                    } else {
                        Press("Cancel auto-start*", popup);
                        Step(Uniform(0.5, 5));
                        Press("Next training", popup);
                    }
                } else {
                    Press("Cancel auto-start*", popup);
                    if (!Press("OK", popup)) Press("Menu", popup);
                    StepUntil([&] { return SceneIndex() == kMenu; }, 10);
                }
                return;
            }
            if (Shown("UploadFailPopup")) {
                // The trainee reads the message first; a late answer may still come meanwhile.
                Step(Uniform(0.5, 8));
                if (!Shown("UploadFailPopup") || BandLostShown()) continue;
                Training* t = Current();
                if (t && t->resends < 3 && Chance(0.75)) {
                    if (Press("Send again", "UploadFailPopup")) ++t->resends;
                } else {
                    Press("Cancel", "UploadFailPopup");
                    SetOutcome(Outcome::CancelledAfterFailure);
                    StepUntil([&] { return SceneIndex() == kMenu; }, 10);
                    return;
                }
                continue;
            }
            Step(0.5);
        }
        ADD_FAILURE() << "training " << Started() << ": no outcome in 900 s after its end";
    }

    // Opens a training from the menu and trains it. False when none started.
    bool OpenAndStart(const std::string& label) {
        if (!Press(label)) {
            ADD_FAILURE() << "no menu entry " << label << "\n" << Screen();
            return false;
        }
        const int before = Started();
        StepUntil([&] { return SceneIndex() != kMenu || BandLostShown(); }, 10);
        if (BandLostShown()) {
            Reconnect();
            return false;
        }
        StepUntil([&] { return CanPress("Start") || BandLostShown(); }, 5);
        if (CanPress("TrainMinDropdown")) Choose("TrainMinDropdown", 0);
        Press("Start");
        StepUntil([&] { return Started() > before || BandLostShown(); }, 5);
        if (Started() == before) {
            if (BandLostShown()) {
                Reconnect();
                return false;
            }
            ADD_FAILURE() << label << ": no training started (scene " << SceneIndex() << ")";
            GotoMenu();
            return false;
        }
        return true;
    }

    void GotoMenu() {
        if (CanPress("Pause")) Press("Pause");
        if (!Press("Menu")) Press("Quit");
        StepUntil([&] { return SceneIndex() == kMenu; }, 10);
    }

    // A training from the menu, from its button to the menu again.
    void MenuTraining(const std::string& label, bool questionTask) {
        const Plan plan = MakePlan(NextCuts());
        if (!OpenAndStart(label)) return;
        if (Play(plan, questionTask)) AfterEnd(plan, true);
    }

    // The server set from the menu: each entry starts by itself; on to the set's end, a
    // cancelled upload, or the hundredth training.
    void ServerSet() {
        ++serverSets;
        const int before = Started();
        ASSERT_TRUE(Press("Server set"));
        StepUntil([&] { return SceneIndex() != kMenu || BandLostShown(); }, 10);
        while (Started() < kTrainings) {
            const int started = Started();
            StepUntil([&] { return Started() > started || BandLostShown() || SceneIndex() == kMenu ||
                                   Shown("ServerSetCompletePopup"); },
                      20);
            if (Started() == started) break;
            const Plan plan = MakePlan(NextCuts());
            if (!Play(plan, false)) break;
            AfterEnd(plan, Started() >= kTrainings);
            if (SceneIndex() == kMenu || Started() - before >= kServerSetEntries) break;
        }
        StepUntil([&] { return Shown("ServerSetCompletePopup") || SceneIndex() == kMenu || BandLostShown(); }, 15);
        if (BandLostShown()) Reconnect();
        if (Shown("ServerSetCompletePopup")) {
            ++serverSetsCompleted;
            Press("Menu", "ServerSetCompletePopup");
        }
        if (SceneIndex() != kMenu) GotoMenu();
        StepUntil([&] { return SceneIndex() == kMenu; }, 10);
    }

    // The link is cut in two trainings, one during its play and one during its upload wait.
    bool NextCuts() {
        const int next = Started() + 1;
        return (cutsDone == 0 && next >= firstCut) || (cutsDone == 1 && next >= secondCut);
    }

    int signInAttempts = 0, reconnects = 0, serverSets = 0, serverSetsCompleted = 0, cutsDone = 0;
    int firstCut = 0, secondCut = 0;
};

TEST_F(SoakTest, AHundredTrainingsUnderFaults) {
    firstCut = std::uniform_int_distribution<int>(15, 40)(trainee);
    secondCut = std::uniform_int_distribution<int>(55, 85)(trainee);
    const int serverSetAt[] = {std::uniform_int_distribution<int>(5, 30)(trainee),
                               std::uniform_int_distribution<int>(45, 80)(trainee)};

    SignIn();
    ASSERT_FALSE(HasFatalFailure());
    ConnectBand();
    ASSERT_FALSE(HasFatalFailure());

    int guard = 0;
    while (Started() < kTrainings && guard++ < 3 * kTrainings && !HasFatalFailure()) {
        ASSERT_EQ(SceneIndex(), kMenu) << "after training " << Started();
        if (BandLostShown()) {
            Reconnect();
            continue;
        }
        // Now and then a look at the leaderboard first.
        if (Chance(0.15) && CanPress("Ranking")) {
            Press("Ranking");
            Step(Uniform(0.5, 3));
            Press("Close");
        }
        const int next = Started() + 1;
        if ((next >= serverSetAt[0] && serverSets == 0) || (next >= serverSetAt[1] && serverSets == 1)) {
            ServerSet();
        } else if (Chance(0.55)) {
            MenuTraining(Pick(kEegGames), false);
        } else {
            MenuTraining(Pick(kQuestionTasks), true);
        }
    }
    ASSERT_FALSE(HasFatalFailure());

    // Late answers still held go out; the app takes them on the menu.
    proxy->ReleaseAll();
    Step(5);
    const double virtualSeconds = Now();

    // ---- every training ended once ----
    std::map<std::string, int> outcomes;
    for (const auto& t : trainings()) {
        const std::string where = "training " + std::to_string(t.number) + " (" + t.name + ", scene " +
                                  std::to_string(t.scene) + (t.serverSet ? ", server set" : "") + ")";
        ++outcomes[OutcomeName(t.outcome)];
        EXPECT_EQ(t.outcomes, 1) << where << " ended " << t.outcomes << " times as the trainee saw it";
        EXPECT_LE(t.endSteps, 1) << where;
        EXPECT_LE(t.stamps, 1) << where << ": its result was stamped " << t.stamps << " times";
        EXPECT_LE(t.completions, 1) << where;
        const bool left = t.outcome == Outcome::Abandoned || t.outcome == Outcome::BandLost;
        if (!left) {
            EXPECT_EQ(t.endSteps, 1) << where;
            EXPECT_EQ(t.completions, 1) << where;
        }
        if (t.outcome == Outcome::Uploaded || t.outcome == Outcome::CancelledAfterFailure) {
            EXPECT_EQ(t.stamps, 1) << where;
            EXPECT_EQ(t.uploadsSent, 1 + t.resends) << where << ": uploads sent";
            EXPECT_GE(t.recordBlocks, 0) << where << ": no record file checked";
        }
        if (t.recordBlocks >= 0) {
            // One block per 25 frames received, pauses included: lost frames keep the filter in
            // step but make no samples, so a tenth of the frames lost leaves a tenth of the time out.
            EXPECT_LE(t.recordBlocks, t.realSeconds + 2) << where << ": record blocks for the time trained";
            EXPECT_GE(t.recordBlocks, t.actualSeconds * 3 / 4 - 2) << where << ": record blocks for the seconds trained";
        }
    }
    EXPECT_EQ(Started(), kTrainings);

    // ---- no result stored twice, and every upload the trainee saw succeed stored once ----
    std::map<std::string, int> stored;
    std::map<std::string, std::vector<const member::StoredResult*>> byId;
    const auto results = server->Results();
    for (const auto& r : results) {
        ++stored[r.Value("tra_seq")];
        byId[r.Value("tra_seq")].push_back(&r);
    }
    int doublePosts = 0;
    for (const auto& [traSeq, n] : stored) {
        if (n == 1) continue;
        doublePosts += n - 1;
        std::string differ;
        const auto& first = *byId[traSeq][0];
        for (const auto* other : byId[traSeq])
            for (const auto& f : other->fields)
                if (first.Value(f.name) != f.value) differ += " " + f.name + " (" + first.Value(f.name) + " / " + f.value + ")";
        ADD_FAILURE() << "the result " << traSeq << " was stored " << n << " times;" << (differ.empty() ? " the same fields" : differ);
    }
    std::set<std::string> ours;
    for (const auto& t : trainings()) {
        if (!t.traSeq.empty()) {
            EXPECT_TRUE(ours.insert(t.traSeq).second) << "training " << t.number << " has the id of an earlier one";
        }
        if (t.outcome == Outcome::Uploaded) {
            EXPECT_EQ(stored.count(t.traSeq), 1u) << "training " << t.number << " was shown as sent but not stored";
        }
    }
    for (const auto& [traSeq, n] : stored) EXPECT_EQ(ours.count(traSeq), 1u) << "a stored result no training made: " << traSeq;

    // ---- the record files and the settings database ----
    for (const auto& p : recordProblems()) ADD_FAILURE() << "record file: " << p;
    EXPECT_EQ(SettingsIntegrity(), "ok");

    // ---- the figures ----
    const auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const auto faults = proxy->Total();
    std::ostringstream out;
    out << "soak seed " << seed << ": " << Started() << " trainings (" << serverSets << " server sets, "
        << serverSetsCompleted << " completed), " << static_cast<long>(virtualSeconds) << " virtual s in "
        << static_cast<int>(wall) << " s wall\n  outcomes:";
    for (const auto& [name, n] : outcomes) out << " " << name << " " << n << ";";
    out << "\n  band: " << bandFaults().frames << " frames, " << bandFaults().dropped << " dropped, "
        << bandFaults().repeated << " repeated, " << bandFaults().corrupted << " corrupted, " << bandFaults().shortened
        << " cut short; link cut " << bandFaults().cuts << " times, " << reconnects << " reconnections\n  server: "
        << faults.requests << " requests,";
    for (int i = 1; i < FaultInjectingProxy::kFaultKinds; ++i)
        out << " " << faults.faults[static_cast<std::size_t>(i)] << " "
            << FaultInjectingProxy::FaultName(static_cast<FaultInjectingProxy::Fault>(i)) << ",";
    out << " (" << faults.longDelays << " slow past a minute, " << faults.afterServer
        << " lost after the server handled them); " << signInAttempts << " sign-in attempts\n  "
        << stored.size() << " results stored, " << doublePosts << " stored twice\n";
    for (const auto& e : errors()) out << "  logged error: " << e << "\n";
    std::cout << out.str() << std::flush;
}

}  // namespace
