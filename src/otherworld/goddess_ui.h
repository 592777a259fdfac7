// The goddess panel, on "GameManager": the one place from which the player travels to the four
// goddess worlds (the stone dungeon, the death room, the dark lord's and the dark dragon's
// worlds) at a chosen difficulty. The same panel confirms a ticket world after a ticket was
// used (OpenSpecialOtherWorldDetail, from the portal panel) and is the re-enter/exit panel of a
// goddess world's exit portal (SetLatestOtherWorldPanelOn). While any of its pages is open the
// game is paused (time scale 0, music paused); closing the last one restores both.
//
// Destinations, by slot: 0 stone dungeon (world 6, from difficulty 0), 1 death room (world 8,
// from 1), 2 dark lord (world 7, from 2), 3 dragon (world 9, from 3), 4-8 the ticket worlds 0-4
// at their ticket's difficulty. h = HighLevel / 68 - 1 (the difficulties whose whole span was
// cleared, less one); a goddess slot shows when h reaches its index, and its difficulty ranges
// over [lowest, h]. The chosen difficulty of slot i is stored under its button name + "Dif"
// (only Plus and Minus write it; a stored value outside the range shows clamped). A move to a
// world above 5 stores "LatestOtherWorldType". The move prepares the target in StageManager and
// asks for the stage change; the other way and world 10 are refused with the error sound.
//
// Widgets (built by BuildGoddessPanel under "Canvas"; found in awake), below "GoddessPanel":
//   MainPopup/Popup/Contents/<slot button>/Text, .../ChangeUnknownTokenBt/Text
//   GoddessInfoPanel, UnknownTokenPanel/Popup/{TitleTx, Scroll/Items/<0..8>/NumTx, CloseBt},
//   SelectTokenPanel/Popup/{TitleTx, HaveNumber/Text, Items/<0..4>/{NumTx, AllBt}, UpBt/Text, OkBt},
//   SelectTokenPanel/UpgradeTokenPanel/Popup/{Slider/{NowTx, MaxTx}, Text_Info, OkBt}
//   DetailDungeonPanel/Popup/TitleTx, .../ChangeDifficult/{Text, MinusBt, PlusBt},
//   .../Boss (the preview's parent) with Img/Difficult/{Normal0..5, Hard0..5},
//   .../MenuButtons/{MoveBt, ReEnterBt, ExitBt} (each with "Text"), DetailDungeonPanel/ItemInfoBox
//
// The token exchange and upgrade (goddess_ui_tokens.cpp), three pages over the main popup, which
// keeps the pause: the token list "UnknownTokenPanel" (rows "0".."8", one per difficulty d, shown
// while the bag and the open storage pages hold tokens 12900 + d; with none at all the row of the
// tower difficulty shows with 0), the select panel "SelectTokenPanel" (rows "0".."4", one per
// ticket world t < d + 3, each taking tokens while pressed: one at once, then after 0.7 s, the gap
// shrinking by 0.8 down to about 0.05 s, in real time; "AllBt" gives the rest; the confirm turns
// them into tickets 22500 + 10 t + d, the bag's tokens taken first, nothing when the new stacks
// do not fit) and its upgrade page "UpgradeTokenPanel" (ten tokens of d for one of d + 1, below
// difficulty 8, as many times as the whole-number slider says).
//
// The demon page (DemonGateManager builds its buttons in the main popup): the detail of a demon
// boss, opened to summon a gate (OpenDemonDungeon(boss, true): the difficulty is chosen between
// the boss's lowest and the highest reached) or to enter an opened one (the gate's difficulty,
// Exit and ReEnter inside the realm). Its confirm asks the gate manager for the gate or the entry.
//
// The drop preview (goddess_ui_drops.cpp): "DetailDungeonPanel"/"DropItemPopup", beside the detail,
// lists what the open destination drops at its chosen difficulty (a demon boss: its rewards, pity
// included) in 32 fixed cells "Contents"/"Contents"/"0".."31" (background, "GradeFrame"/"ItemIcon",
// "SkillImg", "PerTx") that scroll; a tapped row shows "DetailDungeonPanel"/"ItemInfoBox" above it
// (tapped again: hidden), kept 18 units inside the canvas and shrunk when larger than it less 36.
#pragma once

