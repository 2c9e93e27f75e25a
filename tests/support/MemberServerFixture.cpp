#include "support/MemberServerFixture.h"

#include "core/DataManager.h"
#include "core/TrainInfo.h"
#include "member-server/SelfSignedCertificate.h"
#include "platform/device/AndroidServices.h"
#include "platform/device/AppInfo.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/FakeAndroidServices.h"
#include "platform/device/HostActivity.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"
#include "platform/time/MainThreadQueue.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"

void MemberServerFixture::SetUp() {
    AppFixture::SetUp();
    // Kept so that TearDown can restore it; the resource root is shared by the whole process and
    // would otherwise carry over into later tests.
    previousResourceRoot = platform::Resources::Root();
    platform::Resources::SetRoot(NT_ASSET_DIR);
    android = std::make_shared<platform::FakeAndroidServices>();
    host = std::make_shared<platform::DesktopHostActivity>();
    host->SetDeviceNames("Maker", "Brand", "Model 7");
    credentials = std::make_shared<platform::MemoryCredentialStore>();
    platform::AndroidServices::SetCurrent(android);
    platform::HostActivity::SetCurrent(host);
    platform::CredentialStore::SetCurrent(credentials);
    // The server keeps its file outside the app's data folder, so that faults of the app's
    // storage are not the server's.
    serverDir = dataDir.parent_path() / (dataDir.filename().string() + "-server");
    // A data folder /tmp/t1 gives the sibling /tmp/t1-server, which TearDown has to remove
    // separately.
    std::filesystem::create_directories(serverDir);
    member::MemberServer::Options options;
    options.dbPath = (serverDir / "member-server.db").string();
    // A failed ASSERT returns from SetUp at once, so any step added after this line would be
    // skipped when the server does not start.
    ASSERT_TRUE(StartServer(options));
}

void MemberServerFixture::TearDown() {
    // The app (and with it the HTTP client) goes first, then the server.
    AppFixture::TearDown();
    // The server is destroyed before its folder is removed, so its database is no longer in use by
    // then.
    server.reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown and skipping
    // the resets below.
    std::filesystem::remove_all(serverDir, ec);
    ServerSettings::Reset();
    platform::AppInfo::Reset();
    platform::AndroidServices::SetCurrent(nullptr);
    platform::HostActivity::SetCurrent(nullptr);
    // Never the desktop keyring in tests.
    platform::CredentialStore::SetCurrent(std::make_shared<platform::MemoryCredentialStore>());
    platform::Resources::SetRoot(previousResourceRoot);
}

// Replaces any running server, destroying the old one first. The hosts are set only after Start,
// and a false return leaves them as they were.
bool MemberServerFixture::StartServer(member::MemberServer::Options options) {
    server.reset();
    server.emplace(std::move(options));
    if (!server->SeedDemoAccount() || !server->Start()) return false;
    PointAtServer();
    return true;
}

// Needs a server to be present, since it reads the optional directly. Call it again after anything
// that resets ServerSettings.
void MemberServerFixture::PointAtServer() {
    ServerSettings::SetMemberServer(server->BaseUrl());
    ServerSettings::SetXvServer(server->BaseUrl());
    ServerSettings::SetRankingServer(server->BaseUrl());
}

// Both paths are filled in even when writing fails. A failure is recorded but does not stop the
// test, so the caller should look at the result.
bool MemberServerFixture::WriteCertificate(const std::string& name, std::string* certFile,
                                           std::string* keyFile) {
    *certFile = (dataDir / (name + ".pem")).string();
    *keyFile = (dataDir / (name + ".key")).string();
    std::string error;
    const bool ok = member::SelfSignedCertificate::Write(*certFile, *keyFile, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

void MemberServerFixture::CreateAppObjects() {
    using platform::GameObject;
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
    GameObject::Create("ServerConnectManager")->AddComponent<ServerConnectManager>();
}

ServerConnectManager& MemberServerFixture::client() {
    ServerConnectManager* c = ServerConnectManager::instance.get();
    if (!c) {
        // Records a failure without leaving the function, which must still return a reference; the
        // objects are therefore created here.
        ADD_FAILURE() << "no server client";
        CreateAppObjects();
        c = ServerConnectManager::instance.get();
    }
    return *c;
}

bool MemberServerFixture::WaitFor(const std::function<bool()>& done,
                                  std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero timeout, and one met by the last frame still counts.
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // Waits for no more than the time left: with a 5 s timeout and 1.2 s gone, at most 3.8 s.
        // One frame follows each wait so that the app can act on what arrived.
        platform::MainThreadQueue::Main().WaitForWork(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
        engine().RunFrames(1);
    }
    return true;
}
