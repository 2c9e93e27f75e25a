/*
 * Score ticks drive the terrain: InformCurScore starts the coroutine _ChangeObj, which grows one
 * group and moves _currentLv on, and after a stage's last group hands over to _NextStage. _Init
 * must have filled _ObjList and noted the piece scales before _StartGame shuffles the stages and
 * shows the first. _isChange is the lock between ticks and coroutine: a tick that finds it set
 * adds its points but starts no growth.
 */
#include "games/eeg/topography/TopographyMgr.h"

#include <algorithm>

#include "games/eeg/ShuffleList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Animator.h"
#include "platform/ui/Text.h"

using platform::GameObject;

namespace {

constexpr const char* kGrowRoutine = "_ChangeObj";

void SetShown(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null for a null parent or an index out of range, so lookups can be chained through a scene
// with missing objects.
GameObject* Child(GameObject* go, int i) { return (go && i >= 0 && i < go->childCount()) ? go->GetChild(i) : nullptr; }

}  // namespace

GameObject* TopographyMgr::CurrentStage() const {
    if (_currentStageNum < 0 || _currentStageNum >= static_cast<int>(_ObjList.size())) return nullptr;
    return _ObjList[static_cast<std::size_t>(_currentStageNum)].get();
}

void TopographyMgr::_Init() {
    _ObjList.clear();
    pieceScale_.clear();
    GameObject* holder = Child(gameObject(), 0);
    for (int index = 0; index < kStageCount; ++index) {
        GameObject* stage = Child(holder, index);
        // The first gap ends the search, so _ObjList holds the leading run of stages and
        // _NextStage wraps at that size, not at nine.
        if (!stage) {
            platform::Log::Warning("Topography: the scene has " + std::to_string(index) + " stages, not " +
                                   std::to_string(kStageCount));
            break;
        }
        _ObjList.push_back(stage);
        stage->SetActive(false);
        for (int g = 0; g < kGroupCount; ++g) {
            GameObject* group = Child(stage, g);
            if (!group) continue;
            group->SetActive(false);
            // Noted before any growth, since _ChangeObj shrinks a piece to zero and a stop midway
            // leaves it part-grown. The pointer keys stay valid when the stages are shuffled.
            for (int p = 0; p < group->childCount(); ++p)
                pieceScale_[group->GetChild(p)] = group->GetChild(p)->transform().localScale;
        }
    }
}

void TopographyMgr::HideGroups(GameObject* stage) {
    for (int g = 0; g < kGroupCount; ++g) {
        GameObject* group = Child(stage, g);
        if (!group) continue;
        group->SetActive(false);
        for (int p = 0; p < group->childCount(); ++p) group->GetChild(p)->SetActive(false);
    }
}

void TopographyMgr::HideTerrain() {
    for (auto& stage : _ObjList) {
        SetShown(stage.get(), false);
        HideGroups(stage.get());
    }
}

void TopographyMgr::_StartGame() {
    HideTerrain();
    ShuffleList(_ObjList);
    _isChange = false;
    _currentStageNum = 0;
    // A stop during the finished-stage wait leaves this at 5, so a new game has to reset it.
    _currentLv = 0;
    SetShown(CurrentStage(), true);
    ResetScore();
}

void TopographyMgr::InformCurScore() {
    const int level = CurLevel();
    if (level <= 0) return;
    LogLevel(level);
    AddLevelPoints(level);
    // The tick on which the countdown ended the training still scores, but the stop has hidden
    // the terrain: a group grown now would bring the next stage back on show.
    if (trainPhase() != TrainPhase::Running) return;
    // While a finished stage waits to hide, _currentLv is 5; _isChange is still set then and keeps
    // a tick from asking for a sixth group.
    if (!_isChange && CurrentStage()) StartCoroutine(_ChangeObj(_currentLv), kGrowRoutine);
}

platform::Routine TopographyMgr::_ChangeObj(int _Lv) {
    _isChange = true;
    GameObject* stage = CurrentStage();
    GameObject* group = Child(stage, _Lv);
    if (!group) platform::Log::Warning("Topography: stage '" + (stage ? stage->name : std::string("?")) +
                                       "' has no group " + std::to_string(_Lv));
    SetShown(group, true);
    for (int p = 0; group && p < group->childCount(); ++p) {
        GameObject* piece = group->GetChild(p);
        piece->SetActive(true);
        auto noted = pieceScale_.find(piece);
        const platform::Vector3 full = noted != pieceScale_.end() ? noted->second : piece->transform().localScale;
        platform::Transform* t = &piece->transform();
        t->localScale = platform::Vector3(0, 0, 0);
        // The scale is full when time reaches 0.25, which is kPieceSeconds, and half at 0.125. The
        // factor 4 has to change together with that constant.
        co_await Phase(kPieceSeconds, [t, full](double time) {
            t->localScale = full * static_cast<float>(std::min(1.0, 4.0 * time));
        });
    }
    ShowScore();
    // Counts on even when the group was missing, so a gap in the scene costs one step and does not
    // block the stage.
    ++_currentLv;
    if (_Lv == kGroupCount - 1) {
        co_await platform::WaitForSeconds(kFinishedStageSeconds);
        platform::Animator* hide = stage ? stage->GetComponent<platform::Animator>() : nullptr;
        if (hide) hide->SetTrigger("Hide");
        co_await platform::WaitForSeconds(kHideSeconds);
        if (hide) hide->ResetTrigger("Hide");
        _currentLv = 0;
        ++_currentStageNum;
        _NextStage();
    }
    _isChange = false;
}

void TopographyMgr::_NextStage() {
    for (auto& stage : _ObjList) SetShown(stage.get(), false);
    if (_currentStageNum >= static_cast<int>(_ObjList.size())) _currentStageNum = 0;
    GameObject* stage = CurrentStage();
    // A stage shown again after the ninth starts bare, as it did the first time.
    HideGroups(stage);
    SetShown(stage, true);
}

void TopographyMgr::StopTrain() {
    StopCoroutine("TrainRoutine");
    // A group still growing would bring the terrain back after the stop.
    StopCoroutine(kGrowRoutine);
    // The stopped coroutine no longer reaches its own reset of this flag.
    _isChange = false;
    HideTerrain();
    LevelRewardSceneManager::StopTrain();
}
