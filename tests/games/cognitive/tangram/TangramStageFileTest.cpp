// The tangram's stage file and its record store: a file of three stages played in random order
// to the end, a missing file, damaged stages left out, and the store's round trip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "games/cognitive/tangram/TangramDataList.h"
#include "games/cognitive/tangram/TangramDataManager.h"
#include "games/cognitive/tangram/TangramFixture.h"
#include "platform/device/AppPaths.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Feeds the tangram stage files made up on the spot and checks how they are read, played and
// stored. This helper writes one stage as JSON, with the same turn and x for all seven zones and y
// values 150 apart, so that the zones stand in a column without sharing a spot. The played tests
// put such text under a resource root of their own before the scene opens; the parsing test hands
// it straight to the parser, and the record store works on its own save files.
std::string Stage(const std::string& name, int turn, float x) {
    const std::string t = std::to_string(turn);
    const std::string px = std::to_string(x);
    return R"({"tangramFrameImage": ")" + name + R"(", "dropZoneRotateZ": [)" + t + "," + t + "," + t + "," + t + "," + t +
           "," + t + "," + t + R"(], "dropZonePosX": [)" + px + "," + px + "," + px + "," + px + "," + px + "," + px + "," + px +
           R"(], "dropZonePosY": [-300, -150, 0, 150, 300, 450, -450]})";
}

class TangramStageFileTest : public TangramFixture {
protected:
    // A resource folder of the test's own with the given stage file (or none).
    void UseStageFile(const std::string* text) {
        const fs::path root = dataDir / "resources";
        fs::create_directories(root / "TangramData");
        if (text) std::ofstream(root / "TangramData" / "TangramData.json") << *text;
        // The scene reads its stages while it opens, so this must run before Open(). The temporary
        // stream above has closed the file by now, and the fixture's TearDown sets the usual root
        // again.
        platform::Resources::SetRoot(root);
    }
};

TEST_F(TangramStageFileTest, ThreeStagesArePlayedOnceEachInRandomOrderThenTheTrainingEnds) {
    const std::string text = R"({"Body": [)" + Stage("One", 0, -450) + "," + Stage("Two", 90, -500) + "," +
                             Stage("Three", -90, -400) + "]}";
    UseStageFile(&text);
    Open();
    ASSERT_EQ(dz->tangramJsonReader->StageCount(), 3);
    Start();
    std::vector<std::string> order;
    for (int stage = 1; stage <= 3; ++stage) {
        order.push_back(dz->tangramFrameImageName);
        PlaceAll();
        FinishStage();
    }
    // A set drops duplicates, so three names left from three stages mean that none came twice.
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3u);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
    // Three full awards of 30: the stages are solved before the first 20-s drop of the award.
    EXPECT_EQ(info->gameScoreStr, "90");
    EXPECT_EQ(dz->correctTangramZone->childCount(), 3);
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(Anchored(Piece(n)), TangramSceneAsset::PieceStart(n));  // put back

    // Another run draws another order from another seed.
    auto numberOf = [&](const std::string& name) {
        // Gives the 1-based number that GetRandomStage() also uses, so both kinds of entry can
        // stand in one order; 0 means the name is in no stage.
        const auto& body = dz->tangramJsonReader->dataList.Body;
        for (std::size_t i = 0; i < body.size(); ++i)
            if (body[i].tangramFrameImage == name) return static_cast<int>(i) + 1;
        return 0;
    };
    std::vector<int> first;
    for (const std::string& name : order) first.push_back(numberOf(name));
    std::set<std::vector<int>> orders{first};
    // Three stages have only six orders, so one other seed may well repeat the first order. The
    // loop tries up to 12 seeds and stops at the first order that differs.
    for (int seed = 1; seed <= 12 && orders.size() < 2; ++seed) {
        // The seed has to be set before Start(), whose first frame already draws a stage.
        platform::Random::InitState(static_cast<unsigned>(seed));
        Open();
        Start();
        std::vector<int> o{numberOf(dz->tangramFrameImageName)};
        // Start() has taken one of the three stages, so these two draws empty the list.
        o.push_back(dz->GetRandomStage());  // only the order is looked at
        o.push_back(dz->GetRandomStage());
        EXPECT_EQ(std::set<int>(o.begin(), o.end()).size(), 3u);
        orders.insert(o);
    }
    EXPECT_GE(orders.size(), 2u);
}

TEST_F(TangramStageFileTest, WithoutAStageFileTheTrainingEndsAtItsStart) {
    platform::LogCapture log;
    UseStageFile(nullptr);
    Open();
    EXPECT_TRUE(log.Contains("JSON 파일을 찾을 수 없습니다."));
    EXPECT_EQ(dz->tangramJsonReader->StageCount(), 0);
    Start();
    // The count stands at 10 until the first stage is asked for; 0 shows that the first frame has
    // replaced it with the real number.
    EXPECT_EQ(dz->stageCount, 0);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
    EXPECT_EQ(info->gameScoreStr, "0");
    RunFor(0.6);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
}

