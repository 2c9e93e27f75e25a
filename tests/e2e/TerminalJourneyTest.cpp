// The program as a person meets it at the terminal: text from the server is shown, never obeyed
// as the terminal's own commands, and a server address that is not one is refused at start.
#include <gtest/gtest.h>

#include <string>

#include "e2e/AppJourneyFixture.h"

namespace {

// A server's notice that would set the window title, clear the screen and draw a prompt of its
// own reaches the screen with its control characters shown.
TEST_F(AppJourneyTest, AServersNoticeCannotSendEscapeSequencesToTheTerminal) {
    member::Account a = member::MemberServer::DemoAccount();
    a.notice = member::LoginNotice{1, 0, 1, "Welcome\x1b]0;owned\x07\x1b[2J> 4\xc2\x9b", ""};
    ASSERT_TRUE(server->AddAccount(a));
    ASSERT_EQ(RunApp("1 demo\n2 demo1234\n4\nwaitfor Welcome\n"), 0) << output;
    EXPECT_NE(output.find("Welcome^[]0;owned^G^[[2J> 4<U+009B>"), std::string::npos) << output;
    EXPECT_EQ(output.find('\x1b'), std::string::npos);
    EXPECT_EQ(output.find('\x07'), std::string::npos);
    EXPECT_EQ(output.find("\xc2\x9b"), std::string::npos);  // nor the one-character CSI
}

TEST_F(AppJourneyTest, AServerAddressThatIsNotOneIsRefusedWithTheUsage) {
    for (const char* url : {"", "ftp://127.0.0.1/", "127.0.0.1:8080", "http://", "http://a b/"}) {
        EXPECT_EQ(RunApp("", {"--server", url}), 2) << url << "\n" << output;
        EXPECT_NE(output.find("usage: neurotrain"), std::string::npos) << output;
    }
    EXPECT_EQ(RunApp("", {"--server"}), 2) << output;  // no address at all
}

}  // namespace
