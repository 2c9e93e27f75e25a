#pragma once
// The menu (build index 5): the hub once the band is connected. Opening it ends a running
// server set and puts the user's own protocol back in force; it shows the server set's plan as
// a row of training icons, the SMR/low-beta switch, and asks how to choose a protocol when the
// user has none.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "session/BasicSceneManager.h"

namespace platform {
class Button;
class CanvasScaler;
class Text;
class Toggle;
}  // namespace platform

class MenuSceneManager : public BasicSceneManager {
public:
    MenuSceneManager() = default;

    // ---- set in the scene ----
    platform::Ref<platform::GameObject> trainIconTemplate;
    platform::Ref<platform::GameObject> ServerSetIcon_XVContainer;
    platform::Ref<platform::GameObject> ServerSetIcon_QRVContainer;
    platform::Ref<platform::Toggle> _SMR_LowBeta_tog;
    platform::Ref<platform::CanvasScaler> canvasScaler;
    platform::Ref<platform::GameObject> trainingProtocolPopup;
    std::vector<platform::Ref<platform::Text>> menuIconText;
    platform::Ref<platform::Button> trainingProtocolYesButton;
    platform::Ref<platform::Button> trainingProtocolNoButton;
    platform::Ref<platform::Button> managementButton;
    platform::Ref<platform::Text> headingText;
    // The member server's web site (a setting of the build, given by the scene).
    std::string managementUrl;

    void Start() override;

    void TrainingProtocolButtonClicked();
    // Draws the brain check's three picture numbers and opens the brain check.
    void StartBrainCheck();
    void YesButtonClicked();
    void ManagementButtonClicked();

private:
    void SmrLowBetaChanged(bool on);
    void RefreshProtocolText();
    std::string Label(int entry) const;
};
