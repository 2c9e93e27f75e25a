/*
 * Runs whole trainings through a TrainInfo and a DataManager and checks the encrypted record they
 * leave on disk. The fixture creates both objects anew for each test, and RecordTraining takes
 * them through one fixed sequence: start, ready, add blocks, stop, build. The checks then read the
 * file back through the path held by the TrainInfo, decrypt it and compare the JSON. The failure
 * tests break one condition, such as the key, the path or the storage, and look at the result, the
 * log and the folder. One test stands outside the fixture and compares the JSON escaping with a
 * slow reference.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "core/CryptManager.h"
#include "core/DataManager.h"
#include "core/KVD.h"
#include "core/TrainInfo.h"
#include "platform/crypto/Aes128Ecb.h"
#include "platform/crypto/Base64.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/StorageFaults.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "support/AppFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::string kKeyText = "Rk7Qw2Zp9XbL4mNc8VdT1sHy6GjE3uAo5KfW0iP";  // 39 letters and digits

// One second of both channels as the band pipeline writes it.
std::string Block(int point, double base) {
    // Block(0, 1.25) gives "A 0", then "1.25000,1.75000,2.25000", then "B 0", then
    // "-1.25000,-2.25000,-3.25000", parted by CR LF. There is no line break at the end: the store
    // puts one between blocks.
    std::string a = "A " + std::to_string(point) + "\r\n";
    std::string b = "\r\nB " + std::to_string(point) + "\r\n";
    for (int i = 0; i < 3; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%.5f", i ? "," : "", base + i * 0.5);
        a += buf;
        std::snprintf(buf, sizeof buf, "%s%.5f", i ? "," : "", -base - i);
        b += buf;
    }
    return a + b;
}

class EegRecordFileTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The key and the user id are static and outlive a test, so they are set again each time;
        // a test that changes the key does not affect the next one.
        CryptManager::privateKey = kKeyText;
        BasicObject::userId = "u01";
        record = GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
        store = GameObject::Create("DataManager")->AddComponent<DataManager>();
    }

    // A recording training from start to stop, 125 s long.
    bool RecordTraining(const std::vector<std::string>& blocks, int totalSample) {
        // The order matters: ReadyEEGFile begins the record that BuildEEGFile needs, and StopTrain
        // must come before the build because the file path is empty until then.
        record->StartTrain("VEK-Ace", 0);
        store->ReadyEEGFile();
        for (const auto& b : blocks) store->AddEEGData(b);
        // The clock moves between start and stop, so the two times in the record differ: 14:05:09
        // plus 125 s is 14:07:14.
        AdvanceWallClock(125);
        record->StopTrain();
        return store->BuildEEGFile(TrainInfo::RecordFolder(), totalSample);
    }

    std::string DecryptedFile() {
        auto text = AtomicFile::Read(record->filePath);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed read or
        // decryption is recorded here and the caller goes on with an empty string.
        EXPECT_TRUE(text);
        auto json = CryptManager::DecryptData(text.value_or(""), kKeyText);
        EXPECT_TRUE(json);
        return json.value_or("");
    }

    std::vector<std::string> FilesInRecordFolder() {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code overload a missing folder gives an empty list instead of an
        // exception.
        for (auto& e : fs::directory_iterator(TrainInfo::RecordFolder(), ec))
            names.push_back(e.path().filename().string());
        return names;
    }

    TrainInfo* record = nullptr;
    DataManager* store = nullptr;
};

TEST_F(EegRecordFileTest, WrittenFileDecryptsToTheExactCompactJsonOfTheRecord) {
    const std::string b0 = Block(0, 1.25), b1 = Block(250, 2.5);
    ASSERT_TRUE(RecordTraining({b0, b1}, 500));
    // The name is made of the user id, the equipment name given to StartTrain and the stop time,
    // not the start time.
    EXPECT_EQ(record->fileName, "u01_VEK-Ace_20250303140714.kvd");
    EXPECT_EQ(store->EEGData, b0 + "\r\n" + b1);

    std::string text = *AtomicFile::Read(record->filePath);
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);  // one line of Base64: no newline, no byte-order mark
    // Base64 turns every 3 bytes into 4 characters and pads the last group, so a complete text has
    // a length divisible by 4.
    EXPECT_EQ(text.size() % 4, 0u);

    EXPECT_EQ(DecryptedFile(),
              "{\"EquipmentName\":\"R41 BT\","
              "\"StartTime\":\"Mon Mar 3 14:05:09 2025 Start Time\","
              "\"EndTime\":\"Mon Mar 3 14:07:14 2025 End Time\","
              "\"ChannelNumber\":\"Channel Number: 2\","
              "\"SamplingRate\":\"Sample Per Line: 250\","
              "\"TotalSample\":\"Total Sample: 500\","
              "\"EEGData\":\"A 0\\r\\n1.25000,1.75000,2.25000\\r\\nB 0\\r\\n-1.25000,-2.25000,-3.25000"
              "\\r\\nA 250\\r\\n2.50000,3.00000,3.50000\\r\\nB 250\\r\\n-2.50000,-3.50000,-4.50000\"}");

    Json parsed = Json::parse(DecryptedFile());
    EXPECT_EQ(parsed["EEGData"], b0 + "\r\n" + b1);
    EXPECT_EQ(parsed["TotalSample"], "Total Sample: 500");
}

TEST_F(EegRecordFileTest, CipherIsKeyedByTheFirstSixteenBytesOfTheKeyText) {
    ASSERT_TRUE(RecordTraining({Block(0, 1)}, 250));
    std::string text = *AtomicFile::Read(record->filePath);
    auto cipher = Base64::Decode(text);
    ASSERT_TRUE(cipher);
    auto plain = Aes128Ecb::Decrypt(kKeyText.substr(0, 16), *cipher.value);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.Text(), DecryptedFile());
    // Only the first 16 bytes count: a key text with the same start and another tail decrypts to
    // the same JSON.
    EXPECT_EQ(CryptManager::DecryptData(text, kKeyText.substr(0, 16) + "something else"), plain.Text());
    EXPECT_FALSE(CryptManager::DecryptData(text, "another key text of enough length"));
}

TEST_F(EegRecordFileTest, QuotesBackslashesAndControlCharactersAreEscapedAndRoundTrip) {
    const std::string odd = "say \"x\"\\ tab\t bell\x07 \xED\x95\x9C";
    ASSERT_TRUE(RecordTraining({odd}, 0));
    std::string json = DecryptedFile();
    EXPECT_NE(json.find("\"EEGData\":\"say \\\"x\\\"\\\\ tab\\t bell\\u0007 \xED\x95\x9C\""),
              std::string::npos);
    EXPECT_EQ(Json::parse(json)["EEGData"], odd);
}

// The escaping reads 64 characters at a time: every byte at every place of a window longer than
// two such blocks is escaped as a character-by-character reading would.
TEST(KVDJson, EveryByteAtEveryPlaceIsEscapedAsOneCharacterAtATime) {
    auto reference = [](std::string_view text) {
        std::string out = "\"";
        // The bytes are read as unsigned; as signed values those from 0x80 up would be negative
        // and be taken for control characters.
        for (unsigned char c : text) {
            static const std::map<unsigned char, std::string> named = {
                {'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
                {'\n', "\\n"}, {'\r', "\\r"},   {'\t', "\\t"}};
            if (auto it = named.find(c); it != named.end()) {
                out += it->second;
            } else if (c < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    };
    for (int byte = 0; byte < 256; ++byte) {
        // Long enough for the escape to fall in the first, second and third 64-byte block.
        for (std::size_t place = 0; place < 150; ++place) {
            std::string text(150, 'a');
            text[place] = static_cast<char>(byte);
            // The first field has the byte in the middle of 150 characters, the last field ends
            // with it. At place 63 the last field is exactly 64 characters long, at place 64 one
            // more.
            KVD record{text, "", "", "", "", "", text.substr(0, place + 1)};
            const std::string want = "{\"EquipmentName\":" + reference(text) +
                                     ",\"StartTime\":\"\",\"EndTime\":\"\",\"ChannelNumber\":\"\","
                                     "\"SamplingRate\":\"\",\"TotalSample\":\"\",\"EEGData\":" +
                                     reference(text.substr(0, place + 1)) + "}";
            ASSERT_EQ(record.ToJson(), want) << "byte " << byte << " at " << place;
            std::string joined;
            // The pieces may be cut anywhere; only their concatenation has to equal the text from
            // ToJson.
            record.WriteJson([&joined](std::string_view piece) { joined += piece; });
            ASSERT_EQ(joined, want);
        }
    }
}

TEST_F(EegRecordFileTest, RecordWithoutBlocksIsAValidFileAndTheXvEditionNamesItsEquipment) {
    BasicObject::bXvVersion = true;
    ASSERT_TRUE(RecordTraining({}, 0));
    Json parsed = Json::parse(DecryptedFile());
    EXPECT_EQ(parsed["EEGData"], "");
    EXPECT_EQ(parsed["EquipmentName"], "R41 XV");
    EXPECT_EQ(parsed["TotalSample"], "Total Sample: 0");
}

TEST_F(EegRecordFileTest, KeyTextShorterThanSixteenBytesWritesNothingAndIsNeverLogged) {
    // Lengths 0, 9 and 15: the last is one byte below the limit.
    for (std::string key : {std::string(), std::string("short-key"), std::string("fifteen-bytes!!")}) {
        CryptManager::privateKey = key;
        LogCapture log;
        EXPECT_FALSE(RecordTraining({Block(0, 1)}, 250)) << key;
        EXPECT_TRUE(log.Contains("shorter than 16 bytes")) << key;
        EXPECT_TRUE(FilesInRecordFolder().empty()) << key;
        // An empty key is left out because searching for an empty string always finds it at
        // position 0.
        if (!key.empty()) {
            EXPECT_EQ(log.AllText().find(key), std::string::npos);
        }
    }
    CryptManager::privateKey = kKeyText;
    LogCapture log;
    EXPECT_TRUE(RecordTraining({Block(0, 1)}, 250));
    EXPECT_EQ(log.AllText().find(kKeyText.substr(0, 16)), std::string::npos);
}

TEST_F(EegRecordFileTest, RecordThatWasNeverReadiedIsNotWrittenUnderANewName) {
    ASSERT_TRUE(RecordTraining({Block(0, 1)}, 250));
    std::string first = record->fileName;
    // A second stop without a new start of the recording.
    AdvanceWallClock(60);
    // The stop comes 60 s later, so a file named after it would show up beside the first one.
    record->StopTrain();
    LogCapture log;
    EXPECT_FALSE(store->BuildEEGFile(TrainInfo::RecordFolder(), 250));
    EXPECT_TRUE(log.Contains("no record was begun"));
    EXPECT_EQ(FilesInRecordFolder(), (std::vector<std::string>{first}));
}

TEST_F(EegRecordFileTest, TrainingWithoutAFilePathWritesNothing) {
    record->StartTrain("VEK-Ace", 0);  // filePath is empty until the stop
    store->ReadyEEGFile();
    store->AddEEGData(Block(0, 1));
    EXPECT_FALSE(store->BuildEEGFile(TrainInfo::RecordFolder(), 250));
    EXPECT_FALSE(fs::exists(TrainInfo::RecordFolder()));
}

TEST_F(EegRecordFileTest, WriteErrorIsReportedLoggedAndLeavesNoFileOrTemporary) {
    // A plain file in the folder's place makes the write fail without changing any permissions.
    AtomicFile::Write(TrainInfo::RecordFolder(), "a file where the folder should be");
    LogCapture log;
    EXPECT_FALSE(RecordTraining({Block(0, 1)}, 250));
    EXPECT_TRUE(log.Contains("could not be written"));
    EXPECT_EQ(*AtomicFile::Read(TrainInfo::RecordFolder()), "a file where the folder should be");

    // Replacing an existing record leaves exactly the new one.
    fs::remove(TrainInfo::RecordFolder());
    ASSERT_TRUE(RecordTraining({Block(0, 1)}, 250));
    // The first training moved the clock on by 125 s; going back by as much makes the second one
    // start and stop at the same times.
    AdvanceWallClock(-125);  // the same stop time: the same name
    ASSERT_TRUE(RecordTraining({Block(0, 2)}, 250));
    EXPECT_EQ(FilesInRecordFolder(), (std::vector<std::string>{record->fileName}));
    EXPECT_NE(DecryptedFile().find("2.00000"), std::string::npos);
}

TEST_F(EegRecordFileTest, OnFullOrReadOnlyStorageNoRecordIsLeftAndTheStoreSaysWhy) {
    const struct {
        const char* what;
        std::function<void()> fault;
        DataManager::RecordResult result;
    } cases[] = {
        {"disk fills while writing", [this] { StorageFaults::FillAfter(dataDir, 1000); },
         DataManager::RecordResult::NoSpace},
        {"read-only data folder", [this] { StorageFaults::MakeReadOnly(dataDir); },
         DataManager::RecordResult::NotWritable},
        {"storage that works", [] {}, DataManager::RecordResult::Written},
    };
    std::vector<std::string> blocks;
    // Sixty blocks come to more than 3600 characters, well past the 1000 after which the first
    // case fills the storage.
    for (int i = 0; i < 60; ++i) blocks.push_back(Block(i, i * 0.25));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StorageFaults::Clear();
        // The folder is made before the fault is set, so it is the writing of the record that
        // meets the fault.
        fs::create_directories(TrainInfo::RecordFolder());
        c.fault();
        LogCapture log;
        const bool written = RecordTraining(blocks, 60 * 250);
        EXPECT_EQ(store->LastRecordResult(), c.result);
        EXPECT_EQ(written, c.result == DataManager::RecordResult::Written);
        // The fault is lifted before the checks, which read the folder and the file and then
        // remove them.
        StorageFaults::Clear();
        if (!written) {
            // Nothing under the record's name, no part of it beside; the blocks are still held.
            EXPECT_TRUE(FilesInRecordFolder().empty());
            EXPECT_TRUE(log.Contains("the record of this training is not saved"));
            // Block 0 has base 0, so the held text begins with "A 0", CR LF and the first digit of
            // "0.00000": six characters.
            EXPECT_EQ(store->EEGData.substr(0, 6), "A 0\r\n0");
        } else {
            EXPECT_EQ(FilesInRecordFolder(), (std::vector<std::string>{record->fileName}));
            EXPECT_NE(DecryptedFile().find("\"TotalSample\":\"Total Sample: 15000\""), std::string::npos);
        }
        fs::remove_all(TrainInfo::RecordFolder());
    }
    // Readying a new record resets the result, which the last case left at Written.
    store->ReadyEEGFile();
    EXPECT_EQ(store->LastRecordResult(), DataManager::RecordResult::None);
}

// A number format with grouping and a decimal comma, as a non-English locale would have.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One byte of value 3 means groups of three digits: a stream using this locale prints 300000
    // as 300.000.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(EegRecordFileTest, TimesAreEnglishWithASingleDigitDayUnderAnotherLocale) {
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    std::string oldC = std::setlocale(LC_ALL, nullptr);
    // The locale owns the facet and deletes it, so there is no matching delete here.
    std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    const char* german = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "ko_KR.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    if (!german) std::cout << "[ note ] no non-English C locale installed; only the C++ locale is changed\n";

    SetWallClock(2025, 3, 9, 8, 4, 5);  // a Sunday
    bool written = RecordTraining({Block(0, 1234.5)}, 300000);
    std::string json = written ? DecryptedFile() : "";

    // Both locales are restored before the first ASSERT, which would leave the function and let
    // the changed ones leak into later tests. The C locale comes second because setting a named
    // global C++ locale also sets the C one.
    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, oldC.c_str());
    ASSERT_TRUE(written);
    Json parsed = Json::parse(json);
    EXPECT_EQ(parsed["StartTime"], "Sun Mar 9 08:04:05 2025 Start Time");
    EXPECT_EQ(parsed["EndTime"], "Sun Mar 9 08:06:10 2025 End Time");
    EXPECT_EQ(parsed["TotalSample"], "Total Sample: 300000");
}

}  // namespace
