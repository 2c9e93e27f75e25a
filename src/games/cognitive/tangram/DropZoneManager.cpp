/*
 * Runs the puzzle from stage to stage. The first frame with training on fills the list of stage
 * numbers and draws one, which sets the outline, the zones and the pieces. TangramClear tests for
 * a solved board and starts the slide, then the particle effect, and
 * CorrectParticleStopActionCallBack ends the stage and draws the next, until an empty list stops
 * the training. In parallel, coroutines drive the outline's alpha; they share isFadable,
 * fadableTime and waitCoroutine, which InitializedCoroutine clears between stages.
 */
#include "games/cognitive/tangram/DropZoneManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "games/cognitive/tangram/Draggable.h"
#include "games/cognitive/tangram/DropZone.h"
#include "games/cognitive/tangram/ScoreManager.h"
#include "games/cognitive/tangram/SoundManager.h"
#include "games/cognitive/tangram/TangramJsonReader.h"
#include "games/cognitive/tangram/TangramSceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;

namespace {

// The pixel size of a sprite's file (read from a PNG header), or nothing.
std::optional<platform::Vector2> SpriteSize(const std::string& resourcePath) {
    // Reads only the first 24 bytes, enough to reach the width and height without decoding the
    // picture; a shorter file gives no size.
    auto file = platform::Resources::Locate(resourcePath);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), static_cast<std::streamsize>(h.size()))) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header chunk must directly follow the signature, since the fixed offsets 16 and 20 below
    // hold the width and height only then.
    if (!std::equal(kPng.begin(), kPng.end(), h.begin()) || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        return std::nullopt;
    // PNG stores its integers with the highest byte first, so the bytes 00 00 02 58 give 2 * 256 +
    // 88 = 600 on a machine of either byte order.
    auto be = [&](int at) {
        return (std::uint32_t{h[static_cast<std::size_t>(at)]} << 24) | (std::uint32_t{h[static_cast<std::size_t>(at + 1)]} << 16) |
               (std::uint32_t{h[static_cast<std::size_t>(at + 2)]} << 8) | std::uint32_t{h[static_cast<std::size_t>(at + 3)]};
    };
    return platform::Vector2(static_cast<float>(be(16)), static_cast<float>(be(20)));
}

