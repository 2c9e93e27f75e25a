#pragma once
// What the terminal shows when it is drawn in place, laid out into the rows and columns of the
// terminal: the status line at the top, the scene's screen (its texts and controls), the touch
// list below it, the program's latest notes, the answer of the last command, and the prompt with
// the line being typed at the bottom. A screen longer than its room scrolls (by `scroll` rows)
// and says how much is out of view. Pure: the curses view draws the rows it gives, and the
// tests read them for any terminal size.
#include <string>
#include <vector>

class ScreenLayout {
public:
    struct Content {
        std::string status;
        std::string screen;  // the scene's screen, lines ending in '\n'
        std::vector<std::string> notes;
        std::string answer;
        std::string prompt;
        std::string input;  // already masked where it is a secret
        int scroll = 0;     // rows of the scene's lines scrolled out at the top
    };

    struct Rows {
        std::vector<std::string> rows;  // exactly `height` rows, each at most `width` columns wide
        int statusRow = 0;
        int cursorRow = 0, cursorColumn = 0;
        int scroll = 0;  // the scroll in force (clamped to the screen's length)
    };

    static constexpr int kMostNotes = 3;

    static Rows Lay(const Content& content, int height, int width);
};
