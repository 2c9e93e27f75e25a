#include <gtest/gtest.h>

#include "platform/device/DesktopHostActivity.h"
#include "platform/engine/Log.h"

using platform::DesktopHostActivity;
using platform::HostActivity;
using platform::LogCapture;

TEST(DesktopHostActivity, OpensOnlyHttpAndHttpsLinks) {
    const std::pair<std::string, bool> cases[] = {
        {"http://member.example.com/member/login.php?it_mode=login_select", true},
        {"https://example.com", true},
        {"HTTPS://Example.com/download/member.php", true},
        {"http://127.0.0.1:8080/x#frag", true},
        {"https://user@host.example/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"market://details?id=com.a.b", false},
        {"ftp://example.com/", false},
        {"mailto:a@example.com", false},
        {"http:example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"https://user@/", false},
        {"http://:80/", false},
        {" http://example.com", false},
        {"http://exa mple.com", false},
        {"http://example.com/\nSet-Cookie: x", false},
        {"http://example.com\\@evil.com", false},
        {"", false},
        {"http://" + std::string(9000, 'a'), false},
    };
    DesktopHostActivity host;
    std::vector<std::string> launched;
    host.SetBrowserLauncher([&](const std::string& url) { launched.push_back(url); });
    std::vector<std::string> expectedOpened;
    for (const auto& [url, ok] : cases) {
        LogCapture log;
        host.OpenURL(url);
        ASSERT_FALSE(host.Calls().empty());
        EXPECT_EQ(host.Calls().back().accepted, ok) << url;
        EXPECT_EQ(host.Calls().back().args, std::vector<std::string>{url});
        EXPECT_EQ(log.Contains("Refused"), !ok) << url;
        if (ok) expectedOpened.push_back(url);
    }
    EXPECT_EQ(host.OpenedUrls(), expectedOpened);
    EXPECT_EQ(launched, expectedOpened);
    EXPECT_EQ(host.CallsTo("OpenURL").size(), std::size(cases));
}

TEST(DesktopHostActivity, StopsOnlyAppsNamedByPackageNames) {
    const std::pair<std::string, bool> cases[] = {
        {"com.Tervalon.Alpha", true},
        {"a.b", true},
        {"com.x_y.z1", true},
        {"com.Tervalon.Game_2", true},
        {"", false},
        {"com", false},
        {"com.", false},
        {".com.x", false},
        {"com..x", false},
        {"1com.x", false},
        {"com.1x", false},
        {"com._x", false},
        {"com.-x", false},
        {"com.x;rm -rf /", false},
        {"com.x y", false},
        {"com.x$(id)", false},
        {"com/x.y", false},
        {"../etc.x", false},
        {"com.x\n", false},
        {"com.\xc3\xa9t\xc3\xa9", false},
        {"a." + std::string(300, 'b'), false},
    };
    DesktopHostActivity host;
    std::vector<std::string> expected;
    for (const auto& [name, ok] : cases) {
        EXPECT_EQ(DesktopHostActivity::IsPackageName(name), ok) << name;
        host.KillOtherApp(name);
        EXPECT_EQ(host.Calls().back().accepted, ok) << name;
        if (ok) expected.push_back(name);
    }
    EXPECT_EQ(host.KilledApps(), expected);
}

TEST(DesktopHostActivity, ServerReportEncodesTheUserIdIntoTheConfiguredPage) {
    DesktopHostActivity host;
    LogCapture log;
    host.OpenServerReport("u1");
    EXPECT_FALSE(host.Calls().back().accepted);  // no page configured
    EXPECT_TRUE(host.OpenedUrls().empty());
    EXPECT_TRUE(log.Contains("No server report page"));

    host.SetServerReportPage("http://member.example.com/report.php?userid=");
    host.OpenServerReport("kim 1&next=/../x?#");
    ASSERT_EQ(host.OpenedUrls().size(), 1u);
    EXPECT_EQ(host.OpenedUrls()[0],
              "http://member.example.com/report.php?userid=kim%201%26next%3D%2F..%2Fx%3F%23");
    EXPECT_EQ(host.Calls().back().args, std::vector<std::string>{"kim 1&next=/../x?#"});
}

TEST(DesktopHostActivity, EditionAppOpensWhenInstalledElseItsDownloadPage) {
    DesktopHostActivity host;
    host.SetInstalledApps({"com.Tervalon.Edition"});
    host.OpenEditionApp("https://example.com/download/member.php", "com.Tervalon.Edition");
    EXPECT_EQ(host.LaunchedApps(), std::vector<std::string>{"com.Tervalon.Edition"});
    EXPECT_TRUE(host.OpenedUrls().empty());

    host.OpenEditionApp("https://example.com/download/member.php", "com.Tervalon.Other");
    EXPECT_EQ(host.OpenedUrls(), std::vector<std::string>{"https://example.com/download/member.php"});

    host.OpenEditionApp("file:///tmp/x.apk", "com.Tervalon.Other");
    EXPECT_FALSE(host.Calls().back().accepted);
    EXPECT_EQ(host.OpenedUrls().size(), 1u);
    EXPECT_EQ(host.Calls().back().args,
              (std::vector<std::string>{"file:///tmp/x.apk", "com.Tervalon.Other"}));
}

TEST(DesktopHostActivity, DeviceNamesAndSwitchesAreSettingsAndRecorded) {
    DesktopHostActivity host;
    EXPECT_FALSE(host.getDeviceModel().empty());
    host.SetDeviceNames("Maker", "Brand", "Model X");
    host.SetLocationEnabled(false);
    EXPECT_EQ(host.getManufacturer(), "Maker");
    EXPECT_EQ(host.getDeviceBrand(), "Brand");
    EXPECT_EQ(host.getDeviceModel(), "Model X");
    EXPECT_FALSE(host.isLocationEnabled());
    EXPECT_TRUE(host.isBluetoothEnabled());
    EXPECT_EQ(host.CallsTo("getDeviceModel").size(), 2u);
    host.ClearRecords();
    EXPECT_TRUE(host.Calls().empty());
}

TEST(HostActivity, CurrentIsSettableAndDefaultsToTheDesktopHost) {
    HostActivity::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopHostActivity*>(&HostActivity::Current()), nullptr);
    auto mine = std::make_shared<DesktopHostActivity>();
    HostActivity::SetCurrent(mine);
    HostActivity::Current().KillOtherApp("com.Tervalon.Alpha");
    EXPECT_EQ(mine->KilledApps().size(), 1u);
    HostActivity::SetCurrent(nullptr);
}
