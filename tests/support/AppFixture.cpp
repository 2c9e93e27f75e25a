/*
 * Isolates tests that share one process by resetting the app's static state, giving each test its
 * own data folder and replacing the wall clock with a fixed time. The state is reset both before
 * and after a test, so neither leftovers from other code nor from the test itself carry over. In
 * both directions the engine is reset first, and the statics only after it.
 */
#include "support/AppFixture.h"

#include <atomic>
#include <chrono>
#include <memory>

#include "band/BandConnectDialog.h"
#include "band/BandController.h"
#include "core/BasicObject.h"
#include "core/CryptManager.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/NumberFormat.h"
#include "core/PlayerInfo.h"
#include "core/TrainInfo.h"
#include "platform/device/AppPaths.h"
#include "platform/device/BleCentral.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/PreferenceStore.h"
#include "platform/media/RenderSettings.h"
#include "platform/physics/Physics.h"
#include "platform/time/WallClock.h"
#include "server/KeyInput.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"
#include "session/BasicSceneManager.h"
#include "session/ServerLink.h"

namespace {
// Shared with the installed clock source, so a change made through this pointer shows up in the
// app's next reading of the time.
std::shared_ptr<platform::WallClock::TimePoint> g_fixed;
}

void ResetAppState() {
    BasicObject::ResetStatics();
    PlayerInfo::ResetSingleton();
    TrainInfo::instance.reset();
    NumberFormat::SetDevice({});
    DataManager::instance.reset();
    DataManager::ResetRunState();
    DataManager::busyTimeoutMs = 250;
    CryptManager::privateKey.clear();
    LocalizationManager::ResetSingleton();
    platform::RenderSettings::Reset();
    platform::Physics::ResetSettings();
    // Tests never reach a desktop keyring: remembered passwords stay in memory.
    platform::CredentialStore::SetCurrent(std::make_shared<platform::MemoryCredentialStore>());
    BasicSceneManager::ResetStatics();
    ServerConnectManager::instance.reset();
    ServerConnectManager::_LeaderBoard_Response_evt.Clear();
    ServerLink::instance.reset();
    ServerSettings::Reset();
    KeyInput::Reset();
    BandController::ResetStatics();
    BandConnectDialog::ResetStatics();
    // The engine's preference store opens again on the next data folder.
    platform::PreferenceStore::SetCurrent(nullptr);
    // Each test starts with a fresh simulated central (no peripherals) unless it sets its own.
    platform::BleCentral::SetCurrent(nullptr);
}

void AppFixture::SetUp() {
    EngineFixture::SetUp();
    ResetAppState();
    // Process id and counter together keep folders apart when test processes run in parallel or a
    // test repeats within one process, as in Suite.Case-4711-0.
    static std::atomic<int> counter{0};
    const char* base = std::getenv("NT_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path() / "nt-tests";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would otherwise create nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '_';
    dataDir = root / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so an earlier run may have left a folder of the same name.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::AppPaths::SetDataFolder(dataDir);
    SetWallClock(2025, 3, 3, 14, 5, 9);
}

void AppFixture::TearDown() {
    EngineFixture::TearDown();
    ResetAppState();
    platform::WallClock::SetSource({});
    platform::AppPaths::SetDataFolder({});
    // With an error code the removal cannot throw on a file system error, so a leftover file does
    // not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void AppFixture::SetWallClock(int year, int month, int day, int hour, int minute, int second) {
    g_fixed = std::make_shared<platform::WallClock::TimePoint>(
        platform::WallClock::LocalTime(year, month, day, hour, minute, second));
    // The source captures its own copy of the pointer and stays valid when a later call replaces
    // g_fixed.
    auto fixed = g_fixed;
    platform::WallClock::SetSource([fixed] { return *fixed; });
}

void AppFixture::AdvanceWallClock(int seconds) {
    // Does nothing until a time has been fixed.
    if (g_fixed) *g_fixed += std::chrono::seconds(seconds);
}
