// What the terminal lists of a scene: it reads the scene's components only, so small scenes made
// here stand for the games' screens.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TerminalView.h"
#include "platform/media/Light.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchAxis.h"
#include "scenes/SceneKit.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TerminalViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().RegisterScene(0, "Screen", [] {});
        engine().LoadSceneNow(0);
        canvas = SceneKit::MakeCanvas();
        canvas->GetComponent<RectTransform>()->sizeDelta = {1920, 1080};
    }
    std::string Screen() { return view.Render(); }
    // A rect object at a place of the canvas (from its centre).
    GameObject* At(const std::string& name, GameObject* parent, Vector2 at) {
        GameObject* g = SceneKit::Object(name, parent);
        g->GetComponent<RectTransform>()->anchoredPosition = at;
        return g;
    }
    // A d2 mark: its letter at the centre and dashes above or below it, left or right.
    GameObject* Mark(const std::string& name, GameObject* parent, const std::string& letter,
                     const std::vector<Vector2>& dashes) {
        GameObject* m = SceneKit::Object(name, parent);
        SceneKit::MakeText(m, "Letter", letter);
        for (const Vector2& d : dashes) At("Dot", m, d)->AddComponent<Text>()->SetText("'");
        return m;
    }
    static bool Has(const std::string& screen, const std::string& line) {
        return screen.find("\n  " + line + "\n") != std::string::npos;
    }

    TerminalView view;
    GameObject* canvas = nullptr;
};

TEST_F(TerminalViewTest, ANumberIsShownWithTheNameOfItsObjectWhereTheNameSaysWhatItIs) {
    struct Case {
        const char* name;
        const char* text;
        const char* line;
    } cases[] = {
        {"ScoreText", "6", "ScoreText: 6"},
        {"ArrowCountText", "29", "ArrowCountText: 29"},
        {"correctCnt", ": 3", "correctCnt : 3"},          // the scene's own colon is kept
        {"Text", "12", "12"},                              // the kit's name for any text says nothing
        {"Label", "5 min", "5 min"},
        {"TitleText", "Ranking", "Ranking"},               // words speak for themselves
    };
    for (const Case& c : cases) SceneKit::MakeText(canvas, c.name, c.text);
    Text* share = SceneKit::MakeText(canvas, "RedSumText", "25.00%");
    share->color = Color::FromBytes(255, 0, 0);
    const std::string screen = Screen();
    for (const Case& c : cases) EXPECT_TRUE(Has(screen, c.line)) << c.line << "\n" << screen;
    EXPECT_TRUE(Has(screen, "RedSumText: 25.00%  (in red)")) << screen;
}

TEST_F(TerminalViewTest, AControlThatCannotBeUsedNowIsShownOff) {
    auto* dropdown = SceneKit::MakeDropdown(canvas, "BreathSecDropdown", {"3", "4"});
    auto* slider = SceneKit::Object("Volume", canvas)->AddComponent<Slider>();
    GameObject* toggleObject = SceneKit::Object("Mode", canvas);
    auto* toggle = toggleObject->AddComponent<Toggle>();
    SceneKit::MakeText(toggleObject, "Label", "Background mode");
    std::string screen = Screen();
    EXPECT_EQ(screen.find("(off)"), std::string::npos) << screen;

    dropdown->interactable = slider->interactable = toggle->interactable = false;
    screen = Screen();
    EXPECT_TRUE(std::regex_search(screen, std::regex("\\[1\\] BreathSecDropdown: <0:3> 1:4 \\(off\\)\\n"))) << screen;
    EXPECT_TRUE(std::regex_search(screen, std::regex("\\[2\\] Volume = .*\\(off\\)\\n"))) << screen;
    EXPECT_TRUE(std::regex_search(screen, std::regex("\\[3\\] \\( \\) Background mode \\(off\\)\\n"))) << screen;
    // And it refuses the command, saying why; nothing changes.
    EXPECT_EQ(view.Execute("1 1"), "'BreathSecDropdown' cannot be chosen now");
    EXPECT_EQ(view.Execute("2 0.5"), "'Volume' cannot be moved now");
    EXPECT_EQ(view.Execute("3"), "'Background mode' cannot be switched now");
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(toggle->isOn());
}

