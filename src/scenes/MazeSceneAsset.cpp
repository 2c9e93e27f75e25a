/*
 * Builds the maze scene on top of the shared training layout: touch controls, a floor, two
 * cameras, the runner and the hidden templates the maze is made from. The walls themselves are not
 * laid out here; the builder receives one view for each combination of walls, and a cell's wall
 * mask is the index of its view. The scene starts with the map camera on and the runner's eye
 * camera off. The manager is created last and given the parts, and it and the builder each hold a
 * reference to the other. The map button reaches the manager through press and release events.
 */
#include "scenes/MazeSceneAsset.h"

#include <string>

#include "games/cognitive/maze/MazeCreator.h"
#include "games/cognitive/maze/MazeItemController.h"
#include "games/cognitive/maze/MazeRunnerController.h"
#include "games/cognitive/maze/MazeSceneManager.h"
#include "games/cognitive/maze/MouseLookController.h"
#include "games/cognitive/maze/cell.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchAxis.h"
#include "scenes/ModelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr platform::Color kWallColour = platform::Color::FromBytes(205, 195, 170);
// The runner's mark on the map, which its own camera does not see.
constexpr int kMapMarkLayer = 9;

// A view template with the walls of `mask`, in the view's own axes: after the view's -90
// degree turn about X, its local (x, y, z) stands at world (x, z, -y), so local +Y points to
// the "N" neighbour (world -Z) and local +Z points up.
GameObject* WallView(const std::string& name, int mask, GameObject* holder) {
    GameObject* view = GameObject::Create(name, holder);
    // Half a pitch from the cell's centre is the border with the neighbour, so each wall is
    // centred on that border and reaches 0.25, half its thickness, into either cell.
    const float half = MazeCreator::kCellPitch / 2;
    const float t = MazeSceneAsset::kWallThickness;
    const float h = MazeSceneAsset::kWallHeight;
    struct Wall {
        int bit;
        const char* name;
        Vector3 at;
        Vector3 size;
    };
    // One bit per side. The north and south walls are long in local X, the east and west walls in
    // local Y, and the height lies along local Z because of the later turn. X is not changed by
    // that turn, so "East" stands towards world -X. Mask 5 (1 + 4) gives the north and south walls
    // only, a passage open to the east and west; mask 0 gives an empty view and 15 a closed one.
    const Wall walls[] = {
        {1, "NorthWall", {0, half, 0}, {MazeCreator::kCellPitch, t, h}},
        {2, "EastWall", {-half, 0, 0}, {t, MazeCreator::kCellPitch, h}},
        {4, "SouthWall", {0, -half, 0}, {MazeCreator::kCellPitch, t, h}},
        {8, "WestWall", {half, 0, 0}, {t, MazeCreator::kCellPitch, h}},
    };
    for (const Wall& w : walls) {
        if (!(mask & w.bit)) continue;
        GameObject* g = GameObject::Create(w.name, view);
        g->transform().localPosition = w.at;
        g->AddComponent<platform::BoxCollider>()->size = w.size;
        g->AddComponent<platform::MeshRenderer>()->material->color = kWallColour;
    }
    view->SetActive(false);  // a template: each copy is placed before it shows
    return view;
}

}  // namespace

void MazeSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.bestScoreText = true;
    options.hudBackdrop = false;
    auto parts = TrainSceneAsset::Build(options);
    platform::Text* mapTime = SceneKit::MakeText(parts.hud, "MapTimeText", "0.00");
    SceneKit::Place(mapTime->gameObject(), {-760, 380}, {200, 56});

    // On-screen controls, shown when the search begins: the d-pad at the bottom left, the view
    // stick at the bottom right, the map button between them.
    GameObject* pad = SceneKit::Object("Touchpad", parts.hud, false);
    SceneKit::Place(pad, {0, 0}, {1920, 1080});
    const struct {
        const char* name;
        platform::Vector2 at, size;
    } controls[] = {{"DPad", {-700, -330}, {300, 300}}, {"Joystick0", {700, -330}, {300, 300}},
                    {"MapButton", {0, -420}, {240, 80}}};
    // The names in this table are looked up again below with FindChild, and the results are used
    // directly, so a renamed control has to be renamed there too. The low alpha of 0.35 lets the
    // scene show through the controls.
    for (const auto& c : controls) {
        GameObject* g = SceneKit::Object(c.name, pad);
        SceneKit::Place(g, c.at, c.size);
        g->AddComponent<platform::Image>()->color = platform::Color(1, 1, 1, 0.35f);
    }
    SceneKit::Place(SceneKit::MakeText(pad->FindChild("MapButton"), "Label", "Map")->gameObject(), {0, 0}, {240, 60});
    // The label is the button's only child at this point, so index 0 finds it.
    pad->FindChild("MapButton")->GetChild(0)->GetComponent<platform::Text>()->color = platform::Color::Black();
    pad->FindChild("DPad")->AddComponent<platform::TouchAxis>();
    pad->FindChild("Joystick0")->AddComponent<platform::TouchAxis>();
    auto* mapButton = pad->FindChild("MapButton")->AddComponent<platform::HoldButton>();

    // The ground under the grid (its top at the runner's feet).
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 high and centred at y = -3, so its top is at -2.5, level with the bottom of the
    // walls. On X and Z it runs from 64 - 80 = -16 to 144, which leaves a margin outside cell (0,
    // 0).
    floor->transform().localPosition = {64, -3, 64};
    floor->AddComponent<platform::BoxCollider>()->size = {160, 1, 160};
    floor->AddComponent<platform::MeshRenderer>()->material->color = platform::Color::FromBytes(95, 120, 85);

    // Cameras and the runner.
    GameObject* mapCam = GameObject::Create("MapCamera");
    mapCam->tag = "MainCamera";
    auto* top = mapCam->AddComponent<platform::Camera>();
    top->orthographic = true;
    top->orthographicSize = 76;
    top->backgroundColor = platform::Color::FromBytes(30, 35, 45);
    // Straight above the floor's centre; the 90 degree turn about X points the camera down.
    mapCam->transform().localPosition = {64, 120, 64};
    mapCam->transform().localRotation = platform::math::Euler(90, 0, 0);
    GameObject* runner = GameObject::Create("FirstPerson");
    // The controller is 2 high, so with its centre at y = -1.5 the feet are at -2.5, on top of the
    // floor. Changing the height, this y or the floor means changing the others as well.
    runner->transform().localPosition = {0, -1.5f, 0};
    auto* cc = runner->AddComponent<platform::CharacterController>();
    cc->radius = 0.5f;
    cc->height = 2.0f;
    runner->AddComponent<MazeRunnerController>();
    runner->AddComponent<MouseLookController>()->axes = RotationAxes::MouseX;
    // On the map the runner is an arrow along its heading.
    GameObject* mark = ModelKit::Arrow(runner, "MapMark", 8.0f, platform::Color::FromBytes(230, 50, 40));
    mark->transform().localPosition = {0, 4, 0};
    // The layer goes on each object in the arrow's tree, because the camera mask tests objects one
    // by one and a part left on another layer would show in the first-person view.
    mark->ForEachInTree([](GameObject* g) { g->layer = kMapMarkLayer; });
    GameObject* eye = GameObject::Create("FirstPersonCam", runner);
    eye->transform().localPosition = {0, 0.7f, 0};
    auto* firstPersonLens = eye->AddComponent<platform::Camera>();
    // Clears bit 9 alone, so the eye camera draws every layer except the map mark's.
    firstPersonLens->cullingMask = ~(1 << kMapMarkLayer);
    firstPersonLens->backgroundColor = platform::Color::FromBytes(150, 195, 235);
    // Off at the start, which leaves the map camera as the one that draws. The eye is at -1.5 +
    // 0.7 = -0.8, that is 1.7 above the floor.
    eye->SetActive(false);

    // The builder and its templates (kept hidden).
    GameObject* templates = GameObject::Create("MazeTemplates");
    // An inactive parent keeps everything below it inactive, whatever a child's own flag says.
    templates->SetActive(false);
    // Mask 15 closes all four sides, so a cell starts with a full set of walls.
    GameObject* firstView = WallView("CellView", 15, templates);
    GameObject* cellTemplate = GameObject::Create("Cell", templates);
    cellTemplate->AddComponent<cell>()->cellView = firstView;
    cellTemplate->SetActive(false);
    GameObject* builderObj = GameObject::Create("MazeCreator");
    auto* builder = builderObj->AddComponent<MazeCreator>();
    builder->cellTemplate = cellTemplate;
    // The position in the list must equal the mask, so nothing may be added before, between or out
    // of order. Entry 9 (1 + 8), for example, has the north and west walls.
    for (int m = 0; m < 16; ++m) builder->cellTypes.emplace_back(WallView("CellType" + std::to_string(m), m, templates));

    GameObject* item = GameObject::Create("MazeItem", templates);
    auto* trigger = item->AddComponent<platform::SphereCollider>();
    trigger->radius = kItemRadius;
    // A trigger reports the contact but does not block the runner, who can walk through the item.
    trigger->isTrigger = true;
    item->AddComponent<platform::MeshRenderer>()->material->color = platform::Color::FromBytes(250, 200, 40);
    GameObject* quad = GameObject::Create("Quad", item);
    item->AddComponent<MazeItemController>()->quad = quad;
    item->SetActive(false);

    auto* m = TrainSceneAsset::AddManager<MazeSceneManager>(parts);
    m->gameObject()->name = "MazeSceneManager";
    // The builder and the manager need each other, so this link can be set only once both exist.
    builder->mazeSceneManager = m;
    m->itemTemplate = item;
    m->mazeCreator = builder;
    m->mapCamera = mapCam;
    m->firstPersonCam = eye;
    m->firstPerson = runner;
    m->touchpad = pad;
    m->itemHitSound = platform::MakeAsset<platform::AudioClip>("ItemHit");
    // The handlers hold a Ref and not a plain pointer: once the manager is gone, get() gives null
    // and a press or release does nothing.
    platform::Ref<MazeSceneManager> ref(m);
    mapButton->onPress.Subscribe([ref] {
        if (MazeSceneManager* s = ref.get()) s->TouchShowMap();
    });
    // The other half of the hold: the map is shown while the button is down, so both events must
    // stay bound.
    mapButton->onRelease.Subscribe([ref] {
        if (MazeSceneManager* s = ref.get()) s->TouchHideMap();
    });
}
