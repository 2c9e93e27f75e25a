// The band signal pipeline against the recording stand-in of the native libraries: the frame
// layout, loss filling, epochs, the order of the native calls, the results and the EEG record.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "band/BandController.h"
#include "band/BandTestSupport.h"
#include "core/CryptManager.h"
#include "core/DataManager.h"
#include "core/NumberFormat.h"
#include "core/TrainInfo.h"
#include "platform/device/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "support/AppFixture.h"

using namespace bandtest;
using platform::GameObject;
namespace fs = std::filesystem;

namespace {

// Negative values cannot collide with a real counter, which lies in 0..24, so they can stand in
// the same list as the counters.
enum Special { kShort = -1, kCorrupt = -2 };

// No central is needed here: frames go straight into OnBandFrame, and the connected address is set
// by hand instead of through TryConnect.
class BandPipelineTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        NativeRecorder::Reset();
        band = MakeController();
    }

    // Tests that loop over cases call this again for each case, so that counters, window and
    // queues start empty. The statics are reset first because the class keeps a single instance
    // and a further controller does not stay beside it.
    static BandController* MakeController() {
        BandController::ResetStatics();
        auto* c = GameObject::Create("BandController")->AddComponent<BandController>();
        c->nativeApi = NativeRecorder::Table();
        c->tervalonAddress = kAddress;
        return c;
    }

    // The address and characteristic are the ones the controller accepts, so a frame fed here is
    // judged by its content alone.
    void Feed(const Frame& f) { band->OnBandFrame(kAddress, kData, f); }

    // Frames with counters 0, 1, 2 ... from `first`, tagged from `tag`.
    void FeedFrames(int count, int firstCounter = 0, int tag = 1) {
        // The counter wraps after 24 but the tag keeps growing, so a sample names its frame even
        // after a wrap: channel 1 holds tag * 1000 + k and channel 2 holds tag * 1000 + 500 + k,
        // for k from 0 to 9.
        for (int i = 0; i < count; ++i) Feed(TaggedFrame((firstCounter + i) % 25, tag + i));
    }

    BandController* band = nullptr;
};

TEST_F(BandPipelineTest, GoldenFrameSamplesComeFromTheirBytesAndByte31IsNeverRead) {
    Frame f(70);
    // Each byte holds its own index, so a parsed value shows directly which offset it was read
    // from.
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = static_cast<std::uint8_t>(i);
    f[0] = 3;
    f[31] = 0xFF;  // junk
    for (std::size_t i = 62; i < f.size(); ++i) f[i] = 0xAB;  // beyond the frame: not read
    NativeRecorder::logParsing = false;
    Feed(f);

    std::vector<std::array<int, 3>> expected;
    // Byte 0 is the counter, then each channel has ten samples of three bytes. Channel 1 takes
    // bytes 1 to 30, so k = 9 gives 28, 29, 30. Channel 2 takes bytes 32 to 61, so k = 9 gives 59,
    // 60, 61.
    for (int k = 0; k < 10; ++k) expected.push_back({1 + 3 * k, 2 + 3 * k, 3 + 3 * k});
    for (int k = 0; k < 10; ++k) expected.push_back({32 + 3 * k, 33 + 3 * k, 34 + 3 * k});
    EXPECT_EQ(NativeRecorder::parsed, expected);
    for (int k = 0; k < 10; ++k) {
        const auto& a = expected[static_cast<std::size_t>(k)];
        const auto& b = expected[static_cast<std::size_t>(10 + k)];
        // The newest frame sits in the last ten places of the 250-sample window. Samples are
        // big-endian: the first is 1, 2, 3, which gives 65536 + 512 + 3 = 66051.
        EXPECT_EQ(band->Ch1DataArrayToFiltering[static_cast<std::size_t>(240 + k)], (a[0] << 16) | (a[1] << 8) | a[2]);
        EXPECT_EQ(band->Ch2DataArrayToFiltering[static_cast<std::size_t>(240 + k)], (b[0] << 16) | (b[1] << 8) | b[2]);
    }
    EXPECT_EQ(band->Ch1Buffer.Count(), 10u);
    EXPECT_EQ(band->preId, 3);
}

// One counter sequence and the number of frames that must be filled in for it. The expected number
// is the gap modulo 25: 24 then 2 gives (2 - 24 - 1) mod 25 = 2, and 5 then 5 gives 24, because a
// repeated counter cannot be told from a full turn.
struct LossCase {
    const char* name;
    std::vector<int> counters;  // kShort / kCorrupt: a bad frame in that place
    int filled;
};

