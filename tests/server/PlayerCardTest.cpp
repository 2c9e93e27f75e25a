// The menu's player card and leaderboard popup, in the real menu scene against the loopback
// member server: the card from the player record, the grade icon rule, the rank button's
// request and waiting popup, the rows each reply fills (20 at most, rank numbers from the
// fourth row, rows of a longer earlier reply kept), the popup without a reply, and the
// connections that live only while the component is enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalView.h"
#include "core/PlayerInfo.h"
#include "member-server/MemberServer.h"
#include "member-server/ScriptedReply.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneAsset.h"
#include "scenes/PlayerCardAsset.h"
#include "server/MenumScene_PlayerInfo_Rank_Mgr.h"
#include "server/ServerConnectManager.h"
#include "support/MemberServerFixture.h"

using member::MemberServer;
using member::ScriptedReply;
using platform::GameObject;
using Mgr = MenumScene_PlayerInfo_Rank_Mgr;

namespace {

constexpr int kMenu = 5;
constexpr int kElsewhere = 3;

class PlayerCardTest : public MemberServerFixture {
protected:
    void SetUp() override {
        MemberServerFixture::SetUp();
        if (HasFatalFailure()) return;
        CreateAppObjects();
        engine().RegisterScene(kMenu, "Menu", &MenuSceneAsset::Build);
        engine().RegisterScene(kElsewhere, "Elsewhere", [] { GameObject::Create("Nothing"); });
        player = PlayerInfo::Instance();
        player->Player_trainingProtocol_Data = 1;  // no protocol question on the menu
    }

    Mgr* OpenMenu() {
        engine().LoadSceneNow(kMenu);
        engine().RunFrames(1);
        Mgr* m = GameObject::FindObjectOfType<Mgr>(true);
        EXPECT_NE(m, nullptr) << "no player card in the menu";
        return m;
    }

    // "01" .. "25".
    static std::string Name(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

    // A leaderboard reply of `count` rows: "P01" of centre "C01" with 2000 points down.
    static std::string Reply(int count, const std::string& prefix = "P", const std::string& myRank = "7") {
        platform::Json rows = platform::Json::array();
        for (int i = 1; i <= count; ++i) {
            const std::string id = Name(i);
            rows.push_back({{"exp_sum", std::to_string(2000 - 50 * i)},
                            {"username", prefix + id},
                            {"center_name", "C" + id}});
        }
        return platform::Json{{"rank_list", rows}, {"page_info", {{"user_rank", myRank}}}}.dump();
    }

    // Presses the rank button and waits until the client has handled the reply (or its lack).
    void PressRankAndWaitForReply(Mgr* m) {
        const std::size_t asked = server->Requests(MemberServer::kLeaderboardPath).size();
        const int handled = log.Count("leaderboard reply");
        ASSERT_TRUE(m->_Rank_btn->Press());
        ASSERT_TRUE(server->WaitForRequests(MemberServer::kLeaderboardPath, asked + 1));
        ASSERT_TRUE(WaitFor([&] { return log.Count("leaderboard reply") > handled; }));
    }

    static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
    static std::string Of(platform::Text* t) { return t ? t->text : "<none>"; }

    struct RowView {
        bool shown;
        std::string lv, name, centre, rank;
        bool operator==(const RowView&) const = default;
    };
    static std::vector<RowView> View(Mgr* m) {
        std::vector<RowView> out;
        for (GameObject* row : m->Rows())
            out.push_back({row->activeSelf(), Of(Mgr::RowLevelText(row)), Of(Mgr::RowNameText(row)),
                           Of(Mgr::RowCentreText(row)), Of(Mgr::RowRankText(row))});
        return out;
    }

    platform::LogCapture log;
    PlayerInfo* player = nullptr;
};

}  // namespace

TEST_F(PlayerCardTest, TheCardShowsThePlayerRecordAndEverythingOfThePopupStartsHidden) {
    // The record's initial values: empty texts and 0.
    Mgr* m = OpenMenu();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->_PlayerName_txtP->text, "");
    EXPECT_EQ(m->_Player_Age_txt->text, "");
    EXPECT_EQ(m->_Player_Lv_txt->text, "0");
    EXPECT_EQ(m->_Player_Exp_txt->text, "0");
    EXPECT_EQ(m->_Player_ExpBar->value(), 0.0f);

