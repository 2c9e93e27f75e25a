/*
 * Runs the whole app against a simulated band and a local member server behind a faulty front, and
 * keeps a record of each training. Time moves through Step, which waits for outstanding answers
 * before an event and calls AfterEvent behind it; there the next band fault is drawn, and
 * WatchTrainings turns changes of manager, phase and record stamp into entries of the list. The
 * screen helpers render the terminal view, look up a control and use it by its number. SetUp
 * builds from the server towards the app, and TearDown takes the app down first.
 */
#include "soak/SoakFixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <iostream>

#include "core/BasicObject.h"
#include "core/TrainInfo.h"
#include "platform/device/BleCentral.h"
#include "platform/device/BleCentralSimulator.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Resources.h"
#include "platform/net/HttpClient.h"
#include "platform/time/MainThreadQueue.h"
#include "scenes/SceneRegistry.h"
#include "server/ServerConnectManager.h"
#include "support/RecordFileReader.h"

namespace fs = std::filesystem;
using platform::Engine;
using platform::GameObject;
using Phase = TrainSceneManager::TrainPhase;

namespace {

constexpr std::uint32_t kDefaultSeed = 20250303;
// Log lines that begin with this are counted as uploads sent.
constexpr const char* kSendMarker = "-----SendResult------";

// Chances per band frame while faults are on.
constexpr double kDrop = 0.10;
constexpr double kRepeat = 0.01;
constexpr double kCorrupt = 0.005;
constexpr double kShorten = 0.005;

// HUD controls a trainee does not take for answers.
bool HudControl(const std::string& name, const std::string& label) {
    // Checked by object name first, then by label, so a control counts even when just one of the
    // two fits.
    for (const char* n : {"PowerButton", "StartButton", "PauseButton", "ConfigButton", "MenuButton", "QuitButton"})
        if (name == n) return true;
    for (const char* l : {"Quit", "Menu", "Settings", "Pause", "Start", "Restart"})
        if (label == l) return true;
    return false;
}

// The walk begins at the object itself, so an object counts as under its own name. A null object
// is under nothing.
bool Under(GameObject* g, const std::string& ancestor) {
    for (GameObject* p = g; p; p = p->parent())
        if (p->name == ancestor) return true;
    return false;
}

}  // namespace

const char* SoakFixture::OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::None: return "none";
        case Outcome::Uploaded: return "uploaded";
        case Outcome::Thanked: return "thanked";
        case Outcome::CancelledAfterFailure: return "cancelled after a failed upload";
        case Outcome::Abandoned: return "left by the trainee";
        case Outcome::BandLost: return "band lost";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn when a
    // new outcome is not named above.
    return "?";
}

