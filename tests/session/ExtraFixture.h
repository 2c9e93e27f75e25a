#pragma once
// The session fixture with a band whose rates of change and protocol calls the test sets and
// reads, a server that counts protocol reports, a recording host activity, the asset folder as
// resource root, and helpers to reach the objects of the open scene.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/DesktopHostActivity.h"
#include "platform/device/HostActivity.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Resources.h"
#include "platform/ui/RectTransform.h"
#include "session/SessionFixture.h"

class ExtraBand : public FakeBand {
public:
    std::map<std::pair<int, int>, double> roc;  // (channel, order) -> final rate of change
    std::vector<int> protocols;                 // SetProtocol calls
    int closeCalls = 0;

    double GetCurUnitROC(int channel, int order) override {
        auto it = roc.find({channel == 1 ? 1 : 2, order});
        return it == roc.end() ? 0.0 : it->second;
    }
    void SetProtocol(int p) override { protocols.push_back(p); }
    void CloseConnection() override { ++closeCalls; }
};

class CountingServer : public FakeServer {
public:
    int protocolReports = 0;
    bool SendProtocolResult() override {
        ++protocolReports;
        return online;
    }
};

class ExtraFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(NT_ASSET_DIR);
        // Our band and server take the fixture's places.
        platform::GameObject::Destroy(band->gameObject());
        platform::GameObject::Destroy(server->gameObject());
        ServerLink::instance.reset();
        auto* bandObj = platform::GameObject::Create("BandController");
        xband = bandObj->AddComponent<ExtraBand>();
        platform::GameObject::DontDestroyOnLoad(bandObj);
        auto* serverObj = platform::GameObject::Create("ServerConnectManager");
        xserver = serverObj->AddComponent<CountingServer>();
        ServerLink::instance = xserver;
        platform::GameObject::DontDestroyOnLoad(serverObj);
        band = xband;
        server = xserver;
        host = std::make_shared<platform::DesktopHostActivity>();
        platform::HostActivity::SetCurrent(host);
        BasicObject::bUseMentalState = true;
        BasicObject::langNum = 1;
        RunFrames(1);
    }
    void TearDown() override {
        platform::HostActivity::SetCurrent(nullptr);
        platform::Resources::SetRoot(previousRoot_);
        SessionFixture::TearDown();
    }

    // Loads a scene and runs its first frame; the manager of the given type.
    template <class M>
    M* Open(int index) {
        engine().LoadSceneNow(index);
        RunFrames(1);
        return platform::GameObject::FindObjectOfType<M>();
    }

    static platform::RectTransform* Rect(const std::string& name) {
        platform::GameObject* go = Obj(name);
        return go ? go->GetComponent<platform::RectTransform>() : nullptr;
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        int n = 0;
        for (auto& s : names) n += s == name;
        return n;
    }

    ExtraBand* xband = nullptr;
    CountingServer* xserver = nullptr;
    std::shared_ptr<platform::DesktopHostActivity> host;

private:
    std::filesystem::path previousRoot_;
};
