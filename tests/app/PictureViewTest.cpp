#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "PictureView.h"
#include "platform/media/Mesh.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Pictures of small hand-made screens: what is drawn where, told by the colour of pixels.
class PictureViewTest : public EngineFixture {
protected:
    static GameObject* Ui(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return g;
    }
    static GameObject* Canvas(int sortingOrder = 0) {
        GameObject* c = Ui("Canvas", nullptr, {0, 0}, {1920, 1080});
        c->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
        return c;
    }
    static Image* Box(GameObject* parent, Vector2 at, Vector2 size, Color c) {
        auto* img = Ui("Box", parent, at, size)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // Screen pixels (y up, from the bottom left) to the picture's (row 0 at the top).
    static Picture::Rgba At(const Picture& p, int x, int yUp) { return p.Pixel(x, p.height() - 1 - yUp); }
    static bool Near(Picture::Rgba p, int r, int g, int b, int tolerance = 12) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }
    // Pixels inside a drawn text's box that differ from the background colour.
    static int Ink(const Picture& p, const PictureView::DrawnText& t, Picture::Rgba background) {
        int n = 0;
        for (int y = static_cast<int>(t.top); y <= static_cast<int>(t.bottom); ++y)
            for (int x = static_cast<int>(t.left); x <= static_cast<int>(t.right); ++x)
                if (!Near(p.Pixel(x, y), background.r, background.g, background.b, 40)) ++n;
        return n;
    }
};

TEST_F(PictureViewTest, ImagesStandAtTheirRectsTurnedAndMirroredAndLaterCanvasesLieAbove) {
    GameObject* canvas = Canvas();
    Box(canvas, {0, 0}, {1920, 1080}, Color(0, 0, 0.5f));
    // A bar growing right from its pivot; the same bar turned 180 degrees about Y grows left.
    Image* right = Box(canvas, {300, 200}, {200, 40}, Color::Red());
    right->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    Image* left = Box(canvas, {-300, 200}, {200, 40}, Color::Green());
    left->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    left->transform().localRotation = math::Euler(0, 180, 0);
    // Half see-through and hidden images.
    Box(canvas, {0, -200}, {100, 100}, Color(1, 1, 1, 0.5f));
    Box(canvas, {400, -200}, {100, 100}, Color::White())->gameObject()->SetActive(false);
    // A canvas of a higher sorting order covers the first, though made before it in no order.
    GameObject* above = Canvas(5);
    Box(above, {-600, -300}, {100, 100}, Color::Yellow());
    Box(canvas, {-600, -300}, {100, 100}, Color::Blue());

    PictureView view;
    Picture p = view.Render();
    ASSERT_EQ(p.width(), 1920);
    ASSERT_EQ(p.height(), 1080);
    EXPECT_TRUE(Near(At(p, 960 + 400, 540 + 200), 255, 0, 0));
    EXPECT_TRUE(Near(At(p, 960 + 200, 540 + 200), 0, 0, 128)) << "nothing left of the red bar's pivot";
    EXPECT_TRUE(Near(At(p, 960 - 400, 540 + 200), 0, 255, 0)) << "the turned bar grows to the left";
    EXPECT_TRUE(Near(At(p, 960 - 200, 540 + 200), 0, 0, 128));
    EXPECT_TRUE(Near(At(p, 960, 540 - 200), 128, 128, 191));
    EXPECT_TRUE(Near(At(p, 960 + 400, 540 - 200), 0, 0, 128)) << "an inactive image is not drawn";
    EXPECT_TRUE(Near(At(p, 960 - 600, 540 - 300), 255, 235, 4));
}

