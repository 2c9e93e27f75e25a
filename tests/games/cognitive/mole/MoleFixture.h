#pragma once
// The two mole scenes on the virtual clock with a fake band: taps on the screen points of the
// holes (through the pointer events, so a ray from the main camera picks the hole), and the
// hammer's swing run out.
#include <algorithm>
#include <string>

#include "games/cognitive/mole/HammerController.h"
#include "games/cognitive/mole/MemoryMoleSceneManager.h"
#include "games/cognitive/mole/MoleController.h"
#include "games/cognitive/mole/WackaMoleSceneManager.h"
#include "platform/engine/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerEvents.h"
#include "scenes/MemoryMoleSceneAsset.h"
#include "scenes/WackaMoleSceneAsset.h"
#include "session/SessionFixture.h"

class MoleFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Physics::ResetSettings();
        platform::Random::InitState(1234);
        engine().RegisterScene(WackaMoleSceneAsset::kBuildIndex, WackaMoleSceneAsset::kName, &WackaMoleSceneAsset::Build);
        engine().RegisterScene(MemoryMoleSceneAsset::kBuildIndex, MemoryMoleSceneAsset::kName,
                               &MemoryMoleSceneAsset::Build);
    }
    void TearDown() override {
        platform::Physics::ResetSettings();
        SessionFixture::TearDown();
    }

    template <class M>
    M* OpenScene(int index) {
        engine().LoadSceneNow(index);
        RunFrames(1);
        return platform::GameObject::FindObjectOfType<M>();
    }

    // The screen point over a hole's rim (or over its mole, raised or not).
    static platform::Vector2 HolePoint(int hole) {
        platform::Camera* cam = platform::Camera::main();
        const platform::Vector3 over = WackaMoleSceneManager::HammerPosition(hole);
        const platform::Vector3 p = cam->WorldToScreenPoint({over.x, 0.05f, over.z});
        return {p.x, p.y};
    }
    // A tap on a hole, seen by the next frame.
    void Tap(int hole) {
        platform::PointerEvents::Click(HolePoint(hole));
        RunFrames(1);
    }
    // Runs until the swing in progress is over.
    void FinishSwing(WackaMoleSceneManager* m) {
        engine().RunUntil([m] { return !m->hammer->isHammering(); }, 5);
    }
    static int Played(WackaMoleSceneManager* m, const std::string& clip) {
        auto& p = m->audioSource->played;
        return static_cast<int>(std::count(p.begin(), p.end(), clip));
    }
    static float SwingSpeed(WackaMoleSceneManager* m) { return m->hammer->anim->speed; }
};
