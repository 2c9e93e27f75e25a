#pragma once
// A particle effect stand-in: play and stop with a duration, and a stop notification.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace platform {

class ParticleSystem : public Component {
public:
    double duration = 1.0;  // game seconds of one play
    bool loop = false;
    bool playOnAwake = false;
    Event<> onStopped;      // raised when a play ends by itself or by Stop()

    void Awake() override;
    void Play();
    void Stop();
    void Clear() {}
    bool isPlaying() const { return playing_; }
    int playCount = 0;

private:
    bool playing_ = false;
    Clock::TimerId timer_ = 0;
};

}  // namespace platform
