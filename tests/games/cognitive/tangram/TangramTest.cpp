// The tangram on the virtual clock: stages from the packaged stage file, pieces turned and
// dragged onto their zones through the pointer events, the lock rules, the solved stage's
// slide, picture and award, the end for want of stages, the award's 20-s drops, and the
// outline hint by the seconds with a positive score.
#include <gtest/gtest.h>

#include <set>

#include "games/cognitive/tangram/TangramFixture.h"
#include "platform/engine/Log.h"
#include "platform/media/CanvasGroup.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

using platform::GameObject;
using platform::Vector2;

namespace {

class TangramTest : public TangramFixture {};

TEST_F(TangramTest, SetUpReadsTheStagesAndWaitsForTheStart) {
    Open();
    EXPECT_EQ(m->trainName, "NJ-Tangram");
    EXPECT_EQ(m->ynGame, "n");
    EXPECT_EQ(dz->tangramJsonReader->StageCount(), 4);
    EXPECT_EQ(dz->stageCount, 10);  // until the first stage
    EXPECT_FALSE(dz->isStart);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_EQ(TextOf("AcquireScoreText"), "30");
    EXPECT_FLOAT_EQ(m->scaler->matchWidthOrHeight, 1.0f);  // 16:9 keeps the scene's setting
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Anchored(Piece(n)), TangramSceneAsset::PieceStart(n));
        EXPECT_EQ(dz->tangramPieceInitializePosition[static_cast<std::size_t>(n - 1)], TangramSceneAsset::PieceStart(n));
        EXPECT_EQ(Zone(n)->dropZoneNumber, n);
    }
    RunFor(3);
    EXPECT_FALSE(dz->isStart);
    EXPECT_EQ(Award()->time, 0.0f);
}

TEST_F(TangramTest, OffA16To9ScreenTheScalerMatchesTheWidth) {
    platform::Screen::SetResolution(1600, 1200);
    Open();
    EXPECT_FLOAT_EQ(m->scaler->matchWidthOrHeight, 0.0f);
}

TEST_F(TangramTest, TheFirstFrameOfTheTrainingDrawsAStageAndLaysOutItsZones) {
    Open();
    Start();
    ASSERT_TRUE(dz->isStart);
    EXPECT_EQ(dz->stageCount, 4);
    EXPECT_EQ(dz->stageList.size(), 3u);
    const int drawn = 10 - [&] {
        int sum = 0;
        for (int s : dz->stageList) sum += s;
        return sum;
    }();  // 1 + 2 + 3 + 4 = 10
    const TangramData& s = dz->tangramJsonReader->dataList.Body[static_cast<std::size_t>(drawn - 1)];
    EXPECT_EQ(dz->tangramFrameImageName, s.tangramFrameImage);
    auto* frame = dz->tangramFrameImage.get();
    ASSERT_NE(frame->sprite, nullptr);
    EXPECT_EQ(frame->sprite->path, "Tangram/new/" + s.tangramFrameImage);
    EXPECT_EQ(frame->GetComponent<platform::RectTransform>()->sizeDelta, Vector2(420, 420));  // the sprite's own size
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(dz->correctDropZoneRotateZ[static_cast<std::size_t>(n - 1)], s.dropZoneRotateZ[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(Anchored(Zone(n)),
                  Vector2(s.dropZonePosX[static_cast<std::size_t>(n - 1)], s.dropZonePosY[static_cast<std::size_t>(n - 1)]));
        EXPECT_EQ(Piece(n)->GetComponent<platform::Image>()->sprite->path, "Tangram/TangramPiece" + std::to_string(n));
    }
    // The outline shows for the first 5 s of the stage, then hides.
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 1.0f);
    RunTo(4.9);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 1.0f);
    EXPECT_FALSE(dz->isFadable);
    RunTo(5.1);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 0.0f);
    EXPECT_TRUE(dz->isFadable);
}

