/*
 * Plays effect clips by index through one audio source. The static Play forwards to the registered
 * instance and does nothing when there is none.
 */
#include "games/cognitive/tangram/SoundManager.h"

#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"

void SoundManager::Awake() {
    if (!Instance) Instance = this;
    if (!audioEffect) audioEffect = GetComponent<platform::AudioSource>();
}

void SoundManager::PlayEffectSound(int value, float volume) {
    // The range test comes first, so the lookup stays inside the vector; a slot within range may
    // still be empty.
    if (value < 0 || value >= static_cast<int>(audioEffectClip.size()) || !audioEffectClip[static_cast<std::size_t>(value)]) {
        platform::Log::Warning("SoundManager: no effect clip " + std::to_string(value));
        return;
    }
    if (platform::AudioSource* a = audioEffect.get()) a->PlayOneShot(audioEffectClip[static_cast<std::size_t>(value)], volume);
}

void SoundManager::Play(int value, float volume) {
    if (SoundManager* s = Instance.get()) s->PlayEffectSound(value, volume);
}
