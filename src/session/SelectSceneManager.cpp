/*
 * Labels the protocol toggles and, on OK, turns their state into a protocol number that is stored
 * before the server is told and the menu opens.
 */
#include "session/SelectSceneManager.h"

#include "core/LocalizationManager.h"
#include "core/PlayerInfo.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "session/ServerLink.h"

void SelectSceneManager::Start() {
    LocalizationManager* loc = LocalizationManager::Instance();
    auto label = [loc](int entry) { return loc ? loc->GetLocalizedValue(entry) : std::to_string(entry); };
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        platform::Toggle* t = toggles[i].get();
        if (!t) continue;
        // Label entries start at 6, so toggle 0 shows entry 6 and toggle 2 entry 8. Without a
        // localization manager the bare entry number appears.
        if (platform::GameObject* child = t->gameObject()->GetChild(2))
            if (auto* text = child->GetComponent<platform::Text>()) text->SetText(label(static_cast<int>(i) + 6));
    }
    if (choiceText) choiceText->SetText(label(5));
}

void SelectSceneManager::OKButtonClicked() {
    PlayerInfo* player = PlayerInfo::Instance();
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // The loop runs on after a hit: with toggles 1 and 3 on, protocol 2 is stored and then
        // replaced by 4. With none on, the earlier choice stays.
        if (!toggles[i] || !toggles[i]->isOn()) continue;
        int protocol = static_cast<int>(i) + 1;
        if (player) player->Player_trainingProtocol_Data = protocol;
        trainingProtocol = protocol;
    }
    if (ServerLink::instance)
        ServerLink::instance->SendProtocolResult();
    else
        platform::Log::Warning("Protocol choice: no server client; the server is not told");
    GotoScene(SCENE_NUM_MENU);
}

void SelectSceneManager::CancelButtonClicked() { GotoScene(SCENE_NUM_MENU); }
