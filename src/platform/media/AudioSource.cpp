/*
 * Models playback as flags, a start time and a length, and records the name of each started clip.
 */
#include "platform/media/AudioSource.h"

#include "platform/engine/Engine.h"

namespace platform {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    startedAt_ = Engine::Get().clock().RealTime();
    // Taken at the start, so replacing clip later does not move the end of this playback. Without
    // a clip the length is 0, and isPlaying is false at once unless looping.
    length_ = clip ? clip->length : 0;
    played.push_back(clip ? clip->name : std::string());
    ++playCount;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& c, float) {
    played.push_back(c ? c->name : std::string());
    ++playCount;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (loop) return true;
    return Engine::Get().clock().RealTime() - startedAt_ < length_;
}

}  // namespace platform
