/*
 * Builds the archery scene in one pass, starting with the shared training layout and ending with
 * the game manager. HUD, field, flight paths, camera, arrow template and archer are made first, so
 * the archer controller and the manager can then simply be handed pointers to them. The path
 * number ties the parts together: its position in the path list decides the landing radius, and
 * the painted rings are sized around those radii. A shot is timed by animation events placed on
 * the archer's model, next to the component that relays them.
 */
#include "scenes/ArcherySceneAsset.h"

#include <cmath>
#include <string>

#include "games/eeg/archery/ArcherActionsController.h"
#include "games/eeg/archery/ArcherController.h"
#include "games/eeg/archery/ArcherySceneManager.h"
#include "games/eeg/archery/ArrowController.h"
#include "games/eeg/archery/CameraDollyController.h"
#include "games/eeg/archery/Lumeris.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/physics/Camera.h"
#include "scenes/ModelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// The landing point of a path: its ring radius and its angle around the centre.
Vector3 LandingPoint(int path) {
    // Path 0 matches no branch and keeps radius 0, so it lands exactly on the centre; slots starts
    // at 1 so the division below stays defined for it. Path 12, for example, gets radius 0.6 and
    // slot 2 of 9, an angle of 80 degrees, and lands about 0.10 right of and 0.59 above the
    // centre.
    float radius = 0;
    int slot = 0, slots = 1;
    if (path >= 1 && path <= 9) {
        radius = 0.3f, slot = path - 1, slots = 9;
    } else if (path >= 10 && path <= 18) {
        radius = 0.6f, slot = path - 10, slots = 9;
    } else if (path >= 19 && path <= 29) {
        radius = 0.9f, slot = path - 19, slots = 11;
    } else if (path >= 30) {
        // The misses, 30 to 36, fill seven slots. Their radius of 1.6 must stay above the
        // outermost ring's 1.05, or a miss would end on the target. This branch has no upper
        // bound: path 37 would complete the turn and land where path 30 does.
        radius = 1.6f, slot = path - 30, slots = 7;
    }
    const float angle = 2.0f * platform::math::kPi * static_cast<float>(slot) / static_cast<float>(slots);
    const Vector3 c = ArcherySceneAsset::TargetCentre();
    return {c.x + radius * std::cos(angle), c.y + radius * std::sin(angle), c.z};
}

platform::ParticleSystem* Effect(const std::string& name, double duration) {
    auto* ps = GameObject::Create(name)->AddComponent<platform::ParticleSystem>();
    ps->duration = duration;
    return ps;
}

}  // namespace

