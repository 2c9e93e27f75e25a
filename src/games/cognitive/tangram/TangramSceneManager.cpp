/*
 * Sets up the training and the canvas fit in Start, then lets score ticks bring back the outline
 * picture through the DropZoneManager.
 */
#include "games/cognitive/tangram/TangramSceneManager.h"

#include "games/cognitive/tangram/DropZoneManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

void TangramSceneManager::Start() {
    trainName = "NJ-Tangram";
    if (!BasicInit()) return;
    const float aspect = static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
    // The comparison is exact: 1920 by 1080 equals the constant, while 1366 by 768 gives about
    // 1.7786 and matches the width.
    if (aspect != kWideAspect)
        if (platform::CanvasScaler* s = scaler.get()) s->matchWidthOrHeight = 0.0f;
}

void TangramSceneManager::InformCurScore() {
    if (!(curBrainScore > 0)) return;
    DropZoneManager* dz = DropZoneManager::Instance.get();
    if (!dz) return;
    if (!dz->isFading) dz->TangramFrameFadeInOut();
    // The flag is read again because the call above may have changed it.
    if (dz->isFading) {
        dz->fadableTime = 0;
        if (!dz->waitCoroutine) dz->fadeOutCallBackFunction = [dz] { dz->TangramFrameFadeInOut(); };
    }
}
