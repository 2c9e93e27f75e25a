// The planet order game on the virtual clock: the show with each planet's display time taken
// from the score at that moment, the answer phase on the shuffled buttons, the sequence length
// after right and wrong rounds, the draw, and clicks outside the answer phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/eeg/planet/ChosenPlanetBoxController.h"
#include "games/eeg/planet/PlanetButtonController.h"
#include "games/eeg/planet/PlanetController.h"
#include "games/eeg/planet/PlanetSceneManager.h"
#include "games/eeg/GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/PlanetSceneAsset.h"

using platform::GameObject;

namespace {

// Plays the planet game through its buttons and checks PlanetSceneManager at set times.
// OpenAndStart sets the score and notes the start, and RunTo counts from there. A round shows its
// planets one after another and then opens the answer phase; Sequence reads the expected order
// from the boxes and Answer presses the matching buttons. Presses count only while Answering()
// holds, so a test has to wait for it before calling Answer.
class PlanetTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Register(PlanetSceneAsset::kBuildIndex, PlanetSceneAsset::kName, &PlanetSceneAsset::Build);
    }
    PlanetSceneManager* OpenAndStart(double score) {
        // Set before the scene opens, so that the first planet already gets its display time from
        // this score.
        band->curScore = score;
        PlanetSceneManager* m = OpenScene<PlanetSceneManager>(PlanetSceneAsset::kBuildIndex);
        EXPECT_NE(m, nullptr);
        EXPECT_TRUE(PressStart());
        start = Now();
        return m;
    }
    // Counts from start, so waits do not add up errors; dt has to lie ahead of the current time.
    void RunTo(double dt) { RunFor(start + dt - Now()); }
    bool RunUntil(const std::function<bool()>& p, double maxSeconds = 60) { return engine().RunUntil(p, maxSeconds); }

    // Gives nullptr when the scene has no Planets object.
    static GameObject* PlanetObj(int n) { return GameObject::Find("Planets") ? BasicObject::getChildObject(GameObject::Find("Planets"), "Planet" + std::to_string(n)) : nullptr; }
    // Finds the button by name, so the shuffled places do not matter.
    static bool PressPlanet(int n) { return Press("PlanetButton" + std::to_string(n)); }
    // The planets a round expects, in order.
    static std::vector<int> Sequence(PlanetSceneManager* m) {
        // Takes the first iCurPlanetCnt boxes only; the boxes behind them hold planet numbers too,
        // but are not part of the round.
        std::vector<int> out;
        for (int i = 0; i < m->iCurPlanetCnt; ++i) out.push_back(m->Box(i)->GetPlanetNum());
        return out;
    }
    // Answers the open round: right, or with the planet after the expected one at `wrongAt`.
    static void Answer(PlanetSceneManager* m, int wrongAt = -1) {
        // Copied before the first press, because the last press ends the round and may change
        // iCurPlanetCnt at once.
        const std::vector<int> seq = Sequence(m);
        // A wrong answer is the next planet number, wrapping from 8 to 0, so it always differs
        // from the expected one. The default wrongAt of -1 matches no index, which makes every
        // answer right.
        for (int i = 0; i < static_cast<int>(seq.size()); ++i)
            ASSERT_TRUE(PressPlanet(i == wrongAt ? (seq[static_cast<std::size_t>(i)] + 1) % 9 : seq[static_cast<std::size_t>(i)]));
    }

    double start = 0;
};

TEST_F(PlanetTest, BeforeTheStartTheAnswerRowIsHiddenAndTheButtonsKnowTheirPlanets) {
    PlanetSceneManager* m = OpenScene<PlanetSceneManager>(PlanetSceneAsset::kBuildIndex);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->trainName, "VEK-Planet");
    ASSERT_NE(m->planetButtonsPanel.get(), nullptr);
    ASSERT_NE(m->chosenPlanetsPanel.get(), nullptr);
    EXPECT_FALSE(m->chosenPlanetsPanel->activeSelf());
    ASSERT_EQ(m->planetButtonPos.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(m->chosenBoxes[static_cast<std::size_t>(i)]->activeSelf());
        auto* c = m->planetButtons[static_cast<std::size_t>(i)]->GetComponent<PlanetButtonController>();
        EXPECT_EQ(c->iPlanetNum, i);
        // The places are noted before any shuffle, so here each button still sits at its own.
        EXPECT_EQ(m->planetButtonPos[static_cast<std::size_t>(i)], m->planetButtons[static_cast<std::size_t>(i)]->transform().localPosition);
        // Looks at a different sprite in each box, so the nine boxes together cover the nine
        // planets.
        EXPECT_NE(m->Box(i)->planetSprites[static_cast<std::size_t>(i)], nullptr);
        EXPECT_FALSE(PlanetObj(i)->activeSelf());
    }
    EXPECT_FALSE(m->Answering());
}

