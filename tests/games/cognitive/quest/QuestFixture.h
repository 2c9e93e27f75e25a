#pragma once
// The question tasks' scenes on the virtual clock, with the fake band and server of the
// session tests and a seeded random source.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Dropdown.h"
#include "scenes/D2NxNSceneAsset.h"
#include "scenes/D2SceneAsset.h"
#include "scenes/MemoBoxSceneAsset.h"
#include "scenes/MentalRotationSceneAsset.h"
#include "scenes/POVSceneAsset.h"
#include "scenes/StroopSceneAsset.h"
#include "session/SessionFixture.h"

class QuestFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Random::InitState(20250303);
        auto& e = engine();
        e.RegisterScene(StroopSceneAsset::kBuildIndex, StroopSceneAsset::kName, &StroopSceneAsset::Build);
        e.RegisterScene(POVSceneAsset::kBuildIndex, POVSceneAsset::kName, &POVSceneAsset::Build);
        e.RegisterScene(D2SceneAsset::kBuildIndex, D2SceneAsset::kName, &D2SceneAsset::Build);
        e.RegisterScene(D2NxNSceneAsset::kBuildIndex, D2NxNSceneAsset::kName, &D2NxNSceneAsset::Build);
        e.RegisterScene(MentalRotationSceneAsset::kBuildIndex, MentalRotationSceneAsset::kName,
                        &MentalRotationSceneAsset::Build);
        e.RegisterScene(MemoBoxSceneAsset::kBuildIndex, MemoBoxSceneAsset::kName, &MemoBoxSceneAsset::Build);
    }

    // Loads the scene and runs its first frame.
    template <class M>
    M* Open(int index) {
        engine().LoadSceneNow(index);
        RunFrames(1);
        return platform::GameObject::FindObjectOfType<M>();
    }
    // Loads the scene and presses its start button.
    template <class M>
    M* OpenAndStart(int index) {
        M* m = Open<M>(index);
        if (m && !Press("StartButton")) ADD_FAILURE() << "no start button";
        return m;
    }

    // Runs until an answer window opens (false when none opens within `maxSeconds`).
    bool UntilWindow(TrainSceneManager* m, double maxSeconds = 120) {
        return engine().RunUntil([m] { return m->bWaitingAnswer; }, maxSeconds);
    }
    // Runs until the open window closes.
    bool UntilClosed(TrainSceneManager* m, double maxSeconds = 300) {
        return engine().RunUntil([m] { return !m->bWaitingAnswer; }, maxSeconds);
    }
    double GameNow() { return engine().clock().GameTime(); }

    static bool QuestRunning(TrainSceneManager* m) { return m->IsCoroutineRunning("QuestRoutine"); }

    // The options popup: opened by the options button, a dropdown's shown position, a choice.
    static int ShownChoice(const std::string& dropdown) {
        platform::GameObject* go = Obj(dropdown);
        auto* d = go ? go->GetComponent<platform::Dropdown>() : nullptr;
        return d ? d->value() : -99;
    }
    static bool Choose(const std::string& dropdown, int position) {
        platform::GameObject* go = Obj(dropdown);
        auto* d = go ? go->GetComponent<platform::Dropdown>() : nullptr;
        return d && d->Choose(position);
    }
};
