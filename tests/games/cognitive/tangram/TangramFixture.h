#pragma once
// The tangram scene on the virtual clock with a fake band: pieces turned by taps and dragged
// onto their zones through the pointer events at their screen points, the lock test run by the
// physics steps, and whole stages solved.
#include <algorithm>
#include <string>
#include <vector>

#include "games/cognitive/tangram/Draggable.h"
#include "games/cognitive/tangram/DropZone.h"
#include "games/cognitive/tangram/DropZoneManager.h"
#include "games/cognitive/tangram/ScoreManager.h"
#include "games/cognitive/tangram/SoundManager.h"
#include "games/cognitive/tangram/TangramJsonReader.h"
#include "games/cognitive/tangram/TangramSceneManager.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "scenes/TangramSceneAsset.h"
#include "session/SessionFixture.h"

class TangramFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Physics::ResetSettings();
        platform::Resources::SetRoot(NT_ASSET_DIR);
        platform::Random::InitState(77);
        engine().RegisterScene(TangramSceneAsset::kBuildIndex, TangramSceneAsset::kName, &TangramSceneAsset::Build);
    }
    void TearDown() override {
        platform::Physics::ResetSettings();
        platform::Resources::SetRoot(NT_ASSET_DIR);
        SessionFixture::TearDown();
    }

    void Open() {
        engine().LoadSceneNow(TangramSceneAsset::kBuildIndex);
        RunFrames(1);
        m = platform::GameObject::FindObjectOfType<TangramSceneManager>();
        dz = DropZoneManager::Instance.get();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(dz, nullptr);
    }
    // The start button; the next frame draws the first stage.
    void Start() {
        ASSERT_TRUE(Press("StartButton"));
        startedAt = platform::Time::time();
        RunFrames(1);
    }
    // Runs to a moment of game time counted from the start.
    void RunTo(double sinceStart) {
        const double left = startedAt + sinceStart - platform::Time::time();
        if (left > 0) RunFor(left);
    }

    Draggable* Piece(int n) const { return dz->tangramPiece[static_cast<std::size_t>(n - 1)].get(); }
    DropZone* Zone(int n) const { return dz->dropZone[static_cast<std::size_t>(n - 1)].get(); }
    static platform::Vector2 Anchored(const platform::Component* c) {
        return c->GetComponent<platform::RectTransform>()->anchoredPosition;
    }
    static platform::Vector2 ScreenOf(const platform::Component* c) {
        return platform::PointerEvents::ScreenPointOf(c->gameObject());
    }
    // Taps a piece until it stands at `degrees`.
    void TurnTo(int n, int degrees) {
        const int target = ((degrees % 360) + 360) % 360;
        for (int i = 0; i < 8 && Piece(n)->TurnDegrees() != target; ++i) platform::PointerEvents::Click(ScreenOf(Piece(n)));
        ASSERT_EQ(Piece(n)->TurnDegrees(), target);
    }
    // Drags a piece onto a zone and lets the physics steps run.
    void DropOn(int n, int zone) {
        platform::PointerEvents::Drag(ScreenOf(Piece(n)), ScreenOf(Zone(zone)));
        RunFor(0.1);
    }
    // Turns piece n to its zone's target turn and drops it there.
    void Place(int n) {
        TurnTo(n, dz->correctDropZoneRotateZ[static_cast<std::size_t>(n - 1)]);
        DropOn(n, n);
        ASSERT_TRUE(Piece(n)->GetIsCorrectValue()) << "piece " << n;
    }
    void PlaceAll() {
        for (int n = 1; n <= 7; ++n) Place(n);
    }
    // Runs until the solved stage's effect has ended and the next stage (or the end) is in.
    void FinishStage() {
        RunFor(DropZoneManager::kSlideSeconds + TangramSceneAsset::kParticleSeconds + 0.1);
    }
    int Played(const std::string& clip) const {
        auto& p = SoundManager::Instance->audioEffect->played;
        return static_cast<int>(std::count(p.begin(), p.end(), clip));
    }
    ScoreManager* Award() const { return dz->scoreManager.get(); }

    TangramSceneManager* m = nullptr;
    DropZoneManager* dz = nullptr;
    double startedAt = 0;
};
