#pragma once
// The program's line output, for pipes, scripts and the tests: every screen that changed is
// printed whole, answers and notes on lines of their own. Commands come from a script file
// (each echoed as "> LINE" before it runs) or from an input stream read on a thread of its own.
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>

#include "Console.h"

class LineConsole : public Console {
public:
    // Commands from the script file (check Readable()).
    static std::unique_ptr<LineConsole> FromScript(const std::string& file, std::ostream& out);
    // Commands typed on `in` (usually the standard input; its echo can be turned off for a
    // secret when it is a terminal).
    static std::unique_ptr<LineConsole> FromStream(std::istream& in, std::ostream& out, bool inIsTerminal);
    // Output only: no commands come (the runner's console before it runs).
    static std::unique_ptr<LineConsole> OutputOnly(std::ostream& out);
    ~LineConsole() override;

    bool Readable() const { return !script_ || static_cast<bool>(*script_); }

    void ShowScreen(const std::string& screen, bool force) override;
    void Echo(const std::string& line) override;
    void Answer(const std::string& text) override;
    void Note(const std::string& text) override;
    std::optional<std::string> NextLine(double seconds) override;
    bool Closed() const override;
    bool AskSecret(const std::string& prompt) override;
    bool Scripted() const override { return script_ != nullptr; }

private:
    explicit LineConsole(std::ostream& out) : out_(out) {}
    void Write(const std::string& text);

    std::ostream& out_;
    std::string lastScreen_;
    std::unique_ptr<std::ifstream> script_;
    bool inIsTerminal_ = false;
    // The terminal's settings while its echo is off for a secret.
    struct QuietTerminal;
    std::shared_ptr<QuietTerminal> quiet_;
    void EchoBack();
    // Lines read by the reader thread.
    struct Typed {
        std::mutex mutex;
        std::condition_variable arrived;
        std::deque<std::string> lines;
        bool closed = false;
    };
    std::shared_ptr<Typed> typed_;
};
