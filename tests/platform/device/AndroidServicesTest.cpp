#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DesktopAndroidServices.h"
#include "platform/device/FakeAndroidServices.h"
#include "platform/engine/Log.h"
#include "platform/time/MainThreadQueue.h"

using namespace platform;

TEST(DesktopAndroidServices, DeviceIdIsARandomUuidKeptAcrossInstances) {
    TempFolder temp;
    std::string id = DesktopAndroidServices(temp.path()).DeviceUniqueIdentifier();
    EXPECT_TRUE(DesktopAndroidServices::IsDeviceId(id)) << id;
    EXPECT_EQ(id[14], '4');  // version 4
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    EXPECT_EQ(DesktopAndroidServices(temp.path()).DeviceUniqueIdentifier(), id);

    TempFolder other;
    auto otherFolder = other.path() / "elsewhere";
    EXPECT_NE(DesktopAndroidServices(otherFolder).DeviceUniqueIdentifier(), id);
}

TEST(DesktopAndroidServices, DamagedDeviceIdFileIsReplaced) {
    TempFolder temp;
    auto file = temp.path() / DesktopAndroidServices::kDeviceIdFileName;
    std::ofstream(file) << "../../etc/passwd";
    LogCapture log;
    DesktopAndroidServices services(temp.path());
    std::string id = services.DeviceUniqueIdentifier();
    EXPECT_TRUE(DesktopAndroidServices::IsDeviceId(id));
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(DesktopAndroidServices(temp.path()).DeviceUniqueIdentifier(), id);
}

TEST(DesktopAndroidServices, GrantsPermissionsWithTheAnswerOnTheMainQueue) {
    TempFolder temp;
    MainThreadQueue queue;
    DesktopAndroidServices services(temp.path(), &queue);
    EXPECT_TRUE(services.HasUserAuthorizedPermission(AndroidServices::kBluetoothScan));
    std::optional<PermissionResult> answer;
    services.RequestUserPermission(AndroidServices::kAccessFineLocation,
                                   [&](PermissionResult r) { answer = r; });
    EXPECT_FALSE(answer);  // not from inside the request
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(answer, PermissionResult::Granted);

    EXPECT_EQ(services.SdkLevel(), DesktopAndroidServices::kDefaultSdkLevel);
    services.SetSdkLevel(30);
    EXPECT_EQ(services.SdkLevel(), 30);
    services.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(services.InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(services.PackageName(), AppInfo::PackageName());
    services.OpenAppSettings();
    EXPECT_EQ(services.AppSettingsOpened(), 1);
}

TEST(FakeAndroidServices, ScriptedAnswersDecideWhatGetsGranted) {
    FakeAndroidServices fake;
    fake.SetGranted(AndroidServices::kBluetoothScan);
    fake.SetAnswer(AndroidServices::kBluetoothConnect, PermissionResult::Denied);
    fake.SetAnswer(AndroidServices::kAccessFineLocation, PermissionResult::DeniedDontAskAgain);
    EXPECT_TRUE(fake.HasUserAuthorizedPermission(AndroidServices::kBluetoothScan));
    EXPECT_FALSE(fake.HasUserAuthorizedPermission(AndroidServices::kBluetoothConnect));

    std::vector<std::pair<std::string, PermissionResult>> answers;
    auto ask = [&](const char* permission) {
        fake.RequestUserPermission(permission, [&answers, permission](PermissionResult r) {
            answers.emplace_back(permission, r);
        });
    };
    ask(AndroidServices::kBluetoothConnect);
    ask(AndroidServices::kAccessFineLocation);
    EXPECT_TRUE(answers.empty());  // the user has not answered yet
    EXPECT_EQ(fake.PendingRequests().size(), 2u);
    EXPECT_EQ(fake.AnswerAll(), 2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].second, PermissionResult::Denied);
    EXPECT_EQ(answers[1].second, PermissionResult::DeniedDontAskAgain);
    EXPECT_FALSE(fake.HasUserAuthorizedPermission(AndroidServices::kBluetoothConnect));

    // The user changes their mind; a request made from a callback waits for the next answer.
    fake.SetAnswer(AndroidServices::kBluetoothConnect, PermissionResult::Granted);
    fake.RequestUserPermission(AndroidServices::kBluetoothConnect, [&](PermissionResult) {
        ask(AndroidServices::kAccessFineLocation);
    });
    EXPECT_EQ(fake.AnswerAll(), 1);
    EXPECT_TRUE(fake.HasUserAuthorizedPermission(AndroidServices::kBluetoothConnect));
    EXPECT_EQ(fake.PendingRequests(), std::vector<std::string>{AndroidServices::kAccessFineLocation});
    EXPECT_EQ(fake.RequestedPermissions().size(), 4u);

    fake.SetSdkLevel(30);
    fake.SetReachable(false);
    EXPECT_EQ(fake.SdkLevel(), 30);
    EXPECT_EQ(fake.InternetReachability(), NetworkReachability::NotReachable);
    fake.OpenAppSettings();
    EXPECT_EQ(fake.AppSettingsOpened(), 1);
}
