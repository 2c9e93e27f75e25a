/*
 * Builds the menu's player card, the leaderboard popup and the links between them. Build makes the
 * card first, then the popup with its scrolling rows and the player's own row, and finally adds
 * MenumScene_PlayerInfo_Rank_Mgr to the card and fills its fields with the parts just made. The
 * order of creation sets the child indices of the popup and of the rows, so moving a builder call
 * changes the layout. Opening and closing go through the screen's manager, which the two button
 * handlers call.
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
#include "session/BasicSceneManager.h"

using platform::GameObject;

namespace {

// The names and the colours run in parallel: entry m of both describes mark m, which is also child
// m of a row's "Rank" object and the mark shown by row m.
const char* const kRankMarks[] = {"GoldMark", "SilverMark", "BronzeMark"};
constexpr platform::Color kMarkColours[] = {platform::Color::FromBytes(230, 190, 40), platform::Color::FromBytes(200, 200, 210),
                                            platform::Color::FromBytes(190, 120, 60)};

// Pads the number to two digits: row 7 is "RankRow_07" and row 12 is "RankRow_12".
std::string RowName(int i) { return std::string("RankRow_") + (i < 10 ? "0" : "") + std::to_string(i); }

// Makes one leaderboard row with empty texts. "Info" has to be made before "Rank", and the three
// marks before the number text, because the row's parts are laid out by child index.
void MakeRow(GameObject* content, int i) {
    GameObject* row = SceneKit::Object(RowName(i), content);
    // Rows are 52 high and 58 apart, which leaves a gap of 6: row 0 stands at y = 250, row 1 at
    // 192, row 2 at 134.
    SceneKit::Place(row, {0, 250.0f - 58.0f * static_cast<float>(i)}, {1060, 52});
    row->AddComponent<platform::Image>()->color = platform::Color::FromBytes(58, 114, 171);
    GameObject* info = SceneKit::Object("Info", row);
    SceneKit::Place(SceneKit::MakeText(info, "LvText")->gameObject(), {-250, 0}, {200, 48});
    SceneKit::Place(SceneKit::MakeText(info, "NameText")->gameObject(), {40, 0}, {360, 48});
    SceneKit::Place(SceneKit::MakeText(info, "PrefectureNameText")->gameObject(), {360, 0}, {320, 48});
    GameObject* rank = SceneKit::Object("Rank", row);
    SceneKit::Place(rank, {-450, 0}, {120, 48});
    // A row shows either its mark or its number. Row 1 gets the silver mark and hides the number;
    // a row from kFirstNumberedRow on hides the three marks and shows the number.
    const bool marked = i < MenumScene_PlayerInfo_Rank_Mgr::kFirstNumberedRow;
    for (int m = 0; m < 3; ++m) {
        platform::Image* mark = SceneKit::MakeImage(rank, kRankMarks[m]);
        SceneKit::Place(mark->gameObject(), {0, 0}, {44, 44});
        mark->color = kMarkColours[m];
        mark->sprite = platform::MakeAsset<platform::Sprite>(std::string("Rank_") + kRankMarks[m]);
        // Hidden marks are still created, so RankNumText is child 3 in marked and numbered rows
        // alike.
        mark->gameObject()->SetActive(marked && m == i);
    }
    GameObject* number = SceneKit::MakeText(rank, "RankNumText")->gameObject();
    SceneKit::Place(number, {0, 0}, {120, 48});
    number->SetActive(!marked);
}

}  // namespace

// Expects a screen manager that can open popups on `popupPanel`. The returned component belongs to
// the card object; its texts are still empty here, as this only wires them up.
MenumScene_PlayerInfo_Rank_Mgr* PlayerCardAsset::Build(GameObject* hud, GameObject* popupPanel,
                                                       BasicSceneManager* screen) {
    // ---- the card ----
    // In the menu's top right corner.
    GameObject* card = SceneKit::Object("PlayerCard", hud);
    SceneKit::Place(card, {720, 390}, {420, 230});
    card->AddComponent<platform::Image>()->color = SceneKit::kPopupColour;
    platform::Text* name = SceneKit::MakeText(card, "PlayerNameText");
    SceneKit::Place(name->gameObject(), {30, 80}, {340, 48});
    platform::Text* age = SceneKit::MakeText(card, "PlayerAgeText");
    SceneKit::Place(age->gameObject(), {30, 36}, {340, 40});
    platform::Text* lv = SceneKit::MakeText(card, "PlayerLvText");
    SceneKit::Place(lv->gameObject(), {-100, -8}, {200, 40});
    platform::Text* exp = SceneKit::MakeText(card, "PlayerExpText");
    SceneKit::Place(exp->gameObject(), {100, -8}, {200, 40});
    for (platform::Text* t : {name, age, lv, exp}) t->fontSize = 28;
    GameObject* barObject = SceneKit::Object("PlayerExpBar", card);
    SceneKit::Place(barObject, {0, -46}, {380, 24});
    auto* expBar = barObject->AddComponent<platform::Slider>();
    // The bar works on a scale of 0 to kExpBarMax, so a value of 50 fills half of it. It is a
    // display, hence not interactable.
    expBar->minValue = 0;
    expBar->maxValue = kExpBarMax;
    expBar->interactable = false;
    platform::Image* gradeIcon = SceneKit::MakeImage(card, "GradeIcon");
    SceneKit::Place(gradeIcon->gameObject(), {-165, 70}, {64, 64});
    platform::Button* rankButton = SceneKit::MakeButton(card, "RankButton", "Ranking");
    SceneKit::Place(rankButton->gameObject(), {0, -88}, {220, 44});

    // ---- the popup: frame (0), body (1), close button (2) ----
    GameObject* popup = SceneKit::MakePopup(popupPanel, "RankPopUp");
    // The panel under it dims the menu; the popup is a clear frame for its parts.
    SceneKit::Place(popup, {0, 0}, {1920, 1080});
    // Replaces the window colour set by MakePopup with a fully transparent one; the frame and the
    // body bring their own backgrounds.
    popup->GetComponent<platform::Image>()->color = platform::Color(0, 0, 0, 0);
    // The popup was made without a title on purpose of its indices: a "TitleText" from MakePopup
    // would be child 0 and push the frame to 1. The title sits inside the frame instead. Place
    // then overrides the row position that a popup window gives its new children.
    GameObject* frame = SceneKit::Object("RankPopUpFrame", popup);
    SceneKit::Place(frame, {0, 420}, {1200, 90});
    frame->AddComponent<platform::Image>()->color = SceneKit::kPopupColour;
    SceneKit::Place(SceneKit::MakeText(frame, "TitleText", "Ranking")->gameObject(), {0, 0}, {1100, 60});
    GameObject* body = SceneKit::Object("RankPopUpBG", popup);
    SceneKit::Place(body, {0, -30}, {1200, 800});
    body->AddComponent<platform::Image>()->color = SceneKit::kPopupColour;
    SceneKit::Place(SceneKit::MakeButton(popup, "RankCloseButton", "Close")->gameObject(), {0, -480}, {240, 60});

    GameObject* view = SceneKit::Object("RankScrollView", body);
    SceneKit::Place(view, {0, 60}, {1100, 640});
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    // The inner call runs first, so the viewport exists before the content is made under it.
    GameObject* content = SceneKit::Object("Content", SceneKit::Object("Viewport", view));
    scroll->content = content;
    for (int i = 0; i < MenumScene_PlayerInfo_Rank_Mgr::kRowCount; ++i) MakeRow(content, i);

    // The player's own row hangs on the body, not on the scrolled content, so it stays in view
    // while the list moves. Its columns use the same x positions as the list's rows: -450, -250,
    // 40 and 360.
    GameObject* own = SceneKit::Object("MyRankRow", body);
    SceneKit::Place(own, {0, -330}, {1060, 60});
    own->AddComponent<platform::Image>()->color = platform::Color::FromBytes(18, 140, 120);
    platform::Text* ownRank = SceneKit::MakeText(own, "MyRankNumText");
    SceneKit::Place(ownRank->gameObject(), {-450, 0}, {120, 52});
    platform::Text* ownLv = SceneKit::MakeText(own, "MyLvText");
    SceneKit::Place(ownLv->gameObject(), {-250, 0}, {200, 52});
    platform::Text* ownName = SceneKit::MakeText(own, "MyNameText");
    SceneKit::Place(ownName->gameObject(), {40, 0}, {360, 52});
    platform::Text* ownCentre = SceneKit::MakeText(own, "MyPrefectureNameText");
    SceneKit::Place(ownCentre->gameObject(), {360, 0}, {320, 52});

    // ---- the component ----
    auto* m = card->AddComponent<MenumScene_PlayerInfo_Rank_Mgr>();
    m->_PlayerName_txtP = name;
    m->_Player_Age_txt = age;
    m->_Player_Lv_txt = lv;
    m->_Player_Exp_txt = exp;
    m->_Player_ExpBar = expBar;
    m->_Player_Grad_Icon_img = gradeIcon;
    // The position in the list is the number in the sprite's name: entry 0 is "Grade_0" and entry
    // 4 is "Grade_4".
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

    // The popup opens on the panel, which covers the screen behind it, whenever the card answers
    // the rank button (it shows the popup and waits for the reply with the body hidden).
    platform::Ref<GameObject> popupRef = popup;
    platform::Ref<MenumScene_PlayerInfo_Rank_Mgr> cardRef = m;
    // The screen can be captured as a plain pointer because it is also the binding's target, and
    // BindButton skips the action once the target is gone. The popup and the card are held through
    // references that are checked when the button is pressed.
    SceneKit::BindButton(card, "RankButton", screen, [screen, popupRef, cardRef] {
        MenumScene_PlayerInfo_Rank_Mgr* answering = cardRef.get();
        // With the card gone, inactive or disabled the press opens nothing, so the panel does not
        // cover the screen for a card that cannot answer.
        if (answering && answering->isActiveAndEnabled()) screen->OpenPopup(popupRef.get(), false);
    });
    // Hides the window before the screen closes its panel. ClosePopup runs even if the popup
    // object no longer exists.
    SceneKit::BindButton(popup, "RankCloseButton", screen, [screen, popupRef] {
        if (GameObject* p = popupRef.get()) p->SetActive(false);
        screen->ClosePopup();
    });
    return m;
}
