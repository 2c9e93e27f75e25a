// Pictures of the app's own screens, taken in-process through the program's wiring and commands
// as a user would take them: told by the colour at chosen pixels and by where known texts were
// drawn, not by a stored whole image.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppRunner.h"
#include "AppWiring.h"
#include "core/BasicObject.h"
#include "PictureView.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneRegistry.h"
#include "session/MentalReportSceneManager.h"
#include "support/AppFixture.h"

using namespace platform;

namespace {

class ScreenPicturesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        AppConfig config;
        config.dataFolder = dataDir.string();
        config.recordKey = "Rk7Q2mZx9LpT4vWc1NbH6yJd3FgS8aKe0UoRiVn";
        config.seed = 11;
        config.datesFollowVirtualClock = true;
        wiring.SetOutput([](const std::string&) {}, [](const std::string&) {});
        ASSERT_TRUE(wiring.Start(config));
        CredentialStore::SetCurrent(std::make_shared<MemoryCredentialStore>());
        RegisterAllScenes();
        engine().LoadSceneNow(0);
        engine().RunFrames(1);
        runner.SetBusyProbe([this] { return wiring.RequestInFlight(); });
    }
    void TearDown() override {
        Engine::Reset();  // the scenes' requests end before the embedded server
        AppFixture::TearDown();
    }

    // Commands as typed; each must go through.
    void Do(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            ASSERT_EQ(runner.Command(line), "") << line;
        }
    }
    void ToMenu() {
        Do("1 demo\n2 demo1234\n4\nwaitfor scene 1 (BluetoothConnect)\nwaitfor Confirm\npress Confirm\n"
           "press Connect\nwaitfor Tervalon R41\n2\nwaitfor scene 5 (Menu)\n");
    }

    static bool Near(Picture::Rgba p, Color c, int tolerance = 14) {
        auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
               std::abs(p.b - ch(c.b)) <= tolerance;
    }
    // The picture's pixel at an object's screen point (the picture's rows run down).
    static Picture::Rgba At(const Picture& p, const GameObject* g, Vector2 offset = {0, 0}) {
        const Vector2 s = PointerEvents::ScreenPointOf(g) + offset;
        return p.Pixel(static_cast<int>(s.x), p.height() - 1 - static_cast<int>(s.y));
    }
    static Picture::Rgba AtWorld(const Picture& p, const Camera& cam, const Vector3& world) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        return p.Pixel(static_cast<int>(s.x), p.height() - 1 - static_cast<int>(s.y));
    }
    // The drawn text, or null.
    const PictureView::DrawnText* Drawn(const std::string& text) const {
        for (const auto& t : view.Texts())
            if (t.text == text) return &t;
        return nullptr;
    }
    // Pixels of the text's box far from the colour around it.
    static int Ink(const Picture& p, const PictureView::DrawnText& t) {
        const Picture::Rgba around = p.Pixel(static_cast<int>(t.left) - 3, static_cast<int>(t.top) - 3);
        int n = 0;
        for (int y = static_cast<int>(t.top); y <= static_cast<int>(t.bottom); ++y)
            for (int x = static_cast<int>(t.left); x <= static_cast<int>(t.right); ++x) {
                const Picture::Rgba q = p.Pixel(x, y);
                n += std::abs(q.r - around.r) + std::abs(q.g - around.g) + std::abs(q.b - around.b) > 120;
            }
        return n;
    }

    AppWiring wiring;
    std::ostringstream out;
    AppRunner runner{AppRunner::Options{true, "", 0}, out};
    PictureView view;
};

