#pragma once
// One of the three result-message popups of a training scene: the server's message, a plain or a
// link button row, the training-report button and, in a server set, the next button with the
// auto-start countdown. The training scene fills it on a successful upload reply (SetMessage).
// Each button carries its action once, however often the popup is filled.
#include <functional>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class TrainSceneManager;

class UploadMsgController : public BasicObject {
public:
    UploadMsgController();

    // ---- fields, in order ----
    platform::Ref<platform::Text> textBoard;
    platform::Ref<platform::GameObject> buttonsNorm;
    platform::Ref<platform::GameObject> buttonsLink;
    platform::Ref<platform::GameObject> trainReportButton;
    platform::Ref<TrainSceneManager> sceneManager;
    // -1: the app closes after OK.
    int msgType = 0;
    // Link of the message; empty for none.
    std::string linkURL;
    platform::Ref<platform::Button> _OkBtn;

    // Fills and wires the popup for the message; returns true. A link that is not an http or
    // https address counts as no link.
    bool SetMessage(int typ, std::string msg, std::string link, TrainSceneManager* manager);
    // Type -1 quits the app; any other type returns to the menu.
    void OkButtonClicked();
    // Opens the link in the browser; the popup stays.
    void LinkButtonClicked();
    // Opens the training report.
    void TrainReportButtonClicked();

    // The link with white space trimmed from both ends.
    static std::string Trimmed(const std::string& text);

private:
    // Wires the button of `go` to the action unless it already carries it.
    void WireOnce(platform::GameObject* go, std::function<void()> action);
    // Stops the auto-start countdown (the popup is being left by another button).
    void StopAutoStart();

    std::vector<platform::Ref<platform::Button>> wired_;
};
