/*
 * Keeps secrets in a map by name: Put overwrites, Get returns a copy, and Erase succeeds even for
 * an unknown name, so only Get tells whether a secret exists.
 */
#include "platform/device/MemoryCredentialStore.h"

namespace platform {

bool MemoryCredentialStore::Put(std::string_view name, std::string_view secret) {
    secrets_.insert_or_assign(std::string(name), std::string(secret));
    return true;
}

std::optional<std::string> MemoryCredentialStore::Get(std::string_view name) {
    auto it = secrets_.find(name);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::Erase(std::string_view name) {
    auto it = secrets_.find(name);
    if (it != secrets_.end()) secrets_.erase(it);
    return true;
}

}  // namespace platform
