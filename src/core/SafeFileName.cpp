/*
 * Replaces single bytes in a copy, so "a/b" becomes "a_b"; bytes from 0x80 up, as in UTF-8 text,
 * stay.
 */
#include "core/SafeFileName.h"

std::string SafeFileName(const std::string& part) {
    std::string out = part;
    for (char& ch : out) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) ch = '_';
    }
    if (out.empty() || out == "." || out == "..") return "_";
    return out;
}