TEST_F(BandPipelineTest, LostFramesAreFilledWithThePreviousFramesSamples) {
    const std::vector<LossCase> cases = {
        {"the first frame only sets the reference", {7}, 0},
        {"a stream that starts mid-count", {17, 18}, 0},
        {"next counter", {7, 8}, 0},
        {"one lost", {7, 9}, 1},
        {"wrap-around", {24, 0}, 0},
        {"two lost across the wrap", {24, 2}, 2},
        {"a burst of nine", {3, 13}, 9},
        {"the same counter twice is a whole turn", {5, 5}, 24},
        {"a short frame between two good ones", {3, kShort, 4}, 0},
        {"a corrupt frame between two good ones", {3, kCorrupt, 4}, 0},
        {"a short frame in place of a lost one", {3, kShort, 5}, 1},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        band = MakeController();
        // The tag advances for bad frames too, but prevTag and lastTag follow only the good ones.
        // For {3, kShort, 5} the tags are 1, 2, 3, so the window must show 3 at the end and 1
        // before it; a 2 would mean that the short frame got in.
        int tag = 0, prevTag = 0, lastTag = 0;
        for (int counter : c.counters) {
            ++tag;
            if (counter == kShort) {
                Feed(Cut(TaggedFrame(0, tag), 40));
            } else if (counter == kCorrupt) {
                Frame f = TaggedFrame(0, tag);
                // 0xC8 is 200, outside the counter range 0..24, while the length stays right, so
                // only the counter check can reject this frame.
                f[0] = 0xC8;
                Feed(f);
            } else {
                prevTag = lastTag;
                lastTag = tag;
                Feed(TaggedFrame(counter, tag));
            }
        }
        EXPECT_EQ(band->frameStats().filled, static_cast<std::uint64_t>(c.filled));
        const auto& w = band->Ch1DataArrayToFiltering;
        for (int k = 0; k < 10; ++k) EXPECT_EQ(w[static_cast<std::size_t>(240 + k)], lastTag * 1000 + k);
        // With a single good frame there is no earlier one to repeat, so the remaining checks do
        // not apply.
        if (prevTag == 0) continue;
        // The previous frame's own place and every filled place before the newest frame.
        for (int slot = 1; slot <= std::min(c.filled + 1, 24); ++slot)
            for (int k = 0; k < 10; ++k)
                EXPECT_EQ(w[static_cast<std::size_t>(240 - 10 * slot + k)], prevTag * 1000 + k) << "slot " << slot;
        // Filled frames are not filtered or queued.
        EXPECT_EQ(band->Ch1Buffer.Count(), 20u);
    }
}

TEST_F(BandPipelineTest, TwentyFiveReceivedFramesMakeOneEpochAndLostFramesDoNotCount) {
    FeedFrames(12, 0, 1);   // counters 0..11
    FeedFrames(12, 13, 13);  // 12 lost, counters 13..24
    // 24 received frames and 1 filled frame make 25 in the window. That there is still no epoch
    // shows that only received frames count; the queue holds 24 * 10 = 240 samples.
    EXPECT_EQ(band->frameStats().filled, 1u);
    EXPECT_EQ(band->frameStats().epochs, 0u);
    EXPECT_EQ(band->Ch1Buffer.Count(), 240u);

    // This is the 25th received frame. It brings the queues to 250 samples, which the epoch takes
    // out completely, leaving nothing for the next one.
    FeedFrames(1, 0, 25);
    ASSERT_EQ(band->frameStats().epochs, 1u);
    EXPECT_EQ(band->Ch1Buffer.Count(), 0u);
    EXPECT_EQ(band->Ch2Buffer.Count(), 0u);
    // Filtered samples of the received frames, oldest first, both channels.
    for (int j = 0; j < 250; ++j) {
        // Ten samples per frame: j = 0 belongs to tag 1 and gives 1000, j = 249 belongs to tag 25
        // and gives 25009. Channel 2 is 500 higher.
        const int tag = j / 10 + 1;
        EXPECT_EQ(band->raw1[static_cast<std::size_t>(j)], tag * 1000 + j % 10) << j;
        EXPECT_EQ(band->raw2[static_cast<std::size_t>(j)], tag * 1000 + 500 + j % 10) << j;
    }

    // The next epoch starts with the next frame: epochs never overlap.
    FeedFrames(24, 1, 26);
    EXPECT_EQ(band->frameStats().epochs, 1u);
    FeedFrames(1, 0, 50);
    EXPECT_EQ(band->frameStats().epochs, 2u);
    // The second epoch begins with tag 26, the first frame after the first epoch. An overlapping
    // window would begin with a lower tag.
    EXPECT_EQ(band->raw1[0], 26 * 1000);
}