#include <array>
#include <string_view>
#include <string>
#include <vector>

#include "items/monster_drop_item_info.h"
#include "platform/core/math.h"

#include "platform/core/routine.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Slider;
class Text;
}  // namespace rt

namespace game {

class InventoryManager;
class StageManager;

class GoddessUI : public rt::Component {
public:
    static constexpr int goddessSpDungeonNum = 9;
    static constexpr int goddessMenuDungeonNum = 4;
    static constexpr const char* kPanelPath = "GoddessPanel";
    static constexpr const char* kLatestOtherWorldKey = "LatestOtherWorldType";
    static constexpr const char* kTable = "GoddessUI";
    static constexpr std::array<const char*, goddessMenuDungeonNum> dungeonBtName = {"MoveStoneBt", "MoveDeathRoomBt",
                                                                                    "MoveDarkBt", "MoveDragonBt"};
    static constexpr std::array<const char*, goddessSpDungeonNum> dungeonBossName = {
        "OtherBoss0600UI", "OtherBoss0800UI", "OtherBoss0700UI", "OtherBoss0900UI", "OtherBoss0000UI",
        "OtherBoss0100UI", "OtherBoss0200UI", "OtherBoss0300UI", "OtherBoss0400UI"};
    // The world of each goddess slot.
    static constexpr std::array<int, goddessMenuDungeonNum> slotWorld = {6, 8, 7, 9};

    void awake() override;

    // --- The goddess's panel ---
    void SetGoddessPanelOn(bool on);
    void ClickGoddessInfoPanelOn(bool on);
    // --- The token exchange and upgrade ---
    void ClickChangeUnknownTokenBt(bool on);
    void SetSelectTokenPanel(int d);
    void CloseSelectTokenPanel();
    // Press and release on ticket row t (the navigator calls both at once for one step).
    void SelectTypeToken(int t);
    void EndSelectTypeToken();
    void SelectTypeAllButton();
    void ChangeOkTokens();
    void ClickUpgradeTokenOn(bool on);
    void SetUpgradeTokenMent();
    void ChangeUpgradeTokenValue();
    void ChangeUpgradeTokenOkButton();
    // The tokens of difficulty d held in the bag and the open storage pages.
    int TokenCount(int d) const;
    static constexpr int kTokenBase = 12900;
    static constexpr int kTicketBase = 22500;
    static constexpr int kTicketTypes = 5;
    static constexpr float kFirstHoldGap = 0.7f;
    // The four destination buttons (slots 0, 1, 2, 3; worlds 6, 8, 7, 9).
    void ClickMoveStoneBt() { OpenSlot(0); }
    void ClickMoveMazeBt() { OpenSlot(1); }
    void ClickMoveDarkBt() { OpenSlot(2); }
    void ClickMoveDragonBt() { OpenSlot(3); }
#ifdef GAME_TEST_HOOKS
    // A developer's entry: the dragon world's detail with world 9 built as the demon realm of
    // demon boss 2 although no encounter runs. Only in builds with test hooks.
    void ClickTestMoveBt();
#endif

    // --- The destination detail ---
    void SetDetailDungeonPanel(bool on);
    void PlusSelectedDifficultLv();
    void MinusSelectedDifficultLv();
    // Move and ReEnter: travel to the open destination.
    void ClickMoveOkBt();
    // Exit: back to the tower stage the player left.
    void ClickExitButton();
    // The ticket world `type` (0-4) at a fixed difficulty, alone (no main popup).
    void OpenSpecialOtherWorldDetail(int type, int difficulty);
    // The re-enter/exit detail of the current (or last) goddess world, alone.
    void SetLatestOtherWorldPanelOn();

