// The time one picture of the screen takes: the menu (canvases and texts only), and a 3D scene,
// the point-of-view question (the stage through the screen's camera and the four answer
// cameras' views in their buttons). The app runs in-process with the program's wiring and is
// brought to each screen by the commands a user types (not timed); one iteration is one
// picture, drawn but not written.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "AppRunner.h"
#include "AppWiring.h"
#include "PictureView.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneRegistry.h"

namespace fs = std::filesystem;

namespace {

class App {
public:
    App() : root_(fs::temp_directory_path() / ("nt-bench-picture-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        AppConfig config;
        config.dataFolder = (root_ / "data").string();
        config.recordKey = "Rk7Q2mZx9LpT4vWc1NbH6yJd3FgS8aKe0UoRiVn";
        config.seed = 5;
        config.datesFollowVirtualClock = true;
        wiring_.SetOutput([](const std::string&) {}, [](const std::string&) {});
        ready_ = wiring_.Start(config);
        platform::CredentialStore::SetCurrent(std::make_shared<platform::MemoryCredentialStore>());
        RegisterAllScenes();
        platform::Engine::Get().LoadSceneNow(0);
        platform::Engine::Get().RunFrames(1);
        runner_.SetBusyProbe([this] { return wiring_.RequestInFlight(); });
        ready_ = ready_ && Do("1 demo\n2 demo1234\n4\nwaitfor scene 1 (BluetoothConnect)\nwaitfor Confirm\n"
                              "press Confirm\npress Connect\nwaitfor Tervalon R41\n2\nwaitfor scene 5 (Menu)\n");
    }
    ~App() {
        platform::Engine::Reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Commands as typed; false (with the answer kept) when one does not go through.
    bool Do(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; ready_ && std::getline(lines, line);)
            if (!line.empty() && !(error_ = runner_.Command(line)).empty()) ready_ = false;
        return ready_;
    }
    // Brings the app to a screen once (the benchmark runs its function more than once).
    bool Reach(const std::string& screen, const std::string& script) {
        if (screen == at_) return ready_;
        at_ = screen;
        return Do(script);
    }
    const std::string& error() const { return error_; }

private:
    fs::path root_;
    AppWiring wiring_;
    std::ostringstream out_;
    AppRunner runner_{AppRunner::Options{true, "", 0}, out_};
    bool ready_ = false;
    std::string error_;
    std::string at_ = "menu";
};

App& TheApp() {
    static App app;
    return app;
}

void Pictures(benchmark::State& state, const std::string& screen, const std::string& toScreen) {
    if (!TheApp().Reach(screen, toScreen)) {
        state.SkipWithError(("the app did not reach the " + screen + ": " + TheApp().error()).c_str());
        return;
    }
    PictureView view;
    for (auto _ : state) {
        Picture picture = view.Render();
        benchmark::DoNotOptimize(picture.surface());
    }
}

void BM_PictureOfTheMenu(benchmark::State& state) { Pictures(state, "menu", ""); }
void BM_PictureOfAPointOfViewQuestion(benchmark::State& state) {
    Pictures(state, "point-of-view question", "press Point of view\nwaitfor scene 31\npress Start\nwaitfor View 4\n");
}

}  // namespace

// In this order: the second one leaves the menu.
BENCHMARK(BM_PictureOfTheMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureOfAPointOfViewQuestion)->Unit(benchmark::kMillisecond);
