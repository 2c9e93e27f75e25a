/*
 * Builds the topography scene: the shared layout without its running score, a score text of its
 * own, and a tree of stages, groups and pieces. The manager is made before that tree because the
 * stages hang below it. No reference to the tree is assigned, so its place in the hierarchy
 * matters.
 */
#include "scenes/TopographySceneAsset.h"

#include <string>

#include "games/eeg/topography/TopographyMgr.h"
#include "platform/media/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

void TopographySceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    platform::Text* score = SceneKit::MakeText(parts.hud, "ScoreText", "0");

    auto* m = TrainSceneAsset::AddManager<TopographyMgr>(parts);
    m->_Score_txt = score;
    m->_StartBtn = BasicObject::getChildObject(parts.hud, "StartButton")->GetComponent<platform::Button>();

    GameObject* stages = GameObject::Create("Stages", m->gameObject());
    for (int s = 0; s < TopographyMgr::kStageCount; ++s) {
        GameObject* stage = GameObject::Create("Stage" + std::to_string(s), stages);
        stage->AddComponent<platform::Animator>();
        for (int g = 0; g < TopographyMgr::kGroupCount; ++g) {
            GameObject* group = GameObject::Create("Group" + std::to_string(g), stage);
            // Group 4 gets 3 + 4 = 7 pieces, placed at x from -2 to 4.
            for (int p = 0; p < kFirstGroupPieces + g; ++p) {
                GameObject* piece = GameObject::Create("Piece" + std::to_string(p), group);
                piece->transform().localPosition = {static_cast<float>(p) - 2.0f, 0.2f * static_cast<float>(g), 0};
                // Pieces grow along a group and from group to group: piece 3 of group 2 is 0.5 +
                // 0.5 + 0.3 = 1.3 high.
                const float height = 0.5f + 0.25f * static_cast<float>(g) + 0.1f * static_cast<float>(p);
                piece->transform().localScale = {1.0f, height, 1.0f};
            }
        }
    }
}
