#include <gtest/gtest.h>

#include <fstream>

#include "EnvOverride.h"
#include "TempFolder.h"
#include "platform/device/AppPaths.h"
#include "platform/device/PreferenceStore.h"
#include "platform/engine/Log.h"

using platform::LogCapture;
using platform::PreferenceStore;

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace

TEST(PreferenceStore, ValuesKeepTheirTypeAcrossSaveAndReload) {
    TempFolder temp;
    auto file = temp.path() / "sub" / PreferenceStore::kFileName;  // folder made on save
    {
        PreferenceStore prefs(file);
        EXPECT_FALSE(prefs.HasKey("FirstRun"));
        EXPECT_EQ(prefs.GetInt("FirstRun", -1), -1);
        prefs.SetInt("FirstRun", 1);
        prefs.SetInt("Negative", -42);
        prefs.SetFloat("Whole", 2.0f);
        prefs.SetFloat("Tenth", 0.1f);
        prefs.SetString("Name", "O'Brien \"band\" \xea\xb0\x80");
        prefs.SetString("Gone", "x");
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("Unsaved", 5);  // not in the file until the next Save
    }
    EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{PreferenceStore::kFileName});

    PreferenceStore back(file);
    EXPECT_EQ(back.GetInt("FirstRun"), 1);
    EXPECT_EQ(back.GetInt("Negative"), -42);
    EXPECT_FLOAT_EQ(back.GetFloat("Whole"), 2.0f);
    EXPECT_EQ(back.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(back.GetString("Name"), "O'Brien \"band\" \xea\xb0\x80");
    EXPECT_FALSE(back.HasKey("Gone"));
    EXPECT_FALSE(back.HasKey("Unsaved"));
    // A value of another type reads as the default; the float stays a float.
    EXPECT_EQ(back.GetInt("Whole", 7), 7);
    EXPECT_EQ(back.GetString("FirstRun", "d"), "d");
    EXPECT_EQ(back.GetFloat("FirstRun", 0.5f), 0.5f);

    back.SetInt("Whole", 3);  // setting replaces value and type
    EXPECT_EQ(back.GetInt("Whole"), 3);
    back.DeleteAll();
    ASSERT_TRUE(back.Save());
    EXPECT_FALSE(PreferenceStore(file).HasKey("FirstRun"));
}

TEST(PreferenceStore, DamagedFileIsLoggedAndReadAsEmpty) {
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "not json at all"},
        {"truncated", "{\"FirstRun\": 1, \"First"},
        {"array", "[1, 2, 3]"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (const auto& [what, content] : cases) {
        TempFolder temp;
        auto file = temp.path() / PreferenceStore::kFileName;
        WriteFile(file, content);
        LogCapture log;
        PreferenceStore prefs(file);
        EXPECT_TRUE(log.Contains("damaged")) << what;
        EXPECT_FALSE(prefs.HasKey("FirstRun")) << what;
        // The next save replaces the damaged file with a readable one.
        prefs.SetInt("FirstPermission", 1);
        ASSERT_TRUE(prefs.Save()) << what;
        EXPECT_EQ(PreferenceStore(file).GetInt("FirstPermission"), 1) << what;
    }
}

TEST(PreferenceStore, EntriesOfUnknownTypeAreDroppedOthersKept) {
    TempFolder temp;
    auto file = temp.path() / PreferenceStore::kFileName;
    WriteFile(file, R"({"FirstRun":1,"n":null,"o":{"a":1},"big":99999999999,"s":"x","r":2.5,"huge":1e300,"low":-1e39})");
    LogCapture log;
    PreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetInt("FirstRun"), 1);
    EXPECT_EQ(prefs.GetString("s"), "x");
    EXPECT_FALSE(prefs.HasKey("n"));
    EXPECT_FALSE(prefs.HasKey("o"));
    EXPECT_FALSE(prefs.HasKey("big"));  // out of int range, not silently truncated
    EXPECT_EQ(prefs.GetFloat("r"), 2.5f);
    EXPECT_FALSE(prefs.HasKey("huge"));  // beyond a float's range: no infinity is kept
    EXPECT_FALSE(prefs.HasKey("low"));
    EXPECT_TRUE(log.Contains("dropped"));
}

TEST(PreferenceStore, FailedSaveIsReportedAndLeavesNoTemporaryFile) {
    TempFolder temp;
    auto blocker = temp.path() / "blocker";
    WriteFile(blocker, "a file where a folder should be");
    PreferenceStore prefs(blocker / PreferenceStore::kFileName);
    prefs.SetInt("FirstRun", 1);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("not saved"));

    // A target that cannot be replaced leaves it untouched and no temporary file behind.
    auto file = temp.path() / PreferenceStore::kFileName;
    std::filesystem::create_directories(file / "child");
    PreferenceStore blocked(file);
    blocked.SetInt("FirstRun", 1);
    EXPECT_FALSE(blocked.Save());
    EXPECT_TRUE(std::filesystem::is_directory(file / "child"));
    EXPECT_EQ(FolderEntries(temp.path()).size(), 2u);  // no temporary file left behind
}

TEST(PreferenceStore, CurrentStoreLivesInTheDataFolder) {
    TempFolder temp;
    platform::AppPaths::SetDataFolder(temp.path());
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore::Current().SetInt("FirstRun", 1);
    ASSERT_TRUE(PreferenceStore::Current().Save());
    EXPECT_TRUE(std::filesystem::exists(temp.path() / PreferenceStore::kFileName));
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(PreferenceStore::Current().GetInt("FirstRun"), 1);
    PreferenceStore::SetCurrent(nullptr);
    platform::AppPaths::SetDataFolder({});
}

TEST(PreferenceStore, WithoutADataFolderNothingIsWrittenAnywhere) {
    EnvOverride xdg("XDG_DATA_HOME", nullptr);
    EnvOverride home("HOME", nullptr);
    platform::AppPaths::SetDataFolder({});
    PreferenceStore::SetCurrent(nullptr);
    bool existedBefore = std::filesystem::exists(PreferenceStore::kFileName);
    LogCapture log;
    PreferenceStore::Current().SetInt("FirstRun", 1);
    EXPECT_EQ(PreferenceStore::Current().GetInt("FirstRun"), 1);  // kept for the run
    EXPECT_FALSE(PreferenceStore::Current().Save());
    EXPECT_TRUE(log.Contains("no data folder"));
    EXPECT_EQ(std::filesystem::exists(PreferenceStore::kFileName), existedBefore);
    PreferenceStore::SetCurrent(nullptr);
}
