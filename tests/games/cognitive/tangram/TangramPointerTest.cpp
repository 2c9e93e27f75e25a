// Pointer handling of the tangram pieces and the guards of the lock test: taps and drags told
// apart, drags scaled by the canvas, canvas groups that let presses through, turns read to the
// whole degree, no lock outside a training, and no jump of a locked piece.
#include <gtest/gtest.h>

#include "games/cognitive/tangram/TangramFixture.h"
#include "platform/media/CanvasGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

using platform::Vector2;

namespace {

class TangramPointerTest : public TangramFixture {};

TEST_F(TangramPointerTest, ASmallMoveIsATapAndADragFollowsThePointerInCanvasUnits) {
    Open();
    Start();
    Draggable* piece = Piece(4);
    const Vector2 at = Anchored(piece);
    const Vector2 p = ScreenOf(piece);
    platform::PointerEvents::Drag(p, p + Vector2(6, 5));  // under the drag threshold
    EXPECT_EQ(Anchored(piece), at);
    EXPECT_EQ(piece->TurnDegrees(), 45);
    EXPECT_FALSE(piece->IsDrag());

    platform::PointerEvents::Drag(p, p + Vector2(-200, 120), 5);
    EXPECT_EQ(Anchored(piece), at + Vector2(-200, 120));
    EXPECT_EQ(piece->TurnDegrees(), 45);  // a drag is no tap
}

TEST_F(TangramPointerTest, OnATwiceAsLargeScreenAPixelIsHalfACanvasUnit) {
    platform::Screen::SetResolution(3840, 2160);
    Open();
    auto* canvas = m->scaler->gameObject()->GetComponent<platform::Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    Start();
    Draggable* piece = Piece(6);
    const Vector2 at = Anchored(piece);
    platform::PointerEvents::Drag(ScreenOf(piece), ScreenOf(piece) + Vector2(300, -100));
    EXPECT_EQ(Anchored(piece), at + Vector2(150, -50));
    // The whole path still works: the screen point of a zone is where the piece lands.
    Place(6);
}

TEST_F(TangramPointerTest, APressGoesToTheTopmostPieceThatCatchesHits) {
    Open();
    Start();
    Draggable* piece = Piece(3);
    EXPECT_EQ(platform::PointerEvents::RaycastUI(ScreenOf(piece)), piece->gameObject());
    piece->canvasGroup->blocksRaycasts = false;
    EXPECT_NE(platform::PointerEvents::RaycastUI(ScreenOf(piece)), piece->gameObject());
    piece->canvasGroup->blocksRaycasts = true;
    // A piece dragged over another is drawn above it and takes the next press there.
    platform::PointerEvents::Drag(ScreenOf(Piece(4)), ScreenOf(piece));
    EXPECT_EQ(platform::PointerEvents::RaycastUI(ScreenOf(piece)), Piece(4)->gameObject());
    EXPECT_EQ(platform::PointerEvents::RaycastUI({2, 2}), nullptr);
}

TEST_F(TangramPointerTest, TurnsReadToTheNearestWholeDegree) {
    Open();
    Draggable* piece = Piece(1);
    const std::pair<float, int> table[] = {{89.9996f, 90}, {90.0004f, 90}, {-45.0f, 315}, {359.9997f, 0}, {180.0f, 180}};
    for (auto [deg, whole] : table) {
        piece->transform().localRotation = platform::math::AngleAxis(deg, {0, 0, 1});
        EXPECT_EQ(piece->TurnDegrees(), whole) << deg;
    }
}

TEST_F(TangramPointerTest, NoPieceLocksBeforeTheTrainingStarts) {
    Open();
    // Before the first stage every zone waits at the scene's spot with target turn 0.
    DropOn(3, 3);
    RunFor(0.5);
    EXPECT_FALSE(Piece(3)->GetIsCorrectValue());
    EXPECT_FALSE(dz->isStart);
}

TEST_F(TangramPointerTest, ALockedPieceStaysOnItsZone) {
    Open();
    Start();
    // Zone 2 right beside zone 1, at the turn piece 1 would take it at.
    dz->correctDropZoneRotateZ[0] = 0;
    dz->correctDropZoneRotateZ[1] = 90;
    Zone(2)->GetComponent<platform::RectTransform>()->anchoredPosition = Anchored(Zone(1)) + Vector2(20, 0);
    TurnTo(1, 0);
    DropOn(1, 1);
    ASSERT_TRUE(Piece(1)->GetIsCorrectValue());
    RunFor(0.5);
    EXPECT_EQ(Anchored(Piece(1)), Anchored(Zone(1)));
    EXPECT_TRUE(Zone(2)->GetComponent<platform::Collider2D>()->enabled());  // still free for piece 2
    TurnTo(2, 90);
    DropOn(2, 2);
    EXPECT_TRUE(Piece(2)->GetIsCorrectValue());
}

}  // namespace
