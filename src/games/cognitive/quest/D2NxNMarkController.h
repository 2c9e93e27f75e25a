#pragma once
// One clickable block of the d2 grid: a d2 mark with a colour that tells how a click judged it
// (white: not clicked, light blue: right, light red: wrong).
#include "games/cognitive/quest/D2MarkController.h"
#include "platform/engine/Object.h"

namespace platform {
class Image;
}
class D2NxNSceneManager;

class D2NxNMarkController : public D2MarkController {
public:
    static constexpr int CHECK_STATE_NONE = 0;
    static constexpr int CHECK_STATE_CORRECT = 1;
    static constexpr int CHECK_STATE_WRONG = 2;

    // The mark's HideMarks, then Reset (white, not clicked).
    void HideMarks() override;
    void Reset();
    // The block's button: a block not yet clicked is judged against the sample once.
    void ButtonClicked();

    // Not yet clicked and alike to the sample.
    bool IsWaitingToBeFound() const;
    bool IsCorrect() const { return checkState == CHECK_STATE_CORRECT; }
    bool IsWrong() const { return checkState == CHECK_STATE_WRONG; }

    // The block's image (on its own object, found when missing).
    platform::Ref<platform::Image> image;
    // The grid scene's manager, given at the training start.
    platform::Ref<D2NxNSceneManager> sceneManager;
    int checkState = CHECK_STATE_NONE;

private:
    void SetColor(int r, int g, int b);
};