TEST_F(PlanetTest, TheFirstRoundShowsTwoPlanetsOneByOneThenOpensTheAnswers) {
    PlanetSceneManager* m = OpenAndStart(0.0);
    EXPECT_EQ(m->iCurPlanetCnt, 2);
    // Two boxes, centred 120 apart, with their question marks.
    EXPECT_TRUE(m->chosenBoxes[0]->activeSelf());
    EXPECT_TRUE(m->chosenBoxes[1]->activeSelf());
    EXPECT_FALSE(m->chosenBoxes[2]->activeSelf());
    // For two boxes the x values are 120 * i - 60, that is -60 and 60.
    EXPECT_EQ(m->chosenBoxes[0]->transform().localPosition, platform::Vector3(-60, 70, 0));
    EXPECT_EQ(m->chosenBoxes[1]->transform().localPosition, platform::Vector3(60, 70, 0));
    EXPECT_TRUE(m->Box(0)->questionMark->activeSelf());
    EXPECT_FALSE(m->chosenPlanetsPanel->activeSelf());
    // The buttons keep their planets; their places are the noted ones, shuffled.
    std::multiset<std::pair<float, float>> places, noted;
    for (int i = 0; i < 9; ++i) {
        const platform::Vector3 p = m->planetButtons[static_cast<std::size_t>(i)]->transform().localPosition;
        places.insert({p.x, p.y});
        noted.insert({m->planetButtonPos[static_cast<std::size_t>(i)].x, m->planetButtonPos[static_cast<std::size_t>(i)].y});
        EXPECT_FALSE(m->planetButtons[static_cast<std::size_t>(i)]->GetComponent<platform::Button>()->interactable);
    }
    EXPECT_EQ(places, noted);
    RunTo(0.6);
    EXPECT_EQ(m->buttons->GetComponent<platform::RectTransform>()->anchoredPosition, platform::Vector2(0, 0));

    const std::vector<int> seq = Sequence(m);
    RunTo(1.01);
    EXPECT_TRUE(PlanetObj(seq[0])->activeSelf());
    EXPECT_FALSE(PressPlanet(seq[0]));  // no answer while the show runs
    // Calls the manager directly, past the disabled button, to show that it refuses an early
    // answer by itself.
    m->ButtonClicked(seq[0]);
    EXPECT_EQ(m->iCurCheckOrder, 0);
    EXPECT_EQ(m->Box(0)->GetCorrectPoint(), 0);
    // At score 0 a planet shows for 0.5 s and a pause of 1 s follows: the first is gone at 1.5 s,
    // the second shows from 2.5 to 3.0 s, and the answers open at 4.0 s. The checks sit 0.01 s
    // around these changes.
    RunTo(1.49);
    EXPECT_TRUE(PlanetObj(seq[0])->activeSelf());
    RunTo(1.51);
    EXPECT_FALSE(PlanetObj(seq[0])->activeSelf());
    RunTo(2.49);
    EXPECT_FALSE(m->Answering());
    RunTo(2.51);
    EXPECT_TRUE(PlanetObj(seq[1])->activeSelf());
    RunTo(3.01);
    EXPECT_FALSE(PlanetObj(seq[1])->activeSelf());
    RunTo(3.99);
    EXPECT_FALSE(m->Answering());
    RunTo(4.01);
    EXPECT_TRUE(m->Answering());
    EXPECT_TRUE(m->chosenPlanetsPanel->activeSelf());
    EXPECT_TRUE(m->planetButtonsPanel->activeSelf());
    EXPECT_TRUE(m->planetButtons[0]->GetComponent<platform::Button>()->interactable);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
}

TEST_F(PlanetTest, EachPlanetsDisplayTimeComesFromTheScoreWhenItShows) {
    struct Case {
        bool bandLess;
        double score;
        double seconds;
    };
    // Without a band the top score 5.0 counts for nothing and gives the shortest time, the same as
    // score 0.
    for (const Case& c : {Case{false, 0.0, 0.5}, Case{true, 5.0, 0.5}, Case{false, 3.0, 1.0}, Case{false, 4.2, 1.5},
                          Case{false, 1.5, 0.75}}) {
        SCOPED_TRACE(c.score);
        BasicObject::bTesting = c.bandLess;
        PlanetSceneManager* m = OpenAndStart(c.score);
        GameObject* first = PlanetObj(Sequence(m)[0]);
        ASSERT_TRUE(RunUntil([&] { return first->activeSelf(); }));
        // Measured from the frame in which the planet appears, so the lead-in before it does not
        // count.
        const double shown = Now();
        ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }));
        EXPECT_NEAR(Now() - shown, c.seconds, 1e-6);
    }
    // Turned off again for the second part, which needs the band's score to be read.
    BasicObject::bTesting = false;

    // Taken anew for each planet: 0 at the first one, 4.2 at the second.
    PlanetSceneManager* m = OpenAndStart(0.0);
    const std::vector<int> seq = Sequence(m);
    RunTo(1.01);
    band->curScore = 4.2;  // read at tick 2, before the second planet shows at 2.5 s
    RunTo(2.51);
    EXPECT_TRUE(PlanetObj(seq[1])->activeSelf());
    // At 4.2 the planet stays for 1.5 s, from 2.5 to 4.0 s; with the score of the first planet it
    // would have gone at 3.0 s.
    RunTo(3.99);
    EXPECT_TRUE(PlanetObj(seq[1])->activeSelf());
    RunTo(4.01);
    EXPECT_FALSE(PlanetObj(seq[1])->activeSelf());
}