// A protocol number and the check function that it must choose. Numbers without one, such as 0 and
// 9 in the table, make no check call and leave the epoch invalid.
struct OrderCase {
    int protocol;
    bool training;
    int checkResult;
    const char* check;  // null: no check call
};

TEST_F(BandPipelineTest, NativeCallsOfAnEpochComeInTheirOrder) {
    const std::vector<OrderCase> cases = {
        {1, false, 1, "alpha2ch"},       {2, false, 1, "smr2ch"},        {3, false, 1, "betaLow2ch"},
        {4, false, 1, "alphaHigh2ch"},   {5, false, 1, "alphaLow2ch"},   {6, false, 1, "betaMid2ch"},
        {7, false, 1, "alphaTheta2ch"},  {8, false, 1, "smrBetaLow2ch"}, {1, true, 1, "alpha2ch"},
        {1, true, 0, "alpha2ch"},        {0, true, 1, nullptr},          {9, false, 1, nullptr},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE("protocol " + std::to_string(c.protocol) + (c.training ? " training" : ""));
        band = MakeController();
        // The recorder is reset for each case before its check result is set, so nothing recorded
        // in the previous case can reach the comparison.
        NativeRecorder::Reset();
        NativeRecorder::checkResult = c.checkResult;
        BasicObject::trainingProtocol = c.protocol;
        BasicObject::bTraining = c.training;
        FeedFrames(24);
        // The first 24 frames only parse and filter. Clearing the calls here leaves the list with
        // just what the 25th frame causes: its own parsing and then the whole epoch.
        NativeRecorder::calls.clear();
        // -7.125 is exact in binary, so it is a true tie at two decimals. The log line must show
        // -7.13, rounded away from zero. Index 13 is the last of the 14 units, which also proves
        // that the line reaches the end.
        NativeRecorder::unitRoc2[13] = -7.125;
        platform::LogCapture log;
        FeedFrames(1, 24, 25);
        if (c.training) {
            EXPECT_TRUE(log.Contains("roc test 2 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 -7.13"));
        }

        // Ten samples for each of two channels are parsed before any filter call; both channels
        // then go through the filter and the band step.
        std::vector<std::string> expected(20, "parsingData");
        expected.insert(expected.end(), {"notch60TripleLowpass50High1", "notch60TripleLowpass50High1", "pBandAbs",
                                         "pBandAbs"});
        // An epoch is valid only if a check was made and returned something other than 0. This
        // flag is also the argument of both rateOfChange calls, so an invalid epoch still makes
        // them, with 0.
        const bool valid = c.check != nullptr && c.checkResult != 0;
        if (c.check) expected.emplace_back(c.check);
        if (c.training) {
            expected.push_back(std::string("rateOfChange1 ") + (valid ? "1" : "0"));
            expected.push_back(std::string("rateOfChange2 ") + (valid ? "1" : "0"));
            expected.insert(expected.end(), 14, "getUnitROC1");
            expected.insert(expected.end(), 14, "getUnitROC2");
        }
        // The score and the mental state are fetched last in every case, whether or not the epoch
        // is valid or a training runs.
        expected.insert(expected.end(), {"getScore", "mentalState"});
        EXPECT_EQ(NativeRecorder::calls, expected);
        EXPECT_EQ(band->validity, valid);
        EXPECT_TRUE(NativeRecorder::bandsSeenRight);
        EXPECT_DOUBLE_EQ(band->curScore, 2.5);
    }
}

