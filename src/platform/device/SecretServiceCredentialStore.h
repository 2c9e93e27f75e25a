#pragma once
// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet, KeePassXC...) through
// libsecret. Every call is bounded: without a D-Bus session bus nothing is tried, and a call
// that does not answer within its time limit is cancelled and counts as a failure.
#include <chrono>
#include <memory>

#include "platform/device/CredentialStore.h"

namespace platform {

class SecretServiceCredentialStore : public CredentialStore {
public:
    static constexpr const char* kSchemaName = "org.neurotrain.Credential";

    // A store when the Secret Service answers a harmless lookup within the probe time, else
    // nullptr (logged). Never blocks past the probe time; returns at once without a session
    // bus (DBUS_SESSION_BUS_ADDRESS unset).
    static std::shared_ptr<SecretServiceCredentialStore> Connect(
        std::chrono::milliseconds probeTime = std::chrono::milliseconds(2000),
        std::chrono::milliseconds callTime = std::chrono::milliseconds(10000));

    bool Available() const override { return true; }
    bool Put(std::string_view name, std::string_view secret) override;
    std::optional<std::string> Get(std::string_view name) override;
    bool Erase(std::string_view name) override;
    std::string BackendName() const override { return "libsecret"; }

    static bool HasSessionBus();

private:
    explicit SecretServiceCredentialStore(std::chrono::milliseconds callTime)
        : callTime_(callTime) {}

    std::chrono::milliseconds callTime_;
};

}  // namespace platform
