// The death panel: when the player dies, play stops (time scale 0, music paused) under a panel
// that offers the ways back: a revival with a resurrection potion (item 23001, at most maxCnt per
// floor), one free revival per floor, a retry of the same floor, a choice of another tower or
// floor through the portal panel, and on a tower's top floor the gatekeeper's drops with a retry
// one floor lower. The damage code opens it (SetDeathPanelOn(true)); every revival closes it
// through PlayerInfo::Resurrection, which calls SetDeathPanelOn(false). The per-floor counters
// are PlayerInfo's (curResurrectionCnt, the free revival's used flag); a stage change resets them.
//
// Widgets (built by BuildDeathPanel below "Canvas", found in awake): "DeathPanel" (hidden while
// closed) with
//   DeathPopup/Popup/ItemBox            the potion box: "Item" (icon), "Text" (potions usable)
//   DeathPopup/Popup/AdsBox             the free revival: "AdsIcon", "PcIcon" (hidden), "Text"
//   DeathPopup/Popup/Text_Info          the death message
//   DeathPopup/Popup/RetryBt            retry this floor (not interactable in other worlds)
//   DeathPopup/Popup/SelectTowerBt      the portal panel in tower-select mode
//   ResurrectionPopup/Popup/CountTx     "( n / 3 )" of the revival it would be
//   ResurrectionPopup/Popup/ItemBox/NumberArea/Text   the potions usable
//   ResurrectionPopup/Popup/UseBt, CancelBt
//   AdsResurrectionPopup/Popup/UseBt, CancelBt
//   PastDropInfoPopup/Popup/BossTx      the gatekeeper's name
//   PastDropInfoPopup/Popup/DropItems/0..6   the drop rows: the row's own image (background),
//                                       "GradeFrame" with "Item", "SkillImg", "Text" (chance)
//   PastDropInfoPopup/Popup/RetryBt     retry one floor lower (label "Text"), CloseBt
// Every part is optional: a missing widget is skipped.
//
// The delayed drop popup: opening the panel on a tower's top floor, outside the other worlds,
// with no usable potion and the free revival used, starts "OneSecDelayPastDropPopup", which
// opens the drop popup after pastDropPopupDelay seconds of real time (which pass at time scale
// 0). Closing the panel ends that routine, so a revival or a retry made within the delay never
// leaves the popup opening over play.
//
// The gatekeeper's chances: base 4 - d for difficulty d in 0..3, else 1; an equipment row adds
// the loot counter of its item id + towerNum x d (MonsterLoot::GetCounter: the store key is the
// id's enumeration name); the upgrade-stone row, from difficulty 3 on, shows the stone's counter
// plus 6 t + 20 for tower t.
#pragma once

#include <array>
#include <cstddef>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class BackgroundMusicManager;
class InventoryManager;
class InventoryUI;
class MessagePopupUI;
class PlayerInfo;
class PortalUI;
class SkillManager;
class SoundEffectManager;
class StageManager;

class PlayerDeath : public rt::Component {
public:
    // Potion revivals allowed per floor.
    static constexpr int maxCnt = 3;
    static constexpr int kResurrectionPotion = static_cast<int>(ItemInfo::Item::ResurrectionPotion);
    static constexpr int kReinforceStone = static_cast<int>(ItemInfo::Item::ReinforceStone);
    static constexpr float pastDropPopupDelay = 0.8f;
    static constexpr const char* kPastDropRoutineName = "OneSecDelayPastDropPopup";
    static constexpr const char* kTextTable = "DeathUI";
    // The drop popup's rows "0".."6" and their sizes with five and with six rows shown.
    static constexpr int kDropRows = 7;
    static constexpr float kFiveRowSize = 155.0f;
    static constexpr float kSixRowSize = 135.0f;

    // The tints of the potion box (unusable) and of the free-revival box (used and not used).
    static constexpr rt::Color kDisabledTint{0.3490566f, 0.3490566f, 0.3490566f, 1.0f};
    static constexpr rt::Color kAdsUsedBox{0.2027609f, 0.2728364f, 0.2767295f, 1.0f};
    static constexpr rt::Color kAdsUsedText{0.05286577f, 0.1193121f, 0.1698113f, 1.0f};
    static constexpr rt::Color kAdsReadyBox{0.5091174f, 0.7563866f, 0.7672955f, 1.0f};
    static constexpr rt::Color kAdsReadyText{0.01089748f, 0.1066142f, 0.1823899f, 1.0f};

    // Takes the widgets, its neighbours on "GameManager" (StageManager, PortalUI, InventoryManager,
    // InventoryUI, SkillManager, MessagePopupUI), PlayerInfo and its "ResurrectionEffect" on
    // "Player", the sounds on "FxManager" and the music on "BgmManager"; shows "AdsIcon" and hides
    // "PcIcon".
    void awake() override;

