#include "core/KVD.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// True when one of the eight bytes of `w` is a control character, a quote or a backslash.
constexpr bool NeedsEscape(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const std::uint64_t quote = w ^ (ones * '"'), backslash = w ^ (ones * '\\');
    const std::uint64_t control = (w - ones * 0x20) & ~w;  // a byte below 0x20
    const std::uint64_t isQuote = (quote - ones) & ~quote, isBackslash = (backslash - ones) & ~backslash;
    return ((control | isQuote | isBackslash) & highs) != 0;
}

// Writes `text` as a JSON string, handing runs that need no escape over in one piece.
void WriteJsonString(const KVD::Sink& sink, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    sink("\"");
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Eight plain characters at a time while none of them needs an escape.
        while (i + 8 <= text.size()) {
            std::uint64_t w;
            std::memcpy(&w, text.data() + i, sizeof w);
            if (NeedsEscape(w)) break;
            i += 8;
        }
        if (i >= text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        if (i > runStart) sink(text.substr(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
            case '"': sink("\\\""); break;
            case '\\': sink("\\\\"); break;
            case '\b': sink("\\b"); break;
            case '\f': sink("\\f"); break;
            case '\n': sink("\\n"); break;
            case '\r': sink("\\r"); break;
            case '\t': sink("\\t"); break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0x0F]};
                sink(std::string_view(escape, sizeof escape));
                break;
            }
        }
    }
    if (runStart < text.size()) sink(text.substr(runStart));
    sink("\"");
}

}  // namespace

std::size_t KVD::JsonSizeHint() const {
    std::size_t size = 2;
    for (const std::string* value : {&EquipmentName, &StartTime, &EndTime, &ChannelNumber, &SamplingRate,
                                     &TotalSample, &EEGData})
        size += value->size() + 24;
    // The samples need no escapes; only the CR LF between lines grow by two characters each.
    return size + size / 64;
}

void KVD::WriteJson(const Sink& sink) const {
    const std::pair<const char*, const std::string*> members[] = {
        {"EquipmentName", &EquipmentName}, {"StartTime", &StartTime},
        {"EndTime", &EndTime},             {"ChannelNumber", &ChannelNumber},
        {"SamplingRate", &SamplingRate},   {"TotalSample", &TotalSample},
        {"EEGData", &EEGData}};
    sink("{");
    bool first = true;
    for (const auto& [name, value] : members) {
        if (!first) sink(",");
        first = false;
        WriteJsonString(sink, name);
        sink(":");
        WriteJsonString(sink, *value);
    }
    sink("}");
}

std::string KVD::ToJson() const {
    std::string out;
    out.reserve(JsonSizeHint());
    WriteJson([&out](std::string_view piece) { out += piece; });
    return out;
}
