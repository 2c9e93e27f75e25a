#include "AppRunner.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "CursesConsole.h"
#include "LineConsole.h"
#include "platform/engine/Engine.h"
#include "platform/time/MainThreadQueue.h"
#include "platform/ui/GameControls.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/KeyboardInput.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchAxis.h"
#include "server/KeyInput.h"

using namespace platform;
using Kind = CommandReader::Command::Kind;

namespace {

// Wall seconds a reply on its way stops the fast clock before it runs on at the wall's pace.
constexpr double kReplyGrace = 1.0;
// The fast clock looks at the screen four times a virtual second, not at every timer.
constexpr double kLookEvery = 0.25;
// Real time: the longest sleep between two looks at the input.
constexpr double kSlice = 0.01;
// The longest a command waits for a scene that is loading.
constexpr double kLoadingLimit = 10;
// The frames a scene runs before its screen is shown (its set-up and first frame).
constexpr long long kSettleFrames = 2;
// What a command needs to take effect.
constexpr double kCommandSeconds = 0.05;

const char* kHint = "(type a control's number, 'N value' for a field or option, 'quit' to end)";

}  // namespace

AppRunner::Timing AppRunner::Timing::System() {
    const auto start = std::chrono::steady_clock::now();
    return {[start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); },
            [](double seconds) {
                if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            }};
}

AppRunner::AppRunner(Options options, std::ostream& out, Timing timing)
    : options_(std::move(options)), out_(out), timing_(std::move(timing)) {
    fallback_ = LineConsole::OutputOnly(out_);
    console_ = fallback_.get();
}

AppRunner::~AppRunner() = default;

void AppRunner::Note(const std::string& text) {
    if (console_ && console_ != fallback_.get())
        console_->Note(text);
    else
        pendingNotes_.push_back(text);
}

// ---------------------------------------------------------------------------------------------
// the screen

void AppRunner::NoteScene() {
    Engine& e = Engine::Get();
    auto& roots = e.ActiveScene().roots;
    GameObject* first = roots.empty() ? nullptr : roots.front().get();
    if (first != sceneMark_.get() || e.ActiveSceneIndex() != sceneIndex_) {
        // A scene that ran frames before the runner first looked (a test's) has set itself up.
        const bool runningAlready = sceneIndex_ < 0 && e.FrameCount() > 0;
        sceneMark_ = first;
        sceneIndex_ = e.ActiveSceneIndex();
        sceneSeenFrame_ = static_cast<long long>(e.FrameCount()) - (runningAlready ? kSettleFrames : 0);
    }
}

bool AppRunner::SceneSettled() const {
    return static_cast<long long>(Engine::Get().FrameCount()) >= sceneSeenFrame_ + kSettleFrames;
}

bool AppRunner::SceneLoading() const {
    Engine& e = Engine::Get();
    if (e.PendingSceneLoad() >= 0 || !SceneSettled()) return true;
    GameObject* loading = GameObject::Find("LoadingPopup");
    return loading && loading->activeInHierarchy();
}

void AppRunner::AwaitScene() {
    Engine& e = Engine::Get();
    NoteScene();
    const double end = e.clock().RealTime() + kLoadingLimit;
    while (!e.Quitted() && SceneLoading() && e.clock().RealTime() < end) Pass(e.FrameLength());
    Redraw(false);
}

void AppRunner::Redraw(bool force) {
    Engine& e = Engine::Get();
    if (e.QuitRequested() || e.Quitted()) return;  // the scenes are closing
    NoteScene();
    if (!force && !SceneSettled()) return;
    if (status_) console_->Status(status_());
    console_->ShowScreen(view_.Render(), force);
}

void AppRunner::PictureAfterCommand() {
    if (options_.picturesDir.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "%04d.png", pictureCount_++);
    std::string error = picture_.Save((std::filesystem::path(options_.picturesDir) / name).string());
    if (!error.empty()) console_->Note(error);
}

// ---------------------------------------------------------------------------------------------
// time

void AppRunner::AfterStep() {
    NoteScene();
    if (observer_) observer_();
}

void AppRunner::Pass(double seconds) {
    if (options_.fast)
        RunFast(seconds);
    else
        RunRealTime(seconds);
}

