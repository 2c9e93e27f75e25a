// The terminal program: starts the app at its login scene on the headless platform.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "AppRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "scenes/SceneRegistry.h"

namespace {

void Usage() {
    std::puts(
        "usage: neurotrain [--fast] [--script FILE]\n"
        "  --fast         run the virtual clock as fast as it goes\n"
        "  --script FILE  read the commands from FILE instead of the keyboard\n");
}

}  // namespace

int main(int argc, char** argv) {
    AppRunner::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fast") {
            options.fast = true;
        } else if (a == "--script" && i + 1 < argc) {
            options.scriptFile = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    platform::Engine& engine = platform::Engine::Get();
    RegisterAllScenes();
    if (!engine.HasScene(0)) {
        engine.RegisterScene(0, "Empty", [] {});
        engine.LoadSceneNow(0);
        engine.RunFrames(1);
        engine.Quit();
        engine.RunFrames(1);
        std::puts("neurotrain: engine started with an empty scene; no scenes are built yet. Exiting.");
        return 0;
    }
    engine.LoadSceneNow(0);
    AppRunner runner(options, std::cout);
    return runner.Run();
}
