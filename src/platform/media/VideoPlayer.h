#pragma once
// The video player stand-in: a clip of a given length plays on the virtual clock at the
// playback speed (in game time, so a held clock holds it), loops or ends with a notification,
// seeks, and writes to a render target. The picture itself is not decoded.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/media/Assets.h"

namespace platform {

struct VideoClip : Asset {
    double length = 60.0;  // seconds
};
using VideoClipPtr = std::shared_ptr<VideoClip>;

class VideoPlayer : public Component {
public:
    VideoClipPtr clip;
    std::string url;
    bool isLooping = false;
    bool playOnAwake = false;
    TexturePtr targetTexture;
    Event<VideoPlayer*> loopPointReached;  // the end of the clip (each loop)
    Event<VideoPlayer*> prepareCompleted;

    void Awake() override;
    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return !playing_ && started_; }
    double playbackSpeed() const { return speed_; }
    void SetPlaybackSpeed(double s);
    // Seconds into the clip.
    double time() const;
    void SetTime(double t);
    double length() const { return clip ? clip->length : 0.0; }
    void OnDestroy() override;

private:
    void Reschedule();
    bool prepared_ = false;
    bool playing_ = false;
    bool started_ = false;
    double speed_ = 1.0;
    double position_ = 0;      // seconds into the clip at the last change
    double changedAt_ = 0;     // game time of the last change
    Clock::TimerId endTimer_ = 0;
};

}  // namespace platform
