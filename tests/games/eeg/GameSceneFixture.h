#pragma once
// A run of the app (training record, settings store, fake band and server from SessionFixture)
// with the real scene asset of a game registered at its build index: open the scene, start a
// training, feed the fake band known scores and step the virtual clock.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/media/Resources.h"
#include "session/SessionFixture.h"

class GameSceneFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(NT_ASSET_DIR);
        platform::Random::InitState(20250303);
    }
    void TearDown() override {
        platform::Resources::SetRoot(previousRoot_);
        SessionFixture::TearDown();
    }

    // Registers a scene asset at its build index.
    void Register(int index, const std::string& name, std::function<void()> build) {
        engine().RegisterScene(index, name, std::move(build));
    }

    // Loads the scene, runs its first frame and returns its manager.
    template <class M>
    M* OpenScene(int index) {
        engine().LoadSceneNow(index);
        RunFrames(1);
        return platform::GameObject::FindObjectOfType<M>();
    }

    // Presses the HUD start button.
    static bool PressStart() { return Press("StartButton"); }

    // Moves the clock to just after the k-th tick of a training started now (ticks fall on
    // whole seconds after the start).
    void RunTicks(int k) { RunFor(static_cast<double>(k)); }

    static platform::GameObject* Child(platform::GameObject* go, int i) {
        return (go && i >= 0 && i < go->childCount()) ? go->GetChild(i) : nullptr;
    }
    static bool ShownObj(platform::GameObject* go) { return go && go->activeInHierarchy(); }

private:
    std::filesystem::path previousRoot_;
};
