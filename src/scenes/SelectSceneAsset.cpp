/*
 * Builds the protocol choice screen: three toggles, a text for the choice, and OK and Cancel
 * buttons. The toggles are collected in a local list first because the manager that receives them
 * is created only after the visible tree is complete.
 */
#include "scenes/SelectSceneAsset.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneKit.h"
#include "session/SelectSceneManager.h"

using platform::GameObject;

void SelectSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    GameObject* hud = SceneKit::MakeHud(canvas);
    platform::Text* choice = SceneKit::MakeText(hud, "ChoiceText");
    GameObject* list = SceneKit::Object("Protocols", hud);
    std::vector<platform::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Names count from 1 while the list counts from 0, so "ProtocolToggle1" is toggles[0].
        GameObject* go = SceneKit::Object("ProtocolToggle" + std::to_string(i + 1), list);
        auto* t = go->AddComponent<platform::Toggle>();
        // Child 0 background, child 1 check mark, child 2 the label.
        SceneKit::MakeImage(go, "Background");
        SceneKit::MakeImage(go, "Checkmark");
        SceneKit::MakeText(go, "Label");
        toggles.push_back(t);
    }
    SceneKit::MakeButton(hud, "OkButton", "OK");
    SceneKit::MakeButton(hud, "CancelButton", "Cancel");

    auto* m = SceneKit::MakeManager<SelectSceneManager>();
    // Build order is kept, so the manager's entries follow the order of the toggles on screen.
    for (auto* t : toggles) m->toggles.push_back(t);
    m->choiceText = choice;
    SceneKit::BindButton(hud, "OkButton", m, [m] { m->OKButtonClicked(); });
    SceneKit::BindButton(hud, "CancelButton", m, [m] { m->CancelButtonClicked(); });
}
