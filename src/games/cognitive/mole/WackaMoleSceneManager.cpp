/*
 * Turns pointer presses into hammer swings and swings into points, while StartMoles keeps raising
 * moles. Update finds the hole under the pointer, StartHammer stores it in curHitMoleNum and
 * starts the swing, and the hammer calls NotifyHit at its lowest point to score that hole.
 * isHammerable refuses a second swing until the first is over, which keeps curHitMoleNum valid in
 * between. SetMoleTrainInfo must run before strikes can work, as it fills molesCnt and finds the
 * hammer.
 */
#include "games/cognitive/mole/WackaMoleSceneManager.h"

#include <array>
#include <charconv>

#include "games/cognitive/mole/HammerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Tween.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerInput.h"

using platform::GameObject;
using platform::Vector3;

namespace {
struct HoleXZ {
    float x, z;
};
// The index is the hole number, so the order must match the moles list. Holes 0 to 3, 4 to 6 and 7
// to 9 form the rows; the middle row is shifted by half a gap, 4.61 lying between 2.28 and 6.95.
constexpr std::array<HoleXZ, WackaMoleSceneManager::kHoleCount> kHoles{{{2.28f, 0.35f},
                                                                       {6.95f, 0.35f},
                                                                       {11.67f, 0.35f},
                                                                       {16.44f, 0.35f},
                                                                       {4.61f, 4.03f},
                                                                       {9.28f, 4.03f},
                                                                       {14.05f, 4.03f},
                                                                       {2.28f, 7.65f},
                                                                       {6.95f, 7.65f},
                                                                       {11.67f, 7.65f}}};
}  // namespace

WackaMoleSceneManager::WackaMoleSceneManager() {
    RegisterRoutine("StartMoles", &WackaMoleSceneManager::StartMoles);
    RegisterRoutine("ShakeCamera", &WackaMoleSceneManager::ShakeCamera);
}

Vector3 WackaMoleSceneManager::HammerPosition(int hole) {
    // Hole 4 gives (4.61, 2.7, 4.03); a number outside 0 to 9 gives (0, 2.7, 0) instead of reading
    // past the table.
    if (hole < 0 || hole >= kHoleCount) return {0, kHammerHeight, 0};
    return {kHoles[static_cast<std::size_t>(hole)].x, kHammerHeight, kHoles[static_cast<std::size_t>(hole)].z};
}

int WackaMoleSceneManager::StrikePoints(MoleController::ItemType item) {
    switch (item) {
        case MoleController::ItemType::BOMB: return kBombPoints;
        case MoleController::ItemType::GIFT: return kGiftPoints;
        case MoleController::ItemType::NONE: break;
    }
    return kPlainPoints;
}

// Both prefixes are five characters long, hence the fixed 5. The number runs to the next
// underscore or to the end, so "Mole_7_x" gives 7, while "Gate_" and "Gate_3a" give -1. A signed
// number such as "Gate_-2" comes back negative, which Update also treats as no hole.
int WackaMoleSceneManager::HoleOfName(const std::string& name) {
    if (name.rfind("Gate_", 0) != 0 && name.rfind("Mole_", 0) != 0) return -1;
    const std::string part = name.substr(5, name.find('_', 5) - 5);
    int hole = -1;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), hole);
    if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return -1;
    return hole;
}

void WackaMoleSceneManager::Start() {
    trainName = "VO-MoleClassic";
    if (!BasicInit()) return;
    SetMoleTrainInfo();
}

void WackaMoleSceneManager::SetMoleTrainInfo() {
    // Counts list entries, including empty references, so users of MoleAt still have to test for
    // null.
    molesCnt = static_cast<int>(moles.size());
    if (GameObject* c = hammerContainer.get()) c->SetActive(false);
    for (int i = 0; i < molesCnt; ++i)
        if (MoleController* m = moles[static_cast<std::size_t>(i)].get()) m->SetNum(i);
    camPosUp = {6.5f, 19.2f, -13.0f};
    camPosDown = {6.5f, 19.4f, -13.0f};
    if (platform::Camera* cam = platform::Camera::main()) cam->transform().localPosition = camPosUp;
    else platform::Log::Warning(trainName + ": no main camera");
    GameObject* h = hammerContainer ? getChildObject(hammerContainer.get(), "Hammer") : nullptr;
    hammer = h ? h->GetComponent<HammerController>() : nullptr;
    if (!hammer) platform::Log::Warning(trainName + ": no hammer under the hammer container");
}

MoleController* WackaMoleSceneManager::MoleAt(int hole) const {
    if (hole < 0 || hole >= static_cast<int>(moles.size())) return nullptr;
    return moles[static_cast<std::size_t>(hole)].get();
}

