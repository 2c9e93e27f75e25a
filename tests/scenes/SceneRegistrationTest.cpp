// The app's scene registry opens each of these games' scenes at its build index with its
// manager, named for its training.
#include <gtest/gtest.h>

#include "games/eeg/breath/BreathSceneManager.h"
#include "games/eeg/fireworks/FireworksSceneManager.h"
#include "games/eeg/ghost/GhostMgr.h"
#include "games/eeg/planet/PlanetSceneManager.h"
#include "games/eeg/spoon/SpoonSceneManager.h"
#include "games/eeg/swellingball/SwellingBallSceneManager.h"
#include "games/eeg/topography/TopographyMgr.h"
#include "games/eeg/GameSceneFixture.h"
#include "scenes/SceneRegistry.h"

namespace {

// Opens seven game scenes by build index in two passes. The loop goes through the common manager
// type and checks the training name and the current manager; the calls after it ask for each
// game's own manager type. Scenes have to be registered before the first one is opened.
class SceneRegistrationTest : public GameSceneFixture {};

TEST_F(SceneRegistrationTest, EachGameOpensAtItsBuildIndex) {
    RegisterAllScenes();
    const std::pair<int, const char*> games[] = {{11, "VEK-Breath"}, {12, "VEK-SwellBall"}, {13, "VEK-Spoon"},
                                                 {14, "VEK-Firework"}, {16, "VEK-Planet"}, {24, "VEK-Ghost"},
                                                 {25, "VEK-Topography"}};
    for (auto [index, name] : games) {
        SCOPED_TRACE(index);
        // Stops here if nothing is registered at the index; the trace names the index in the
        // failure.
        ASSERT_TRUE(engine().HasScene(index));
        auto* m = OpenScene<TrainSceneManager>(index);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->trainName, name);
        // Opening a scene must also move the current manager on from the previous game.
        EXPECT_EQ(BasicObject::currentTrainSceneManager.get(), m);
    }
    // The loop would accept another manager class that carries the right name, so the concrete
    // type is pinned here.
    EXPECT_NE(OpenScene<BreathSceneManager>(11), nullptr);
    EXPECT_NE(OpenScene<SwellingBallSceneManager>(12), nullptr);
    EXPECT_NE(OpenScene<SpoonSceneManager>(13), nullptr);
    EXPECT_NE(OpenScene<FireworksSceneManager>(14), nullptr);
    EXPECT_NE(OpenScene<PlanetSceneManager>(16), nullptr);
    EXPECT_NE(OpenScene<GhostMgr>(24), nullptr);
    EXPECT_NE(OpenScene<TopographyMgr>(25), nullptr);
}

}  // namespace
