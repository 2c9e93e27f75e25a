// The permission flow of the band connection scene: the box at the first start, the banner at
// later starts when a permission is missing, the request chain by SDK level, a refusal that
// holds the chain, and the app's settings page from the second confirm on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "band/BandSceneFixture.h"
#include "platform/engine/Log.h"

using namespace bandscene;
using platform::AndroidServices;

namespace {

class BandScenePermissionTest : public BandSceneFixture {
protected:
    // The preference store as the next start of the app reads it from its file.
    int SavedPreference(const char* key) {
        platform::PreferenceStore fresh(dataDir / platform::PreferenceStore::kFileName);
        return fresh.GetInt(key, 0);
    }
};

struct SdkCase {
    int sdk;
    std::vector<std::string> asked;
    const char* log;
};

const SdkCase kSdkCases[] = {
    {31,
     {AndroidServices::kBluetoothScan, AndroidServices::kBluetoothConnect, AndroidServices::kAccessFineLocation},
     "isAndroid12"},
    {30,
     {AndroidServices::kBluetooth, AndroidServices::kBluetoothAdmin, AndroidServices::kAccessFineLocation},
     "isAndroid11"},
};

TEST_F(BandScenePermissionTest, FirstRunShowsTheBoxAndConfirmAsksThePermissionsOfTheSdkLevelInTurn) {
    for (const SdkCase& c : kSdkCases) {
        SCOPED_TRACE(c.sdk);
        std::filesystem::remove(dataDir / platform::PreferenceStore::kFileName);
        Restart();
        android->SetSdkLevel(c.sdk);
        platform::LogCapture log;

        OpenBandScene();
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_TRUE(Box()->activeSelf());
        EXPECT_FALSE(Banner()->activeSelf());
        EXPECT_EQ(android->CountOf("HasUserAuthorizedPermission"), 0);  // the box shows without checking
        EXPECT_EQ(SavedPreference(BluetoothConnectManager::kFirstRunKey), 1);
        EXPECT_EQ(SavedPreference(BluetoothConnectManager::kFirstPermissionKey), 0);

        ASSERT_TRUE(ConfirmButton()->Press());
        EXPECT_EQ(SavedPreference(BluetoothConnectManager::kFirstPermissionKey), 1);
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            SCOPED_TRACE(i);
            engine().RunFrames(3);
            ASSERT_EQ(android->PendingRequests(), std::vector<std::string>{c.asked[i]});
            EXPECT_TRUE(Box()->activeSelf());
            android->AnswerNext();
        }
        engine().RunFrames(2);
        EXPECT_EQ(android->RequestedPermissions(), c.asked);
        EXPECT_FALSE(Box()->activeSelf());
        EXPECT_FALSE(Banner()->activeSelf());
        EXPECT_FALSE(manager->_Clickpermission_Btn);
        EXPECT_EQ(android->AppSettingsOpened(), 0);
    }
}

TEST_F(BandScenePermissionTest, LaterStartsShowTheBannerOnlyWhenAPermissionOfTheSdkLevelIsMissing) {
    // The permissions of SDK 30 and below are granted, the scan and connect ones are not.
    const struct {
        int sdk;
        bool grantOld;
        bool grantNew;
        bool banner;
    } cases[] = {
        {30, true, false, false},
        {31, true, false, true},
        {31, false, true, false},
        {30, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdk) + " old " + std::to_string(c.grantOld) + " new " + std::to_string(c.grantNew));
        Restart();
        android->SetSdkLevel(c.sdk);
        android->SetGranted(AndroidServices::kAccessFineLocation);
        android->SetGranted(AndroidServices::kBluetooth, c.grantOld);
        android->SetGranted(AndroidServices::kBluetoothAdmin, c.grantOld);
        android->SetGranted(AndroidServices::kBluetoothScan, c.grantNew);
        android->SetGranted(AndroidServices::kBluetoothConnect, c.grantNew);
        NotTheFirstRun();

        OpenBandScene();
        EXPECT_EQ(Banner()->activeSelf(), c.banner);
        EXPECT_FALSE(Box()->activeSelf());
        if (c.banner) {
            // The banner's button brings the box in its place.
            ASSERT_TRUE(BannerButton()->Press());
            EXPECT_TRUE(Box()->activeSelf());
            EXPECT_FALSE(Banner()->activeSelf());
        }
        EXPECT_TRUE(android->RequestedPermissions().empty());
    }
}

TEST_F(BandScenePermissionTest, ARefusalHoldsTheChainAndTheNextConfirmOpensTheSettingsPage) {
    android->SetSdkLevel(31);
    android->SetAnswer(AndroidServices::kBluetoothConnect, platform::PermissionResult::DeniedDontAskAgain);
    OpenBandScene();
    ASSERT_TRUE(ConfirmButton()->Press());
    android->AnswerNext();  // scan granted
    engine().RunFrames(2);
    ASSERT_EQ(android->PendingRequests(), std::vector<std::string>{AndroidServices::kBluetoothConnect});
    android->AnswerNext();  // connect refused
    engine().RunFrames(30);
    EXPECT_TRUE(android->PendingRequests().empty());
    EXPECT_EQ(android->RequestedPermissions().size(), 2u);
    EXPECT_TRUE(Box()->activeSelf());
    EXPECT_TRUE(manager->_Clickpermission_Btn);

    // Confirm again: the system settings page, no request.
    ASSERT_TRUE(ConfirmButton()->Press());
    EXPECT_EQ(android->AppSettingsOpened(), 1);
    EXPECT_EQ(android->RequestedPermissions().size(), 2u);

    // Granted there, the chain goes on to the location permission and then closes the box.
    android->SetGranted(AndroidServices::kBluetoothConnect);
    engine().RunFrames(2);
    ASSERT_EQ(android->PendingRequests(), std::vector<std::string>{AndroidServices::kAccessFineLocation});
    android->AnswerNext();
    engine().RunFrames(2);
    EXPECT_FALSE(Box()->activeSelf());
    EXPECT_FALSE(manager->_Clickpermission_Btn);
}

TEST_F(BandScenePermissionTest, AConfirmOnALaterStartAsksWhatIsMissingAndNeverTwiceAtOnce) {
    // The box's first confirm happens on a later start: scan is granted, connect is not.
    android->SetSdkLevel(33);
    android->SetGranted(AndroidServices::kBluetoothScan);
    android->SetGranted(AndroidServices::kAccessFineLocation);
    NotTheFirstRun();
    OpenBandScene();
    ASSERT_TRUE(Banner()->activeSelf());
    ASSERT_TRUE(BannerButton()->Press());
    ASSERT_TRUE(ConfirmButton()->Press());
    // Connect is asked for once, though the chain's first step also finds it missing.
    engine().RunFrames(5);
    EXPECT_EQ(android->RequestedPermissions(), std::vector<std::string>{AndroidServices::kBluetoothConnect});
    android->AnswerNext();
    engine().RunFrames(3);
    EXPECT_FALSE(Box()->activeSelf());
    EXPECT_FALSE(Banner()->activeSelf());
    EXPECT_EQ(android->RequestedPermissions().size(), 1u);
}

}  // namespace
