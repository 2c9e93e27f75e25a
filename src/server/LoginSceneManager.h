#pragma once
// The login screen (build index 0): starts the process-wide state, restores the remembered
// login (the password from the protected credential store) and the language of the screens
// before login, checks that location and Bluetooth are on, sends the login through the server
// client, waits at most 20 s of game time for the answer, and interprets it: remembers the
// login, offers an update, splits the server set, shows server notices and error texts in five
// languages, and on success opens the band connection scene. When the settings store could not
// keep what the trainee asked (remembering or forgetting the login) or had to start over from a
// damaged file, the login's message popup says so; after a successful login its OK goes on.
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/time/Routine.h"
#include "session/BasicSceneManager.h"

namespace platform {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace platform

class LoginSceneManager : public BasicSceneManager {
public:
    static constexpr int kLoginWaitSeconds = 20;
    static constexpr const char* kDownloadPath = "/download/member.php";
    static constexpr const char* kMemberPagePath = "/member/login.php?it_mode=login_select";

    LoginSceneManager();

    // ---- given with the scene ----
    platform::Ref<platform::InputField> idField;
    platform::Ref<platform::InputField> pwdField;
    platform::Ref<platform::InputField> centerCodeField;
    platform::Ref<platform::Toggle> rememberIdPwdToggle;
    platform::Ref<platform::GameObject> ProtocolPopup;
    platform::Ref<platform::GameObject> VersionupPopup;
    platform::Ref<platform::GameObject> DeviceNotReadyPopup;
    platform::Ref<platform::Button> LoginButton;
    // Its first child's first child is its OK button.
    platform::Ref<platform::GameObject> loginErrorPopup;
    platform::Ref<platform::Text> loginErrorPopupText;
    platform::Ref<platform::GameObject> xvCanvas;
    platform::Ref<platform::GameObject> qrvCanvas;
    platform::Ref<platform::InputField> qrvIDField;
    platform::Ref<platform::InputField> qrvPWField;
    // The login form; four of its labels are localised (kLoginBoxLabels).
    platform::Ref<platform::GameObject> LoginBox;
    // Blocking box: its text at child 1 -> child 0, its quit button at child 1 -> child 1.
    platform::Ref<platform::GameObject> deviceCheckFailBox;
    platform::Ref<platform::Button> powerButton;
    platform::Ref<platform::Button> homeButton;
    platform::Ref<platform::Button> manualButton;
    platform::Ref<platform::Button> memberButton;
    platform::Ref<platform::Button> managementButton;
    // Hidden unless no protected store keeps passwords: then it says so in the screen's language.
    platform::Ref<platform::Text> rememberNoticeText;

    // Labels of LoginBox set from the localisation entries 0, 1, 2 and 11, in that order.
    static constexpr const char* kLoginBoxLabels[4] = {"LoginTitleText", "IdLabelText", "PasswordLabelText",
                                                       "RememberLabelText"};

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;

    // ---- scene-bound operations ----
    void LoginButtonClicked();
    // The app's download page (the update popup's button).
    void OpenDownloadPage();
    // Hands over to the maker's protocol app (the protocol popup's OK).
    void ProtocolPopupOkButtonClicked();

    // ---- others ----
    // Sends the login of the form (also the Return key).
    void SubmitInfo();
    void GotoNext();
    void CheckDeviceReady();
    void LocalizationText();
    void LoginResponse(bool bLoginSuccess, std::string code) override;
    // Counts 20 s down in connectionText, then gives up with the no-connection text.
    platform::Routine WaitServerLogin();

    // ---- state, for the shell and the tests ----
    bool LoginResponseWaiting() const { return bLoginResponseWaiting; }
    platform::Text* ConnectionText() const { return connectionText.get(); }

    // ---- the screen's texts by language number (English for any other value) ----
    static std::string NoConnectionText(int lang);
    static std::string ConnectingText(int lang);
    static std::string CodeText(const std::string& code, int lang, bool xv);
    static std::string ProtocolFirstText(int lang);
    static std::string NotRememberedText(int lang);
    // The storage notices (no localised texts exist for them: English on every screen).
    static constexpr const char* kLoginNotRemembered =
        "The login could not be remembered: the app's settings cannot be saved now.";
    static constexpr const char* kLoginNotForgotten =
        "The saved login could not be removed: the app's settings cannot be saved now.";
    static constexpr const char* kSettingsReset =
        "The app's saved settings were damaged and have been reset.";

private:
    void ShowLoginError(const std::string& text);
    // The popup text with the pending storage notice added, which it then uses up.
    std::string WithStorageNotice(const std::string& text);
    void ShowDeviceCheckFail(const std::string& text);
    void StopWait();
    void SplitServerSet(const std::string& text);
    void RefillRememberedLogin();
    void WireLoginButton(platform::Button* button, std::function<void()> action);

    platform::Ref<platform::Text> connectionText;
    bool bLoginResponseWaiting = false;
    // A storage notice waiting for the login's outcome; set, the popup's OK opens the band scene.
    std::string storageNotice_;
    bool bGotoNextAfterNotice_ = false;
};
