/*
 * Walks the text once, handling ASCII directly and decoding higher bytes as UTF-8, and copies or
 * escapes what it finds. An ill-formed sequence costs only its first byte: that byte is escaped
 * and decoding resumes at the next, so good text after it survives.
 */
#include "member-server/LogText.h"

#include <cstdint>
#include <cstdio>

namespace member {
namespace {

void AppendHexByte(std::string& out, unsigned char byte) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", byte);
    out += buf;
}

void AppendCodePoint(std::string& out, std::uint32_t cp) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
    out += buf;
}

// Length of the well-formed UTF-8 sequence at `at` and its code point; 0 when ill-formed.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t min = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only code points past
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 80 AE gives 0x2, then 0x80, then 0x202E.
        cp = (cp << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 AF decodes to 0x2F, which is below 0x800.
    // Surrogates are no characters in UTF-8 either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool IsHiddenFormat(std::uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) ||      // C1 controls (CSI, OSC ...)
           (cp >= 0x202A && cp <= 0x202E) ||  // bidirectional embeddings and overrides
           (cp >= 0x2066 && cp <= 0x2069) ||  // bidirectional isolates
           cp == 0x200E || cp == 0x200F || cp == 0x061C;
}

}  // namespace

std::string LogText::Visible(std::string_view text, std::size_t maxBytes) {
    // The limit counts received bytes; escapes can make the result up to four times as long. A
    // character split by the cut shows as byte escapes.
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size() + 16);
    std::size_t at = 0;
    while (at < shown.size()) {
        const auto c = static_cast<unsigned char>(shown[at]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) {
                AppendHexByte(out, c);
            } else if (c == '\\') {
                // Doubling keeps a received backslash followed by x1b distinct from the escape
                // written for a real control byte.
                out += "\\\\";
            } else {
                out += static_cast<char>(c);
            }
            ++at;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t length = DecodeUtf8(shown, at, cp);
        if (length == 0) {
            AppendHexByte(out, c);
            ++at;
        } else {
            if (IsHiddenFormat(cp))
                AppendCodePoint(out, cp);
            else
                out.append(shown.substr(at, length));
            at += length;
        }
    }
    // A text of 300 bytes under a limit of 256 ends in "... (300 bytes)".
    if (text.size() > shown.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace member
