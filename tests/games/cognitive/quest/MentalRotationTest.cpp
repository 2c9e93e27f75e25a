// Mental rotation: the catalogue's mirror variants with the scene's step vectors, the
// questions (shape, variants, orientations), the figures' cubes and centring, and the rest
// state between questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/cognitive/quest/CubeControl.h"
#include "games/cognitive/quest/MentalRotationSceneManager.h"
#include "games/cognitive/quest/RotateController.h"
#include "QuestFixture.h"

namespace {

using platform::Vector3;

using Cell = std::array<int, 3>;

// The cells of a digit path (the first cube at the origin), shifted to start at 0 on each axis.
std::set<Cell> CellsOf(const std::string& path, const std::array<Vector3, 6>& steps,
                       const std::array<std::array<int, 3>, 3>& m = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}) {
    std::vector<Cell> cells;
    Cell p{0, 0, 0};
    cells.push_back(p);
    // The loop skips digit 0 of the path, which only stands for the first cube. If step 1 were (1,
    // 0, 0), the path "011" would give the cells 0, 1 and 2 along x: three digits, three cells.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector3 s = steps[static_cast<std::size_t>(path[i] - '0')];
        // The casts drop fractions, so the cells are exact only for steps of whole units.
        p = {p[0] + static_cast<int>(s.x), p[1] + static_cast<int>(s.y), p[2] + static_cast<int>(s.z)};
        cells.push_back(p);
    }
    std::set<Cell> out;
    Cell lo{1 << 20, 1 << 20, 1 << 20};
    std::vector<Cell> turned;
    for (const Cell& c : cells) {
        Cell t{};
        // Row r of the map gives coordinate r of the turned cell. The minimum must be taken from
        // the turned cells, since a map with a -1 changes which end is lowest.
        for (int r = 0; r < 3; ++r) t[static_cast<std::size_t>(r)] = m[r][0] * c[0] + m[r][1] * c[1] + m[r][2] * c[2];
        turned.push_back(t);
        for (int k = 0; k < 3; ++k) lo[static_cast<std::size_t>(k)] = std::min(lo[static_cast<std::size_t>(k)], t[static_cast<std::size_t>(k)]);
    }
    // Shifting by the minimum makes figures equal that differ only in place: cells -1 and 0 become
    // 0 and 1. The set also drops the order of the path, so the same figure walked from its other
    // end matches too.
    for (const Cell& t : turned) out.insert({t[0] - lo[0], t[1] - lo[1], t[2] - lo[2]});
    return out;
}

// The 48 axis-aligned orthogonal maps with their determinant.
std::vector<std::pair<std::array<std::array<int, 3>, 3>, int>> AxisMaps() {
    std::vector<std::pair<std::array<std::array<int, 3>, 3>, int>> out;
    // The permutation has to start sorted, because next_permutation returns false after the last
    // one in order. That way all 6 are visited, and 6 * 8 sign patterns make 48 maps.
    std::array<int, 3> perm{0, 1, 2};
    do {
        for (int signs = 0; signs < 8; ++signs) {
            std::array<std::array<int, 3>, 3> m{};
            // Each row has a single entry, in column perm[i], and bit i of signs makes it
            // negative. For signs = 5, binary 101, rows 0 and 2 are negated.
            for (int i = 0; i < 3; ++i) m[i][static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])] = (signs >> i) & 1 ? -1 : 1;
            // The determinant is 1 for a pure rotation and -1 for a map that includes a
            // reflection; callers tell the two apart by its sign.
            const int det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                            m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
            out.emplace_back(m, det);
        }
    } while (std::next_permutation(perm.begin(), perm.end()));
    return out;
}

class MentalRotationTest : public QuestFixture {
protected:
    MentalRotationSceneManager* OpenScene() {
        return Open<MentalRotationSceneManager>(MentalRotationSceneAsset::kBuildIndex);
    }
};