    // Opening: deathPanelOn, time scale 0, the three popups hidden, the potions usable counted
    // (0 where the demon realm forbids the potion), the delayed drop popup started when due
    // (see above), the boxes shown, tinted and counted, the message and the retry button set
    // for a tower floor or an other world, the weapon skills ended, the player stopped, the popup
    // sound, the music paused, the portal panel's death mode set, the panel shown.
    // Closing an open panel: deathPanelOn cleared, the delayed popup ended, time scale 1, the
    // music resumed, death mode cleared, the panel hidden. Closing a closed panel (a revival
    // that never opened it) only ends the delayed popup.
    void SetDeathPanelOn(bool on);

    // The potion revival's popup: refused with the blocked toast in the demon realm; opened with
    // "( n / 3 )" (n = the revival it would be, in red for the last) and the popup sound when a
    // potion is usable and fewer than maxCnt were used; otherwise the error sound. Closing hides
    // it with the button sound.
    void ResurrectionPopupOn(bool on);
    // Uses one potion and revives on the spot with the revival wave: refused with the blocked
    // toast in the demon realm, with the error sound without a usable potion, after maxCnt
    // revivals or when the bag refuses the use (nothing is counted then).
    void UseResurrectionPotion();
    // The free revival: refused with the blocked toast in the demon realm (its popup hidden);
    // granted at once (UseResurrectionAds) while unused on this floor; otherwise the error sound.
    // Closing hides its popup with the button sound.
    void AdsResurrectionPopupOn(bool on);
    // Revives on the spot with the revival wave and marks the free revival used; the blocked
    // toast in the demon realm, the error sound once used.
    void UseResurrectionAds();
    // The free-revival button's own sound.
    void ClickResurrectionAdsBt();

    // Retries the floor where the player stands (a stage change to the same position, then a
    // revival without the blink); refused with the error sound where no retry is possible.
    void ClickRetryBt();
    // Retries one floor lower from the drop popup (retry possible only): the stage change, the
    // revival, the popup closed.
    void ClickPastRetryBt();
    // Opens the portal panel in tower-select mode; a move confirmed there revives the player.
    void ClickSelectTowerBt();

    // Shows (filled from the tower position: name, rows, chances, sizes, retry label and
    // colour) or hides (with the button sound) the gatekeeper's drop popup.
    void SetThisDropInfoPopup(bool on);
    // Fills one drop row for rarity `type`: shown, background and frame of the rarity, the
    // item's icon, the weapon-skill icon when skillOn (else hidden and cleared), "per%".
    void SetDropItemInfo(int type, rt::GameObject* targetTf, int item, bool skillOn, int per);
    // The demon realm's refusal of a manual revival, as an error toast.
    void ShowDemonRealmResurrectionBlockedMessage();

    // The drop popup's chance of tower t's gatekeeper equipment `item` at difficulty d (see the
    // header comment), and of the upgrade stone.
    static int DropBaseChance(int d);
    static int GatekeeperEquipmentChance(int item, int d);
    static int ReinforceStoneChance(int t);

    // Whether a sub-popup is shown (the panel's cursor asks).
    bool ResurrectionPopupShown() const;
    bool AdsResurrectionPopupShown() const;

    // --- State ---
    int resurrectionPotionNum = 0;
    bool deathPanelOn = false;
    bool retryPossible = false;
    bool pastDropInfoPopupOn = false;
    // Openings so far.
    int openCount = 0;

    // --- Widgets ---
    rt::Ref<rt::GameObject> deathPanelObj;
    rt::Ref<rt::GameObject> resurrectionPopupObj;
    rt::Ref<rt::GameObject> adsResurrectionPopupObj;
    rt::Ref<rt::GameObject> thisDropInfoPopupObj;
    rt::Ref<rt::GameObject> thisDropItemsParent;
    rt::Ref<rt::GameObject> itemBox;
    rt::Ref<rt::GameObject> adsBox;
    rt::Ref<rt::Text> textInfo;
    rt::Ref<rt::Button> retryBt;
    rt::Ref<rt::Text> countTx;
    rt::Ref<rt::Text> popupNumberTx;
    rt::Ref<rt::Text> bossTx;
    rt::Ref<rt::GameObject> pastRetryBt;
    rt::Ref<rt::GameObject> resurrectionEff;

private:
    // The demon realm forbids any manual revival here, the potion included.
    bool PotionBlocked() const;
    bool ManualRevivalAllowed() const;
    // Shows the revival wave around the player unless it is still running.
    void FireResurrectionWave();
    void HidePopups();
    rt::Routine OneSecDelayPastDropPopup();

    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<StageManager> stageManager;
    rt::Ref<PortalUI> portalUI;
    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<InventoryUI> inventoryUI;
    rt::Ref<SkillManager> skillManager;
    rt::Ref<MessagePopupUI> messagePopupUI;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<BackgroundMusicManager> backgroundMusicManager;
};

// Creates the death panel's widgets below `canvas` (objects that exist already are reused),
// hidden, with the buttons wired to the PlayerDeath on "GameManager" (looked up when pressed).
// Call before the "GameManager" components are awoken: PlayerDeath finds the widgets in awake.
void BuildDeathPanel(rt::GameObject& canvas);

}  // namespace game
