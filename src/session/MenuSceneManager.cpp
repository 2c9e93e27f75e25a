/*
 * Prepares the menu in one ordered pass when the scene opens, then answers its buttons and its
 * switch. The state they share is trainingProtocol: Start loads it from the player record, the
 * switch overrides it or loads it again, and the protocol label is rewritten after each of these
 * changes. Start attaches the listeners only after the controls have their first state, and opens
 * the protocol popup itself when no protocol is set. The popup's two buttons lead to the selection
 * scene or to a new brain check.
 */
#include "session/MenuSceneManager.h"

#include <cstdio>

#include "core/LocalizationManager.h"
#include "core/PlayerInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "session/ServerLink.h"

using platform::GameObject;
using platform::Log;

// Without a localization manager the entry number itself is returned as text, so a label is still
// filled and shows which entry it wanted.
std::string MenuSceneManager::Label(int entry) const {
    if (LocalizationManager* loc = LocalizationManager::Instance()) return loc->GetLocalizedValue(entry);
    return std::to_string(entry);
}

void MenuSceneManager::Start() {
    // 1. The scene base's first-frame set-up.
    if (!BaseInit()) return;

    // 2. Font size of the icon labels by language.
    float size = langNum == iEng ? 28.0f : langNum == iRus ? 23.0f : 30.0f;
    for (auto& t : menuIconText)
        if (t) t->fontSize = size;

    // 3. Canvas match for the device's screen: below 16:9 match the width, otherwise the height.
    if (canvasScaler) {
        const int screenWidth = platform::Screen::width();
        const int screenHeight = platform::Screen::height();
        // The cast keeps the fraction that integer division would lose. 1024 x 768 gives 1.33 and
        // matches the width; 1920 x 1080 is exactly 16:9, not below it, and matches the height. A
        // height of 0 counts as ratio 0 and matches the width.
        double ratio = screenHeight > 0 ? static_cast<double>(screenWidth) / screenHeight : 0;
        canvasScaler->matchWidthOrHeight = ratio < 16.0 / 9.0 ? 0.0f : 1.0f;
    }

    // 4. Opening the menu ends a server set.
    bServerSetTraining = false;

    // 5. Version text and the HUD's colour.
    WriteVersionStr();
    ChangeUI();

    // 6. The switch shows, off, before its listener is attached.
    if (_SMR_LowBeta_tog) {
        _SMR_LowBeta_tog->gameObject()->SetActive(true);
        _SMR_LowBeta_tog->SetIsOnWithoutNotify(false);
    }

    // 7. The user's own protocol is in force again.
    if (PlayerInfo* player = PlayerInfo::Instance()) trainingProtocol = player->Player_trainingProtocol_Data;

    // 8. The protocol label.
    RefreshProtocolText();

    // 9. The server set's icons.
    if (iServerSetTrainCount > 0) {
        GameObject* container = bXvVersion ? ServerSetIcon_XVContainer.get() : ServerSetIcon_QRVContainer.get();
        // The announced count may exceed the list, so the smaller one bounds the loop and keeps
        // the index into trainingOrder valid: 6 announced with 4 listed shows 4 icons.
        const int count = std::min(iServerSetTrainCount, static_cast<int>(trainingOrder.size()));
        const int smrlb = ServerLink::instance ? ServerLink::instance->smrlb : 0;
        if (!trainIconTemplate || !container) {
            Log::Warning("Menu: no icon template or container; the server set's icons are not shown");
        } else {
            for (int i = 0; i < count; ++i) {
                GameObject* icon = AddChildFromTemplate(container, trainIconTemplate.get());
                if (!icon) continue;
                icon->SetActive(true);
                icon->transform().localScale = {1, 1, 1};
                char num[16];
                // Padded to two digits to fit the texture names: training 7 loads
                // "TrainIcons/TrainIcon_07".
                std::snprintf(num, sizeof num, "%02d", trainingOrder[static_cast<std::size_t>(i)]);
                if (GameObject* holder = icon->GetChild(1))
                    if (auto* raw = holder->GetComponent<platform::RawImage>())
                        raw->texture = platform::Resources::LoadTexture(std::string("TrainIcons/TrainIcon_") + num);
                // The last smrlb icons of the row carry the marks: with 6 icons and smrlb at 2,
                // those at index 4 and 5. At 0 no index reaches the limit, and children 0 and 2
                // are switched off on each icon.
                bool smrEntry = i >= count - smrlb;
                for (int child : {0, 2})
                    if (GameObject* mark = icon->GetChild(child)) mark->SetActive(smrEntry);
            }
        }
    }

    // 10. Listeners.
    if (_SMR_LowBeta_tog) {
        // The listener keeps a Ref and tests it on each change, so it does nothing once the
        // reference no longer holds a manager.
        platform::Ref<MenuSceneManager> self(this);
        _SMR_LowBeta_tog->onValueChanged.Subscribe([self](bool on) {
            if (self) self->SmrLowBetaChanged(on);
        });
    }
    platform::Ref<MenuSceneManager> self(this);
    // Ties a button to a member function with the same check on self at each click. A button that
    // the scene leaves unset is passed over.
    auto bind = [&](platform::Ref<platform::Button>& b, void (MenuSceneManager::*fn)()) {
        if (!b) return;
        b->onClick.Subscribe([self, fn] {
            if (self) (self.get()->*fn)();
        });
    };
    bind(trainingProtocolYesButton, &MenuSceneManager::YesButtonClicked);
    bind(trainingProtocolNoButton, &MenuSceneManager::StartBrainCheck);
    bind(managementButton, &MenuSceneManager::ManagementButtonClicked);

    // 11. No protocol yet: ask at once how to choose one.
    if (trainingProtocol < 1) TrainingProtocolButtonClicked();

    // 12. Labels.
    auto labelOf = [](platform::Button* b) -> platform::Text* {
        // The caption sits on the button's first child. A missing button, child or text gives
        // null, and the callers then leave that caption alone.
        if (!b || !b->gameObject()->GetChild(0)) return nullptr;
        return b->gameObject()->GetChild(0)->GetComponent<platform::Text>();
    };
    if (auto* t = labelOf(managementButton.get())) t->SetText(Label(2));
    if (headingText) headingText->SetText(Label(0));
    if (auto* t = labelOf(trainingProtocolYesButton.get())) t->SetText(Label(9));
    if (auto* t = labelOf(trainingProtocolNoButton.get())) t->SetText(Label(10));
}

