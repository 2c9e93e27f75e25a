// Paths, the arrow's flight and the camera's run on the virtual clock.
#include <gtest/gtest.h>

#include "games/eeg/archery/ArrowController.h"
#include "games/eeg/archery/CameraDollyController.h"
#include "games/eeg/archery/Lumeris.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Runs the sampled path, the arrow and the camera dolly frame by frame and compares where they
// stand with distances worked out by hand. The tests build a straight path through StraightPath,
// hand it to the component that follows it and then advance the engine by a counted number of
// frames. Whether a run is still going is kept in the path itself: StartFollowing raises the flag,
// and reaching the end under Stop clears it. Expected distances rest on the frame length set
// before each test.
class PathFollowerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A sixty-fourth is a power of two, so 32 frames sum to exactly 0.5 s in floating point.
        // With 1/60 the rounding could move the arrow's arrival into a neighbouring frame.
        engine().SetFrameLength(1.0 / 64.0);  // frame steps that add up exactly
    }
    // A straight path of `len` units along +z from `origin`, made of five vertices.
    Lumeris* StraightPath(float len, Vector3 origin = {0, 0, 0}) {
        GameObject* go = GameObject::Create("Path");
        go->transform().localPosition = origin;
        auto* l = go->AddComponent<Lumeris>();
        // The curve stays in the object's local space; the origin comes in through the transform
        // alone. This is what lets a test tell local from world coordinates.
        l->SetBezierPath(BezierPath::Line({0, 0, 0}, {0, 0, len}));
        l->accuracy = 4;
        l->minVertexSpacing = len / 4;
        return l;
    }
};

TEST_F(PathFollowerTest, SampledLineHasRisingFractionsFromZeroToOne) {
    Lumeris* l = StraightPath(20);
    VertexPath& p = l->path();
    EXPECT_EQ(&p, &l->path());  // kept
    EXPECT_NEAR(p.length, 20.0f, 1e-4);
    ASSERT_GE(p.NumPoints(), 2);
    EXPECT_EQ(p.times.front(), 0.0f);
    EXPECT_EQ(p.times.back(), 1.0f);
    // Strictly rising: two neighbouring vertices with the same fraction would leave a segment of
    // no length.
    for (int i = 1; i < p.NumPoints(); ++i) EXPECT_GT(p.times[static_cast<std::size_t>(i)], p.times[static_cast<std::size_t>(i - 1)]);

    // A new curve must outdate the path kept from the earlier calls, so the length is read through
    // a fresh path() call and has to drop from 20 to 10.
    l->SetBezierPath(BezierPath::Line({0, 0, 0}, {0, 0, 10}));
    EXPECT_NEAR(l->path().length, 10.0f, 1e-4);
}

TEST_F(PathFollowerTest, EndInstructionsAtAndBeyondTheEnd) {
    Lumeris* l = StraightPath(20, {1, 2, 3});
    VertexPath& p = l->path();
    struct Case {
        float dst;
        EndOfPathInstruction how;
        float z;
        bool flagAfter;
    };
    // With a length of 20, Loop turns 25 into 25 - 20 = 5 and -5 into -5 + 20 = 15, while Reverse
    // gives 20 - (25 - 20) = 15. Stop clears the flag at exactly 20 as well as beyond it.
    const Case cases[] = {
        {25, EndOfPathInstruction::Stop, 20, false},   // clamped to the last vertex, arrived
        {25, EndOfPathInstruction::Loop, 5, true},     // wraps to the start, not arrived
        {25, EndOfPathInstruction::Reverse, 15, true}, // comes back
        {-5, EndOfPathInstruction::Loop, 15, true},
        {10, EndOfPathInstruction::Stop, 10, true},
        {20, EndOfPathInstruction::Stop, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dst);
        // The first row leaves the flag cleared, so it is raised again before each query;
        // otherwise the Loop row after it would see false.
        p.StartFollowing();
        const Vector3 at = p.GetPointAtDistance(c.dst, c.how);
        EXPECT_NEAR(at.x, 1.0f, 1e-4);
        EXPECT_NEAR(at.y, 2.0f, 1e-4);
        EXPECT_NEAR(at.z, 3.0f + c.z, 1e-3);  // in world coordinates
        EXPECT_EQ(p.IsOngoing(), c.flagAfter);
    }
}

