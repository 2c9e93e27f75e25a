// The Stroop task: the word never names its ink, inks never repeat, words by language.
#include <gtest/gtest.h>

#include "games/cognitive/quest/StroopBoxController.h"
#include "games/cognitive/quest/StroopSceneManager.h"
#include "platform/ui/Text.h"
#include "QuestFixture.h"

namespace {

// Plays the Stroop task in its scene and checks what the question box shows. One test answers 40
// questions in a row and compares each ink and word with the question before; the other changes
// the global language values and asks the open box for its words directly, without starting a
// training.
class StroopTest : public QuestFixture {};

TEST_F(StroopTest, TheWordNeverNamesItsInkAndTwoQuestionsInARowNeverShareAnInk) {
    BasicObject::langNum = 1;  // English
    auto* m = OpenAndStart<StroopSceneManager>(StroopSceneAsset::kBuildIndex);
    StroopBoxController* box = m->questBox.get();
    ASSERT_NE(box, nullptr);
    const std::array<std::string, 4> words{"RED", "YELLOW", "BLUE", "GREEN"};
    int prevInk = -1;
    std::string prevWord;
    int wordRepeats = 0;
    for (int q = 0; q < 40; ++q) {
        ASSERT_TRUE(UntilWindow(m)) << q;
        const int ink = box->colorNum;
        const std::string word = box->letterText->text;
        // The box holds -1 while no question stands; stopping here keeps the casts below from
        // turning that into a huge index.
        ASSERT_GE(ink, 0);
        EXPECT_NE(ink, prevInk);
        EXPECT_NE(word, words[static_cast<std::size_t>(ink)]);
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
        EXPECT_EQ(box->letterText->color, box->colors[static_cast<std::size_t>(ink)]);
        if (word == prevWord) ++wordRepeats;
        prevInk = ink;
        prevWord = word;
        ASSERT_TRUE(Press("ColorButton" + std::to_string(ink)));
        EXPECT_TRUE(Shown("OMark"));
    }
    EXPECT_GT(wordRepeats, 0);  // the same word may follow itself
    EXPECT_EQ(m->leftSetCnt, 10);
    // 1.1 s cover the wait for the 0.1-s poll that sees the answer and the mark's 1 s, and end
    // before the next question opens.
    RunFor(1.1);  // the question clears after its mark
    EXPECT_EQ(box->colorNum, -1);
    EXPECT_EQ(box->letterText->text, "");
    EXPECT_FALSE(Shown("OMark"));
}

struct LanguageCase {
    int langNum;
    int iTmpLangNum;
    const char* red;
    const char* green;
};

TEST_F(StroopTest, WordsFollowTheLanguageInForce) {
    // In the first five rows iTmpLangNum would give other words if it were read, so they show that
    // langNum wins; with langNum at -1 the temporary value 1 gives English.
    const LanguageCase cases[] = {
        {0, 1, "빨강", "초록"}, {1, 0, "RED", "GREEN"}, {2, 0, "红", "绿"},
        {3, 0, "红", "绿"},     {4, 0, "红", "绿"},     {-1, 1, "RED", "GREEN"},  // before login
    };
    auto* m = Open<StroopSceneManager>(StroopSceneAsset::kBuildIndex);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.langNum);
        BasicObject::langNum = c.langNum;
        BasicObject::iTmpLangNum = c.iTmpLangNum;
        EXPECT_EQ(m->questBox->GetColorStr(0), c.red);
        EXPECT_EQ(m->questBox->GetColorStr(3), c.green);
    }
}

}  // namespace