    player->Player_Name = "Mina";
    player->Player_Age = "12";
    player->Current_Lv = 7;
    player->Current_Exp = 42;
    player->Login_Grade = 2;
    m = OpenMenu();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->_PlayerName_txtP->text, "Mina");
    EXPECT_EQ(m->_Player_Age_txt->text, "12");
    EXPECT_EQ(m->_Player_Lv_txt->text, "7");
    EXPECT_EQ(m->_Player_Exp_txt->text, "42");
    EXPECT_EQ(m->_Player_ExpBar->value(), 42.0f);
    ASSERT_TRUE(m->_Player_Grad_Icon_img->sprite);
    EXPECT_EQ(m->_Player_Grad_Icon_img->sprite->name, "Grade_2");

    // The body is the popup's child 1 (the scene does not give it); popup, body, rows hidden.
    ASSERT_TRUE(m->_RankPopUp);
    ASSERT_TRUE(m->_RankPopUp_BG);
    EXPECT_EQ(m->_RankPopUp_BG.get(), m->_RankPopUp->GetChild(1));
    EXPECT_FALSE(m->_RankPopUp->activeSelf());
    EXPECT_FALSE(m->_RankPopUp_BG->activeSelf());
    ASSERT_EQ(m->Rows().size(), 20u);
    for (GameObject* row : m->Rows()) EXPECT_FALSE(row->activeSelf()) << row->name;
    EXPECT_TRUE(Shown(m->_Rank_btn->gameObject()));
}

// The leaderboard popup lies over the menu like every other popup: while it shows, the menu's
// own controls cannot be pressed, and its close button gives them back.
TEST_F(PlayerCardTest, TheLeaderboardPopupCoversTheMenuUntilItCloses) {
    Mgr* m = OpenMenu();
    ASSERT_TRUE(m);
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Held());
    TerminalView view;
    auto control = [&](const std::string& label) -> const TerminalView::Control* {
        view.Render();
        for (const auto& c : view.Controls())
            if (c.label == label) return &c;
        return nullptr;
    };
    ASSERT_TRUE(control("Server set"));
    EXPECT_FALSE(control("Server set")->covered);

    ASSERT_TRUE(m->_Rank_btn->Press());
    ASSERT_TRUE(Shown(m->_RankPopUp.get()));
    for (const char* behind : {"Server set", "Ranking", "Protocol", "Archery"}) {
        const TerminalView::Control* c = control(behind);
        ASSERT_TRUE(c) << behind;
        EXPECT_TRUE(c->covered) << behind;
    }
    const TerminalView::Control* close = control("Close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->covered);
    const std::string screen = view.Render();
    EXPECT_NE(screen.find("Server set (behind the popup)"), std::string::npos) << screen;

    ASSERT_TRUE(m->_RankPopUp->FindChild("RankCloseButton")->GetComponent<platform::Button>()->Press());
    EXPECT_FALSE(Shown(m->_RankPopUp.get()));
    EXPECT_FALSE(control("Server set")->covered);
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
    server->ReleaseHeld();
}

TEST_F(PlayerCardTest, AGradeBeyondTheLastIconShowsTheLastIcon) {
    ASSERT_EQ(PlayerCardAsset::kGradeIconCount, 5);
    struct Case {
        int grade;
        const char* icon;
    } cases[] = {{0, "Grade_0"}, {4, "Grade_4"}, {5, "Grade_4"}, {99, "Grade_4"}, {-1, "Grade_0"}};
    for (const Case& c : cases) {
        player->Login_Grade = c.grade;
        Mgr* m = OpenMenu();
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->_Player_Grad_Icon_img->sprite) << c.grade;
        EXPECT_EQ(m->_Player_Grad_Icon_img->sprite->name, c.icon) << c.grade;
    }
    EXPECT_TRUE(log.Contains("grade -1 below 0"));
}

