// 2D colliders on UI objects: canvas placement through rect transforms, turned and round
// shapes, trigger messages to listeners on both sides, and point queries.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/TriggerListener2D.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

class Listener2D : public Component, public TriggerListener2D {
public:
    std::vector<std::string> events;
    int stays = 0;
    void OnTriggerEnter2D(Collider2D* c) override { events.push_back("Enter:" + c->name()); }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* c) override { events.push_back("Exit:" + c->name()); }
};

class Physics2DTest : public PhysicsFixture {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        PhysicsFixture::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
    }
    GameObject* Ui(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        auto* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return g;
    }
};

TEST_F(Physics2DTest, AnchorsAndPivotsPlaceTheShapeInCanvasSpace) {
    // A panel anchored to the top right corner of the canvas, its pivot at its own top right.
    auto* panel = Ui("Panel", canvas, {-10, -10}, {400, 300});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->anchorMin = prt->anchorMax = {1, 1};
    prt->pivot = {1, 1};
    auto* slot = Ui("Slot", panel, {0, 0}, {50, 50});  // centred in the panel
    auto* box = slot->AddComponent<BoxCollider2D>();
    box->size = {50, 50};
    // The canvas centre is its origin: the panel's pivot is at (950, 530), its centre at
    // (750, 380); the slot's centre is the panel's centre.
    EXPECT_EQ(Collider2D::CanvasPosition(slot), Vector2(750, 380));
    EXPECT_TRUE(box->OverlapPoint({770, 400}));
    EXPECT_FALSE(box->OverlapPoint({780, 380}));
    EXPECT_EQ(Physics2D::OverlapPoint({750, 380}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // A stretched child takes the parent's size.
    auto* fill = Ui("Fill", panel, {0, 0}, {0, 0});
    auto* frt = fill->GetComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {1, 1};
    EXPECT_EQ(Collider2D::RectSize(fill), Vector2(400, 300));
}

TEST_F(Physics2DTest, DraggedPieceEntersAndLeavesTheDropZone) {
    auto* zone = Ui("Zone", canvas, {300, 0}, {100, 100});
    auto* zc = zone->AddComponent<BoxCollider2D>();
    zc->size = {100, 100};
    zc->isTrigger = true;
    auto* zoneLog = zone->AddComponent<Listener2D>();
    auto* piece = Ui("Piece", canvas, {0, 0}, {80, 80});
    piece->AddComponent<BoxCollider2D>()->size = {80, 80};
    auto* pieceLog = piece->AddComponent<Listener2D>();
    auto* rt = piece->GetComponent<RectTransform>();
    RunFor(0.1);
    EXPECT_TRUE(zoneLog->events.empty());
    rt->anchoredPosition = {250, 0};  // edges 210..290 against 250..350
    RunFor(0.1);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"Enter:Piece"});
    EXPECT_EQ(pieceLog->events, std::vector<std::string>{"Enter:Zone"});
    EXPECT_GE(pieceLog->stays, 3);
    rt->anchoredPosition = {160, 0};  // right edge 200 just short of 250
    RunFor(0.1);
    EXPECT_EQ(pieceLog->events, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
    // Edges that only touch do not overlap.
    rt->anchoredPosition = {210, 0};
    RunFor(0.1);
    EXPECT_EQ(pieceLog->events.size(), 2u);
}

TEST_F(Physics2DTest, TurnedBoxesTrianglesAndCirclesUseTheirRealOutline) {
    auto* zone = Ui("Zone", canvas, {0, 0}, {100, 100});
    auto* zc = zone->AddComponent<BoxCollider2D>();
    zc->size = {100, 100};
    zc->isTrigger = true;
    auto* piece = Ui("Piece", canvas, {0, 0}, {100, 100});
    auto* pc = piece->AddComponent<BoxCollider2D>();
    pc->size = {100, 100};
    auto* rt = piece->GetComponent<RectTransform>();
    // Corner to corner along the diagonal: square boxes 110 apart overlap only if turned.
    rt->anchoredPosition = {110, 0};
    EXPECT_FALSE(pc->IsTouching(zc));
    piece->transform().localRotation = math::Euler(0, 0, 45);  // half diagonal 70.7
    EXPECT_TRUE(pc->IsTouching(zc));
    rt->anchoredPosition = {125, 0};
    EXPECT_FALSE(pc->IsTouching(zc));
    // A right triangle over the zone's corner: its long edge cuts the corner off.
    auto* tri = Ui("Triangle", canvas, {40, 40}, {100, 100});
    auto* poly = tri->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {50, 0}, {0, 50}};
    EXPECT_TRUE(poly->IsTouching(zc));
        poly->points = {{50, 50}, {0, 50}, {50, 0}};  // the far half: only its bounds reach the zone
    EXPECT_FALSE(poly->IsTouching(zc));
    // A circle near the zone's corner: outside the corner's round reach, inside the bounds.
    auto* disc = Ui("Disc", canvas, {85, 85}, {40, 40});
    auto* cc = disc->AddComponent<CircleCollider2D>();
    cc->radius = 20;  // corner (50,50) is 49.5 away
    EXPECT_FALSE(cc->IsTouching(zc));
    disc->transform().localScale = {2.5f, 2.5f, 1};  // radius 50
    EXPECT_TRUE(cc->IsTouching(zc));
}

TEST_F(Physics2DTest, HiddenPieceLeavesTheZone) {
    auto* zone = Ui("Zone", canvas, {0, 0}, {100, 100});
    auto* zc = zone->AddComponent<BoxCollider2D>();
    zc->size = {100, 100};
    zc->isTrigger = true;
    auto* zoneLog = zone->AddComponent<Listener2D>();
    auto* piece = Ui("Piece", canvas, {10, 0}, {50, 50});
    piece->AddComponent<BoxCollider2D>()->size = {50, 50};
    RunFor(0.1);
    piece->SetActive(false);
    RunFor(0.1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Enter:Piece", "Exit:Piece"}));
}

}  // namespace