// A d2 mark is a letter with dashes; two marks that differ only in where a dash sits must not
// read alike, as a mark on its own or as a grid block the trainee clicks.
TEST_F(TerminalViewTest, MarksThatDifferOnlyInADashesPlaceReadDifferently) {
    Mark("SampleMark", At("Top", canvas, {0, 400}), "d", {{-8, 24}, {8, -24}});
    GameObject* block = Mark("Block0", canvas, "d", {{-8, 24}, {-8, -24}});
    block->AddComponent<Image>()->color = Color::FromBytes(174, 238, 255);
    block->AddComponent<Button>();
    const std::string screen = Screen();
    EXPECT_TRUE(Has(screen, "SampleMark at 960 940: d, ' (above left), ' (below right)")) << screen;
    EXPECT_TRUE(Has(screen, "[1] d  ' (above left)  ' (below left)  on light blue")) << screen;
}

TEST_F(TerminalViewTest, APictureIsListedWithWhatItShowsAndWhere) {
    Image* piece = SceneKit::MakeImage(At("Pieces", canvas, {0, 0}), "TangramPiece3");
    piece->sprite = MakeAsset<Sprite>("TangramPiece3_OK");
    piece->GetComponent<RectTransform>()->anchoredPosition = {350, 0};
    piece->transform().localRotation = math::Euler(0, 0, 45);
    Image* arrow = SceneKit::MakeImage(canvas, "Arrow");
    arrow->sprite = MakeAsset<Sprite>("ArrowRight");
    arrow->transform().localScale = {-1, 1, 1};
    arrow->GetComponent<RectTransform>()->anchoredPosition = {0, -80};
    Image* outline = SceneKit::MakeImage(canvas, "Outline");
    outline->color.a = 0.4f;
    SceneKit::MakeImage(canvas, "Gone")->color.a = 0;
    Image* crosshair = SceneKit::MakeImage(canvas, "Crosshair");
    crosshair->transform().localScale = {0.3f, 0.3f, 0.3f};
    GameObject* bars = At("Bars", canvas, {0, -300});
    for (float x : {-100.0f, 100.0f}) SceneKit::MakeImage(bars, "horBar")->GetComponent<RectTransform>()->anchoredPosition.x = x;

    const std::string screen = Screen();
    EXPECT_TRUE(Has(screen, "TangramPiece3 (TangramPiece3_OK, turn 45) at 1310 540")) << screen;
    EXPECT_TRUE(Has(screen, "Arrow (ArrowRight, mirrored) at 960 460")) << screen;
    EXPECT_TRUE(Has(screen, "Outline (faded to 40%) at 960 540")) << screen;
    EXPECT_TRUE(Has(screen, "Crosshair (size 0.3) at 960 540")) << screen;
    EXPECT_TRUE(Has(screen, "horBar at 860 240, 1060 240")) << screen;  // alike siblings on one line
    EXPECT_EQ(screen.find("Gone"), std::string::npos) << screen;
}

// An answer box shows a question mark until answered, then its planet on a right (blue) or
// wrong (red) ground: one line per box, whatever pictures it is made of.
TEST_F(TerminalViewTest, ABoxOfPicturesIsOneLine) {
    GameObject* box = At("ChosenBox0", canvas, {-60, 70});
    SceneKit::MakeImage(box, "BG_Gray");
    SceneKit::MakeImage(box, "BG_Blue")->gameObject()->SetActive(false);
    Image* planet = SceneKit::MakeImage(box, "Planet");
    planet->sprite = MakeAsset<Sprite>("p03");
    planet->gameObject()->SetActive(false);
    GameObject* mark = SceneKit::MakeImage(box, "QuestionMark")->gameObject();
    EXPECT_TRUE(Has(Screen(), "ChosenBox0 at 900 610: BG_Gray, QuestionMark"));

    mark->SetActive(false);
    box->FindChild("BG_Blue")->SetActive(true);
    planet->gameObject()->SetActive(true);
    const std::string screen = Screen();
    EXPECT_TRUE(Has(screen, "ChosenBox0 at 900 610: BG_Gray, BG_Blue, Planet (p03)")) << screen;
    EXPECT_EQ(screen.find("QuestionMark"), std::string::npos) << screen;
}