void ArcherySceneAsset::Build() {
    TrainSceneAsset::Options options;
    // The options are passed to the call below, so they have to be set before it.
    options.hudBackdrop = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    // HUD of the game: the shoot button where the start button was, the arrows left, and the
    // points of the last arrow above the target.
    GameObject* shoot = SceneKit::MakeButton(hud, "ShootButton", "Shoot")->gameObject();
    SceneKit::Place(shoot, {0, -420}, {300, 80});
    // The button starts hidden. The manager later gets this object and the archer controller gets
    // the Button component on it, so both work on the same button.
    shoot->SetActive(false);
    platform::Text* arrowCnt = SceneKit::MakeText(hud, "ArrowCntText", "0");
    SceneKit::Place(arrowCnt->gameObject(), {-760, 380}, {200, 56});
    platform::Text* scoreUi = SceneKit::MakeText(hud, "ScoreTxtUI", "+0");
    SceneKit::Place(scoreUi->gameObject(), {0, 260}, {300, 120});
    scoreUi->fontSize = 90;
    scoreUi->color = platform::Color::FromBytes(255, 215, 40);
    platform::Text* levelText = SceneKit::MakeText(hud, "LevelText");
    platform::Text* pathText = SceneKit::MakeText(hud, "PathText");
    GameObject* bonus = SceneKit::MakePopup(parts.popupPanel, "BonusPopup", "Bonus");
    platform::Text* bonusText = SceneKit::MakeText(bonus, "BonusText");
    SceneKit::MakeButton(bonus, "BonusConfirmButton", "OK");

    // The field: the ground, and the target facing the archer, its rings where the paths land
    // (10 points at the centre, then 8, 6 and 3; a miss flies past its edge).
    GameObject* objects = GameObject::Create("Objects");
    ModelKit::Part(objects, "Ground", platform::Mesh::Cube(), {0, -0.5f, 40}, {60, 1, 120},
                   platform::Color::FromBytes(90, 150, 70));
    GameObject* target = GameObject::Create("Target", objects);
    target->transform().localPosition = TargetCentre();
    // Each edge lies halfway between two landing radii (0.15, 0.45, 0.75 against 0, 0.3, 0.6,
    // 0.9), so an arrow lands well inside its colour and not on a border. Changing a radius here
    // means changing LandingPoint as well.
    const struct {
        float radius;
        platform::Color colour;
    } rings[] = {{1.05f, platform::Color::FromBytes(245, 245, 245)}, {0.75f, platform::Color::FromBytes(40, 100, 220)},
                 {0.45f, platform::Color::FromBytes(220, 40, 40)}, {0.15f, platform::Color::FromBytes(250, 210, 30)}};
    // The discs have their thickness in y; the quarter turn about x points that axis along z,
    // towards the archer.
    const platform::Quaternion facing = platform::math::Euler(90, 0, 0);
    // Each smaller disc stands 0.01 nearer the archer than the one before it (z offset 0.05 for
    // the largest, 0.02 for the smallest). At equal depth their front faces would coincide and the
    // inner rings would not show reliably.
    for (int i = 0; i < 4; ++i)
        ModelKit::Part(target, "Ring" + std::to_string(i), platform::Mesh::Cylinder(), {0, 0, 0.05f - 0.01f * static_cast<float>(i)},
                       {2 * rings[i].radius, 0.05f, 2 * rings[i].radius}, rings[i].colour, facing);
    ModelKit::Part(target, "Stand", platform::Mesh::Cube(), {0, -0.9f, 0.3f}, {0.15f, 1.5f, 0.15f},
                   platform::Color::FromBytes(120, 80, 50));

    GameObject* paths = GameObject::Create("ArrowPaths");
    std::vector<platform::Ref<Lumeris>> arrowPaths;
    // The count is the sum of the ranges in LandingPoint: 1 + 9 + 9 + 11 + 7 = 37. Paths are
    // appended in number order, so an index into the list is also the path number; keep the loop
    // and the ranges in step.
    for (int i = 0; i < 37; ++i) {
        GameObject* p = GameObject::Create("ArrowPath_" + std::to_string(i), paths);
        auto* l = p->AddComponent<Lumeris>();
        l->SetBezierPath(BezierPath::Arc(BowPoint(), LandingPoint(i), {0, 2.0f, 0}));
        arrowPaths.emplace_back(l);
    }

    GameObject* camPath = GameObject::Create("CameraPath");
    auto* camLumeris = camPath->AddComponent<Lumeris>();
    // The path starts at the camera's own position set below, so the view does not jump when the
    // ride begins, and it ends 6 units before the target at z 50.
    camLumeris->SetBezierPath(BezierPath::Line({0, 2.0f, -3.0f}, {0, 2.0f, 44.0f}));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 2.0f, -3.0f};
    auto* lens = cam->AddComponent<platform::Camera>();
    lens->fieldOfView = 26;  // the target is seen from the line, and whole from the dolly's end
    lens->backgroundColor = platform::Color::FromBytes(150, 195, 235);
    auto* dolly = cam->AddComponent<CameraDollyController>();
    dolly->lumeris = camLumeris;
    dolly->endOfPathInstruction = EndOfPathInstruction::Stop;

    // The arrow template, kept hidden; each arrow on the bow is a copy.
    GameObject* arrowTemplate = GameObject::Create("ArrowTemplate");
    ModelKit::Arrow(arrowTemplate, "ArrowModel", 0.8f, platform::Color::FromBytes(255, 140, 20));
    // The flame is a child of the template, so it is part of what gets copied for each arrow.
    GameObject* flame = GameObject::Create("Flame", arrowTemplate);
    auto* arrowFlight = arrowTemplate->AddComponent<ArrowController>();
    arrowFlight->flame = flame;
    arrowFlight->endOfPathInstruction = EndOfPathInstruction::Stop;
    arrowTemplate->SetActive(false);

    // The archer.
    GameObject* archerGo = GameObject::Create("Archer");
    auto* archerAudio = archerGo->AddComponent<platform::AudioSource>();
    GameObject* body = GameObject::Create("ArcherModel", archerGo);
    ModelKit::Part(body, "Body", platform::Mesh::Capsule(0.25f, 1.3f), {-1.0f, 0.75f, 0.4f}, {1, 1, 1},
                   platform::Color::FromBytes(60, 90, 160));
    ModelKit::Part(body, "Head", platform::Mesh::Sphere(), {-1.0f, 1.6f, 0.4f}, {0.32f, 0.32f, 0.32f},
                   platform::Color::FromBytes(230, 190, 160));
    auto* animator = body->AddComponent<platform::Animator>();
    auto* relay = body->AddComponent<ArcherActionsController>();
    // The events carry plain strings, so the trigger and handler names must be kept in step with
    // the code that uses them. Their times run in order: launch at 0.6, camera ride 0.1 later, end
    // of the shot at 1.0.
    animator->AddEvent({"ToShoot", kArrowLaunchedAt, "ArrowLaunchedEvent"});
    animator->AddEvent({"ToShoot", kDollyAt, "DollyEvent"});
    animator->AddEvent({"ToShoot", kShootCompleteAt, "ShootCompleteEvent"});
    GameObject* bowGo = GameObject::Create("Bow", body);
    // Neither the archer nor its model is moved here, so this local position is also the point
    // where the flight paths start. Moving either parent would part the bow from its arrows.
    bowGo->transform().localPosition = BowPoint();
    ModelKit::Part(bowGo, "Limb", platform::Mesh::Cube(), {0.05f, 0, 0.05f}, {0.03f, 0.9f, 0.03f},
                   platform::Color::FromBytes(110, 70, 40));
    GameObject* fixedArrow = GameObject::Create("FixedArrow", bowGo);
    GameObject* string = GameObject::Create("String", bowGo);
    auto* stringMesh = string->AddComponent<platform::SkinnedMeshRenderer>();

    auto* archer = archerGo->AddComponent<ArcherController>();
    archer->animator = animator;
    archer->fixedArrow = fixedArrow;
    archer->arrowActionController = relay;
    archer->arrowTemplate = arrowTemplate;
    archer->arrowPaths = arrowPaths;
    archer->mainCam = cam;
    archer->shootButton = shoot->GetComponent<platform::Button>();
    archer->arrowMeshRenderer = stringMesh;
    archer->audioSource = archerAudio;
    archer->shootArrowSnd = platform::MakeAsset<platform::AudioClip>("ShootArrow");
    archer->arrowHitSnd = platform::MakeAsset<platform::AudioClip>("ArrowHit");
    archer->bow = bowGo;
    archer->objectsTransform = objects;
    archer->arrowCntText = arrowCnt;
    archer->pathText = pathText;
    archer->_ScoreTxtUI = scoreUi;
    archer->_HitFX_1 = Effect("HitFX_1", 1.0);
    archer->_HitFX_2 = Effect("HitFX_2", 1.0);

    auto* m = TrainSceneAsset::AddManager<ArcherySceneManager>(parts);
    m->gameObject()->name = "ArcherySceneManager";
    m->shootButton = shoot;
    m->bonusPopup = bonus;
    m->bonusText = bonusText;
    m->levelText = levelText;
    // The names are the ones given to MakeButton above; rename both sides together.
    SceneKit::BindButton(hud, "ShootButton", m, [m] { m->ShootButtonClicked(); });
    SceneKit::BindButton(bonus, "BonusConfirmButton", m, [m] { m->BonusConfirmButtonClicked(); });
}