double AppRunner::ReplyLimit() {
    if (!busy_) return Clock::kNever;
    Engine& e = Engine::Get();
    if (!busy_()) {
        if (holding_) {
            holding_ = false;
            // The request has just ended: its reply is on its way into the queue.
            if (MainThreadQueue::Main().Empty()) MainThreadQueue::Main().WaitForWork(std::chrono::milliseconds(50));
        }
        return Clock::kNever;
    }
    if (!holding_) {
        holding_ = true;
        holdWall_ = timing_.now();
        holdVirtual_ = e.clock().RealTime();
    }
    while (busy_() && timing_.now() - holdWall_ < kReplyGrace) timing_.sleep(0.001);
    if (!busy_()) return ReplyLimit();
    return holdVirtual_ + (timing_.now() - holdWall_);
}

void AppRunner::RunFast(double seconds) {
    Engine& e = Engine::Get();
    const double end = e.clock().RealTime() + seconds;
    while (!e.Quitted() && e.clock().RealTime() < end) {
        const double allowed = ReplyLimit();
        if (allowed <= e.clock().RealTime()) {
            timing_.sleep(0.002);
            continue;
        }
        e.AdvanceTo(std::min({end, e.NextEventTime(), allowed}));
        AfterStep();
        if (e.clock().RealTime() - lastLook_ >= kLookEvery - 1e-9) {
            lastLook_ = e.clock().RealTime();
            Redraw(false);
        }
    }
}

void AppRunner::Follow(double limit) {
    Engine& e = Engine::Get();
    if (!following_) {
        following_ = true;
        wallBase_ = timing_.now();
        virtualBase_ = e.clock().RealTime();
    }
    const double target = std::min(limit, virtualBase_ + (timing_.now() - wallBase_));
    while (!e.Quitted() && e.clock().RealTime() < target) {
        e.AdvanceTo(std::min(target, e.NextEventTime()));
        AfterStep();
    }
    if (e.FrameCount() != lastLookFrame_) {
        lastLookFrame_ = e.FrameCount();
        Redraw(false);
    }
}

void AppRunner::Idle() {
    Engine& e = Engine::Get();
    Follow(Clock::kNever);
    console_->Pump();
    const double wall = virtualBase_ + (timing_.now() - wallBase_);
    timing_.sleep(std::clamp(e.NextEventTime() - wall, 0.0, kSlice));
}

void AppRunner::RunRealTime(double seconds) {
    Engine& e = Engine::Get();
    const double end = e.clock().RealTime() + seconds;
    while (!e.Quitted()) {
        Follow(end);
        if (e.clock().RealTime() >= end) break;
        console_->Pump();
        const double wall = virtualBase_ + (timing_.now() - wallBase_);
        timing_.sleep(std::clamp(std::min(end, e.NextEventTime()) - wall, 0.0, kSlice));
    }
}

bool AppRunner::WaitFor(const std::string& text, double limit) {
    Engine& e = Engine::Get();
    const double end = e.clock().RealTime() + limit;
    while (!e.Quitted() && e.clock().RealTime() < end) {
        if (view_.Render().find(text) != std::string::npos) return true;
        Pass(std::min(0.1, end - e.clock().RealTime()));
    }
    Redraw(false);
    return view_.Render().find(text) != std::string::npos;
}

// ---------------------------------------------------------------------------------------------
// commands

std::string AppRunner::Command(const std::string& line) {
    const CommandReader::Reading reading = CommandReader(Screen::width(), Screen::height()).Read(line);
    if (reading.Refused()) {
        // A mistyped number may have a secret after it: only the number is shown.
        const auto b = line.find_first_not_of(" \t");
        const bool number = b != std::string::npos && line[b] >= '0' && line[b] <= '9';
        console_->Echo(number ? line.substr(b, line.find_first_of(" \t", b) - b) + " ..." : line);
        return reading.refusal;
    }
    if (reading.command.kind == Kind::None) return {};
    if (reading.command.kind == Kind::Control) return ExecuteControl(reading.command, line);
    console_->Echo(line);
    return Execute(reading.command, line);
}

