#pragma once
// The menu's player card and leaderboard popup, built under the menu's HUD:
//
//   PlayerCard                       (carries MenumScene_PlayerInfo_Rank_Mgr)
//     PlayerNameText, PlayerAgeText, PlayerLvText, PlayerExpText, PlayerExpBar (slider 0..100),
//     GradeIcon, RankButton
//   RankPopUp                        (a window of the screen's popup panel)
//     0 RankPopUpFrame               (title)
//     1 RankPopUpBG                  (the body)
//         RankScrollView -> Viewport -> Content: RankRow_00 .. RankRow_19
//         MyRankRow: MyRankNumText, MyLvText, MyNameText, MyPrefectureNameText
//     2 RankCloseButton              (hides the popup and closes the panel)
//
// The rank button opens the popup on the popup panel, as the screen's other popups open, so
// that it covers the screen until it is closed.
//
// A row: child 0 "Info" holds LvText, NameText, PrefectureNameText; child 1 "Rank" holds the
// gold, silver and bronze marks (children 0 to 2; row i of the first three shows mark i) and
// RankNumText at child 3, shown from the fourth row on. The grade icons are placeholder
// sprites "Grade_0" .. "Grade_4".
namespace platform {
class GameObject;
}  // namespace platform

class BasicSceneManager;
class MenumScene_PlayerInfo_Rank_Mgr;

class PlayerCardAsset {
public:
    static constexpr int kGradeIconCount = 5;
    static constexpr float kExpBarMax = 100.0f;

    // Builds the card under `hud` and the popup on `popupPanel`, opened and closed through the
    // screen's manager, and adds the component to the card.
    static MenumScene_PlayerInfo_Rank_Mgr* Build(platform::GameObject* hud, platform::GameObject* popupPanel,
                                                 BasicSceneManager* screen);
};