void SoakFixture::SetUp() {
    AppFixture::SetUp();
    wallStart = std::chrono::steady_clock::now();
    seed = kDefaultSeed;
    // An unset or empty variable keeps the default. Text that is not a number reads as seed 0.
    if (const char* env = std::getenv("NT_SOAK_SEED"); env && *env) seed = static_cast<std::uint32_t>(std::strtoul(env, nullptr, 10));
    trace_ = std::getenv("NT_SOAK_TRACE") != nullptr;
    // Printed before anything can fail, so that a broken run can be repeated.
    std::cout << "soak seed " << seed << " (NT_SOAK_SEED=" << seed << " replays this run)" << std::endl;
    RecordProperty("soak_seed", std::to_string(seed));
    // Two generators from one seed, told apart by the 1 and the 2: one more band frame then does
    // not shift the trainee's choices.
    std::seed_seq traineeSeq{seed, 1u}, bandSeq{seed, 2u};
    trainee.seed(traineeSeq);
    bandRng_.seed(bandSeq);

    // Log entries may come from other threads, so the sink just counts and stores under the lock;
    // WatchTrainings later gives the sends to a training. A send line is not kept as an error,
    // whatever its level.
    logSink_ = platform::Log::AddSink([this](const platform::LogEntry& e) {
        if (e.text.rfind(kSendMarker, 0) == 0) {
            std::lock_guard<std::mutex> lock(logMutex_);
            ++sendLines_;
        } else if (e.level == platform::LogLevel::Error) {
            std::lock_guard<std::mutex> lock(logMutex_);
            errors_.push_back(e.text);
        }
    });

    // The member server with the demo member and a server set of five EEG games, then the front.
    member::MemberServer::Options options;
    options.dbPath = (dataDir / "member-server.db").string();
    server.emplace(options);
    member::Account account = member::MemberServer::DemoAccount();
    account.serverSet = "8-0|1-0|12-0|3-0|2-0";  // archery, swelling ball, planet, fireworks, spoon
    account.smrlb = 2;
    ASSERT_TRUE(server->Start());
    ASSERT_TRUE(server->SeedDemoAccount());
    ASSERT_TRUE(server->AddAccount(account));
    FaultInjectingProxy::Options front;
    front.backendUrl = server->BaseUrl();
    front.seed = seed;
    proxy = std::make_unique<FaultInjectingProxy>(front);
    ASSERT_TRUE(proxy->Start());

    // The program's own wiring, pointed at the front.
    AppConfig config;
    config.serverUrl = proxy->BaseUrl();
    config.dataFolder = dataDir.string();
    config.recordKey = kRecordKey;
    config.seed = seed;
    config.datesFollowVirtualClock = true;  // as with the fast clock: the record stamps move with it
    wiring_ = std::make_unique<AppWiring>();
    ASSERT_TRUE(wiring_->Start(config));
    // Never the desktop keyring in tests.
    platform::CredentialStore::SetCurrent(std::make_shared<platform::MemoryCredentialStore>());
    // The root is global, so the old one is kept for TearDown to put back.
    previousResourceRoot_ = platform::Resources::Root();
    platform::Resources::SetRoot(NT_ASSET_DIR);
    // The wiring has to be started by now, as it is what puts the simulator in place; with another
    // central the cast gives null and the set-up ends here.
    auto* central = dynamic_cast<platform::BleCentralSimulator*>(&platform::BleCentral::Current());
    ASSERT_NE(central, nullptr);
    // Found by the address that a band has by default.
    band_ = central->Peripheral(platform::SimulatedBand::Options().address);
    ASSERT_NE(band_, nullptr);

    RegisterAllScenes();
    Engine::Get().LoadSceneNow(0);
    Engine::Get().RunFrames(1);
}

void SoakFixture::TearDown() {
    // The app (and its HTTP client) first, then the front and the server.
    AppFixture::TearDown();
    // TearDown also runs when an ASSERT has cut SetUp short, so each part may be missing.
    if (proxy) proxy->Stop();
    if (server) server->Stop();
    wiring_.reset();
    // The sink holds a pointer to this fixture and must be gone before the fixture is.
    if (logSink_) platform::Log::RemoveSink(logSink_);
    platform::Resources::SetRoot(previousResourceRoot_);
    platform::BleCentral::SetCurrent(nullptr);
}

// ---- the clock -----------------------------------------------------------------------------

double SoakFixture::Now() const { return Engine::Get().clock().RealTime(); }

void SoakFixture::Trace(const std::string& what) {
    if (!trace_) return;
    // Cuts the time to whole milliseconds.
    std::cout << "[" << static_cast<long>(Now() * 1000) / 1000.0 << " s, scene " << SceneIndex() << ", training "
              << trainings_.size() << "] " << what << std::endl;
}

// Keeps virtual time still until the only requests left open are those the front holds back on
// purpose. With 3 in flight and 2 held it waits; with 2 and 2 it returns. Without it, the moment
// an answer arrives would depend on the speed of the machine, and a seed would not replay.
void SoakFixture::HoldWhileAnswering() {
    ServerConnectManager* client = ServerConnectManager::instance.get();
    if (!client) return;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        // Releases held answers that have come due; they then count as in flight until the client
        // has them.
        proxy->Tick(Now());
        if (client->Http().InFlight() <= proxy->Holding()) return;
        // Measured in wall time, because the virtual clock does not move in this loop.
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "a request got no answer in a minute of wall time";
            return;
        }
        // Wakes early when work arrives, and after 2 ms at the latest looks again.
        platform::MainThreadQueue::Main().WaitForWork(std::chrono::milliseconds(2));
    }
}

