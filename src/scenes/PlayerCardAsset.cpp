/*
 * Builds the player's card and the ranking popup under the given HUD, then puts the component that
 * runs them on the card and fills its fields. The ranking is a scrolling list with a fixed number
 * of prepared rows, plus a separate row for the player's own place. Rows are created once with
 * their mark or number already chosen, so filling the list is a matter of setting texts. The
 * component is added last, when everything it refers to exists.
 */
#include "scenes/PlayerCardAsset.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "server/MenumScene_PlayerInfo_Rank_Mgr.h"

using platform::GameObject;

namespace {

// The position is the row it belongs to: 0 for gold, 1 for silver, 2 for bronze. MakeRow compares
// the two directly.
const char* const kRankMarks[] = {"GoldMark", "SilverMark", "BronzeMark"};

// Pads to two digits so that names sort in row order up to 99: 3 gives "RankRow_03" and 12 gives
// "RankRow_12".
std::string RowName(int i) { return std::string("RankRow_") + (i < 10 ? "0" : "") + std::to_string(i); }

void MakeRow(GameObject* content, int i) {
    GameObject* row = SceneKit::Object(RowName(i), content);
    row->AddComponent<platform::Image>();
    GameObject* info = SceneKit::Object("Info", row);
    SceneKit::MakeText(info, "LvText");
    SceneKit::MakeText(info, "NameText");
    SceneKit::MakeText(info, "PrefectureNameText");
    GameObject* rank = SceneKit::Object("Rank", row);
    // Rows before kFirstNumberedRow show a mark, the later ones a number. There are three marks,
    // so with a limit above 3 the rows from index 3 up to it would show neither.
    const bool marked = i < MenumScene_PlayerInfo_Rank_Mgr::kFirstNumberedRow;
    for (int m = 0; m < 3; ++m) {
        platform::Image* mark = SceneKit::MakeImage(rank, kRankMarks[m]);
        mark->sprite = platform::MakeAsset<platform::Sprite>(std::string("Rank_") + kRankMarks[m]);
        // All three marks are created in each row, so the rows share one child layout, and at most
        // one is active. In marked row 1 that is SilverMark; in a numbered row none is.
        mark->gameObject()->SetActive(marked && m == i);
    }
    SceneKit::MakeText(rank, "RankNumText")->gameObject()->SetActive(!marked);
}

}  // namespace

// The returned component belongs to the card object, so callers must not delete it. The menu
// ignores the result.
MenumScene_PlayerInfo_Rank_Mgr* PlayerCardAsset::Build(GameObject* hud) {
    // ---- the card ----
    GameObject* card = SceneKit::Object("PlayerCard", hud);
    card->AddComponent<platform::Image>();
    platform::Text* name = SceneKit::MakeText(card, "PlayerNameText");
    platform::Text* age = SceneKit::MakeText(card, "PlayerAgeText");
    platform::Text* lv = SceneKit::MakeText(card, "PlayerLvText");
    platform::Text* exp = SceneKit::MakeText(card, "PlayerExpText");
    auto* expBar = SceneKit::Object("PlayerExpBar", card)->AddComponent<platform::Slider>();
    expBar->minValue = 0;
    // The bar is scaled from 0 to kExpBarMax, so values written to it must use that scale. It
    // displays only and takes no drag.
    expBar->maxValue = kExpBarMax;
    expBar->interactable = false;
    platform::Image* gradeIcon = SceneKit::MakeImage(card, "GradeIcon");
    platform::Button* rankButton = SceneKit::MakeButton(card, "RankButton", "Ranking");

    // ---- the popup: frame (0), body (1), close button (2) ----
    GameObject* popup = SceneKit::Object("RankPopUp", hud);
    popup->AddComponent<platform::Image>();
    // Frame, body and close button must be created in this order, as the body is later found by
    // its place in the popup. A new child belongs after them.
    GameObject* frame = SceneKit::Object("RankPopUpFrame", popup);
    frame->AddComponent<platform::Image>();
    SceneKit::MakeText(frame, "TitleText", "Ranking");
    GameObject* body = SceneKit::Object("RankPopUpBG", popup);
    body->AddComponent<platform::Image>();
    SceneKit::MakeButton(popup, "RankCloseButton", "Close");

    GameObject* view = SceneKit::Object("RankScrollView", body);
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    // The inner call runs first: the viewport is made under the view, then the content under the
    // viewport. The scroll rect moves the content, so the rows must be its children.
    GameObject* content = SceneKit::Object("Content", SceneKit::Object("Viewport", view));
    scroll->content = content;
    for (int i = 0; i < MenumScene_PlayerInfo_Rank_Mgr::kRowCount; ++i) MakeRow(content, i);

    // The own row is a child of the body and not of the content, so it stays in place while the
    // list scrolls.
    GameObject* own = SceneKit::Object("MyRankRow", body);
    own->AddComponent<platform::Image>();
    platform::Text* ownRank = SceneKit::MakeText(own, "MyRankNumText");
    platform::Text* ownLv = SceneKit::MakeText(own, "MyLvText");
    platform::Text* ownName = SceneKit::MakeText(own, "MyNameText");
    platform::Text* ownCentre = SceneKit::MakeText(own, "MyPrefectureNameText");

    // ---- the component ----
    auto* m = card->AddComponent<MenumScene_PlayerInfo_Rank_Mgr>();
    m->_PlayerName_txtP = name;
    m->_Player_Age_txt = age;
    m->_Player_Lv_txt = lv;
    m->_Player_Exp_txt = exp;
    m->_Player_ExpBar = expBar;
    m->_Player_Grad_Icon_img = gradeIcon;
    // The position in the list is the grade: "Grade_0" comes first, and the last is
    // kGradeIconCount - 1.
    for (int g = 0; g < kGradeIconCount; ++g)
        m->_Player_Grade_Icons.push_back(platform::MakeAsset<platform::Sprite>("Grade_" + std::to_string(g)));
    m->_Rank_btn = rankButton;
    m->_RankPopUp = popup;
    m->_Rank_scrollRect = scroll;
    // _RankPopUp_BG is taken from the popup at set-up.
    m->_RankNum_txt = ownRank;
    m->_MyLv_txt = ownLv;
    m->_MyName_txtP = ownName;
    m->_MyPrefectureName_txtP = ownCentre;

    // The component sits on the card, not on the popup, so the popup may be gone while the binding
    // still exists. The handler therefore asks the reference on each click and does nothing when
    // it gives null. Closing just hides the popup, so it can be shown again with its rows intact.
    platform::Ref<GameObject> popupRef = popup;
    SceneKit::BindButton(popup, "RankCloseButton", m, [popupRef] {
        if (GameObject* p = popupRef.get()) p->SetActive(false);
    });
    return m;
}