// Looks the label up by name on each call, so it needs no scene reference and does nothing where
// the label is absent. Call it after trainingProtocol changes, as Start and SmrLowBetaChanged do.
void MenuSceneManager::RefreshProtocolText() {
    if (GameObject* go = GameObject::Find("Text_Protocol"))
        if (auto* t = go->GetComponent<platform::Text>()) t->SetText(GetProtocolStr());
}

// Switching on changes only the running protocol and leaves the player record alone; switching off
// relies on that, since it reads the user's own protocol back from the record.
void MenuSceneManager::SmrLowBetaChanged(bool on) {
    if (on) {
        trainingProtocol = 8;
    } else if (PlayerInfo* player = PlayerInfo::Instance()) {
        trainingProtocol = player->Player_trainingProtocol_Data;
    }
    RefreshProtocolText();
}

// The message depends on whether a protocol is in force, so it is written at each opening, before
// the popup shows.
void MenuSceneManager::TrainingProtocolButtonClicked() {
    if (!trainingProtocolPopup) {
        Log::Warning("Menu: no protocol popup");
        return;
    }
    if (GameObject* holder = trainingProtocolPopup->GetChild(0))
        if (auto* t = holder->GetComponent<platform::Text>()) t->SetText(Label(trainingProtocol <= 0 ? 3 : 4));
    OpenPopup(trainingProtocolPopup.get(), true);
}

void MenuSceneManager::StartBrainCheck() {
    // The second and third numbers are offsets from the first, taken from separate ranges and
    // wrapped at 13. With Range leaving out its upper bound the offsets are 1 to 6 and 7 to 12, so
    // no two numbers can be equal: a first draw of 10 with offsets 5 and 9 gives 10, 2 and 6.
    examineImgNumbers[0] = platform::Random::Range(0, 13);
    examineImgNumbers[1] = (examineImgNumbers[0] + platform::Random::Range(1, 7)) % 13;
    examineImgNumbers[2] = (examineImgNumbers[0] + platform::Random::Range(7, 13)) % 13;
    // A new brain check starts at its first run.
    iCurExamineNum = 0;
    GotoScene(SCENE_NUM_Examine);
}

void MenuSceneManager::YesButtonClicked() { GotoScene(SCENE_NUM_SELECT); }

void MenuSceneManager::ManagementButtonClicked() { OpenURLPage(managementUrl); }
