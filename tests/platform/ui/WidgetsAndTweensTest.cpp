/*
 * Exercises interface widgets, tweens and resource loading on a live engine. Widget tests press,
 * type or set values directly, or send a tap through PointerEvents, and count what the listeners
 * receive. Tween tests move time on with RunFor and then look at the animated value and the
 * completion callback. The resource test builds its own folder of files and loads from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Resources.h"
#include "platform/media/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class WidgetsTest : public EngineFixture {};

TEST_F(WidgetsTest, ButtonPressReachesListenersOnlyWhenInteractableAndShown) {
    auto* b = GameObject::Create("StartButton")->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Subscribe([&] { ++clicks; });
    // Press reports whether the button took the press, so the two refused ones return false and
    // the listener count stays at 1.
    EXPECT_TRUE(b->Press());
    b->interactable = false;
    EXPECT_FALSE(b->Press());
    b->interactable = true;
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->Press());
    EXPECT_EQ(clicks, 1);
}

// A tap on a button of a canvas presses it, as Press() does: only while it can be pressed, and
// only a tap on the button itself.
TEST_F(WidgetsTest, ATapOnAButtonPressesIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("ShootButton", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Subscribe([&] { ++clicks; });
    // Asking for the button's screen point spares the test from knowing how the canvas maps to the
    // screen.
    const Vector2 centre = PointerEvents::ScreenPointOf(go);

    PointerEvents::Click(centre);
    EXPECT_EQ(clicks, 1);
    PointerEvents::Click(centre + Vector2(150, 0));  // beside it
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    PointerEvents::Click(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, CopiedButtonHasItsOwnListeners) {
    auto* tmpl = GameObject::Create("Row");
    auto* b = tmpl->AddComponent<Button>();
    int templateClicks = 0;
    b->onClick.Subscribe([&] { ++templateClicks; });
    auto* copy = GameObject::Instantiate(*tmpl)->GetComponent<Button>();
    int copyClicks = 0;
    // Subscribing on the copy must not reach the template; with a shared list, the press below
    // would raise copyClicks too.
    copy->onClick.Subscribe([&] { ++copyClicks; });
    b->Press();
    EXPECT_EQ(templateClicks, 1);
    EXPECT_EQ(copyClicks, 0);
}

TEST_F(WidgetsTest, DropdownClampsNotifiesOnChangeAndShowsTheCaption) {
    auto* go = GameObject::Create("TrainMinDropdown");
    auto* d = go->AddComponent<Dropdown>();
    d->captionText = GameObject::Create("Label", go)->AddComponent<Text>();
    d->AddOptions({"5 min", "10 min", "15 min", "20 min"});
    std::vector<int> seen;
    d->onValueChanged.Subscribe([&](int v) { seen.push_back(v); });
    // The first call notifies with 2, the repeat is silent because nothing changes, and 9 is
    // clamped to 3, the last index of four options.
    d->SetValue(2);
    d->SetValue(2);
    d->SetValue(9);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(d->captionText->text, "20 min");
    // Unlike SetValue, Choose doesn't clamp: index 4 is one past the end and is refused.
    EXPECT_FALSE(d->Choose(4));
}

TEST_F(WidgetsTest, InputFieldFocusMovesAndEndsTheEdit) {
    auto* a = GameObject::Create("Id")->AddComponent<InputField>();
    auto* b = GameObject::Create("Pwd")->AddComponent<InputField>();
    std::string ended;
    a->onEndEdit.Subscribe([&](const std::string& t) { ended = t; });
    a->Type("u01");
    EXPECT_TRUE(a->isFocused());
    // Focus is held by one field at a time, so activating b ends the edit of a and delivers its
    // text to onEndEdit.
    b->ActivateInputField();
    EXPECT_FALSE(a->isFocused());
    EXPECT_EQ(ended, "u01");
    a->characterLimit = 2;
    // The limit also applies to text set from code, not just to typed text.
    a->SetText("abcdef");
    EXPECT_EQ(a->text(), "ab");
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
    auto* g = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    auto* t1 = GameObject::Create("t1")->AddComponent<Toggle>();
    auto* t2 = GameObject::Create("t2")->AddComponent<Toggle>();
    t1->group = t2->group = g;
    t1->SetIsOn(true);
    // Pressing t2 turns it on, and the group turns t1 off in the same call.
    t2->Press();
    EXPECT_FALSE(t1->isOn());
    EXPECT_TRUE(t2->isOn());
    t2->Press();  // cannot switch the last one off
    EXPECT_TRUE(t2->isOn());
}

TEST_F(WidgetsTest, TweenReachesItsTargetInGameTimeAndDiesWithItsObject) {
    auto* go = GameObject::Create("ball");
    bool done = false;
    Tweens::MoveLocal(go->transform(), {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    RunFor(0.5);
    // The tolerance leaves room for the frame at which the tween last stepped.
    EXPECT_NEAR(go->transform().localPosition.x, 5.0, 0.2);
    Time::SetTimeScale(0.001);
    // Adds just 0.01 s of game time, so the tween stands at about 0.51 of its second. The 0.6 s
    // below takes it past the end.
    RunFor(10);
    EXPECT_FALSE(done);  // held with the clock
    Time::SetTimeScale(1);
    RunFor(0.6);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(go->transform().localPosition.x, 10.0f);

    auto* other = GameObject::Create("other");
    bool otherDone = false;
    Tweens::MoveLocal(other->transform(), {1, 0, 0}, 1.0).OnComplete([&] { otherDone = true; });
    // Destroyed before the tween has moved it, so the tween must drop out without calling its
    // completion.
    GameObject::Destroy(other);
    RunFor(2);
    EXPECT_FALSE(otherDone);
    // Covers both tweens: the finished one and the one whose object was destroyed.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(WidgetsTest, YoyoLoopsReturnAndKillCompletes) {
    float v = 0;
    // Each loop lasts one second: v rises to 1, then the yoyo brings it back to 0 at 2.0 s. The
    // lambdas hold v by reference, so v must outlive the tween.
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    RunFor(2.1);
    EXPECT_NEAR(v, 0.0f, 1e-4);
    EXPECT_FALSE(t.IsActive());
    int completed = 0;
    auto k = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 3.0f, 5.0).OnComplete([&] { ++completed; });
    // Killing with true jumps to the end value and runs the completion at once, without any time
    // passing.
    k.Kill(true);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(WidgetsTest, CompletingATweenWhoseObjectIsGoneTouchesNothing) {
    auto* go = GameObject::Create("arrow");
    int completed = 0;
    Tween byHandle = Tweens::MoveLocal(go->transform(), {1, 0, 0}, 1.0).OnComplete([&] { ++completed; });
    Tweens::Scale(go->transform(), {2, 2, 2}, 1.0).SetId("grow").OnComplete([&] { ++completed; });
    GameObject::Destroy(go);
    engine().RunFrames(1);  // the object is gone; the tweens have not stepped since
    // One tween is completed through its handle and the other by its id, so both ways are checked
    // against a missing target. Neither may write to the transform or call back.
    byHandle.Kill(true);
    Tweens::KillById("grow", true);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(byHandle.IsActive());
}

TEST_F(WidgetsTest, ResourcesFindByPathWithoutExtensionAndRefuseEscapes) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "nt_resources_test";
    fs::create_directories(root / "Sounds");
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before anything is loaded.
    std::ofstream(root / "Sounds" / "ding.wav") << "RIFF";
    std::ofstream(root / "Localization.csv") << "a,b";
    Resources::SetRoot(root);
    ASSERT_NE(Resources::LoadText("Localization"), nullptr);
    EXPECT_EQ(Resources::LoadText("Localization")->text, "a,b");
    ASSERT_NE(Resources::LoadAudioClip("Sounds/ding"), nullptr);
    LogCapture log;
    // The path climbs out of the root with "..", so the result is null.
    EXPECT_EQ(Resources::LoadSprite("../etc/passwd"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Missing/thing"), nullptr);
    EXPECT_TRUE(log.Contains("Missing/thing"));
    fs::remove_all(root);
}

}  // namespace
