#include <gtest/gtest.h>

#include "EnvOverride.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/SecretServiceCredentialStore.h"
#include "platform/device/UnavailableCredentialStore.h"
#include "platform/engine/Log.h"

using namespace platform;

TEST(MemoryCredentialStore, PutGetReplaceErase) {
    MemoryCredentialStore store;
    EXPECT_TRUE(store.Available());
    EXPECT_EQ(store.Get("SavedPwd"), std::nullopt);
    EXPECT_TRUE(store.Put("SavedPwd", "p@ss'word\""));
    EXPECT_TRUE(store.Put("Other", ""));
    EXPECT_EQ(store.Get("SavedPwd"), "p@ss'word\"");
    EXPECT_EQ(store.Get("Other"), "");  // an empty secret is still a secret
    EXPECT_TRUE(store.Put("SavedPwd", "second"));
    EXPECT_EQ(store.Get("SavedPwd"), "second");
    EXPECT_TRUE(store.Erase("SavedPwd"));
    EXPECT_TRUE(store.Erase("SavedPwd"));  // nothing left is still success
    EXPECT_EQ(store.Get("SavedPwd"), std::nullopt);
    EXPECT_EQ(store.Get("Other"), "");
}

TEST(UnavailableCredentialStore, KeepsNothing) {
    UnavailableCredentialStore store;
    EXPECT_FALSE(store.Available());
    EXPECT_FALSE(store.Put("SavedPwd", "secret"));
    EXPECT_EQ(store.Get("SavedPwd"), std::nullopt);
    EXPECT_TRUE(store.Erase("SavedPwd"));
}

TEST(CredentialStore, WithoutASessionBusSelectsUnavailableAndSaysSoOnce) {
    EnvOverride noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    LogCapture log;
    EXPECT_EQ(SecretServiceCredentialStore::Connect(), nullptr);
    auto first = CredentialStore::Select();
    auto second = CredentialStore::Select();
    EXPECT_EQ(first->BackendName(), "unavailable");
    EXPECT_FALSE(second->Available());
    EXPECT_EQ(log.Count("passwords will not be remembered"), 1);

    CredentialStore::SetCurrent(nullptr);
    EXPECT_FALSE(CredentialStore::Current().Available());
    EXPECT_FALSE(CredentialStore::Current().Put("SavedPwd", "hunter2"));
    EXPECT_EQ(log.AllText().find("hunter2"), std::string::npos);

    auto memory = std::make_shared<MemoryCredentialStore>();
    CredentialStore::SetCurrent(memory);
    EXPECT_TRUE(CredentialStore::Current().Put("SavedPwd", "hunter2"));
    EXPECT_EQ(memory->Get("SavedPwd"), "hunter2");
    CredentialStore::SetCurrent(nullptr);
}
