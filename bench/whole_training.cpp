// A whole 20-minute training with the simulated band, on the virtual clock as fast as it goes:
// the band's frames through the score, the game, the record file and the upload on loopback.
// The app is signed in and the band connected first (not timed); one iteration is the training
// from its start button to the server's answer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CryptManager.h"
#include "core/TrainInfo.h"
#include "member-server/MemberServer.h"
#include "platform/device/AndroidServices.h"
#include "platform/device/AppPaths.h"
#include "platform/device/BleCentral.h"
#include "platform/device/BleCentralSimulator.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/DesktopAndroidServices.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/HostActivity.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/media/Resources.h"
#include "platform/net/HttpClient.h"
#include "platform/time/MainThreadQueue.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "scenes/SceneRegistry.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"
#include "session/BasicSceneManager.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

GameObject* Find(const std::string& name) {
    for (auto& r : Engine::Get().ActiveScene().roots)
        if (GameObject* g = BasicObject::getChildObject(r.get(), name)) return g;
    for (auto& r : Engine::Get().KeptScene().roots)
        if (GameObject* g = BasicObject::getChildObject(r.get(), name)) return g;
    return nullptr;
}

bool Press(const std::string& name) {
    GameObject* g = Find(name);
    auto* b = g ? g->GetComponent<Button>() : nullptr;
    return b && b->Press();
}

// Runs the virtual clock until the condition holds, waiting for the loopback server whenever a
// request is on its way.
bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    Engine& e = Engine::Get();
    double end = e.clock().RealTime() + maxSeconds;
    while (!done() && e.clock().RealTime() < end) {
        ServerConnectManager* s = ServerConnectManager::instance.get();
        while (s && s->Http().InFlight() > 0) MainThreadQueue::Main().WaitForWork(std::chrono::milliseconds(5));
        e.AdvanceTo(std::min(end, e.NextEventTime()));
    }
    return done();
}

class Journey {
public:
    bool ready = false;
    std::string error;

    Journey() {
        root = fs::temp_directory_path() / ("nt-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        AppPaths::SetDataFolder(root / "data");
        AppPaths::EnsureDataFolder();
        Resources::SetRoot(AppPaths::AssetFolder());
        CryptManager::privateKey = "Rk7Q2mZx9LpT4vWc1NbH6yJd3FgS8aKe0UoRiVn";
        CredentialStore::SetCurrent(std::make_shared<MemoryCredentialStore>());
        AndroidServices::SetCurrent(std::make_shared<DesktopAndroidServices>());
        HostActivity::SetCurrent(std::make_shared<DesktopHostActivity>());
        auto central = std::make_shared<BleCentralSimulator>();
        central->AddPeripheral(std::make_shared<SimulatedBand>());
        BleCentral::SetCurrent(central);
        member::MemberServer::Options options;
        options.dbPath = (root / "server.db").string();
        server = std::make_unique<member::MemberServer>(options);
        if (!server->Start() || !server->SeedDemoAccount()) {
            error = "member server";
            return;
        }
        ServerSettings::SetMemberServer(server->BaseUrl());
        ServerSettings::SetRankingServer(server->BaseUrl());

        // Dates follow the virtual clock, as in the program's fast mode: each training ends at a
        // time of its own, so the server takes each as a new one (a training that shares its end
        // second with the last is a resend to it).
        const auto startedAt = std::chrono::system_clock::now();
        WallClock::SetSource([startedAt] {
            return startedAt + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(Engine::Get().clock().RealTime()));
        });
        Engine& e = Engine::Get();
        RegisterAllScenes();
        e.LoadSceneNow(0);
        e.RunFrames(2);
        Find("IdInputField")->GetComponent<InputField>()->SetText("demo");
        Find("PasswordInputField")->GetComponent<InputField>()->SetText("demo1234");
        Press("LoginButton");
        if (!RunUntil([&] { return e.ActiveSceneIndex() == 1; }, 30)) {
            error = "sign-in";
            return;
        }
        RunUntil([] { return false; }, 1);
        Press("ConfirmButton");
        Press("ConnectButton");
        // The first band row of the scan list, or the saved band straight away.
        RunUntil([&] {
            GameObject* row = nullptr;
            for (auto& r : e.ActiveScene().roots)
                r->ForEachInTree([&](GameObject* g) {
                    if (!row && g->activeInHierarchy() && g->name.find("(Clone)") != std::string::npos &&
                        g->GetComponent<Button>())
                        row = g;
                });
            if (row) row->GetComponent<Button>()->Press();
            return e.ActiveSceneIndex() == 5;
        }, 60);
        if (e.ActiveSceneIndex() != 5) {
            error = "band connection";
            return;
        }
        ready = true;
    }

    ~Journey() {
        WallClock::SetSource({});
        Engine::Reset();
        server->Stop();
        AppPaths::SetDataFolder({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // From the menu: archery, 20 minutes, start, until the server's answer.
    bool Train() {
        Engine& e = Engine::Get();
        Press("Train_8");
        if (!RunUntil([&] { return e.ActiveSceneIndex() == 15; }, 10)) return false;
        e.RunFrames(2);
        Find("TrainMinDropdown")->GetComponent<Dropdown>()->Choose(3);
        size_t before = server->Results().size();
        Press("StartButton");
        // The training's 1,200 seconds, its end step and completion; then the upload's answer.
        double end = e.clock().RealTime() + 1201.5;
        RunUntil([&] { return e.clock().RealTime() >= end; }, 1210);
        GameObject* msg = Find("MsgPopup1");
        RunUntil([&] { return msg && msg->activeInHierarchy(); }, 60);
        bool ok = server->Results().size() == before + 1;
        e.RunFrames(2);
        // Back to the menu for the next round.
        e.LoadScene(5);
        RunUntil([&] { return e.ActiveSceneIndex() == 5; }, 5);
        return ok;
    }

    fs::path root;
    std::unique_ptr<member::MemberServer> server;
};

void BM_TwentyMinuteTraining(benchmark::State& state) {
    Journey journey;
    if (!journey.ready) {
        state.SkipWithError(("set-up failed: " + journey.error).c_str());
        return;
    }
    for (auto _ : state) {
        if (!journey.Train()) {
            state.SkipWithError("the training did not reach its upload");
            break;
        }
    }
    // Virtual seconds per wall second.
    state.counters["x_real_time"] =
        benchmark::Counter(1200.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwentyMinuteTraining)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
