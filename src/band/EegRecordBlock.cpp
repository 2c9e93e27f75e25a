#include "band/EegRecordBlock.h"

#include <algorithm>

#include "core/NumberFormat.h"

namespace {
void AppendSamples(std::string& out, std::span<const double> samples) {
    // Written in a scratch buffer with room for the longest short text of each sample, then
    // appended at once; a sample whose text is longer (never a filtered sample, but the format is
    // defined for every double) is appended on its own.
    constexpr std::size_t kEach = NumberFormat::kF5Max + 1;
    constexpr std::size_t kBatch = 256;
    char scratch[kBatch * kEach];
    for (std::size_t first = 0; first < samples.size(); first += kBatch) {
        const std::size_t last = std::min(samples.size(), first + kBatch);
        char* at = scratch;
        for (std::size_t i = first; i < last; ++i) {
            if (i != 0) *at++ = ',';
            if (char* end = NumberFormat::WriteF5(at, samples[i])) {
                at = end;
                continue;
            }
            out.append(scratch, static_cast<std::size_t>(at - scratch));
            at = scratch;
            NumberFormat::AppendF5(out, samples[i]);
        }
        out.append(scratch, static_cast<std::size_t>(at - scratch));
    }
}
}  // namespace

std::string EegRecordBlock::Text(int pointA, std::span<const double> ch1, int pointB, std::span<const double> ch2) {
    std::string out;
    out.reserve(32 + 13 * (ch1.size() + ch2.size()));
    out += "A ";
    out += std::to_string(pointA);
    out += "\r\n";
    AppendSamples(out, ch1);
    out += "\r\nB ";
    out += std::to_string(pointB);
    out += "\r\n";
    AppendSamples(out, ch2);
    return out;
}