TEST_F(PlanetTest, AShownPlanetSpinsAndStopsWhenHidden) {
    // A score of 4.2 keeps the planet up for 1.5 s, which leaves room for the full second of
    // spinning measured below.
    PlanetSceneManager* m = OpenAndStart(4.2);
    GameObject* first = PlanetObj(Sequence(m)[0]);
    auto* planet = first->GetComponent<PlanetController>();
    ASSERT_TRUE(RunUntil([&] { return first->activeSelf(); }));
    const platform::Vector3 p = first->transform().localPosition;
    EXPECT_GE(p.x, planet->fMinX);
    EXPECT_LE(p.x, planet->fMaxX);
    EXPECT_GE(p.y, planet->fMinY);
    EXPECT_LE(p.y, planet->fMaxY);
    EXPECT_EQ(p.z, 0.0f);
    const float size = first->transform().localScale.x;
    EXPECT_GE(size, 0.5f);
    EXPECT_LE(size, 1.0f);
    RunFor(1.0);  // a fortieth of a turn
    // 360 / 40 is 9 degrees in one second, counted from the moment the planet shows.
    EXPECT_NEAR(first->transform().eulerAngles().y, 9.0f, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }));
    // A copy of the rotation, to compare with after another second in which the hidden planet must
    // not turn.
    const platform::Quaternion stopped = first->transform().rotation();
    RunFor(1.0);
    EXPECT_EQ(first->transform().rotation(), stopped);
}

TEST_F(PlanetTest, RightRoundsGrowTheSequenceWrongOnesRepeatItAndNineGoesBackToTwo) {
    PlanetSceneManager* m = OpenAndStart(0.0);
    ASSERT_TRUE(RunUntil([&] { return m->Answering(); }));
    // The first answer is right and the second wrong, so one box turns blue and the other red.
    Answer(m, 1);
    EXPECT_TRUE(m->Box(0)->blueBg->activeSelf());
    EXPECT_TRUE(m->Box(1)->redBg->activeSelf());
    EXPECT_TRUE(m->Box(1)->planetImage->gameObject()->activeSelf());
    EXPECT_FALSE(m->Box(1)->questionMark->activeSelf());
    // The last answer closes the phase within the same press, without waiting for a frame.
    EXPECT_FALSE(m->Answering());
    EXPECT_EQ(m->iCurPlanetCnt, 2);
    // The filled boxes stay on view 1.5 s, then the next round of two begins.
    const double filled = Now();
    RunFor(1.49);
    EXPECT_TRUE(m->Box(1)->redBg->activeSelf());
    RunFor(filled + 1.51 - Now());
    EXPECT_FALSE(m->Box(1)->redBg->activeSelf());
    EXPECT_FALSE(m->chosenBoxes[2]->activeSelf());

    // Each right round adds one planet, so the loop passes through every length from 2 to 9.
    for (int n = 2; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // Even nine planets at 1.5 s each take only 13.5 s, well inside the 60 s limit.
        ASSERT_TRUE(RunUntil([&] { return m->Answering(); }));
        ASSERT_EQ(m->iCurPlanetCnt, n);
        // The row stays centred for any length: three boxes stand at -120, 0 and 120, nine run
        // from -480 to 480.
        for (int i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(m->chosenBoxes[static_cast<std::size_t>(i)]->transform().localPosition.x,
                            120.0f * static_cast<float>(i) - 60.0f * static_cast<float>(n - 1));
        Answer(m);
    }
    // The length goes back to 2 as soon as the ninth answer is in, before the next round is laid
    // out.
    EXPECT_EQ(m->iCurPlanetCnt, 2);
    ASSERT_TRUE(RunUntil([&] { return m->Answering(); }));
    EXPECT_FALSE(m->chosenBoxes[2]->activeSelf());
}

TEST_F(PlanetTest, NeighboursOfASequenceAreNeverTheSamePlanet) {
    PlanetSceneManager* m = OpenAndStart(0.0);
    int firstEqualsThird = 0;
    for (int round = 0; round < 200; ++round) {
        // Called directly, without running the clock, as only the drawn numbers matter here.
        m->StartNewRound();
        // Goes through all nine boxes, not just the ones the current round uses.
        for (int i = 1; i < 9; ++i) ASSERT_NE(m->Box(i)->GetPlanetNum(), m->Box(i - 1)->GetPlanetNum());
        firstEqualsThird += m->Box(0)->GetPlanetNum() == m->Box(2)->GetPlanetNum();
        for (int i = 0; i < 9; ++i) {
            EXPECT_GE(m->Box(i)->GetPlanetNum(), 0);
            EXPECT_LT(m->Box(i)->GetPlanetNum(), 9);
        }
    }
    // Only neighbours have to differ, so a planet may come back after another one. A draw without
    // any repeats would pass the checks above and fail here.
    EXPECT_GT(firstEqualsThird, 0);
}

}  // namespace