TEST_F(MentalRotationTest, WithTheScenesStepsVariantOneOfEveryShapeIsTheMirrorImageOfVariantZero) {
    auto* m = OpenScene();
    CubeControl* builder = m->cubeControls[0].get();
    ASSERT_EQ(builder->getBlockTypeCnt(), 21);
    const auto maps = AxisMaps();
    for (int s = 0; s < 21; ++s) {
        SCOPED_TRACE(s);
        const auto& order = builder->blockOrder[static_cast<std::size_t>(s)];
        const std::set<Cell> mirror = CellsOf(order[1], builder->dirVectors);
        bool turned = false, mirrored = false;
        // The search goes on after a hit, because both flags matter. A shape that equals its own
        // mirror image would be reached by a rotation as well as by a reflection and would set
        // both.
        for (const auto& [map, det] : maps)
            if (CellsOf(order[0], builder->dirVectors, map) == mirror) (det > 0 ? turned : mirrored) = true;
        EXPECT_TRUE(mirrored);
        EXPECT_FALSE(turned);  // so the X answer is right for a mirror question
    }
}

TEST_F(MentalRotationTest, QuestionsChangeShapeAndShowTheSameFigureNeverInTheSameOrientation) {
    auto* m = OpenScene();
    ASSERT_TRUE(Press("StartButton"));
    CubeControl* first = m->cubeControls[0].get();
    CubeControl* second = m->cubeControls[1].get();
    // No shape has the number -1, so the first question passes the check for a changed shape.
    int prevShape = -1, same = 0, mirror = 0;
    for (int q = 0; q < 45; ++q) {
        ASSERT_TRUE(UntilWindow(m)) << q;
        EXPECT_NE(first->curDim0, prevShape);
        prevShape = first->curDim0;
        EXPECT_EQ(second->curDim0, first->curDim0);
        // curDim0 is the shape and curDim1 its variant: an equal variant makes the pair the same
        // figure, a different one makes it a mirror question.
        EXPECT_EQ(second->curDim1 == first->curDim1, m->bCorrectQuest);
        if (m->bCorrectQuest) {
            ++same;
            // The same variant in the same orientation would give two identical pictures, so this
            // is required for the same figure and not checked for a mirror pair.
            EXPECT_NE(second->rotDim, first->rotDim);
        } else {
            ++mirror;
        }
        // The length of variant 0 serves for both figures, so this also relies on the two variants
        // of a shape having equally long paths.
        const std::size_t length = first->blockOrder[static_cast<std::size_t>(first->curDim0)][0].size();
        EXPECT_EQ(first->Cubes().size(), length);
        EXPECT_EQ(second->Cubes().size(), length);
        EXPECT_TRUE(m->cubeContainers[0]->GetComponent<RotateController>()->bRotating);
        EXPECT_TRUE(Shown("CheckButtons"));

        // Right (O for the same figure, X for the mirror) and wrong answers in turn.
        const bool right = q % 3 != 0;
        // O is pressed when a right answer is wanted on a same-figure question or a wrong one on a
        // mirror question. At q = 0 a wrong answer is wanted, so a mirror question gets O and a
        // same-figure question gets X.
        const bool pressO = right == m->bCorrectQuest;
        ASSERT_TRUE(Press(pressO ? "OButton" : "XButton"));
        EXPECT_EQ(Shown("OMark"), right);
        EXPECT_EQ(Shown("XMark"), !right);

        // Between questions both figures stand still at no rotation and hold no cubes.
        ASSERT_TRUE(engine().RunUntil([] { return !Shown("CheckButtons"); }, 5));
        RunFrames(1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(m->cubeContainers[static_cast<std::size_t>(i)]->GetComponent<RotateController>()->bRotating);
            // The rotation is compared exactly: the containers have to be put back to no rotation,
            // not merely stopped, or the next figures would start already turned.
            EXPECT_EQ(m->cubeContainers[static_cast<std::size_t>(i)]->transform().rotation(), platform::math::Identity());
            EXPECT_EQ(m->cubeControls[static_cast<std::size_t>(i)]->gameObject()->childCount(), 0);
        }
    }
    EXPECT_GT(same, 5);
    EXPECT_GT(mirror, 5);
}

