/*
 * Turns one line of text into a tagged command record or a refusal message. Read trims the line,
 * splits off the first word as the verb, keeps the remainder both whole and cut into words, and
 * lets the branch for that verb check its arguments and fill its fields. The outcome is a filled
 * command, a refusal, or, for blank lines and notes, a reading of kind None that is not refused.
 * Masked works the other way and turns a control command back into a line with its value hidden.
 */
#include "CommandReader.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Command = CommandReader::Command;
using Reading = CommandReader::Reading;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && Blank(s[b])) ++b;
    while (e > b && Blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && Blank(s[i])) ++i;
        std::size_t b = i;
        while (i < s.size() && !Blank(s[i])) ++i;
        if (i > b) words.push_back(s.substr(b, i - b));
    }
    return words;
}

// A finite number written whole ("1.5", "-3"; not "1x", "nan" or "inf").
bool Number(const std::string& word, double& value) {
    // from_chars takes no leading plus, so one is stepped over. It may also stop early or read
    // "inf", hence the tests for the end and for a finite result. A refused word such as "1x" can
    // still have set value to 1, so callers use value only after true.
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (begin != end && *begin == '+') ++begin;
    auto [at, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && at == end && std::isfinite(value);
}

// A stick's or an axis's value: any number, held to -1 .. 1 as the stick holds it (so that a
// number beyond a float's range never becomes an infinity).
bool UnitNumber(const std::string& word, double& value) {
    if (!Number(word, value)) return false;
    value = std::clamp(value, -1.0, 1.0);
    return true;
}

// A control's number: digits only, 1 or more.
bool ControlNumber(const std::string& word, int& value) {
    // Six digits at most keep stoi within an int: 999999 is the largest number, and a longer word
    // is refused even if it starts with zeros. "007" gives 7, "0" is refused.
    if (word.empty() || word.size() > 6) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    value = std::stoi(word);
    return value >= 1;
}

Reading Refuse(std::string message) {
    // The command stays of kind None. The message must not be empty, since Refused() tests just
    // that.
    Reading r;
    r.refusal = std::move(message);
    return r;
}

Reading Accept(Command c) {
    Reading r;
    r.command = std::move(c);
    return r;
}

}  // namespace

