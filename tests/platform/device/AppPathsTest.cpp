#include <gtest/gtest.h>

#include "EnvOverride.h"
#include "TempFolder.h"
#include "platform/device/AppPaths.h"

using platform::AppPaths;

TEST(AppPaths, DefaultDataFolderFollowsXdgThenHome) {
    {
        EnvOverride xdg("XDG_DATA_HOME", "/data/xdg");
        EnvOverride home("HOME", "/home/u");
        EXPECT_EQ(AppPaths::DefaultDataFolder(), "/data/xdg/neurotrain");
    }
    {
        EnvOverride xdg("XDG_DATA_HOME", "relative/ignored");
        EnvOverride home("HOME", "/home/u");
        EXPECT_EQ(AppPaths::DefaultDataFolder(), "/home/u/.local/share/neurotrain");
    }
    {
        EnvOverride xdg("XDG_DATA_HOME", nullptr);
        EnvOverride home("HOME", nullptr);
        EXPECT_TRUE(AppPaths::DefaultDataFolder().empty());
    }
}

TEST(AppPaths, SetFoldersAreAbsoluteAndEmptyRestoresTheDefault) {
    AppPaths::SetDataFolder("rel/data");
    EXPECT_TRUE(AppPaths::DataFolder().is_absolute());
    EXPECT_EQ(AppPaths::DataFolder().filename(), "data");
    AppPaths::SetDataFolder({});
    EXPECT_EQ(AppPaths::DataFolder(), AppPaths::DefaultDataFolder());

    TempFolder temp;
    AppPaths::SetDataFolder(temp.path() / "a" / "b");
    EXPECT_TRUE(AppPaths::EnsureDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "a" / "b"));
    AppPaths::SetDataFolder({});

    // The repository's asset folder is found without configuration.
    EXPECT_EQ(std::filesystem::weakly_canonical(AppPaths::DefaultAssetFolder()),
              std::filesystem::weakly_canonical(NT_ASSET_DIR));
}
