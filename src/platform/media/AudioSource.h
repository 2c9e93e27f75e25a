#pragma once
// An audio source: what it plays is recorded, so that tests and the terminal can read it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/Assets.h"

namespace platform {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Awake() override;
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.0f);
    // Playing until stopped, or until the clip's length has passed in real time (unless looping).
    bool isPlaying() const;

    // Names of every clip started, in order (Play and PlayOneShot).
    std::vector<std::string> played;
    int playCount = 0;

private:
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;
    double length_ = 0;
};

}  // namespace platform