TEST_F(TangramTest, APieceLetGoOnItsZoneAtTheRightTurnLocks) {
    Open();
    Start();
    const int n = 3;
    Draggable* piece = Piece(n);
    DropZone* zone = Zone(n);
    const int target = dz->correctDropZoneRotateZ[n - 1];

    // At a wrong turn it stays where it was let go.
    TurnTo(n, target + 45);
    DropOn(n, n);
    EXPECT_FALSE(piece->GetIsCorrectValue());
    EXPECT_EQ(Anchored(piece), Anchored(zone));

    // Held over the zone at the right turn it waits until it is let go.
    platform::PointerEvents::Drag(ScreenOf(piece), ScreenOf(piece) + Vector2(300, 0));  // back off the zone
    TurnTo(n, target);
    platform::PointerEvents::PointerDown(ScreenOf(piece));
    platform::PointerEvents::PointerMove(ScreenOf(zone) + Vector2(4, -3));
    EXPECT_TRUE(piece->IsDrag());
    EXPECT_FLOAT_EQ(piece->canvasGroup->alpha, 0.6f);
    EXPECT_FALSE(piece->canvasGroup->blocksRaycasts);
    EXPECT_EQ(piece->transform().GetSiblingIndex(), piece->gameObject()->parent()->childCount() - 1);
    RunFor(0.5);
    EXPECT_FALSE(piece->GetIsCorrectValue());
    platform::PointerEvents::PointerUp(ScreenOf(zone) + Vector2(4, -3));
    EXPECT_FALSE(piece->IsDrag());
    EXPECT_FLOAT_EQ(piece->canvasGroup->alpha, 1.0f);
    RunFor(0.1);
    ASSERT_TRUE(piece->GetIsCorrectValue());
    EXPECT_EQ(Anchored(piece), Anchored(zone));  // snapped
    EXPECT_EQ(piece->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(piece->GetComponent<platform::Image>()->sprite->path, "Tangram/TangramPiece3_OK");
    EXPECT_FALSE(zone->GetComponent<platform::Collider2D>()->enabled());
    EXPECT_EQ(zone->tangramPieceNumber, 3);
    EXPECT_EQ(zone->tangramPieceRotateZ, ((target % 360) + 360) % 360);
    EXPECT_EQ(Played("PieceLock"), 1);

    // A locked piece takes no drag and no tap.
    const Vector2 at = Anchored(piece);
    platform::PointerEvents::Drag(ScreenOf(piece), ScreenOf(piece) + Vector2(200, 50));
    platform::PointerEvents::Click(ScreenOf(piece));
    EXPECT_EQ(Anchored(piece), at);
    EXPECT_EQ(piece->TurnDegrees(), ((target % 360) + 360) % 360);
}

TEST_F(TangramTest, EightTapsTurnAPieceFullCircle) {
    Open();
    Start();
    Draggable* piece = Piece(5);
    for (int tap = 1; tap <= 8; ++tap) {
        platform::PointerEvents::Click(ScreenOf(piece));
        EXPECT_EQ(piece->TurnDegrees(), (45 * tap) % 360) << tap;
    }
    EXPECT_EQ(Played("PieceTurn"), 8);
    EXPECT_EQ(Anchored(piece), TangramSceneAsset::PieceStart(5));  // a tap is no drag
}

TEST_F(TangramTest, LockRulesByPieceZoneAndTurn) {
    struct Case {
        int p, z, a;
        std::array<int, 7> R;
        bool locks;
    };
    const std::array<int, 7> zero{};
    const Case cases[] = {
        // Piece 4 at four turns, piece 5 at two.
        {4, 4, 0, zero, true}, {4, 4, 90, zero, true}, {4, 4, 180, zero, true}, {4, 4, 270, zero, true},
        {4, 4, 45, zero, false}, {5, 5, 0, zero, true}, {5, 5, 180, zero, true}, {5, 5, 90, zero, false},
        // f(315) = -45.
        {3, 3, 315, {0, 0, -45, 0, 0, 0, 0}, true}, {3, 3, 315, {0, 0, 315, 0, 0, 0, 0}, false},
        {1, 1, 180, {-180, 0, 0, 0, 0, 0, 0}, true},
        // The two copies of one shape take each other's zone.
        {1, 2, 90, {0, -180, 0, 0, 0, 0, 0}, true}, {2, 1, 0, {-90, 0, 0, 0, 0, 0, 0}, true},
        {6, 7, 0, {0, 0, 0, 0, 0, 0, 90}, true}, {7, 6, 90, zero, true}, {7, 6, 0, zero, false},
        // Any other pairing, and zones out of range, never.
        {3, 1, 0, zero, false}, {4, 5, 0, zero, false}, {1, 6, 0, zero, false}, {1, 0, 0, zero, false},
        {1, 8, 0, zero, false}, {0, 1, 0, zero, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropZone::CheckLock(c.p, c.z, c.a, c.R), c.locks) << c.p << " on " << c.z << " at " << c.a;
}

TEST_F(TangramTest, ThePiecesOfAShapeTakeEachOthersZone) {
    Open();
    Start();
    // Piece 2 turned as zone 1 asks of it, dropped on zone 1.
    const int r1 = dz->correctDropZoneRotateZ[0];
    TurnTo(2, r1 + 90);
    DropOn(2, 1);
    EXPECT_TRUE(Piece(2)->GetIsCorrectValue());
    EXPECT_EQ(Anchored(Piece(2)), Anchored(Zone(1)));
    // Zone 1 takes no second piece in this stage.
    TurnTo(1, r1);
    DropOn(1, 1);
    EXPECT_FALSE(Piece(1)->GetIsCorrectValue());
}

TEST_F(TangramTest, AWholeTrainingSolvesEveryStageOnceAndEndsForWantOfStages) {
    Open();
    Start();
    std::set<std::string> solved;
    std::vector<std::string> pictures;
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE(stage);
        const std::string name = dz->tangramFrameImageName;
        EXPECT_TRUE(solved.insert(name).second) << name << " again";
        PlaceAll();
        EXPECT_FALSE(dz->tangramFrameImage->enabled());  // hidden while the pieces slide
        EXPECT_EQ(Played("StageClear"), stage);
        const Vector2 before = Anchored(Piece(1));
        RunFor(DropZoneManager::kSlideSeconds + 0.05);
        EXPECT_LT(Anchored(Piece(1)).x, before.x - 250);  // slid aside
        EXPECT_TRUE(dz->correctParticle->isPlaying());
        RunFor(TangramSceneAsset::kParticleSeconds);
        GameObject* strip = dz->correctTangramZone.get();
        ASSERT_EQ(strip->childCount(), stage);
        GameObject* pic = strip->GetChild(0);  // the newest first
        EXPECT_TRUE(pic->activeSelf());
        EXPECT_EQ(pic->GetComponent<platform::Image>()->sprite->path, "Tangram/new/" + name + "_C");
        EXPECT_EQ(BasicSceneManager::gameScore, 30 * stage);
        EXPECT_EQ(TextOf("ScoreText"), std::to_string(30 * stage));
        EXPECT_TRUE(dz->tangramFrameImage->enabled());
        for (int n = 1; n <= 7; ++n) {
            EXPECT_FALSE(Piece(n)->GetIsCorrectValue());
            EXPECT_EQ(Anchored(Piece(n)), TangramSceneAsset::PieceStart(n));
            EXPECT_EQ(Piece(n)->TurnDegrees(), 0);
            EXPECT_TRUE(Zone(n)->GetComponent<platform::Collider2D>()->enabled());
        }
        if (stage < 4) {
            EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
        }
    }
    EXPECT_EQ(solved.size(), 4u);
    // No stage left: the training ended as by the stop button, its last award counted.
    EXPECT_TRUE(dz->stageList.empty());
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
    EXPECT_EQ(info->gameScoreStr, "120");
    RunFor(0.6);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(server->sent[0].second, "n");
}

TEST_F(TangramTest, TheAwardDropsEveryTwentySecondsOfTheTraining) {
    Open();
    Start();
    RunTo(19.9);
    EXPECT_EQ(Award()->scoreValue, 30);
    RunTo(20.1);
    EXPECT_EQ(Award()->scoreValue, 29);
    RunTo(45);
    EXPECT_EQ(Award()->scoreValue, 28);
    PlaceAll();
    FinishStage();
    EXPECT_EQ(BasicSceneManager::gameScore, 28);
    EXPECT_EQ(Award()->scoreValue, 30);
    EXPECT_EQ(TextOf("AcquireScoreText"), "30");  // written once, at the start
    RunTo(59.9);
    EXPECT_EQ(Award()->scoreValue, 30);
    RunTo(60.1);
    EXPECT_EQ(Award()->scoreValue, 29);
    // Never below 0.
    for (int i = 0; i < 40; ++i) Award()->DecreaseScore();
    EXPECT_EQ(Award()->scoreValue, 0);
    RunTo(100);
    EXPECT_EQ(Award()->scoreValue, 0);
}

TEST_F(TangramTest, AStageSolvedAsTheTrainingStopsPaysNoAwardAfterTheResultIsFixed) {
    Open();
    Start();
    PlaceAll();
    // Stopped while the solved stage slides aside: the result is fixed without its award, and
    // the award is not paid afterwards either, so the report shows what was uploaded.
    m->StopButtonClicked();
    FinishStage();
    EXPECT_EQ(info->gameScoreStr, "0");
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_EQ(Award()->scoreValue, 30);
}

// The training ends while the last stage's pieces slide aside; when its effect is over no stage
// is left, but the training has ended already: the upload's popup stays, with its buttons.
TEST_F(TangramTest, TheLastStageFinishedAfterTheEndLeavesTheUploadPopupsAlone) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "uploading" : "upload failed");
        server->online = online;
        server->sent.clear();
        Open();
        Start();
        for (int stage = 1; stage <= 3; ++stage) {
            PlaceAll();
            FinishStage();
        }
        ASSERT_TRUE(dz->stageList.empty());
        PlaceAll();
        m->StopButtonClicked();
        RunFor(0.6);
        ASSERT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
        const char* popup = online ? "UploadingPopup" : "UploadFailPopup";
        ASSERT_TRUE(Shown(popup));
        FinishStage();
        EXPECT_TRUE(Shown(popup));
        if (!online) {
            EXPECT_TRUE(Shown("ResendButton"));
            EXPECT_TRUE(Shown("SendCancelButton"));
        }
        EXPECT_EQ(server->sent.size(), 1u);
    }
}