TEST_F(BandPipelineTest, ResultsAreClampedAndNoNumberBecomesZero) {
    struct Row {
        double mental, expectedMental, score, expectedScore;
    };
    // The mental state is held within -20..50, so 63 becomes 50 and -31 becomes -20. The score has
    // no such limits, but NaN and infinity turn into 0 for both values.
    for (const Row& r : std::vector<Row>{{63, 50, 3.5, 3.5},
                                         {-31, -20, 0, 0},
                                         {12.5, 12.5, 7.25, 7.25},  // a score outside 0..5 passes unchanged
                                         {std::nan(""), 0, std::numeric_limits<double>::infinity(), 0}}) {
        NativeRecorder::mental = r.mental;
        NativeRecorder::score = r.score;
        // Counters 0 to 24 make exactly one epoch, and the next row starts again at 0, so no frame
        // counts as lost between rows.
        FeedFrames(25);
        EXPECT_DOUBLE_EQ(band->GetCurMentalState(), r.expectedMental);
        EXPECT_DOUBLE_EQ(band->GetCurScore(), r.expectedScore);
    }

    for (int i = 0; i < 14; ++i) {
        NativeRecorder::unitRoc1[static_cast<std::size_t>(i)] = i;
        NativeRecorder::unitRoc2[static_cast<std::size_t>(i)] = -i;
    }
    // Two values are put beyond the limits of the rate of change, -50..50: 73.2 must come back as
    // 50 and -80 as -50. The others return unchanged.
    NativeRecorder::unitRoc1[0] = 73.2;
    NativeRecorder::unitRoc2[11] = -80;
    band->ProcessFinalROC();
    EXPECT_DOUBLE_EQ(band->GetCurUnitROC(1, 0), 50);
    EXPECT_DOUBLE_EQ(band->GetCurUnitROC(1, 11), 11);
    EXPECT_DOUBLE_EQ(band->GetCurUnitROC(2, 11), -50);
    EXPECT_DOUBLE_EQ(band->GetCurUnitROC(0, 11), -50);  // any other channel is channel 2
    EXPECT_DOUBLE_EQ(band->GetCurUnitROC(2, 4), -4);
    // The unit index runs from 0 to 13. An index outside it, on either side, gives 0 instead of
    // reading past the array.
    EXPECT_DOUBLE_EQ(band->GetCurUnitROC(1, 14), 0);
    EXPECT_DOUBLE_EQ(band->GetCurUnitROC(2, -1), 0);
    EXPECT_DOUBLE_EQ(band->GetPercentScore(120, 60), 42.0);
}

TEST_F(BandPipelineTest, BadAndForeignFramesAreLoggedAndChangeNothing) {
    // Counters 10, 11 and 12 leave preId at 12, so the frames with counter 13 below would fit in
    // perfectly. Each is turned away only for its address, characteristic, length or counter.
    FeedFrames(3, 10, 1);
    platform::LogCapture log;
    NativeRecorder::calls.clear();
    // The window is copied now so that it can be compared as a whole after the bad frames.
    const auto before = band->Ch1DataArrayToFiltering.Snapshot();

    band->OnBandFrame("DE:C0:00:00:00:02", kData, TaggedFrame(13, 9));
    band->OnBandFrame(kAddress, "0000fff1-0000-1000-8000-00805f9b34fb", TaggedFrame(13, 9));
    // 61 bytes is one less than a full frame, and the empty frame after it counts as short as
    // well; its counter byte must not be read before the length is checked.
    Feed(Cut(TaggedFrame(13, 9), 61));
    Feed(Frame{});
    Frame corrupt = TaggedFrame(13, 9);
    // 25 is the first value above the counter range, so this pins the upper bound.
    corrupt[0] = 25;
    Feed(corrupt);

    EXPECT_TRUE(NativeRecorder::calls.empty());
    EXPECT_EQ(band->Ch1DataArrayToFiltering.Snapshot(), before);
    EXPECT_EQ(band->preId, 12);
    EXPECT_EQ(band->frameStats().accepted, 3u);
    EXPECT_EQ(band->frameStats().foreign, 2u);
    EXPECT_EQ(band->frameStats().shortFrames, 2u);
    EXPECT_EQ(band->frameStats().corrupt, 1u);
    EXPECT_TRUE(log.Contains("frame discarded (61 of 62 bytes)"));
    EXPECT_TRUE(log.Contains("frame discarded (counter 25 outside 0..24)"));
    EXPECT_TRUE(log.Contains("not the connected band's data"));

    // The short id of the data characteristic is the same characteristic.
    band->OnBandFrame(kAddress, "FFF6", TaggedFrame(13, 9));
    EXPECT_EQ(band->frameStats().accepted, 4u);
    // Counter 13 follows 12 with nothing filled in, which shows that the rejected frames did not
    // move the reference counter.
    EXPECT_EQ(band->frameStats().filled, 0u);

    // Without a connected band every frame is foreign.
    band->tervalonAddress.clear();
    band->OnBandFrame("", kData, TaggedFrame(14, 10));
    EXPECT_EQ(band->frameStats().accepted, 4u);
}

