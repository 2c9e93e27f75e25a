#pragma once
// The brain-check result (build index 19): the percent score of each of the three runs, and the
// offer of the protocol whose run scored lowest (the lower run on equal scores). Accepting stores
// it for the player and reports it to the member server; cancelling keeps the protocol.
#include <array>

#include "platform/engine/Object.h"
#include "platform/media/Assets.h"
#include "session/TrainSceneManager.h"

namespace platform {
class Text;
}

class ResultSceneManager : public TrainSceneManager {
public:
    ResultSceneManager();

    // Scene start: scores, the offer, the guide voice.
    void Start() override;

    // Bound to the accept button: protocol setProtocol + 1 for the player, reported to the
    // member server, then the menu. Only the first decision of the scene counts.
    void SetTrainingProtocol();
    // Bound to the cancel button: the menu, nothing stored.
    void CancelButtonClicked();
    // Bindable; does nothing.
    void SendServer() {}

    // The run with the lowest score; the lower run on equal scores.
    static int LowestRun(const std::array<double, 3>& scores);

    // ---- set in the scene ----
    std::array<platform::Ref<platform::Text>, 3> pointText;
    std::array<platform::Ref<platform::GameObject>, 3> setText;
    platform::AudioClipPtr guideKor, guideChn, guideEng, guideRus, guideJpn;
    // Index of the offered run.
    int setProtocol = 0;

private:
    void SetXvLabels();
    bool decided_ = false;
};
