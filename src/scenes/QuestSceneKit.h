#pragma once
// What the scenes of the six question tasks share: the training layout with its options
// button, the options popup's dropdowns, the count of sets left, the O and X marks, the O/X
// (and check) button group, and the d2 marks of the two d2 scenes.
#include <string>
#include <vector>

#include "games/cognitive/quest/D2MarkController.h"
#include "platform/engine/GameObject.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"
#include "session/TrainSceneManager.h"

class QuestSceneKit {
public:
    // The dropdowns of a task's options popup ("SetCntDropdown" always).
    struct ConfigLists {
        // "IntervalDropdown": window = intervalMul x position + intervalAdd seconds.
        bool interval = true;
        int intervalMul = 1;
        int intervalAdd = 1;
        // "BlockDropdown" (d2 grid) and "GameLevelDropdown" (chest quiz).
        bool block = false;
        bool level = false;
    };
    struct Parts {
        TrainSceneAsset::Parts train;
        // "QuestArea": the canvas area of the task's own objects.
        platform::GameObject* area = nullptr;
        platform::GameObject* oMark = nullptr;
        platform::GameObject* xMark = nullptr;
        platform::Text* leftSetText = nullptr;
    };

    // The training layout with the options button, the options popup's dropdowns, "QuestArea",
    // "LeftSetText" in the HUD and the hidden marks "OMark" and "XMark" (large, in the middle).
    // A task whose figures are 3D leaves out the HUD's backdrop.
    static Parts Build(const ConfigLists& lists, bool hudBackdrop = true);
    // The answer group "CheckButtons" (hidden, along the bottom): "OButton" and "XButton", and
    // "CheckButton" when asked for.
    static platform::GameObject* MakeAnswerButtons(platform::GameObject* parent, bool withCheck);
    // Gives the manager its marks, its count text and its answer group, and binds the group's
    // buttons to OButtonClicked, XButtonClicked and CheckButtonClicked.
    static void BindAnswers(const Parts& parts, TrainSceneManager* manager, platform::GameObject* checkButtons);

    // A d2 mark (or grid block) named `name`: letters "Letter0" .. "Letter3" (letter 0, "d",
    // is the target letter) and dashes "Dot0" .. "Dot7" (0 to 3 single dashes at places 0 to 3
    // around the letter, 4 + p the doubled dash at place p), all hidden.
    template <class T>
    static T* MakeD2Mark(platform::GameObject* parent, const std::string& name) {
        platform::GameObject* go = SceneKit::Object(name, parent);
        T* mark = go->AddComponent<T>();
        AddD2Parts(go, mark);
        return mark;
    }

private:
    static void AddD2Parts(platform::GameObject* go, D2MarkController* mark);
};
