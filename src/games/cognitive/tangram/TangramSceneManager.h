#pragma once
// The tangram training "NJ-Tangram" (scene 60): the training base's start, countdown, stop and
// upload unchanged; the puzzle itself is run by the scene's DropZoneManager. Each training
// second with a positive score brings the outline picture back (fade in, hold, fade out).
#include "session/TrainSceneManager.h"

namespace platform {
class CanvasScaler;
}

class TangramSceneManager : public TrainSceneManager {
public:
    static constexpr float kWideAspect = 1.7777778f;

    platform::Ref<platform::CanvasScaler> scaler;

    // First frame: the training name and BasicInit; off a 16:9 screen the canvas scaler
    // matches the width.
    void Start() override;

protected:
    // The outline hint.
    void InformCurScore() override;
};
