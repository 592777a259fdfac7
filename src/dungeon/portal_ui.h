// The portal panel: opened from a floor portal with the game and its music paused (time scale 0,
// the music on "BgmManager" paused until the panel closes with time running again), it proposes
// a floor of a tower at a difficulty; the player may choose any floor up to the reach, step the
// tower selection up and down across difficulties, and confirm the move, which closes the panel
// and changes the stage (StageManager::ChangeStage).
//
// Widgets (built by BuildPortalPanel, below "Canvas"; found in awake): "PortalPanel" (hidden
// while closed) with
//   Popup/TitleTx                     the selected tower's name, coloured by its difficulty
//   Popup/Line                        a rule in the difficulty's colour
//   Popup/ScrollRect/Content/F1..F9   the floor buttons (floors 1..9, F1 at the bottom), each
//                                     with its label "Text" and its current-floor mark "FocusTx"
//   Popup/PlusBt, Popup/MinusBt       the tower steps (+1, -1), each with "Img" and "TitleTx"
//   CheckPanel                        the move confirmation: Popup/Text_Title, Popup/Text_Info,
//                                     Popup/OkBt, Popup/CancelBt (each with its label "Text")
//
// The reach R is the tower position of level HighLevel + 1 (HighLevel read from the store and
// kept in 0..highLevelMax), put on floor 1 of tower 0 at the next difficulty (tower 12 floor 7
// at difficulty 8 when there is none) when it falls on tower 12 above that tower's top floor.
// A position is reachable when its difficulty is below R's, or equal with its tower before R's,
// or equal with R's tower and a floor from 1 to R's floor.
//
//   Popup/LeftPlusInfoPopup, Popup/RightPlusInfoPopup   the difficulty's monster strength and
//                                     magic resistance ("TitleTx", "ContentsTx"), with the
//                                     difficulty's shade "GradationImg"
//   Popup/QuickRetryPanel, Popup/QuickRetryPanelBottom  the quick re-entry of the current place
//                                     ("Retry" with its "Text"), above or below the popup
//
// Kinds: 0 and 3 propose the previous floor, 1 the next, 4 and 6 the tower position, 2 the
// selected quest's tower (a quest without a tower closes the panel again, time running), 5 a
// prepared other world (the ticket worlds hand over to the goddess's detail page; without a
// prepared world the tower position as for 4), 7 the goddess's re-enter panel, 8 the slime
// entry popup; any other kind closes it. The quick re-entry shows while the current level is
// below the highest cleared.
//
//   ThisDropInfoPopup, DropInfoPopup  the drop information popups (portal_drop_info_popup.cpp):
//                                     the boss of the floor the panel was opened on, with a retry
//                                     button, and the selected tower's gatekeeper ("Unique") and
//                                     lord ("Legend") columns; rows "0" to "29" and "ItemInfoBox"
//
// Still partial: the panels' animations are not built. In death mode (set by
// the death panel) a confirmed move also revives the player, which closes the death panel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dungeon/stage_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace rt

namespace game {

class CharControlUI;
struct DropInfoRow;

class PortalUI : public rt::Component {
public:
    using Tower = StageManager::Tower;

    // Set by a loot table when the player has been unlucky on one of a tower's last floors: the
    // next next-floor panel opens the this-tower drop popup; closing a next-floor panel (kind 1)
    // with time running clears it.
    static inline bool thisDropItemPanelOn = false;

    // The floor buttons: a button is 120 units high, 5 apart.
    static constexpr int kFloorButtons = 9;
    static constexpr float kFloorButtonHeight = 120.0f;
    static constexpr float kFloorButtonGap = 5.0f;

    // --- The reach (see the header comment) ---
    static Tower Reach(int highLevel);
    static bool IsReachable(Tower position, Tower reach);
    // The floors of tower `type` at `difficult` that can be chosen (1..u), or -1 when the
    // selection lies beyond the reach.
    static int UsableFloors(int type, int difficult, Tower reach);
    // "HighLevel" from the store, kept in 0..highLevelMax.
    static int StoredHighLevel();

