/*
 * Builds the record's JSON text in one forward pass. A table pairs each member name with a pointer
 * to its text, and names and values alike go through the escaping helper into one output string.
 * The order of the table is the order in the output.
 */
#include "core/KVD.h"

#include <string_view>

namespace {

// Appends `text` as a JSON string, copying runs that need no escape in one piece.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and get
        // taken for control characters; they are copied as they are.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0x0F];
                break;
        }
    }
    // The run after the last escape. If the text ended with an escaped character, runStart equals
    // the size and nothing is added.
    out.append(text, runStart, std::string_view::npos);
    out += '"';
}

}  // namespace

std::string KVD::ToJson() const {
    const std::pair<const char*, const std::string*> members[] = {
        {"EquipmentName", &EquipmentName}, {"StartTime", &StartTime},
        {"EndTime", &EndTime},             {"ChannelNumber", &ChannelNumber},
        {"SamplingRate", &SamplingRate},   {"TotalSample", &TotalSample},
        {"EEGData", &EEGData}};
    std::size_t size = 2;
    // Four quotes, a colon and a comma make the 6 per member; the 2 above is for the braces.
    for (const auto& [name, value] : members) size += std::string_view(name).size() + value->size() + 6;
    std::string out;
    // The samples need no escapes; only the CR LF between lines grow by two characters each.
    out.reserve(size + size / 64);
    out += '{';
    bool first = true;
    for (const auto& [name, value] : members) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, name);
        out += ':';
        AppendJsonString(out, *value);
    }
    out += '}';
    return out;
}
