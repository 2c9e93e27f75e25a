// The screen drawn in place, laid out for terminals of a given size: the status at the top, the
// prompt at the bottom with the answer above it, the touch list kept in view, and a screen
// longer than its room said to go on.
#include <gtest/gtest.h>

#include <string>

#include "ScreenLayout.h"
#include "TerminalText.h"

namespace {

ScreenLayout::Content Content(int sceneLines, int touchLines) {
    ScreenLayout::Content c;
    c.status = "band: connected   score 3.00   time 12.0 s";
    c.screen = "== scene 15 (Archery) ==\n";
    for (int i = 1; i < sceneLines; ++i) c.screen += "  [" + std::to_string(i) + "] 뉴로피드백 훈련 " + std::to_string(i) + "\n";
    for (int i = 0; i < touchLines; ++i) c.screen += "  touch Mole_" + std::to_string(i) + " at 871 391\n";
    c.notes = {"record file written: /tmp/x.dat"};
    c.answer = "> 9   'Quit' takes no value";
    c.prompt = "> ";
    c.input = "press Sta";
    return c;
}

TEST(ScreenLayoutTest, EveryPartHasItsRowsOnAnySize) {
    for (auto [height, width] : {std::pair{24, 80}, std::pair{12, 40}, std::pair{50, 132}}) {
        const auto rows = ScreenLayout::Lay(Content(8, 2), height, width);
        ASSERT_EQ(rows.rows.size(), static_cast<std::size_t>(height));
        for (const std::string& row : rows.rows) EXPECT_LE(TerminalText::Width(row), width) << row;
        EXPECT_EQ(rows.rows[0].rfind("band: connected", 0), 0u);
        EXPECT_EQ(rows.rows[static_cast<std::size_t>(height - 1)], "> press Sta");
        EXPECT_EQ(rows.cursorRow, height - 1);
        EXPECT_EQ(rows.cursorColumn, 11);
        EXPECT_EQ(rows.rows[static_cast<std::size_t>(height - 2)].rfind("> 9", 0), 0u);
        EXPECT_EQ(rows.rows[1], "== scene 15 (Archery) ==");
        // The touch list stands right above the note, below the scene.
        EXPECT_EQ(rows.rows[static_cast<std::size_t>(height - 3)], "record file written: /tmp/x.dat");
        EXPECT_EQ(rows.rows[static_cast<std::size_t>(height - 4)].rfind("  touch Mole_1", 0), 0u);
    }
}

TEST(ScreenLayoutTest, ALongScreenSaysWhatIsOutOfViewAndScrolls) {
    const auto top = ScreenLayout::Lay(Content(40, 10), 20, 60);
    bool more = false, placesCut = false;
    for (const std::string& row : top.rows) {
        more |= row.find("more lines (PgDn)") != std::string::npos;
        placesCut |= row.find("more places to touch") != std::string::npos;
    }
    EXPECT_TRUE(more);
    EXPECT_TRUE(placesCut);

    auto content = Content(40, 0);
    content.scroll = 1000;  // beyond the end: the end
    const auto end = ScreenLayout::Lay(content, 20, 60);
    EXPECT_LT(end.scroll, 40);
    EXPECT_NE(end.rows[1].find("lines above (PgUp)"), std::string::npos) << end.rows[1];
    EXPECT_EQ(end.rows[static_cast<std::size_t>(20 - 4)].rfind("  [39]", 0), 0u) << end.rows[16];
}

TEST(ScreenLayoutTest, WideCharactersTakeTwoColumnsAndControlsAreShown) {
    auto content = Content(2, 0);
    content.screen = "  뉴로피드백 훈련 뉴로피드백 훈련\n  \x1b]0;title\x07\x1b[2J\n";
    const auto rows = ScreenLayout::Lay(content, 10, 12);
    EXPECT_EQ(rows.rows[1], "  뉴로피드백");  // 2 + 5 x 2 columns: the twelve there are
    EXPECT_EQ(rows.rows[2], "  ^[]0;title");
    for (const std::string& row : rows.rows) EXPECT_EQ(row.find('\x1b'), std::string::npos);
}

}  // namespace
