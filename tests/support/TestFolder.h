#pragma once
// A fresh folder for the running test, under NT_TEST_TMP (or the system's temporary folder) and
// the given group.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path FreshTestFolder(const std::string& group) {
    const char* root = std::getenv("NT_TEST_TMP");
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path().string()) /
        group / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