// A bar grows from its pivot's edge; a bar turned half about the vertical axis grows the other
// way. The stems of a chart's bars stand in one column.
TEST_F(TerminalViewTest, BarsAreDrawnInBlocksFromACommonStem) {
    auto bar = [&](const std::string& name, float width, bool turned, const std::string& label) {
        Image* img = SceneKit::MakeImage(canvas, name);
        auto* rt = img->GetComponent<RectTransform>();
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {width, 30};
        if (turned) img->transform().localRotation = math::Euler(0, 180, 0);
        Text* t = SceneKit::MakeText(img->gameObject(), "PercentageStr", label);
        if (turned) t->color = Color::FromBytes(255, 0, 0);
    };
    bar("AlphaBarL", 120, true, "(-20%)");
    bar("AlphaBarR", 300, false, "(50%)");
    bar("SMRBarL", 0, false, "(0%)");
    const std::string screen = Screen();
    EXPECT_TRUE(Has(screen, "AlphaBarL             ██████|  (-20%) (in red)")) << screen;
    EXPECT_TRUE(Has(screen, "AlphaBarR                   |███████████████  (50%)")) << screen;
    EXPECT_TRUE(Has(screen, "SMRBarL                     |  (0%)")) << screen;
}

// The mental-state graph: a dot per second, coloured by band. The terminal draws the curve of all
// dots over the picture they lie on, and a line per colour.
TEST_F(TerminalViewTest, ManyAlikeDotsAreAPlotWithALinePerInk) {
    Image* graph = SceneKit::MakeImage(canvas, "GraphBackground");
    graph->GetComponent<RectTransform>()->sizeDelta = {480, 400};
    GameObject* dots = SceneKit::Object("MentalDots", canvas);
    for (int i = 0; i < 20; ++i) {
        const bool high = i >= 10;
        Image* dot = SceneKit::MakeImage(dots, "MentalDot(Clone)");
        dot->GetComponent<RectTransform>()->anchoredPosition = {-240.0f + 24.0f * static_cast<float>(i) + 12, high ? 190.0f : -190.0f};
        dot->color = high ? Color::FromBytes(0, 0, 255) : Color::FromBytes(255, 0, 0);
    }
    const std::string screen = Screen();
    EXPECT_NE(screen.find("  MentalDot(Clone) x20 from 732 350 to 1188 730:\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    all       |▁▁▁▁▁▁▁▁▁▁██████████|\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    in blue   |          ██████████|\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    in red    |▁▁▁▁▁▁▁▁▁▁          |\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("MentalDot(Clone) at"), std::string::npos) << screen;  // no line per dot
}

TEST_F(TerminalViewTest, SolidsLightsAndEffectsAreListedWithTheirState) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform().localPosition = {0, 0, -10};
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().localScale = {2.5f, 2.5f, 2.5f};
    auto* look = GameObject::Create("Neuroball", ball)->AddComponent<MeshRenderer>();
    look->material->color = Color::FromBytes(255, 235, 4);
    look->material->name = "NeuroballMaterial";
    auto* spoon = GameObject::Create("Spoon11")->AddComponent<SkinnedMeshRenderer>();
    spoon->transform().localPosition = {0, 0, -20};  // behind the camera
    spoon->SetBlendShapeWeight(0, 50);
    auto* clock = GameObject::Create("Clock")->AddComponent<MeshRenderer>();
    clock->material->name = "Dissolve_Clock";
    clock->material->SetFloat("_Cutoff", 0.42f);
    auto* light = GameObject::Create("FireLight")->AddComponent<Light>();
    light->range = 12.5f;
    auto* flames = GameObject::Create("Flames_1")->AddComponent<ParticleSystem>();
    flames->loop = true;
    flames->Play();
    ParticleModules::Of(flames)->rateOverTime = 30;
    const std::string screen = Screen();
    EXPECT_TRUE(Has(screen, "Neuroball (in yellow, size 2.5) at 960 540")) << screen;
    EXPECT_TRUE(Has(screen, "Spoon11 (shape 50%)")) << screen;
    EXPECT_TRUE(Has(screen, "Clock (Dissolve_Clock, _Cutoff 0.4) at 960 540")) << screen;
    EXPECT_TRUE(Has(screen, "light FireLight: range 12.5, intensity 1.0")) << screen;
    EXPECT_TRUE(Has(screen, "effect Flames_1 playing, 30 a second")) << screen;
    flames->Stop();
    EXPECT_EQ(Screen().find("Flames_1"), std::string::npos);
}

TEST_F(TerminalViewTest, OnScreenSticksAndHoldButtonsAreListedByName) {
    GameObject* pad = SceneKit::Object("Touchpad", canvas);
    auto* dpad = SceneKit::Object("DPad", pad)->AddComponent<TouchAxis>();
    auto* map = SceneKit::Object("MapButton", pad)->AddComponent<HoldButton>();
    dpad->Hold({0, 1});
    map->Press();
    const std::string screen = Screen();
    EXPECT_TRUE(Has(screen, "stick DPad at 0.00 1.00")) << screen;
    EXPECT_TRUE(Has(screen, "hold MapButton (held)")) << screen;
}

// A camera looking straight down draws a map: the walls, the items to collect (triggers) and
// the walker with its heading; the ground under them all is left out.
TEST_F(TerminalViewTest, ATopDownCameraDrawsACharacterMap) {
    GameObject* cam = GameObject::Create("MapCamera");
    cam->tag = "MainCamera";
    auto* top = cam->AddComponent<Camera>();
    top->orthographic = true;
    top->orthographicSize = 10;
    cam->transform().localPosition = {0, 50, 0};
    cam->transform().localRotation = math::Euler(90, 0, 0);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().localPosition = {0, -1, 0};
    floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
    GameObject* wall = GameObject::Create("NorthWall");
    wall->transform().localPosition = {0, 0, 5};
    wall->AddComponent<BoxCollider>()->size = {10, 2, 0.5f};
    GameObject* item = GameObject::Create("MazeItem");
    item->transform().localPosition = {0, 0, -5};
    auto* trigger = item->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    GameObject* runner = GameObject::Create("FirstPerson");
    runner->transform().localPosition = {-5, 0, 0};
    runner->transform().localRotation = math::Euler(0, 90, 0);  // facing +x: right on the map
    runner->AddComponent<CharacterController>();
    engine().RunFrames(1);

    const std::string screen = Screen();
    const auto at = screen.find("  map (");
    ASSERT_NE(at, std::string::npos) << screen;
    const std::string map = screen.substr(at);
    EXPECT_TRUE(std::regex_search(map, std::regex("\\n    #{20,}\\n"))) << map;            // the wall, across
    EXPECT_TRUE(std::regex_search(map, std::regex("\\n    →\\n(    \\n)*     +\\*\\n"))) << map;  // the walker, the item below
    EXPECT_NE(map.find("# NorthWall; * MazeItem; → FirstPerson;"), std::string::npos) << map;
    EXPECT_EQ(map.find("Floor"), std::string::npos) << map;
    EXPECT_TRUE(Has(screen, "touch FirstPerson at 690 540 heading 90")) << screen;
}

// A walker's own camera (the maze's first person) shows what is ahead as a line of shades
// across the view, nearer darker, with the items to collect marked.
TEST_F(TerminalViewTest, AWalkersViewIsALineOfShadesAcrossTheScreen) {
    GameObject* runner = GameObject::Create("FirstPerson");
    runner->AddComponent<CharacterController>();
    GameObject* eye = GameObject::Create("FirstPersonCam", runner);
    eye->transform().localPosition = {0, 0.7f, 0};
    eye->AddComponent<Camera>();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().localPosition = {0, 0.7f, 5};
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.5f};
    GameObject* item = GameObject::Create("Item");
    item->transform().localPosition = {0, 0.7f, 2};
    item->AddComponent<SphereCollider>()->isTrigger = true;
    engine().RunFrames(1);

    std::smatch m;
    const std::string screen = Screen();
    ASSERT_TRUE(std::regex_search(screen, m, std::regex("\\n  view of FirstPersonCam: \\|(.*)\\|  ahead: Wall at 4\\.\\d\\n")))
        << screen;
    const std::string view = m[1].str();
    EXPECT_TRUE(std::regex_match(view, std::regex(" {8,}(▓)+\\*+(▓)+ {8,}"))) << view;
}

}  // namespace
