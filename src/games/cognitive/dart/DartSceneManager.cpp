/*
 * Runs dart throws one at a time. A click scatters the aim according to curBrainScore, casts a ray
 * to find the point and ring hit, and hands both to the ShootDart routine. That routine plays the
 * flight, the close view and the scoring, and frees the next throw at its end. bShootable stays
 * false in between, so two throws cannot overlap.
 */
#include "games/cognitive/dart/DartSceneManager.h"

#include <cmath>

#include "games/cognitive/dart/DartScoreControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Tween.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

DartSceneManager::DartSceneManager() = default;

void DartSceneManager::Start() {
    trainName = "VO-Concentration2";
    BasicInit();
    if (!mainCam) mainCam = platform::Camera::main();
    if (platform::Camera* cam = mainCam.get()) {
        cam->transform().localPosition = {7.98f, 1.77f, 10.027f};
        // Glides the camera 0.94 units along x in 3 s; the other two coordinates stay as they are.
        platform::Tweens::MoveLocal(cam->transform(), {8.92f, 1.77f, 10.027f}, 3.0);
    }
    if (!dartCntText)
        if (GameObject* t = getChildObject(hudPanel.get(), "DartCntText")) dartCntText = t->GetComponent<platform::Text>();
    if (platform::Text* t = dartCntText.get()) t->SetText(std::to_string(totalDartCnt));
}

void DartSceneManager::PostStartTrain() { bShootable = true; }

// Higher levels scatter less. Levels between whole numbers fall to the next limit up: 2.5 passes
// the test for 3 and gives 1.5. Above 4 the factor is 0 and the dart goes exactly where aimed.
float DartSceneManager::ScatterFactor(double level) {
    if (level <= 0) return 4.0f;
    if (level <= 1) return 3.0f;
    if (level <= 2) return 2.0f;
    if (level <= 3) return 1.5f;
    if (level <= 4) return 1.0f;
    return 0.0f;
}

// Unit vector for an angle in degrees: 0 gives (1, 0) and 90 gives about (0, 1).
Vector2 DartSceneManager::Vector2FromAngle(float a) {
    float r = a * platform::math::Deg2Rad;
    Vector2 v(std::cos(r), std::sin(r));
    return glm::length(v) <= 1e-5f ? Vector2(0, 0) : v;
}

void DartSceneManager::ShootButtonClicked() {
    // No dart is left once the twentieth is thrown (the training is closing).
    if (!bTraining || !bShootable || shotDartCnt >= totalDartCnt) return;
    bShootable = false;
    const float factor = ScatterFactor(curBrainScore);
    // The scatter grows with the screen height, so it looks alike on different screens: at a
    // height of 1050, factor 1 gives 80 pixels and factor 4 gives 320.
    const float radius = static_cast<float>(platform::Screen::height()) * 8.0f / 105.0f * factor;
    Vector3 touch = platform::PointerInput::mousePosition();
    Vector2 aim(touch.x, touch.y);
    // Moves the aim by the full radius in a random direction, so the point lands on the circle,
    // not somewhere inside it.
    if (factor != 0) aim += radius * Vector2FromAngle(static_cast<float>(platform::Random::Range(0, 360)));

    platform::Camera* cam = mainCam.get();
    if (!cam) cam = platform::Camera::main();
    platform::RaycastHit hit;
    if (!cam || !platform::Physics::Raycast(cam->ScreenPointToRay(aim), hit, kRayLength)) {
        if (!cam) platform::Log::Warning("DartSceneManager: no camera to aim with");
        // A ray that meets nothing costs no dart, since shotDartCnt is raised in ShootDart; the
        // player may try again at once.
        bShootable = true;
        return;
    }
    auto* ring = hit.gameObject()->GetComponent<DartScoreControl>();
    // The score is fixed here, before the flight. Hitting something without a DartScoreControl
    // still throws the dart, for 0 points.
    StartCoroutine(ShootDart(hit.point, ring ? ring->score : 0), "ShootDart");
}

platform::Routine DartSceneManager::ShootDart(Vector3 hitPoint, int dartScore) {
    ++shotDartCnt;
    platform::AudioSource* audio = audioSource.get();
    if (audio && dartThrown) audio->PlayOneShot(dartThrown);
    GameObject* d = nullptr;
    if (GameObject* tmpl = dartTemplate.get()) {
        d = GameObject::Instantiate(*tmpl);
        if (GameObject* spawn = DartSpawnPos.get()) {
            d->transform().SetPosition(spawn->transform().position());
            d->transform().SetRotation(spawn->transform().rotation());
        }
        d->SetActive(true);
        dart = d;
    } else {
        platform::Log::Warning("DartSceneManager: no dart template");
    }

    if (d) {
        const Vector3 from = d->transform().position();
        Vector3 toHit = hitPoint - from;
        float distance = glm::length(toHit);
        // A tenth of the way to the target: 5 units away gives steps of 0.5. The limit avoids
        // dividing by zero when the dart starts at the hit point.
        Vector3 step = distance > 1e-5f ? toHit / distance * (distance / 10.0f) : Vector3(0);
        for (int i = 0; i < 10; ++i) {
            // Ten evenly spaced points on the straight line, each raised by its entry in
            // parabolaHeightAdded to bend the path into an arc.
            flyingPoses[static_cast<std::size_t>(i)] =
                from + step * static_cast<float>(i + 1) + Vector3(0, parabolaHeightAdded[static_cast<std::size_t>(i)], 0);
        }
        // Replaces the computed last point, so that neither rounding nor added height moves the
        // dart off the point that was scored.
        flyingPoses[9] = hitPoint;
        for (const Vector3& p : flyingPoses) {
            // Checked again after each wait, because the plain pointer d would not show that the
            // dart had been removed meanwhile.
            if (!dart) break;
            d->transform().LookAt(p);
            platform::Tweens::Move(d->transform(), p, 0.03);
            co_await platform::WaitForSeconds(0.028);
        }
    }
    if (audio && dartHit) audio->PlayOneShot(dartHit);
    co_await platform::WaitForSeconds(1.5);

    platform::Camera* cam = mainCam.get();
    // Switches to the second camera for the close view; both are switched back after the score has
    // been shown.
    if (cam) cam->gameObject()->SetActive(false);
    if (subCam) subCam->SetActive(true);
    co_await platform::WaitForSeconds(1.0);

    // A dart still on its way when the training has ended adds nothing to the closed result.
    if (trainPhase() == TrainPhase::Running) AddScore(dartScore);
    co_await platform::WaitForSeconds(2.0);

    const int left = totalDartCnt - shotDartCnt;
    if (platform::Text* t = dartCntText.get()) t->SetText(std::to_string(left));
    // Comes after AddScore, so the last dart is counted while the training is still running.
    if (left <= 0) StopTrain();
    if (GameObject* old = dart.get()) GameObject::Destroy(old);
    if (cam) cam->gameObject()->SetActive(true);
    if (subCam) subCam->SetActive(false);
    // Reached about 4.8 s after a throw with a dart: 0.28 s of flight, then 1.5, 1 and 2 s of
    // waiting. After the last dart the count check in ShootButtonClicked still refuses a throw.
    bShootable = true;
}
