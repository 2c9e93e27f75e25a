// Files written piece by piece from a thread of their own: the same bytes as one write, nothing
// left behind on a failure or without a commit, and the reason told on the caller's thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/BackgroundFileWriter.h"
#include "platform/device/StorageFaults.h"

namespace fs = std::filesystem;
using platform::AtomicFile;
using platform::BackgroundFileWriter;
using platform::StorageFaults;

namespace {

class BackgroundFileWriterTest : public ::testing::Test {
protected:
    void TearDown() override { StorageFaults::Clear(); }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes `content` cut into pieces of the given sizes, in turn.
    static bool WriteInPieces(const fs::path& file, const std::string& content, const std::vector<std::size_t>& cuts,
                              bool commit = true) {
        BackgroundFileWriter writer(file);
        std::size_t next = 0;
        for (std::size_t at = 0; at < content.size(); at += cuts[next++ % cuts.size()])
            writer.Append(std::string_view(content).substr(at, cuts[next % cuts.size()]));
        return commit && writer.Commit();
    }

    static std::string Content(std::size_t size) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('A' + (i * 7 + i / 4099) % 26);
        return content;
    }

    TempFolder temp;
    fs::path data = temp.path() / "data";
};

constexpr std::size_t kHand = BackgroundFileWriter::kHandOver;

TEST_F(BackgroundFileWriterTest, PiecesOfEverySizeMakeTheSameFileAsOneWrite) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, kHand - 1, kHand, kHand + 1, 5 * kHand + 123}) {
        const std::string content = Content(size);
        for (const auto& cuts : std::vector<std::vector<std::size_t>>{
                 {1000}, {kHand}, {3 * kHand}, {size + 1}, {7, 64 * 1024, 1, 300 * 1024}}) {
            if (cuts[0] == 7 && size < kHand) continue;
            ASSERT_TRUE(AtomicFile::Write(data / "record.kvd", "old"));
            ASSERT_TRUE(WriteInPieces(data / "record.kvd", content, cuts)) << size;
            ASSERT_EQ(AtomicFile::Read(data / "record.kvd"), content) << size << " bytes in pieces of " << cuts[0];
            EXPECT_EQ(Entries(), (std::vector<std::string>{"record.kvd"}));
        }
    }
}

TEST_F(BackgroundFileWriterTest, AWriterDroppedWithoutACommitLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(AtomicFile::Write(data / "record.kvd", "old"));
    EXPECT_FALSE(WriteInPieces(data / "record.kvd", Content(3 * kHand + 5), {100000}, false));
    EXPECT_EQ(AtomicFile::Read(data / "record.kvd"), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"record.kvd"}));
}

TEST_F(BackgroundFileWriterTest, ADiskFillingOrAReadOnlyFolderFailsTheCommitWithItsReasonOnTheCallersThread) {
    ASSERT_TRUE(AtomicFile::Write(data / "record.kvd", "old"));
    StorageFaults::FillAfter(data, 2 * kHand + 100);  // full in the third hand-over
    EXPECT_FALSE(WriteInPieces(data / "record.kvd", Content(5 * kHand), {65536}));
    EXPECT_EQ(AtomicFile::LastWriteError(), std::errc::no_space_on_device);
    EXPECT_EQ(AtomicFile::Read(data / "record.kvd"), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"record.kvd"}));

    StorageFaults::Clear();
    StorageFaults::MakeReadOnly(data);
    EXPECT_FALSE(WriteInPieces(data / "record.kvd", Content(kHand + 1), {4096}));
    EXPECT_EQ(AtomicFile::LastWriteError(), std::errc::read_only_file_system);
    EXPECT_EQ(AtomicFile::Read(data / "record.kvd"), "old");

    StorageFaults::Clear();
    EXPECT_TRUE(WriteInPieces(data / "record.kvd", "new", {2}));
    EXPECT_FALSE(AtomicFile::LastWriteError());
    EXPECT_EQ(AtomicFile::Read(data / "record.kvd"), "new");
}

}  // namespace
