#pragma once
// The training report (build index 3): protocol, level, total score, percent score, game score
// and the time span of the last training, read from the values the training left behind.
#include "platform/engine/Object.h"
#include "session/BasicSceneManager.h"

namespace platform {
class Text;
}

class TrainReportSceneManager : public BasicSceneManager {
public:
    TrainReportSceneManager();

    // Scene start: fills the labels.
    void Start() override;

    // Asks the host activity to show the user's report from the member server.
    void ServerReportButtonClicked();

    platform::Ref<platform::Text> curProtocolText;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> totalScoreText;
    platform::Ref<platform::Text> percentScoreText;
    platform::Ref<platform::Text> gameScoreText;
    platform::Ref<platform::Text> trainTimeText;
};