TEST_F(BandPipelineTest, SetProtocolChecksTheRunsBandWhileItsSceneIsOpen) {
    platform::Engine::Get().RegisterScene(18, "check", [] {});
    platform::Engine::Get().RegisterScene(19, "result", [] {});
    platform::Engine::Get().LoadSceneNow(18);
    // The training protocol is 1 while the user's choice is Smr, number 2, so the result shows
    // which of the two is used. In scene 18 it is the user's choice; after scene 19 loads it is
    // the training protocol again.
    BasicObject::trainingProtocol = 1;
    band->SetProtocol(PROTOCOL::Smr);
    EXPECT_EQ(band->userProtocol, PROTOCOL::Smr);
    EXPECT_EQ(band->CheckedProtocolNumber(), 2);
    NativeRecorder::calls.clear();
    FeedFrames(25);
    EXPECT_NE(std::find(NativeRecorder::calls.begin(), NativeRecorder::calls.end(), "smr2ch"),
              NativeRecorder::calls.end());

    platform::Engine::Get().LoadSceneNow(19);
    EXPECT_EQ(band->CheckedProtocolNumber(), 1);

    platform::LogCapture log;
    // 8 is a usable number for trainingProtocol, as the table of checks shows, but SetProtocol
    // refuses it and keeps the earlier choice.
    band->SetProtocol(8);
    EXPECT_TRUE(log.Contains("SetProtocol(8) ignored"));
    EXPECT_EQ(band->userProtocol, PROTOCOL::Smr);
}

TEST_F(BandPipelineTest, TheControllerExistsOnceAndOutlivesSceneLoads) {
    auto& engine = platform::Engine::Get();
    // This scene builds its own controller each time it is loaded, so loading it while one is
    // alive makes a duplicate that has to give way.
    engine.RegisterScene(1, "band", [] { GameObject::Create("BandController")->AddComponent<BandController>(); });
    engine.RegisterScene(5, "menu", [] {});
    engine.LoadSceneNow(5);
    EXPECT_EQ(BandController::instance.get(), band);
    engine.LoadSceneNow(1);
    EXPECT_EQ(GameObject::Find("BandController"), band->gameObject());
    // A frame is run before counting, so that the duplicate's removal has taken effect. The
    // survivor must be the first controller, since it holds the state of the link.
    engine.RunFrames(1);
    EXPECT_EQ(GameObject::FindObjectsOfType<BandController>(true).size(), 1u);
    EXPECT_EQ(BandController::instance.get(), band);
}

// ---- the EEG record ----

class BandRecordingTest : public BandPipelineTest {
protected:
    void SetUp() override {
        BandPipelineTest::SetUp();
        // The recording test decrypts the written file with this same key, so it has to be in
        // place before a training is stopped.
        CryptManager::privateKey = "Rk7Qw2Zp9XbL4mNc8VdT1sHy6GjE3uAo5KfW0iP";
        BasicObject::userId = "u01";
        info = GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
        store = GameObject::Create("DataManager")->AddComponent<DataManager>();
        BasicObject::bEegFileUpload = true;
    }

    // Splits at "\r\n" and keeps empty parts: a text that ends in a line break gives one more,
    // empty, line, and an empty text gives one empty line. The count of lines therefore also shows
    // whether a break stands at the end.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t at = 0;
        for (;;) {
            auto next = text.find("\r\n", at);
            out.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos) return out;
            at = next + 2;
        }
    }

    TrainInfo* info = nullptr;
    DataManager* store = nullptr;
};

