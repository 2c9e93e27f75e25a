#pragma once
// Where the terminal program shows the app and reads its commands: line output for pipes and
// scripts (LineConsole), a screen drawn in place for a person at a terminal (CursesConsole).
// Everything a console shows has passed TerminalText::Visible.
#include <optional>
#include <string>

class Console {
public:
    virtual ~Console() = default;

    // The scene's screen as it stands now: shown when it differs from the one shown last, or
    // always when `force`.
    virtual void ShowScreen(const std::string& screen, bool force) = 0;
    // The command line about to be carried out, secrets masked (a script's lines are echoed).
    virtual void Echo(const std::string& line) { (void)line; }
    // The answer of the last command; empty when it went through.
    virtual void Answer(const std::string& text) = 0;
    // A note of the program: a record file written, the server's answer, a page to open, an error.
    virtual void Note(const std::string& text) = 0;
    // The status line: the band's link, the last second's score, the clock.
    virtual void Status(const std::string& text) { (void)text; }

    // Keeps the input going while the program is busy; typed lines wait for NextLine.
    virtual void Pump() {}
    // The next command line, waiting up to `seconds` of the wall clock for one; nothing when
    // none came in that time or when the input has ended (Closed()).
    virtual std::optional<std::string> NextLine(double seconds) = 0;
    virtual bool Closed() const = 0;
    // Asks for a secret (a password): the next line NextLine gives is typed without being
    // shown. False when no person is there to ask.
    virtual bool AskSecret(const std::string& prompt) {
        (void)prompt;
        return false;
    }
    // True when the commands come from a script: one that cannot be carried out ends the run.
    virtual bool Scripted() const { return false; }
};
