/*
 * Gives scene managers their shared working parts: it finds the HUD and popups by name, wires
 * their buttons, and routes popups, scene changes and training choices. Awake collects the widgets
 * and registers this manager as the current one; BaseInit, called by subclasses, adds the label,
 * band link and dropdown. A training choice sets the server-set flag, maps its number to a scene
 * and goes through OpenTrain, which waits briefly and then ends in GotoScene. Popups and scene
 * changes share one engine-wide clock scale, so a path that leaves a held popup has to set it back
 * to 1. Totals and the server-set position outlive a scene, while widget references belong to one
 * manager and may be null.
 */
#include "session/BasicSceneManager.h"

#include <algorithm>
#include <regex>
#include <utility>

#include "core/DataManager.h"
#include "core/EffectAnimController.h"
#include "core/PlayerInfo.h"
#include "core/TrainInfo.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/HostActivity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Resources.h"
#include "platform/media/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "session/BandLink.h"
#include "session/ServerLink.h"

using platform::GameObject;
using platform::Log;

namespace {

// Slowed rather than stopped: game time still creeps forward while a popup holds the clock. A wait
// of 1 s of game time then takes 1000 s of real time, so anything that must finish soon needs the
// scale back at 1 first.
constexpr double kHeldTimeScale = 0.001;
// Caps the server's count before it serves as a bound for indexing trainingOrder in
// NextTrainButtonClicked.
constexpr int kMaxServerSetEntries = 15;

// Accepts an empty reference, so callers need not test for widgets that the scene lacks.
void SetActive(const platform::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

// One full clockwise turn every two seconds, at constant speed, for as long as the object lives.
void SpinForever(GameObject* spinner) {
    // Resetting the angle and killing the running tween first lets this be called again on the
    // same spinner: a second OpenTrain restarts the turn from upright instead of stacking two
    // rotations. The -360 on z is what makes it clockwise.
    if (!spinner) return;
    spinner->transform().SetLocalEulerAngles({0, 0, 0});
    platform::Tweens::Kill(spinner);
    platform::Tweens::RotateLocal(spinner->transform(), {0, 0, -360}, 2.0)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
}

// Protocol labels by protocol number (1..8) and language number (Korean, English, Chinese,
// Japanese, Russian); the XV edition names the bands, the others name what they train.
using LabelRow = std::array<const char*, 5>;
const LabelRow kXvLabels[8] = {
    {"알파", "Alpha", "阿尔法", "アルファ", "Альфа"},
    {"SMR", "SMR", "SMR", "SMR", "SMR"},
    {"저베타", "low beta", "低贝塔值", "低ベータ", "низкая бета"},
    {"고알파", "high alpha", "高阿尔法", "ハイアルファ", "высокая альфа"},
    {"저알파", "low alpha", "低阿尔法", "低アルファ", "низкая альфа"},
    {"중베타", "mid beta", "中期测试版", "ミッドベータ版", "средняя бета"},
    {"알파/세타", "alpha/theta", "α/θ", "アルファ/シータ", "альфа/тета"},
    {"SMR/저베타", "SMR/low beta", "SMR/低贝塔值", "SMR/低ベータ", "SMR/низкаябета"},
};
const LabelRow kOtherLabels[8] = {
    {"휴식", "Alpha", "休息", "休憩", "Расслаб"},
    {"주의력", "SMR", "注意力", "注意力", "Вним"},
    {"집중력", "low beta", "集中力", "集中力", "Концентр"},
    {"고알파", "high alpha", "高阿尔法", "ハイアルファ", "высокая альфа"},
    {"저알파", "low alpha", "低阿尔法", "低アルファ", "низкая альфа"},
    {"중베타", "mid beta", "中期测试版", "ミッドベータ版", "средняя бета"},
    {"알파/세타", "alpha/theta", "α/θ", "アルファ/シータ", "альфа/тета"},
    {"SMR/저베타", "SMR/low beta", "SMR/低贝塔值", "SMR/低ベータ", "SMR/низкая бета"},
};

}  // namespace

BasicSceneManager::BasicSceneManager() {
    // The strings are keys for calls by name, so a rename must also reach the users of the name,
    // such as CancelInvoke in OpenTrain. StartButtonClicked and BTInited are virtual, so the
    // pointers registered here run a subclass's override.
    RegisterMethod("StartButtonClicked", &BasicSceneManager::StartButtonClicked);
    RegisterMethod("PauseButtonClicked", &BasicSceneManager::PauseButtonClicked);
    RegisterMethod("ClosePopup", &BasicSceneManager::ClosePopup);
    RegisterMethod("GotoMenu", &BasicSceneManager::GotoMenu);
    RegisterMethod("NextTrainButtonClicked", &BasicSceneManager::NextTrainButtonClicked);
    RegisterRoutine("BTInited", &BasicSceneManager::BTInited);
}

// These values repeat the initialisers in the header and must change together with them. Clearing
// the event also drops its subscribers, so a listener has to subscribe again after a reset.
void BasicSceneManager::ResetStatics() {
    sumBrainScore = 0;
    percentBrainScore = 0;
    gameScore = 0;
    iActualTrainSec = 0;
    examineImgNumbers = {-1, -1, -1};
    iCurExamineNum = -1;
    protocolScore = {0, 0, 0};
    BluetoothConnectFail_evt.Clear();
}

// ---------------------------------------------------------------------------------------------
// hooks with a base behaviour

platform::Routine BasicSceneManager::BTInited() { co_await platform::WaitForSeconds(1); }

// An override that does not call this base version raises no event, and the subscribers of
// BluetoothConnectFail_evt hear nothing.
void BasicSceneManager::BluetoothConnectFail() {
    Log::Info("BluetoothConnectFail");
    BluetoothConnectFail_evt.Invoke();
}

// The position of an option is the minutes index that gets stored: option 0 reads 5 and option 3
// reads 5 * (3 + 1) = 20. An override has to keep that order, because DropdownTrainMinItemSelected
// computes the seconds from the position alone.
void BasicSceneManager::SetTrainDropDownItems() {
    if (!trainMinDropdown) return;
    const char* unit = iTmpLangNum == iChn ? " 分" : " min";
    std::vector<std::string> items;
    for (int i = 0; i < kTrainMinOrderCount; ++i) items.push_back(std::to_string(5 * (i + 1)) + unit);
    trainMinDropdown->AddOptions(items);
}

// ---------------------------------------------------------------------------------------------
// set-up

bool BasicSceneManager::WireButton(GameObject* from, const std::string& name, std::function<void()> action) {
    GameObject* go = getChildObject(from, name);
    if (!go) {
        Log::Debug("scene set-up: no \"" + name + "\" here");
        return false;
    }
    auto* button = go->GetComponent<platform::Button>();
    if (!button) {
        Log::Warning("scene set-up: \"" + name + "\" has no button; left unwired");
        return false;
    }
    // The action usually captures the manager's `this`, and the button may outlive it. The handler
    // therefore holds only a weak reference to the life token and does nothing once the token is
    // gone or marked dead.
    std::weak_ptr<platform::LifeToken> life = Token();
    button->onClick.Subscribe([life, action = std::move(action)] {
        auto alive = life.lock();
        if (alive && alive->alive) action();
    });
    return true;
}

void BasicSceneManager::Awake() {
    bTraining = false;
    // Lookup order matters below: the popup panel is found before the windows inside it, and the
    // pause popup before its buttons are wired. Whatever the scene lacks stays null and its wiring
    // is skipped.
    hudPanel = GameObject::Find("HUDPanel");
    if (GameObject* hud = hudPanel.get()) {
        WireButton(hud, "PowerButton", [this] { CloseApp(); });
        startButton = getChildObject(hud, "StartButton");
        // The breathing scene's start button is found but gets no click handler here.
        if (startButton && GetCurrentSceneIndex() != SCENE_NUM_BREATH)
            WireButton(hud, "StartButton", [this] { StartButtonClicked(); });
        popupPanel = getChildObject(hud, "PopupPanel");
        // The pause popup is looked up only if the pause button could be wired; without that
        // button pausePopup stays null and WirePausePopup is not called from here.
        if (WireButton(hud, "PauseButton", [this] { PauseButtonClicked(); }))
            pausePopup = getChildObject(popupPanel.get(), "PausePopup");
        loadingPopup = getChildObject(popupPanel.get(), "LoadingPopup");
        if (loadingPopup) loadingSpinner = getChildObject(loadingPopup.get(), "LoadingSpinner");
        // A scene without a popup panel can still have the completion popup directly under the
        // HUD.
        GameObject* popupRoot = popupPanel ? popupPanel.get() : hud;
        serverSetCompletePopup = getChildObject(popupRoot, "ServerSetCompletePopup");
        if (serverSetCompletePopup) WireButton(serverSetCompletePopup.get(), "ExitButton", [this] { GotoMenu(); });
        if (pausePopup) WirePausePopup();
    }
    if (gameObject()) audioSource = gameObject()->GetComponent<platform::AudioSource>();
    // Set before the early return, so that a scene without a popup panel is registered as the
    // current one too.
    currentSceneManager = this;
    if (!popupPanel) return;
    multiLoginPopup = getChildObject(popupPanel.get(), "MultiLoginPopup");
    if (multiLoginPopup) WireButton(multiLoginPopup.get(), "ExitButton", [this] { CloseApp(); });
    disconnectPopup = getChildObject(popupPanel.get(), "DisconnectPopup");
    if (disconnectPopup)
        WireButton(disconnectPopup.get(), "ConfigOkButton", [this] { GotoScene(SCENE_NUM_BLUETOOTH); });
}

void BasicSceneManager::WirePausePopup() {
    GameObject* popup = pausePopup.get();
    // Each wiring adds another subscriber, so a second pass would make one click act twice. A call
    // that finds no popup leaves the flag unset, and a later call can still do the wiring.
    if (!popup || pausePopupWired_) return;
    pausePopupWired_ = true;
    WireButton(popup, "ExitButton", [this] { GotoMenu(); });
    // The popup closes first, so the continue hook runs with the clock already back at 1.
    WireButton(popup, "ContinueButton", [this] {
        ClosePopup();
        PostContinueBottonClicked();
    });
    WireButton(popup, "RestartButton", [this] { ReloadScene(); });
    // The flag is read once, at wiring time. LoadServerSetTrainScene sets it before the training
    // scene opens, which is why the button is right for the whole scene.
    if (GameObject* next = getChildObject(popup, "NextServerSetButton")) {
        if (bServerSetTraining)
            WireButton(popup, "NextServerSetButton", [this] { NextTrainButtonClicked(); });
        else
            next->SetActive(false);
    }
}

bool BasicSceneManager::BaseInit() {
    if (GameObject* go = GameObject::Find("ProtocolText")) {
        if (auto* text = go->GetComponent<platform::Text>()) {
            text->SetText(GetProtocolStr());
            static const std::regex latin("[a-zA-Z]");
            // The Mincho font is for Japanese labels without Latin letters: "アルファ" gets it, while
            // "SMR/低ベータ" keeps the scene's font. The test reads the text just set, so it must
            // follow SetText.
            if ((langNum == iJpn || iTmpLangNum == iJpn) && !std::regex_search(text->text, latin)) {
                if (auto font = platform::Resources::LoadFont("Fonts/MSMINCHO SDF")) text->font = font;
            }
        } else {
            Log::Warning("BaseInit: \"ProtocolText\" has no text");
        }
    }
    // A miss here is not final, because Band() searches again whenever the reference is empty.
    if (GameObject* go = GameObject::Find("BandController")) {
        bandController = go->GetComponent<BandLink>();
        if (!bandController) Log::Warning("BaseInit: \"BandController\" has no band link");
    }
    if (GameObject* go = GameObject::Find("EffectObject")) go->SetActive(false);
    for (const char* name : {"Item4x3Object", "Item1x1Object", "Item2Object"}) {
        GameObject* go = GameObject::Find(name);
        if (!go) continue;
        if (auto* effect = go->GetComponent<EffectAnimController>())
            effect->HideEffectAnimator();
        else
            Log::Warning(std::string("BaseInit: \"") + name + "\" has no effect controller");
    }
    // Scenes name the minutes dropdown in one of two ways; the second name is tried only when the
    // first finds nothing.
    GameObject* dropdown = GameObject::Find("TrainMinDropdown");
    if (!dropdown) dropdown = GameObject::Find("TimeChoiceDropdown");
    if (dropdown) {
        trainMinDropdown = dropdown->GetComponent<platform::Dropdown>();
        if (!trainMinDropdown) Log::Warning("BaseInit: \"" + dropdown->name + "\" has no dropdown");
    }
    return true;
}

BandLink* BasicSceneManager::Band() {
    // The search repeats on each call until a link is found, then the reference is reused. The
    // result can still be null, so callers need a fallback.
    if (!bandController) {
        if (GameObject* go = GameObject::Find("BandController")) bandController = go->GetComponent<BandLink>();
    }
    return bandController.get();
}

// ---------------------------------------------------------------------------------------------
// popups

void BasicSceneManager::OpenPopup(GameObject* go, bool bHoldTime) {
    // Leaves before the clock is touched: holding time with no window on screen would leave the
    // trainee nothing to close.
    if (!go) {
        Log::Warning("OpenPopup: this scene has no such popup");
        return;
    }
    if (GameObject* panel = popupPanel.get()) {
        panel->SetActive(true);
        // Only direct children tagged "PopupWindow" are hidden, so a backdrop or other untagged
        // child stays as it is. This has to run before the requested window is switched on, since
        // that window may be one of them.
        for (int i = 0; i < panel->childCount(); ++i) {
            GameObject* child = panel->GetChild(i);
            if (child->CompareTag("PopupWindow")) child->SetActive(false);
        }
        // A window that sits in a group under the panel shows together with its group.
        for (GameObject* p = go->parent(); p && p != panel; p = p->parent()) p->SetActive(true);
    }
    go->SetActive(true);
    platform::Time::SetTimeScale(bHoldTime ? kHeldTimeScale : 1.0);
}

void BasicSceneManager::ClosePopup() {
    // Hides the panel as a whole; the window inside keeps its own active state until the next
    // OpenPopup hides it.
    platform::Time::SetTimeScale(1.0);
    SetActive(popupPanel, false);
}

void BasicSceneManager::PauseButtonClicked() {
    // The hook runs even if the chosen popup is missing; in that case OpenPopup has only logged
    // and the clock has not been held.
    OpenPopup(bTraining ? pausePopupTraining.get() : pausePopup.get(), true);
    PostPauseBottonClicked();
}

void BasicSceneManager::ConfigButtonClicked() {
    OpenPopup(configPopup.get(), true);
    PostConfigOpen();
}

void BasicSceneManager::ConfigOkButtonClicked() {
    // The save hook runs while the popup is still open and the clock still held, so an override
    // can read the popup's controls before they disappear.
    PostConfigSave();
    ClosePopup();
}

// ---------------------------------------------------------------------------------------------
// scene switching

void BasicSceneManager::GotoScene(int sceneNum) {
    // The shared exit for scene changes. The clock scale belongs to the engine, not to the scene,
    // so a held clock would carry over into the next scene if it were not reset here.
    bTraining = false;
    platform::Time::SetTimeScale(1.0);
    platform::Engine::Get().LoadScene(sceneNum);
}

void BasicSceneManager::GotoMenu() {
    platform::Time::SetTimeScale(1.0);
    GotoScene(SCENE_NUM_MENU);
}

void BasicSceneManager::ReloadScene() { GotoScene(GetCurrentSceneIndex()); }

void BasicSceneManager::OpenTrainReport() {
    platform::Time::SetTimeScale(1.0);
    GotoScene(SCENE_NUM_TRAINREPORT);
}

void BasicSceneManager::OpenMentalReportScene() { GotoScene(SCENE_NUM_MENTALSTATE); }

void BasicSceneManager::OpenRoc() { GotoScene(SCENE_NUM_ROC); }

void BasicSceneManager::OpenTrain(int trainSceneNum) {
    // Checked before anything changes, so a scene missing from the build leaves the current
    // screen, its pending start and its clock untouched.
    if (!platform::Engine::Get().HasScene(trainSceneNum)) {
        Log::Warning("OpenTrain: scene " + std::to_string(trainSceneNum) + " is not in this build; nothing opens");
        return;
    }
    // Opening without holding time also sets the clock to 1, which the 0.5 s wait in
    // OpenTrainRoutine depends on. The branch without a popup leaves the clock as the caller set
    // it.
    if (loadingPopup)
        OpenPopup(loadingPopup.get(), false);
    else
        Log::Warning("OpenTrain: no loading popup; the scene opens without it");
    SpinForever(loadingSpinner.get());
    // This scene is being left: a server set's own start still pending here would begin a
    // training that the scene change then drops.
    CancelInvoke("StartButtonClicked");
    CancelInvoke("StartBreathTrain");
    // A later choice replaces one still opening, so the scene that opens is the one chosen last.
    StopCoroutine("OpenTrainRoutine");
    // The name given here must match the one in StopCoroutine above, or an earlier choice would
    // keep running and open its scene as well.
    StartCoroutine(OpenTrainRoutine(trainSceneNum), "OpenTrainRoutine");
}

platform::Routine BasicSceneManager::OpenTrainRoutine(int trainSceneNum) {
    co_await platform::WaitForSeconds(0.5);
    GotoScene(trainSceneNum);
}

// ---------------------------------------------------------------------------------------------
// training choice and the server set

void BasicSceneManager::LoadTrainScene(int no) {
    // Both marks are cleared before the scene opens, so the next scene does not take a freely
    // chosen training for part of the server set.
    bServerSetTraining = false;
    if (PlayerInfo* player = PlayerInfo::Instance()) player->ServerGameSet = false;
    OpenTrain(GetTrainSceneNum(no));
}

// Here the number is already a scene build index and goes to OpenTrain unmapped, whereas
// LoadTrainScene takes a training number and translates it.
void BasicSceneManager::Select_Contents_btn(int num) {
    bServerSetTraining = false;
    OpenTrain(num);
}

void BasicSceneManager::LoadServerSetTrainScene() {
    // Without a plan from the server the first entry names no training; opening it would take
    // the trainee to the login scene.
    if (iServerSetTrainCount <= 0 || !IsTrainNumber(trainingOrder[0])) {
        Log::Warning("LoadServerSetTrainScene: the server set has no entries; nothing opens");
        return;
    }
    // The flag, protocol and position are static choices for the scene about to open, so they are
    // set before OpenTrain. The set always starts at entry 0; later entries are reached through
    // NextTrainButtonClicked.
    bServerSetTraining = true;
    if (PlayerInfo* player = PlayerInfo::Instance()) {
        trainingProtocol = player->Player_trainingProtocol_Data;
        player->ServerGameSet = true;
    }
    curServerSetTrainingOrder = 0;
    Log::Info("LoadServerSetTrainScene : " + std::to_string(trainingOrder.size()));
    Log::Info("GetTrainSceneNum : " + std::to_string(trainingOrder[0]));
    Log::Info("LoadServerSetTrainScene_Time : " + std::to_string(trainingTime[0]));
    OpenTrain(GetTrainSceneNum(trainingOrder[0]));
}

void BasicSceneManager::NextTrainButtonClicked() {
    // The pause popup may have left the clock at 0.001. OpenTrain resets it only when there is a
    // loading popup; otherwise its 0.5 s wait would last 500 s.
    platform::Time::SetTimeScale(1.0);
    // The set holds at most 15 entries, whatever count the server sent.
    const int count = std::min(iServerSetTrainCount, kMaxServerSetEntries);
    // With 3 entries, position 1 moves on to entry 2, and position 2 gives 3 >= 3 and ends the
    // set. A negative position ends it too, which keeps the index below in range.
    if (curServerSetTrainingOrder + 1 >= count || curServerSetTrainingOrder < 0) {
        // A normal end is silent. The warning is for an end that differs from the server's count:
        // with a count of 20, position 14 stops at the cap of 15 and is logged.
        if (curServerSetTrainingOrder + 1 != iServerSetTrainCount)
            Log::Warning("NextTrainButtonClicked: entry " + std::to_string(curServerSetTrainingOrder + 1) +
                         " is past the server set of " + std::to_string(iServerSetTrainCount) +
                         "; the set ends here");
        OpenPopup(serverSetCompletePopup.get(), true);
        return;
    }
    // An entry that names no training would take the trainee to the login scene: the set
    // ends there instead.
    if (const int next = trainingOrder[static_cast<std::size_t>(curServerSetTrainingOrder + 1)]; !IsTrainNumber(next)) {
        Log::Warning("NextTrainButtonClicked: server-set entry " + std::to_string(curServerSetTrainingOrder + 1) +
                     " names no training (" + std::to_string(next) + "); the set ends here");
        OpenPopup(serverSetCompletePopup.get(), true);
        return;
    }
    // The position advances only after both checks, so a set that has ended stays on its last
    // entry and another click shows the completion popup again.
    const int k = ++curServerSetTrainingOrder;
    const int smrlb = ServerLink::instance ? ServerLink::instance->smrlb : 0;
    // The last `smrlb` entries run on protocol 8, labelled SMR/low beta. With 10 entries and smrlb
    // 3, k = 1..6 take the player's protocol and k = 7..9 take 8. Without a server link smrlb
    // counts as 0 and no entry switches.
    if (k < iServerSetTrainCount - smrlb) {
        if (PlayerInfo* player = PlayerInfo::Instance()) trainingProtocol = player->Player_trainingProtocol_Data;
    } else {
        trainingProtocol = 8;
    }
    OpenTrain(GetTrainSceneNum(trainingOrder[static_cast<std::size_t>(k)]));
}

void BasicSceneManager::ServerSetComplete() { OpenPopup(serverSetCompletePopup.get(), true); }

// Not a pure lookup: a video number is written to the training record as well, so call it only for
// the training about to open.
int BasicSceneManager::GetTrainSceneNum(int no) {
    auto video = [](int n) {
        if (TrainInfo* info = TrainInfo::instance.get())
            info->videoNum = n;
        else
            Log::Warning("GetTrainSceneNum: no training record for the video number");
    };
    switch (no) {
        case 0: return SCENE_NUM_BREATH;
        case 1: return SCENE_NUM_SWELLINGBALL;
        case 2: return SCENE_NUM_SPOON;
        case 3: return SCENE_NUM_FIREWORKS;
        // The video trainings share one scene and differ only in videoNum: trainings 4 to 7 are
        // videos 1 to 4, and training 15 is video 5.
        case 4: video(1); return SCENE_NUM_MOVIE;
        case 5: video(2); return SCENE_NUM_MOVIE;
        case 6: video(3); return SCENE_NUM_MOVIE;
        case 7: video(4); return SCENE_NUM_MOVIE;
        case 8: return SCENE_NUM_ARCHERY;
        case 9: return SCENE_NUM_CANNON;
        case 10: return SCENE_NUM_DART;
        case 11: return SCENE_NUM_WACKAMOLE;
        case 12: return SCENE_NUM_PLANET;
        case 13: return SCENE_NUM_MEMORYMOLE;
        case 14: return SCENE_NUM_MAZE;
        case 15: video(5); return SCENE_NUM_MOVIE;
        default: return SCENE_NUM_LOGIN;
    }
}

// ---------------------------------------------------------------------------------------------
// minutes dropdown

int BasicSceneManager::SavedTrainMinOrder() const {
    DataManager* store = DataManager::instance.get();
    if (!store) return 0;
    const int order = store->iCurTrainMinOrder;
    // The index feeds the dropdown and the caption, so a bad value is replaced here: a stored 7
    // reads as 0, which is 5 minutes. The store itself is not corrected.
    if (!IsTrainMinOrder(order)) {
        Log::Warning("minutes setting " + std::to_string(order) + " is out of range; 5 minutes used");
        return 0;
    }
    return order;
}

void BasicSceneManager::StoreTrainMinOrder(int order) {
    DataManager* store = DataManager::instance.get();
    if (!store) {
        Log::Warning("no settings store; the minutes choice is not kept");
        return;
    }
    // SaveTrainMinInfo takes no argument, so the field has to hold the new index before the call.
    store->iCurTrainMinOrder = order;
    store->SaveTrainMinInfo();
}

void BasicSceneManager::LoadSavedTrainMin() {
    if (DataManager* store = DataManager::instance.get()) store->LoadTrainMinInfo();
}

std::string BasicSceneManager::TrainMinCaption(int order) {
    const char* unit = iTmpLangNum == 2 ? " 分      " : " min      ";
    // Index 2 gives 5 * 2 + 5 = 15, placed after the padded unit. The option list writes the
    // number first, so the two texts differ on purpose of layout and are built separately.
    return unit + std::to_string(5 * order + 5);
}

void BasicSceneManager::SetTrainMinCaption(int order) {
    if (!trainMinDropdown) return;
    if (platform::Text* caption = trainMinDropdown->captionText) caption->SetText(TrainMinCaption(order));
}

void BasicSceneManager::SetDropdownInfo() {
    platform::Dropdown* dropdown = trainMinDropdown.get();
    if (!dropdown) return;
    // The options go in before the value is set, so that the saved index has an entry to point at.
    SetTrainDropDownItems();
    dropdown->RefreshShownValue();
    // Set without notifying: showing the saved choice is not a new choice, and must not trigger a
    // save.
    dropdown->SetValueWithoutNotify(SavedTrainMinOrder());
    // Clearing before subscribing leaves one handler however often this set-up runs. It also
    // removes handlers that others added to this dropdown.
    dropdown->onValueChanged.Clear();
    platform::Ref<platform::Dropdown> ref(dropdown);
    std::weak_ptr<platform::LifeToken> life = Token();
    // Both the manager and the dropdown may be gone when the event fires, so the handler checks
    // the life token and the reference before using either.
    dropdown->onValueChanged.Subscribe([this, life, ref](int) {
        auto alive = life.lock();
        if (alive && alive->alive && ref) DropdownTrainMinItemSelected(ref.get());
    });
    StartCoroutine(CaptionAtEndOfFrame(), "SetTrainMinCaption");
}

platform::Routine BasicSceneManager::CaptionAtEndOfFrame() {
    // Waits out the frame so that this caption comes after anything the dropdown writes to its own
    // caption during set-up.
    co_await platform::EndOfFrame();
    SetTrainMinCaption(SavedTrainMinOrder());
}

void BasicSceneManager::DropdownTrainMinItemSelected(platform::Dropdown* dropdown) {
    if (!dropdown) return;
    const int value = dropdown->value();
    // The index becomes seconds in steps of 5 minutes: 0 gives 300, 2 gives 900 and 3 gives 1200.
    // This must agree with the option texts and TrainMinCaption, which do the same sum in minutes.
    iTrainSec = 300 * value + 300;
    StoreTrainMinOrder(value);
    SetTrainMinCaption(value);
}

// ---------------------------------------------------------------------------------------------
// labels

std::string BasicSceneManager::GetProtocolStr() {
    // The language in force, or the screens' language while the login has set none (a login
    // reply sets one only for Chinese).
    const int lang = langNum >= 0 ? langNum : iTmpLangNum;
    // Guards both table indexes; a protocol not yet chosen, such as 0, shows an empty label.
    if (trainingProtocol < 1 || trainingProtocol > 8 || lang < 0 || lang > 4) return "";
    // Protocols count from 1 and rows from 0, so protocol 8 reads row 7.
    const LabelRow& row = (bXvVersion ? kXvLabels : kOtherLabels)[trainingProtocol - 1];
    return row[static_cast<std::size_t>(lang)];
}

void BasicSceneManager::ChangeUI() {
    // Searches for the panel itself instead of using hudPanel, so it does not depend on Awake
    // having run.
    GameObject* hud = GameObject::Find("HUDPanel");
    if (!hud) return;
    auto* image = hud->GetComponent<platform::Image>();
    if (!image) {
        Log::Warning("ChangeUI: \"HUDPanel\" has no image");
        return;
    }
    image->color = bQrvVersion ? platform::Color::FromBytes(18, 175, 176) : platform::Color::FromBytes(58, 114, 171);
}

void BasicSceneManager::WriteVersionStr() {
    GameObject* go = GameObject::Find("VersionText");
    if (!go) return;
    if (auto* text = go->GetComponent<platform::Text>()) text->SetText(platform::AppInfo::Version());
}

// ---------------------------------------------------------------------------------------------
// band values

double BasicSceneManager::GetPercentScore() {
    // Band-less mode answers before Band() is called, so no scene search takes place.
    if (bTesting) return 0;
    BandLink* band = Band();
    // The sum and the seconds must cover the same training; both are statics and carry over
    // between scenes until something resets them.
    return band ? band->GetPercentScore(sumBrainScore, iActualTrainSec) : 0;
}

double BasicSceneManager::GetRoc(int ch, int order) {
    if (bTesting) return 0;
    BandLink* band = Band();
    return band ? band->GetCurUnitROC(ch, order) : 0;
}

double BasicSceneManager::GetCurMentalState() {
    if (bTesting) return 0;
    BandLink* band = Band();
    // Clamped again on this side, so callers can rely on the range whatever the band link holds:
    // -35 comes back as -20. The fallback 0 lies inside the range as well.
    return band ? std::clamp(band->curMentalState, -20.0, 50.0) : 0;
}

// ---------------------------------------------------------------------------------------------
// other

void BasicSceneManager::reshuffle(std::span<int> iArr) {
    const int n = static_cast<int>(iArr.size());
    for (int i = 0; i < n; ++i) {
        // Drawing from i onwards, not from 0, is what makes all orders equally likely. With 4
        // items, i = 1 draws from positions 1 to 3, so position 0 is already settled; the last
        // item can only swap with itself. An empty span skips the loop.
        int j = platform::Random::Range(i, n);
        std::swap(iArr[static_cast<std::size_t>(i)], iArr[static_cast<std::size_t>(j)]);
    }
}

void BasicSceneManager::OpenURLPage(const std::string& url) {
    // The check stands before the host call, so a refused link does not reach the device at all.
    if (!platform::DesktopHostActivity::IsWebUrl(url)) {
        Log::Warning("OpenURLPage: only http and https links are opened");
        return;
    }
    platform::HostActivity::Current().OpenURL(url);
}
