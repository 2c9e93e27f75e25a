// The program's command reader and runner on hostile script lines (a script is outside input
// too). Each line is either refused with a message, the same one the runner answers, or read as
// a command whose values are in range and carried out on a small scene with a control of every
// kind; nothing crashes, and what the program shows carries no control character.
//
// Input: a script, one command a line.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "AppRunner.h"
#include "CommandReader.h"
#include "FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchAxis.h"

using namespace platform;
using Kind = CommandReader::Command::Kind;

namespace {

constexpr std::size_t kMostLines = 64;
constexpr double kMostSeconds = 2;  // longer waits run the same code for longer

void BuildScene() {
    Engine& e = Engine::Get();
    e.RegisterScene(0, "Controls", [] {
        GameObject* hud = GameObject::Create("Hud");
        GameObject::Create("Go", hud)->AddComponent<Button>();
        GameObject::Create("Switch", hud)->AddComponent<Toggle>();
        auto* minutes = GameObject::Create("Minutes", hud)->AddComponent<Dropdown>();
        minutes->options = {{"5 min"}, {"10 min"}, {"15 min"}};
        GameObject::Create("Volume", hud)->AddComponent<Slider>();
        GameObject::Create("IdInputField", hud)->AddComponent<InputField>();
        GameObject::Create("PasswordInputField", hud)->AddComponent<InputField>()->contentType =
            InputField::ContentType::Password;
        GameObject::Create("MapButton", hud)->AddComponent<HoldButton>();
        GameObject::Create("DPad", hud)->AddComponent<TouchAxis>();
        GameObject::Create("Notice", hud)->AddComponent<Text>()->text = "Hello";
    });
    e.LoadSceneNow(0);
    e.RunFrames(1);
}

void CheckReading(const CommandReader::Command& c) {
    switch (c.kind) {
        case Kind::Control:
            NT_FUZZ_CHECK(c.control >= 1, "a control's number below 1");
            NT_FUZZ_CHECK(CommandReader::Masked(c).find_first_not_of("0123456789 *") == std::string::npos,
                          "the masked line shows more than the number and stars");
            break;
        case Kind::Wait:
        case Kind::WaitFor:
        case Kind::Hold:
            NT_FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= CommandReader::kLongestWait,
                          "seconds out of range");
            if (c.kind == Kind::WaitFor) NT_FUZZ_CHECK(!c.text.empty(), "waitfor without a text");
            break;
        case Kind::Tap:
        case Kind::Drag:
            for (float v : {c.x, c.x2}) NT_FUZZ_CHECK(v >= 0 && v < Screen::width(), "x off the screen");
            for (float v : {c.y, c.y2}) NT_FUZZ_CHECK(v >= 0 && v < Screen::height(), "y off the screen");
            break;
        case Kind::Axis:
        case Kind::Stick:
            NT_FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y), "a value that is not a number");
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshApp();
    BuildScene();
    std::ostringstream out;
    AppRunner runner(AppRunner::Options{true, "", 0}, out);
    const CommandReader reader(Screen::width(), Screen::height());

    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (std::size_t n = 0; n < kMostLines && std::getline(script, line); ++n) {
        const CommandReader::Reading reading = reader.Read(line);
        if (reading.Refused()) {
            NT_FUZZ_CHECK(runner.Command(line) == reading.refusal, "the runner answers otherwise than the reader");
            continue;
        }
        CheckReading(reading.command);
        const Kind kind = reading.command.kind;
        if (kind == Kind::Quit || kind == Kind::Picture) continue;  // the run's end; a file anywhere
        if ((kind == Kind::Wait || kind == Kind::WaitFor || kind == Kind::Hold) &&
            reading.command.seconds > kMostSeconds)
            continue;
        runner.Command(line);
        if (Engine::Get().Quitted()) break;
    }
    runner.Command("show");
    for (char ch : out.str())
        NT_FUZZ_CHECK(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n', "a control character reached the terminal");
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    // A trainee's way in as the journeys take it, and a line of every command in its forms.
    seeds.Add("journey",
              "1 demo\n2 demo1234\nkey return\nwaitfor scene 1 (BluetoothConnect)\nwaitfor \"Confirm\" 2\n4\n2\n"
              "waitfor Tervalon R41\n2\nwaitfor scene 5 (Menu)\npress Archery\n3 0\npress Start\nwait 2\n");
    seeds.Add("controls", "1\n3 1\n3 10 min\n4 0.5\n5 demo\n6 demo1234\n6\n2\n");
    seeds.Add("commands",
              "press Go\nwait 0.5\nwaitfor Hello\nwaitfor \"Hello\" 1\ntap 960 540\ndrag 100 100 400 400\n"
              "key space\nkey tab\nkey return\nkey 3\naxis Vertical 1\nhold MapButton 0.5\nstick DPad 0 1\n"
              "stick DPad 0 0\nshow\n# a comment\n\nquit\n");
    seeds.Add("refused", "wait -5\ntap 5000 -3\ntap 1 2 3\ntap\n1 x\n1x\nkey f1\nwaitfor \"open\n");
}
