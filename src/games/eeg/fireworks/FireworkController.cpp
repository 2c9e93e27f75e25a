#include "games/eeg/fireworks/FireworkController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"

FireworkController::FireworkController() { RegisterMethod("BlowSound", &FireworkController::BlowSound); }

void FireworkController::Awake() {
    InitPooledObject();
    platform::GameObject* holder = platform::GameObject::Find("FireworksSceneManager");
    mainAudio = holder ? holder->GetComponent<platform::AudioSource>() : nullptr;
    if (!mainAudio) platform::Log::Warning("FireworkController: no audio source on \"FireworksSceneManager\"");
}

void FireworkController::Launched(int fireworkNum) {
    (void)fireworkNum;
    // The pool hands its copies out in turn: a copy taken again while still in the air must
    // not be sent back by the timer of its earlier launch.
    CancelInvoke("ToPool");
    Invoke("ToPool", kLifeSeconds);
    Invoke("BlowSound", waitBlowSndTime);
}

void FireworkController::BlowSound() {
    platform::AudioSource* audio = mainAudio.get();
    if (!audio || !blowSnd) {
        platform::Log::Warning("FireworkController on '" + name() + "': no burst sound to play");
        return;
    }
    audio->PlayOneShot(blowSnd);
}
