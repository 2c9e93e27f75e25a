/*
 * Checks the state and helpers that outlive a single object: the static values before login, child
 * lookup by name, JSON member tests, the lifetime of a singleton, and number text. The tests on
 * the app fixture build small object trees, act on them, and run a frame before looking at the
 * result of a destroy or quit. The number test uses no fixture, so it sets and restores the static
 * device separators itself.
 */
#include <gtest/gtest.h>

#include "core/BasicObject.h"
#include "core/NumberFormat.h"
#include "core/PlayerInfo.h"
#include "platform/engine/Engine.h"
#include "support/AppFixture.h"

using namespace platform;

namespace {

class CoreStateTest : public AppFixture {};

TEST_F(CoreStateTest, StaticsStartUnsetBeforeLogin) {
    EXPECT_EQ(BasicObject::langNum, -1);
    EXPECT_TRUE(BasicObject::userId.empty());
    EXPECT_EQ(BasicObject::trainingProtocol, 0);
    // One element past the start is read in each array, because an initializer such as {-1} sets
    // only element 0 and leaves the rest at 0.
    EXPECT_EQ(BasicObject::trainingOrder[14], -1);
    EXPECT_EQ(BasicObject::trainingGameLevel[9], -1.0f);
    EXPECT_EQ(BasicObject::memoBox[2], -1);
}

TEST_F(CoreStateTest, ChildLookupIsDepthFirstPreOrderAndIncludesInactive) {
    // root
    //   a        <- a/x is met before b/x and before the deeper-but-earlier a/deep/x
    //     deep
    //       x (1)
    //   b
    //     x (2)
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* deep = GameObject::Create("deep", a);
    auto* x1 = GameObject::Create("x", deep);
    auto* b = GameObject::Create("b", root);
    GameObject::Create("x", b);
    // An inactive parent must not hide its subtree: x1 is still found through deep.
    deep->SetActive(false);
    EXPECT_EQ(BasicObject::getChildObject(root, "x"), x1);  // breadth-first would give b/x
    EXPECT_EQ(BasicObject::getChildObject(root, "root"), root);
    EXPECT_EQ(BasicObject::getChildObject(root, "X"), nullptr);
    EXPECT_EQ(BasicObject::getChildObject(nullptr, "x"), nullptr);
}

TEST_F(CoreStateTest, JsonDataContainsKeyOnlyForObjectsWithTheMember) {
    // Only an object can hold the key. An array element or a bare string equal to "code" must give
    // false.
    struct Case {
        const char* json;
        bool expected;
    } cases[] = {{R"({"code":"200"})", true}, {R"({"other":1})", false}, {R"(["code"])", false},
                 {"null", false}, {"\"code\"", false}, {"5", false}};
    for (auto& c : cases)
        EXPECT_EQ(BasicObject::JsonDataContainsKey(Json::parse(c.json), "code"), c.expected) << c.json;
    EXPECT_FALSE(BasicObject::JsonDataContainsKey(nullptr, "code"));
}

TEST_F(CoreStateTest, SingletonIsMadeOnceKeptAndTakenFromTheSceneWhenPresent) {
    PlayerInfo* first = PlayerInfo::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlayerInfo::Instance(), first);
    EXPECT_EQ(first->gameObject()->name, "PlayerInfo\u00A0(Singleton)");
    EXPECT_TRUE(first->gameObject()->IsKept());

    // With the registration cleared, Instance() must adopt the component placed in the scene
    // rather than make one, and must leave its object unkept, unlike the self-made one above.
    PlayerInfo::ResetSingleton();
    auto* placed = GameObject::Create("placed")->AddComponent<PlayerInfo>();
    EXPECT_EQ(PlayerInfo::Instance(), placed);
    EXPECT_FALSE(placed->gameObject()->IsKept());
}

TEST_F(CoreStateTest, StrayDuplicateDoesNotShutDownButTheRegisteredOneDoes) {
    PlayerInfo* registered = PlayerInfo::Instance();
    auto* stray = GameObject::Create("stray")->AddComponent<PlayerInfo>();
    GameObject::Destroy(stray->gameObject());
    engine().RunFrames(1);
    EXPECT_EQ(PlayerInfo::Instance(), registered);

    // Capture begins before the destroy; the two null lookups below must each log the message,
    // hence the count of 2. The text has no-break spaces, so retyping it with plain ones breaks
    // the match.
    LogCapture log;
    GameObject::Destroy(registered->gameObject());
    engine().RunFrames(1);
    EXPECT_EQ(PlayerInfo::Instance(), nullptr);
    EXPECT_EQ(PlayerInfo::Instance(), nullptr);
    EXPECT_EQ(log.Count("[Singleton]\u00A0Instance\u00A0'PlayerInfo'\u00A0already\u00A0destroyed.\u00A0Returning\u00A0null."), 2);
}

TEST_F(CoreStateTest, QuitShutsTheSingletonDown) {
    ASSERT_NE(PlayerInfo::Instance(), nullptr);
    engine().Quit();
    engine().RunFrames(1);
    EXPECT_TRUE(PlayerInfo::ShuttingDown());
    EXPECT_EQ(PlayerInfo::Instance(), nullptr);
}

TEST(NumberFormat, TwoDecimalsUseTheExactValueTiesAwayFromZeroAndNoNegativeZero) {
    NumberFormat::SetDevice({});
    struct Case {
        double v;
        const char* n2;
    } cases[] = {{0, "0.00"},          {1234.5, "1,234.50"},      {-1234567.891, "-1,234,567.89"},
                 {0.125, "0.13"},      {-0.125, "-0.13"},         {2.675, "2.67"},  // 2.67499999...
                 {-0.001, "0.00"},     {-0.0, "0.00"},            {999.995, "1,000.00"}, {1.005, "1.00"},
                 {100, "100.00"},         {12.5, "12.50"}};
    for (auto& c : cases) EXPECT_EQ(NumberFormat::N2(c.v), c.n2) << c.v;
    // The group separator comes first, then the decimal one, so 1234.5 becomes 1.234,50.
    NumberFormat::SetDevice({".", ","});
    EXPECT_EQ(NumberFormat::N2(1234.5), "1.234,50");
    EXPECT_EQ(NumberFormat::F5(-12.345678), "-12.34568");  // never the device format
    // Separators are static and would otherwise carry over into later tests.
    NumberFormat::SetDevice({});
    EXPECT_EQ(NumberFormat::F5(0.000005), "0.00001");
    EXPECT_EQ(NumberFormat::Plain(30), "30");
    EXPECT_EQ(NumberFormat::Plain(12.5), "12.5");
}

}  // namespace
