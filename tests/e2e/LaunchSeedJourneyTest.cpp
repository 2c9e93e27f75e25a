// The random draws of the tasks differ from launch to launch, so that a trainee cannot learn
// them; a launch with --seed repeats an earlier one with the same seed exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/AppJourneyFixture.h"

namespace {

namespace fs = std::filesystem;

// The Stroop task for twelve seconds: a new coloured word every second or so.
const std::string kStroop = std::string(e2e::kToMenu) + "press Stroop\nwaitfor scene 30 (Stroop)\npress Start\nwait 12\n";

// Everything the program printed from the training's start on: the screens, whose words, inks,
// scores and times the draws and the band decide.
std::string FromStart(const std::string& output) {
    const auto at = output.find("> press Start");
    return at == std::string::npos ? std::string() : output.substr(at);
}

std::vector<std::string> Words(const std::string& output) {
    std::vector<std::string> words;
    const std::regex word("\\n  ((빨강|노랑|파랑|초록)  \\(in [a-z]+\\))\\n");
    for (std::sregex_iterator it(output.begin(), output.end(), word), end; it != end; ++it) words.push_back((*it)[1]);
    return words;
}

class LaunchSeedTest : public AppJourneyTest {
protected:
    // Each launch is a first start, in a data folder of its own.
    int Launch(const std::vector<std::string>& extra = {}) {
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        return RunApp(kStroop, extra);
    }
};

TEST_F(LaunchSeedTest, UnseededLaunchesDrawDifferentlyAndSeededOnesRepeat) {
    ASSERT_TRUE(server->SeedDemoAccount());
    std::vector<std::string> runs;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Launch(), 0) << output;
        runs.push_back(FromStart(output));
        ASSERT_GE(Words(output).size(), 5u) << output;
    }
    EXPECT_NE(Words(runs[0]), Words(runs[1])) << runs[0];

    runs.clear();
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Launch({"--seed", "4242"}), 0) << output;
        runs.push_back(FromStart(output));
    }
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