    // Takes the widgets, the stage on its own object and the HUD's controls.
    void awake() override;

    // Opens (true) or closes (false) the panel.
    // Opening: the proposal by the portal kind the HUD holds (kinds 2 and 3 set beforehand keep
    // theirs): 0 and 3 the previous floor, 1 the next floor, 4 and 6 the tower position; the
    // selection takes the proposal's tower and difficulty, the floors are laid out and scrolled
    // to the proposal, the time scale becomes 0 and the music pauses. Any other kind hides the
    // panel again. Closing: the time scale returns to 1 and the music resumes unless the death
    // panel keeps the game paused (kind 3 or death mode); an open confirmation closes with it;
    // the kind returns to 0.
    void PortalPanelOn(bool on);
    // A demon gate or a retry portal the player stands in is used instead of the panel: true.
    bool TryUseSpecialPortal();
    void SetPortalType(int t) { portalType = t; }
    void SetPlayerDeathMode(bool on) { playerDeathMode = on; }

    // Fills the tower proposal: title, line colour, the floor buttons (shown up to the tower's
    // floors; the current floor 0.95 with its mark, the next-floor portal's target 1.0, others
    // 0.9; interactable for the usable floors) and the tower steps (interactable, colours and
    // difficulty names). A selection beyond the reach changes only the title and the line.
    void SetPortalPanelInfo();
    // Steps the selected tower by p (+1 or -1) across difficulties, within tower 0 at
    // difficulty 0 and the reach; ignored for kind 2 and other-world proposals.
    void ClickChangeTowerTypeButton(int p);
    // Chooses a floor of the selected tower: a reachable floor opens the move confirmation;
    // any other floor changes nothing. An other-world proposal opens the confirmation at once.
    void ClickMovePortal(int floor);
    // Opens the move confirmation with the destination's name.
    void ClickOtherStagePopup();
    // The confirmation's OK: the move, when the confirmation is open.
    void ClickOtherTowerOk();
    // The confirmation's cancel: it closes.
    void ClickOtherTowerCancel();
    // The quick re-entry: the same floor again (in a tower or the other way), or the same other
    // world (not the ticket worlds 0-4, which their retry portal serves); the player is revived
    // and the panel closes.
    void ClickQuickRetryBt();
    void SetQuickRetryBt(bool on);
    void SetQuickRetryBottomBt(bool on);
    // Inside an other world: back to the tower position the player left.
    void MoveToHomeBeforeOtherWorld();
    // The side panels for itemDifficult: monster strength ("Normal", "Strong", "VeryStrong",
    // "VeryVeryStrong", "Transcendence", "Hero", then the mythic names with their numerals) and
    // magic resistance (10 % up to 100 %).
    void ChangeDifficultViewContents();
    // The monster-strength and magic-resistance texts of a difficulty; "" for none.
    static std::string MonsterLevelText(int difficult);
    static std::string MagicResistanceText(int difficult);
    bool nowLevelInfoAniOn = false;
    void SetPortalLevelInfo(bool on) { nowLevelInfoAniOn = on; }
    int itemDifficult = 0;
    int saveNowDifficult = -1;
    // Closes the confirmation and the panel (time and music go on again, except in death mode),
    // then changes the stage to the selection; in death mode the player is then revived and the
    // mode ends.
    void CompleteOtherTowerMove();