std::string AppRunner::ExecuteControl(const CommandReader::Command& c, const std::string& line) {
    AwaitScene();
    view_.Render();  // the numbers the user saw
    const auto& controls = view_.Controls();
    InputField* secret = nullptr;
    bool covered = false;
    if (c.control <= static_cast<int>(controls.size())) {
        const TerminalView::Control& control = controls[static_cast<std::size_t>(c.control - 1)];
        covered = control.covered;
        if (control.kind == TerminalView::Control::Kind::InputField)
            if (auto* f = static_cast<InputField*>(control.widget.get());
                f && f->contentType == InputField::ContentType::Password)
                secret = f;
    }
    console_->Echo(secret && c.hasValue ? CommandReader::Masked(c) : line);
    // A person types a password where it is not shown.
    if (secret && !c.hasValue && !covered && secret->interactable &&
        console_->AskSecret("password for [" + std::to_string(c.control) + "] " + secret->gameObject()->name +
                            " (not shown): ")) {
        secretField_ = secret;
        return {};
    }
    std::string msg = view_.Execute(line);
    Pass(kCommandSeconds);
    return msg;
}

std::string AppRunner::TypeSecret(const std::string& text) {
    InputField* f = secretField_.get();
    secretField_ = nullptr;
    if (!f || !f->gameObject()->activeInHierarchy()) return "the password field is gone";
    if (!f->interactable) return "field cannot be edited now";
    f->ActivateInputField();
    f->SetText(text);
    f->DeactivateInputField();
    Pass(kCommandSeconds);
    return {};
}

