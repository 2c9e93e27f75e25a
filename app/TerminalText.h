#pragma once
// Text on its way to the terminal. Text from outside (a server's notice, a leaderboard name, a
// link, a script line) may hold control characters; the terminal would take them as commands
// (an escape sequence sets the window title, clears the screen, moves the cursor). Everything the
// program writes passes Visible(), which shows such characters instead: C0 controls and DEL in
// caret notation (ESC as "^[", BEL as "^G"), C1 controls as "<U+009B>", and bytes that are not
// UTF-8 as "<\xNN>". Line breaks between the program's own lines stay.
#include <cstddef>
#include <string>

class TerminalText {
public:
    // The text with every control character shown; '\n' stays when `keepLineBreaks`.
    static std::string Visible(const std::string& text, bool keepLineBreaks = true);
    // At most `most` characters of the text (whole UTF-8 characters), with how much was left out.
    static std::string Cut(const std::string& text, std::size_t most);
    // The columns the text takes on a terminal (wide CJK characters take two).
    static int Width(const std::string& text);
    // The first characters of the text that fit into `columns`.
    static std::string Clip(const std::string& text, int columns);
};