TEST_F(PictureViewTest, ATextIsDrawnAsPlainTextWhateverItHolds) {
    GameObject* canvas = Canvas();
    Box(canvas, {0, 0}, {1920, 1080}, Color::Black());
    auto text = [&](const std::string& name, Vector2 at, const std::string& s) {
        auto* t = Ui(name, canvas, at, {1600, 120})->AddComponent<Text>();
        t->text = s;
        t->fontSize = 40;
        return t;
    };
    text("Korean", {0, 400}, "\xEC\x98\xA4\xEB\x8A\x98\xEC\x9D\x98 \xED\x9B\x88\xEB\xA0\xA8");  // a Korean line
    // Markup from outside (a server's notice, a name) is shown as it stands, not read.
    text("Markup", {0, 200}, "<span size='200000'>x</span>");
    static constexpr char kBroken[] = "bad \xFF\xFE bytes \x01 and a\0nul";
    text("Broken", {0, 0}, std::string(kBroken, sizeof kBroken - 1));  // the NUL inside kept
    text("Long", {0, -200}, std::string(100000, 'W'));

    PictureView view;
    Picture p = view.Render();
    ASSERT_EQ(view.Texts().size(), 4u);
    const Picture::Rgba black{0, 0, 0, 255};
    for (const auto& t : view.Texts()) {
        EXPECT_GT(Ink(p, t, black), 50) << t.text.substr(0, 40);
        EXPECT_LT(t.bottom - t.top, t.text.size() > 1000 ? 800 : 300) << "lines: " << t.text.substr(0, 40);
    }
    const auto& markup = view.Texts()[1];
    EXPECT_EQ(markup.text, "<span size='200000'>x</span>");
    EXPECT_GT(markup.right - markup.left, 300) << "every character of the markup is drawn";
    const auto& korean = view.Texts()[0];
    EXPECT_LT(korean.top, 540 - 400 + 0.0) << "the Korean line stands at its rect";
}

TEST_F(PictureViewTest, ASolidIsSeenThroughTheScreenCameraAndACameraViewInARawImage) {
    GameObject* eye = GameObject::Create("Eye");
    auto* cam = eye->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 0);
    eye->transform().localPosition = {0, 0, -10};
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
    cube->AddComponent<MeshRenderer>()->material->color = Color::Red();
    cube->transform().localScale = Vector3(2);
    // A second camera draws the cube from the side into a texture a raw image shows.
    GameObject* side = GameObject::Create("SideEye");
    auto* sideCam = side->AddComponent<Camera>();
    sideCam->backgroundColor = Color(0, 1, 0);
    sideCam->targetTexture = MakeAsset<Texture>("SideView");
    side->transform().localPosition = {-10, 0, 0};
    side->transform().localRotation = math::LookRotation({1, 0, 0});
    GameObject* canvas = Canvas();
    auto* raw = Ui("View", canvas, {-660, 340}, {400, 300})->AddComponent<RawImage>();
    raw->texture = sideCam->targetTexture;

    PictureView view;
    Picture p = view.Render();
    const Picture::Rgba centre = At(p, 960, 540);
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 20);
    EXPECT_TRUE(Near(At(p, 960 + 500, 540), 0, 0, 0)) << "the background beside the cube";
    // In the raw image: the cube at its centre, the side camera's background at its corner.
    EXPECT_GT(At(p, 300, 880).r, 100);
    EXPECT_TRUE(Near(At(p, 300 - 190, 880 + 140), 0, 255, 0));
    // A renderer switched off is not drawn.
    cube->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(Near(At(view.Render(), 960, 540), 0, 0, 0));
}

TEST_F(PictureViewTest, APictureIsWrittenAsAPngFile) {
    Box(Canvas(), {0, 0}, {1920, 1080}, Color::Green());
    const auto dir = std::filesystem::path(std::getenv("NT_TEST_TMP") ? std::getenv("NT_TEST_TMP") : "/tmp") /
                     ("picture-" + std::to_string(::getpid()));
    PictureView view;
    const auto file = dir / "screen.png";
    ASSERT_EQ(view.Save(file.string()), "");
    std::ifstream in(file, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_NE(view.Save(""), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
