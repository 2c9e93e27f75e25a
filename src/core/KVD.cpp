#include "core/KVD.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Sixteen bytes, in an SSE2 or NEON register.
typedef unsigned char Bytes __attribute__((vector_size(16)));
typedef signed char Lanes __attribute__((vector_size(16)));
typedef std::uint64_t Words __attribute__((vector_size(16)));

// Lanes that need an escape: control characters, quotes and backslashes (all ones there).
inline Lanes EscapeLanes(Bytes b) { return (b < 0x20) | (b == '"') | (b == '\\'); }

inline bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// The length of the longest start of `text` that needs no escape: 64 bytes at a time, which
// covers the long runs of samples between line ends.
std::size_t PlainRun(std::string_view text) {
    const char* p = text.data();
    std::size_t i = 0;
    for (; i + 64 <= text.size(); i += 64) {
        Bytes b0, b1, b2, b3;
        std::memcpy(&b0, p + i, 16);
        std::memcpy(&b1, p + i + 16, 16);
        std::memcpy(&b2, p + i + 32, 16);
        std::memcpy(&b3, p + i + 48, 16);
        const Words any = std::bit_cast<Words>(EscapeLanes(b0) | EscapeLanes(b1) | EscapeLanes(b2) | EscapeLanes(b3));
        if ((any[0] | any[1]) != 0) break;
    }
    while (i < text.size() && !NeedsEscape(static_cast<unsigned char>(p[i]))) ++i;
    return i;
}

// Writes `text` as a JSON string, handing runs that need no escape over in one piece.
void WriteJsonString(const KVD::Sink& sink, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    sink("\"");
    while (!text.empty()) {
        const std::size_t run = PlainRun(text);
        if (run > 0) sink(text.substr(0, run));
        if (run == text.size()) break;
        const auto c = static_cast<unsigned char>(text[run]);
        text.remove_prefix(run + 1);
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
    sink("\"");
}

// A size the JSON text does not exceed when only line ends are escaped (the record's case).
std::size_t JsonSizeHint(const KVD& record) {
    std::size_t size = 2;
    for (const std::string* value : {&record.EquipmentName, &record.StartTime, &record.EndTime, &record.ChannelNumber,
                                     &record.SamplingRate, &record.TotalSample, &record.EEGData})
        size += value->size() + 24;
    // The samples need no escapes; only the CR LF between lines grow by two characters each.
    return size + size / 64;
}

}  // namespace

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
    out.reserve(JsonSizeHint(*this));
    WriteJson([&out](std::string_view piece) { out += piece; });
    return out;
}
