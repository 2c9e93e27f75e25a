/*
 * Runs timed questions in which one answer camera is the marked one and its viewpoint gets the
 * arrow. QuestRoutine calls SetCameras to draw the question, then polls bWaitingAnswer until
 * PovButtonClicked has scored a click or the window ends, and Refresh empties the scene for the
 * next round. buttonCamTansformNums ties the steps together: it holds the viewpoint of each camera
 * while a question stands and -1 in every slot between questions.
 */
#include "games/cognitive/quest/POVSceneManager.h"

#include <algorithm>

#include "games/cognitive/quest/QuestTaskSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;
using platform::Random;

namespace {

// The rows follow the elements of pov: set count, then window. StartPositions returns the
// positions in this order too.
const QuestTaskSettings::Options<2> kOptions{{
    {"SetCntDropdown", QuestTaskSettings::kSetCntOptions, &BasicObject::trainingCount, "point-of-view set count"},
    {"IntervalDropdown", QuestTaskSettings::kIntervalOptions, &BasicObject::trainingTime, "point-of-view window"},
}};

void SetShown(const platform::Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

POVSceneManager::POVSceneManager() { RegisterRoutine("QuestRoutine", &POVSceneManager::QuestRoutine); }

void POVSceneManager::Start() {
    trainName = kTrainName;
    if (!BasicInit()) return;
    scoreBoard = GameObject::Find("Scoreboard");
    timeOver = GameObject::Find("TimeOverText");
    SetShown(scoreBoard, false);
    SetShown(timeOver, false);
    // Extra cameras are reported here and then ignored: CameraCount caps the number, which keeps
    // camera indices inside the four slots of buttonCamTansformNums.
    if (static_cast<int>(questCam.size()) > kMaxCameras)
        platform::Log::Warning("point of view: the scene has " + std::to_string(questCam.size()) +
                               " answer cameras; the first four are used");
    Refresh();
    // The defaults {0, 2} stand for 50 sets and a 6 s window.
    if (pov[0] == -1) pov = {0, 2};
}

void POVSceneManager::PostConfigOpen() { QuestTaskSettings::ShowChoices(configPopup.get(), kOptions, pov); }

void POVSceneManager::PostConfigSave() { QuestTaskSettings::ReadChoices(configPopup.get(), kOptions, pov); }

void POVSceneManager::LoadConfig() {
    const auto [setPos, windowPos] = QuestTaskSettings::StartPositions(kOptions, pov);
    SetCnt = leftSetCnt = QuestTaskSettings::SetCntOf(setPos);
    // Positions 0 to 4 give 2 to 10 s; position 2 gives 2 * 2 + 2 = 6 s, hence 60 polls.
    showTerm = static_cast<float>(2 * windowPos + 2);
    showLoopCnt = QuestTaskSettings::LoopCntOf(showTerm);
}

void POVSceneManager::StartTrain() {
    LoadConfig();
    RestartQuestRoutine();
}

void POVSceneManager::StopTrain() {
    StopQuestRoutine();
    TrainSceneManager::StopTrain();
}

void POVSceneManager::PovButtonClicked(int num) {
    // Clicks count while a question is open; one that comes before it or while the mark is on show
    // is dropped.
    if (!bWaitingAnswer) return;
    Answered(num == correctButtonNum);
}

int POVSceneManager::CameraCount() const { return std::min(static_cast<int>(questCam.size()), kMaxCameras); }

bool POVSceneManager::IsOneOfButtonTransformNum(int num) const {
    return std::find(buttonCamTansformNums.begin(), buttonCamTansformNums.end(), num) != buttonCamTansformNums.end();
}

int POVSceneManager::GetRandomButtonTransformNum() {
    // Five groups and at most four cameras: a free viewpoint is always left.
    int n = Random::Range(0, 5);
    while (IsOneOfButtonTransformNum(n)) n = Random::Range(0, 5);
    return n;
}

void POVSceneManager::Refresh() {
    SetShown(oMark, false);
    SetShown(xMark, false);
    for (auto& m : models) SetShown(m, false);
    for (auto& s : shadows) SetShown(s, false);
    for (auto& b : questButtons) SetShown(b, false);
    for (auto& a : arrows) SetShown(a, false);
    // -1 equals no drawable number, so it marks a free slot. Left-over viewpoints would narrow the
    // next draw: with 0, 1, 2 and 3 still held, the first camera could get nothing but 4.
    buttonCamTansformNums.fill(-1);
}

void POVSceneManager::SetCameras() {
    const int cams = CameraCount();
    if (cams == 0) {
        platform::Log::Warning("point of view: the scene has no answer cameras");
        return;
    }
    correctButtonNum = Random::Range(0, cams);
    // All groups are drawn before any is turned into its pair's other member. In a single pass, a
    // 1 turned into 7 would no longer block a second draw of 1, and two cameras could hold both
    // members of a pair.
    for (int i = 0; i < cams; ++i) buttonCamTansformNums[static_cast<std::size_t>(i)] = GetRandomButtonTransformNum();
    for (int i = 0; i < cams; ++i) {
        // A reference, so the turned number is what the array keeps: 3 becomes 8 - 3 = 5.
        int& view = buttonCamTansformNums[static_cast<std::size_t>(i)];
        // Viewpoints 1 to 3 may turn into their pair's other member; 0 and 4 stay.
        if (view >= 1 && view <= 3 && Random::Range(0, 2) == 0) view = 8 - view;
        GameObject* cam = questCam[static_cast<std::size_t>(i)].get();
        GameObject* point = camTransform[static_cast<std::size_t>(view)].get();
        // The local values are copied, so camera and viewpoint coincide in the world when their
        // parents share the same frame. A missing object is logged and the remaining cameras are
        // still placed.
        if (cam && point) {
            cam->transform().localPosition = point->transform().localPosition;
            cam->transform().localRotation = point->transform().localRotation;
            cam->transform().localScale = point->transform().localScale;
        } else {
            platform::Log::Warning("point of view: answer camera " + std::to_string(i) + " or viewpoint " +
                                   std::to_string(view) + " is missing");
        }
        // Arrows are indexed by viewpoint, not by camera: if camera 2 is the marked one and stands
        // at viewpoint 5, arrow 5 shows and button number 2 is right.
        if (i == correctButtonNum) SetShown(arrows[static_cast<std::size_t>(view)], true);
    }
    for (auto& b : questButtons) SetShown(b, true);
    // The shorter list sets the range, so one index fits both: 5 models with 4 shadows draw from 0
    // to 3.
    const int figures = static_cast<int>(std::min(models.size(), shadows.size()));
    if (figures > 0) {
        const auto m = static_cast<std::size_t>(Random::Range(0, figures));
        SetShown(models[m], true);
        SetShown(shadows[m], true);
    }
}

platform::Routine POVSceneManager::QuestRoutine() {
    while (leftSetCnt > 0) {
        WriteLeftSet();
        co_await platform::WaitForSeconds(1);
        SetCameras();
        bWaitingAnswer = true;
        for (int polls = 0;; ++polls) {
            // Running out of polls is scored as a wrong answer.
            if (polls >= showLoopCnt) {
                Answered(false);
                break;
            }
            co_await platform::WaitForSeconds(0.1);
            if (!bWaitingAnswer) break;
        }
        co_await platform::WaitForSeconds(1);
        Refresh();
    }
}
