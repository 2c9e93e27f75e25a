/*
 * Compares each image's index with the colour number; -1 or 3 hides all.
 */
#include "games/cognitive/quest/MemoBoxController.h"

void MemoBoxController::ShowBall(int colorNum) {
    for (std::size_t i = 0; i < ballImages.size(); ++i)
        if (platform::GameObject* g = ballImages[i].get()) g->SetActive(static_cast<int>(i) == colorNum);
}