std::string AppRunner::Execute(const CommandReader::Command& c, const std::string& line) {
    (void)line;
    Engine& e = Engine::Get();
    switch (c.kind) {
        case Kind::None:
        case Kind::Control:
            return {};
        case Kind::Quit:
            e.Quit();
            Pass(kCommandSeconds);
            quit_ = true;
            return {};
        case Kind::Show:
            Redraw(true);
            return {};
        case Kind::Picture: {
            const std::string error = picture_.Save(c.text);
            return error.empty() ? "picture written: " + c.text : error;
        }
        case Kind::Wait:
            Pass(c.seconds);
            return {};
        case Kind::WaitFor:
            return WaitFor(c.text, c.seconds) ? std::string() : "gave up waiting for: " + c.text;
        case Kind::Tap:
        case Kind::Drag: {
            AwaitScene();
            const bool drag = c.kind == Kind::Drag;
            PointerEvents::PointerDown({c.x, c.y});
            Pass(e.FrameLength());
            if (drag)
                for (int i = 1; i <= 4; ++i) {
                    PointerEvents::PointerMove({c.x + (c.x2 - c.x) * i / 4.0f, c.y + (c.y2 - c.y) * i / 4.0f});
                    Pass(e.FrameLength());
                }
            PointerEvents::PointerUp(drag ? Vector2{c.x2, c.y2} : Vector2{c.x, c.y});
            Pass(kCommandSeconds);
            return {};
        }
        case Kind::Key: {
            AwaitScene();
            if (c.text.size() == 1 && c.text[0] >= '0' && c.text[0] <= '9') {
                // A number key (the spoon game's spots 1 to 5).
                KeyboardInput::ReportKeyDown(KeyboardInput::Digit(c.text[0] - '0'));
            } else {
                static const std::map<std::string, GameKey> kKeys = {
                    {"space", GameKey::Space},         {"escape", GameKey::Escape}, {"return", GameKey::Return},
                    {"tab", GameKey::Tab},             {"up", GameKey::UpArrow},    {"down", GameKey::DownArrow},
                    {"left", GameKey::LeftArrow},      {"right", GameKey::RightArrow}};
                GameControls::PressKey(kKeys.at(c.text));
                // The login form reads its Tab and Return keys on their own.
                if (c.text == "tab") KeyInput::Press(KeyCode::Tab);
                if (c.text == "return") KeyInput::Press(KeyCode::Return);
            }
            Pass(kCommandSeconds);
            return {};
        }
        case Kind::Axis:
            AwaitScene();
            // A control axis held at a value: "axis Horizontal 1", "axis Vertical 0".
            GameControls::SetAxis(c.text, c.x);
            Pass(kCommandSeconds);
            return {};
        case Kind::Hold: {
            AwaitScene();
            // An on-screen button held down for some seconds, then let go (the maze's map button).
            HoldButton* button = nullptr;
            for (HoldButton* h : GameObject::FindObjectsOfType<HoldButton>())
                if (h->isActiveAndEnabled() && h->gameObject()->name == c.text) button = h;
            if (!button) return "no button to hold: " + c.text;
            if (!button->Press()) return "'" + c.text + "' cannot be held now";
            Ref<HoldButton> held(button);
            Pass(c.seconds);
            if (HoldButton* h = held.get()) h->Release();
            Pass(kCommandSeconds);
            return {};
        }
        case Kind::Stick: {
            AwaitScene();
            // An on-screen stick or d-pad held at (x, y), each -1..1, until set again; 0 0 lets go.
            TouchAxis* stick = TouchAxis::Find(c.text);
            if (!stick) return "no stick: " + c.text;
            if (c.x == 0 && c.y == 0)
                stick->Release();
            else
                stick->Hold({c.x, c.y});
            Pass(kCommandSeconds);
            return {};
        }
        case Kind::Press: {
            AwaitScene();
            // The first control with that label within reach; else the first one, which says why not.
            view_.Render();
            const auto& controls = view_.Controls();
            std::size_t pick = controls.size();
            for (std::size_t i = 0; i < controls.size() && pick == controls.size(); ++i)
                if (controls[i].label == c.text && !controls[i].covered) pick = i;
            for (std::size_t i = 0; i < controls.size() && pick == controls.size(); ++i)
                if (controls[i].label == c.text) pick = i;
            if (pick == controls.size()) return "no control labelled: " + c.text;
            std::string msg = view_.Execute(std::to_string(pick + 1));
            Pass(kCommandSeconds);
            return msg;
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// the run

std::optional<std::string> AppRunner::AwaitLine() {
    Engine& e = Engine::Get();
    while (!quit_ && !e.Quitted()) {
        // With the fast clock (and from a script) the app stands still until the next line.
        const bool stand = options_.fast || console_->Scripted();
        if (auto line = console_->NextLine(stand ? 0.1 : 0.0)) return line;
        if (console_->Closed()) return std::nullopt;
        if (!stand) Idle();
    }
    return std::nullopt;
}

int AppRunner::Run() {
    if (!options_.scriptFile.empty()) {
        auto script = LineConsole::FromScript(options_.scriptFile, out_);
        if (!script->Readable()) {
            out_ << "cannot read script " << options_.scriptFile << "\n";
            return 2;
        }
        return Run(*script);
    }
    if (&out_ == &std::cout && CursesConsole::Usable()) {
        CursesConsole curses(options_.fast);
        if (curses.Ready()) return Run(curses);
    }
    auto keyboard = LineConsole::FromStream(std::cin, out_, ::isatty(STDIN_FILENO) == 1);
    return Run(*keyboard);
}

int AppRunner::Run(Console& console) {
    console_ = &console;
    for (const std::string& note : pendingNotes_) console_->Note(note);
    pendingNotes_.clear();
    Engine& e = Engine::Get();
    // The first screen is shown once its scene has run its first frames and set its texts and
    // popups.
    NoteScene();
    while (!e.Quitted() && !SceneSettled()) Pass(e.FrameLength());
    lastLook_ = e.clock().RealTime();
    Redraw(true);
    PictureAfterCommand();
    if (!console.Scripted()) console.Answer(kHint);

    int status = 0;
    while (!quit_ && !e.Quitted()) {
        std::optional<std::string> line = AwaitLine();
        if (!line) break;
        std::string msg = secretField_.get() ? TypeSecret(*line) : Command(*line);
        Redraw(false);
        PictureAfterCommand();
        console.Answer(msg);
        if (console.Scripted() && msg.rfind("gave up", 0) == 0) {
            status = 1;
            break;
        }
    }
    if (!e.Quitted()) {
        e.Quit();
        Pass(kCommandSeconds);
    }
    console_ = fallback_.get();
    return status;
}
