#pragma once
// Secrets kept in memory for the life of the object: the tests' credential store.
#include <map>

#include "platform/device/CredentialStore.h"

namespace platform {

class MemoryCredentialStore : public CredentialStore {
public:
    bool Available() const override { return true; }
    bool Put(std::string_view name, std::string_view secret) override;
    std::optional<std::string> Get(std::string_view name) override;
    bool Erase(std::string_view name) override;
    std::string BackendName() const override { return "memory"; }

    std::size_t Size() const { return secrets_.size(); }

private:
    std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace platform
