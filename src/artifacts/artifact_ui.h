// The artifact screen, tab 5 of the menu hub: the 103 artifacts as boxes in a scrolling list, the
// detail popup of the picked one (its abilities and the create or upgrade, set main and clear main
// buttons), the create/upgrade popup with the next level's abilities and up to 15 cost slots, and
// the artifact slot of the inventory's equipment panel. It keeps no game state: levels, costs and
// the main artifact are ArtifactManager's.
//
// Widgets (built by BuildArtifactPanel, artifact_panel.cpp; in the game the list and the detail
// popup are built by the tab's first opening, see BuildArtifactPanelShell):
//   "Canvas"/"OptionPanel"/"ArtifactPanel"
//       "ListPopup"/"ScrollRect"/"Contents"/"ItemBox" n (n = 0..102, in DisplayOrder), each with
//           "GradeFrame"/"Item" (icon), "NumberArea"/"Text" (level mark) and "Notify" (badge);
//           "ListPopup"/"MainArtiactArrow" (the main marker, with its label "MainTx"),
//           "ListPopup"/"FilterButtons"/"Filter" 0..3 (each "Text" and "Notify") and "InfoBt"
//       "InfoPopup" (information popup): "Text_Title", "Text_Info", "Text_AllNotify", "NotifyOn",
//           "NotifyOff" (the master switch's pair: the one that shows is its state), "CloseBt"
//       "ContentsPopup" (detail popup): "ItemBox"/"GradeFrame"/"Item", "Text_ItemName",
//           "Text_ItemLv", "ScrollRect"/"Contents"/"AbilText", "MenuButtons"/"BuyBt"/"Text",
//           "MenuButtons"/"SetMainBt", "MenuButtons"/"UnsetMainBt", "NotifyOn", "NotifyOff" (the
//           artifact's own switch), "CloseBt"
//   "Canvas2"/"UpgardePopup" (create/upgrade popup): "Popup"/"Text_Title",
//       "Popup"/"ScrollRect"/"Contents" with "AbilText", "PlusSpaceTx" and "NeedItem" 0..14
//       (each "Image"/"Img" and "Text_Value"), "Popup"/"UpgradeBt"/"Text", "Popup"/"CloseBt",
//       "ItemNameBox"/"Text" (the name of a cost slot's material)
// A widget that is missing is skipped.
//
// The box badges show every artifact that can be created or upgraded; the filter badges, the list's
// scroll on opening and the menu's badge count only those whose own switch is on (the menu's also
// needs the master switch).
#pragma once

#include <array>
#include <string>

#include "artifacts/artifact_manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class ArtifactNavigation;
class InventoryUI;
class MainCenterUI;
class NotifyManager;
class PlayerInfo;
class SoundEffectManager;

class ArtifactUI : public rt::Component {
public:
    static constexpr const char* kPanelPath = "Canvas/OptionPanel/ArtifactPanel";
    static constexpr const char* kUpgradePopupPath = "Canvas2/UpgardePopup";
    static constexpr const char* kArtifactSlotPath = "Canvas/OptionPanel/InvenPanel/Panel/Left_Panel/Artifact";
    static constexpr int kArtifactNum = ArtifactManager::kArtifactNum;
    static constexpr int kNeedItemSlotNum = 15;
    static constexpr int kZirlItem = 10007;
    static constexpr int kGoldItem = 10006;
    // A cost slot's text when the owned amount is below the need.
    static constexpr const char* kShortColourTag = "<color=#F14E4B>";
    // The level mark of an artifact at its highest level.
    static constexpr const char* kMaxLevelMark = "<color=#FF9F40>M</color>";
    static constexpr int kFilterNum = 4;
    // The "Artifacts" texts of the filter buttons 0..3 (All, Normal, Special, Slime).
    static constexpr std::array<const char*, kFilterNum> kFilterKeys = {"Filter_All", "Filter_Normal", "Filter_Boss",
                                                                        "Filter_Slime"};
    // The list's scroll to a badged box: the box stands this far below the view's top.
    static constexpr float kScrollMargin = 85.0f;

    // The artifact numbers in the order the list shows them: 0..94, then the demon-realm boxes
    // 102, 101, 98, 99, 100, then 95, 96, 97.
    static std::array<int, kArtifactNum> DisplayOrder();
    // The picture path of artifact n's icon ("" outside 0..102): the realm's essence and remnant
    // (101, 102) show their material items' icons, the others "Images/Artifact/" + the name.
    static std::string IconPath(int n);
    // A cost slot's text: "(owned / needed)" with group separators, in the warning colour when
    // owned is below needed.
    static std::string CostSlotText(long long owned, long long needed);

    void awake() override;

    // The menu opens (on) or closes the tab.
    void ClickArtifactPopup(bool on);
    bool artifactPanelOn = false;
    // Shows the detail popup of artifact n (a box's click); -1 closes it.
    void SetArtifactContentsPopup(int n);
    // Opens (with false: closes) the create/upgrade popup of the selected artifact.
    void ClickBuyReadyButton(bool on);
    bool artifactUpgardePopupOn = false;
    // The create/upgrade popup's button: buys the next level of the selected artifact.
    void ClickTryBuyButton();
    // Makes the selected artifact the worn preset's main artifact (true) or clears it (false).
    void ClickSetMainArtifact(bool on);
    // The inventory's artifact slot: the detail popup of the worn preset's main artifact, when
    // there is one.
    void SelectMainArtifact();