TEST_F(PlayerCardTest, TheRankButtonAsksForTheFirstPageAndTheReplyFillsTheRowsAndTheOwnRow) {
    ASSERT_TRUE(client().ServerLogin("demo", "demo1234", "1.0"));
    ASSERT_TRUE(WaitFor([&] { return player->Userid == "demo"; })) << "no login";
    player->Player_Name = "Demo";
    player->Player_Prefecture = "Demo Centre";
    player->Current_Lv = 4;
    Mgr* m = OpenMenu();
    ASSERT_TRUE(m);
    m->_Rank_scrollRect->verticalNormalizedPosition = 0.0f;
    m->_Rank_scrollRect->horizontalNormalizedPosition = 0.0f;

    // Held: the popup waits with its body hidden.
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Held());
    const int handled = log.Count("leaderboard reply");
    ASSERT_TRUE(m->_Rank_btn->Press());
    EXPECT_TRUE(Shown(m->_RankPopUp.get()));
    EXPECT_FALSE(m->_RankPopUp_BG->activeSelf());
    ASSERT_TRUE(server->WaitForRequests(MemberServer::kLeaderboardPath, 1));
    const auto requests = server->Requests(MemberServer::kLeaderboardPath);
    EXPECT_EQ(requests[0].Value("page"), "1");
    EXPECT_EQ(requests[0].Value("scale"), "20");
    EXPECT_EQ(requests[0].Value("userid"), "demo");
    engine().RunFrames(2);
    EXPECT_FALSE(m->_RankPopUp_BG->activeSelf());

    server->ReleaseHeld();
    ASSERT_TRUE(WaitFor([&] { return log.Count("leaderboard reply") > handled; }));
    EXPECT_TRUE(Shown(m->_RankPopUp_BG.get()));
    EXPECT_EQ(m->_Rank_scrollRect->verticalNormalizedPosition, 1.0f);
    EXPECT_EQ(m->_Rank_scrollRect->horizontalNormalizedPosition, 1.0f);
    // The seeded sums: Mina 1250, Joon 880, Demo 420, Alex 150; only the fourth row is numbered.
    std::vector<RowView> expected(20, RowView{false, "", "", "", ""});
    expected[0] = {true, "12", "Mina", "Demo Centre", ""};
    expected[1] = {true, "8", "Joon", "Demo Centre", ""};
    expected[2] = {true, "4", "Demo", "Demo Centre", ""};
    expected[3] = {true, "1", "Alex", "Demo Centre", "4"};
    EXPECT_EQ(View(m), expected);
    EXPECT_EQ(m->_RankNum_txt->text, "3");
    EXPECT_EQ(m->_MyLv_txt->text, "4");
    EXPECT_EQ(m->_MyName_txtP->text, "Demo");
    EXPECT_EQ(m->_MyPrefectureName_txtP->text, "Demo Centre");

    // Asking again waits with the body hidden; the scene's close button hides the popup.
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Held());
    ASSERT_TRUE(m->_Rank_btn->Press());
    EXPECT_TRUE(Shown(m->_RankPopUp.get()));
    EXPECT_FALSE(m->_RankPopUp_BG->activeSelf());
    GameObject* close = m->_RankPopUp->FindChild("RankCloseButton");
    ASSERT_TRUE(close);
    ASSERT_TRUE(close->GetComponent<platform::Button>()->Press());
    EXPECT_FALSE(m->_RankPopUp->activeSelf());
    server->ReleaseHeld();
}

TEST_F(PlayerCardTest, AtMostTwentyRowsAreShownAndALaterShorterReplyKeepsTheExtraRows) {
    Mgr* m = OpenMenu();
    ASSERT_TRUE(m);
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(Reply(25)));
    PressRankAndWaitForReply(m);
    ASSERT_TRUE(player->RankList);
    ASSERT_EQ(player->RankList->size(), 25u);
    std::vector<RowView> first;
    for (int i = 1; i <= 20; ++i)
        first.push_back({true, std::to_string((2000 - 50 * i) / 100), "P" + Name(i), "C" + Name(i),
                         i > 3 ? std::to_string(i) : ""});
    EXPECT_EQ(View(m), first);
    EXPECT_EQ(m->_RankNum_txt->text, "7");

    // Two rows: the first two take the new texts, rows 3 to 20 stay as the first reply left them.
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(Reply(2, "Q", "1")));
    PressRankAndWaitForReply(m);
    std::vector<RowView> second = first;
    second[0] = {true, "19", "Q01", "C01", ""};
    second[1] = {true, "19", "Q02", "C02", ""};
    EXPECT_EQ(View(m), second);
    EXPECT_EQ(m->_RankNum_txt->text, "1");
}

TEST_F(PlayerCardTest, AReplyOfTwoRowsShowsTwoRowsWithoutRankNumbers) {
    Mgr* m = OpenMenu();
    ASSERT_TRUE(m);
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(Reply(2)));
    PressRankAndWaitForReply(m);
    std::vector<RowView> expected(20, RowView{false, "", "", "", ""});
    expected[0] = {true, "19", "P01", "C01", ""};
    expected[1] = {true, "19", "P02", "C02", ""};
    EXPECT_EQ(View(m), expected);
    EXPECT_TRUE(Shown(m->_RankPopUp_BG.get()));

    // An empty list still shows the body, and no row.
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(Reply(0)));
    m = OpenMenu();
    ASSERT_TRUE(m);
    PressRankAndWaitForReply(m);
    EXPECT_TRUE(Shown(m->_RankPopUp_BG.get()));
    EXPECT_EQ(View(m), std::vector<RowView>(20, RowView{false, "", "", "", ""}));
}

