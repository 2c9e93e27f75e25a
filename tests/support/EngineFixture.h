#pragma once
// A fresh engine for every test: no objects, no scenes, the virtual clock at zero.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::Reset(); }
    void TearDown() override { platform::Engine::Reset(); }
    platform::Engine& engine() { return platform::Engine::Get(); }
    void RunFor(double seconds) { engine().RunFor(seconds); }
    double Now() { return engine().clock().RealTime(); }
};
