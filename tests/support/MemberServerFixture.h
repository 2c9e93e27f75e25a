#pragma once
// An app run against the real loopback member server: the server (demo account seeded) on a
// free port, the server hosts pointed at it, scriptable phone services and host activity, a
// memory credential store, and the long-lived app objects (settings store, training record,
// server client). Replies arrive in wall time: WaitFor blocks on the main-thread queue and runs
// engine frames until a condition holds, so nothing ever sleeps.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "member-server/MemberServer.h"
#include "support/AppFixture.h"

namespace platform {
class DesktopHostActivity;
class FakeAndroidServices;
class MemoryCredentialStore;
}  // namespace platform

class ServerConnectManager;

class MemberServerFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server with these options (the first call of SetUp uses plain HTTP); the
    // hosts of the member and XV-edition servers point at it.
    bool StartServer(member::MemberServer::Options options);
    // Points the member, XV-edition and ranking server hosts at the running server.
    void PointAtServer();
    // A self-signed certificate for 127.0.0.1 under the data folder; returns false on failure.
    bool WriteCertificate(const std::string& name, std::string* certFile, std::string* keyFile);

    // Creates the settings store, the training record and the server client, in that order, on
    // kept objects (what the login scene's first objects are).
    void CreateAppObjects();
    ServerConnectManager& client();

    // Waits for main-thread work in wall time and runs engine frames until `done` holds.
    // False when it still does not after `timeout` of wall time.
    bool WaitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::optional<member::MemberServer> server;
    std::shared_ptr<platform::FakeAndroidServices> android;
    std::shared_ptr<platform::DesktopHostActivity> host;
    std::shared_ptr<platform::MemoryCredentialStore> credentials;

private:
    std::filesystem::path previousResourceRoot;
    std::filesystem::path serverDir;
};
