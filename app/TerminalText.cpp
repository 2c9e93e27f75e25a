/*
 * Turns arbitrary bytes into text a terminal can show, and measures or shortens text by characters
 * or columns. All four public methods walk the string through one strict UTF-8 decoder and step a
 * single byte past anything malformed, so each walk moves on and ends. Width and Clip share the
 * same column rule, so a clipped text measures no more than the columns it was given, if that is
 * not negative.
 */
#include "TerminalText.h"

#include <locale.h>
#include <wchar.h>

#include <cstdint>
#include <cstdio>

namespace {

// One UTF-8 character at `at`: its code point and length; length 0 for a byte that does not
// begin a well-formed character (overlong forms and surrogates included).
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

// `at` must be inside the string. The bytes E2 82 AC give 0x20AC with length 3.
Decoded Decode(const std::string& s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return {b0, 1};
    std::size_t n = 0;
    char32_t code = 0, least = 0;
    if ((b0 & 0xE0) == 0xC0) n = 2, code = b0 & 0x1F, least = 0x80;
    else if ((b0 & 0xF0) == 0xE0) n = 3, code = b0 & 0x0F, least = 0x800;
    else if ((b0 & 0xF8) == 0xF0) n = 4, code = b0 & 0x07, least = 0x10000;
    else return {};
    if (at + n > s.size()) return {};
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char b = byte(at + i);
        if ((b & 0xC0) != 0x80) return {};
        code = (code << 6) | (b & 0x3F);
    }
    // `least` is the smallest code that needs n bytes: C0 80 decodes to 0, below 0x80, and is
    // refused.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, n};
}

// Widths as a UTF-8 terminal shows them, whatever the program's own locale.
int CodeWidth(char32_t code) {
    // Created once and kept for the whole run; if it cannot be created, every character counts as
    // one column.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (code < 0x80) return 1;
    if (!utf8) return 1;
    // uselocale changes the calling thread's locale, so the previous one is put back right after
    // the lookup.
    const locale_t before = uselocale(utf8);
    const int w = wcwidth(static_cast<wchar_t>(code));
    uselocale(before);
    // wcwidth gives -1 for characters it holds unprintable, which would shrink the sum; 0 stays,
    // as for combining marks.
    return w < 0 ? 1 : w;
}

}  // namespace

std::string TerminalText::Visible(const std::string& text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = Decode(text, i);
        char buffer[16];
        if (d.length == 0) {
            std::snprintf(buffer, sizeof buffer, "<\\x%02X>", static_cast<unsigned char>(text[i]));
            out += buffer;
            // Only the one byte is consumed, so a good character right after a broken sequence is
            // still found.
            ++i;
            continue;
        }
        if (d.code == '\n' && keepLineBreaks) {
            out += '\n';
        } else if (d.code < 0x20) {
            out += '^';
            // Adding 0x40 gives the caret letter: tab, 0x09, becomes 0x49, "^I".
            out += static_cast<char>(d.code + 0x40);
        } else if (d.code == 0x7F) {
            out += "^?";
        } else if (d.code >= 0x80 && d.code < 0xA0) {
            std::snprintf(buffer, sizeof buffer, "<U+%04X>", static_cast<unsigned>(d.code));
            out += buffer;
        } else {
            out.append(text, i, d.length);
        }
        i += d.length;
    }
    return out;
}

// The limit counts characters but the note counts bytes left out, and the note itself comes on top
// of the limit.
std::string TerminalText::Cut(const std::string& text, std::size_t most) {
    std::size_t characters = 0, at = 0;
    while (at < text.size() && characters < most) {
        const Decoded d = Decode(text, at);
        at += d.length ? d.length : 1;
        ++characters;
    }
    if (at >= text.size()) return text;
    return text.substr(0, at) + "... (" + std::to_string(text.size() - at) + " more bytes)";
}

// A malformed byte counts as one column here, though Visible writes it as six characters, so
// measure the text after Visible.
int TerminalText::Width(const std::string& text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = Decode(text, i);
        width += d.length ? CodeWidth(d.code) : 1;
        i += d.length ? d.length : 1;
    }
    return width;
}

std::string TerminalText::Clip(const std::string& text, int columns) {
    int width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const Decoded d = Decode(text, i);
        const int w = d.length ? CodeWidth(d.code) : 1;
        // A wide character is never split: two of them clipped to 3 columns leave one, 2 columns
        // wide.
        if (width + w > columns) break;
        width += w;
        i += d.length ? d.length : 1;
    }
    return text.substr(0, i);
}
