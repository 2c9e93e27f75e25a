#pragma once
// Protected storage of secrets by name (the remembered password). Back ends: the desktop's
// Secret Service through libsecret, an in-memory store for tests, and an "unavailable" store
// that keeps nothing. There is no clear-text fallback: where no protected store answers, the
// app does not remember secrets. Secrets are never logged. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // True when secrets put here are kept.
    virtual bool Available() const = 0;
    // Keeps the secret under the name, replacing an earlier one. False when it was not kept.
    virtual bool Put(std::string_view name, std::string_view secret) = 0;
    // The secret under the name; no value when there is none or the store cannot be read.
    virtual std::optional<std::string> Get(std::string_view name) = 0;
    // Removes the secret under the name. True when no such secret remains.
    virtual bool Erase(std::string_view name) = 0;
    // "libsecret", "memory" or "unavailable".
    virtual std::string BackendName() const = 0;

    // The Secret Service when one answers in time, else the unavailable store (logged once per
    // run: passwords will not be remembered).
    static std::shared_ptr<CredentialStore> Select();

    // The store the app uses: the one set, else Select() on first use.
    static CredentialStore& Current();
    // nullptr drops the set store (the next Current() selects again).
    static void SetCurrent(std::shared_ptr<CredentialStore> store);
};

}  // namespace platform
