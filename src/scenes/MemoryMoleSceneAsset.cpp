/*
 * Combines the shared training layout with the whack-a-mole field and adds the labels and life
 * icons that the memory game needs. The field is built before the manager exists, so it is kept in
 * a local and connected through Wire afterwards.
 */
#include "scenes/MemoryMoleSceneAsset.h"

#include <string>

#include "games/cognitive/mole/MemoryMoleSceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"
#include "scenes/WackaMoleSceneAsset.h"

using platform::GameObject;

void MemoryMoleSceneAsset::Build() {
    auto parts = TrainSceneAsset::Build({.bestScoreText = true});
    auto field = WackaMoleSceneAsset::BuildField();

    platform::Text* round = SceneKit::MakeText(parts.hud, "RoundLabel", "ROUND 1");
    round->gameObject()->SetActive(false);
    platform::Text* result = SceneKit::MakeText(parts.hud, "ResultLabel");
    result->gameObject()->SetActive(false);
    platform::Text* go = SceneKit::MakeText(parts.hud, "GoLabel", "GO!");
    go->gameObject()->SetActive(false);
    GameObject* lives = SceneKit::Object("HammerLives", parts.hud);
    std::vector<platform::Ref<GameObject>> icons;
    // Each icon is hidden on its own while the HammerLives parent stays active, so single lives
    // can be shown. The list keeps the name order: entry 0 is HammerLife_0.
    for (int i = 0; i < 5; ++i) {
        platform::Image* icon = SceneKit::MakeImage(lives, "HammerLife_" + std::to_string(i));
        icon->gameObject()->SetActive(false);
        icons.emplace_back(icon->gameObject());
    }

    auto* m = TrainSceneAsset::AddManager<MemoryMoleSceneManager>(parts);
    m->gameObject()->name = "MemoryMoleSceneManager";
    WackaMoleSceneAsset::Wire(field, m);
    m->roundLabel = round;
    m->resultLabel = result;
    // Passed as an object, unlike the round and result labels, which are passed as text
    // components.
    m->goLabel = go->gameObject();
    m->hammerLives = icons;
    m->clearClip = platform::MakeAsset<platform::AudioClip>("RoundClear");
    m->wrongClip = platform::MakeAsset<platform::AudioClip>("WrongMole");
}
