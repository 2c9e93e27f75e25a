#pragma once
// A training run against the real loopback member server: the app's long-lived objects (settings
// store, training record, real server client), a fake band that feeds known scores, training
// scenes built from the shared layout, and helpers that run a training to its upload and wait
// for the reply in wall time (never sleeping).
#include <chrono>
#include <string>

#include "core/BasicObject.h"
#include "core/TrainInfo.h"
#include "member-server/MemberServer.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/FakeAndroidServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/TrainSceneAsset.h"
#include "server/ServerConnectManager.h"
#include "session/SessionFixture.h"
#include "support/MemberServerFixture.h"

class UploadFixture : public MemberServerFixture {
protected:
    static constexpr int kMenu = 5;
    static constexpr int kMaze = 8;
    static constexpr int kArchery = 15;
    static constexpr int kMovie = 17;
    static constexpr const char* kReplyMarker = "------OnSendResultResponse--------";

    void SetUp() override {
        MemberServerFixture::SetUp();
        if (HasFatalFailure()) return;
        CreateAppObjects();
        info = TrainInfo::instance.get();
        info->bBandConnected = true;
        auto* bandObj = platform::GameObject::Create("BandController");
        band = bandObj->AddComponent<FakeBand>();
        band->curScore = 2.5;
        platform::GameObject::DontDestroyOnLoad(bandObj);
        for (int i : {0, 1, 2, 3, 4, 5})
            engine().RegisterScene(i, "Screen" + std::to_string(i),
                                   [] { SceneKit::MakeManager<PlainSceneManager>(); });
        RegisterTrainScene(kMaze, {.bestScoreText = true});
        RegisterTrainScene(kArchery);
        RegisterTrainScene(kMovie);
    }

    void RegisterTrainScene(int index, TrainSceneAsset::Options options = {}) {
        engine().RegisterScene(index, "Train" + std::to_string(index), [options] {
            auto parts = TrainSceneAsset::Build(options);
            TrainSceneAsset::AddManager<TestTrainSceneManager>(parts);
        });
    }

    // Signs the demo member in (user id, session index, protocol and level from the server).
    void SignIn() {
        ASSERT_TRUE(client().ServerLogin("demo", "demo1234", "1.0"));
        ASSERT_TRUE(WaitFor([] { return BasicObject::userId == "demo"; })) << "no login";
    }

    // Loads the scene and runs its first frame.
    TestTrainSceneManager* OpenTrainScene(int index) {
        engine().LoadSceneNow(index);
        engine().RunFrames(1);
        return platform::GameObject::FindObjectOfType<TestTrainSceneManager>();
    }

    // Opens the scene, trains for a few seconds, stops, and runs on to the upload.
    TestTrainSceneManager* TrainToUpload(int index) {
        TestTrainSceneManager* m = OpenTrainScene(index);
        if (!m || !Press("StartButton")) {
            ADD_FAILURE() << "no training scene " << index;
            return m;
        }
        RunFor(3.5);
        m->StopButtonClicked();
        RunFor(0.6);  // TrainComplete, then the upload
        return m;
    }

    // Upload replies handled so far (read or not), and a wait for the next ones.
    int RepliesHandled() const { return log.Count(kReplyMarker) + log.Count("upload reply: none"); }
    bool WaitForReplies(int count) {
        return WaitFor([&] { return RepliesHandled() >= count; });
    }
    // The server has received `count` uploads.
    bool ServerGotUploads(std::size_t count) {
        return server->WaitForRequests(member::MemberServer::kUploadPath, count);
    }

    static platform::GameObject* Obj(const std::string& name) {
        platform::GameObject* found = nullptr;
        for (auto& r : platform::Engine::Get().ActiveScene().roots)
            if (!found) found = BasicObject::getChildObject(r.get(), name);
        return found;
    }
    static platform::GameObject* In(const std::string& parent, const std::string& name) {
        return BasicObject::getChildObject(Obj(parent), name);
    }
    static bool PressObj(platform::GameObject* go) {
        auto* b = go ? go->GetComponent<platform::Button>() : nullptr;
        return b && b->Press();
    }
    static bool Press(const std::string& name) { return PressObj(Obj(name)); }
    static bool PressIn(const std::string& parent, const std::string& name) { return PressObj(In(parent, name)); }
    static bool Shown(platform::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Shown(const std::string& name) { return Shown(Obj(name)); }
    static std::string TextIn(const std::string& parent, const std::string& name) {
        platform::GameObject* go = In(parent, name);
        auto* t = go ? go->GetComponent<platform::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static std::string UploadingText() { return TextIn("UploadingPopup", "uploadingText"); }
    static double Scale() { return platform::Time::timeScale(); }

    platform::LogCapture log;
    TrainInfo* info = nullptr;
    FakeBand* band = nullptr;
};