void SoakFixture::Step(double seconds) {
    Engine& e = Engine::Get();
    const double end = Now() + seconds;
    while (Now() < end && !e.Quitted()) {
        HoldWhileAnswering();
        // Goes to the next event, or to the end if that is nearer, so a step does not overshoot
        // and AfterEvent sees the state after each event.
        e.AdvanceTo(std::min(end, e.NextEventTime()));
        AfterEvent();
    }
}

// The condition is tested before the clock, so one that already holds costs no time, and one that
// comes true at the very deadline still counts. In between it is tested at least every 0.25 s; a
// quit app gives false.
bool SoakFixture::StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = Now() + seconds;
    while (!done()) {
        if (Now() >= end || Engine::Get().Quitted()) return false;
        Step(std::min(0.25, end - Now()));
    }
    return true;
}

void SoakFixture::AfterEvent() {
    if (band_ && band_->framesMade() != lastFrame_) {
        // One draw per frame made, for the frame that comes next.
        lastFrame_ = band_->framesMade();
        if (bandFaultsOn_) {
            ++bandFaults_.frames;
            // One draw decides among all the faults, as ranges laid end to end: below 0.10 drop,
            // below 0.11 repeat, below 0.115 corrupt, below 0.12 shorten. A draw of 0.112
            // corrupts, and 88 frames in 100 pass untouched.
            const double u = std::uniform_real_distribution<double>(0.0, 1.0)(bandRng_);
            if (u < kDrop) {
                band_->DropFrames(1);
                ++bandFaults_.dropped;
            } else if (u < kDrop + kRepeat) {
                band_->RepeatNextFrame(1);
                ++bandFaults_.repeated;
            } else if (u < kDrop + kRepeat + kCorrupt) {
                band_->CorruptNextFrame();
                ++bandFaults_.corrupted;
            } else if (u < kDrop + kRepeat + kCorrupt + kShorten) {
                // Gives 1 to kFrameBytes - 1, so neither 0 nor the full length.
                band_->ShortenNextFrame(1 + bandRng_() % (platform::SimulatedBand::kFrameBytes - 1));
                ++bandFaults_.shortened;
            }
        }
    }
    WatchTrainings();
}

// Not part of the random draws: the caller picks the moment, and it counts even while frame faults
// are off.
void SoakFixture::CutLink() {
    band_->CutLink();
    ++bandFaults_.cuts;
}

// ---- watching the trainings -----------------------------------------------------------------

SoakFixture::Training* SoakFixture::Current() { return trainings_.empty() ? nullptr : &trainings_.back(); }

// Keeps the last outcome but counts each call, so a training that was given two shows it in
// outcomes. Before the first training it does nothing.
void SoakFixture::SetOutcome(Outcome outcome) {
    Training* t = Current();
    if (!t) return;
    ++t->outcomes;
    t->outcome = outcome;
}

// Compares the manager and phase with those of the last call, so each change is counted once
// however often this runs.
void SoakFixture::WatchTrainings() {
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        if (sendLines_ > 0) {
            // Done before the phase is looked at, so a send logged in the same event as a new
            // start goes to the training before it. Sends with no training yet are dropped.
            if (Training* t = Current()) t->uploadsSent += sendLines_;
            sendLines_ = 0;
        }
    }
    TrainSceneManager* m = BasicObject::currentTrainSceneManager.get();
    const Phase phase = m ? m->trainPhase() : Phase::Idle;
    if (m != lastManager_ || phase != lastPhase_) {
        // A phase change is an end or a completion only when it is the same manager's; a different
        // manager already running is a new training.
        const bool sameTraining = m == lastManager_;
        if (phase == Phase::Running && !(sameTraining && lastPhase_ == Phase::Running)) {
            Training t;
            t.number = static_cast<int>(trainings_.size()) + 1;
            t.scene = SceneIndex();
            t.name = m->trainName;
            t.serverSet = BasicObject::bServerSetTraining;
            trainings_.push_back(t);
            startedAt_ = Now();
        }
        if (Training* t = Current()) {
            // A scene whose own end step stands in for the base one (the breathing pacer) goes
            // from running to completed at once.
            if ((phase == Phase::Ended || phase == Phase::Completed) && sameTraining && lastPhase_ == Phase::Running) {
                // Needs Running as the phase before, so going on from Ended to Completed does not
                // count a second end.
                ++t->endSteps;
                t->realSeconds = Now() - startedAt_;
                t->actualSeconds = BasicSceneManager::iActualTrainSec;
                // Read at the end step, before another recording can take the file's place, and
                // only when this run was to write and upload one.
                if (m->bToServerUpload && BasicObject::bEegFileUpload && !BasicObject::bTesting) CheckRecordFile(*t);
            }
            if (phase == Phase::Completed && sameTraining && lastPhase_ != Phase::Completed) ++t->completions;
        }
        // Stored last, since the comparisons above need the old values.
        lastManager_ = m;
        lastPhase_ = phase;
    }
    if (TrainInfo* info = TrainInfo::instance.get(); info && info->traSeq != lastTraSeq_) {
        lastTraSeq_ = info->traSeq;
        // An emptied stamp is remembered but not counted, so the same stamp set again after it
        // counts as a new one.
        if (!lastTraSeq_.empty())
            if (Training* t = Current()) {
                ++t->stamps;
                t->traSeq = lastTraSeq_;
            }
    }
}

