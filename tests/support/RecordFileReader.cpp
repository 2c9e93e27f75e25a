/*
 * Turns an enciphered record file into a Record in stages that can also be entered singly:
 * ReadFile loads the bytes, Read deciphers them, ReadJson picks out the text fields and ReadBlocks
 * cuts the EEG text into blocks. A stage that fails returns no value, and its reason travels out
 * through the `problem` pointer that the outer stages pass down. The helpers in the unnamed
 * namespace each judge one line or one sample and report nothing themselves; ReadBlocks puts their
 * failures into words. EegData() goes the other way and rebuilds the text from the blocks.
 */
#include "support/RecordFileReader.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/CryptManager.h"
#include "platform/json/JsonReader.h"

namespace {

// T cannot be deduced from the arguments, so callers name it. A null `problem` just drops the
// reason.
template <class T>
std::optional<T> Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

std::optional<long long> Digits(std::string_view text) {
    // from_chars would itself take a '-', so signs are refused here first.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses overflow through `ec` and trailing text through `end`: "12x" stops at the 'x'.
    // Leading zeros pass, so "007" gives 7.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "-?digits.ddddd"
bool IsSample(std::string_view s) {
    // Drops one minus only; in "--1.00000" the second is refused by the digit loop.
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    const auto point = s.find('.');
    // "12.34567" passes with 8 - 2 - 1 = 5. The npos test is needed because the unsigned sum would
    // wrap: "12345" without a point would also come to 5.
    if (point == std::string_view::npos || point == 0 || s.size() - point - 1 != 5) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != point && (s[i] < '0' || s[i] > '9')) return false;
    return true;
}

// An empty line or a trailing comma leaves an empty sample, which IsSample refuses, so a returned
// list has at least one entry.
std::optional<std::vector<std::string>> Samples(std::string_view line) {
    std::vector<std::string> out;
    for (;;) {
        const auto comma = line.find(',');
        const std::string_view sample = line.substr(0, comma);
        if (!IsSample(sample)) return std::nullopt;
        out.emplace_back(sample);
        if (comma == std::string_view::npos) return out;
        line.remove_prefix(comma + 1);
    }
}

std::optional<long long> Point(std::string_view line, char channel) {
    if (line.size() < 3 || line[0] != channel || line[1] != ' ') return std::nullopt;
    return Digits(line.substr(2));
}

}  // namespace

std::optional<long long> RecordFileReader::Record::TotalSampleCount() const {
    constexpr std::string_view kPrefix = "Total Sample: ";
    // A text shorter than the prefix compares unequal here, so the second substr never starts past
    // the end, where it would throw.
    if (std::string_view(totalSample).substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    return Digits(std::string_view(totalSample).substr(kPrefix.size()));
}

// Channel 2 is not counted, and ReadBlocks does not require both channels to be equally long.
std::size_t RecordFileReader::Record::SampleCount() const {
    std::size_t n = 0;
    for (const Block& b : blocks) n += b.ch1.size();
    return n;
}

// Writes no CR LF after the last block, as ReadBlocks would refuse it. Samples come back as
// written, but a point read as "007" comes back as "7".
std::string RecordFileReader::Record::EegData() const {
    auto join = [](const std::vector<std::string>& samples) {
        std::string out;
        for (std::size_t i = 0; i < samples.size(); ++i) out += (i ? "," : "") + samples[i];
        return out;
    };
    std::string out;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (i) out += "\r\n";
        out += "A " + std::to_string(b.pointA) + "\r\n" + join(b.ch1) + "\r\nB " + std::to_string(b.pointB) + "\r\n" +
               join(b.ch2);
    }
    return out;
}

std::optional<std::vector<RecordFileReader::Block>> RecordFileReader::ReadBlocks(std::string_view eegData,
                                                                                  std::string* problem) {
    std::vector<Block> blocks;
    // Without this, empty text would count as one empty line and fail the whole-block check
    // instead of giving zero blocks.
    if (eegData.empty()) return blocks;
    std::vector<std::string_view> lines;
    for (;;) {
        const auto end = eegData.find("\r\n");
        lines.push_back(eegData.substr(0, end));
        if (end == std::string_view::npos) break;
        eegData.remove_prefix(end + 2);
    }
    // A closing CR LF adds an empty line: one block then has 5 lines, and 5 % 4 = 1 is refused.
    // Passing also keeps lines[i + 3] in range.
    if (lines.size() % 4 != 0) return Fail<std::vector<Block>>(problem, "the EEG data does not end with a whole block");
    for (std::size_t i = 0; i < lines.size(); i += 4) {
        const std::string where = "block " + std::to_string(i / 4 + 1);
        Block b;
        const auto a = Point(lines[i], 'A');
        auto ch1 = Samples(lines[i + 1]);
        const auto bp = Point(lines[i + 2], 'B');
        auto ch2 = Samples(lines[i + 3]);
        if (!a || !bp) return Fail<std::vector<Block>>(problem, where + ": no \"A n\" or \"B n\" line");
        if (!ch1 || !ch2) return Fail<std::vector<Block>>(problem, where + ": a sample that is not written with five decimals");
        b.pointA = *a;
        b.pointB = *bp;
        b.ch1 = std::move(*ch1);
        b.ch2 = std::move(*ch2);
        blocks.push_back(std::move(b));
    }
    return blocks;
}

std::optional<RecordFileReader::Record> RecordFileReader::ReadJson(std::string_view json, std::string* problem) {
    const auto doc = platform::JsonReader::Parse(json);
    if (!doc || !doc->is_object()) return Fail<Record>(problem, "the record is no JSON object");
    Record r;
    const std::pair<const char*, std::string*> fields[] = {
        {"EquipmentName", &r.equipmentName}, {"StartTime", &r.startTime},       {"EndTime", &r.endTime},
        {"ChannelNumber", &r.channelNumber}, {"SamplingRate", &r.samplingRate}, {"TotalSample", &r.totalSample}};
    for (const auto& [name, out] : fields) {
        const platform::Json* value = platform::JsonReader::Member(*doc, name);
        // A number in place of text counts as missing.
        if (!value || !value->is_string()) return Fail<Record>(problem, std::string("no text ") + name);
        *out = value->get<std::string>();
    }
    const platform::Json* eeg = platform::JsonReader::Member(*doc, "EEGData");
    if (!eeg || !eeg->is_string()) return Fail<Record>(problem, "no text EEGData");
    auto blocks = ReadBlocks(eeg->get_ref<const std::string&>(), problem);
    // ReadBlocks has already written the reason.
    if (!blocks) return std::nullopt;
    r.blocks = std::move(*blocks);
    return r;
}

std::optional<RecordFileReader::Record> RecordFileReader::Read(std::string_view fileText, const std::string& keyText,
                                                               std::string* problem) {
    const auto json = CryptManager::DecryptData(std::string(fileText), keyText);
    if (!json) return Fail<Record>(problem, "not a record file made with this key");
    return ReadJson(*json, problem);
}

std::optional<RecordFileReader::Record> RecordFileReader::ReadFile(const std::filesystem::path& file,
                                                                   const std::string& keyText, std::string* problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail<Record>(problem, "no file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Read(text.str(), keyText, problem);
}
