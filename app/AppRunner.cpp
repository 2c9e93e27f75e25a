#include "AppRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/time/MainThreadQueue.h"
#include "platform/ui/GameControls.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/KeyboardInput.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TouchAxis.h"

using namespace platform;

AppRunner::AppRunner(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {}

void AppRunner::Redraw(bool force) {
    if (Engine::Get().QuitRequested() || Engine::Get().Quitted()) return;  // the scenes are closing
    std::string screen = view_.Render();
    if (force || screen != lastScreen_) {
        out_ << screen << std::flush;
        lastScreen_ = screen;
    }
}

void AppRunner::PictureAfterCommand() {
    if (options_.picturesDir.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "%04d.png", pictureCount_++);
    std::string error = picture_.Save((std::filesystem::path(options_.picturesDir) / name).string());
    if (!error.empty()) out_ << error << "\n";
}

void AppRunner::Step(double seconds) {
    Engine& e = Engine::Get();
    double end = e.clock().RealTime() + seconds;
    while (!e.Quitted() && e.clock().RealTime() < end) {
        // Hold the clock while a peer is answering, so that no time-out fires early.
        if (busy_) {
            int guard = 0;
            while (busy_() && guard++ < 3000) MainThreadQueue::Main().WaitForWork(std::chrono::milliseconds(10));
        }
        double next = std::min(end, e.NextEventTime());
        e.AdvanceTo(next);
        if (observer_) observer_();
        // The screen is looked at once a frame (four times a virtual second with the fast clock),
        // not at every timer between frames.
        double every = options_.fast ? 0.25 : e.FrameLength();
        if (e.clock().RealTime() - lastLook_ >= every - 1e-9) {
            lastLook_ = e.clock().RealTime();
            Redraw(false);
        }
    }
}

bool AppRunner::WaitFor(const std::string& text, double limit) {
    Engine& e = Engine::Get();
    double end = e.clock().RealTime() + limit;
    while (!e.Quitted() && e.clock().RealTime() < end) {
        if (view_.Render().find(text) != std::string::npos) return true;
        Step(std::min(0.1, end - e.clock().RealTime()));
    }
    Redraw(false);
    return view_.Render().find(text) != std::string::npos;
}

std::string AppRunner::Command(const std::string& line) {
    auto b = line.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    std::string cmd = line.substr(b);
    if (cmd == "quit") {
        Engine::Get().Quit();
        Step(0.05);
        quit_ = true;
        return {};
    }
    if (cmd == "show") {
        Redraw(true);
        return {};
    }
    if (cmd == "picture" || cmd.rfind("picture ", 0) == 0) {
        const auto at = cmd.find_first_not_of(" \t", 7);
        const std::string file = at == std::string::npos ? std::string() : cmd.substr(at);
        if (file.empty()) return "picture FILE";
        const std::string error = picture_.Save(file);
        return error.empty() ? "picture written: " + file : error;
    }
    if (cmd.rfind("wait ", 0) == 0) {
        try {
            Step(std::stod(cmd.substr(5)));
        } catch (...) {
            return "wait takes seconds";
        }
        return {};
    }
    if (cmd.rfind("waitfor ", 0) == 0) {
        std::string text = cmd.substr(8);
        return WaitFor(text, 600) ? std::string() : "gave up waiting for: " + text;
    }
    if (cmd.rfind("tap ", 0) == 0 || cmd.rfind("drag ", 0) == 0) {
        // A touch at screen pixels (x right, y up), or a drag from one point to another.
        std::istringstream in(cmd.substr(cmd.find(' ') + 1));
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool drag = cmd[0] == 'd';
        if (!(in >> x1 >> y1) || (drag && !(in >> x2 >> y2))) return drag ? "drag X1 Y1 X2 Y2" : "tap X Y";
        PointerEvents::PointerDown({x1, y1});
        Step(Engine::Get().FrameLength());
        if (drag)
            for (int i = 1; i <= 4; ++i) {
                PointerEvents::PointerMove({x1 + (x2 - x1) * i / 4.0f, y1 + (y2 - y1) * i / 4.0f});
                Step(Engine::Get().FrameLength());
            }
        PointerEvents::PointerUp(drag ? Vector2{x2, y2} : Vector2{x1, y1});
        Step(0.05);
        return {};
    }
    if (cmd.rfind("key ", 0) == 0) {
        // One press of a game key: space, escape, return, tab, up, down, left, right.
        static const std::map<std::string, GameKey> kKeys = {
            {"space", GameKey::Space}, {"escape", GameKey::Escape}, {"return", GameKey::Return},
            {"tab", GameKey::Tab},     {"up", GameKey::UpArrow},    {"down", GameKey::DownArrow},
            {"left", GameKey::LeftArrow}, {"right", GameKey::RightArrow}};
        const std::string name = cmd.substr(4);
        if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
            // A number key (the spoon game's spots 1 to 5).
            KeyboardInput::ReportKeyDown(KeyboardInput::Digit(name[0] - '0'));
            Step(0.05);
            return {};
        }
        auto it = kKeys.find(name);
        if (it == kKeys.end()) return "unknown key: " + name;
        GameControls::PressKey(it->second);
        Step(0.05);
        return {};
    }
    if (cmd.rfind("axis ", 0) == 0) {
        // A control axis held at a value: "axis Horizontal 1", "axis Vertical 0".
        std::istringstream in(cmd.substr(5));
        std::string name;
        float value = 0;
        if (!(in >> name >> value)) return "axis NAME VALUE";
        GameControls::SetAxis(name, value);
        Step(0.05);
        return {};
    }
    if (cmd.rfind("hold ", 0) == 0) {
        // An on-screen button held down for some seconds, then let go (the maze's map button).
        std::istringstream in(cmd.substr(5));
        std::string name;
        double seconds = 0;
        if (!(in >> name >> seconds) || !(seconds >= 0) || seconds > 3600) return "hold NAME SECONDS";
        HoldButton* button = nullptr;
        for (HoldButton* h : GameObject::FindObjectsOfType<HoldButton>())
            if (h->isActiveAndEnabled() && h->gameObject()->name == name) button = h;
        if (!button) return "no button to hold: " + name;
        if (!button->Press()) return "'" + name + "' cannot be held now";
        Ref<HoldButton> held(button);
        Step(seconds);
        if (HoldButton* h = held.get()) h->Release();
        Step(0.05);
        return {};
    }
    if (cmd.rfind("stick ", 0) == 0) {
        // An on-screen stick or d-pad held at (x, y), each -1..1, until set again; 0 0 lets go.
        std::istringstream in(cmd.substr(6));
        std::string name;
        float x = 0, y = 0;
        if (!(in >> name >> x >> y)) return "stick NAME X Y";
        TouchAxis* stick = TouchAxis::Find(name);
        if (!stick) return "no stick: " + name;
        if (x == 0 && y == 0)
            stick->Release();
        else
            stick->Hold({x, y});
        Step(0.05);
        return {};
    }
    if (cmd.rfind("press ", 0) == 0) {
        // The first control with that label within reach; else the first one, which says why not.
        std::string label = cmd.substr(6);
        view_.Render();
        const auto& controls = view_.Controls();
        std::size_t pick = controls.size();
        for (std::size_t i = 0; i < controls.size() && pick == controls.size(); ++i)
            if (controls[i].label == label && !controls[i].covered) pick = i;
        for (std::size_t i = 0; i < controls.size() && pick == controls.size(); ++i)
            if (controls[i].label == label) pick = i;
        if (pick < controls.size()) {
            std::string msg = view_.Execute(std::to_string(pick + 1));
            Step(0.05);
            return msg;
        }
        return "no control labelled: " + label;
    }
    view_.Render();  // the numbers the user saw
    std::string msg = view_.Execute(cmd);
    Step(0.05);
    return msg;
}

