// Games played by reading the screen, as a trainee at a terminal plays them: a first seeded run
// shows what there is to see, and a second run with the same seed answers from what the first
// one listed and reads the outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/AppJourneyFixture.h"

namespace fs = std::filesystem;
using e2e::kToMenu;

namespace {

const std::vector<std::string> kSeed = {"--seed", "5"};

// The screens of a run, in the order they were printed.
std::vector<std::string> Screens(const std::string& output) {
    std::vector<std::string> screens;
    for (std::size_t at = output.find("== scene"); at != std::string::npos;) {
        const std::size_t next = output.find("== scene", at + 1);
        screens.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return screens;
}

std::vector<std::string> Split(const std::string& s, const std::string& by) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t end = s.find(by, at);
        parts.push_back(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return parts;
        at = end + by.size();
    }
}

class ScreenJourneyTest : public e2e::AppJourneyTest {
protected:
    // Runs a script from a first start with the journeys' seed.
    int Run(const std::string& script) {
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        return RunApp(script, kSeed);
    }
};

// The planet game shows a sequence of planets one by one, then the trainee repeats it on the
// planet buttons, each of which shows its planet's picture.
TEST_F(ScreenJourneyTest, ThePlanetSequenceReadFromTheScreenIsAnsweredRight) {
    ASSERT_TRUE(server->SeedDemoAccount());
    const std::string toAnswers =
        std::string(kToMenu) + "press Planet\nwaitfor scene 16 (PlanetOrder)\npress Start\nwaitfor ChosenBox0 at\n";
    ASSERT_EQ(Run(toAnswers + "show\n"), 0) << output;

    // The planets shown, in order: a planet's line comes and goes.
    std::vector<std::string> shown;
    std::string last;
    const std::regex planet("\\n  Planet\\d \\((p\\d\\d)");
    for (const std::string& screen : Screens(output.substr(output.find("> press Start")))) {
        std::smatch m;
        const std::string now = std::regex_search(screen, m, planet) ? m[1].str() : "";
        if (!now.empty() && now != last) shown.push_back(now);
        last = now;
    }
    ASSERT_EQ(shown.size(), 2u) << output;  // the first round shows two
    // Each planet's button, by the picture it shows.
    const std::string answers = output.substr(output.rfind("> show"));
    std::string presses;
    for (const std::string& p : shown) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(answers, m, std::regex("\\[\\d+\\] (PlanetButton\\d)  on " + p + "\\n"))) << answers;
        presses += "press " + m[1].str() + "\n";
    }

    // All right, the next round is one planet longer: its third box shows.
    ASSERT_EQ(Run(toAnswers + presses + "show\nwaitfor ChosenBox2 at\n"), 0) << output;
    const std::string outcome = output.substr(output.rfind("> show"));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(std::regex_search(outcome, std::regex("\\n  ChosenBox" + std::to_string(i) +
                                                          " at \\d+ \\d+: BG_Gray, BG_Blue, Planet \\(" + shown[i] + "\\)\\n")))
            << outcome;
    EXPECT_EQ(outcome.find("BG_Red"), std::string::npos) << outcome;
}

// In the d2 grid the trainee clicks every block that looks exactly like the sample mark: the
// same letter with its dashes in the same places.
TEST_F(ScreenJourneyTest, TheD2GridBlocksAlikeToTheSampleAreFoundByReadingTheScreen) {
    ASSERT_TRUE(server->SeedDemoAccount());
    const std::string toSet =
        std::string(kToMenu) + "press d2 grid\nwaitfor scene 33 (D2Grid)\npress Start\nwaitfor SampleMark at\n";
    ASSERT_EQ(Run(toSet + "show\n"), 0) << output;
    const std::string screen = output.substr(output.rfind("> show"));

    std::smatch m;
    ASSERT_TRUE(std::regex_search(screen, m, std::regex("\\n  SampleMark at \\d+ \\d+: ([^\\n]+)\\n"))) << screen;
    const std::vector<std::string> sample = Split(m[1].str(), ", ");
    std::vector<std::string> alike;
    int blocks = 0;
    const std::regex block("  \\[(\\d+)\\] ([dpbq](  .*)?)");
    for (const std::string& line : Split(screen, "\n"))
        if (std::regex_match(line, m, block)) {
            ++blocks;
            if (Split(m[2].str(), "  ") == sample) alike.push_back(m[1].str());
        }
    ASSERT_EQ(blocks, 16) << screen;  // the 4 x 4 grid
    ASSERT_FALSE(alike.empty()) << screen;  // at least the copy of the sample

    std::string clicks;
    for (const std::string& n : alike) clicks += n + "\n";
    ASSERT_EQ(Run(toSet + clicks + "show\n"), 0) << output;
    const std::string outcome = output.substr(output.rfind("> show"));
    for (const std::string& n : alike)
        EXPECT_TRUE(std::regex_search(outcome, std::regex("\\n  \\[" + n + "\\] [^\\n]*  on light blue\\n"))) << outcome;
    EXPECT_EQ(outcome.find("on pink"), std::string::npos) << outcome;  // no wrong click
    // The last one found ends the set at once: the scoreboard counts every click right.
    EXPECT_NE(outcome.find("\n  correctCnt : " + std::to_string(alike.size()) + "\n"), std::string::npos) << outcome;
    EXPECT_NE(outcome.find("\n  wrongCnt : 0\n"), std::string::npos) << outcome;
}

}  // namespace