TEST_F(BandRecordingTest, ThreeEpochsGiveBlocksZero250And500InF5WhateverTheDeviceFormat) {
    // A decimal comma on the device is the hard case: the record separates its values with commas,
    // so 1000,00000 would read as two values.
    NumberFormat::SetDevice({.groupSeparator = ".", .decimalSeparator = ","});
    platform::LogCapture log;
    info->StartTrain("VEK-Ace", 0);
    band->StartTrain();
    // Only epochs made while this flag is set are recorded. The fourth epoch below comes after it
    // is cleared, so the total stays at 3 * 250 = 750.
    BasicObject::bTraining = true;
    FeedFrames(75);
    BasicObject::bTraining = false;
    FeedFrames(25, 0, 76);  // outside the training: not recorded
    EXPECT_EQ(band->totalSampleCnt, 750);

    const std::vector<std::string> lines = Lines(store->EEGData);
    // Each epoch gives four lines: the heading of channel A, its values, the heading of channel B
    // and its values. Three epochs make 12, with no line break after the last.
    ASSERT_EQ(lines.size(), 12u);
    const std::regex number(R"(^-?\d+\.\d{5}$)");
    for (int block = 0; block < 3; ++block) {
        const auto b = static_cast<std::size_t>(4 * block);
        // The number in a heading is the index of the block's first sample in the whole training:
        // 0, 250 and 500.
        EXPECT_EQ(lines[b], "A " + std::to_string(250 * block));
        EXPECT_EQ(lines[b + 2], "B " + std::to_string(250 * block));
        for (std::size_t l : {b + 1, b + 3}) {
            // The commas are counted as well because getline does not report an empty value after
            // a trailing comma; 249 commas and 250 values together rule one out.
            EXPECT_EQ(std::count(lines[l].begin(), lines[l].end(), ','), 249);
            std::stringstream ss(lines[l]);
            std::string v;
            int n = 0;
            while (std::getline(ss, v, ',')) {
                ASSERT_TRUE(std::regex_match(v, number)) << v;
                ++n;
            }
            EXPECT_EQ(n, 250);
        }
    }
    EXPECT_EQ(lines[1].substr(0, 22), "1000.00000,1001.00000,");
    EXPECT_EQ(lines[7].substr(0, 11), "26500.00000");
    // No sample value reaches the log.
    EXPECT_FALSE(log.Contains("1000.00000"));
    EXPECT_FALSE(log.Contains("26500"));
    EXPECT_TRUE(log.Contains("lib test A 250 B 250"));

    AdvanceWallClock(90);
    // Both stops have to run before the file is read: the checks expect it to hold the sample
    // total and the same EEG text as the store.
    info->StopTrain();
    band->StopTrain();
    auto text = platform::AtomicFile::Read(info->filePath);
    ASSERT_TRUE(text);
    auto json = CryptManager::DecryptData(*text, CryptManager::privateKey);
    ASSERT_TRUE(json);
    auto kvd = platform::Json::parse(*json);
    EXPECT_EQ(kvd["TotalSample"], "Total Sample: 750");
    EXPECT_EQ(kvd["EEGData"], store->EEGData);
    // The file path comes from TrainInfo and the folder from the controller. They must agree,
    // because StartTrain empties that folder before a new record.
    EXPECT_EQ(fs::path(info->filePath).parent_path(), fs::path(band->EEGFilePath));
}

TEST_F(BandRecordingTest, StartTrainEmptiesTheRecordFolderWithoutFollowingLinks) {
    const fs::path folder = dataDir / "ExecData";
    const fs::path outside = dataDir / "elsewhere";
    fs::create_directories(folder);
    fs::create_directories(outside);
    platform::AtomicFile::Write((folder / "u01_VEK-Ace_20250303140509.kvd").string(), "old");
    platform::AtomicFile::Write((outside / "keep.txt").string(), "keep");
    // A link inside the folder points to a directory with a file in it. Emptying the folder must
    // remove the link itself; following it would delete keep.txt.
    fs::create_directory_symlink(outside, folder / "link");

    band->StartTrain();
    EXPECT_EQ(band->EEGFilePath, folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));

    // The record folder itself a link: only the link goes.
    fs::remove_all(folder);
    fs::create_directory_symlink(outside, folder);
    band->StartTrain();
    // The link has been replaced by a real, local directory, so later records are not written into
    // the place the link pointed to.
    EXPECT_FALSE(fs::is_symlink(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    // StartTrain also clears the collected text, so samples of an earlier training cannot run into
    // the next record.
    EXPECT_EQ(store->EEGData, "");
}

TEST_F(BandRecordingTest, AFirstTrainingMakesTheRecordFolderWithoutAnError) {
    const fs::path folder = dataDir / "ExecData";
    // The test means something only if the folder does not exist yet, so it stops here otherwise.
    ASSERT_FALSE(fs::exists(folder));
    platform::LogCapture log;
    band->StartTrain();
    EXPECT_TRUE(fs::is_directory(folder));
    // A missing folder counts as already empty: it is created without the log line for a folder
    // that could not be emptied.
    EXPECT_FALSE(log.Contains("could not be emptied"));
}

}  // namespace
