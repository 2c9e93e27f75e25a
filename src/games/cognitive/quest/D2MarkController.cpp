/*
 * Draws one letter with its dashes by switching scene objects on and off, or copies a mark that
 * another controller shows. letterNum doubles as the lock: while it is not -1, SetMarks and
 * SetMarkInfo do nothing, so HideMarks has to run between two marks. The dashes have no record of
 * their own; their state is read back from the objects.
 */
#include "games/cognitive/quest/D2MarkController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;
using platform::Random;

namespace {

// An index outside the list or an empty reference is passed over silently, so a scene with fewer
// objects shows an incomplete mark.
void Show(const std::vector<platform::Ref<GameObject>>& list, int i, bool shown) {
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    if (GameObject* g = list[static_cast<std::size_t>(i)].get()) g->SetActive(shown);
}

}  // namespace

void D2MarkController::Start() { HideMarks(); }

void D2MarkController::HideMarks() {
    for (auto& l : Letters)
        if (GameObject* g = l.get()) g->SetActive(false);
    for (auto& d : Dots)
        if (GameObject* g = d.get()) g->SetActive(false);
    letterNum = -1;
}

bool D2MarkController::IsLetterSet() const { return letterNum != -1; }

bool D2MarkController::IsDotVisible(int order) const {
    if (order < 0 || order >= static_cast<int>(Dots.size())) return false;
    GameObject* g = Dots[static_cast<std::size_t>(order)].get();
    return g && g->activeSelf();
}

// Only switches dashes on, so it expects them all to be hidden beforehand.
void D2MarkController::ShowDots(int dotCnt) {
    if (dotCnt == 1) {
        Show(Dots, Random::Range(0, 2), true);
        return;
    }
    // The two places are drawn independently: 1 and 3 show objects 1 and 3, while 2 and 2 show
    // object 6, the doubled dash at place 2.
    const int a = Random::Range(0, 4);
    const int b = Random::Range(0, 4);
    if (a != b) {
        Show(Dots, a, true);
        Show(Dots, b, true);
    } else {
        Show(Dots, 4 + a, true);
    }
}

int D2MarkController::SetMarks(bool bCor, int exceptNum) {
    if (IsLetterSet()) return -1;
    int letter = 0;
    int dots = 2;
    // With exceptNum 2 the letter is 0, 1 or 3; exceptNum -1 matches no letter, so the first draw
    // stands.
    if (!bCor) {
        letter = Random::Range(0, kLetterCount);
        while (letter == exceptNum) letter = Random::Range(0, kLetterCount);
        // Letter 0 with two dashes would be the target.
        dots = letter == 0 ? 1 : (Random::Range(0, 2) == 0 ? 1 : 2);
    }
    letterNum = letter;
    Show(Letters, letter, true);
    ShowDots(dots);
    return letter;
}

void D2MarkController::SetMarkInfo(int num, const std::vector<platform::Ref<GameObject>>& dots) {
    if (IsLetterSet()) return;
    if (num < 0 || num >= kLetterCount) {
        platform::Log::Warning("d2: no letter " + std::to_string(num) + " to copy");
        return;
    }
    letterNum = num;
    Show(Letters, num, true);
    for (int i = 0; i < static_cast<int>(Dots.size()); ++i) {
        // A dash beyond the end of the source list, or with an empty reference there, counts as
        // hidden, and hidden dashes are switched off explicitly.
        const bool shown = i < static_cast<int>(dots.size()) && dots[static_cast<std::size_t>(i)] &&
                           dots[static_cast<std::size_t>(i)]->activeSelf();
        Show(Dots, i, shown);
    }
}
