#pragma once
// The credential store where no protected storage exists: it keeps nothing.
#include "platform/device/CredentialStore.h"

namespace platform {

class UnavailableCredentialStore : public CredentialStore {
public:
    bool Available() const override { return false; }
    bool Put(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> Get(std::string_view) override { return std::nullopt; }
    bool Erase(std::string_view) override { return true; }
    std::string BackendName() const override { return "unavailable"; }
};

}  // namespace platform
