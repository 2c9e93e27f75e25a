/*
 * Holds mute and volume for a fixed set of tracks and works out audibility from them and the video
 * player on the same object. Track numbers pass through Valid before they index the arrays.
 */
#include "platform/media/VideoAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/VideoPlayer.h"

namespace platform {

bool VideoAudioOutput::Valid(int track) {
    if (track >= 0 && track < kTrackCount) return true;
    Log::Warning("VideoAudioOutput: no audio track " + std::to_string(track));
    return false;
}

void VideoAudioOutput::SetDirectAudioMute(int track, bool mute) {
    if (Valid(track)) mute_[static_cast<std::size_t>(track)] = mute;
}

bool VideoAudioOutput::GetDirectAudioMute(int track) const {
    return Valid(track) && mute_[static_cast<std::size_t>(track)];
}

void VideoAudioOutput::SetDirectAudioVolume(int track, float volume) {
    if (!Valid(track)) return;
    // Infinities are turned away too, so the old volume stays instead of jumping to 0 or 1.
    if (!std::isfinite(volume)) {
        Log::Warning("VideoAudioOutput: a volume that is not a number is ignored");
        return;
    }
    volume_[static_cast<std::size_t>(track)] = std::clamp(volume, 0.0f, 1.0f);
}

float VideoAudioOutput::GetDirectAudioVolume(int track) const {
    return Valid(track) ? volume_[static_cast<std::size_t>(track)] : 0.0f;
}

// The player is looked up and asked on each call, so a pause or stop shows at once without any
// notification.
bool VideoAudioOutput::IsAudible(int track) const {
    if (!Valid(track)) return false;
    const VideoPlayer* player = GetComponent<VideoPlayer>();
    return player && player->isPlaying() && !mute_[static_cast<std::size_t>(track)] &&
           volume_[static_cast<std::size_t>(track)] > 0.0f;
}

}  // namespace platform
