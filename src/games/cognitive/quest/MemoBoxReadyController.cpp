/*
 * Hides all three ball images, then shows the level's one; a level below 1 gets image 0.
 */
#include "games/cognitive/quest/MemoBoxReadyController.h"

void MemoBoxReadyController::SetLevel(int level) {
    for (auto& b : balls)
        if (platform::GameObject* g = b.get()) g->SetActive(false);
    int image = level == 10 ? 2 : (level - 1) % 3;
    if (image < 0) image = 0;
    if (platform::GameObject* g = balls[static_cast<std::size_t>(image)].get()) g->SetActive(true);
}
