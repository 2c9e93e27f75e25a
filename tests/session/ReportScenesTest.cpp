/*
 * Opens the training report, the mental-state graph and the bars of band change, and compares
 * their texts and geometry with values worked out by hand. Input comes by two ways: a real
 * training run in scene 40 that fills the shared results, or a test that writes info,
 * BasicSceneManager or the band's rates directly. Both must be finished before Open, as the
 * managers build their display while the scene starts. The reports read shared results without
 * changing them, so opening one again gives the same numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/NumberFormat.h"
#include "platform/ui/Image.h"
#include "scenes/MentalReportSceneAsset.h"
#include "scenes/RocSceneAsset.h"
#include "scenes/TrainReportSceneAsset.h"
#include "session/MentalReportSceneManager.h"
#include "session/RocSceneManager.h"
#include "session/TrainReportSceneManager.h"
#include "session/ExtraFixture.h"

using namespace platform;

namespace {

class ReportScenesTest : public ExtraFixture {
protected:
    // Indexes 2 to 4 hold the reports; the tests that train register their own scene at 40.
    void SetUp() override {
        ExtraFixture::SetUp();
        engine().RegisterScene(2, "MentalReport", &MentalReportSceneAsset::Build);
        engine().RegisterScene(3, "TrainReport", &TrainReportSceneAsset::Build);
        engine().RegisterScene(4, "Roc", &RocSceneAsset::Build);
    }

    // The dots of the mental-state graph, in the order drawn.
    static std::vector<GameObject*> Dots() {
        std::vector<GameObject*> out;
        GameObject* parent = Obj("MentalDots");
        for (int i = 0; parent && i < parent->childCount(); ++i) out.push_back(parent->GetChild(i));
        return out;
    }
    // The time markers (the scene's own scale labels "VerMetric" left out).
    static std::vector<GameObject*> Markers() {
        std::vector<GameObject*> out;
        GameObject* parent = Obj("Metric");
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->GetChild(i)->name != "VerMetric") out.push_back(parent->GetChild(i));
        return out;
    }
    static std::string MarkerText(GameObject* marker) {
        return BasicObject::getChildObject(marker, "MetricText")->GetComponent<Text>()->text;
    }
    // The points and the trained seconds are separate values, and a real training can leave them
    // different, as 300 and 301 after a countdown. Callers here pass matching numbers and do so
    // before opening the graph.
    void SetPoints(const std::vector<double>& points, int trained) {
        info->mentalPoints = points;
        BasicSceneManager::iActualTrainSec = trained;
    }
};

TEST_F(ReportScenesTest, TrainingReportShowsTheTrainingJustRunAndOpensTheServerReport) {
    RegisterTrainScene(40, {.minutesDropdown = false});
    BasicObject::userId = "u01";
    BasicObject::trainingLevel = 3;
    BasicObject::trainingProtocol = 2;
    auto* m = OpenTrainScene(40);
    ASSERT_TRUE(Press("StartButton"));
    // Ten full seconds at 2.5 give at least 25.0. Mental state 12 lies between 0 and 20, the
    // yellow band.
    band->curScore = 2.5;
    band->curMentalState = 12;
    RunFor(10.5);
    m->AddScore(30);
    // The wall clock is moved separately from the simulated seconds: 14:05:09 plus 20 min 2 s is
    // the 14:25:11 expected below, with nothing added for the 10.5 s run.
    AdvanceWallClock(20 * 60 + 2);
    m->StopButtonClicked();
    RunFor(2);
    // Taken after the two seconds that follow the stop, so it is the final total that both
    // openings of the report must show.
    const double sum = BasicSceneManager::sumBrainScore;
    EXPECT_GE(sum, 25.0);

    Open<TrainReportSceneManager>(3);
    EXPECT_EQ(TextOf("ProtocolText"), "SMR");
    EXPECT_EQ(TextOf("TrainLevelText"), "3");
    EXPECT_EQ(TextOf("TotalScoreText"), NumberFormat::N2(sum));
    EXPECT_EQ(TextOf("PercentScoreText"), NumberFormat::N2(BasicSceneManager::percentBrainScore) + "%");
    EXPECT_EQ(TextOf("PercentScoreText"), "25.00%");  // the fake band's 10 x 25 / 10 s
    EXPECT_EQ(TextOf("GameScoreText"), "30");
    EXPECT_EQ(TextOf("TrainTimeText"), "14:05:09 ~ 14:25:11");

    ASSERT_TRUE(Press("ServerReportButton"));
    auto calls = host->CallsTo("OpenServerReport");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"u01"});

    // The report changes nothing: opened again, it reads the same.
    ASSERT_TRUE(Press("MentalReportButton"));
    RunFrames(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), 2);
    // The graph holds the training's seconds: one yellow dot each (mental state 12).
    const auto dots = Dots();
    // Trained seconds, stored points and drawn dots agree in number for a training stopped by
    // hand.
    EXPECT_EQ(dots.size(), static_cast<std::size_t>(BasicSceneManager::iActualTrainSec));
    EXPECT_EQ(dots.size(), info->mentalPoints.size());
    EXPECT_EQ(TextOf("YellowSumText"), "100.00%");
    Open<TrainReportSceneManager>(3);
    EXPECT_EQ(TextOf("TotalScoreText"), NumberFormat::N2(sum));
}

TEST_F(ReportScenesTest, TrainingReportOfACountdownShowsTheTotalThatWasUploaded) {
    // The countdown ends inside tick 300; that tick and the one after the completion still
    // run. The uploaded score covers the 299 seconds before the end step, like the percent.
    RegisterTrainScene(40);
    OpenTrainScene(40);
    ASSERT_TRUE(Press("StartButton"));
    band->curScore = 2.5;
    RunFor(300.75);  // the completion, with the upload
    // The upload has happened once by now, before the late tick of the next two seconds.
    ASSERT_EQ(server->sent.size(), 1u);
    // 299 seconds x 2.5 = 747.50; counting the score of all 301 ticks would give 752.50.
    EXPECT_EQ(info->sumScoreStr, "747.50");
    EXPECT_EQ(info->mentalPoints.size(), 300u);  // one mental state per second of the countdown
    RunFor(2);

    // What is sent and counted stays as it was: a level second and an actual second per tick.
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 301);
    EXPECT_EQ(info->nf_level_2, 301);
    EXPECT_EQ(info->sumScoreStr, "747.50");
    Open<TrainReportSceneManager>(3);
    EXPECT_EQ(TextOf("TotalScoreText"), info->sumScoreStr);
    EXPECT_EQ(TextOf("PercentScoreText"), info->perScoreStr + "%");
    EXPECT_EQ(TextOf("PercentScoreText"), "25.00%");  // 747.5 over 299 s
}

TEST_F(ReportScenesTest, ServerReportButtonShowsOnlyInTheBuildWithoutEdition) {
    struct Case {
        bool xv, gravind, qrv, shown;
    };
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false},
                         Case{false, true, false, false}, Case{false, false, true, false}}) {
        // Edition flags are static, so each case writes all three and none is left over from the
        // case before.
        BasicObject::bXvVersion = c.xv;
        BasicObject::bGravindVersion = c.gravind;
        BasicObject::bQrvVersion = c.qrv;
        Open<TrainReportSceneManager>(3);
        EXPECT_EQ(Shown("ServerReportButton"), c.shown) << c.xv << c.gravind << c.qrv;
    }
}

TEST_F(ReportScenesTest, TrainingReportBeforeAnyTrainingShowsZerosAndNoTime) {
    // With no trained second the percent must still come out as a number, 0.00, and the time text
    // stays empty instead of showing a bare separator.
    auto* m = Open<TrainReportSceneManager>(3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(TextOf("TotalScoreText"), "0.00");
    EXPECT_EQ(TextOf("PercentScoreText"), "0.00%");
    EXPECT_EQ(TextOf("GameScoreText"), "0");
    EXPECT_EQ(TextOf("TrainTimeText"), "");
    // Nobody signed in: no report page is asked for.
    LogCapture log;
    // Called directly on the manager; both the missing host call and the log message show that the
    // request stopped early.
    m->ServerReportButtonClicked();
    EXPECT_TRUE(host->CallsTo("OpenServerReport").empty());
    EXPECT_TRUE(log.Contains("nobody is signed in"));
}

TEST_F(ReportScenesTest, MentalGraphPlacesOneDotPerSecondColouredByBand) {
    // Band edges: -0.01 red, 0 yellow, 20 green, 40 blue; -20 bottom edge, 50 top edge.
    const std::vector<double> values = {-0.01, 0, 19.99, 20, 39.99, 40, -20, 50};
    SetPoints(values, static_cast<int>(values.size()));
    auto* m = Open<MentalReportSceneManager>(2);
    ASSERT_NE(m, nullptr);

    // The graph is 80 % of the 1920 canvas, 1536 wide, and 560 high. Eight seconds give steps of
    // 192.
    const float c = 0.8f * 1920.0f, d = 560.0f;
    EXPECT_FLOAT_EQ(Rect("GraphBackground")->sizeDelta.x, c);
    EXPECT_FLOAT_EQ(m->secUnitWidth, c / 8.0f);
    const Color red = Color::FromBytes(255, 0, 0), yellow = Color::FromBytes(255, 235, 4),
                green = Color::FromBytes(0, 255, 0), blue = Color::FromBytes(0, 0, 255);
    const Color expected[] = {red, yellow, yellow, green, green, blue, red, blue};
    auto dots = Dots();
    ASSERT_EQ(dots.size(), values.size());
    for (std::size_t n = 0; n < dots.size(); ++n) {
        auto* rt = dots[n]->GetComponent<RectTransform>();
        // Positions count from the centre: the first dot is at 192 - 768 = -576. The height spans
        // 70 units from -20 to 50, so one unit is 8 and the value 20 lies at 8 x 40 - 280 = 40.
        EXPECT_NEAR(rt->anchoredPosition.x, c / 8.0f * static_cast<float>(n + 1) - c / 2, 1e-3) << n;
        EXPECT_NEAR(rt->anchoredPosition.y, d / 70.0 * (values[n] + 20.0) - d / 2.0, 1e-3) << n;
        // The dot size scales with the canvas height: 16 x 1080 / 768 = 22.5.
        EXPECT_FLOAT_EQ(rt->sizeDelta.x, 16.0f * 1080.0f / 768.0f);
        EXPECT_TRUE(dots[n]->GetComponent<Image>()->color == expected[n]) << n;
        EXPECT_TRUE(dots[n]->activeInHierarchy());
    }
    // The last second sits on the right edge, -20 on the bottom and 50 on the top edge.
    EXPECT_NEAR(dots[7]->GetComponent<RectTransform>()->anchoredPosition.x, c / 2, 1e-3);
    EXPECT_NEAR(dots[6]->GetComponent<RectTransform>()->anchoredPosition.y, -d / 2, 1e-3);
    EXPECT_NEAR(dots[7]->GetComponent<RectTransform>()->anchoredPosition.y, d / 2, 1e-3);

    // Shares are counted by dots, two of eight for each colour.
    EXPECT_EQ(TextOf("RedSumText"), "25.00%");
    EXPECT_EQ(TextOf("YellowSumText"), "25.00%");
    EXPECT_EQ(TextOf("GreenSumText"), "25.00%");
    EXPECT_EQ(TextOf("BlueSumText"), "25.00%");
    EXPECT_FLOAT_EQ(Rect("BlueSumText")->anchoredPosition.x, c / 2);
    // The scene's grid follows the new width.
    Obj("GraphBackground")->ForEachInTree([&](GameObject* g) {
        // The grid bars end 2 short of the graph width, at 1534. The scale labels sit 40 inside
        // its left edge, at -728.
        if (g->name == "horBar") {
            EXPECT_FLOAT_EQ(g->GetComponent<RectTransform>()->sizeDelta.x, c - 2);
        }
    });
    EXPECT_FLOAT_EQ(Rect("VerMetric")->anchoredPosition.x, -c / 2 + 40);
}

TEST_F(ReportScenesTest, MentalGraphSharesAndTimeMarkersOfLongTrainings) {
    // Ten minutes, a quarter of them red: markers every 60 s, the last one without its image.
    std::vector<double> values(600, 30.0);
    // Every fourth second is red, 150 of 600; the other 450 at 30 are green.
    for (int i = 0; i < 150; ++i) values[static_cast<std::size_t>(i * 4)] = -5;
    SetPoints(values, 600);
    Open<MentalReportSceneManager>(2);
    EXPECT_EQ(TextOf("RedSumText"), "25.00%");
    EXPECT_EQ(TextOf("GreenSumText"), "75.00%");
    EXPECT_EQ(TextOf("YellowSumText"), "0.00%");
    auto markers = Markers();
    ASSERT_EQ(markers.size(), 10u);
    for (std::size_t k = 0; k < markers.size(); ++k) {
        EXPECT_EQ(MarkerText(markers[k]), std::to_string(60 * (k + 1)));
        EXPECT_FLOAT_EQ(markers[k]->GetComponent<RectTransform>()->anchoredPosition.y, -26.2f);
        // The tenth marker falls on second 600, the very end of the graph, and keeps its text but
        // not its image.
        EXPECT_EQ(markers[k]->GetComponent<Image>()->enabled(), k + 1 < markers.size()) << k;
    }

    // Twenty-five minutes: every 120 s.
    SetPoints(std::vector<double>(1500, 10.0), 1500);
    Open<MentalReportSceneManager>(2);
    markers = Markers();
    // 1500 / 120 = 12.5, so twelve markers fit. The last, at 1440, lies before the end and
    // therefore keeps its image.
    ASSERT_EQ(markers.size(), 12u);
    EXPECT_EQ(MarkerText(markers.front()), "120");
    EXPECT_EQ(MarkerText(markers.back()), "1440");
    EXPECT_TRUE(markers.back()->GetComponent<Image>()->enabled());

    // The step grows with the length: 1199 s still uses 60 and 2399 s still 120, while one second
    // separates 180 at 3599 from 240 at 3600.
    EXPECT_EQ(MentalReportSceneManager::MarkerInterval(1199), 60);
    EXPECT_EQ(MentalReportSceneManager::MarkerInterval(2399), 120);
    EXPECT_EQ(MentalReportSceneManager::MarkerInterval(3599), 180);
    EXPECT_EQ(MentalReportSceneManager::MarkerInterval(3600), 240);
}

TEST_F(ReportScenesTest, MentalGraphWithoutATrainedSecondDrawsNothing) {
    SetPoints({}, 0);
    auto* m = Open<MentalReportSceneManager>(2);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Dots().empty());
    EXPECT_TRUE(Markers().empty());
    // The step width is exactly 0 rather than the result of a division by no seconds, and the
    // shares below follow the same rule.
    EXPECT_EQ(m->secUnitWidth, 0.0f);
    for (const char* name : {"RedSumText", "YellowSumText", "GreenSumText", "BlueSumText"})
        EXPECT_EQ(TextOf(name), "0.00%") << name;
}

TEST_F(ReportScenesTest, BandChangeBarsShowEachChannelsFinalRateOfChange) {
    // Channel 1 is the left bar, channel 2 the right; alpha is band 11, SMR 4, low beta 5, high beta 7.
    xband->roc = {{{1, 0}, 75}, {{2, 0}, -3.9}, {{1, 11}, -12.7}, {{2, 11}, 50}, {{1, 4}, 25}, {{2, 7}, -80}};
    Open<RocSceneManager>(4);
    struct Case {
        const char* bar;
        float width;
        const char* label;
        bool turned;
    };
    // A bar is 6 wide per percent and stops at 300: 3.9 gives 23.4 and 12.7 gives 76.2, while 50
    // just reaches the limit and 75 or 80 are cut to it. The label drops the decimals toward zero,
    // so -3.9 reads -3, and it shows the uncut rate.
    const Case cases[] = {
        {"DeltaBarL", 300, "(75%)", false},  {"DeltaBarR", 23.4f, "(-3%)", true}, {"AlphaBarL", 76.2f, "(-12%)", true},
        {"AlphaBarR", 300, "(50%)", false},  {"SMRBarL", 150, "(25%)", false},    {"SMRBarR", 0, "(0%)", false},
        {"HiBetaBarR", 300, "(-80%)", true}, {"ThetaBarL", 0, "(0%)", false},     {"LoBetaBarR", 0, "(0%)", false},
    };
    for (const Case& c : cases) {
        GameObject* bar = Obj(c.bar);
        ASSERT_NE(bar, nullptr) << c.bar;
        EXPECT_NEAR(bar->GetComponent<RectTransform>()->sizeDelta.x, c.width, 1e-3) << c.bar;
        auto* label = BasicObject::getChildObject(bar, "PercentageStr")->GetComponent<Text>();
        EXPECT_EQ(label->text, c.label) << c.bar;
        // A half turn may be reported as 180 or -180, so the sign is dropped.
        const float yaw = std::fabs(bar->transform().localEulerAngles().y);
        EXPECT_NEAR(yaw, c.turned ? 180.0f : 0.0f, 1e-3) << c.bar;
        // The label turns with a turned bar, so that it reads the right way.
        EXPECT_NEAR(label->gameObject()->transform().eulerAngles().y, 0.0f, 1e-3) << c.bar;
        // Red marks a falling rate, the same cases in which the bar is turned.
        EXPECT_EQ(label->color == Color::FromBytes(255, 0, 0), c.turned) << c.bar;
    }
}

TEST_F(ReportScenesTest, BandChangeBarsReadZeroInBandlessMode) {
    // Outside this mode these rates would make DeltaBarL 240 wide and LoBetaBarR 120, so the zeros
    // below come from the mode and not from missing data. ThetaBarR has no rate at all.
    xband->roc = {{{1, 0}, 40}, {{2, 5}, -20}};
    BasicObject::bTesting = true;
    Open<RocSceneManager>(4);
    for (const char* bar : {"DeltaBarL", "LoBetaBarR", "ThetaBarR"}) {
        EXPECT_EQ(Rect(bar)->sizeDelta.x, 0.0f) << bar;
        EXPECT_EQ(BasicObject::getChildObject(Obj(bar), "PercentageStr")->GetComponent<Text>()->text, "(0%)");
    }
}

}  // namespace