TEST_F(ScreenPicturesTest, TheLoginShowsItsFormItsLabelsAndAMaskedPassword) {
    Do("1 demo\n2 demo1234\n");
    Picture p = view.Render();
    EXPECT_EQ(p.width(), 1920);
    EXPECT_EQ(p.height(), 1080);
    // The form's fields are white on the screen's backdrop, the typed id in them.
    EXPECT_TRUE(Near(At(p, GameObject::Find("IdInputField"), {240, 0}), Color::White()));
    EXPECT_FALSE(Near(p.Pixel(20, 540), Color::White()));
    for (const char* text : {"Log In", "Protocol", "demo", "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"}) {
        const PictureView::DrawnText* t = Drawn(text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_GT(Ink(p, *t), 40) << text;
    }
    EXPECT_EQ(Drawn("demo1234"), nullptr) << "the password itself is never drawn";
    // The Korean labels are drawn with the CJK font: their glyphs have ink.
    int korean = 0;
    for (const auto& t : view.Texts())
        if (static_cast<unsigned char>(t.text[0]) >= 0xEA) korean += Ink(p, t) > 40;
    EXPECT_GE(korean, 3);
}

TEST_F(ScreenPicturesTest, TheMentalStateReportDrawsItsDotsInTheirBandsColours) {
    ToMenu();
    Do("press Fireworks\nwaitfor scene 14\npress Start\nwait 305\npress Report\nwaitfor scene 3\n"
       "press Mental-state report\nwaitfor scene 2\n");
    Picture p = view.Render();
    GameObject* dots = GameObject::Find("MentalDots");
    ASSERT_NE(dots, nullptr);
    ASSERT_EQ(dots->childCount(), 300);
    // Each second's dot in the colour of its band: the last ones drawn lie on top.
    int checked = 0;
    for (int i = dots->childCount() - 1; i >= 0 && checked < 40; i -= 7, ++checked) {
        GameObject* dot = dots->GetChild(i);
        const Color band = dot->GetComponent<Image>()->color;
        EXPECT_TRUE(Near(At(p, dot), band)) << "dot " << i;
    }
    // The graph's four band stripes, seen between the dots, and the bands' shares in their colours.
    GameObject* graph = GameObject::Find("GraphBackground");
    const Vector2 size = graph->GetComponent<RectTransform>()->sizeDelta;
    auto clear = [&](Vector2 at) {
        for (int i = 0; i < dots->childCount(); ++i)
            if (glm::length(dots->GetChild(i)->GetComponent<RectTransform>()->anchoredPosition - at) < 24) return false;
        return true;
    };
    const float middles[4] = {-15, 5, 25, 45};  // off the grid lines
    for (int k = 0; k < 4; ++k) {
        Vector2 at{-size.x / 2 + 60, size.y / 70 * (middles[k] + 20) - size.y / 2};
        while (!clear(at) && at.x < size.x / 2) at.x += 8;
        ASSERT_LT(at.x, size.x / 2) << "a place between the dots in band " << k;
        // The band's colour, see-through, over the graph's own.
        ASSERT_EQ(graph->GetChild(k)->name, "BandStripe");
        const Color stripe = graph->GetChild(k)->GetComponent<Image>()->color;
        const Color under = graph->GetComponent<Image>()->color;
        const Color seen = Color::Lerp(under, Color(stripe.r, stripe.g, stripe.b), stripe.a);
        EXPECT_TRUE(Near(At(p, graph, at), seen, 6)) << "stripe " << k;
    }
    for (const char* name : {"RedSumText", "YellowSumText", "GreenSumText", "BlueSumText"}) {
        const std::string share = GameObject::Find(name)->GetComponent<Text>()->text;
        const PictureView::DrawnText* t = Drawn(share);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_GT(Ink(p, *t), 30) << name;
    }
    EXPECT_NE(Drawn("300"), nullptr) << "the last time marker's number";
}

TEST_F(ScreenPicturesTest, APointOfViewQuestionShowsTheMarkedViewpointAndFourDifferentViews) {
    ToMenu();
    Do("press Point of view\nwaitfor scene 31\npress Start\nwaitfor View 4\n");
    Picture p = view.Render();
    // The marker of the question: its arrow lies on the ground in the overview.
    Camera* overview = Camera::main();
    ASSERT_NE(overview, nullptr);
    GameObject* arrow = nullptr;
    GameObject::Find("Arrows")->ForEachInTree([&](GameObject* g) {
        if (!arrow && g->name.rfind("Arrow", 0) == 0 && g->name != "Arrows" && g->activeSelf()) arrow = g;
    });
    ASSERT_NE(arrow, nullptr);
    const Picture::Rgba mark = AtWorld(p, *overview, arrow->transform().position());
    EXPECT_GT(mark.r, 150);
    EXPECT_LT(mark.b, 80) << "orange";
    // Each answer button shows its camera's view: the figure in its middle, the sky above.
    std::vector<std::vector<int>> views;  // a grid of each view's pixels
    for (int i = 0; i < 4; ++i) {
        GameObject* view = BasicObject::getChildObject(GameObject::Find("AnswerButton" + std::to_string(i)), "CamView");
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(Near(At(p, view, {0, 120}), Color::FromBytes(120, 170, 210), 20)) << "sky of view " << i;
        std::vector<int> grid;
        for (int dy = -90; dy <= 90; dy += 15)
            for (int dx = -150; dx <= 150; dx += 6) {
                const Picture::Rgba q = At(p, view, {static_cast<float>(dx), static_cast<float>(dy)});
                grid.push_back(q.r * 65536 + q.g * 256 + q.b);
            }
        views.push_back(grid);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(views[a], views[b]) << "views " << a << " and " << b << " differ";
}

TEST_F(ScreenPicturesTest, ATangramStageShowsThePiecesInTheirColoursAndThePlacesTheyGo) {
    ToMenu();
    Do("press Tangram\nwaitfor scene 60\npress Start\nwait 1\n");
    Picture p = view.Render();
    // Each piece's colour at a point inside it (the centroid of a triangle, the middle of the
    // square and the parallelogram), and the outline of a place at its centre.
    const std::pair<int, Color> pieces[] = {{1, Color::FromBytes(220, 60, 60)}, {2, Color::FromBytes(60, 110, 220)},
                                            {3, Color::FromBytes(60, 180, 90)}, {4, Color::FromBytes(240, 200, 40)},
                                            {5, Color::FromBytes(150, 80, 200)}, {7, Color::FromBytes(40, 180, 190)}};
    for (const auto& [n, colour] : pieces)
        EXPECT_TRUE(Near(At(p, GameObject::Find("TangramPiece" + std::to_string(n))), colour, 20)) << "piece " << n;
    for (int n = 1; n <= 7; ++n) {
        const Picture::Rgba place = At(p, GameObject::Find("DropZone" + std::to_string(n)));
        EXPECT_LT(place.r + place.g + place.b, 3 * 90) << "a dark place for piece " << n;
    }
    // A piece let go on its place, turned to its place's turn, locks there in its lighter look.
    GameObject* piece = GameObject::Find("TangramPiece4");
    const Vector2 zone = PointerEvents::ScreenPointOf(GameObject::Find("DropZone4"));
    const Vector2 from = PointerEvents::ScreenPointOf(piece);
    const int turn = static_cast<int>(std::lround(GameObject::Find("DropZone4")->transform().eulerAngles().z)) % 90;
    for (int t = 0; t < turn; t += 45) Do("tap " + std::to_string(static_cast<int>(from.x)) + " " + std::to_string(static_cast<int>(from.y)));
    Do("drag " + std::to_string(static_cast<int>(from.x)) + " " + std::to_string(static_cast<int>(from.y)) + " " +
       std::to_string(static_cast<int>(zone.x)) + " " + std::to_string(static_cast<int>(zone.y)) + "\nwait 0.5\n");
    Picture after = view.Render();
    const Picture::Rgba locked = At(after, piece);
    EXPECT_GT(locked.r, 240);
    EXPECT_GT(locked.g, 215) << "the square's lighter yellow on its place";
}

}  // namespace
