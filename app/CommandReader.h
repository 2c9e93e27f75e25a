#pragma once
// Reads one command line of the terminal program, typed or from a script, into a command; a
// line that is not a well-formed command is refused with a message that names the command's
// form. Reading needs nothing of the app: what a command names (a control, a button, a stick)
// is looked up when it is carried out.
//
//   N                 press button N, switch toggle N, or type into field N
//   N VALUE           type VALUE into field N, choose option VALUE of dropdown N, set slider N
//   press LABEL       press the first control labelled LABEL
//   wait S            let S seconds pass (S >= 0)
//   waitfor TEXT      wait until TEXT shows on the screen, up to the default limit
//   waitfor "TEXT" S  the same, up to S seconds
//   tap X Y           touch the screen at pixels (x right, y up)
//   drag X1 Y1 X2 Y2  drag from one point of the screen to another
//   key NAME          press a key (space, escape, return, tab, up, down, left, right, 0 to 9)
//   axis NAME V       hold a control axis at V
//   hold NAME S       hold the on-screen button NAME down for S seconds, then let go
//   stick NAME X Y    hold the on-screen stick NAME at (X, Y) (0 0 lets go)
//   show              print the screen now
//   picture FILE      write a picture of the screen to FILE (PNG)
//   quit              end the program
// Empty lines and lines starting with '#' are no command.
#include <string>

class CommandReader {
public:
    static constexpr double kDefaultWaitForLimit = 600;  // seconds
    static constexpr double kLongestWait = 24 * 3600;    // seconds, for wait, waitfor and hold

    struct Command {
        enum class Kind { None, Control, Press, Wait, WaitFor, Tap, Drag, Key, Axis, Hold, Stick, Show, Picture, Quit };
        Kind kind = Kind::None;
        int control = 0;        // Control: its number (1 or more)
        bool hasValue = false;  // Control: a value follows the number
        std::string text;       // Control: the value; Press: the label; WaitFor: the text; Key, Axis,
                                // Hold, Stick: the name; Picture: the file
        double seconds = 0;     // Wait, WaitFor (its limit), Hold
        float x = 0, y = 0;     // Tap, Drag (from), Stick; Axis: x is the value
        float x2 = 0, y2 = 0;   // Drag (to)
    };

    struct Reading {
        Command command;
        std::string refusal;  // not empty: the line is refused, with this message
        bool Refused() const { return !refusal.empty(); }
    };

    // The screen's size in pixels bounds the points of tap and drag.
    CommandReader(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

    Reading Read(const std::string& line) const;

    // The line as it may be shown or logged: the value typed into a secret field masked, one
    // '*' per character typed, as the field itself shows it.
    static std::string Masked(const Command& command);

private:
    int width_, height_;
};