void WackaMoleSceneManager::Update() {
    if (!bTraining || !platform::PointerInput::GetMouseButtonDown(0)) return;
    platform::Camera* cam = platform::Camera::main();
    if (!cam) return;
    platform::RaycastHit rayHit;
    if (!platform::Physics::Raycast(cam->ScreenPointToRay(platform::PointerInput::mousePosition()), rayHit)) return;
    GameObject* struck = rayHit.gameObject();
    if (!struck) return;
    const int hole = HoleOfName(struck->name);
    if (hole < 0) return;
    // Objects without a hole name are ignored silently above; with ten moles "Gate_12" gets this
    // far and is logged.
    if (hole >= molesCnt) {
        platform::Log::Warning(trainName + ": '" + struck->name + "' names no hole of this scene");
        return;
    }
    StartHammer(hole);
}

// A missing hammer makes this false, and StartHammer relies on that when it uses hammer without a
// test. An override must keep calling this version.
bool WackaMoleSceneManager::isHammerable() {
    HammerController* h = hammer.get();
    if (!h || h->isHammering()) return false;
    GameObject* panel = popupPanel.get();
    return !(panel && panel->activeSelf());
}

void WackaMoleSceneManager::StartHammer(int num) {
    if (!isHammerable()) return;
    if (platform::AudioSource* a = audioSource.get()) a->PlayOneShot(swing);
    // Set before StartHammering, because without an animation the strike lands inside that call.
    curHitMoleNum = num;
    GameObject* container = hammerContainer.get();
    // Shown before the swing starts: a swing without animation ends inside StartHammering and
    // hides the container, and showing it afterwards would leave the hammer visible.
    if (container) container->SetActive(true);
    // Power 4 gives speed 1.2; in the classic game a score of 2.5 gives 1.0.
    hammer->StartHammering(trainName == "VO-MoleMemory" ? 4.0 : curBrainScore);
    if (container) container->transform().localPosition = HammerPosition(num);
}

// The mole is tested when the head lands, not at the tap. A tap on a rising mole can therefore
// still score, and one on a mole that has begun to sink by then gives no sound, points or shake.
void WackaMoleSceneManager::NotifyHit() {
    MoleController* mole = MoleAt(curHitMoleNum);
    if (!mole || !mole->isHittable()) return;
    if (platform::AudioSource* a = audioSource.get()) a->PlayOneShot(hit);
    const MoleController::ItemType r = mole->GetHit();
    AddGameScore(StrikePoints(r));
    StartCoroutine("ShakeCamera");
}

void WackaMoleSceneManager::StartPopupRoutine(float popTime, int moleNum) {
    if (MoleController* m = MoleAt(moleNum)) m->StartPopupRoutine(popTime, true);
}

void WackaMoleSceneManager::PostStartTrain() { StartCoroutine("StartMoles"); }

void WackaMoleSceneManager::AddGameScore(int points) {
    if (!TrainingRuns()) {
        platform::Log::Info(trainName + ": the training has ended; " + std::to_string(points) + " points not added");
        return;
    }
    AddScore(points);
}

platform::Routine WackaMoleSceneManager::StartMoles() {
    for (;;) {
        // Pauses 0.8 s or 1.6 s with equal chance, then raises one to three moles; the upper bound
        // of Range is not drawn.
        co_await platform::WaitForSeconds(platform::Random::Range(0, 2) == 0 ? 0.8 : 1.6);
        const int batch = platform::Random::Range(1, 4);
        for (int b = 0; b < batch; ++b) {
            // Gathered anew for each mole of the batch. A mole shown for 1 s counts as out for
            // about 1.65 s, longer than either pause, so earlier batches can still occupy holes.
            std::vector<int> down;
            for (int i = 0; i < molesCnt; ++i)
                if (MoleController* m = MoleAt(i); m && !m->isPopupped()) down.push_back(i);
            if (down.empty()) break;
            StartPopupRoutine(1.0f, down[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(down.size())))]);
        }
    }
}

platform::Routine WackaMoleSceneManager::ShakeCamera() {
    co_await platform::WaitForSeconds(0.02);
    platform::Camera* cam = platform::Camera::main();
    if (!cam) co_return;
    // Despite its name camPosDown is the higher point, y 19.4 against 19.2, so the camera jumps up
    // by 0.2 and comes back. Both targets are fixed positions, not offsets, so repeated shakes do
    // not add up to a drift.
    platform::Tweens::MoveLocal(cam->transform(), camPosDown, 0.04);
    co_await platform::WaitForSeconds(0.04);
    if ((cam = platform::Camera::main()) != nullptr) platform::Tweens::MoveLocal(cam->transform(), camPosUp, 0.04);
}