    // Opens (true) or closes the information popup with the master notification switch.
    void ClickArtifactInfoButton(bool on);
    // The master switch, and the selected artifact's own switch.
    void SetAllArtifactNotificationButton(bool on);
    void SetArtifactNotificationButton(bool on);

    // Shows the artifacts of a category (an ArtifactCategory, 0..3; others are ignored).
    void OnFilterButtonClick(int categoryIndex);
    int GetCurrentFilterIndex() const { return currentFilter; }

    // Shows the name of the material in cost slot k above its icon; -1, or a slot that is not
    // shown, hides it.
    void SetItemNameBox(int k);
    int nowItemInfoBox = -1;

    // Draws the artifact slot "Artifact" of the inventory's equipment panel: the worn preset's
    // main artifact in the selected colours, or the empty picture ("Icon" shown, "ItemIcon"
    // hidden) in the unselected colours when there is none.
    void SetInventoryArtifactIcon();
    int setInventoryArtifactIconCalls = 0;

    // Rewrites the main labels in the current language.
    void RefreshLocalizedLabels();
    int refreshLocalizedLabelsCalls = 0;

    // State.
    int nowSelectNum = -1;
    // The category shown (an ArtifactCategory); kept across closing the tab.
    int currentFilter = 0;
    // The list content's height with every box shown (taken when the list is built).
    float listScrollMaxHeight = 0.0f;
    bool firstSetting = false;
    bool notificationOn = false;
    std::array<int, kNeedItemSlotNum> needItems{};

    // The boxes' start colours.
    static constexpr rt::Color kEnableIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr rt::Color kDisableIconColor{0.45f, 0.45f, 0.45f, 1.0f};
    static constexpr rt::Color kSelectBackColor{0.1176471f, 0.03529412f, 0.2f, 0.9019608f};
    static constexpr rt::Color kUnselectBackColor{0.08731093f, 0.03025986f, 0.1415094f, 0.8509804f};
    static constexpr rt::Color kSelectFrameColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr rt::Color kUnselectFrameColor{0.66f, 0.66f, 0.66f, 1.0f};
    rt::Color enableIconColor = kEnableIconColor;
    rt::Color disableIconColor = kDisableIconColor;
    rt::Color selectBackColor = kSelectBackColor;
    rt::Color unselectBackColor = kUnselectBackColor;
    rt::Color selectFrameColor = kSelectFrameColor;
    rt::Color unselectFrameColor = kUnselectFrameColor;

protected:
    // Buys the next level of artifact n (ArtifactManager::TryBuyArtifact); a test can answer it.
    virtual bool TryBuy(int n);

private:
    void FindWidgets();
    // Builds the list and the detail popup in the tab when the scene lacks them (the first
    // opening), then finds them.
    void EnsureTabContent();
    ArtifactManager* Artifacts();
    PlayerInfo* Player();
    void PlayButtonSound();
    void PlayPopupSound();
    rt::GameObject* Box(int n) const;
    // Draws box n (level mark, icon tint, main marker) and makes it the selected one.
    void SettingArtifactBox(int n);
    void SetBoxSelected(int n, bool selected);
    void RefreshListBadges();
    void SetFilterButtons();
    void ApplyFilter();
    void ScrollToFirstNotifiedBox();
    void ShowSwitch(rt::GameObject* root, bool on);
    ArtifactNavigation* Navigation();
    // The menu's, the tab's and the inventory's badges after a change of levels or on closing.
    void RefreshOuterBadges();
    void PlaceMainMarker(int n);
    long long OwnedAmount(int item);

    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<NotifyManager> notifyManager;
    rt::Ref<MainCenterUI> mainCenterUI;
    rt::Ref<InventoryUI> inventoryUI;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<SoundEffectManager> soundEffectManager;

    rt::Ref<rt::GameObject> artifactPopupObj;
    rt::Ref<rt::GameObject> artifactContentsPopupObj;
    rt::Ref<rt::GameObject> artifactListScrollParentTf;
    rt::Ref<rt::GameObject> mainArrowRT;
    rt::Ref<rt::GameObject> artifactInfoPopupObj;
    std::array<rt::Ref<rt::GameObject>, kFilterNum> filterButtonObjs;
    rt::Ref<rt::GameObject> itemNameBox;
    rt::Ref<ArtifactNavigation> artifactNavigation;
    rt::Ref<rt::GameObject> artifactUpgardePopupObj;
    rt::Ref<rt::GameObject> artifactUpgradeScrollParentTf;
    // The box drawn selected last (-1 none).
    int selectedBox = -1;
};

// Builds the tab's widgets in "OptionPanel"/"ArtifactPanel" of `canvas` (the menu hub's screen,
// made by BuildMainCenterMenu) and the closed create/upgrade popup "UpgardePopup" on `canvas2`;
// objects that exist already are reused. Call before the components' awake.
void BuildArtifactPanel(rt::GameObject& canvas, rt::GameObject& canvas2);
// The start-up's part: the closed create/upgrade popup on `canvas2` only. The list and the detail
// popup (103 boxes with their icons) are built by the tab's first opening (ArtifactUI), so a
// start that never opens the tab never builds them.
void BuildArtifactPanelShell(rt::GameObject& canvas2);
// The list "ListPopup", the detail popup "ContentsPopup" and the information popup "InfoPopup" in
// `panel` ("ArtifactPanel"), when missing.
void BuildArtifactPanelContent(rt::GameObject& panel);
// The fixed texts of the information popup and of the two notification switches, in the current
// language.
void SetArtifactPanelTexts(rt::GameObject* panel);

}  // namespace game
