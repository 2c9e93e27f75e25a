/*
 * Fills the player card from PlayerInfo at load and runs the leaderboard popup as a two-step
 * exchange with the server client. The rank button sends the request and opens the popup with its
 * body hidden; the client later writes the reply into PlayerInfo and raises its static event, and
 * the handler here reads the record back and fills the rows. The event carries no data, so
 * PlayerInfo has to be complete before it is raised. Subscriptions last from OnEnable to
 * OnDisable.
 */
#include "server/MenumScene_PlayerInfo_Rank_Mgr.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "core/PlayerInfo.h"
#include "core/Rankinfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "server/ServerConnectManager.h"

using platform::GameObject;
using platform::Log;

namespace {

constexpr const char* kWho = "MenumScene_PlayerInfo_Rank_Mgr: ";
// The level text of a row whose sum the reply did not give as a readable whole number.
constexpr const char* kNoLevel = "-";

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.get()) t->SetText(value);
}

void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// A null parent or child gives null, so the row helpers can chain two lookups and leave the single
// test to the caller.
platform::Text* TextAt(GameObject* parent, int index) {
    GameObject* go = parent ? parent->GetChild(index) : nullptr;
    return go ? go->GetComponent<platform::Text>() : nullptr;
}

// Runs `action` only while the component that asked for it is alive.
template <class F>
auto WhileAlive(const platform::Component* c, F action) {
    // Holds the component's token beside the action, because the action captures a bare `this`
    // that may not be used after the component is gone. Both tests count: lock() fails once the
    // token itself is gone, and the flag covers a token that something else still holds.
    return [life = c->Token(), action] {
        auto alive = life.lock();
        if (alive && alive->alive) action();
    };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// set-up and connections

void MenumScene_PlayerInfo_Rank_Mgr::Awake() {
    PlayerInfo* player = PlayerInfo::Instance();
    if (player) SetCard(*player);

    if (GameObject* popup = _RankPopUp.get()) {
        if (GameObject* body = popup->GetChild(1))
            _RankPopUp_BG = body;
        else
            Log::Warning(std::string(kWho) + "the leaderboard popup has no body (child 1)");
    } else {
        Log::Warning(std::string(kWho) + "no leaderboard popup");
    }

    if (player) SetGradeIcon(player->Login_Grade);

    Show(_RankPopUp.get(), false);
    Show(_RankPopUp_BG.get(), false);
    // The reply handler turns rows on and never off, so they have to start hidden here.
    for (GameObject* row : Rows()) row->SetActive(false);
}

void MenumScene_PlayerInfo_Rank_Mgr::SetCard(const PlayerInfo& player) {
    SetText(_PlayerName_txtP, player.Player_Name);
    SetText(_Player_Age_txt, player.Player_Age);
    SetText(_Player_Lv_txt, std::to_string(player.Current_Lv));
    SetText(_Player_Exp_txt, std::to_string(player.Current_Exp));
    if (platform::Slider* bar = _Player_ExpBar.get()) bar->SetValue(static_cast<float>(player.Current_Exp));
}

// Picks the icon by grade and clamps at both ends: with 5 icons, grade 7 shows index 4 and grade
// -1 shows index 0 with a warning.
void MenumScene_PlayerInfo_Rank_Mgr::SetGradeIcon(int grade) {
    platform::Image* icon = _Player_Grad_Icon_img.get();
    if (!icon) return;
    // With no icons the clamp below would give index -1, so this has to leave first.
    if (_Player_Grade_Icons.empty()) {
        Log::Warning(std::string(kWho) + "no grade icons; the grade icon stays as it is");
        return;
    }
    // Kept as int so that a negative grade compares as negative; against an unsigned size, -1
    // would count as beyond the last icon.
    const int count = static_cast<int>(_Player_Grade_Icons.size());
    int index = grade;
    if (grade >= count) {
        index = count - 1;  // a grade beyond the icons shows the last one
    } else if (grade < 0) {
        Log::Warning(std::string(kWho) + "grade " + std::to_string(grade) + " below 0; the grade 0 icon is shown");
        index = 0;
    }
    icon->sprite = _Player_Grade_Icons[static_cast<std::size_t>(index)];
}

void MenumScene_PlayerInfo_Rank_Mgr::OnEnable() {
    if (platform::Button* button = _Rank_btn.get()) {
        // OnDisable unsubscribes from this remembered button, so the id goes back to the button
        // that issued it even if _Rank_btn has been changed meanwhile.
        connections_.button = button;
        connections_.rankClick = button->onClick.Subscribe(WhileAlive(this, [this] { _Rank_btn_evt(); }));
    }
    // The event is static and can outlive this component, hence both the guard here and the
    // removal in OnDisable.
    connections_.leaderboardReply = ServerConnectManager::_LeaderBoard_Response_evt.Subscribe(
        WhileAlive(this, [this] { ServerConnectManager__LeaderBoard_Response_evt(); }));
}

void MenumScene_PlayerInfo_Rank_Mgr::OnDisable() {
    if (connections_.rankClick) {
        if (platform::Button* button = connections_.button.get()) button->onClick.Unsubscribe(*connections_.rankClick);
    }
    if (connections_.leaderboardReply)
        ServerConnectManager::_LeaderBoard_Response_evt.Unsubscribe(*connections_.leaderboardReply);
    // Emptying the ids makes a second OnDisable do nothing.
    connections_.button.reset();
    connections_.rankClick.reset();
    connections_.leaderboardReply.reset();
}

// ---------------------------------------------------------------------------------------------
// the leaderboard

void MenumScene_PlayerInfo_Rank_Mgr::_Rank_btn_evt() {
    const PlayerInfo* player = PlayerInfo::Instance();
    if (ServerConnectManager* client = ServerConnectManager::instance.get())
        client->LeaderBoard_PostRequest(kFirstPage, kPageScale, player ? player->Userid : std::string());
    else
        Log::Warning(std::string(kWho) + "no server client; the leaderboard is not asked for");
    Show(_RankPopUp.get(), true);
    // Hides what an earlier reply filled in, so old rows are not seen while the new reply is
    // pending.
    Show(_RankPopUp_BG.get(), false);
}

void MenumScene_PlayerInfo_Rank_Mgr::ServerConnectManager__LeaderBoard_Response_evt() {
    Show(_RankPopUp_BG.get(), true);
    if (platform::ScrollRect* list = _Rank_scrollRect.get()) {
        list->horizontalNormalizedPosition = 1.0f;
        list->verticalNormalizedPosition = 1.0f;
    }
    const PlayerInfo* player = PlayerInfo::Instance();
    if (!player) return;
    // The copied pointer keeps this list alive during the fill, even if RankList is replaced.
    const std::shared_ptr<std::vector<Rankinfo>> list = player->RankList;
    // A missing list counts as 0 entries and 25 entries count as 20. The own row below is filled
    // in either case.
    const int n = list ? std::min(static_cast<int>(list->size()), kRowCount) : 0;

    SetText(_RankNum_txt, player->MyRank);
    SetText(_MyLv_txt, std::to_string(player->Current_Lv));
    SetText(_MyName_txtP, player->Player_Name);
    SetText(_MyPrefectureName_txtP, player->Player_Prefecture);

    const std::vector<GameObject*> rows = Rows();
    if (static_cast<int>(rows.size()) < n)
        Log::Warning(std::string(kWho) + "the list has " + std::to_string(rows.size()) + " rows for " +
                     std::to_string(n) + " leaderboard entries; the rest are not shown");
    // Bounded by both sides: 20 entries on a list with 12 row objects fill 12.
    for (int i = 0; i < n && i < static_cast<int>(rows.size()); ++i) {
        GameObject* row = rows[static_cast<std::size_t>(i)];
        const Rankinfo& info = (*list)[static_cast<std::size_t>(i)];
        row->SetActive(true);
        // Only an absent level shows the dash; a level of 0 is shown as 0.
        if (platform::Text* t = RowLevelText(row)) t->SetText(info.Lv ? std::to_string(*info.Lv) : kNoLevel);
        if (platform::Text* t = RowNameText(row)) t->SetText(info.Name);
        if (platform::Text* t = RowCentreText(row)) t->SetText(info.PrefectureName);
        // Index 3, the fourth row, is the first to get a number, and it is the rank from the
        // reply, not the row's position.
        if (i >= kFirstNumberedRow) {
            if (platform::Text* t = RowRankText(row)) t->SetText(std::to_string(info.Rank));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// rows

std::vector<GameObject*> MenumScene_PlayerInfo_Rank_Mgr::Rows() const {
    // Without a list or content the result is empty, so callers can loop over it without a test.
    std::vector<GameObject*> rows;
    const platform::ScrollRect* list = _Rank_scrollRect.get();
    GameObject* content = list ? list->content : nullptr;
    if (!content) return rows;
    for (int i = 0; i < content->childCount() && i < kRowCount; ++i) rows.push_back(content->GetChild(i));
    return rows;
}

platform::Text* MenumScene_PlayerInfo_Rank_Mgr::RowLevelText(GameObject* row) {
    return TextAt(row ? row->GetChild(0) : nullptr, 0);
}

platform::Text* MenumScene_PlayerInfo_Rank_Mgr::RowNameText(GameObject* row) {
    return TextAt(row ? row->GetChild(0) : nullptr, 1);
}

platform::Text* MenumScene_PlayerInfo_Rank_Mgr::RowCentreText(GameObject* row) {
    return TextAt(row ? row->GetChild(0) : nullptr, 2);
}

platform::Text* MenumScene_PlayerInfo_Rank_Mgr::RowRankText(GameObject* row) {
    return TextAt(row ? row->GetChild(1) : nullptr, 3);
}
