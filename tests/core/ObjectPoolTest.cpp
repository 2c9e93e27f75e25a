/*
 * Builds small scenes in the test engine and checks how pooled copies are made, handed out, placed
 * and returned, then how a few visual effects follow the game clock. The pool tests go through one
 * helper that loads a scene from a list of pool descriptions, so the pooler does its own set-up
 * during the load and the test talks only to the finished object. Timed behaviour is driven by
 * running frames or seconds of simulated time, so a check depends on how much time was run before
 * it. The effect tests create their objects directly and load no pool scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EffectAnimController.h"
#include "core/LoadingImage.h"
#include "core/ObjectPooler.h"
#include "core/PooledObjectController.h"
#include "core/RotateSkyboxController.h"
#include "core/TwinkleController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/physics/Rigidbody.h"
#include "support/AppFixture.h"

using namespace platform;

namespace {

// The tag does three jobs: it keys the pool, names the template, and after "Spawn" names the spawn
// point. A size of 0 is allowed and gives a pool without copies.
struct PoolSpec {
    std::string tag;
    int size;
    Vector3 spawnAt;
};

// A scene with a "PoolContainer", one template and one spawn point per pool, and the pooler.
class ObjectPoolTest : public AppFixture {
protected:
    // Registers a scene builder under number 14, loads it at once and returns the pooler found in
    // it. The builder captures the specs by value, so it stays usable after this call returns.
    // Tests that call this in a loop take the new pointer each time, because the pooler belongs to
    // the scene just loaded.
    ObjectPooler* LoadPoolScene(std::vector<PoolSpec> specs, bool withRigidbody = false) {
        engine().RegisterScene(14, "Fireworks", [specs, withRigidbody] {
            GameObject::Create("PoolContainer");
            GameObject* templates = GameObject::Create("Templates");
            // The parent is switched off before any template is put under it, as templates serve
            // only as sources for the copies.
            templates->SetActive(false);
            auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
            for (const PoolSpec& s : specs) {
                GameObject* tmpl = GameObject::Create(s.tag, templates);
                tmpl->AddComponent<PooledObjectController>();
                if (withRigidbody) tmpl->AddComponent<Rigidbody>();
                GameObject* spot = GameObject::Create("Spawn" + s.tag);
                spot->transform().SetPosition(s.spawnAt);
                // The list is filled after AddComponent, so the pooler can make its copies only
                // later, when every pool is known. Creating them inside AddComponent would find an
                // empty list.
                pooler->pools.push_back({s.tag, tmpl, spot, s.size});
            }
        });
        engine().LoadSceneNow(14);
        return GameObject::Find("ObjectPooler")->GetComponent<ObjectPooler>();
    }
};

TEST_F(ObjectPoolTest, CopiesAreMadeAtSetUpAndHandedOutInStrictTurn) {
    ObjectPooler* pooler = LoadPoolScene({{"Firework01", 3, {1, 2, 3}}});
    GameObject* container = GameObject::Find("PoolContainer");
    ASSERT_EQ(container->childCount(), 3);
    // The copies wait switched off under the container, and their child order is also the order in
    // which they are handed out below.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(container->GetChild(i)->activeSelf());
        EXPECT_EQ(container->GetChild(i)->name, "Firework01(Clone)");
    }
    std::vector<GameObject*> spawned;
    // Four requests to a pool of three: turns 0, 1 and 2 take the three children, and the fourth
    // wraps round to child 0.
    for (int i = 0; i < 4; ++i) spawned.push_back(pooler->SpawnFromPool("Firework01"));
    EXPECT_EQ(spawned[0], container->GetChild(0));
    EXPECT_EQ(spawned[1], container->GetChild(1));
    EXPECT_EQ(spawned[2], container->GetChild(2));
    EXPECT_EQ(spawned[3], spawned[0]);  // the oldest again, although it is still out
    EXPECT_TRUE(spawned[0]->activeSelf());
    EXPECT_EQ(container->childCount(), 3);  // nothing made during play
    EXPECT_EQ(spawned[3]->transform().position(), Vector3(1, 2, 3));
}

TEST_F(ObjectPoolTest, SpawnByTagUsesThatPoolsOwnSpawnPoint) {
    // A longer tag with the same beginning, before and after the pool asked for.
    for (bool longerFirst : {true, false}) {
        std::vector<PoolSpec> specs = {{"Firework1", 1, {1, 0, 0}}, {"Firework10", 1, {10, 0, 0}}};
        // With the longer tag first, a lookup that matched only the beginning would give
        // "Firework1" the spawn point at x = 10. In the other order it would be right by luck, so
        // both orders are run.
        if (longerFirst) std::swap(specs[0], specs[1]);
        ObjectPooler* pooler = LoadPoolScene(specs);
        EXPECT_EQ(pooler->SpawnFromPool("Firework1")->transform().position(), Vector3(1, 0, 0));
        EXPECT_EQ(pooler->SpawnFromPool("Firework10")->transform().position(), Vector3(10, 0, 0));
    }
}

TEST_F(ObjectPoolTest, UnknownEmptyAndDuplicateTags) {
    // Capture starts before the scene is loaded, because the duplicate tag is reported during the
    // load.
    LogCapture log;
    ObjectPooler* pooler = LoadPoolScene({{"A", 2, {1, 0, 0}}, {"Empty", 0, {}}, {"A", 5, {9, 9, 9}}});
    EXPECT_TRUE(log.Contains("a second pool with tag A is skipped"));
    // Two copies for the first A, none for Empty, and none for the second A; had its five been
    // made too, the count would be 7.
    EXPECT_EQ(GameObject::Find("PoolContainer")->childCount(), 2);
    EXPECT_EQ(pooler->SpawnFromPool("A")->transform().position(), Vector3(1, 0, 0));
    // A pool of size 0 is answered like an unknown tag, and "a" does not find "A". Both overloads
    // must return null and log, so callers have to check the result.
    for (const char* tag : {"Empty", "B", "a", ""}) {
        EXPECT_EQ(pooler->SpawnFromPool(tag), nullptr);
        EXPECT_EQ(pooler->SpawnFromPool(false, tag, {}, {}), nullptr);
        EXPECT_TRUE(log.Contains(std::string("Pool with tag ") + tag + " doesn't exist"));
    }
}

TEST_F(ObjectPoolTest, PlacedSpawnMovesAndTurnsTheCopyAndKeepsEverythingElse) {
    ObjectPooler* pooler = LoadPoolScene({{"A", 1, {}}});
    // A pool of one makes sure that the later spawn gets this same copy, so whatever it still
    // carries can be seen.
    GameObject* copy = pooler->SpawnFromPool(true, "A", {4, 5, 6}, math::Euler(0, 90, 0));
    copy->transform().localScale = {2, 2, 2};
    pooler->ReturnToPool(copy);
    EXPECT_FALSE(copy->activeSelf());
    // With false as the first argument the given position is ignored: the copy comes back at (4,
    // 5, 6), not (7, 7, 7). The scale set by hand also survives the return, so a user who changes
    // a copy must reset it.
    GameObject* again = pooler->SpawnFromPool(false, "A", {7, 7, 7}, {});
    EXPECT_EQ(again, copy);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), Vector3(4, 5, 6));
    EXPECT_EQ(again->transform().localScale, Vector3(2, 2, 2));
}

TEST_F(ObjectPoolTest, PooledObjectGoesBackAfterItsLaunchAndStopsItsBody) {
    // The return must work for copies with and without a Rigidbody, so the launch is run for both.
    for (bool withBody : {false, true}) {
        ObjectPooler* pooler = LoadPoolScene({{"A", 1, {}}}, withBody);
        GameObject* copy = pooler->SpawnFromPool("A");
        auto* pooled = copy->GetComponent<PooledObjectController>();
        if (withBody) copy->GetComponent<Rigidbody>()->velocity = {0, 5, 0};
        pooled->BasicLaunch();
        // The two runs bracket the return: still out after 0.9 s, back after 1.1 s.
        RunFor(0.9);
        EXPECT_TRUE(copy->activeSelf());
        RunFor(0.2);
        EXPECT_FALSE(copy->activeSelf());
        if (withBody) {
            // The upward speed of 5 must be gone, or the next spawn of this copy would start with
            // the old motion.
            EXPECT_EQ(copy->GetComponent<Rigidbody>()->velocity, Vector3(0, 0, 0));
        }
    }
}

TEST_F(ObjectPoolTest, WithoutAPoolerToPoolIsALoggedNoOp) {
    // No pool scene is loaded here, so the object has nowhere to go and must stay active.
    GameObject* loose = GameObject::Create("Loose");
    auto* pooled = loose->AddComponent<PooledObjectController>();
    LogCapture log;
    pooled->ToPool();
    EXPECT_TRUE(log.Contains("no ObjectPooler"));
    EXPECT_TRUE(loose->activeSelf());
}

// ---- scene effects ----

TEST_F(ObjectPoolTest, EffectHidesAndSpinnerAndSkyTurnWithGameTime) {
    GameObject* effect = GameObject::Create("Item4x3Object");
    effect->AddComponent<EffectAnimController>()->HideEffectAnimator();
    EXPECT_FALSE(effect->activeSelf());

    auto sky = std::make_shared<ShaderMaterial>();
    // The skybox has to be in place before the first frame, since the controller writes its
    // rotation there.
    RenderSettings::skybox = sky;
    auto* spinner = GameObject::Create("Loading")->AddComponent<LoadingImage>();
    GameObject::Create("Sky")->AddComponent<RotateSkyboxController>();
    engine().RunFrames(1);
    float first = sky->GetFloat("_Rotation");
    // The angle is 1.2 times the game clock, not a sum that starts at zero: at 30 s plus one frame
    // it is about 36.02.
    EXPECT_NEAR(first, 1.2f * (30.0f + 1.0f / 60.0f), 1e-4f);
    float z0 = spinner->transform().localEulerAngles().z;
    // 15 frames at 1/60 s make 0.25 s, so the spinner turns at 400 degrees a second and the sky
    // moves by only 0.3.
    engine().RunFrames(15);  // a quarter second: 100 degrees
    EXPECT_NEAR(spinner->transform().localEulerAngles().z - z0, 100.0f, 0.01f);
    EXPECT_NEAR(sky->GetFloat("_Rotation") - first, 1.2f * 0.25f, 1e-4f);

    Time::SetTimeScale(0.001);  // a popup holds the clock
    float held = sky->GetFloat("_Rotation");
    // 60 frames at this scale add 0.001 s of game time, or 0.0012 degrees, well inside the
    // tolerance. At normal scale they would add 1.2.
    engine().RunFrames(60);
    EXPECT_NEAR(sky->GetFloat("_Rotation"), held, 0.01f);
    // The time scale is static state, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(ObjectPoolTest, TwinklePopsUpFadesInAndOutAndMarksFullBloom) {
    GameObject* star = GameObject::Create("Star");
    star->transform().localScale = {2, 2, 2};
    auto* renderer = star->AddComponent<MeshRenderer>();
    renderer->material->color = Color(1, 0.5f, 0.25f, 1);
    auto* twinkle = star->AddComponent<TwinkleController>();
    // The first frame hides the star and stores its colour with alpha 0 in transCol, so
    // ShowTwinkle is called only after it.
    engine().RunFrames(1);
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(twinkle->transCol, Color(1, 0.5f, 0.25f, 0));

    twinkle->ShowTwinkle();
    EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(renderer->material->color.a, 0.0f);
    // The pop-up starts from a tenth of the object's own scale, 2 becoming 0.2, and is back at 2
    // by the last sample.
    EXPECT_NEAR(star->transform().localScale.x, 0.2f, 1e-6f);
    struct Sample {
        double at;
        float alpha;
    } samples[] = {{0.015, 0.05f}, {0.055, 0.25f}, {0.105, 0.5f}, {0.29, 0.5f}, {0.355, 0.25f}, {0.5, 0.0f}};
    double now = 0;
    for (auto& s : samples) {
        // Sample times count from ShowTwinkle, so only the difference is run, for example 0.185 s
        // from 0.105 to 0.29.
        RunFor(s.at - now);
        now = s.at;
        EXPECT_NEAR(renderer->material->color.a, s.alpha, 1e-5f) << s.at;
    }
    EXPECT_NEAR(star->transform().localScale.x, 2.0f, 1e-5f);
    EXPECT_EQ(renderer->material->color.r, 1.0f);  // only the alpha moves

    // The coroutine is started by its name, so renaming it means changing this string too. Three
    // steps give 0.15 after 0.035 s, and the alpha then stops at 0.3, where thirteen steps without
    // a limit would reach 0.65.
    twinkle->StartCoroutine("MarkFullBloomed");
    RunFor(0.035);
    EXPECT_NEAR(renderer->material->color.a, 0.15f, 1e-5f);
    RunFor(0.1);
    EXPECT_NEAR(renderer->material->color.a, 0.3f, 1e-5f);
    // Hiding only clears the alpha; the object itself stays active.
    twinkle->HideTwinkle();
    EXPECT_EQ(renderer->material->color.a, 0.0f);
    EXPECT_TRUE(star->activeSelf());
}

}  // namespace
