/*
 * Makes a Stroop question and shows it: SetQuest picks an ink, then a different word, and writes
 * both into the scene's text. colorNum keeps the ink as the right answer until Refresh clears it
 * together with the marks of the current training scene. The word tables and the colors array
 * share one numbering, so their orders must change together.
 */
#include "games/cognitive/quest/StroopBoxController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"
#include "session/TrainSceneManager.h"

namespace {

constexpr const char* kKorean[] = {"빨강", "노랑", "파랑", "초록"};
constexpr const char* kEnglish[] = {"RED", "YELLOW", "BLUE", "GREEN"};
constexpr const char* kChinese[] = {"红", "黄", "蓝", "绿"};

}  // namespace

void StroopBoxController::Start() { Refresh(); }

void StroopBoxController::Refresh() {
    if (platform::Text* text = letterText.get()) text->SetText("");
    colorNum = -1;
    if (TrainSceneManager* m = currentTrainSceneManager.get()) {
        if (platform::GameObject* o = m->oMark.get()) o->SetActive(false);
        if (platform::GameObject* x = m->xMark.get()) x->SetActive(false);
    }
}

// With -1 the first draw is accepted, since draws run from 0 to 3.
int StroopBoxController::GetRandomNum(int exceptNum) {
    int n = platform::Random::Range(0, kColorCount);
    while (n == exceptNum) n = platform::Random::Range(0, kColorCount);
    return n;
}

std::string StroopBoxController::GetColorStr(int i) const {
    if (i < 0 || i >= kColorCount) return "";
    // Before the login reply sets the language, the pre-login language chooses.
    const int lang = langNum >= 0 ? langNum : iTmpLangNum;
    if (lang == iKor) return kKorean[i];
    if (lang == iEng) return kEnglish[i];
    return kChinese[i];
}

int StroopBoxController::SetQuest(int exceptColorNum) {
    // The ink comes first so that the word can exclude it: if ink 0 is drawn, the word comes from
    // 1, 2 or 3.
    colorNum = GetRandomNum(exceptColorNum);
    const int word = GetRandomNum(colorNum);
    if (platform::Text* text = letterText.get()) {
        text->SetText(GetColorStr(word));
        text->color = colors[static_cast<std::size_t>(colorNum)];
    } else {
        platform::Log::Warning("Stroop: the question box has no text");
    }
    return colorNum;
}
