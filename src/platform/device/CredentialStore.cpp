/*
 * Chooses the secret store on first use and keeps it in one process-wide slot that later callers
 * share. Current() fills an empty slot through Select(), and SetCurrent() replaces or empties it.
 */
#include "platform/device/CredentialStore.h"

#include <atomic>

#include "platform/device/SecretServiceCredentialStore.h"
#include "platform/device/UnavailableCredentialStore.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

std::shared_ptr<CredentialStore>& current() {
    static std::shared_ptr<CredentialStore> store;
    return store;
}

}  // namespace

std::shared_ptr<CredentialStore> CredentialStore::Select() {
    if (auto secretService = SecretServiceCredentialStore::Connect()) {
        Log::Info("Credentials are kept in the Secret Service");
        return secretService;
    }
    // Select() can run more than once, for example after SetCurrent(nullptr). exchange returns the
    // old value, so only the first failing call warns.
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        Log::Warning(
            "No protected credential store is available: passwords will not be remembered");
    }
    return std::make_shared<UnavailableCredentialStore>();
}

CredentialStore& CredentialStore::Current() {
    auto& store = current();
    if (!store) store = Select();
    return *store;
}

void CredentialStore::SetCurrent(std::shared_ptr<CredentialStore> store) {
    current() = std::move(store);
}

}  // namespace platform