TEST_F(TangramStageFileTest, DamagedStagesAreLeftOutAndUnreadableFilesGiveNoStages) {
    {
        platform::LogCapture log;
        // Only the turns are one entry short; the name and both position lists are valid, so the
        // turns alone must be the reason for leaving the stage out.
        const std::string six = R"({"tangramFrameImage": "Short", "dropZoneRotateZ": [0,0,0,0,0,0],
            "dropZonePosX": [0,0,0,0,0,0,0], "dropZonePosY": [0,0,0,0,0,0,0]})";
        const std::string text = R"({"Body": [)" + Stage("Good", 0, -450) + "," + six + R"(, {"tangramFrameImage": 5}, )" +
                                 Stage("Fine", 45, -300) + "]}";
        TangramDataList list = TangramDataList::Parse(text);
        ASSERT_EQ(list.Body.size(), 2u);
        EXPECT_EQ(list.Body[0].tangramFrameImage, "Good");
        // "Fine" is the fourth stage in the text but the second one kept: the list closes up over
        // the stages left out, while the log messages count by place in the file.
        EXPECT_EQ(list.Body[1].dropZoneRotateZ[3], 45);
        EXPECT_FLOAT_EQ(list.Body[1].dropZonePosY[6], -450.0f);
        EXPECT_TRUE(log.Contains("stage 2 left out: \"dropZoneRotateZ\" holds 6 entries, not 7"));
        EXPECT_TRUE(log.Contains("stage 3 left out"));
    }
    // The texts fail at different depths, from broken syntax through a top level that is no object
    // and a Body that is no array to a stage whose turns are text. Each gets its own log capture,
    // so an earlier message can't stand in for a missing one.
    for (const char* bad : {"", "{", "[1, 2]", R"({"Body": 3})", R"({"Body": [{"dropZoneRotateZ": "x"}]})"}) {
        platform::LogCapture log;
        EXPECT_TRUE(TangramDataList::Parse(bad).Body.empty()) << bad;
        EXPECT_FALSE(log.Entries().empty()) << bad;
    }
    // A record keeps its stage through its JSON form.
    TangramData d = TangramDataList::Parse(R"({"Body": [)" + Stage("Round", -45, 12.5f) + "]}").Body.at(0);
    std::string why;
    auto back = TangramData::FromJson(d.ToJson(), why);
    ASSERT_TRUE(back.has_value()) << why;
    // Exact comparison works here, as 12.5 has an exact binary form and the turns are whole
    // numbers.
    EXPECT_EQ(back->dropZoneRotateZ, d.dropZoneRotateZ);
    EXPECT_EQ(back->dropZonePosX, d.dropZonePosX);
    EXPECT_EQ(back->tangramFrameImage, "Round");
}

TEST_F(TangramStageFileTest, TheRecordStoreSavesAndLoadsTheSameFile) {
    platform::LogCapture log;
    TangramDataManager* store = TangramDataManager::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(TangramDataManager::Instance(), store);
    EXPECT_EQ(store->gameObject()->name, "TangramDataManager");
    EXPECT_EQ(store->data.dropZonePosX, std::vector<int>(7, 0));
    store->data.dropZoneRotateZ = {0, 45, 90, 135, -180, -135, -90};
    store->data.dropZonePosX = {1, 2, 3, 4, 5, 6, 7};
    store->data.tangramFrameImage = "Swan";
    ASSERT_TRUE(store->SaveGameData("1"));
    EXPECT_TRUE(log.Contains("저장 완료"));
    EXPECT_TRUE(fs::exists(dataDir / "saves" / "GameData1.json"));

    // Back to the defaults first, or the checks after the load would pass on the values still in
    // memory.
    store->data = TangramDataManager::Data{};
    ASSERT_TRUE(store->LoadGameData("1"));
    EXPECT_TRUE(log.Contains("불러오기 완료"));
    EXPECT_EQ(store->data.dropZoneRotateZ[4], -180);
    EXPECT_EQ(store->data.dropZonePosX[6], 7);
    EXPECT_EQ(store->data.tangramFrameImage, "Swan");

    // A slot name never leaves the folder; a missing or damaged file leaves the data as it is.
    EXPECT_EQ(fs::path(TangramDataManager::FilePath("../../x")).parent_path(), dataDir / "saves");
    EXPECT_FALSE(store->LoadGameData("2"));
    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the load.
    std::ofstream(dataDir / "saves" / "GameData3.json") << "{ not json";
    EXPECT_FALSE(store->LoadGameData("3"));
    // Still the values loaded from slot 1, after both failed loads.
    EXPECT_EQ(store->data.tangramFrameImage, "Swan");
}

}  // namespace
