/*
 * Drives the brain check through its scenes on simulated time: runs of sixty one-second checks,
 * then a result that offers a training protocol. The tests set validity and score on the fake
 * band, let RunFor and RunFrames carry the manager forward, then look at tiles, texts, played
 * sounds and the active scene. Run index, picture numbers and scores are static members of
 * BasicSceneManager and pass that way from one scene to the next, so a test sets them before it
 * opens a scene. A manager pointer belongs to one opening of its scene and is looked up again
 * after a change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/TpLocalizationController.h"
#include "platform/ui/RawImage.h"
#include "scenes/ExamineResultSceneAsset.h"
#include "scenes/ExamineSceneAsset.h"
#include "session/ExamineSceneManager.h"
#include "session/ResultSceneManager.h"
#include "session/ExtraFixture.h"

using namespace platform;

namespace {

constexpr int kCheck = 18;
constexpr int kResult = 19;

class BrainCheckTest : public ExtraFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it puts the recording band and server in place. The
        // picture numbers are static, so they are written anew for each test; run 0 then shows
        // picture 7 and run 2 picture 11.
        ExtraFixture::SetUp();
        engine().RegisterScene(kCheck, "BrainCheck", &ExamineSceneAsset::Build);
        engine().RegisterScene(kResult, "BrainCheckResult", &ExamineResultSceneAsset::Build);
        BasicSceneManager::examineImgNumbers = {7, 2, 11};
        player = PlayerInfo::Instance();
    }

    // The menu's start: a new check at its first run.
    ExamineSceneManager* StartCheck() {
        // The manager takes its run from this index while the scene opens, so the index must be
        // set first.
        BasicSceneManager::iCurExamineNum = 0;
        return Open<ExamineSceneManager>(kCheck);
    }

    // Runs the open run to its end: second i is valid when valid(i), with the band's score then.
    // Returns the manager's audio source record of the run.
    // `elapsed`: seconds already run since the scene started.
    std::vector<std::string> RunChecks(ExamineSceneManager* m, const std::function<bool(int)>& valid, double score,
                                       double elapsed = 0) {
        AudioSource* audio = m->GetComponent<AudioSource>();
        // The first run waits 7.5 s and a later one 2.5 s before its checks begin. The extra half
        // second centres each one-second step below on one check: in run 0 the steps end at 9.0,
        // 10.0 and so on, while the checks fall at 8.5, 9.5, up to 67.5.
        const double wait = m->CurrentRun() == 0 ? 7.5 : 2.5;
        RunFor(wait + 0.5 - elapsed);
        for (int i = 0; i < ExamineSceneManager::PIECE_CNT; ++i) {
            band->validity = valid(i);
            band->curScore = valid(i) ? score : 7.0;  // a score of an invalid second never counts
            RunFor(1);
        }
        // The closing second and the next run's wait thus start with an invalid band. The record
        // is returned by value, so it can still be read after the scene has changed.
        band->validity = false;
        return audio->played;
    }

    // A slot without a tile counts as hidden, so the result keeps one entry per slot and index i
    // stays second i.
    static std::vector<bool> Revealed(ExamineSceneManager* m) {
        std::vector<bool> out;
        for (auto& tile : m->colorRawImagePieces) out.push_back(tile && tile->gameObject()->activeSelf());
        return out;
    }

    PlayerInfo* player = nullptr;
};

TEST_F(BrainCheckTest, ARunRevealsTheTileOfEachValidSecondAndScoresTheirSum) {
    auto* m = StartCheck();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CurrentRun(), 0);
    EXPECT_EQ(xband->protocols, std::vector<int>{0});  // Alpha
    EXPECT_EQ(TextOf("Title"), "Alpha Analysis");
    EXPECT_EQ(m->grayRawImage->texture->name, "Scenery00007");

    // Sixty hidden tiles, each with its own part of the picture at its place.
    ASSERT_EQ(m->colorRawImagePieces.size(), 60u);
    // The samples are both ends of the first row, the start of the second and the last tile. With
    // ten columns and six rows, tile 59 is column 9, row 5: it sits at (1137, -659) and cuts the
    // picture at u 0.9, v 0. Row 0 starts at v 5/6, because v counts up while the rows go down.
    for (int i : {0, 9, 10, 59}) {
        RawImage* tile = m->colorRawImagePieces[static_cast<std::size_t>(i)].get();
        EXPECT_FALSE(tile->gameObject()->activeSelf());
        EXPECT_EQ(tile->texture->name, "Scenery00007");
        const Vector3 at = tile->transform().localPosition;
        EXPECT_FLOAT_EQ(at.x, 417.0f + 80.0f * static_cast<float>(i % 10)) << i;
        EXPECT_FLOAT_EQ(at.y, -159.0f - 100.0f * static_cast<float>(i / 10)) << i;
        EXPECT_FLOAT_EQ(tile->uvRect.x, 0.1f * static_cast<float>(i % 10));
        EXPECT_FLOAT_EQ(tile->uvRect.y, 1.0f - static_cast<float>(i / 10 + 1) / 6.0f);
        EXPECT_FLOAT_EQ(tile->uvRect.z, 0.1f);
        EXPECT_FLOAT_EQ(tile->uvRect.w, 1.0f / 6.0f);
    }
    // The guide first; the rim shows only once the checks begin, 7.5 s later.
    EXPECT_EQ(m->GetComponent<AudioSource>()->played, std::vector<std::string>{"examine_guide_eng_0"});
    // Stops 0.1 s short of the wait. RunChecks gets the same 7.4 as elapsed, which leaves it 0.6 s
    // to run before its first step.
    RunFor(7.4);
    EXPECT_FALSE(m->rim->activeSelf());

    // Twenty multiples of three from 0 to 57 plus second 59 make 21 valid seconds; 59 shows that
    // the final check counts too.
    auto valid = [](int i) { return i % 3 == 0 || i == 59; };
    std::vector<std::string> played = RunChecks(m, valid, 2.0, 7.4);
    const std::vector<bool> shown = Revealed(m);
    int validCount = 0;
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], valid(i)) << i;
        validCount += valid(i);
    }
    EXPECT_EQ(Count(played, "valid_beep_0"), validCount);
    ASSERT_FALSE(band->percentArgs.empty());
    // The sum covers the valid seconds but the divisor is the full sixty: 21 x 2.0 = 42 over 60
    // gives a score of 7.0.
    EXPECT_EQ(band->percentArgs.back(), std::make_pair(2.0 * validCount, 60.0));
    EXPECT_DOUBLE_EQ(BasicSceneManager::protocolScore[0], 2.0 * validCount / 60.0 * 10.0);
    EXPECT_FALSE(m->rim->activeSelf());
    // One second after the last check the scene opens again for the next run.
    RunFor(0.4);
    // RunChecks stopped at 68.0 s and the last check was at 67.5, so the change is due at 68.5:
    // still open at 68.4, done at 68.6.
    EXPECT_EQ(BasicSceneManager::iCurExamineNum, 0);
    RunFor(0.2);
    RunFrames(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), kCheck);
    EXPECT_EQ(BasicSceneManager::iCurExamineNum, 1);
    m = GameObject::FindObjectOfType<ExamineSceneManager>();
    EXPECT_EQ(m->CurrentRun(), 1);
    // The band object outlives scene loads, so its list holds the protocols of both runs in order.
    EXPECT_EQ(xband->protocols, (std::vector<int>{0, 4}));
}

TEST_F(BrainCheckTest, ThreeRunsThenTheResultOffersTheLowestScoreAndAcceptStoresIt) {
    // Both copies start at 5, so finding 2 in each at the end shows that Accept wrote both.
    BasicObject::trainingProtocol = 5;
    player->Player_trainingProtocol_Data = 5;
    auto* m = StartCheck();
    // Run 0 (Alpha): 30 valid seconds; run 1 (SMR): 12; run 2 (low beta): 48.
    const int validPerRun[3] = {30, 12, 48};
    for (int run = 0; run < 3; ++run) {
        ASSERT_NE(m, nullptr) << run;
        EXPECT_EQ(m->CurrentRun(), run);
        EXPECT_EQ(BasicSceneManager::iCurExamineNum, run);
        const int n = validPerRun[run];
        // At score 1.0 a run with n valid seconds ends at n / 60 x 10, so 30, 12 and 48 give 5.00,
        // 2.00 and 8.00.
        RunChecks(m, [n](int i) { return i < n; }, 1.0);
        RunFor(0.6);  // the closing second
        RunFrames(2);
        // After the third run the result scene is open and there is no check manager to find; the
        // loop ends before the pointer is needed again.
        m = GameObject::FindObjectOfType<ExamineSceneManager>();
    }
    EXPECT_EQ(xband->protocols, (std::vector<int>{0, 4, 6}));
    EXPECT_EQ(BasicSceneManager::examineImgNumbers, (std::array<int, 3>{7, 2, 11}));
    EXPECT_EQ(engine().ActiveSceneIndex(), kResult);
    auto* r = GameObject::FindObjectOfType<ResultSceneManager>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(BasicSceneManager::iCurExamineNum, -1);
    EXPECT_EQ(TextOf("AlphaPointText"), "5.00");
    EXPECT_EQ(TextOf("SmrPointText"), "2.00");
    EXPECT_EQ(TextOf("BetaLowPointText"), "8.00");
    // setProtocol is the index of the lowest run, here run 1 with 2.00. Accepting it stores
    // protocol 2, one above the index.
    EXPECT_EQ(r->setProtocol, 1);
    EXPECT_FALSE(Shown("AlphaSetText"));
    EXPECT_TRUE(Shown("SmrSetText"));
    EXPECT_FALSE(Shown("BetaLowSetText"));
    EXPECT_EQ(Count(r->GetComponent<AudioSource>()->played, "result_guide_eng"), 1);

    // No frame runs between the two presses, so the result scene is still there for the second
    // one.
    ASSERT_TRUE(Press("AcceptButton"));
    ASSERT_TRUE(Press("AcceptButton"));  // a second press in the same frame stores nothing more
    EXPECT_EQ(player->Player_trainingProtocol_Data, 2);
    EXPECT_EQ(BasicObject::trainingProtocol, 2);
    EXPECT_EQ(xserver->protocolReports, 1);
    RunFrames(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);
}

TEST_F(BrainCheckTest, TheLowestRunIsOfferedAndTheLowerRunWinsATie) {
    struct Case {
        std::array<double, 3> scores;
        int offered;
        const char* shown;
    };
    // The rows hold a tie of runs 0 and 1, a tie of runs 1 and 2, a single lowest in run 2 and
    // three equal zeros. 12.5 is exact in binary, so the tied scores really compare equal.
    const Case cases[] = {
        {{12.5, 12.5, 40}, 0, "AlphaSetText"},
        {{30, 12.5, 12.5}, 1, "SmrSetText"},
        {{30, 20, 10}, 2, "BetaLowSetText"},
        {{0, 0, 0}, 0, "AlphaSetText"},
    };
    for (const Case& c : cases) {
        // Writing the static scores directly spares the three runs; the manager picks its offer
        // from them when the scene opens.
        BasicSceneManager::protocolScore = c.scores;
        auto* r = Open<ResultSceneManager>(kResult);
        EXPECT_EQ(r->setProtocol, c.offered);
        EXPECT_TRUE(Shown(c.shown)) << c.shown;
        int offers = 0;
        for (const char* name : {"AlphaSetText", "SmrSetText", "BetaLowSetText"}) offers += Shown(name);
        EXPECT_EQ(offers, 1);
    }
    EXPECT_EQ(TextOf("AlphaPointText"), "0.00");
}

TEST_F(BrainCheckTest, CancelLeavesTheProtocolAsItWas) {
    // The offer here would be run 2 with its 20, so a store by mistake would replace the 7. Cancel
    // still leaves for scene 5.
    BasicObject::trainingProtocol = 7;
    player->Player_trainingProtocol_Data = 7;
    BasicSceneManager::protocolScore = {40, 30, 20};
    Open<ResultSceneManager>(kResult);
    ASSERT_TRUE(Press("CancelButton"));
    RunFrames(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);
    EXPECT_EQ(BasicObject::trainingProtocol, 7);
    EXPECT_EQ(player->Player_trainingProtocol_Data, 7);
    EXPECT_EQ(xserver->protocolReports, 0);
}

TEST_F(BrainCheckTest, InBandlessModeNoSecondIsValid) {
    // Must be set before the run. The band then reports valid seconds with score 3.0 throughout,
    // and still no tile, beep or sum may come of it.
    BasicObject::bTesting = true;
    LogCapture log;
    auto* m = StartCheck();
    RunChecks(m, [](int) { return true; }, 3.0);
    for (bool shown : Revealed(m)) EXPECT_FALSE(shown);
    EXPECT_EQ(Count(m->GetComponent<AudioSource>()->played, "valid_beep_0"), 0);
    // The band's own percent of an empty sum, as in every run of a band-less check.
    EXPECT_EQ(band->percentArgs.back(), std::make_pair(0.0, 60.0));
    EXPECT_TRUE(log.Contains("***** return false"));
}

TEST_F(BrainCheckTest, LaterRunsWaitLessAndUseTheirOwnBandTitleAndPicture) {
    BasicObject::langNum = 0;  // Korean
    // Set by hand because StartCheck would put the index back to 0.
    BasicSceneManager::iCurExamineNum = 2;
    auto* m = Open<ExamineSceneManager>(kCheck);
    EXPECT_EQ(m->CurrentRun(), 2);
    EXPECT_EQ(xband->protocols, std::vector<int>{6});
    EXPECT_EQ(TextOf("Title"), "집중력 상태 분석");
    EXPECT_EQ(m->grayRawImage->texture->name, "Scenery00011");
    EXPECT_EQ(m->GetComponent<AudioSource>()->played, std::vector<std::string>{"examine_guide_kor_2"});
    // Brackets the 2.5 s wait at 2.4 and 2.6 s. The 61 s that follow reach 63.6 s, just past the
    // end at 2.5 + 60 + 1 = 63.5.
    RunFor(2.4);
    EXPECT_FALSE(m->rim->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(m->rim->activeSelf());
    // 2.5 s, 60 checks and the closing second: the result scene.
    RunFor(61.0);
    RunFrames(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), kResult);

    // The first argument is the run, the second the language index. An index of -1 gives the
    // English wording, as 1 does.
    EXPECT_EQ(ExamineSceneManager::TitleOf(0, 1, true), "Alpha Analysis");
    EXPECT_EQ(ExamineSceneManager::TitleOf(1, 2, false), "SMR状态分析");
    EXPECT_EQ(ExamineSceneManager::TitleOf(0, 4, true), "Анализ состояния  Alpha");
    EXPECT_EQ(ExamineSceneManager::TitleOf(2, 3, true), "LoBeta 状態分析");
    EXPECT_EQ(ExamineSceneManager::TitleOf(1, -1, false), "SMR Analysis");
}

TEST_F(BrainCheckTest, ACheckLeftBeforeItsEndStartsAgainAtTheFirstRun) {
    // Left during run 1 (the band-lost dialog's way out to the band scene).
    BasicSceneManager::iCurExamineNum = 1;
    auto* m = Open<ExamineSceneManager>(kCheck);
    ASSERT_EQ(m->CurrentRun(), 1);
    // Leaves in the middle of the checks, after the 2.5 s wait and about 17 of the 60 seconds.
    RunFor(20);
    m->OpenPopup(m->disconnectPopup.get(), true);
    ASSERT_TRUE(PressIn("DisconnectPopup", "ConfigOkButton"));
    RunFrames(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), 1);
    EXPECT_EQ(BasicSceneManager::iCurExamineNum, -1);

    // A start without the menu's reset, and one with a run index out of range, begin at run 0.
    m = Open<ExamineSceneManager>(kCheck);
    EXPECT_EQ(m->CurrentRun(), 0);
    BasicSceneManager::iCurExamineNum = 5;
    // Captures from here, so the message has to come from the opening with index 5 and not from
    // the one with -1.
    LogCapture log;
    m = Open<ExamineSceneManager>(kCheck);
    EXPECT_EQ(m->CurrentRun(), 0);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(BrainCheckTest, AMissingPictureNumberStillShowsAPicture) {
    BasicSceneManager::examineImgNumbers = {-1, -1, -1};
    // The picture is chosen while the scene opens, so the capture has to exist before that.
    LogCapture log;
    auto* m = StartCheck();
    EXPECT_EQ(m->grayRawImage->texture->name, "Scenery00000");
    EXPECT_TRUE(log.Contains("no picture drawn"));
}

TEST_F(BrainCheckTest, CloseConClosesTheBandLink) {
    StartCheck();
    ASSERT_TRUE(Press("CloseConButton"));
    EXPECT_EQ(xband->closeCalls, 1);
}

TEST_F(BrainCheckTest, TheXvEditionNamesTheBandsInCode) {
    BasicObject::bXvVersion = true;
    for (int lang : {0, 1}) {
        BasicObject::langNum = lang;
        // The lowest score lies in run 2, which makes low beta the offer and BetaLowSetText the
        // label on show.
        BasicSceneManager::protocolScore = {30, 20, 10};
        Open<ResultSceneManager>(kResult);
        const bool kor = lang == 0;
        EXPECT_EQ(TextOf("BetaLowSetText"), kor ? "저베타" : "LoBeta");
        EXPECT_EQ(TextOf("AlphaText"), kor ? "알파" : "Alpha");
        EXPECT_EQ(TextOf("SmrText"), "SMR");
        EXPECT_EQ(TextOf("BetaLowText"), kor ? "저베타" : "LoBeta");
        // With the label's localization component off, the text checked above is the one set in
        // code.
        EXPECT_FALSE(Obj("AlphaText")->GetComponent<TpLocalizationController>()->enabled());
        EXPECT_FALSE(Obj("BetaLowSetText")->GetComponent<TpLocalizationController>()->enabled());
    }
    // Outside the edition the labels keep their own language choice.
    BasicObject::bXvVersion = false;
    BasicObject::langNum = 1;
    Open<ResultSceneManager>(kResult);
    // Alpha reads the same either way; the difference shows in "low beta" instead of "LoBeta" and
    // in the component being enabled.
    EXPECT_EQ(TextOf("AlphaText"), "Alpha");
    EXPECT_EQ(TextOf("BetaLowSetText"), "low beta");
    EXPECT_TRUE(Obj("AlphaText")->GetComponent<TpLocalizationController>()->enabled());
}

}  // namespace