// Problems are gathered as text and not asserted, so the soak goes on. The block count is set only
// when the blocks and the header's total agree.
void SoakFixture::CheckRecordFile(Training& t) {
    TrainInfo* info = TrainInfo::instance.get();
    const std::string where = "training " + std::to_string(t.number) + " (" + t.name + "): ";
    if (!info || info->filePath.empty()) {
        recordProblems_.push_back(where + "no record file named");
        return;
    }
    // Each recording training replaces the last record: its file is the only one.
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and is reported as holding nothing.
    for (const auto& entry : fs::directory_iterator(TrainInfo::RecordFolder(), ec)) files.push_back(entry.path().string());
    if (files.size() != 1 || files[0] != info->filePath) {
        std::string list;
        for (const auto& f : files) list += " " + fs::path(f).filename().string();
        recordProblems_.push_back(where + "the record folder holds" + (list.empty() ? " nothing" : list));
    }
    const std::string file = fs::path(info->filePath).filename().string();
    std::string problem;
    const auto record = RecordFileReader::ReadFile(info->filePath, kRecordKey, &problem);
    if (!record) {
        recordProblems_.push_back(where + file + ": " + problem);
        return;
    }
    // Blocks 0, 250, 500, ... of 250 samples on each channel, and the header counts them all.
    constexpr long long kPerBlock = 250;
    // Block 2, for example, has to start at 500 on both channels. The first wrong block ends the
    // check, as those behind it would likely be off as well.
    for (std::size_t i = 0; i < record->blocks.size(); ++i) {
        const auto& b = record->blocks[i];
        const long long at = static_cast<long long>(i) * kPerBlock;
        if (b.pointA != at || b.pointB != at || b.ch1.size() != kPerBlock || b.ch2.size() != kPerBlock) {
            recordProblems_.push_back(where + file + ": block " + std::to_string(i) + " is A " +
                                      std::to_string(b.pointA) + " (" + std::to_string(b.ch1.size()) + " samples), B " +
                                      std::to_string(b.pointB) + " (" + std::to_string(b.ch2.size()) + " samples)");
            return;
        }
    }
    if (record->TotalSampleCount() != static_cast<long long>(record->SampleCount())) {
        // Quotes the header's own text, so a total that is not a number can be seen in the report.
        recordProblems_.push_back(where + file + ": \"" + record->totalSample + "\" for " +
                                  std::to_string(record->SampleCount()) + " samples");
        return;
    }
    t.recordBlocks = static_cast<int>(record->blocks.size());
}

// Returns a copy taken under the lock, so the sink can add errors while the caller reads. The next
// call overwrites it, and references from earlier calls change with it.
const std::vector<std::string>& SoakFixture::errors() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    errorsCopy_ = errors_;
    return errorsCopy_;
}

