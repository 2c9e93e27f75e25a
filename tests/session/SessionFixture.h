#pragma once
// A run of the app with the long-lived objects a training scene reaches (training record, band
// link, server client) as kept objects, fakes for the band and the server, and training scenes
// built from the shared training layout.
#include <string>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/PlayerInfo.h"
#include "core/TrainInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"
#include "session/BandLink.h"
#include "session/BasicSceneManager.h"
#include "session/ServerLink.h"
#include "session/TrainSceneManager.h"
#include "support/AppFixture.h"

// The band link as the training sees it: scores set by the test, calls recorded.
class FakeBand : public BandLink {
public:
    int startTrainCalls = 0, stopTrainCalls = 0, finalRocCalls = 0;
    std::vector<std::pair<double, double>> percentArgs;

    void StartTrain() override { ++startTrainCalls; }
    void StopTrain() override { ++stopTrainCalls; }
    void ProcessFinalROC() override { ++finalRocCalls; }
    // Distinct per channel and band, above a thousand so the group separator shows.
    double GetCurUnitROC(int channel, int order) override { return 1000.0 * channel + order + 0.25; }
    double GetPercentScore(double tScore, double stdValue) override {
        percentArgs.emplace_back(tScore, stdValue);
        return stdValue > 0 ? tScore / stdValue * 10.0 : 0.0;
    }
    void SetProtocol(int) override {}
    void CloseConnection() override {}
};

// The server client: uploads recorded, online or not as the test says.
class FakeServer : public ServerLink {
public:
    bool online = true;
    std::vector<std::pair<int, std::string>> sent;

    void Awake() override {
        if (!instance) instance = this;
    }
    bool SendResult(int sendOrder, const std::string& yn_game) override {
        sent.emplace_back(sendOrder, yn_game);
        return online;
    }
    bool SendProtocolResult() override { return online; }
    void KillOtherPackages() override {}
};

// The smallest training scene: names its training on the first frame and sets up.
class TestTrainSceneManager : public TrainSceneManager {
public:
    using BasicSceneManager::GetCurMentalState;
    using BasicSceneManager::reshuffle;
    using TrainSceneManager::PrepareTrain;
    using TrainSceneManager::StopTrain;

    int informCalls = 0, postTrainCompleteCalls = 0, preStartCalls = 0, postStartCalls = 0;
    bool initResult = false;

    void Start() override {
        trainName = "VEK-Test";
        initResult = BasicInit();
    }

protected:
    void InformCurScore() override { ++informCalls; }
    void PreStartTrain() override { ++preStartCalls; }
    void PostStartTrain() override { ++postStartCalls; }
    void PostTrainComplete() override { ++postTrainCompleteCalls; }
};

// A plain screen manager (menu-like scenes).
class PlainSceneManager : public BasicSceneManager {
public:
    using BasicSceneManager::GetCurMentalState;
    using BasicSceneManager::GetPercentScore;
    using BasicSceneManager::GetRoc;
};

class SessionFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto* infoObj = platform::GameObject::Create("TrainInfo");
        info = infoObj->AddComponent<TrainInfo>();
        info->bBandConnected = true;
        auto* storeObj = platform::GameObject::Create("DataManager");
        store = storeObj->AddComponent<DataManager>();
        auto* bandObj = platform::GameObject::Create("BandController");
        band = bandObj->AddComponent<FakeBand>();
        platform::GameObject::DontDestroyOnLoad(bandObj);
        auto* serverObj = platform::GameObject::Create("ServerConnectManager");
        server = serverObj->AddComponent<FakeServer>();
        platform::GameObject::DontDestroyOnLoad(serverObj);
        // Scenes the trainings leave to.
        for (int i : {0, 1, 2, 3, 4, 5})
            engine().RegisterScene(i, "Screen" + std::to_string(i),
                                   [] { SceneKit::MakeManager<PlainSceneManager>(); });
    }

    // A training scene at `index` with the shared layout.
    void RegisterTrainScene(int index, TrainSceneAsset::Options options = {}, bool countUp = false) {
        engine().RegisterScene(index, "Train" + std::to_string(index), [options, countUp] {
            auto parts = TrainSceneAsset::Build(options);
            auto* m = TrainSceneAsset::AddManager<TestTrainSceneManager>(parts);
            m->bCountUp = countUp;
        });
    }

    // The saved minutes index of a scene for the signed-in user, as the settings store keeps it.
    void SaveMinutes(int scene, int order) {
        store->SetVal(DataManager::KEY_TRAINMIN + std::to_string(scene), std::to_string(order));
    }
    int SavedMinutes(int scene) { return store->GetIntVal(DataManager::KEY_TRAINMIN + std::to_string(scene), -1); }

    // Loads the scene and runs its first frame.
    TestTrainSceneManager* OpenTrainScene(int index) {
        engine().LoadSceneNow(index);
        RunFrames(1);
        return platform::GameObject::FindObjectOfType<TestTrainSceneManager>();
    }
    void RunFrames(int n) { engine().RunFrames(n); }

    static platform::GameObject* Obj(const std::string& name) {
        platform::GameObject* found = nullptr;
        for (auto& r : platform::Engine::Get().ActiveScene().roots)
            if (!found) found = BasicObject::getChildObject(r.get(), name);
        return found;
    }
    static bool Press(const std::string& path) {
        platform::GameObject* go = Obj(path);
        auto* b = go ? go->GetComponent<platform::Button>() : nullptr;
        return b && b->Press();
    }
    // Presses a button of a given popup.
    static bool PressIn(const std::string& popup, const std::string& button) {
        platform::GameObject* go = BasicObject::getChildObject(Obj(popup), button);
        auto* b = go ? go->GetComponent<platform::Button>() : nullptr;
        return b && b->Press();
    }
    static bool Shown(const std::string& name) {
        platform::GameObject* go = Obj(name);
        return go && go->activeInHierarchy();
    }
    static std::string TextOf(const std::string& name) {
        platform::GameObject* go = Obj(name);
        auto* t = go ? go->GetComponent<platform::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static double Scale() { return platform::Time::timeScale(); }

    TrainInfo* info = nullptr;
    DataManager* store = nullptr;
    FakeBand* band = nullptr;
    FakeServer* server = nullptr;
};
