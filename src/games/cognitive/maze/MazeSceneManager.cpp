/*
 * Runs the maze training from the carving to the last item. PostStartTrain clears the old state,
 * starts the builder and scatters the items at once, while the walls are still being opened. The
 * builder later starts MazeCreated by its registered name, which switches to first person and sets
 * bStartSearch, the flag that lets the map controls work. InformCurScore adds to fMapTime, and
 * CountMapTime drains it while the map is shown.
 */
#include "games/cognitive/maze/MazeSceneManager.h"

#include <algorithm>

#include "core/NumberFormat.h"
#include "games/cognitive/maze/MazeCreator.h"
#include "games/cognitive/maze/MazeItemController.h"
#include "games/cognitive/maze/MouseLookController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/GameControls.h"
#include "platform/ui/Text.h"

using platform::GameObject;

namespace {
// Blocks of items 0 to 7; an item beyond them goes to block (0, 0).
constexpr int kBlockX[] = {0, 0, 1, 1, 1, 2, 2, 2};
// Read in pairs with kBlockX: item 3 gets block (1, 1), which on a 9 x 9 grid covers cells 3 to 5
// each way.
constexpr int kBlockY[] = {1, 2, 0, 1, 2, 0, 1, 2};
}  // namespace

MazeSceneManager::MazeSceneManager() {
    RegisterRoutine("MazeCreated", &MazeSceneManager::MazeCreated);
    RegisterRoutine("CountMapTime", &MazeSceneManager::CountMapTime);
}

void MazeSceneManager::Start() {
    trainName = "VO-SpacePerception";
    if (!BasicInit()) return;
    if (GameObject* t = getChildObject(hudPanel.get(), "MapTimeText")) mapTimeText = t->GetComponent<platform::Text>();
    items.assign(static_cast<std::size_t>(std::max(0, ItemCnt)), nullptr);
}

void MazeSceneManager::Update() {
    if (bStartSearch && platform::GameControls::GetKeyDown(platform::GameKey::Space)) {
        // A refused opening sets the flag back to false in ShowMap, so the next press asks to open
        // again instead of closing.
        bShowMap = !bShowMap;
        ShowMap(bShowMap);
    }
}

void MazeSceneManager::PostStartTrain() {
    Reset();
    if (MazeCreator* creator = mazeCreator.get())
        creator->StartBuild();
    else
        platform::Log::Error("MazeSceneManager: no maze builder");
    CreateMaze();
}

void MazeSceneManager::Reset() {
    hitItemCnt = 0;
    fMapTime = 0;
    bShowMap = false;
    bStartSearch = false;
    for (auto& item : items)
        if (GameObject* g = item.get()) GameObject::Destroy(g);
}

void MazeSceneManager::CreateMaze() {
    const GameObject* tmpl = itemTemplate.get();
    MazeCreator* creator = mazeCreator.get();
    if (!tmpl || !creator) {
        platform::Log::Error("MazeSceneManager: no item template or maze builder");
        return;
    }
    // Whole-number division: a width of 10 gives blocks of 3, so column 9 never gets an item.
    const int w = creator->cellsX / 3, h = creator->cellsY / 3;
    if (w < 1 || h < 1) {
        platform::Log::Error("MazeSceneManager: the grid is too small for item blocks");
        return;
    }
    items.resize(static_cast<std::size_t>(std::max(0, ItemCnt)));
    for (int i = 0; i < ItemCnt; ++i) {
        const int bx = i < 8 ? kBlockX[i] : 0;
        const int by = i < 8 ? kBlockY[i] : 0;
        const int rx = platform::Random::Range(0, w);
        const int rz = platform::Random::Range(0, h);
        GameObject* g = GameObject::Instantiate(*tmpl);
        // Item 3 with rx = 2 and rz = 0 lands in cell (2 + 3, 0 + 3) = (5, 3), at world (80, -1.5,
        // 48).
        g->transform().SetPosition({MazeCreator::kCellPitch * static_cast<float>(rx + bx * w), -1.5f,
                                    MazeCreator::kCellPitch * static_cast<float>(rz + by * h)});
        g->transform().SetRotation(platform::math::Identity());
        if (auto* item = g->GetComponent<MazeItemController>()) item->mazeManager = this;
        g->SetActive(true);
        items[static_cast<std::size_t>(i)] = g;
    }
}

