/*
 * Tracks a play as a flag plus one game-time timer, which Stop or another Play cancels.
 */
#include "platform/media/ParticleSystem.h"

#include "platform/engine/Engine.h"

namespace platform {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    auto& clock = Engine::Get().clock();
    if (timer_) clock.Cancel(timer_);
    timer_ = 0;
    playing_ = true;
    ++playCount;
    // A looping play gets no timer, so it lasts until Stop.
    if (loop) return;
    auto token = Token();
    timer_ = clock.AfterGame(duration, [this, token] {
        auto t = token.lock();
        if (!t || !t->alive) return;
        timer_ = 0;
        // Cleared before the event, so a handler that calls Play is not undone.
        playing_ = false;
        onStopped.Invoke();
    });
}

void ParticleSystem::Stop() {
    if (timer_) Engine::Get().clock().Cancel(timer_);
    timer_ = 0;
    if (!playing_) return;
    playing_ = false;
    onStopped.Invoke();
}

}  // namespace platform
