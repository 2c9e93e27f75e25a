/*
 * Gives a mark a click state and a matching colour, and reports each judged click to the scene
 * manager. The manager does the comparing and decides when the set ends, by counting the states
 * kept here.
 */
#include "games/cognitive/quest/D2NxNMarkController.h"

#include "games/cognitive/quest/D2NxNSceneManager.h"
#include "platform/ui/Image.h"

// The base Start calls this override, so a block also begins white and unclicked.
void D2NxNMarkController::HideMarks() {
    D2MarkController::HideMarks();
    Reset();
}

void D2NxNMarkController::Reset() {
    SetColor(255, 255, 255);
    checkState = CHECK_STATE_NONE;
}

void D2NxNMarkController::SetColor(int r, int g, int b) {
    // Looked up once and then kept; without an image the state still changes but no colour shows.
    if (!image) image = GetComponent<platform::Image>();
    if (platform::Image* img = image.get()) img->color = platform::Color::FromBytes(r, g, b);
}

bool D2NxNMarkController::IsWaitingToBeFound() const {
    const D2NxNSceneManager* m = sceneManager.get();
    return checkState == CHECK_STATE_NONE && m && !m->IsDifferentFromPrev(this);
}

void D2NxNMarkController::ButtonClicked() {
    D2NxNSceneManager* m = sceneManager.get();
    // Only a block of an open set is judged: a click between sets leaves it as it is.
    if (checkState != CHECK_STATE_NONE || !m || !m->bWaitingAnswer) return;
    if (m->IsDifferentFromPrev(this)) {
        SetColor(255, 136, 136);
        checkState = CHECK_STATE_WRONG;
        m->CheckAnswerNxN(false, false);
    } else {
        SetColor(174, 238, 255);
        // The state must be set before the manager is told: it counts the blocks still to be
        // found, and this one would otherwise be counted, leaving the set open after the last
        // find.
        checkState = CHECK_STATE_CORRECT;
        m->CheckAnswerNxN(false, true);
    }
}
