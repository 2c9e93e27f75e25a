#pragma once
// The tests' reader of EEG record files: the file's Base64 text deciphered with the key text,
// the record's JSON with its seven text fields, and the EEG data split into its blocks.
//
// The EEG data is blocks joined by CR LF, each block
//   "A " PointA CR LF  samples  CR LF  "B " PointB CR LF  samples
// with the samples of a channel joined by "," and each written with exactly five decimals.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RecordFileReader {
public:
    struct Block {
        long long pointA = 0;
        std::vector<std::string> ch1;  // the samples as written
        long long pointB = 0;
        std::vector<std::string> ch2;
        bool operator==(const Block&) const = default;
    };
    struct Record {
        std::string equipmentName, startTime, endTime, channelNumber, samplingRate, totalSample;
        std::vector<Block> blocks;
        bool operator==(const Record&) const = default;

        // The number of "Total Sample: N"; no value when the field reads otherwise.
        std::optional<long long> TotalSampleCount() const;
        // Channel-1 samples over all blocks.
        std::size_t SampleCount() const;
        // The EEG data text the blocks stand for.
        std::string EegData() const;
    };

    // No value, with the reason in `problem`, when the text is no record file made with the key,
    // its JSON is no object of the seven text fields, or its EEG data is no sequence of blocks.
    static std::optional<Record> Read(std::string_view fileText, const std::string& keyText,
                                      std::string* problem = nullptr);
    static std::optional<Record> ReadFile(const std::filesystem::path& file, const std::string& keyText,
                                          std::string* problem = nullptr);
    // The record's JSON text alone (as deciphered).
    static std::optional<Record> ReadJson(std::string_view json, std::string* problem = nullptr);
    // The EEG data alone.
    static std::optional<std::vector<Block>> ReadBlocks(std::string_view eegData, std::string* problem = nullptr);
};
