/*
 * Builds the spoon scene on top of the shared training layout, which it asks for without the score
 * text. The buttons and models come first and are kept in two lists, because the manager that
 * receives them is added after them. The manager then takes both lists in creation order, and each
 * button is bound by name to its own twist method.
 */
#include "scenes/SpoonSceneAsset.h"

#include <cstdio>
#include <string>

#include "games/eeg/spoon/SpoonActionController.h"
#include "games/eeg/spoon/SpoonBendAnimation.h"
#include "games/eeg/spoon/SpoonSceneManager.h"
#include "platform/media/Animator.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

void SpoonSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);

    GameObject* foldPanel = SceneKit::Object("FoldButtons", parts.hud);
    std::vector<GameObject*> foldButtons;
    for (int n = 1; n <= 3; ++n)
        foldButtons.push_back(SceneKit::MakeButton(foldPanel, "FoldButton" + std::to_string(n), "Twist " + std::to_string(n))
                                  ->gameObject());

    GameObject* spoons = GameObject::Create("Spoons");
    std::vector<platform::Animator*> anims;
    for (int i = 0; i < kModelCount; ++i) {
        // Two digits give names of equal length: index 3 becomes "Spoon03" and index 11 "Spoon11",
        // seven characters and the terminator in a buffer of 16.
        char name[16];
        std::snprintf(name, sizeof name, "Spoon%02d", i);
        GameObject* model = GameObject::Create(name, spoons);
        anims.push_back(model->AddComponent<platform::Animator>());
        if (i == SpoonSceneManager::kSpoonIndex) {
            model->AddComponent<SpoonActionController>();
            model->AddComponent<SpoonBendAnimation>()->secondsPerSpot = kSecondsPerSpot;
            model->AddComponent<platform::SkinnedMeshRenderer>();  // its bend: blend shape 0
        }
    }

    auto* m = TrainSceneAsset::AddManager<SpoonSceneManager>(parts);
    // The position in this list is the model's index, so the entry at kSpoonIndex is the model
    // with the action controller. Keep the order of the loop above.
    for (platform::Animator* a : anims) m->spoonAnims.push_back(a);
    for (GameObject* b : foldButtons) m->FoldButtons.push_back(b);
    SceneKit::BindButton(foldPanel, "FoldButton1", m, [m] { m->TwistFold1(); });
    SceneKit::BindButton(foldPanel, "FoldButton2", m, [m] { m->TwistFold2(); });
    SceneKit::BindButton(foldPanel, "FoldButton3", m, [m] { m->TwistFold3(); });
}
