#pragma once
// The audio tracks of a video player on the same object, sent straight to the speaker: mute
// and volume per track. What is heard is recorded as state (nothing is decoded).
#include <array>

#include "platform/engine/Component.h"

namespace platform {

class VideoAudioOutput : public Component {
public:
    static constexpr int kTrackCount = 8;

    // Tracks outside 0 .. kTrackCount - 1 are ignored (logged).
    void SetDirectAudioMute(int track, bool mute);
    bool GetDirectAudioMute(int track) const;
    // Volume 0 .. 1 (clamped).
    void SetDirectAudioVolume(int track, float volume);
    float GetDirectAudioVolume(int track) const;
    // The track is heard: the video player on this object plays, the track is not muted and
    // its volume is above 0.
    bool IsAudible(int track) const;

private:
    static bool Valid(int track);
    std::array<bool, kTrackCount> mute_{};
    std::array<float, kTrackCount> volume_ = [] {
        std::array<float, kTrackCount> v{};
        v.fill(1.0f);
        return v;
    }();
};

}  // namespace platform
