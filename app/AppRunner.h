#pragma once
// Drives the engine for the terminal program and carries out its commands.
//
// Time. In real time (the default) the virtual clock follows the wall clock: the app, its
// screen and its input run on while the program waits for a command, a reply or the end of a
// `wait`, and `wait S` lets S seconds of the wall clock pass. With the fast clock (--fast) time
// moves only through `wait`, `waitfor` and the few frames a command needs to take effect, as
// fast as they can be run; while the program waits for the next command the app stands still,
// so a person can look, act and `wait 1` as a script does. A reply on its way from a server
// stops the fast clock for a moment of the wall clock; if it takes longer, the fast clock runs
// no faster than the wall clock until it comes, so the app's own wait for it ends on time.
//
// The screen of a scene is shown once the scene has run its first frames (its texts and popups
// set), and then whenever it changes. Commands that act on a scene wait for a scene that is
// loading. Commands come from a Console (lines from a script or a pipe, or a person at a
// terminal); CommandReader says what they may be.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandReader.h"
#include "Console.h"
#include "PictureView.h"
#include "TerminalView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/InputField.h"

class AppRunner {
public:
    struct Options {
        bool fast = false;
        std::string scriptFile;
        double maxSeconds = 0;  // unused; kept for callers that set it
        std::string picturesDir;  // a picture of the screen after every command goes here
    };

    // The wall clock the program keeps pace with, and its way of letting wall time pass: the
    // system's steady clock and a sleep, or a test's own.
    struct Timing {
        std::function<double()> now;        // seconds, never going back
        std::function<void(double)> sleep;  // lets about that many seconds pass
        static Timing System();
    };

    AppRunner(Options options, std::ostream& out, Timing timing = Timing::System());
    ~AppRunner();

    // True while a request to a server is on its way (the fast clock waits for its reply).
    void SetBusyProbe(std::function<bool()> busy) { busy_ = std::move(busy); }
    // Called after every step of the clock (notes the end of a training, for example).
    void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // The status line: what the console shows of the band and the score.
    void SetStatusProbe(std::function<std::string()> status) { status_ = std::move(status); }

    // Runs until the app quits, the commands end with "quit", or the input closes; returns the
    // exit status. The commands come from the script of the options, else from the keyboard:
    // a screen drawn in place when both ends are a terminal, else lines.
    int Run();
    int Run(Console& console);

    // Carries out one command line (see CommandReader); returns the answer for the user, empty
    // when it went through.
    std::string Command(const std::string& line);

    // A note of the program, shown by the console (kept until there is one).
    void Note(const std::string& text);

private:
    std::optional<std::string> AwaitLine();
    std::string Execute(const CommandReader::Command& command, const std::string& line);
    std::string ExecuteControl(const CommandReader::Command& command, const std::string& line);
    std::string TypeSecret(const std::string& text);
    void Pass(double seconds);
    void RunFast(double seconds);
    void RunRealTime(double seconds);
    void Idle();
    void Follow(double limit);
    double ReplyLimit();
    void AfterStep();
    void NoteScene();
    bool SceneSettled() const;
    bool SceneLoading() const;
    void AwaitScene();
    void Redraw(bool force);
    bool WaitFor(const std::string& text, double limit);
    // The picture of the screen after a command, numbered, into the pictures folder.
    void PictureAfterCommand();

    Options options_;
    std::ostream& out_;
    Timing timing_;
    std::unique_ptr<Console> fallback_;  // line output until Run is given a console
    Console* console_ = nullptr;
    std::vector<std::string> pendingNotes_;
    TerminalView view_;
    PictureView picture_;
    int pictureCount_ = 0;
    std::function<bool()> busy_;
    std::function<void()> observer_;
    std::function<std::string()> status_;
    bool quit_ = false;
    double lastLook_ = -1;
    std::uint64_t lastLookFrame_ = 0;
    // The scene on screen: its first root, and the frame it was first seen in.
    platform::Ref<platform::GameObject> sceneMark_;
    int sceneIndex_ = -1;
    long long sceneSeenFrame_ = 0;
    // Real time: the virtual clock's time at a moment of the wall clock.
    bool following_ = false;
    double wallBase_ = 0, virtualBase_ = 0;
    // Fast clock: since when a request has been on its way.
    bool holding_ = false;
    double holdWall_ = 0, holdVirtual_ = 0;
    // The secret field the next typed line goes into.
    platform::Ref<platform::InputField> secretField_;
};
