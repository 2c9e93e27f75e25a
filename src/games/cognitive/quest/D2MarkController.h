#pragma once
// One d2 mark: a letter with one or two dashes. Letter 0 with exactly two dashes is the target.
// Dash objects 0 to 3 are single dashes at places 0 to 3; object 4 + p is the doubled dash at
// place p.
#include <vector>

#include "core/BasicObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class D2MarkController : public BasicObject {
public:
    static constexpr int kLetterCount = 4;
    static constexpr int kDotCount = 8;

    // Hides the mark when it first runs.
    void Start() override;

    // Hides every letter and dash; no letter shown.
    virtual void HideMarks();
    // Draws and shows a target (bCor) or a non-target whose letter is not `exceptNum` (-1: any)
    // and returns its letter; when a letter is already shown, does nothing and returns -1.
    virtual int SetMarks(bool bCor, int exceptNum);

    // Shows one dash (place 0 or 1) or two (two drawn places: both single dashes, or the doubled
    // dash when the places are the same).
    void ShowDots(int dotCnt);
    bool IsLetterSet() const;
    bool IsDotVisible(int order) const;
    int GetLetterNum() const { return letterNum; }
    const std::vector<platform::Ref<platform::GameObject>>& GetDots() const { return Dots; }
    // When no letter is shown: letter `num`, each dash shown exactly when the same-numbered
    // dash of `dots` is.
    void SetMarkInfo(int num, const std::vector<platform::Ref<platform::GameObject>>& dots);

    // ---- set in the scene ----
    std::vector<platform::Ref<platform::GameObject>> Letters;
    std::vector<platform::Ref<platform::GameObject>> Dots;

    int letterNum = -1;
};