TEST_F(TangramTest, PositiveSecondsBringTheOutlineBack) {
    Open();
    band->curScore = 2.0;  // positive from the first second: nothing in the first 5 s
    Start();
    RunTo(5.5);
    EXPECT_FALSE(dz->isFading);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 0.0f);
    band->curScore = 0;
    RunTo(7.5);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 0.0f);  // level-0 seconds never bring it back

    // A positive second at 8 s: in over 2 s, then held.
    band->curScore = 1.0;
    RunTo(8.5);
    band->curScore = 0;
    EXPECT_TRUE(dz->isFading);
    EXPECT_NEAR(dz->FrameAlpha(), 0.25f, 0.02f);
    RunTo(10.2);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 1.0f);
    // A positive second during the hold (at 11 s) holds it until 16 s.
    band->curScore = 3.0;
    RunTo(11.5);
    band->curScore = 0;
    RunTo(15.8);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 1.0f);
    // A positive second during the fade-out (16 to 18 s) starts a new fade-in right after it.
    RunTo(16.5);
    EXPECT_NEAR(dz->FrameAlpha(), 0.75f, 0.02f);
    band->curScore = 4.0;
    RunTo(17.5);
    band->curScore = 0;
    EXPECT_TRUE(dz->isFading);
    EXPECT_TRUE(static_cast<bool>(dz->fadeOutCallBackFunction));
    EXPECT_NEAR(dz->FrameAlpha(), 0.25f, 0.02f);
    RunTo(19.0);
    EXPECT_TRUE(dz->isFading);
    EXPECT_NEAR(dz->FrameAlpha(), 0.5f, 0.02f);  // in again, 18 to 20
    EXPECT_FALSE(static_cast<bool>(dz->fadeOutCallBackFunction));
    RunTo(22.5);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 1.0f);  // held to 23
    RunTo(25.5);
    EXPECT_FALSE(dz->isFading);
    EXPECT_FLOAT_EQ(dz->FrameAlpha(), 0.0f);
}

}  // namespace