CommandReader::Reading CommandReader::Read(const std::string& raw) const {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return {};
    const std::size_t space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    // The line is trimmed, so a blank found here has something after it, and rest is empty only
    // when the verb stands alone.
    const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
    const std::vector<std::string> args = Words(rest);
    Command c;

    if (verb[0] >= '0' && verb[0] <= '9') {
        if (!ControlNumber(verb, c.control)) return Refuse("unknown command: " + verb + " (a control's number is 1 or more)");
        c.kind = Command::Kind::Control;
        // Tells "5" (no value) from "5 abc". Blanks inside the value are kept, as it comes from
        // rest and not from args.
        c.hasValue = space != std::string::npos;
        c.text = rest;
        return Accept(c);
    }
    if (verb == "quit" || verb == "show") {
        if (!args.empty()) return Refuse(verb + " takes nothing after it");
        c.kind = verb == "quit" ? Command::Kind::Quit : Command::Kind::Show;
        return Accept(c);
    }
    if (verb == "picture") {
        if (rest.empty()) return Refuse("picture FILE");
        c.kind = Command::Kind::Picture;
        c.text = rest;
        return Accept(c);
    }
    if (verb == "press") {
        if (rest.empty()) return Refuse("press LABEL");
        c.kind = Command::Kind::Press;
        c.text = rest;
        return Accept(c);
    }
    if (verb == "wait") {
        double s = 0;
        // The count is tested first, so args[0] exists when it is parsed. Zero is a valid wait;
        // the upper limit is 86400.
        if (args.size() != 1 || !Number(args[0], s) || s < 0 || s > kLongestWait)
            return Refuse("wait SECONDS (a number of seconds, 0 or more)");
        c.kind = Command::Kind::Wait;
        c.seconds = s;
        return Accept(c);
    }
    if (verb == "waitfor") {
        static const char* kForm = "waitfor TEXT, or waitfor \"TEXT\" SECONDS";
        c.kind = Command::Kind::WaitFor;
        c.seconds = kDefaultWaitForLimit;
        if (!rest.empty() && rest[0] == '"') {
            // The quoted form ends at the second quote; there is no escape for a quote inside.
            // With waitfor "Level 2" 5 the text is Level 2 and the limit 5 seconds; without the
            // quotes the text is Level 2 5 and the limit stays 600.
            const std::size_t close = rest.find('"', 1);
            if (close == std::string::npos) return Refuse(kForm);
            c.text = rest.substr(1, close - 1);
            const std::vector<std::string> after = Words(rest.substr(close + 1));
            if (after.size() > 1) return Refuse(kForm);
            if (after.size() == 1) {
                double s = 0;
                if (!Number(after[0], s) || s < 0 || s > kLongestWait) return Refuse(kForm);
                c.seconds = s;
            }
        } else {
            c.text = rest;
        }
        if (c.text.empty()) return Refuse(kForm);
        return Accept(c);
    }
    if (verb == "tap" || verb == "drag") {
        const bool drag = verb == "drag";
        const std::string form = std::string(drag ? "drag X1 Y1 X2 Y2" : "tap X Y") + " (pixels: x 0.." +
                                 std::to_string(width_ - 1) + " to the right, y 0.." + std::to_string(height_ - 1) +
                                 " upwards)";
        if (args.size() != (drag ? 4u : 2u)) return Refuse(form);
        double v[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (!Number(args[i], v[i])) return Refuse(form);
            // Even positions are x, odd ones y. The bound itself is outside: on a screen 800 wide
            // 799.5 passes and 800 is refused.
            const int bound = i % 2 == 0 ? width_ : height_;
            if (v[i] < 0 || v[i] >= bound) return Refuse(form);
        }
        c.kind = drag ? Command::Kind::Drag : Command::Kind::Tap;
        c.x = static_cast<float>(v[0]);
        c.y = static_cast<float>(v[1]);
        c.x2 = static_cast<float>(v[2]);
        c.y2 = static_cast<float>(v[3]);
        return Accept(c);
    }
    if (verb == "key") {
        static const std::set<std::string> kKeys = {"space", "escape", "return", "tab", "up", "down", "left", "right",
                                                    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        if (args.empty()) return Refuse("key NAME (space, escape, return, tab, up, down, left, right, 0 to 9)");
        if (args.size() != 1 || !kKeys.count(args[0])) return Refuse("unknown key: " + rest);
        c.kind = Command::Kind::Key;
        c.text = args[0];
        return Accept(c);
    }
    if (verb == "axis") {
        double v = 0;
        if (args.size() != 2 || !UnitNumber(args[1], v)) return Refuse("axis NAME VALUE");
        c.kind = Command::Kind::Axis;
        c.text = args[0];
        c.x = static_cast<float>(v);
        return Accept(c);
    }
    if (verb == "hold") {
        double s = 0;
        if (args.size() != 2 || !Number(args[1], s) || s < 0 || s > 3600) return Refuse("hold NAME SECONDS");
        c.kind = Command::Kind::Hold;
        c.text = args[0];
        c.seconds = s;
        return Accept(c);
    }
    if (verb == "stick") {
        double x = 0, y = 0;
        // Both values are clamped, so "stick Move 2 -0.5" gives (1, -0.5). The name has to be a
        // single word.
        if (args.size() != 3 || !UnitNumber(args[1], x) || !UnitNumber(args[2], y))
            return Refuse("stick NAME X Y");
        c.kind = Command::Kind::Stick;
        c.text = args[0];
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        return Accept(c);
    }
    return Refuse("unknown command: " + verb);
}

std::string CommandReader::Masked(const Command& command) {
    std::size_t characters = 0;
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so the two bytes of "é"
    // give one star. Control 5 with the text "aé" becomes "5 **".
    for (unsigned char ch : command.text)
        if ((ch & 0xC0) != 0x80) ++characters;
    return std::to_string(command.control) + " " + std::string(characters, '*');
}