int AppRunner::Run() {
    Engine& e = Engine::Get();
    // The first screen is shown once its scene has run a frame and set its texts.
    e.RunFrames(1);
    lastLook_ = e.clock().RealTime();
    Redraw(true);
    PictureAfterCommand();
    if (!options_.scriptFile.empty()) {
        std::ifstream script(options_.scriptFile);
        if (!script) {
            out_ << "cannot read script " << options_.scriptFile << "\n";
            return 2;
        }
        std::string line;
        while (!quit_ && !e.Quitted() && std::getline(script, line)) {
            if (line.empty() || line[0] == '#') continue;
            out_ << "> " << line << "\n";
            std::string msg = Command(line);
            Redraw(false);
            PictureAfterCommand();
            if (!msg.empty()) {
                out_ << msg << "\n";
                if (msg.rfind("gave up", 0) == 0) return 1;
            }
        }
        if (!e.Quitted()) {
            e.Quit();
            Step(0.05);
        }
        return 0;
    }

    // Keyboard: lines are read on their own thread and carried out between frames.
    std::mutex m;
    std::vector<std::string> lines;
    bool closed = false;
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard<std::mutex> lock(m);
            lines.push_back(line);
        }
        std::lock_guard<std::mutex> lock(m);
        closed = true;
    });
    reader.detach();
    out_ << "(type a control's number, 'N value' for a field or option, 'quit' to end)\n";
    auto wallStart = std::chrono::steady_clock::now();
    double virtualStart = e.clock().RealTime();
    while (!e.Quitted() && !quit_) {
        std::vector<std::string> batch;
        bool inputClosed;
        {
            std::lock_guard<std::mutex> lock(m);
            batch.swap(lines);
            inputClosed = closed;
        }
        for (auto& l : batch) {
            std::string msg = Command(l);
            Redraw(false);
            PictureAfterCommand();
            if (!msg.empty()) out_ << msg << "\n";
        }
        if (inputClosed && batch.empty()) break;
        if (options_.fast) {
            Step(0.1);
        } else {
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            double target = virtualStart + wall;
            if (target > e.clock().RealTime()) Step(target - e.clock().RealTime());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!e.Quitted()) {
        e.Quit();
        Step(0.05);
    }
    return 0;
}
