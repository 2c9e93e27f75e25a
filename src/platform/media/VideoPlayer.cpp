/*
 * Models playback as a base position, the game time at which it held, and a speed, with one timer
 * for the end of the clip. Changes to any of these go through Reschedule, which replaces the
 * timer.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace platform {

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    prepareCompleted.Invoke(this);
}

double VideoPlayer::time() const {
    if (!playing_) return position_;
    // From position 10 set at time 5, speed 2 gives 16 at time 8.
    double t = position_ + (Time::time() - changedAt_) * speed_;
    return std::min(t, length());
}

void VideoPlayer::SetTime(double t) {
    position_ = std::clamp(t, 0.0, length());
    changedAt_ = Time::time();
    Reschedule();
}

void VideoPlayer::SetPlaybackSpeed(double s) {
    // The position is banked at the old speed first; otherwise time already played would be
    // rescaled.
    position_ = time();
    changedAt_ = Time::time();
    speed_ = std::max(0.0, s);
    Reschedule();
}

void VideoPlayer::Play() {
    Prepare();
    if (playing_) return;
    playing_ = true;
    started_ = true;
    changedAt_ = Time::time();
    Reschedule();
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    position_ = time();
    playing_ = false;
    Reschedule();
}

void VideoPlayer::Stop() {
    playing_ = false;
    started_ = false;
    position_ = 0;
    Reschedule();
}

void VideoPlayer::Reschedule() {
    auto& clock = Engine::Get().clock();
    if (endTimer_) clock.Cancel(endTimer_);
    endTimer_ = 0;
    if (!playing_ || speed_ <= 0 || !clip) return;
    // With length 60, position 30 and speed 2, the end is 15 game seconds away.
    double left = (length() - position_) / speed_;
    auto token = Token();
    endTimer_ = clock.AfterGame(std::max(0.0, left), [this, token] {
        auto t = token.lock();
        if (!t || !t->alive) return;
        endTimer_ = 0;
        if (isLooping) {
            position_ = 0;
            changedAt_ = Time::time();
            Reschedule();
        } else {
            position_ = length();
            playing_ = false;
        }
        // Raised after the state is settled, so a handler may seek, stop or replay.
        loopPointReached.Invoke(this);
    });
}

void VideoPlayer::OnDestroy() {
    if (endTimer_) Engine::Get().clock().Cancel(endTimer_);
    endTimer_ = 0;
}

}  // namespace platform