platform::Routine MazeSceneManager::MazeCreated() {
    co_await platform::WaitForSeconds(5);
    if (touchpad) touchpad->SetActive(true);
    if (mapCamera) mapCamera->SetActive(false);
    if (firstPersonCam) firstPersonCam->SetActive(true);
    bStartSearch = true;
    if (GameObject* runner = firstPerson.get())
        if (auto* look = runner->GetComponent<MouseLookController>()) look->SetEnable(true);
}

// The bounds are strict, so level 2 earns 0.05 and level 2.5 earns 0.1. Only exactly 1 earns 0.02,
// and anything lower earns nothing.
float MazeSceneManager::MapTimeFor(double level) {
    if (level > 4) return 0.3f;
    if (level > 3) return 0.2f;
    if (level > 2) return 0.1f;
    if (level > 1) return 0.05f;
    if (level == 1) return 0.02f;
    return 0.0f;
}

void MazeSceneManager::InformCurScore() {
    fMapTime += MapTimeFor(curBrainScore);
    DrawMapTime();
}

void MazeSceneManager::DrawMapTime() {
    if (platform::Text* t = mapTimeText.get()) t->SetText(NumberFormat::Fixed(fMapTime, 2));
}

void MazeSceneManager::TouchShowMap() {
    if (!bStartSearch) return;
    bShowMap = true;
    ShowMap(true);
}

void MazeSceneManager::TouchHideMap() {
    if (!bStartSearch) return;
    bShowMap = false;
    ShowMap(false);
}

// Callers set bShowMap first: the cameras follow that flag, while bShow starts or stops the
// countdown. Below kMapMinimum an opening is refused with cameras and time untouched. Opening at
// 0.4 leaves 0.3 after the charge, about three ticks of map.
void MazeSceneManager::ShowMap(bool bShow) {
    // A second request while the map is already shown neither charges again nor starts a
    // second countdown (two would drain the map time twice as fast).
    const bool shown = IsCoroutineRunning("CountMapTime");
    if (bShow && shown) return;
    if (bShowMap) {
        if (fMapTime < kMapMinimum) {
            bShowMap = false;
            return;
        }
        fMapTime -= kMapOpenCharge;
    }
    if (mapCamera) mapCamera->SetActive(bShowMap);
    if (firstPersonCam) firstPersonCam->SetActive(!bShowMap);
    if (bShow)
        StartCoroutine("CountMapTime");
    else
        StopCoroutine("CountMapTime");
}

// Waiting before the first tick means the opening costs just its charge for the first 0.1 s. The
// drain is about 1 per second, so even the 0.3 earned at the highest levels cannot keep the map
// open.
platform::Routine MazeSceneManager::CountMapTime() {
    co_await platform::WaitForSeconds(kMapTickSeconds);
    for (;;) {
        fMapTime = std::max(0.0f, fMapTime - kMapTick);
        DrawMapTime();
        if (fMapTime <= 0) {
            // Has to be cleared before the call: with the flag still true, ShowMap would find too
            // little time and return before switching the cameras back.
            bShowMap = false;
            ShowMap(false);
            StopCoroutine("CountMapTime");
            co_return;
        }
        co_await platform::WaitForSeconds(kMapTickSeconds);
    }
}

void MazeSceneManager::ItemHit(platform::Collider* /*other*/) {
    if (platform::AudioSource* a = audioSource.get())
        if (itemHitSound) a->PlayOneShot(itemHitSound);
    ++hitItemCnt;
    // An item walked into after the training has ended adds nothing to the closed result.
    if (trainPhase() != TrainPhase::Running) return;
    // The sound and the count come before the phase check, the score after it. Eight items give 8
    // x 50 = 400, and the eighth stops the training.
    AddScore(kItemScore);
    if (hitItemCnt == ItemCnt) StopTrain();
}
