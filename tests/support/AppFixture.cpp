/*
 * Gives each test a data folder of its own and a wall clock that moves only when told to, both set
 * up after the base fixture and taken back after its teardown.
 */
#include "support/AppFixture.h"

#include <atomic>
#include <chrono>
#include <memory>

#include "platform/device/AppPaths.h"
#include "platform/time/WallClock.h"
#include "support/AppState.h"

namespace {
std::shared_ptr<platform::WallClock::TimePoint> g_fixed;
}

void AppFixture::SetUp() {
    EngineFixture::SetUp();
    ResetAppState();
    static std::atomic<int> counter{0};
    const char* base = std::getenv("NT_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path() / "nt-tests";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests carry slashes in their names, which would split the path into nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps parallel runs apart, the counter repeats within one process.
    dataDir = root / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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
    std::error_code ec;
    // With the error code, a failed removal doesn't throw out of the teardown.
    std::filesystem::remove_all(dataDir, ec);
}

void AppFixture::SetWallClock(int year, int month, int day, int hour, int minute, int second) {
    g_fixed = std::make_shared<platform::WallClock::TimePoint>(
        platform::WallClock::LocalTime(year, month, day, hour, minute, second));
    // The source shares this time point, so AdvanceWallClock's change shows at its next reading.
    auto fixed = g_fixed;
    platform::WallClock::SetSource([fixed] { return *fixed; });
}

void AppFixture::AdvanceWallClock(int seconds) {
    if (g_fixed) *g_fixed += std::chrono::seconds(seconds);
}