    // --- State ---
    // The portal kind the panel was opened for; 0 when closed.
    int portalType = 0;
    Tower targetTowerInfo{};
    Tower nowTowerInfo{};
    int selectTowerType = 0;
    int selectTowerFloor = 0;
    int selectTowerDifficult = 0;
    // Whether the panel proposes an other world; no other-world proposal exists yet.
    bool otherWorldOn = false;
    bool panelOn = false;
    bool clickOtherStagePopupOn = false;
    // The drop information popups and the quick retry panel and its bottom bar. While any is open
    // the HUD's router leaves the panel's keys to the panel.
    bool thisDropInfoPopupOn = false;
    bool clickDropInfoPopupOn = false;
    bool quickRetryPanelOn = false;
    bool quickRetryBottomOn = false;
    // The this-tower popup: the boss of nowTowerInfo's floor (the lord on a top floor, else the
    // gatekeeper) with a retry button; the selection points at that tower while it is open and is
    // restored when it closes.
    void SetThisDropInfoPopup(bool on);
    // The general popup: the selected tower's gatekeeper and lord columns at itemDifficult.
    void ClickDropInfoPopupOn(bool on);
    // Shows the information box of row n of itemList0 (0 to 99) or row n - 100 of itemList1;
    // hides it for a negative n.
    void SetItemInfoBox(int itemNum);
    // The this-tower popup's retry: the same floor again, the player revived, both closed.
    void ClickRetryBt();
    // The item level a row's sample takes: the lord's at the top floor's level, the gatekeeper's
    // `f` floors lower (1 for a tower before the reach).
    int InfoBoxItemLevel(bool legendRow) const;
    std::vector<int> itemList0;
    std::vector<int> itemList1;
    int dropInfoPopupType = 0;
    int saveTowerType = 0;
    int saveTowerDifficult = 0;
    int nowItemInfoBox = -1;
    bool playerDeathMode = false;

    // --- Widgets ---
    rt::Ref<rt::GameObject> portalPanelObj;
    rt::Ref<rt::GameObject> checkPanelObj;
    rt::Ref<rt::Text> titleTx;
    rt::Ref<rt::Image> lineImg;
    rt::Ref<rt::RectTransform> scrollRectRT;
    rt::Ref<rt::RectTransform> floorContentParent;
    std::array<rt::Ref<rt::GameObject>, kFloorButtons> floorBts{};
    rt::Ref<rt::GameObject> plusBt;
    rt::Ref<rt::GameObject> minusBt;
    rt::Ref<rt::Text> checkTitleTx;
    rt::Ref<rt::Text> checkInfoTx;
    rt::Ref<rt::Text> checkOkTx;
    rt::Ref<rt::Text> checkCancelTx;
    rt::Ref<rt::GameObject> quickRetryPanelObj;
    rt::Ref<rt::GameObject> quickRetryPanelBottomObj;

private:
    // Lays the selected tower's floor buttons out in the content (F1 at the bottom).
    void LayOutFloors(int floors);
    // Scrolls the content to the proposal (its floor in the middle where the list is taller
    // than the view).
    void ScrollToTarget();
    void SetStepButton(rt::GameObject* bt, bool on, int colourDifficult, const std::string& text);
    // Pauses or resumes the music on "BgmManager", when there is one.
    void SetMusicPaused(bool paused);
    void ErrorSound();
    void ButtonSound();
    // The quick re-entry panels after the panel opened (step by kind).
    void SetQuickRetryPanels();
    // Hides the panel again without a proposal (the hand-overs and the unknown kinds).
    void HandOver();
    // Fills rows "0".. of `parent` and records their ids in `list`; later rows are hidden.
    void FillDropRows(rt::GameObject* parent, const std::vector<DropInfoRow>& rows, std::vector<int>& list);
    rt::GameObject* DropRow(int itemNum) const;

    rt::Ref<StageManager> stageManager;
    rt::Ref<CharControlUI> charControlUI;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("PortalUI", rt::StaticSpan::Scene, thisDropItemPanelOn);
};

// Creates the portal panel's widgets below `canvas` (objects that exist already are reused),
// hidden, with the buttons wired to the PortalUI on "GameManager" (looked up when pressed). Call
// before the "GameManager" components are created: PortalUI finds the widgets in its awake.
void BuildPortalPanel(rt::GameObject& canvas);
// The drop information popups, their information box and the panel's "Button_Info", below the
// portal panel (called by BuildPortalPanel).
void BuildPortalDropPopups(rt::GameObject& panel);

}  // namespace game