TEST_F(MentalRotationTest, AFigureHasOneCubePerDigitItsFirstDigitOnlyHoldsAPlaceAndItIsCentred) {
    auto* m = OpenScene();
    CubeControl* builder = m->cubeControls[0].get();
    // All four shapes are built on the same builder, one after another, so each build also has to
    // replace the cubes of the one before.
    for (int shape : {0, 17, 18, 20}) {
        SCOPED_TRACE(shape);
        builder->CreateBlockArray(shape, 0);
        const std::string& path = builder->blockOrder[static_cast<std::size_t>(shape)][0];
        const auto cubes = builder->Cubes();
        ASSERT_EQ(cubes.size(), path.size());
        // Cube k stands at the first cube plus the steps of digits 1 .. k.
        Vector3 expected = cubes[0]->transform().localPosition;
        // Local positions are used because the builder itself is turned; in world space the steps
        // would be rotated and no longer match dirVectors.
        for (std::size_t k = 1; k < path.size(); ++k) {
            expected += builder->dirVectors[static_cast<std::size_t>(path[k] - '0')];
            const Vector3 d = cubes[k]->transform().localPosition - expected;
            EXPECT_LT(glm::length(d), 1e-4f) << k;
        }
        // The bounding box of the cubes is centred on the builder.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        // The box is measured in world space, with the builder's rotation applied. Centring the
        // figure before turning it would in general leave this box off centre.
        for (auto* c : cubes) {
            lo = glm::min(lo, c->transform().position());
            hi = glm::max(hi, c->transform().position());
        }
        EXPECT_LT(glm::length((lo + hi) * 0.5f - builder->transform().position()), 1e-3f);
        // The build picks rotDim itself, so the expected angles are looked up with the value it
        // left behind.
        const float* e = builder->blockRotate[shape][0][builder->rotDim];
        EXPECT_LT(platform::math::Angle(builder->transform().localRotation, platform::math::Euler(e[0], e[1], e[2])), 0.1f);
    }
    EXPECT_EQ(builder->Cubes().size(), 13u);  // shape 20
    // Cubes() is right at once, while the child count is read one frame later. 13 children then
    // show that the cubes of the three earlier shapes are gone.
    RunFrames(1);
    EXPECT_EQ(builder->gameObject()->childCount(), 13);
}

TEST_F(MentalRotationTest, AnUnansweredQuestionEndsWithTheXMarkAfterFifteenSeconds) {
    auto* m = OpenScene();
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(UntilWindow(m));
    const double opened = GameNow();
    ASSERT_TRUE(UntilClosed(m));
    EXPECT_NEAR(GameNow() - opened, 15.0, 1e-6);
    EXPECT_TRUE(Shown("XMark"));
    EXPECT_EQ(m->leftSetCnt, 49);
    // The window is closed, so a late press must not use up another question. Whether the press
    // itself goes through is left open.
    Press("OButton");
    EXPECT_EQ(m->leftSetCnt, 49);
}

TEST_F(MentalRotationTest, TheStopHidesBothFiguresAndEndsTheQuestions) {
    auto* m = OpenScene();
    ASSERT_TRUE(Press("StartButton"));
    // The stop comes while a window is open, when both figures are on show and the question is
    // still waiting for its answer.
    ASSERT_TRUE(UntilWindow(m));
    m->StopButtonClicked();
    EXPECT_FALSE(Shown("FigureContainer0"));
    EXPECT_FALSE(Shown("FigureContainer1"));
    EXPECT_FALSE(QuestRunning(m));
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
}

}  // namespace
