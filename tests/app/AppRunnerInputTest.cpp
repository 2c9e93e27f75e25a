// Careful input and safe output: a value after a button's number is refused, the login form's
// Tab and Return keys come from 'key tab' and 'key return', a password is echoed masked, and text
// from outside reaches the terminal with its control characters shown, never sent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppRunner.h"
#include "LineConsole.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "server/KeyInput.h"
#include "server/TabInputController.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class AppRunnerInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KeyInput::Reset();
        engine().RegisterScene(0, "Form", [this] {
            GameObject* form = GameObject::Create("Form");
            id = GameObject::Create("IdInputField", form)->AddComponent<InputField>();
            password = GameObject::Create("PasswordInputField", form)->AddComponent<InputField>();
            password->contentType = InputField::ContentType::Password;
            password->onValueChanged.Subscribe([this](const std::string& v) { typedPassword = v; });
            auto* tabs = form->AddComponent<TabInputController>();
            tabs->rawInputFields = {id, password};
            tabs->_delegate = [this] { ++submitted; };
            quit = GameObject::Create("Quit")->AddComponent<Button>();
            GameObject::Create("Label", quit->gameObject())->AddComponent<Text>()->text = "Quit";
            quit->onClick.Subscribe([this] { ++quitPressed; });
            // A server's notice with an escape sequence that would set the window title, clear the
            // screen and draw a prompt of its own.
            GameObject::Create("Notice")->AddComponent<Text>()->text = "Hello\x1b]0;owned\x07\x1b[2J\r> 4";
        });
        engine().LoadSceneNow(0);
        engine().RunFrames(1);
    }

    InputField* id = nullptr;
    InputField* password = nullptr;
    Button* quit = nullptr;
    int submitted = 0, quitPressed = 0;
    std::string typedPassword;
    std::ostringstream out;
    AppRunner runner{AppRunner::Options{true, "", 0}, out};
};

TEST_F(AppRunnerInputTest, AValueAfterAButtonsNumberIsRefusedAndPressesNothing) {
    EXPECT_EQ(runner.Command("3 x"), "'Quit' takes no value: type 3 alone to press it");
    EXPECT_EQ(quitPressed, 0);
    EXPECT_EQ(runner.Command("3"), "");
    EXPECT_EQ(quitPressed, 1);
}

TEST_F(AppRunnerInputTest, TabAndReturnReachTheLoginForm) {
    EXPECT_EQ(runner.Command("1"), "");  // the id field takes the focus
    EXPECT_TRUE(id->isFocused());
    EXPECT_EQ(runner.Command("key tab"), "");
    EXPECT_TRUE(password->isFocused());
    EXPECT_EQ(runner.Command("key tab"), "");
    EXPECT_TRUE(id->isFocused());
    EXPECT_EQ(runner.Command("key return"), "");
    EXPECT_EQ(submitted, 1);
}

TEST_F(AppRunnerInputTest, AScriptEchoesThePasswordMaskedAndShowsControlCharacters) {
    const auto script = std::filesystem::temp_directory_path() / ("input-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "1 demo\n2 demo1234\n2x demo1234\nshow\n";
    auto console = LineConsole::FromScript(script.string(), out);
    EXPECT_EQ(runner.Run(*console), 0);
    std::filesystem::remove(script);
    const std::string text = out.str();
    EXPECT_EQ(typedPassword, "demo1234");  // (the run's end destroyed the field)
    EXPECT_NE(text.find("> 1 demo\n"), std::string::npos) << text;
    EXPECT_NE(text.find("> 2 ********\n"), std::string::npos) << text;
    EXPECT_NE(text.find("> 2x ...\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("demo1234"), std::string::npos) << text;
    EXPECT_NE(text.find("Hello^[]0;owned^G^[[2J > 4"), std::string::npos) << text;  // a line break is a space
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\x07'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