TEST_F(PlayerCardTest, ARowWhoseLevelCannotBeReadIsShownWithoutItsLevel) {
    Mgr* m = OpenMenu();
    ASSERT_TRUE(m);
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(R"({"rank_list":[
        {"exp_sum":"2200000000","username":"Big","center_name":"C1"},
        {"exp_sum":"1e400","username":"Odd","center_name":"C2"},
        {"exp_sum":"150","username":"Low","center_name":"C3"},
        {"exp_sum":"x","username":"Word","center_name":"C4"}],"page_info":{"user_rank":"2"}})"));
    PressRankAndWaitForReply(m);
    EXPECT_TRUE(Shown(m->_RankPopUp_BG.get()));
    std::vector<RowView> expected(20, RowView{false, "", "", "", ""});
    expected[0] = {true, "22000000", "Big", "C1", ""};
    expected[1] = {true, "-", "Odd", "C2", ""};
    expected[2] = {true, "1", "Low", "C3", ""};
    expected[3] = {true, "-", "Word", "C4", "4"};
    EXPECT_EQ(View(m), expected);
    EXPECT_EQ(m->_RankNum_txt->text, "2");
}

TEST_F(PlayerCardTest, WithoutAReadableReplyThePopupStaysOpenWithItsBodyHidden) {
    struct Case {
        const char* what;
        ScriptedReply reply;
    } cases[] = {
        {"connection dropped", ScriptedReply::Drop()},
        {"not JSON", ScriptedReply::Malformed()},
        {"server error", ScriptedReply::Json(Reply(3), 500)},
        {"no page_info", ScriptedReply::Json(R"({"rank_list":[{"exp_sum":500,"username":"A","center_name":"C"}]})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mgr* m = OpenMenu();
        ASSERT_TRUE(m);
        server->Script(MemberServer::kLeaderboardPath, c.reply);
        PressRankAndWaitForReply(m);
        engine().RunFrames(1);
        EXPECT_TRUE(Shown(m->_RankPopUp.get()));
        EXPECT_FALSE(m->_RankPopUp_BG->activeSelf());
        for (GameObject* row : m->Rows()) EXPECT_FALSE(row->activeSelf());
    }
}

TEST_F(PlayerCardTest, TheButtonAndTheReplyEventReachTheCardOnlyWhileItIsEnabled) {
    auto& replies = ServerConnectManager::_LeaderBoard_Response_evt;
    const int before = replies.HandlerCount();
    Mgr* m = OpenMenu();
    ASSERT_TRUE(m);
    m = OpenMenu();  // opening the menu again leaves no handler of the first behind
    ASSERT_TRUE(m);
    EXPECT_EQ(replies.HandlerCount(), before + 1);
    // The card's own handler, beside the scene's, which opens the popup panel for the card.
    EXPECT_EQ(m->_Rank_btn->onClick.HandlerCount(), 2);

    m->SetEnabled(false);
    EXPECT_EQ(replies.HandlerCount(), before);
    EXPECT_EQ(m->_Rank_btn->onClick.HandlerCount(), 1);
    m->_Rank_btn->Press();
    EXPECT_FALSE(m->_RankPopUp->activeSelf());
    // A reply asked for elsewhere does not reach the disabled card.
    const int handled = log.Count("leaderboard reply");
    client().LeaderBoard_PostRequest("1", "20", "demo");
    ASSERT_TRUE(WaitFor([&] { return log.Count("leaderboard reply") > handled; }));
    ASSERT_TRUE(player->RankList);
    ASSERT_EQ(player->RankList->size(), 4u);
    EXPECT_FALSE(m->_RankPopUp_BG->activeSelf());
    for (GameObject* row : m->Rows()) EXPECT_FALSE(row->activeSelf());

    m->SetEnabled(true);
    PressRankAndWaitForReply(m);
    EXPECT_TRUE(Shown(m->_RankPopUp_BG.get()));
    EXPECT_TRUE(m->Rows()[3]->activeSelf());

    engine().LoadSceneNow(kElsewhere);
    engine().RunFrames(1);
    EXPECT_EQ(replies.HandlerCount(), before);
}
