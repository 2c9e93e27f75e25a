// The terminal program: the app from its login scene, on the headless platform, with the
// simulated band and the embedded member server on loopback.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "AppRunner.h"
#include "AppWiring.h"
#include "CursesConsole.h"
#include "TerminalText.h"
#include "core/TrainInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "scenes/SceneRegistry.h"

namespace {

// The text goes to standard output both for --help and after a bad option; the line that names the
// bad option goes to standard error.
void Usage() {
    std::puts(
        "usage: neurotrain [options]\n"
        "  --fast              the fast clock: time moves only with wait and waitfor, as fast as it\n"
        "                      goes, and stands still while the program waits for a command\n"
        "  --script FILE       read the commands from FILE instead of the keyboard\n"
        "  --server URL        use this member server (http:// or https://) instead of the embedded one\n"
        "  --xv-server URL     the XV-edition login server (default: the member server)\n"
        "  --edition NAME      qrv (default), xv or gravind\n"
        "  --data DIR          the data folder (default: the user's data folder)\n"
        "  --record-key TEXT   the record file's key text (default: NEUROTRAIN_RECORD_KEY,\n"
        "                      else a key made once for this data folder)\n"
        "  --seed N            seed the random draws and the simulated band: a run with the same\n"
        "                      seed and commands repeats exactly (default: a new seed each launch)\n"
        "  --pictures DIR      write a picture of the screen (PNG) into DIR after every command\n"
        "  --verbose           show the engine log\n"
        "Commands: a control's number presses it; 'N value' types into field N or picks option\n"
        "N; 'press LABEL'; 'tap X Y' and 'drag X1 Y1 X2 Y2' (screen pixels); 'key NAME',\n"
        "'axis NAME VALUE', 'hold NAME SECONDS' and 'stick NAME X Y' for the games; 'show';\n"
        "'picture FILE' (a PNG of the screen);\n"
        "'quit'. 'wait S' lets S seconds pass; 'waitfor TEXT' waits until TEXT shows, up to 600\n"
        "seconds ('waitfor \"TEXT\" S': up to S). Without --fast these are seconds of the wall\n"
        "clock and the app runs on between commands.");
}

// An address of a member server: http or https, with a host.
bool ServerUrl(const std::string& url) {
    // The match is case-sensitive and the two prefixes exclude each other, so at most one pass
    // gets beyond the size and prefix test.
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t n = std::strlen(scheme);
        if (url.size() > n && url.compare(0, n, scheme) == 0) {
            // Blanks, control characters and DEL are refused anywhere in the address. The cast
            // keeps bytes above 0x7F from turning negative where char is signed and passing for
            // control characters.
            for (char c : url)
                if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
            return url[n] != '/';
        }
    }
    return false;
}

// Notes where each training's record file went and what the server answered.
class TrainingReporter {
public:
    explicit TrainingReporter(AppRunner& runner) : runner_(runner) {
        // The result response is picked out of the engine log by its prefix, which is 34
        // characters long, hence substr(34). The sink captures this, so the destructor has to
        // remove it.
        sink_ = platform::Log::AddSink([this](const platform::LogEntry& e) {
            if (e.text.rfind("------OnSendResultResponse--------", 0) == 0)
                runner_.Note("server answered: " + TerminalText::Cut(e.text.substr(34), kAnswerShown));
        });
    }
    ~TrainingReporter() { platform::Log::RemoveSink(sink_); }
    // Runs again and again as the runner's observer, so it must stay silent until there is a new
    // file to tell of.
    void Check() {
        TrainInfo* info = TrainInfo::instance.get();
        if (!info || info->filePath.empty() || info->filePath == lastFile_) return;
        std::error_code ec;
        // A path whose file does not exist yet is not remembered, so a later call tries again. The
        // error_code form turns a file system error into "not there" instead of an exception.
        if (!std::filesystem::exists(info->filePath, ec)) return;
        lastFile_ = info->filePath;
        runner_.Note("record file written: " + lastFile_);
    }

private:
    static constexpr std::size_t kAnswerShown = 160;  // characters of the server's answer
    AppRunner& runner_;
    int sink_ = 0;
    // The last path reported; each path is noted once until a different one follows it.
    std::string lastFile_;
};

}  // namespace

int main(int argc, char** argv) {
    AppRunner::Options options;
    AppConfig config;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. With no argument left it returns false and leaves the target
        // unchanged.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        // A repeated option overwrites its earlier value, and an address is checked only if a
        // value was there.
        if (a == "--fast") options.fast = true;
        else if (a == "--script") ok = value(options.scriptFile);
        else if (a == "--server") ok = value(config.serverUrl) && ServerUrl(config.serverUrl);
        else if (a == "--xv-server") ok = value(config.xvServerUrl) && ServerUrl(config.xvServerUrl);
        else if (a == "--edition") ok = value(config.edition);
        else if (a == "--data") ok = value(config.dataFolder);
        else if (a == "--record-key") ok = value(config.recordKey);
        else if (a == "--verbose") config.verbose = true;
        else if (a == "--pictures") ok = value(options.picturesDir);
        else if (a == "--seed") {
            std::string s;
            ok = value(s);
            unsigned long seed = 0;
            const char* end = s.data() + s.size();
            auto [at, ec] = std::from_chars(s.data(), end, seed);
            // The whole text must be a decimal number that fits 32 bits: 4294967295 passes, while
            // 4294967296, "12x", "-1" and an empty or absent value fail.
            ok = ok && ec == std::errc() && at == end && seed <= 0xFFFFFFFFul;
            if (ok) config.seed = static_cast<std::uint32_t>(seed);
        } else if (a == "--help" || a == "-h") {
            // Help ends the program at once: later arguments are not looked at, but a bad one
            // before it has already returned 2.
            Usage();
            return 0;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "bad option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    // Checked after the loop, so only the last --edition given counts.
    if (config.edition != "qrv" && config.edition != "xv" && config.edition != "gravind") {
        std::fprintf(stderr, "unknown edition %s\n", config.edition.c_str());
        return 2;
    }

    // Declared outside the block so that the result outlasts the objects destroyed at the block's
    // end.
    int status = 0;
    {
        config.datesFollowVirtualClock = options.fast;
        // Declared before the wiring and the reporter, and so destroyed after them: both hold
        // references to the runner for their notes.
        AppRunner runner(options, std::cout);
        AppWiring wiring;
        // Set before Start, so that notes and log lines produced while starting already have
        // somewhere to go.
        wiring.SetOutput([&runner](const std::string& note) { runner.Note(note); },
                         [&runner, &options](const std::string& line) {
                             // Lines keep the log on the standard error; a screen drawn in place
                             // shows it with the notes.
                             if (options.scriptFile.empty() && CursesConsole::Usable())
                                 runner.Note(line);
                             else
                                 std::cerr << TerminalText::Visible(line, false) << "\n";
                         });
        if (!wiring.Start(config)) return 1;
        platform::Engine& engine = platform::Engine::Get();
        RegisterAllScenes();
        engine.LoadSceneNow(0);
        TrainingReporter reporter(runner);
        // These callbacks hold the wiring and the reporter by reference, and the runner outlives
        // both, so they may be called only within this block.
        runner.SetBusyProbe([&wiring] { return wiring.RequestInFlight(); });
        runner.SetObserver([&reporter] { reporter.Check(); });
        runner.SetStatusProbe([&wiring] { return wiring.StatusLine(); });
        status = runner.Run();
        // Objects (and the server client's requests) end before the embedded server.
        platform::Engine::Reset();
    }
    // The exit status is the runner's own result; 2 stands for bad options and 1 for a failed
    // start.
    return status;
}