// The healthy answer is the single word ok. Several findings are joined by semicolons, and a
// failure to open or prepare is returned as text too. Read-only, so the check cannot alter the
// file.
std::string SoakFixture::SettingsIntegrity() const {
    const fs::path db = dataDir / "ProgramData.info";
    sqlite3* conn = nullptr;
    std::string result = "cannot open " + db.string();
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        result.clear();
        if (sqlite3_prepare_v2(conn, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (!result.empty()) result += "; ";
                result += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
        } else {
            result = sqlite3_errmsg(conn);
        }
        sqlite3_finalize(st);
    }
    // Also needed after a failed open, since SQLite usually hands out a connection even then.
    sqlite3_close(conn);
    return result;
}

// ---- the screen -------------------------------------------------------------------------------

GameObject* SoakFixture::Find(const std::string& name) {
    // The active scene is searched first, so it wins when a kept object has the same name.
    for (auto& r : Engine::Get().ActiveScene().roots)
        if (GameObject* g = BasicObject::getChildObject(r.get(), name)) return g;
    for (auto& r : Engine::Get().KeptScene().roots)
        if (GameObject* g = BasicObject::getChildObject(r.get(), name)) return g;
    return nullptr;
}

bool SoakFixture::Shown(const std::string& name) {
    GameObject* g = Find(name);
    // Being found is not enough: an object can exist while it or a parent is switched off.
    return g && g->activeInHierarchy();
}

int SoakFixture::SceneIndex() const { return Engine::Get().ActiveSceneIndex(); }

// Gives the place of the first match, or -1. A label ending in an asterisk matches by its
// beginning, so Video* finds Video 3, and a lone asterisk matches any label. The view is rendered
// first, because the list belongs to the screen last drawn.
int SoakFixture::FindControl(const std::string& label, const std::string& within) {
    view_.Render();
    const auto& controls = view_.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& c = controls[i];
        platform::Component* w = c.widget.get();
        const bool prefix = !label.empty() && label.back() == '*';
        // Covered controls are passed over, as a trainee could not reach them.
        if (!w || c.covered) continue;
        if (prefix ? c.label.rfind(label.substr(0, label.size() - 1), 0) != 0 : c.label != label) continue;
        if (!within.empty() && !Under(w->gameObject(), within)) continue;
        return static_cast<int>(i);
    }
    return -1;
}

bool SoakFixture::CanPress(const std::string& label, const std::string& within) {
    return FindControl(label, within) >= 0;
}

bool SoakFixture::Press(const std::string& label, const std::string& within) {
    const int i = FindControl(label, within);
    if (i < 0) return false;
    // The view counts from 1. The number holds only for the drawing FindControl has just made, so
    // nothing may step the engine between the two.
    const std::string msg = view_.Execute(std::to_string(i + 1));
    Trace("press " + label + (msg.empty() ? "" : " (" + msg + ")"));
    // Lets the press take effect before the caller looks at the screen again.
    Step(0.05);
    // An empty message means that the view accepted the command.
    return msg.empty();
}

bool SoakFixture::Choose(const std::string& dropdown, int option) {
    const int i = FindControl(dropdown, {});
    if (i < 0) return false;
    // The command is the control's number and then the option: the third control with option 2 is
    // sent as 3 2.
    const std::string msg = view_.Execute(std::to_string(i + 1) + " " + std::to_string(option));
    Step(0.05);
    return msg.empty();
}

bool SoakFixture::Type(const std::string& field, const std::string& text) {
    const int i = FindControl(field, {});
    if (i < 0) return false;
    // What follows the number and one space is the text, which may hold spaces itself.
    const std::string msg = view_.Execute(std::to_string(i + 1) + " " + text);
    Step(0.05);
    return msg.empty();
}

// The buttons a trainee could take for answers, in the view's order. Equal labels are all kept,
// though Press would take the first.
std::vector<std::string> SoakFixture::AnswerButtons() {
    std::vector<std::string> labels;
    view_.Render();
    for (const auto& c : view_.Controls()) {
        platform::Component* w = c.widget.get();
        if (!w || c.covered || c.kind != TerminalView::Control::Kind::Button) continue;
        GameObject* g = w->gameObject();
        // Popups and the band dialog lie over a game but are not part of its question, so their
        // buttons are left out with the HUD's.
        if (HudControl(g->name, c.label) || Under(g, "PopupPanel") || Under(g, "BandConnectDialog")) continue;
        labels.push_back(c.label);
    }
    return labels;
}
