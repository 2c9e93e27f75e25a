/*
 * Runs an ncurses screen together with a small line editor. The setters store what they are given
 * in content_ and mark it dirty; Draw lays the whole content out again and paints it, but only
 * when something is dirty. Keys are read in Pump and NextLine, pass through Key into typing_, and
 * become an entry of lines_ on Return; NextLine hands these entries out in order. Without a screen
 * nothing is drawn or read, so Ready has to be asked after construction.
 */
#include "CursesConsole.h"

#include <ncursesw/curses.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Set in the signal handler and collected by Pump, because neither ncurses nor the queue may be
// touched from inside a handler.
std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

void AppendUtf8(std::string& s, unsigned code) {
    // U+20AC takes the third branch and gives the bytes E2, 82, AC. Codes from 0x110000 up add
    // nothing.
    if (code < 0x80) {
        s += static_cast<char>(code);
    } else if (code < 0x800) {
        s += static_cast<char>(0xC0 | (code >> 6));
        s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        s += static_cast<char>(0xE0 | (code >> 12));
        s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        s += static_cast<char>(0xF0 | (code >> 18));
        s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void EraseLastCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char last = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Continuation bytes go first; the byte that starts the character ends the loop, so "é"
        // loses both its bytes at one keypress.
        if ((last & 0xC0) != 0x80) break;
    }
}

}  // namespace

bool CursesConsole::Usable() {
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) return false;
    const char* term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

CursesConsole::CursesConsole(bool fast) : fast_(fast) {
    // Must come before newterm: ncurses takes the character encoding from the locale.
    std::setlocale(LC_CTYPE, "");
    // A terminal that ncurses does not know gives no screen (initscr would end the program).
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) return;
    set_term(static_cast<SCREEN*>(screen_));
    // Keys arrive without waiting for Return, yet Ctrl-C still raises SIGINT, which raw() would
    // prevent.
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    // Set after newterm, which installs a SIGINT handler of its own.
    std::signal(SIGINT, OnInterrupt);
    content_.prompt = "> ";
}

CursesConsole::~CursesConsole() {
    if (!screen_) return;
    endwin();
    delscreen(static_cast<SCREEN*>(screen_));
    std::signal(SIGINT, SIG_DFL);
}

void CursesConsole::ShowScreen(const std::string& screen, bool force) {
    if (!force && screen == content_.screen) return;
    content_.screen = screen;
    dirty_ = true;
    Draw();
}

void CursesConsole::Echo(const std::string& line) {
    command_ = line;
    content_.answer = "> " + line;
    dirty_ = true;
}

void CursesConsole::Answer(const std::string& text) {
    // After Echo("wait -1") an answer "too short" is shown as "> wait -1   too short"; with no
    // command stored the answer stands alone.
    content_.answer = command_.empty() ? text : "> " + command_ + (text.empty() ? "" : "   " + text);
    dirty_ = true;
    Draw();
}

void CursesConsole::Note(const std::string& text) {
    content_.notes.push_back(text);
    while (content_.notes.size() > ScreenLayout::kMostNotes) content_.notes.erase(content_.notes.begin());
    dirty_ = true;
    Draw();
}

void CursesConsole::Status(const std::string& text) {
    const std::string status = text + (fast_ ? "   (fast clock: time moves only with wait)" : "");
    // Compared with the suffix added, as content_.status holds it too. Nothing is drawn here; the
    // next Draw shows the change.
    if (status == content_.status) return;
    content_.status = status;
    dirty_ = true;
}

void CursesConsole::Draw() {
    if (!dirty_ || !screen_) return;
    dirty_ = false;
    int height = 0, width = 0;
    getmaxyx(stdscr, height, width);
    content_.input = typing_;
    if (secret_) {
        std::size_t characters = 0;
        for (unsigned char ch : typing_)
            if ((ch & 0xC0) != 0x80) ++characters;
        content_.input = std::string(characters, '*');
    }
    const std::string prompt = content_.prompt;
    if (secret_) content_.prompt = secretPrompt_;
    const ScreenLayout::Rows rows = ScreenLayout::Lay(content_, height, width);
    content_.prompt = prompt;
    // PgDn adds 10 without a limit, so the scroll that Lay returns replaces the requested one.
    content_.scroll = rows.scroll;
    for (int r = 0; r < height; ++r) {
        move(r, 0);
        if (r == rows.statusRow) attron(A_REVERSE);
        addstr(rows.rows[static_cast<std::size_t>(r)].c_str());
        clrtoeol();
        if (r == rows.statusRow) {
            // The whole status row in reverse.
            int y = 0, x = 0;
            getyx(stdscr, y, x);
            (void)y;
            for (int c = x; c < width; ++c) addch(' ');
            attroff(A_REVERSE);
        }
    }
    move(rows.cursorRow, rows.cursorColumn);
    refresh();
}

void CursesConsole::Key(int kind, unsigned key) {
    dirty_ = true;
    if (kind == KEY_CODE_YES) {
        switch (key) {
            case KEY_ENTER:
                break;
            case KEY_BACKSPACE:
                EraseLastCharacter(typing_);
                return;
            case KEY_PPAGE:
                content_.scroll = std::max(0, content_.scroll - 10);
                return;
            case KEY_NPAGE:
                content_.scroll += 10;
                return;
            default:
                return;  // KEY_RESIZE and others: a redraw
        }
    } else if (key == 127 || key == 8) {
        EraseLastCharacter(typing_);
        return;
    } else if (key == 4 && typing_.empty()) {  // Ctrl-D
        // While a secret is asked for, Ctrl-D answers with an empty line rather than with quit.
        lines_.push_back(secret_ ? "" : "quit");
        secret_ = false;
        return;
    } else if (key == 21) {  // Ctrl-U
        typing_.clear();
        return;
    } else if (key != '\r' && key != '\n') {
        if (key >= 0x20 || key == '\t') AppendUtf8(typing_, key == '\t' ? ' ' : key);
        return;
    }
    // Return: the line is complete.
    lines_.push_back(typing_);
    typing_.clear();
    // A secret is no command: the command that asked for it stays, so that its answer can still
    // appear beside it.
    if (!secret_) command_.clear();
    secret_ = false;
}

void CursesConsole::Pump() {
    if (!screen_) return;
    timeout(0);
    wint_t key = 0;
    int kind = 0;
    while ((kind = get_wch(&key)) != ERR) Key(kind, static_cast<unsigned>(key));
    // exchange clears the flag, so it is acted on once; the quit queues behind lines already
    // typed.
    if (g_interrupted.exchange(false)) lines_.push_back("quit");
    Draw();
}

std::optional<std::string> CursesConsole::NextLine(double seconds) {
    Pump();
    if (lines_.empty() && seconds > 0 && screen_) {
        // The test for seconds > 0 matters, as a negative timeout would block without end. Only
        // one key is waited for, so an ordinary key ends the wait early with no line, and the
        // caller has to ask again.
        timeout(static_cast<int>(seconds * 1000));
        wint_t key = 0;
        const int kind = get_wch(&key);
        if (kind != ERR) Key(kind, static_cast<unsigned>(key));
        Pump();
    }
    if (lines_.empty()) return std::nullopt;
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
}

bool CursesConsole::AskSecret(const std::string& prompt) {
    secret_ = true;
    secretPrompt_ = prompt;
    // A half-typed command must not become the start of the secret.
    typing_.clear();
    dirty_ = true;
    Draw();
    return true;
}
