/*
 * Builds the dart game's room and wires it to the manager. The board is a set of flat, concentric
 * mesh rings that carry their own scores, with a scoreless wall just behind them. A touch on the
 * full-screen area under the HUD calls ShootButtonClicked. The manager receives both cameras, the
 * dart template, the spawn point, the sounds and the counter text.
 */
#include "scenes/DartSceneAsset.h"

#include <cmath>
#include <string>

#include "games/cognitive/dart/DartSceneManager.h"
#include "games/cognitive/dart/DartScoreControl.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// A flat ring between two radii in the object's XY plane, as 48 segments of two triangles.
void RingMesh(platform::MeshCollider* mesh, float inner, float outer) {
    // A segment covers 7.5 degrees. Outer and inner points alternate in the vertex list, so point
    // i has its outer vertex at index 2i and its inner one at 2i + 1.
    constexpr int kSegments = 48;
    for (int i = 0; i < kSegments; ++i) {
        float a = 2.0f * platform::math::kPi * static_cast<float>(i) / kSegments;
        mesh->vertices.emplace_back(outer * std::cos(a), outer * std::sin(a), 0.0f);
        mesh->vertices.emplace_back(inner * std::cos(a), inner * std::sin(a), 0.0f);
    }
    for (int i = 0; i < kSegments; ++i) {
        // The modulo closes the ring: the last segment, i = 47, joins vertices 94 and 95 back to 0
        // and 1.
        int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % kSegments), i1 = o1 + 1;
        if (inner > 0) {
            // The triangles in both branches run counterclockwise in the XY plane, so all faces
            // point the same way. Keep that order when changing the indices.
            mesh->triangles.insert(mesh->triangles.end(), {o0, o1, i1, o0, i1, i0});
        } else {
            // With an inner radius of 0 the inner vertices coincide, and the second triangle would
            // have no area, so it is left out.
            mesh->triangles.insert(mesh->triangles.end(), {o0, o1, i0});  // i0 is the centre
        }
    }
}

}  // namespace

void DartSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.bestScoreText = true;
    auto parts = TrainSceneAsset::Build(options);
    // A touch anywhere off the HUD's controls reaches the play area below the HUD.
    TrainSceneAsset::TakeTouches(parts);
    platform::Text* dartCnt = SceneKit::MakeText(parts.hud, "DartCntText", "20");

    platform::Button* touch = SceneKit::MakeButton(parts.canvas, "TouchArea");
    // Puts the area beneath its siblings, so it does not cover the HUD's buttons.
    touch->transform().SetAsFirstSibling();
    if (auto* rt = touch->GetComponent<platform::RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
    }

    // The room.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* mainCam = cam->AddComponent<platform::Camera>();
    cam->transform().localPosition = {7.98f, 1.77f, 10.027f};

    GameObject* board = GameObject::Create("Board");
    board->transform().localPosition = BoardCentre();
    // Carries the outer radius of one ring over as the inner radius of the next, so rings neither
    // overlap nor leave gaps: the 40 ring runs from 0.1 to 0.25. This relies on Rings() being
    // sorted from the centre out.
    float inner = 0;
    for (const Ring& r : Rings()) {
        GameObject* ring = GameObject::Create("Ring" + std::to_string(r.score), board);
        RingMesh(ring->AddComponent<platform::MeshCollider>(), inner, r.outer);
        ring->AddComponent<DartScoreControl>()->score = r.score;
        inner = r.outer;
    }
    GameObject* wall = GameObject::Create("Wall");
    // The wall's front face is at z 13.55, 0.05 behind the rings at 13.5, so a dart flying in from
    // the front reaches a ring before the wall.
    wall->transform().localPosition = BoardCentre() + Vector3(0, 0, 0.1f);
    wall->AddComponent<platform::BoxCollider>()->size = {WallHalfSize().x * 2, WallHalfSize().y * 2, 0.1f};

    GameObject* closeUp = GameObject::Create("CloseUpCamera");
    closeUp->AddComponent<platform::Camera>();
    closeUp->transform().localPosition = BoardCentre() + Vector3(0, 0, -1.2f);
    // Off at the start, so the main camera gives the view until this one is switched on.
    closeUp->SetActive(false);

    GameObject* spawn = GameObject::Create("DartSpawnPos");
    // Shares the board's x, so a dart flying straight along z stays on the vertical centre line.
    // It starts 2.9 in front of the board and 0.47 below its centre.
    spawn->transform().localPosition = {8.92f, 1.3f, 10.6f};
    GameObject* dart = GameObject::Create("Dart");
    GameObject::Create("DartMesh", dart);
    dart->SetActive(false);

    auto* m = TrainSceneAsset::AddManager<DartSceneManager>(parts);
    m->gameObject()->name = "DartSceneManager";
    m->mainCam = mainCam;
    m->subCam = closeUp;
    m->dartTemplate = dart;
    m->DartSpawnPos = spawn;
    m->dartThrown = platform::MakeAsset<platform::AudioClip>("DartThrown");
    m->dartHit = platform::MakeAsset<platform::AudioClip>("DartHit");
    m->dartCntText = dartCnt;
    SceneKit::BindButton(parts.canvas, "TouchArea", m, [m] { m->ShootButtonClicked(); });
}
