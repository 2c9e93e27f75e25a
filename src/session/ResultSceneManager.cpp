/*
 * Presents the three brain-check scores and lets the player take or decline the protocol of the
 * weakest run. Start finds that run's index, keeps it in setProtocol and shows its offer alone;
 * accepting turns the index into a protocol number. Accepting and cancelling share decided_, so
 * whichever comes first settles the scene, and both lead to the menu.
 */
#include "session/ResultSceneManager.h"

#include "core/NumberFormat.h"
#include "core/PlayerInfo.h"
#include "core/TpLocalizationController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"
#include "session/ServerLink.h"

using platform::GameObject;
using platform::Log;

namespace {

// Turns off the label's own language choice and writes the text.
void SetFixedLabel(GameObject* go, const std::string& text) {
    if (!go) return;
    // Disabled before the text is written, since a localizer still at work could put its own
    // wording back.
    if (auto* localized = go->GetComponentInChildren<TpLocalizationController>(true)) localized->SetEnabled(false);
    if (auto* label = go->GetComponentInChildren<platform::Text>(true))
        label->SetText(text);
    else
        Log::Warning("brain-check result: \"" + go->name + "\" has no text");
}

}  // namespace

ResultSceneManager::ResultSceneManager() {
    RegisterMethod("SetTrainingProtocol", &ResultSceneManager::SetTrainingProtocol);
    RegisterMethod("CancelButtonClicked", &ResultSceneManager::CancelButtonClicked);
    RegisterMethod("SendServer", &ResultSceneManager::SendServer);
    bToServerUpload = false;
}

// The strict comparison keeps the earlier run on a tie: scores of 50, 40 and 40 give run 1,
// because 40 is not greater than 40.
int ResultSceneManager::LowestRun(const std::array<double, 3>& scores) {
    int lowest = 0;
    for (int i = 1; i < 3; ++i)
        if (scores[static_cast<std::size_t>(lowest)] > scores[static_cast<std::size_t>(i)]) lowest = i;
    return lowest;
}

void ResultSceneManager::Start() {
    trainName = "SCENE_NUM_RESULT";
    BasicInit();
    // Leaves no run selected; the menu's StartBrainCheck sets the number to 0 for the next check.
    iCurExamineNum = -1;

    for (std::size_t i = 0; i < 3; ++i) {
        // All offers are hidden first, so that just the one chosen below is visible whatever state
        // the scene was saved in.
        if (GameObject* offer = setText[i].get()) offer->SetActive(false);
        if (platform::Text* t = pointText[i].get()) t->SetText(NumberFormat::N2(protocolScore[i]));
    }
    // Compares the full scores and not the formatted ones, so two runs can look equal on screen
    // and still be ranked.
    setProtocol = LowestRun(protocolScore);
    if (GameObject* offer = setText[static_cast<std::size_t>(setProtocol)].get())
        offer->SetActive(true);
    else
        Log::Warning("brain-check result: the scene has no offer for run " + std::to_string(setProtocol));

    // Has to follow the choice of setProtocol, which picks the label to write.
    if (bXvVersion) SetXvLabels();

    // English is the fallback for any language without a branch below.
    platform::AudioClipPtr guide = guideEng;
    if (langNum == iChn) guide = guideChn;
    else if (langNum == iKor) guide = guideKor;
    else if (langNum == iJpn) guide = guideJpn;
    else if (langNum == iRus) guide = guideRus;
    if (audioSource && guide) audioSource->PlayOneShot(guide);
}

void ResultSceneManager::SetXvLabels() {
    const bool korean = langNum == iKor;
    const std::string alpha = korean ? "알파" : "Alpha";
    const std::string smr = "SMR";
    const std::string loBeta = korean ? "저베타" : "LoBeta";
    // Ordered by run index, so offers[setProtocol] names the offered protocol: run 0 alpha, run 1
    // SMR, run 2 low beta. Languages other than Korean get the English words.
    const std::string offers[3] = {alpha, smr, loBeta};
    SetFixedLabel(setText[static_cast<std::size_t>(setProtocol)].get(), offers[setProtocol]);
    SetFixedLabel(GameObject::Find("AlphaText"), alpha);
    SetFixedLabel(GameObject::Find("SmrText"), smr);
    SetFixedLabel(GameObject::Find("BetaLowText"), loBeta);
}

void ResultSceneManager::SetTrainingProtocol() {
    if (decided_) {
        Log::Info("SetTrainingProtocol: the brain check's choice is already made");
        return;
    }
    // Set before any work, so a second press or a later cancel finds the choice made and cannot
    // store, send or change scene again.
    decided_ = true;
    // Runs count from 0 and protocols from 1: run 2 gives protocol 3.
    const int protocol = setProtocol + 1;
    if (PlayerInfo* player = PlayerInfo::Instance())
        player->Player_trainingProtocol_Data = protocol;
    else
        Log::Warning("SetTrainingProtocol: no player record; the protocol is kept for this run only");
    // Record and running value are both set, because the menu loads trainingProtocol from the
    // player record when it opens. The record must be written before the scene changes, or the old
    // protocol would return.
    trainingProtocol = protocol;
    if (ServerLink* server = ServerLink::instance.get()) {
        // SendProtocolResult takes no argument, so the choice is stored before the call. A failed
        // send is only logged: the protocol stays in force and the menu opens all the same.
        if (!server->SendProtocolResult())
            Log::Warning("SetTrainingProtocol: offline; the member server is not told of protocol " +
                         std::to_string(protocol));
    } else {
        Log::Warning("SetTrainingProtocol: no server client; the member server is not told");
    }
    GotoScene(SCENE_NUM_MENU);
}

void ResultSceneManager::CancelButtonClicked() {
    if (decided_) return;
    decided_ = true;
    GotoScene(SCENE_NUM_MENU);
}
