/*
 * Stores, reads and clears secrets through libsecret's blocking calls, each tied to a Deadline
 * whose watchdog thread cancels it when time runs out. Connect() is the way in: it checks for a
 * session bus, then probes the service once, and hands out a store only if the probe ends without
 * an error. Put, Get and Erase find an item by the same two attributes, application and name, so a
 * change to either would leave stored items unreachable. Failures are logged with the item's name,
 * not its secret.
 */
#include "platform/device/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/engine/Log.h"

namespace platform {
namespace {

constexpr const char* kApplication = "neurotrain";

const SecretSchema* Schema() {
    // Static because callers receive a pointer to it. The attribute names must match those passed
    // in the calls below, and the entry with a null name ends the list.
    static const SecretSchema schema = {
        SecretServiceCredentialStore::kSchemaName,
        SECRET_SCHEMA_NONE,
        {
            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &schema;
}

// A cancellable that a watchdog thread cancels when the time limit passes first.
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()) {
        // Started in the constructor body, when the mutex, the condition variable and done_
        // already exist for the thread to use.
        watchdog_ = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(mutex_);
            // Returns true as soon as done_ is set, even if that happened before the wait began;
            // false means the limit passed with the call still running.
            if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
                g_cancellable_cancel(cancellable_);
            }
        });
    }
    ~Deadline() {
        {
            // Setting done_ under the mutex keeps the wake-up from slipping in between the
            // watchdog's check and its wait.
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        // The join must come before the unref, since the watchdog may still be cancelling through
        // cancellable_. After a quick call it returns promptly instead of waiting out the limit.
        watchdog_.join();
        g_object_unref(cancellable_);
    }
    // The watchdog holds this object's address, so a copy could not share it.
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    GCancellable* get() const { return cancellable_; }

private:
    GCancellable* cancellable_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread watchdog_;
};

// Takes ownership of a GError and gives its message (never holds a secret).
std::string TakeMessage(GError* error) {
    if (error == nullptr) return "unknown error";
    // The text belongs to the GError, so it is copied before the error is freed.
    std::string message = error->message ? error->message : "unknown error";
    g_error_free(error);
    return message;
}

}  // namespace

// A variable that is set but empty counts as no bus.
bool SecretServiceCredentialStore::HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr && *address != '\0';
}

std::shared_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::Connect(
    std::chrono::milliseconds probeTime, std::chrono::milliseconds callTime) {
    if (!HasSessionBus()) {
        Log::Info("No D-Bus session bus: the Secret Service is not used");
        return nullptr;
    }
    GError* error = nullptr;
    gchar* found = nullptr;
    {
        // The inner scope ends the watchdog as soon as the lookup returns, before the result is
        // examined.
        Deadline deadline(probeTime);
        found = secret_password_lookup_sync(Schema(), deadline.get(), &error, "application",
                                            kApplication, "name", "__probe__",
                                            static_cast<char*>(nullptr));
    }
    if (found != nullptr) secret_password_free(found);
    // Only an error fails the probe. Finding no item named "__probe__" leaves both found and error
    // null, which shows that the service answered.
    if (error != nullptr) {
        Log::Info("The Secret Service did not answer: " + TakeMessage(error));
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore(callTime));
}

bool SecretServiceCredentialStore::Put(std::string_view name, std::string_view secret) {
    std::string key(name);
    std::string value(secret);
    std::string label = "NeuroTrain: " + key;
    GError* error = nullptr;
    gboolean ok;
    {
        Deadline deadline(callTime_);
        // The null pointer at the end closes libsecret's variable list of attribute names and
        // values; without it the call would read past its arguments. An item with the same
        // attributes is replaced.
        ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                        value.c_str(), deadline.get(), &error, "application",
                                        kApplication, "name", key.c_str(),
                                        static_cast<char*>(nullptr));
    }
    // Do not leave a copy of the secret in freed memory.
    std::fill(value.begin(), value.end(), '\0');
    if (!ok || error != nullptr) {
        Log::Warning("The Secret Service did not keep the secret \"" + key +
                     "\": " + TakeMessage(error));
        return false;
    }
    return true;
}

std::optional<std::string> SecretServiceCredentialStore::Get(std::string_view name) {
    std::string key(name);
    GError* error = nullptr;
    gchar* found;
    {
        Deadline deadline(callTime_);
        found = secret_password_lookup_sync(Schema(), deadline.get(), &error, "application",
                                            kApplication, "name", key.c_str(),
                                            static_cast<char*>(nullptr));
    }
    // A failed lookup and a missing secret both return nullopt, but only the failure is logged.
    if (error != nullptr) {
        if (found != nullptr) secret_password_free(found);
        Log::Warning("The Secret Service could not read the secret \"" + key +
                     "\": " + TakeMessage(error));
        return std::nullopt;
    }
    if (found == nullptr) return std::nullopt;
    std::string secret(found);
    secret_password_free(found);  // wipes the library's copy
    return secret;
}

bool SecretServiceCredentialStore::Erase(std::string_view name) {
    std::string key(name);
    GError* error = nullptr;
    {
        Deadline deadline(callTime_);
        // The result is not used because it is also false when no item matched. Erasing an unknown
        // name therefore succeeds, and only an error counts as failure.
        secret_password_clear_sync(Schema(), deadline.get(), &error, "application", kApplication,
                                   "name", key.c_str(), static_cast<char*>(nullptr));
    }
    if (error != nullptr) {
        Log::Warning("The Secret Service could not remove the secret \"" + key +
                     "\": " + TakeMessage(error));
        return false;
    }
    return true;
}

}  // namespace platform
