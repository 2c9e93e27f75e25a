#pragma once
// Beside the solved-stage particle effect: when the effect stops, the drop-zone manager
// finishes the stage.
#include "core/BasicObject.h"

class ParticleCallback : public BasicObject {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    int subscription_ = 0;
    bool subscribed_ = false;
};