TEST_F(PathFollowerTest, ArrowArrivesInTheFrameItsDistanceReachesTheLength) {
    Lumeris* l = StraightPath(20);
    GameObject* arrow = GameObject::Create("Arrow");
    // The flame is a child of the arrow before the first frame runs, and after that frame the
    // controller must hold it.
    GameObject* flame = GameObject::Create("Flame", arrow);
    auto* a = arrow->AddComponent<ArrowController>();
    int hits = 0;
    a->AddArrowHitTargetHandler([&] { ++hits; });
    engine().RunFrames(1);
    EXPECT_EQ(a->flame.get(), flame);

    a->Shoot(l);
    EXPECT_TRUE(l->path().IsOngoing());
    EXPECT_TRUE(a->bOnGoing);
    // The arrow flies 40 units a second: 31/64 * 40 = 19.375, and one more frame gives 32/64 * 40
    // = 20, the length of the path.
    engine().RunFrames(31);  // 31/64 s: 19.375 units
    EXPECT_EQ(hits, 0);
    EXPECT_FLOAT_EQ(a->distanceTravelled, 19.375f);
    engine().RunFrames(1);  // 0.5 s: 20 units
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(a->bOnGoing);
    EXPECT_FLOAT_EQ(arrow->transform().position().z, 20.0f);
    const Vector3 e = flame->transform().eulerAngles();
    // Euler angles read back in the range 0 to 360, so -59 appears as 360 - 59 = 301.
    EXPECT_NEAR(e.x, 301.0f, 0.05);  // -59 degrees
    engine().RunFrames(30);
    EXPECT_EQ(hits, 1);  // never twice, and the arrow stays
    EXPECT_FLOAT_EQ(arrow->transform().position().z, 20.0f);
}

TEST_F(PathFollowerTest, ArrowWithoutPathOrUnderHeldTime) {
    Lumeris* l = StraightPath(20);
    auto* a = GameObject::Create("Arrow")->AddComponent<ArrowController>();
    engine().RunFrames(10);
    EXPECT_EQ(a->distanceTravelled, 0.0f);  // no path: nothing

    a->Shoot(l);
    platform::Time::SetTimeScale(0.001);
    // 64 frames are one second of unscaled time: 40 * 0.001 = 0.04 units.
    engine().RunFrames(64);
    EXPECT_NEAR(a->distanceTravelled, 0.04f, 1e-4);  // a thousand times slower
    EXPECT_TRUE(a->bOnGoing);
}

TEST_F(PathFollowerTest, CameraAcceleratesFromTwelveToItsTopSpeed) {
    // Long enough that the end plays no part: the 117 frames below last about 1.83 s, which at 68
    // units a second is less than 125 units.
    Lumeris* l = StraightPath(500);
    auto* cam = GameObject::Create("Camera")->AddComponent<CameraDollyController>();
    cam->lumeris = l;
    cam->SetFollowing(true);
    EXPECT_EQ(cam->speed, 12.0f);
    engine().RunFrames(52);  // 12 + 68 * 52/64 = 67.25
    EXPECT_LT(cam->speed, 68.0f);
    // Uncapped, 12 + 68 * 53/64 would be 68.3125, so this is the first frame in which the cap
    // shows.
    engine().RunFrames(1);  // about 0.82 s: at 68
    EXPECT_EQ(cam->speed, 68.0f);
    engine().RunFrames(64);
    EXPECT_EQ(cam->speed, 68.0f);
    // The path starts at the world origin and runs along +z, which makes z equal to the distance
    // travelled.
    EXPECT_NEAR(cam->transform().position().z, cam->distanceTravelled, 1e-3);

    cam->SetFollowing(false);
    const float stood = cam->distanceTravelled;
    engine().RunFrames(10);
    EXPECT_EQ(cam->distanceTravelled, stood);
    cam->SetFollowing(true);  // a new run starts from the beginning
    EXPECT_EQ(cam->distanceTravelled, 0.0f);
    EXPECT_EQ(cam->speed, 12.0f);
}

TEST_F(PathFollowerTest, CopiedPathComponentHasItsOwnPath) {
    Lumeris* l = StraightPath(20);
    GameObject* copy = GameObject::Instantiate(*l->gameObject());
    auto* c = copy->GetComponent<Lumeris>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(&c->path(), &l->path());
    // The flag lives in the path, so a path shared with the copy would show up as ongoing there
    // too.
    l->path().StartFollowing();
    EXPECT_FALSE(c->path().IsOngoing());
}

}  // namespace
