#pragma once
// The tangram's effect sounds: clip 1 a piece turned, 2 a piece locked, 3 a stage solved.
#include <vector>

#include "core/BasicObject.h"
#include "platform/media/Assets.h"

namespace platform {
class AudioSource;
}

class SoundManager : public BasicObject {
public:
    // The first live instance.
    static inline platform::Ref<SoundManager> Instance;

    platform::Ref<platform::AudioSource> audioEffect;
    std::vector<platform::AudioClipPtr> audioEffectClip;

    void Awake() override;
    // Plays clip `value` once at `volume`; an index without a clip is logged and skipped.
    void PlayEffectSound(int value, float volume);
    // Through the instance, when there is one.
    static void Play(int value, float volume);
};
