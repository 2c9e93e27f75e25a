/*
 * Checks the record kept for one training run: the names and times set at start and stop, the
 * collected mental points, the item counts and the single shared instance. StartTrain resets part
 * of the record and StopTrain derives the file name, path and sequence from the user id, the
 * training name and the clock, so the order of these calls decides what each field holds. The user
 * id and the mental state switch are static members of BasicObject, which a test sets before the
 * call that reads them. The wall clock moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/BasicObject.h"
#include "core/NumberFormat.h"
#include "core/TrainInfo.h"
#include "platform/engine/Engine.h"
#include "support/AppFixture.h"

using namespace platform;

namespace {

class TrainInfoTest : public AppFixture {
protected:
    // Every call makes a separate object, so a second call in one test creates a rival to the
    // shared instance.
    TrainInfo* MakeRecord() {
        auto* go = GameObject::Create("TrainInfo");
        auto* t = go->AddComponent<TrainInfo>();
        return t;
    }
};

TEST_F(TrainInfoTest, StopNamesTheFileAndSequenceFromUserTrainingAndStopTime) {
    BasicObject::userId = "u01";
    TrainInfo* t = MakeRecord();
    t->StartTrain("VEK-Ace", 0);
    EXPECT_EQ(t->startDate, "2025-03-03 14:05:09");
    EXPECT_EQ(t->curProgLevelStr, "0");
    EXPECT_TRUE(t->traSeq.empty());
    // The stop time, stripped to its digits, ends both names: the file name joins user, training
    // and stamp with underscores, the sequence joins user and stamp directly.
    t->StopTrain();
    EXPECT_EQ(t->fileName, "u01_VEK-Ace_20250303140509.kvd");
    EXPECT_EQ(t->traSeq, "u0120250303140509");
    EXPECT_EQ(t->startEndDate, "14:05:09 ~ 14:05:09");
    EXPECT_EQ(t->endDate, t->startDate);
    EXPECT_EQ(t->filePath, (dataDir / "ExecData" / t->fileName).string());

    // 125 s are 2 min 5 s, so 14:05:09 becomes 14:07:14.
    AdvanceWallClock(125);
    // A new start clears the path but leaves the old file name and end date until the next stop,
    // so an empty filePath is the sign that no stop has followed.
    t->StartTrain("D2-1", 0);
    EXPECT_EQ(t->endDate, "2025-03-03 14:05:09");  // kept from the last stop
    EXPECT_TRUE(t->filePath.empty());
    EXPECT_EQ(t->fileName, "u01_VEK-Ace_20250303140509.kvd");
    t->StopTrain();
    EXPECT_EQ(t->startEndDate, "14:07:14 ~ 14:07:14");
}

TEST_F(TrainInfoTest, UserIdFromOutsideStaysInsideTheRecordFolder) {
    struct Case {
        const char* userId;
        const char* train;
    } cases[] = {{"../../etc", "VEK-Ace"}, {"a/b", "VEK-Ace"}, {"..", "x/../../y"}, {"u\n1", "VEK-Ace"}};
    TrainInfo* t = MakeRecord();
    // weakly_canonical resolves ".." even where the file does not exist, so a name that climbed
    // out of the folder would show a different parent below.
    auto folder = std::filesystem::weakly_canonical(dataDir / "ExecData");
    for (auto& c : cases) {
        BasicObject::userId = c.userId;
        t->StartTrain(c.train, 0);
        t->StopTrain();
        auto path = std::filesystem::path(t->filePath);
        EXPECT_EQ(std::filesystem::weakly_canonical(path).parent_path(), folder) << c.userId;
        EXPECT_EQ(t->fileName.find('/'), std::string::npos);
        EXPECT_EQ(t->traSeq, std::string(c.userId) + "20250303140509");  // the id itself is sent as is
    }
}

TEST_F(TrainInfoTest, MentalStatesAreKeptOnlyWhenCollectedAndAlwaysWithAPoint) {
    TrainInfo* t = MakeRecord();
    // Whatever signs the device uses, the text must have a point for decimals, because the comma
    // already separates the values.
    NumberFormat::SetDevice({".", ","});
    BasicObject::bUseMentalState = true;
    t->InitTrainInfo();
    t->StartTrain("VEK-Ace", 0);
    // Each value gets two decimals and its own comma, the last one included: 12.5 is added as
    // "12.50,".
    for (double p : {12.5, -3.0, 40.0}) t->AddMentalPoints(p);
    EXPECT_EQ(t->mentalBuilder, "12.50,-3.00,40.00,");
    EXPECT_EQ(t->mentalPoints.size(), 3u);

    BasicObject::bUseMentalState = false;
    t->nf_level_3 = 7;
    // With collection off, clearing still zeroes the level counter but leaves the three stored
    // points, and the added point is dropped.
    t->ClearMentalPoints();
    t->AddMentalPoints(1);
    EXPECT_EQ(t->nf_level_3, 0);
    EXPECT_EQ(t->mentalPoints.size(), 3u);  // untouched while not collected
}

TEST_F(TrainInfoTest, ItemsOutsideTheFourKindsAreIgnoredAndStartZeroesThem) {
    TrainInfo* t = MakeRecord();
    // Kind n is counted in slot n - 1: the 1 goes to slot 0 and both 4s to slot 3, while 0, 5 and
    // -1 would fall outside the array.
    for (int n : {0, 1, 4, 4, 5, -1}) t->AddItem(n);
    EXPECT_EQ(t->itemCnt, (std::array<int, 4>{1, 0, 0, 2}));
    t->StartTrain("x", 0);
    EXPECT_EQ(t->itemCnt, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(TrainInfoTest, ALaterRecordDoesNotReplaceTheFirst) {
    TrainInfo* first = MakeRecord();
    // The second record is held by a Ref, which turns false once its object is destroyed; a plain
    // pointer would be left dangling.
    Ref<TrainInfo> second = MakeRecord();
    EXPECT_EQ(TrainInfo::instance.get(), first);
    // The rival never becomes the instance, and one frame is run before its object is expected to
    // be gone.
    engine().RunFrames(1);
    EXPECT_FALSE(second);  // its object was destroyed
    EXPECT_EQ(TrainInfo::instance.get(), first);
    EXPECT_TRUE(first->gameObject()->IsKept());
}

}  // namespace
