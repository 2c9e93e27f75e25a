/*
 * Builds the cannon game's world and hands its movable parts to the manager. The shared training
 * layout comes first, then a full-screen touch area beneath it, the solid field, five breakable
 * rocks, and switched-off templates for the ball and the explosion. A touch on the area calls
 * ReadyShoot on the manager. The muzzle, templates and effect container reach the manager as
 * pointers, while rocks and ball parts are marked by tags.
 */
#include "scenes/CannonSceneAsset.h"

#include <string>

#include "games/cognitive/cannon/CannonBallCollisionController.h"
#include "games/cognitive/cannon/CannonBallController.h"
#include "games/cognitive/cannon/CannonSceneManager.h"
#include "games/cognitive/cannon/SphereCollisionController.h"
#include "platform/media/FracturedObject.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// The layer is set per object and not passed on to children, so the ball's root and its contact
// part both need it.
constexpr int kIgnoreRaycastLayer = 2;

// The position is the centre of the box, not its base: the ground, at y -0.5 with height 1, has
// its top surface at y 0.
GameObject* SolidBox(const std::string& name, Vector3 pos, Vector3 size) {
    GameObject* g = GameObject::Create(name);
    g->transform().localPosition = pos;
    g->AddComponent<platform::BoxCollider>()->size = size;
    return g;
}

// A rock: its root, the trigger sphere and the pre-broken body of eight pieces around it.
void Rock(int n, Vector3 at) {
    GameObject* root = GameObject::Create("Rock" + std::to_string(n));
    root->transform().localPosition = at;
    GameObject* sphereObj = GameObject::Create("CollisionSphere", root);
    sphereObj->tag = "CollisionSphere";
    auto* sphere = sphereObj->AddComponent<platform::SphereCollider>();
    sphere->radius = CannonSceneAsset::kRockSphereRadius;
    // As a trigger the sphere reports a ball entering it without pushing the ball back.
    sphere->isTrigger = true;
    GameObject* body = GameObject::Create("FracturedRock", root);
    auto* fractured = body->AddComponent<platform::FracturedObject>();
    fractured->pieceLifetime = 3.0f;
    int k = 0;
    // The eight pieces sit at the corners of a cube, with z changing fastest, so Piece0 is (-0.4,
    // -0.4, -0.4) and Piece1 differs from it in z. A piece of side 0.7 spans 0.05 to 0.75 from the
    // centre along each axis. The farthest corner is therefore about 1.3 away, inside the trigger
    // radius of 1.5, and a ball meets the sphere before it meets a piece.
    for (float x : {-0.4f, 0.4f})
        for (float y : {-0.4f, 0.4f})
            for (float z : {-0.4f, 0.4f}) {
                GameObject* piece = GameObject::Create("Piece" + std::to_string(k++), body);
                piece->tag = "RockPiece";
                piece->transform().localPosition = {x, y, z};
                auto* c = piece->AddComponent<platform::BoxCollider>();
                c->size = {0.7f, 0.7f, 0.7f};
                c->isTrigger = true;
                // Kinematic bodies ignore gravity, so the rock keeps its shape until something
                // releases the pieces.
                piece->AddComponent<platform::Rigidbody>()->isKinematic = true;
            }
    // Ties the trigger to the broken body of the same rock, so a hit breaks this rock and not a
    // neighbour.
    sphereObj->AddComponent<SphereCollisionController>()->fracturedBall = fractured;
}

}  // namespace

// The height of 1.5 equals the sphere radius, so the trigger spheres just touch the ground at y 0.
// Changing the radius means changing these heights too. The order gives the names Rock1 to Rock5.
std::array<Vector3, 5> CannonSceneAsset::RockPositions() {
    return {{{-6, 1.5f, 14}, {-2, 1.5f, 20}, {3, 1.5f, 16}, {7, 1.5f, 22}, {0, 1.5f, 26}}};
}

void CannonSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.bestScoreText = true;
    auto parts = TrainSceneAsset::Build(options);
    // A touch anywhere off the HUD's controls reaches the play area below the HUD.
    TrainSceneAsset::TakeTouches(parts);

    // The play area: the whole screen, under the HUD's own buttons.
    platform::Button* touch = SceneKit::MakeButton(parts.canvas, "TouchArea");
    // The first sibling is drawn first and lies beneath the rest, so the HUD's buttons get their
    // touches before the play area does.
    touch->transform().SetAsFirstSibling();
    if (auto* rt = touch->GetComponent<platform::RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
    }

    // The field.
    SolidBox("Ground", {0, -0.5f, 50}, {120, 1, 200});
    SolidBox("Backdrop", {0, 11, 40}, {200, 23, 1});  // the sky shows above it
    GameObject* cannon = GameObject::Create("Cannon");
    GameObject* muzzle = GameObject::Create("BallPos", cannon);
    muzzle->transform().localPosition = MuzzlePosition();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<platform::Camera>();
    cam->transform().localPosition = {0, 4, -8};
    // LookAt works from the current position, so the position has to be set first. From height 4
    // the view drops 2.5 over 28 units, a tilt of about 5 degrees.
    cam->transform().LookAt({0, 1.5f, 20});
    int n = 1;
    for (const Vector3& at : RockPositions()) Rock(n++, at);

    // The ball template.
    GameObject* ball = GameObject::Create("CannonBall");
    ball->tag = "CannonBall";
    ball->layer = kIgnoreRaycastLayer;
    auto* rb = ball->AddComponent<platform::Rigidbody>();
    // Keeps the body from falling; a copy that is to fly under physics has to have this turned
    // off.
    rb->isKinematic = true;
    GameObject* tail = GameObject::Create("ContactTail", ball);
    tail->AddComponent<platform::ParticleSystem>();
    tail->SetActive(false);
    auto* ballController = ball->AddComponent<CannonBallController>();
    ballController->contactTail = tail;
    GameObject* contact = GameObject::Create("BallContact", ball);
    // The collider is on this child and not on the root, so code that checks the tag of the object
    // it hit needs the tag here as well.
    contact->tag = "CannonBall";
    contact->layer = kIgnoreRaycastLayer;
    contact->AddComponent<platform::SphereCollider>()->radius = kBallRadius;
    contact->AddComponent<CannonBallCollisionController>()->rootController = ballController;
    ball->SetActive(false);

    // The explosion effect and where its copies go.
    GameObject* explosion = GameObject::Create("Explosion");
    explosion->AddComponent<platform::ParticleSystem>()->duration = 1.0;
    explosion->SetActive(false);
    GameObject* effects = GameObject::Create("EffectContainer");

    auto* m = TrainSceneAsset::AddManager<CannonSceneManager>(parts);
    m->gameObject()->name = "CannonSceneManager";
    m->ballTemplate = ball;
    m->ballPos = muzzle;
    m->explosionTemplate = explosion;
    m->EffectContainer = effects;
    SceneKit::BindButton(parts.canvas, "TouchArea", m, [m] { m->ReadyShoot(); });
}
