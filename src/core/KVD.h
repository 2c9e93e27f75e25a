#pragma once
// The EEG record of one training as it goes into its file: seven texts, serialised as one
// compact JSON object whose members stand in this order.
#include <functional>
#include <string>
#include <string_view>

struct KVD {
    std::string EquipmentName;
    std::string StartTime;
    std::string EndTime;
    std::string ChannelNumber;
    std::string SamplingRate;
    std::string TotalSample;
    std::string EEGData;

    // {"EquipmentName":"...",...,"EEGData":"..."}: no blanks between tokens, strings escaped as
    // JSON requires (quotes, backslashes and control characters; CR and LF as \r and \n).
    std::string ToJson() const;

    // The same text handed to `sink` in pieces, in order (runs of plain text and escapes).
    using Sink = std::function<void(std::string_view)>;
    void WriteJson(const Sink& sink) const;
};
