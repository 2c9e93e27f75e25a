// EEG record files through the tests' record file reader, and records of any fields through the
// app's own record writer. The reader never takes a file it cannot read whole; a record it
// takes, written again by the app (its JSON, its cipher and its file), reads back the same, and
// the writer's JSON of any seven texts reads back as those texts.
//
// Input: one mode byte, then (mode even) a record file's text as it lies in the data folder, or
// (mode odd) the plain JSON text inside such a file, enciphered by the harness.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "band/EegRecordBlock.h"
#include "core/CryptManager.h"
#include "core/KVD.h"
#include "platform/crypto/Aes128Ecb.h"
#include "platform/crypto/Base64.h"
#include "platform/json/JsonReader.h"
#include "support/RecordFileReader.h"

namespace {

const std::string kKey = "Rk7Qw2Zp9XbL4mNc8VdT1sHy6GjE3uAo5KfW0iP";

std::string Encipher(std::string_view plain) {
    const auto cipher = platform::Aes128Ecb::Encrypt(std::string_view(kKey).substr(0, 16), plain);
    return cipher ? platform::Base64::Encode(*cipher.value) : std::string();
}

KVD ToKvd(const RecordFileReader::Record& r) {
    return KVD{r.equipmentName, r.startTime, r.endTime, r.channelNumber, r.samplingRate, r.totalSample, r.EegData()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto folder = fuzz::FreshApp();
    CryptManager::privateKey = kKey;

    const bool plain = (data[0] & 1) != 0;
    const std::string fileText = plain ? Encipher(body) : std::string(body);
    std::string problem;
    const auto record = RecordFileReader::Read(fileText, kKey, &problem);
    if (plain) {
        // The app's writer keeps any seven texts as they are.
        const auto doc = platform::JsonReader::Parse(body);
        if (doc && doc->is_object()) {
            auto text = [&](const char* key) {
                const auto* v = platform::JsonReader::Member(*doc, key);
                return v && v->is_string() ? v->get<std::string>() : std::string(key);
            };
            const KVD kvd{text("EquipmentName"), text("StartTime"),   text("EndTime"), text("ChannelNumber"),
                          text("SamplingRate"),  text("TotalSample"), text("EEGData")};
            const auto back = platform::JsonReader::Parse(kvd.ToJson());
            NT_FUZZ_CHECK(back && back->is_object() && back->size() == 7, "the record's JSON is not an object of seven");
            NT_FUZZ_CHECK((*back)["EquipmentName"] == kvd.EquipmentName && (*back)["StartTime"] == kvd.StartTime &&
                              (*back)["EndTime"] == kvd.EndTime && (*back)["ChannelNumber"] == kvd.ChannelNumber &&
                              (*back)["SamplingRate"] == kvd.SamplingRate && (*back)["TotalSample"] == kvd.TotalSample &&
                              (*back)["EEGData"] == kvd.EEGData,
                          "the record's JSON does not read back as its texts");
        }
    }
    if (!record) return 0;
    NT_FUZZ_CHECK(record->SampleCount() >= record->blocks.size(), "a block without samples");
    const auto path = (folder / "again.kvd").string();
    NT_FUZZ_CHECK(CryptManager::SaveKVDFile(ToKvd(*record), path), "a record could not be written again");
    const auto again = RecordFileReader::ReadFile(path, kKey, &problem);
    NT_FUZZ_CHECK(again && *again == *record, "a record written again does not read back the same: " + problem);
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    fuzz::FreshApp();
    CryptManager::privateKey = kKey;
    // Blocks as the band pipeline writes them.
    auto block = [](int point, double base) {
        const std::vector<double> ch1{base, base + 0.5, base + 1.0, base + 1.5};
        const std::vector<double> ch2{-base, -base - 1, -base - 2, -base - 3};
        return EegRecordBlock::Text(point, ch1, point, ch2);
    };
    const KVD kvd{"R41 BT", "Mon Mar 3 14:00:09 2025 Start Time", "Mon Mar 3 14:05:09 2025 End Time",
                  "Channel Number: 2", "Sample Per Line: 250", "Total Sample: 500",
                  block(0, 1.25) + "\r\n" + block(250, -3.5)};
    const auto folder = fuzz::EmptyFolder("seed-record");
    CryptManager::SaveKVDFile(kvd, (folder / "r.kvd").string());
    std::ifstream in(folder / "r.kvd", std::ios::binary);
    seeds.Add("file-two-blocks", std::string(1, '\0') + std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    seeds.Add("plain-two-blocks", "\1" + kvd.ToJson());
    KVD empty = kvd;
    empty.EEGData.clear();
    empty.EquipmentName = "R41 XV \"quoted\"\t\x01";
    seeds.Add("plain-no-blocks", "\1" + empty.ToJson());
}
