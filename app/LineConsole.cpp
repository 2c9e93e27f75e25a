/*
 * Prints text to a stream and takes command lines from one of three sources: a script file, a
 * queue filled by a reader thread, or none. Which of script_ and typed_ is set decides how
 * NextLine, Closed and AskSecret behave. The thread and the console share only the queue, guarded
 * by its mutex. AskSecret switches the terminal's echo off; NextLine switches it on again when it
 * takes a line from the queue, and so does the destructor.
 */
#include "LineConsole.h"

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <istream>
#include <ostream>
#include <thread>

#include "TerminalText.h"

std::unique_ptr<LineConsole> LineConsole::FromScript(const std::string& file, std::ostream& out) {
    std::unique_ptr<LineConsole> c(new LineConsole(out));
    c->script_ = std::make_unique<std::ifstream>(file);
    return c;
}

std::unique_ptr<LineConsole> LineConsole::FromStream(std::istream& in, std::ostream& out, bool inIsTerminal) {
    std::unique_ptr<LineConsole> c(new LineConsole(out));
    c->inIsTerminal_ = inIsTerminal;
    c->typed_ = std::make_shared<Typed>();
    // The thread may outlive the console (it waits in a read that cannot be broken off): it
    // shares only the queue.
    std::thread([typed = c->typed_, &in] {
        std::string line;
        // getline waits outside the lock, so the console can use the queue meanwhile. The stream
        // is held by reference and must live as long as the thread reads.
        while (std::getline(in, line)) {
            std::lock_guard<std::mutex> lock(typed->mutex);
            typed->lines.push_back(line);
            typed->arrived.notify_all();
        }
        std::lock_guard<std::mutex> lock(typed->mutex);
        typed->closed = true;
        typed->arrived.notify_all();
    }).detach();
    return c;
}

std::unique_ptr<LineConsole> LineConsole::OutputOnly(std::ostream& out) {
    return std::unique_ptr<LineConsole>(new LineConsole(out));
}

struct LineConsole::QuietTerminal {
    termios before{};
};

LineConsole::~LineConsole() { EchoBack(); }

void LineConsole::EchoBack() {
    // TCSAFLUSH also throws away input that has arrived but has not been read.
    if (quiet_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet_->before);
    quiet_.reset();
}

void LineConsole::Write(const std::string& text) { out_ << TerminalText::Visible(text) << std::flush; }

void LineConsole::ShowScreen(const std::string& screen, bool force) {
    if (!force && screen == lastScreen_) return;
    lastScreen_ = screen;
    Write(screen);
}

void LineConsole::Echo(const std::string& line) {
    if (script_) Write("> " + TerminalText::Visible(line, false) + "\n");
}

void LineConsole::Answer(const std::string& text) {
    if (!text.empty()) Write(TerminalText::Visible(text, false) + "\n");
}

void LineConsole::Note(const std::string& text) { Write(TerminalText::Visible(text, false) + "\n"); }

std::optional<std::string> LineConsole::NextLine(double seconds) {
    if (script_) {
        std::string line;
        while (std::getline(*script_, line)) {
            const auto b = line.find_first_not_of(" \t\r");
            if (b == std::string::npos || line[b] == '#') continue;
            return line;
        }
        return std::nullopt;
    }
    if (!typed_) return std::nullopt;
    std::unique_lock<std::mutex> lock(typed_->mutex);
    // The test guards against wake-ups without cause and finds lines that came before the wait; 0
    // seconds just looks. Lines left in the queue are still handed out after the input has closed.
    typed_->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return !typed_->lines.empty() || typed_->closed; });
    if (typed_->lines.empty()) return std::nullopt;
    std::string line = std::move(typed_->lines.front());
    typed_->lines.pop_front();
    lock.unlock();
    EchoBack();  // a secret was asked for: it has been typed
    return line;
}

bool LineConsole::Closed() const {
    // The stream turns false once a read finds no line, so this becomes true after NextLine has
    // come back empty, not with the last line.
    if (script_) return !*script_;
    if (!typed_) return true;
    std::lock_guard<std::mutex> lock(typed_->mutex);
    return typed_->closed && typed_->lines.empty();
}

bool LineConsole::AskSecret(const std::string& prompt) {
    if (!typed_ || !inIsTerminal_) return false;
    auto quiet = std::make_shared<QuietTerminal>();
    if (::tcgetattr(STDIN_FILENO, &quiet->before) != 0) return false;
    termios off = quiet->before;
    off.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // The newline that ends the secret is still shown, so the next output starts on a new line.
    off.c_lflag |= ECHONL;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &off) != 0) return false;
    // Kept only once the echo has been switched off, so EchoBack has nothing to undo after a
    // failure.
    quiet_ = quiet;
    Write(prompt);
    return true;
}