// Accepts null, so callers can pass an unset reference's pointer and test just the result.
platform::RectTransform* RectOf(const platform::Component* c) {
    return c ? c->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

// StartCoroutine finds the routines by these strings, so a renamed routine needs the same name
// here and at its calls. Fade is awaited directly and needs no entry.
DropZoneManager::DropZoneManager() {
    RegisterRoutine("MoveToTarget", &DropZoneManager::MoveToTarget);
    RegisterRoutine("Fadable", &DropZoneManager::Fadable);
    RegisterRoutine("FadeInOut", &DropZoneManager::FadeInOut);
    RegisterRoutine("WaitAndReset", &DropZoneManager::WaitAndReset);
}

void DropZoneManager::Awake() { Instance = this; }

void DropZoneManager::Start() {
    tangramPieceInitializePosition.clear();
    // A missing piece still gets an entry, which keeps index i here the same as index i in
    // tangramPiece.
    for (auto& p : tangramPiece) {
        platform::RectTransform* rt = RectOf(p.get());
        tangramPieceInitializePosition.push_back(rt ? rt->anchoredPosition : platform::Vector2(0, 0));
    }
}

void DropZoneManager::Update() {
    // isStart latches on the first training frame; without it each frame would refill the list and
    // draw a new stage.
    if (!bTraining || isStart) return;
    isStart = true;
    Initialized();
}

void DropZoneManager::Initialized() {
    // Without a reader the count is 0, the list stays empty and InitializedTangram takes its
    // no-stage path at once.
    stageCount = tangramJsonReader ? tangramJsonReader->StageCount() : 0;
    StageListCreate();
    InitializedTangram();
}

void DropZoneManager::StageListCreate() {
    stageList.clear();
    for (int i = 1; i <= stageCount; ++i) stageList.push_back(i);
}

void DropZoneManager::InitializedTangram() {
    if (stageList.empty()) {
        TangramSceneManager* m = tangramSceneManager.get();
        if (m && m->trainPhase() != TrainSceneManager::TrainPhase::Running) {
            // The training has ended already (its last stage finished after the end step): the
            // stop path would close the upload's popup under the trainee.
            platform::Log::Info("Tangram: no stage left; the training has ended already");
        } else {
            platform::Log::Info("Tangram: no stage left; the training ends");
            if (m) m->StopButtonClicked();
        }
    } else {
        TangramLoad(GetRandomStage());
    }
    // These resets run even when no stage was drawn, so the board also returns to its starting
    // state at the end.
    TangramPieceImageReset();
    TangramPieceReset();
    DropZoneReset();
}

int DropZoneManager::GetRandomStage() {
    if (stageList.empty()) return 0;
    // The upper bound is exclusive: with 10 stages left the index is 0 to 9.
    const int index = platform::Random::Range(0, static_cast<int>(stageList.size()));
    const int num = stageList[static_cast<std::size_t>(index)];
    // Removing the drawn number is what prevents repeats, and what finally empties the list.
    stageList.erase(stageList.begin() + index);
    return num;
}

void DropZoneManager::TangramLoad(int num) {
    const TangramJsonReader* reader = tangramJsonReader.get();
    // Stage numbers count from 1 and Body from 0, so stage 3 is element 2. A number out of range
    // returns before anything of the current stage has changed.
    if (!reader || num < 1 || num > reader->StageCount()) {
        platform::Log::Warning("Tangram: no stage " + std::to_string(num) + " in the stage file");
        return;
    }
    const TangramData& s = reader->dataList.Body[static_cast<std::size_t>(num - 1)];
    // Cleared before the routine starts, so requests to fade the outline are ignored until its
    // opening display is over.
    isFadable = false;
    StartCoroutine("Fadable");
    tangramFrameImageName = s.tangramFrameImage;
    if (platform::Image* img = tangramFrameImage.get()) {
        const std::string path = "Tangram/new/" + tangramFrameImageName;
        img->sprite = platform::Resources::LoadSprite(path);
        // The outline takes the pixel size of its own file; if that cannot be read, the rect keeps
        // the size it had.
        if (auto size = SpriteSize(path))
            if (platform::RectTransform* rt = RectOf(img)) rt->sizeDelta = *size;
    }
    for (std::size_t i = 0; i < s.dropZoneRotateZ.size() && i < correctDropZoneRotateZ.size(); ++i)
        correctDropZoneRotateZ[i] = s.dropZoneRotateZ[i];
    for (std::size_t i = 0; i < s.dropZonePosX.size() && i < dropZone.size(); ++i)
        if (platform::RectTransform* rt = RectOf(dropZone[i].get())) rt->anchoredPosition = {s.dropZonePosX[i], s.dropZonePosY[i]};
    // Each zone stands at its target turn, as the outline shows the piece that fills it.
    for (std::size_t i = 0; i < dropZone.size() && i < correctDropZoneRotateZ.size(); ++i)
        if (DropZone* z = dropZone[i].get())
            z->transform().localRotation = platform::math::Euler(0, 0, static_cast<float>(correctDropZoneRotateZ[i]));
}

void DropZoneManager::TangramPieceImageReset() {
    for (auto& p : tangramPiece)
        if (Draggable* d = p.get())
            if (auto* img = d->GetComponent<platform::Image>()) img->sprite = platform::Resources::LoadSprite("Tangram/" + d->name());
}

void DropZoneManager::TangramPieceReset() {
    for (std::size_t i = 0; i < tangramPiece.size(); ++i) {
        Draggable* d = tangramPiece[i].get();
        if (!d) continue;
        // The size check covers a reset before Start has recorded the positions: the piece then
        // stays where it is, but its turn and state are still reset.
        if (platform::RectTransform* rt = RectOf(d); rt && i < tangramPieceInitializePosition.size())
            rt->anchoredPosition = tangramPieceInitializePosition[i];
        d->transform().localRotation = platform::math::Identity();
        d->Initailize();
    }
}

void DropZoneManager::DropZoneReset() {
    for (auto& z : dropZone)
        if (DropZone* dz = z.get()) dz->Initialize();
}

void DropZoneManager::TangramClear() {
    // Without this test an empty piece list would pass the loop below and count as solved. A
    // missing piece, by contrast, blocks the solved state.
    if (tangramPiece.empty()) return;
    for (auto& p : tangramPiece)
        if (!p || !p->GetIsCorrectValue()) return;
    // Stays hidden through the slide and the effect; CorrectParticleStopActionCallBack enables it
    // again once the next outline is loaded.
    if (platform::Image* img = tangramFrameImage.get()) img->SetEnabled(false);
    StartCoroutine("MoveToTarget");
    SoundManager::Play(3, 1.0f);
}

void DropZoneManager::MoveTangramPiece() { StartCoroutine("MoveToTarget"); }

platform::Routine DropZoneManager::MoveToTarget() {
    // Targets are fixed before the first move. Computed inside the loop they would run ahead of
    // the pieces; the shared offset keeps the finished figure in shape.
    std::vector<platform::Vector2> targets;
    for (auto& p : tangramPiece) {
        platform::RectTransform* rt = RectOf(p.get());
        targets.push_back((rt ? rt->anchoredPosition : platform::Vector2(0, 0)) + platform::Vector2(kSlideX, 0));
    }
    double elapsed = 0;
    while (elapsed < kSlideSeconds) {
        // k is a share of the distance still left, not of the whole path, so the slide starts
        // gently and closes in fast: the first pass has k = 0 and moves nothing, and at 0.5 s a
        // piece covers half of what remains.
        const float k = std::clamp(static_cast<float>(elapsed / kSlideSeconds), 0.0f, 1.0f);
        for (std::size_t i = 0; i < tangramPiece.size(); ++i)
            if (platform::RectTransform* rt = RectOf(tangramPiece[i].get()))
                rt->anchoredPosition += (targets[i] - rt->anchoredPosition) * k;
        elapsed += platform::Time::deltaTime();
        co_await platform::NextFrame();
    }
    if (platform::ParticleSystem* ps = correctParticle.get()) {
        ps->Play();
    } else {
        platform::Log::Warning("Tangram: no solved-stage particle effect; the stage ends at once");
        CorrectParticleStopActionCallBack();
    }
}

void DropZoneManager::CorrectParticleStopActionCallBack() {
    // Must run before the next stage is drawn, because TangramLoad overwrites
    // tangramFrameImageName, from which the solved picture's name is built.
    if (GameObject* zone = correctTangramZone.get(); zone && correctTangramImage) {
        GameObject* pic = GameObject::Instantiate(*correctTangramImage, zone, false);
        pic->transform().SetAsFirstSibling();
        pic->SetActive(true);
        if (auto* img = pic->GetComponent<platform::Image>())
            img->sprite = platform::Resources::LoadSprite("Tangram/new/" + tangramFrameImageName + "_C");
    }
    // Has to come before InitializedTangram: stopping all coroutines afterwards would also kill
    // the Fadable routine that the new stage has just started, and its outline would never fade.
    InitializedCoroutine();
    // The award of the solved stage is paid before the next stage is drawn, so that the
    // result of a training that ends for want of stages counts its last stage too.
    if (ScoreManager* s = scoreManager.get()) s->AcquireScore();
    InitializedTangram();
    if (platform::Image* img = tangramFrameImage.get()) img->SetEnabled(true);
}

void DropZoneManager::InitializedCoroutine() {
    StopAllCoroutines();
    fadableTime = 0;
    // A stopped WaitAndReset can no longer clear its handle or its clock, so both are cleared
    // here.
    waitCoroutine.reset();
    fadeOutCallBackFunction = nullptr;
    isFading = false;
}

// Despite its name this reports nothing: it starts the outline's opening display again.
void DropZoneManager::IsFadable() { StartCoroutine("Fadable"); }

// Shows the outline at full alpha for fadableDuration, then hides it and opens the way for
// TangramFrameFadeInOut.
platform::Routine DropZoneManager::Fadable() {
    SetFrameAlpha(1.0f);
    co_await platform::WaitForSeconds(fadableDuration);
    isFadable = true;
    TangramFrameImageAlphaZero();
}

void DropZoneManager::TangramFrameImageAlphaZero() { SetFrameAlpha(0.0f); }

void DropZoneManager::TangramFrameFadeInOut() {
    if (!isFadable) return;
    isFading = true;
    StartCoroutine("FadeInOut");
}

platform::Routine DropZoneManager::FadeInOut() {
    // The wait starts together with the fade-in, so its time includes the fade. With the defaults
    // the outline takes 2 s to appear, holds for about 3 s until the 5 s are up, and takes 2 s to
    // vanish.
    waitCoroutine = StartCoroutine("WaitAndReset");
    co_await Fade(0.0f, 1.0f);
    co_await platform::WaitUntil([this] { return !waitCoroutine.has_value(); });
    co_await Fade(1.0f, 0.0f);
    if (fadeOutCallBackFunction)
        fadeOutCallBackFunction = nullptr;
    else
        isFading = false;
}

platform::Routine DropZoneManager::WaitAndReset() {
    while (fadableTime < fadableDuration) {
        fadableTime += static_cast<float>(platform::Time::deltaTime());
        co_await platform::NextFrame();
    }
    // The emptied handle is the signal FadeInOut waits for before it fades out.
    waitCoroutine.reset();
    fadableTime = 0;
}

platform::Routine DropZoneManager::Fade(float startAlpha, float endAlpha) {
    double elapsed = 0;
    while (elapsed < fadeInOutDuration) {
        // Time is added before the alpha is set, so the first step already shows a change. From 0
        // to 1 over 2 s, the alpha at 0.5 s is 0.25.
        elapsed += platform::Time::deltaTime();
        const float k = std::clamp(static_cast<float>(elapsed / fadeInOutDuration), 0.0f, 1.0f);
        SetFrameAlpha(startAlpha + (endAlpha - startAlpha) * k);
        co_await platform::NextFrame();
    }
    // Sets the exact end value, also when the duration is 0 and the loop never runs.
    SetFrameAlpha(endAlpha);
    if (fadeOutCallBackFunction) {
        // Calls a copy, so an action that clears or replaces the member does not destroy itself
        // while it runs.
        auto action = fadeOutCallBackFunction;
        action();
    }
}

void DropZoneManager::SetFrameAlpha(float a) {
    // Changes alpha alone and leaves the image's tint as it is.
    if (platform::Image* img = tangramFrameImage.get()) img->color.a = a;
}

float DropZoneManager::FrameAlpha() const {
    const platform::Image* img = tangramFrameImage.get();
    return img ? img->color.a : 0.0f;
}