    bool IsSpecialOtherWorldDungeon() const { return nowGoddessSpDungeon >= goddessMenuDungeonNum; }
    bool IsExitButtonAvailable() const;
    bool IsDemonDetailOpen() const { return demonBoss >= 0 && detailDungeonPanelOn; }
    bool DemonSummonMode() const { return demonSummon; }

    // --- The demon page ---
    void OpenDemonDungeon(int boss, bool summon);
    void RefreshDemonDetail();
    void SetDemonMoveAvailable(bool available);
    void ChangeDemonDifficulty(int delta);
    int DemonMaxDifficulty() const;
    void ConfirmDemonDestination();
    void EndDemonDetail();

    // h of the header comment for a "HighLevel".
    static int HighestDifficultyFor(int highLevel);
    // The stored-difficulty key of a goddess slot (0-3): its button name + "Dif".
    static std::string DifficultyKey(int slot);

    rt::GameObject* GetGoddessPanelObj() const { return panelObj.get(); }
    rt::GameObject* GetMainPopupObj() const { return mainPopupObj.get(); }
    rt::GameObject* GetUnknownTokenObj() const { return unknownTokenObj.get(); }
    rt::GameObject* GetSelectTokenObj() const { return selectTokenObj.get(); }
    rt::GameObject* GetUpgradeTokenPanelObj() const { return upgradeTokenObj.get(); }
    rt::GameObject* GetBossObj() const { return bossObj.get(); }

    // --- The drop preview ---
    static constexpr int maxDropItemListNum = 32;
    static constexpr float kTooltipMargin = 18.0f;
    // Fills the list for the open detail (on opening, a difficulty change, the demon refresh).
    void SetDropItemPopup();
    // The rows of the open demon boss at its difficulty.
    std::vector<MonsterDropItemInfo::MonsterDropItem> BuildDemonDrops();
    // Shows the info box of row itemNum above its cell, or hides it for a negative number.
    void SetItemInfoBox(int itemNum);
    // A tap on row itemNum: its box, or none when it is shown already.
    void ToggleItemInfoBox(int itemNum) { SetItemInfoBox(nowItemInfoBox == itemNum ? -1 : itemNum); }
    void FitDropListContents();
    void ClampDropTooltip();
    // A row's chance in hundredths of a percent: 2000 "20.0%", 2040 "20.4%", 125 "1.25%"; a fixed
    // chance (not accumulated) in "<color=#F9717B>".
    static std::string ChanceText(int perMul100, bool accumPerOn);
    struct InfoTexts {
        std::string title;
        std::string contents;
    };
    static InfoTexts InfoBoxTexts(const ItemInfo& item);
    // The clamp's two steps in root space: the scale (at most 1) that fits half extents `half`
    // within a root of `rootSize` less 36 units, and the shift that brings a box (centre, half
    // extents) 18 units inside `root`'s edges (none when it is inside).
    static float FitScale(rt::Vec2 half, rt::Vec2 rootSize);
    static rt::Vec2 ClampShift(rt::Vec2 centre, rt::Vec2 half, rt::Rect root);
    struct TooltipFit {
        float scale = 1.0f;
        rt::Vec2 shift{};
    };
    // Both steps for a box of `size` whose pivot is the middle of its bottom edge at `bottomCentre`.
    static TooltipFit FitTooltip(rt::Vec2 bottomCentre, rt::Vec2 size, rt::Rect root);
    std::vector<MonsterDropItemInfo::MonsterDropItem> dropItemList;
    int nowItemInfoBox = -1;

    // --- State ---
    std::array<int, goddessSpDungeonNum> selectedLvs{};
    std::array<int, goddessSpDungeonNum> possibleHighLvs{};
    std::array<int, goddessSpDungeonNum> possibleLowLvs{0, 1, 2, 3, 0, 0, 0, 0, 0};
    int changeDungeonType = 0;
    int nowGoddessSpDungeon = 0;
    int maxDifficultNum = 9;
    int demonBoss = -1;
    int demonDifficulty = 0;
    bool demonSummon = false;

