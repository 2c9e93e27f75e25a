#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

std::vector<std::string>* g_trace = nullptr;

class Probe : public Component {
public:
    std::string id;
    explicit Probe(std::string i = "") : id(std::move(i)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (!updatedOnce) Note("Update");
        updatedOnce = true;
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
    bool updatedOnce = false;

private:
    void Note(const char* step) {
        if (g_trace) g_trace->push_back(id + "." + step);
    }
};

class EngineTest : public EngineFixture {
protected:
    std::vector<std::string> trace;
    void SetUp() override {
        EngineFixture::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        g_trace = nullptr;
        EngineFixture::TearDown();
    }
};

TEST_F(EngineTest, SceneLoadRunsLifecycleInOrderAndKeepsKeptObjects) {
    engine().RegisterScene(0, "first", [] {
        GameObject::Create("a")->AddComponent<Probe>("a");
        auto* keep = GameObject::Create("keep");
        keep->AddComponent<Probe>("k");
        GameObject::DontDestroyOnLoad(keep);
    });
    engine().RegisterScene(1, "second", [] {
        // Set-up of a scene sees the whole scene, and the kept object.
        GameObject::Create("b")->AddComponent<Probe>("b");
        EXPECT_NE(GameObject::Find("keep"), nullptr);
    });
    engine().LoadSceneNow(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "k.Awake", "k.OnEnable"}));
    engine().RunFrames(1);
    trace.clear();

    engine().LoadScene(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);  // applied at the end of the frame
    engine().RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    ASSERT_NE(GameObject::Find("keep"), nullptr);
    trace.clear();
    engine().RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"b.Start", "b.Update"}));

    trace.clear();
    engine().Quit();
    engine().RunFrames(1);
    EXPECT_TRUE(engine().Quitted());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "k.Quit"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "k.OnDestroy"), 1);
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndNothingHappens) {
    LogCapture log;
    engine().RegisterScene(0, "only", [] { GameObject::Create("x"); });
    engine().LoadSceneNow(0);
    engine().LoadScene(7);
    engine().RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);
    EXPECT_TRUE(log.Contains("build index 7"));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoNull) {
    auto* obj = GameObject::Create("doomed");
    auto* p = obj->AddComponent<Probe>("d");
    Ref<Probe> ref(p);
    GameObject::Destroy(obj);
    EXPECT_TRUE(ref);  // still there during this frame
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
    engine().RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.back(), "d.OnDestroy");
}

TEST_F(EngineTest, InactiveComponentsWakeOnActivationAndFindsSkipInactive) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    root->SetActive(false);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(root->FindChild("child"), child);
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(true), nullptr);
    root->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_EQ(GameObject::Find("child"), child);
}

TEST_F(EngineTest, TagFindsAndPathLookup) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    auto* c = GameObject::Create("c", b);
    c->tag = "Spawn";
    EXPECT_EQ(a->FindChild("b/c"), c);
    EXPECT_EQ(a->FindChild("c"), nullptr);  // direct children only
    EXPECT_EQ(GameObject::FindWithTag("Spawn"), c);
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Spawn"), nullptr);
}

TEST_F(EngineTest, InstantiateCopiesTheTreeAndItsComponents) {
    auto* tmpl = GameObject::Create("Row");
    tmpl->transform().localPosition = {1, 2, 3};
    GameObject::Create("Label", tmpl)->AddComponent<Probe>("label");
    auto* parent = GameObject::Create("List");
    parent->transform().localPosition = {10, 0, 0};
    trace.clear();
    GameObject* copy = GameObject::Instantiate(*tmpl, parent, true);
    EXPECT_EQ(copy->name, "Row(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));  // world placement kept
    ASSERT_NE(copy->FindChild("Label"), nullptr);
    EXPECT_NE(copy->FindChild("Label")->GetComponent<Probe>(), tmpl->FindChild("Label")->GetComponent<Probe>());
    EXPECT_EQ(trace, (std::vector<std::string>{"label.Awake", "label.OnEnable"}));
}

TEST_F(EngineTest, WorldPlacementFollowsParents) {
    auto* p = GameObject::Create("p");
    p->transform().localPosition = {0, 0, 5};
    p->transform().localRotation = math::Euler(0, 90, 0);
    auto* c = GameObject::Create("c", p);
    c->transform().localPosition = {0, 0, 1};
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.z, 5, 1e-5);
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
}

// Destroys the next link of a chain when it is destroyed itself.
class ChainLink : public Component {
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        if (GameObject* n = next.get()) GameObject::Destroy(n);
    }
};

TEST_F(EngineTest, DestroysRequestedByDestroysAreAllAppliedAtTheEndOfTheSameFrame) {
    const int kLinks = 30;
    GameObject* first = nullptr;
    Ref<GameObject> next;
    for (int i = kLinks - 1; i >= 0; --i) {
        auto* g = GameObject::Create("link" + std::to_string(i));
        g->AddComponent<ChainLink>()->next = next;
        next = g;
        first = g;
    }
    GameObject::Destroy(first);
    engine().RunFrames(1);
    for (int i = 0; i < kLinks; ++i)
        EXPECT_EQ(GameObject::Find("link" + std::to_string(i)), nullptr) << i;
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndRealRangesIncludeIt) {
    Random::InitState(7);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHighMinusOne |= v == 2;
        float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(Event, HandlersMayUnsubscribeWhileRaised) {
    Event<int> ev;
    std::vector<int> got;
    Event<int>::Id second = 0;
    ev.Subscribe([&](int v) {
        got.push_back(v);
        ev.Unsubscribe(second);
    });
    second = ev.Subscribe([&](int v) { got.push_back(v * 10); });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

}  // namespace
