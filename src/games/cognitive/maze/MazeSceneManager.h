#pragma once
// The maze ("VO-SpacePerception", build index 8): at the start a 9 x 9 maze is carved in top
// view and eight items are scattered, one in each 3 x 3 block but the one of cell (0, 0); five
// seconds after the maze is complete the view turns to first person and the search begins.
// Each item walked into scores 50; all of them end the training early. While searching, the
// trainee may switch to the top-view map for as long as the map time lasts; map time is earned
// every training second from the level.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/media/Assets.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

namespace platform {
class Collider;
class Text;
}  // namespace platform

class MazeCreator;

class MazeSceneManager : public TrainSceneManager {
public:
    static constexpr float kMapOpenCharge = 0.1f;
    static constexpr float kMapMinimum = 0.4f;
    static constexpr float kMapTick = 0.1f;            // map seconds per tick
    static constexpr double kMapTickSeconds = 0.1;     // game seconds between ticks
    static constexpr int kItemScore = 50;

    MazeSceneManager();

    platform::Ref<platform::GameObject> itemTemplate;
    platform::Ref<MazeCreator> mazeCreator;
    std::vector<platform::Ref<platform::GameObject>> items;
    platform::Ref<platform::GameObject> mapCamera;
    platform::Ref<platform::GameObject> firstPersonCam;
    platform::Ref<platform::GameObject> firstPerson;
    platform::Ref<platform::GameObject> touchpad;
    platform::Ref<platform::Text> mapTimeText;
    platform::AudioClipPtr itemHitSound;
    float fMapTime = 0;
    int ItemCnt = 8;
    int hitItemCnt = 0;
    bool bShowMap = false;
    bool bStartSearch = false;

    void Start() override;
    void Update() override;

    platform::Routine MazeCreated();
    void ItemHit(platform::Collider* other);
    void TouchShowMap();
    void TouchHideMap();
    void ShowMap(bool bShow);
    platform::Routine CountMapTime();
    void DrawMapTime();
    void Reset();
    void CreateMaze();
    // Map seconds one training second earns at a level.
    static float MapTimeFor(double level);

protected:
    void InformCurScore() override;
    void PostStartTrain() override;
};