    bool panelOn = false;
    bool detailDungeonPanelOn = false;
    bool goddessInfoPanelOn = false;
    bool unknownTokenPanelOn = false;
    bool selectTokenOn = false;
    bool upgradeTokenPanelOn = false;
    // The open detail was opened without the main popup (ticket or re-enter/exit detail).
    bool detailAlone = false;

    // The token exchange.
    int nowSelectTokenDifficult = 0;
    int nowSelectUnknownTokenCount = 0;
    std::array<int, kTicketTypes> nowSelectTypeTokenCount{};
    int targetTypeToken = 0;
    int changeTargetTokenNum = 0;
    std::string upgradeTokenName0;
    std::string upgradeTokenName1;
    rt::Ref<rt::Slider> upgradeTokenSlider;
    rt::Ref<rt::Text> upgradeTokenText;

private:
    rt::Routine SelectTypeTokenRoutine();
    void RefreshSelectTexts();
    void ShowAllBt(int t, bool on);
    void Toast(const std::string& text, int type);
    InventoryManager* Bag() const;
    void FindTokenWidgets(rt::GameObject& panel);
    void OpenSlot(int slot);
    void RefreshDetail();
    void RefreshDifficultyButtons();
    void SetDifficultyMarks(int difficulty);
    void CreateBossPreview();
    void Pause(bool paused);
    void UpdateSlotButtons(int h);
    void ChangeSelected(int delta);
    std::string WorldName(int world) const;
    StageManager* Stage();
    void FindWidgets();
    void Sound(int kind);

    rt::Ref<StageManager> stageManager;
    rt::Ref<rt::GameObject> panelObj;
    rt::Ref<rt::GameObject> mainPopupObj;
    rt::Ref<rt::GameObject> infoPanelObj;
    rt::Ref<rt::GameObject> unknownTokenObj;
    rt::Ref<rt::GameObject> selectTokenObj;
    rt::Ref<rt::GameObject> upgradeTokenObj;
    rt::Ref<rt::GameObject> detailObj;
    rt::Ref<rt::GameObject> bossParentObj;
    rt::Ref<rt::GameObject> bossObj;
    rt::Ref<rt::GameObject> changeDifficultObj;
    rt::Ref<rt::GameObject> plusBt;
    rt::Ref<rt::GameObject> minusBt;
    rt::Ref<rt::GameObject> moveBt;
    rt::Ref<rt::GameObject> reEnterBt;
    rt::Ref<rt::GameObject> exitBt;
    rt::Ref<rt::Text> titleTx;
    rt::Ref<rt::Text> difficultTx;
    rt::Ref<rt::Text> exchangeTx;
    std::array<rt::Ref<rt::GameObject>, goddessMenuDungeonNum> slotBts{};
    std::array<rt::Ref<rt::GameObject>, 6> normalMarks{};
    std::array<rt::Ref<rt::GameObject>, 6> hardMarks{};
    rt::Ref<rt::Text> tokenTitleTx;
    rt::Ref<rt::GameObject> tokenItemsObj;
    std::array<rt::Ref<rt::GameObject>, 9> tokenRows{};
    rt::Ref<rt::Text> selectTitleTx;
    rt::Ref<rt::Text> haveNumberTx;
    std::array<rt::Ref<rt::GameObject>, kTicketTypes> typeRows{};
    rt::Ref<rt::GameObject> upBt;
    rt::Ref<rt::Text> upgradeMaxTx;
    rt::Ref<rt::Text> upgradeInfoTx;
};

// The panel's widgets under the canvas (see the header comment), hidden.
void BuildGoddessPanel(rt::GameObject& canvas);
// The drop list "DropItemPopup" under "DetailDungeonPanel", hidden.
void BuildGoddessDropList(rt::GameObject& detail);
// The token list, the select panel and its upgrade page under "GoddessPanel", hidden.
void BuildGoddessTokenPages(rt::GameObject& panel);

}  // namespace game
