#pragma once
// The program for a person at a terminal: the screen drawn in place with ncurses (laid out by
// ScreenLayout), redrawn where it stands whenever it changes, with a status line, the touch
// list, the program's notes, the answer of the last command and a prompt. Keys: typed text and
// Backspace edit the line, Return carries it out, PgUp and PgDn scroll a long screen, Ctrl-C or
// Ctrl-D on an empty line quit. A secret is typed with stars in its place.
#include <deque>
#include <string>

#include "Console.h"
#include "ScreenLayout.h"

class CursesConsole : public Console {
public:
    // True when both ends are a terminal that can be drawn on.
    static bool Usable();

    explicit CursesConsole(bool fast);
    // False when the terminal could not be drawn on (then nothing is shown).
    bool Ready() const { return screen_ != nullptr; }
    ~CursesConsole() override;
    CursesConsole(const CursesConsole&) = delete;
    CursesConsole& operator=(const CursesConsole&) = delete;

    void ShowScreen(const std::string& screen, bool force) override;
    void Echo(const std::string& line) override;
    void Answer(const std::string& text) override;
    void Note(const std::string& text) override;
    void Status(const std::string& text) override;
    void Pump() override;
    std::optional<std::string> NextLine(double seconds) override;
    bool Closed() const override { return closed_; }
    bool AskSecret(const std::string& prompt) override;

private:
    void Draw();
    // Takes one key; true when a line is complete.
    void Key(int kind, unsigned key);

    bool fast_;
    void* screen_ = nullptr;  // the ncurses screen
    ScreenLayout::Content content_;
    std::string command_;  // the last command, as shown
    std::string typing_;
    bool secret_ = false;
    std::string secretPrompt_;
    std::deque<std::string> lines_;
    bool closed_ = false;
    bool dirty_ = true;
};
