/*
 * Builds the whack-a-mole scene in steps that depend on each other. BuildField creates the holes,
 * moles, hammer and camera without needing a manager, and returns the objects a manager has to
 * know. Once the manager exists, Wire hands them over and gives the hammer its way back to the
 * manager. The moles share one effect space, one set of effect templates and the same two sounds.
 */
#include "scenes/WackaMoleSceneAsset.h"

#include <string>

#include "games/cognitive/mole/HammerController.h"
#include "games/cognitive/mole/MoleController.h"
#include "games/cognitive/mole/WackaMoleSceneManager.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"

using platform::GameObject;
using platform::Vector3;

namespace {

GameObject* EffectTemplate(const std::string& name, GameObject* parent) {
    GameObject* fx = GameObject::Create(name, parent);
    auto* ps = fx->AddComponent<platform::ParticleSystem>();
    ps->duration = 0.6;
    ps->playOnAwake = true;
    // Keeps the template itself out of sight. With playOnAwake set, a copy plays on its own once
    // it is activated.
    fx->SetActive(false);
    return fx;
}

}  // namespace

WackaMoleSceneAsset::Field WackaMoleSceneAsset::BuildField() {
    Field field;
    GameObject* templates = GameObject::Create("EffectTemplates");
    GameObject* explosion = EffectTemplate("ExplosionFx", templates);
    GameObject* giftFx = EffectTemplate("GiftFx", templates);
    GameObject* checkFx = EffectTemplate("CheckFx", templates);
    GameObject* effectSpace = GameObject::Create("EffectSpace");

    GameObject* gates = GameObject::Create("Gates");
    GameObject* moles = GameObject::Create("Moles");
    auto explode = platform::MakeAsset<platform::AudioClip>("Explode");
    auto giftHit = platform::MakeAsset<platform::AudioClip>("GiftHit");
    for (int i = 0; i < WackaMoleSceneManager::kHoleCount; ++i) {
        // Only x and z are taken from the hammer position; the heights of rim and mole are set
        // separately, so raising the hammer does not move the holes.
        const Vector3 over = WackaMoleSceneManager::HammerPosition(i);
        GameObject* gate = GameObject::Create("Gate_" + std::to_string(i), gates);
        gate->transform().localPosition = {over.x, 0.0f, over.z};
        gate->AddComponent<platform::BoxCollider>()->size = {3.2f, 0.2f, 3.0f};

        GameObject* moleGo = GameObject::Create("Mole_" + std::to_string(i), moles);
        moleGo->transform().localPosition = {over.x, kMoleRestY, over.z};
        // At rest the box is centred on y = -1.2 and spans -2.0 to -0.4, wholly below the rim,
        // which spans -0.1 to 0.1. Raised to -0.23 its top reaches 0.57. A change to this size or
        // to kMoleRestY has to keep the resting top below the rim.
        moleGo->AddComponent<platform::BoxCollider>()->size = {1.6f, 1.6f, 1.6f};
        moleGo->AddComponent<platform::MeshRenderer>();
        moleGo->AddComponent<platform::AudioSource>();
        GameObject* bomb = GameObject::Create("Bomb", moleGo);
        // Bomb and gift share one spot above the mole and both start hidden; as children they rise
        // and sink with it.
        bomb->transform().localPosition = {0, 1.0f, 0};
        bomb->SetActive(false);
        GameObject* gift = GameObject::Create("GiftBox", moleGo);
        gift->transform().localPosition = {0, 1.0f, 0};
        gift->SetActive(false);

        auto* mole = moleGo->AddComponent<MoleController>();
        mole->bombItem = bomb;
        mole->giftItem = gift;
        for (int look = 0; look < 4; ++look)
            mole->textures.push_back(platform::MakeAsset<platform::Texture>("MoleLook_" + std::to_string(look)));
        mole->EffectSpace = effectSpace;
        mole->explosionTemplate = explosion;
        mole->giftFxTemplate = giftFx;
        mole->checkFxTemplate = checkFx;
        mole->explode = explode;
        mole->giftItemHit = giftHit;
        // Added in hole order, so moles[i] is the mole under HammerPosition(i).
        field.moles.emplace_back(mole);
    }

    field.hammerContainer = GameObject::Create("HammerContainer");
    field.hammer = GameObject::Create("Hammer", field.hammerContainer);
    auto* anim = field.hammer->AddComponent<platform::Animator>();
    // The events name their methods as text, so renaming LowestPoint or HighestPoint in the
    // controller has to be repeated here.
    anim->AddEvent({HammerController::kSwingState, kLowestPointAt, "LowestPoint"});
    anim->AddEvent({HammerController::kSwingState, kHighestPointAt, "HighestPoint"});
    // While the animator is disabled no swing runs and neither event fires; it has to be enabled
    // before the first blow.
    anim->SetEnabled(false);
    field.hammer->AddComponent<HammerController>()->anim = anim;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<platform::Camera>()->fieldOfView = 50.0f;
    cam->transform().localPosition = {6.5f, 19.2f, -13.0f};
    // The position must be set first, because LookAt works out the direction from it: (2.86,
    // -19.2, 17) here, steeply down and forward.
    cam->transform().LookAt({9.36f, 0.0f, 4.0f});
    return field;
}

// Needs a finished field and a live manager. The links go both ways: the manager gets the moles
// and the hammer's container, and the hammer's controller gets the manager.
void WackaMoleSceneAsset::Wire(const Field& field, WackaMoleSceneManager* manager) {
    manager->moles = field.moles;
    manager->hammerContainer = field.hammerContainer;
    manager->swing = platform::MakeAsset<platform::AudioClip>("HammerSwing");
    manager->hit = platform::MakeAsset<platform::AudioClip>("MoleHit");
    if (auto* h = field.hammer->GetComponent<HammerController>()) h->moleTrainManager = manager;
}

void WackaMoleSceneAsset::Build() {
    auto parts = TrainSceneAsset::Build({.bestScoreText = true});
    Field field = BuildField();
    auto* m = TrainSceneAsset::AddManager<WackaMoleSceneManager>(parts);
    m->gameObject()->name = "WackaMoleSceneManager";
    Wire(field, m);
}
