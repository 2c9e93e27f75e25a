#pragma once
// The menu's player card and leaderboard panel. At scene load the card shows the player
// record's name, age, level, experience (text and bar) and grade icon, and the leaderboard popup
// is hidden with its body and its 20 rows. The rank button asks the ranking server for the
// first page of 20 rows and opens the popup with its body hidden (waiting); each leaderboard
// reply shows the body, scrolls the list to its top and fills the own row and the first rows of
// the list from PlayerInfo. Rows an earlier, longer reply showed stay shown. Without a reply the
// popup stays open with its body hidden. Closing the popup is the scene's own button.
//
// A row object of the list: child 0 holds the level text (its child 0), the name (child 1) and
// the centre name (child 2); child 1 holds the rank-number text at its child 3. The first three
// rows get no rank number (the scene marks their rank its own way).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/media/Assets.h"

namespace platform {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace platform

class PlayerInfo;

class MenumScene_PlayerInfo_Rank_Mgr : public platform::Component {
public:
    // Rows of the list, and of the page the rank button asks for.
    static constexpr int kRowCount = 20;
    // Rows from this index on carry their rank number.
    static constexpr int kFirstNumberedRow = 3;
    static constexpr const char* kFirstPage = "1";
    static constexpr const char* kPageScale = "20";

    // ---- given with the scene (declaration order) ----
    platform::Ref<platform::Text> _PlayerName_txtP;
    platform::Ref<platform::Text> _Player_Age_txt;
    platform::Ref<platform::Text> _Player_Lv_txt;
    platform::Ref<platform::Text> _Player_Exp_txt;
    platform::Ref<platform::Slider> _Player_ExpBar;
    platform::Ref<platform::Image> _Player_Grad_Icon_img;
    // Icon per grade, from grade 0.
    std::vector<platform::SpritePtr> _Player_Grade_Icons;
    platform::Ref<platform::Button> _Rank_btn;
    platform::Ref<platform::GameObject> _RankPopUp;
    // Its content holds the 20 row objects.
    platform::Ref<platform::ScrollRect> _Rank_scrollRect;
    // The popup's body: child 1 of _RankPopUp, taken at set-up.
    platform::Ref<platform::GameObject> _RankPopUp_BG;
    platform::Ref<platform::Text> _RankNum_txt;
    platform::Ref<platform::Text> _MyLv_txt;
    platform::Ref<platform::Text> _MyName_txtP;
    platform::Ref<platform::Text> _MyPrefectureName_txtP;

    // ---- lifecycle ----
    // Set-up at scene load: the card, the body, the grade icon, everything of the popup hidden.
    void Awake() override;
    // Connects the rank button and the leaderboard reply event; OnDisable removes both.
    void OnEnable() override;
    void OnDisable() override;

    // The rank button: asks for the first page of 20 rows and opens the popup, body hidden.
    void _Rank_btn_evt();
    // A leaderboard reply has been read into PlayerInfo: shows the body and fills the rows.
    void ServerConnectManager__LeaderBoard_Response_evt();

    // The row objects of the list, in order (at most kRowCount; fewer when the scene has fewer).
    std::vector<platform::GameObject*> Rows() const;
    // The texts of a row object (null when the row lacks that part).
    static platform::Text* RowLevelText(platform::GameObject* row);
    static platform::Text* RowNameText(platform::GameObject* row);
    static platform::Text* RowCentreText(platform::GameObject* row);
    static platform::Text* RowRankText(platform::GameObject* row);

private:
    void SetCard(const PlayerInfo& player);
    void SetGradeIcon(int grade);

    // The live connections while enabled: the button the click went to, and the ids. A copy
    // of the component (a template's instance) starts with none of its own.
    struct Connections {
        platform::Ref<platform::Button> button;
        std::optional<platform::Event<>::Id> rankClick;
        std::optional<platform::Event<>::Id> leaderboardReply;
        Connections() = default;
        Connections(const Connections&) {}
        Connections& operator=(const Connections&) { return *this; }
    };
    Connections connections_;
};
