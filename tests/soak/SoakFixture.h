#pragma once
// The app program's wiring in-process on the virtual clock, against the member server behind a
// fault-injecting front, with the simulated band losing, repeating, cutting short and damaging
// frames at random: the ground of the soak. Everything random comes from one seed (printed;
// NT_SOAK_SEED replays a run), and the clock stands still while a request is on its way and its
// answer is not held back on purpose, so a seed replays the same run.
//
// The fixture also watches every training from its start to its end (end steps, record stamps,
// uploads sent) and checks each record file as the end step writes it.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AppWiring.h"
#include "TerminalView.h"
#include "member-server/MemberServer.h"
#include "session/TrainSceneManager.h"
#include "support/AppFixture.h"
#include "support/FaultInjectingProxy.h"

namespace platform {
class SimulatedBand;
}

class SoakFixture : public AppFixture {
protected:
    // How a training ended, as the trainee saw it.
    enum class Outcome { None, Uploaded, Thanked, CancelledAfterFailure, Abandoned, BandLost };
    static const char* OutcomeName(Outcome o);

    struct Training {
        int number = 0;  // 1, 2, ... in start order
        int scene = -1;
        std::string name;  // the training name the record carries
        bool serverSet = false;
        int endSteps = 0;       // Running -> Ended seen
        int completions = 0;    // Ended -> Completed seen
        int stamps = 0;         // a new upload id stamped on the training record
        std::string traSeq;     // the upload id
        int uploadsSent = 0;    // requests the app sent for it
        int resends = 0;        // the trainee's presses of "Send again"
        int outcomes = 0;
        Outcome outcome = Outcome::None;
        int recordBlocks = -1;  // blocks of its record file (-1: none checked)
        int actualSeconds = 0;  // seconds the training counted at its end step
        double realSeconds = 0;  // from its start to its end step, pauses included
    };

    struct BandFaults {
        int frames = 0;  // frames the band made while faults were on
        int dropped = 0, repeated = 0, corrupted = 0, shortened = 0, cuts = 0;
    };

    void SetUp() override;
    void TearDown() override;

    // ---- the clock ----
    // Runs the virtual clock on by `seconds`, holding it while a request is being answered.
    void Step(double seconds);
    // Steps in quarter seconds until `done` holds or `seconds` have passed; true when it holds.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    double Now() const;
    // With NT_SOAK_TRACE set, prints what the trainee does, with the time and the scene.
    void Trace(const std::string& what);

    // ---- the screen, as the trainee sees and uses it ----
    // The object of that name in the open scene or among the kept objects, shown or not.
    static platform::GameObject* Find(const std::string& name);
    static bool Shown(const std::string& name);
    // Presses the first control with this label that is in reach (under `within` when given); a
    // label ending in "*" matches every label that starts with the rest.
    bool Press(const std::string& label, const std::string& within = {});
    bool CanPress(const std::string& label, const std::string& within = {});
    // Chooses an option of the dropdown of that name.
    bool Choose(const std::string& dropdown, int option);
    // Types into the input field of that name.
    bool Type(const std::string& field, const std::string& text);
    // The buttons in reach outside the HUD's own and the popups (a task's answer buttons).
    std::vector<std::string> AnswerButtons();
    int SceneIndex() const;
    // The screen as the terminal shows it (for failure messages).
    std::string Screen() { return view_.Render(); }
    bool BandLostShown() const { return Shown("BandLostPopup"); }

    // ---- faults ----
    // Cuts the band's link now.
    void CutLink();
    void SetBandFaultsOn(bool on) { bandFaultsOn_ = on; }

    // ---- what the run has seen ----
    Training* Current();  // the training started last, if any
    const std::vector<Training>& trainings() const { return trainings_; }
    void SetOutcome(Outcome outcome);
    const BandFaults& bandFaults() const { return bandFaults_; }
    const std::vector<std::string>& recordProblems() const { return recordProblems_; }
    const std::vector<std::string>& errors() const;
    // PRAGMA integrity_check of the settings database ("ok" when sound).
    std::string SettingsIntegrity() const;

    static constexpr const char* kRecordKey = "Rk7Q2mZx9LpT4vWc1NbH6yJd3FgS8aKe0UoRiVn";

    std::uint32_t seed = 0;
    std::mt19937 trainee;  // the trainee's own choices
    std::optional<member::MemberServer> server;
    std::unique_ptr<FaultInjectingProxy> proxy;
    std::chrono::steady_clock::time_point wallStart;

private:
    void HoldWhileAnswering();
    void AfterEvent();
    void WatchTrainings();
    void CheckRecordFile(Training& t);
    // The control with this label in reach, or -1.
    int FindControl(const std::string& label, const std::string& within);

    std::unique_ptr<AppWiring> wiring_;
    std::shared_ptr<platform::SimulatedBand> band_;
    std::mt19937 bandRng_;
    bool bandFaultsOn_ = true;
    std::uint64_t lastFrame_ = 0;
    BandFaults bandFaults_;
    TerminalView view_;
    std::filesystem::path previousResourceRoot_;

    std::vector<Training> trainings_;
    const TrainSceneManager* lastManager_ = nullptr;
    TrainSceneManager::TrainPhase lastPhase_ = TrainSceneManager::TrainPhase::Idle;
    std::string lastTraSeq_;
    double startedAt_ = 0;
    std::vector<std::string> recordProblems_;

    bool trace_ = false;
    int logSink_ = 0;
    mutable std::mutex logMutex_;
    int sendLines_ = 0;  // "-----SendResult------" lines not yet given to a training
    std::vector<std::string> errors_;
    mutable std::vector<std::string> errorsCopy_;
};
