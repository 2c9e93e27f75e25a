/*
 * Lays out the training report straight from SceneKit, without the shared training layout, so
 * there are no popups or training controls here. The texts below the title are created without
 * content. Each button is created under a name and later bound by that same name, so the two
 * strings must change together; binding waits until the manager exists because the handlers call
 * it.
 */
#include "scenes/TrainReportSceneAsset.h"

#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "session/TrainReportSceneManager.h"

using platform::GameObject;

void TrainReportSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    GameObject* hud = SceneKit::MakeHud(canvas);
    SceneKit::MakeText(hud, "TitleText", "Training report");
    for (const char* name : {"ProtocolText", "TrainLevelText", "TotalScoreText", "PercentScoreText", "GameScoreText",
                             "TrainTimeText"})
        SceneKit::MakeText(hud, name);
    SceneKit::MakeButton(hud, "ServerReportButton", "Report on the server");
    SceneKit::MakeButton(hud, "MenuButton", "Menu");
    SceneKit::MakeButton(hud, "MentalReportButton", "Mental-state report");
    SceneKit::MakeButton(hud, "RocButton", "Band-change report");

    auto* m = SceneKit::MakeManager<TrainReportSceneManager>();
    SceneKit::BindButton(hud, "ServerReportButton", m, [m] { m->ServerReportButtonClicked(); });
    SceneKit::BindButton(hud, "MenuButton", m, [m] { m->GotoMenu(); });
    SceneKit::BindButton(hud, "MentalReportButton", m, [m] { m->OpenMentalReportScene(); });
    SceneKit::BindButton(hud, "RocButton", m, [m] { m->OpenRoc(); });
}
