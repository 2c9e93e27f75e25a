#pragma once
// A fresh engine and a fresh run of the app's process-wide state for every test, with the data
// folder in a temporary directory of its own and the wall clock fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AppState.h"
#include "support/EngineFixture.h"

class AppFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fixes the wall clock at a local time.
    void SetWallClock(int year, int month, int day, int hour, int minute, int second);
    // Moves the fixed wall clock on by whole seconds.
    void AdvanceWallClock(int seconds);

    std::filesystem::path dataDir;
};
