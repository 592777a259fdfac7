/*
 * Runs the artifact tab: it fills the list, reacts to taps on the widgets and passes purchases,
 * switches and the choice of the main artifact to ArtifactManager. Opening the tab builds absent
 * widgets, paints the boxes, computes the badges, then filters and scrolls, in that order. A tap
 * on a box stores its number in nowSelectNum, which the upgrade popup, the notification switch and
 * the main button then act on; selectedBox separately remembers the highlighted box. After a
 * change the code reads the state back from the manager and repaints from it, and badges outside
 * the tab are refreshed too.
 */
#include "artifacts/artifact_ui.h"

#include <algorithm>
#include <vector>

#include "artifacts/artifact_file_helpers.h"
#include "demonrealm/demon_boss_rewards.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/notify_manager.h"
#include "items/item_info.h"
#include "navigation/menu_tab_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/big_int.h"
#include "platform/data/format.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using artifact_files::kArtifactsTable;
using artifact_files::kInventoryTable;
using artifact_files::kUpgradeTable;
using artifact_files::Tr;

// The frame of every box (artifact_panel.cpp).
constexpr const char* kBoxFramePath = "Images/UI/ItemFrameYellow";

// Accepts null, so callers can pass the result of a lookup directly. An object already in the
// wanted state is left alone, which avoids a needless activation.
void Show(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}
void Show(rt::GameObject* root, const char* path, bool on) { Show(root ? root->find(path) : nullptr, on); }

rt::Text* TextAt(rt::GameObject* root, const char* path) {
    rt::GameObject* go = root ? root->find(path) : nullptr;
    return go ? go->getComponent<rt::Text>() : nullptr;
}
void SetText(rt::GameObject* root, const char* path, const std::string& text) {
    if (rt::Text* t = TextAt(root, path)) t->setText(text);
}
// An empty path means the root's own image; this is how the back plate of a box or a filter button
// is reached.
rt::Image* ImageAt(rt::GameObject* root, const char* path) {
    rt::GameObject* go = root ? (path[0] ? root->find(path) : root) : nullptr;
    return go ? go->getComponent<rt::Image>() : nullptr;
}

bool ValidArtifact(int n) { return n >= 0 && n < ArtifactUI::kArtifactNum; }

// A scroll view's content back at its top.
void ScrollToTop(rt::GameObject* content) {
    if (!content) return;
    // The column hangs from the viewport's top, so y = 0 is its start. The x position is kept.
    if (rt::RectTransform* r = rt::rectOf(*content)) r->setAnchoredPosition({r->anchoredPosition().x, 0.0f});
}

}  // namespace

// ---------------------------------------------------------------- order, icons, texts

std::array<int, ArtifactUI::kArtifactNum> ArtifactUI::DisplayOrder() {
    // With the table's numbering the order is 0 to 94, then 102, 101, 98, 99, 100, then 95 to 97:
    // 95 + 5 + 3 = 103 entries. The three groups must fill the array exactly. One entry too many
    // writes past its end, and one too few leaves a 0 that repeats the first artifact.
    std::array<int, kArtifactNum> order{};
    std::size_t i = 0;
    for (int n = 0; n <= ArtifactManager::demonDragonBreathArtifact; ++n) order[i++] = n;
    for (int n : {ArtifactManager::demonRemnantArtifact, ArtifactManager::demonEssenceArtifact, 98, 99, 100})
        order[i++] = n;
    for (int n = ArtifactManager::demonDragonBreathArtifact + 1; n < ArtifactManager::demonRelicArtifactStart; ++n)
        order[i++] = n;
    return order;
}

std::string ArtifactUI::IconPath(int n) {
    // These two artifacts are also inventory items and use the item's picture; the others are
    // found by their enum name. A number without a name gives an empty path.
    if (n == ArtifactManager::demonEssenceArtifact)
        return "Images/" + ItemInfo::GetItemPath(static_cast<int>(ItemInfo::Item::DemonRealmEssence));
    if (n == ArtifactManager::demonRemnantArtifact)
        return "Images/" + ItemInfo::GetItemPath(static_cast<int>(ItemInfo::Item::DemonRealmRemnant));
    const std::string name = ArtifactManager::ArtifactEnumName(n);
    return name.empty() ? std::string() : "Images/Artifact/" + name;
}

std::string ArtifactUI::CostSlotText(long long owned, long long needed) {
    const std::string body = "(" + rt::Format::number(owned, "N0") + " / " + rt::Format::number(needed, "N0") + ")";
    // Having exactly enough is not short: 5 of 5 stays plain, while 3 of 5 gives "(3 / 5)" inside
    // the colour tag. The label must have rich text on for the tag to work.
    return owned < needed ? std::string(kShortColourTag) + body + "</color>" : body;
}

// ---------------------------------------------------------------- references

void ArtifactUI::awake() {
    // A manager or player not found here is looked up again on use, by Artifacts(), Player() and
    // RefreshOuterBadges. Without the sound manager the two sound helpers do nothing.
    artifactManager = rt::findComponent<ArtifactManager>(scene(), "GameManager");
    notifyManager = rt::findComponent<NotifyManager>(scene(), "GameManager");
    mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
    inventoryUI = rt::findComponent<InventoryUI>(scene(), "GameManager");
    pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    FindWidgets();
    // The list is built by the first opening: its icons are painted ahead, a few each frame once
    // play has started, so that opening only places the boxes.
    if (artifactPopupObj && !artifactListScrollParentTf) {
        std::vector<std::string> icons{kBoxFramePath};
        for (int n : DisplayOrder()) icons.push_back(IconPath(n));
        // The demon relics' icons come from their sets' reward sheets.
        for (const char* sheet : DemonBossRewards::atlases) icons.push_back(std::string(DemonBossRewards::kSheetRoot) + sheet);
        rt::Art::warmUpLater(icons);
    }
}

// Looks up just the references that are still empty, so the handlers can call it first each time
// at little cost. It finds nothing new until the widgets have been built.
void ArtifactUI::FindWidgets() {
    if (!artifactPopupObj) artifactPopupObj = scene().findIncludingInactive(kPanelPath);
    if (rt::GameObject* panel = artifactPopupObj.get()) {
        if (!artifactContentsPopupObj) artifactContentsPopupObj = panel->find("ContentsPopup");
        if (!artifactListScrollParentTf) artifactListScrollParentTf = panel->find("ListPopup/ScrollRect/Contents");
        // Searched at any depth because PlaceMainMarker moves the marker out of the list popup and
        // into a box.
        if (!mainArrowRT) mainArrowRT = panel->findDeep("MainArtiactArrow");
        if (!artifactInfoPopupObj) artifactInfoPopupObj = panel->find("InfoPopup");
        if (rt::GameObject* filters = panel->find("ListPopup/FilterButtons"))
            for (int i = 0; i < kFilterNum; ++i)
                if (!filterButtonObjs[static_cast<std::size_t>(i)])
                    filterButtonObjs[static_cast<std::size_t>(i)] = filters->find("Filter" + std::to_string(i));
    }
    if (!artifactUpgardePopupObj) artifactUpgardePopupObj = scene().findIncludingInactive(kUpgradePopupPath);
    if (rt::GameObject* popup = artifactUpgardePopupObj.get()) {
        if (!artifactUpgradeScrollParentTf) artifactUpgradeScrollParentTf = popup->find("Popup/ScrollRect/Contents");
        if (!itemNameBox) itemNameBox = popup->find("ItemNameBox");
    }
}

void ArtifactUI::EnsureTabContent() {
    FindWidgets();
    rt::GameObject* panel = artifactPopupObj.get();
    // Stops when there is no panel or when both the list and the information popup exist.
    // Otherwise the builder adds the absent parts, and the second FindWidgets picks up the
    // references that the first could not.
    if (!panel || (panel->find("ListPopup") && panel->find("InfoPopup"))) return;
    BuildArtifactPanelContent(*panel);
    FindWidgets();
}

ArtifactNavigation* ArtifactUI::Navigation() {
    // Added when missing, as the tab's navigator lives beside it.
    if (!artifactNavigation) {
        rt::GameObject& host = gameObject();
        ArtifactNavigation* nav = host.getComponent<ArtifactNavigation>();
        artifactNavigation = nav ? nav : host.addComponent<ArtifactNavigation>();
    }
    return artifactNavigation.get();
}

ArtifactManager* ArtifactUI::Artifacts() {
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(scene(), "GameManager");
    return artifactManager.get();
}

PlayerInfo* ArtifactUI::Player() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return pInfo.get();
}

void ArtifactUI::PlayButtonSound() {
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseButtonSound();
}

void ArtifactUI::PlayPopupSound() {
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UsePopupOnSound();
}

// Returns null for a number out of range or a list not built yet. Callers rely on this: with
// selectedBox at -1, SetBoxSelected finds no box and does nothing.
rt::GameObject* ArtifactUI::Box(int n) const {
    rt::GameObject* list = artifactListScrollParentTf.get();
    return list && ValidArtifact(n) ? list->find("ItemBox" + std::to_string(n)) : nullptr;
}

bool ArtifactUI::TryBuy(int n) {
    ArtifactManager* artifacts = Artifacts();
    return artifacts && artifacts->TryBuyArtifact(n);
}

// ---------------------------------------------------------------- the tab

void ArtifactUI::ClickArtifactPopup(bool on) {
    // Building is left to the opening. Closing looks up what exists and creates nothing.
    if (on) EnsureTabContent();
    else FindWidgets();
    artifactPanelOn = on;
    if (on) {
        PlayPopupSound();
        Show(artifactInfoPopupObj.get(), true);
        ShowSwitch(artifactInfoPopupObj.get(), Artifacts() && Artifacts()->GetAllArtifactNotificationOn());
        if (!firstSetting) {
            firstSetting = true;
            Show(mainArrowRT.get(), false);
            // SettingArtifactBox also highlights the box it paints, so after the loop the last one
            // is still selected; the next two lines clear that. The marker is hidden beforehand
            // and comes back when the loop reaches an owned main artifact.
            for (int n = 0; n < kArtifactNum; ++n) SettingArtifactBox(n);
            SetBoxSelected(selectedBox, false);
            selectedBox = -1;
        }
        // The panel shows first, so that the list is laid out for its scroll.
        Show(artifactPopupObj.get(), true);
        // The list's full height, taken once with every box shown (the first opening).
        if (rt::GameObject* list = artifactListScrollParentTf.get(); list && listScrollMaxHeight <= 0.0f)
            if (rt::RectTransform* r = rt::rectOf(*list)) {
                // Has to run before ApplyFilter hides boxes, or the height of a filtered list
                // would be kept for good. The layout is forced because the rectangle would
                // otherwise still have its size from before the boxes were laid out.
                r->forceRebuildLayout();
                listScrollMaxHeight = r->rect().height;
            }
        // Comes before the filter choice because it computes notificationOn, which that choice and
        // the scrolling below both read.
        RefreshListBadges();
        // A filter with nothing to upgrade gives way to the first category that has some.
        using Category = ArtifactManager::ArtifactCategory;
        if (ArtifactManager* artifacts = Artifacts(); artifacts && notificationOn && currentFilter != 0 &&
                                                        !artifacts->HasUpgradePossibleInCategory(static_cast<Category>(currentFilter)))
            currentFilter = static_cast<int>(artifacts->GetFirstCategoryWithUpgradeNotification());
        ApplyFilter();
        // RefreshListBadges has already painted the buttons, but currentFilter may have changed
        // since, so the highlight is set again.
        SetFilterButtons();
        // Follows ApplyFilter, which decides where the boxes stand and sets the list back to its
        // top. Called earlier, its scroll position would be lost.
        ScrollToFirstNotifiedBox();
        if (ArtifactNavigation* nav = Navigation()) nav->OnArtifactPanelOpened();
        return;
    }
    PlayButtonSound();
    SetBoxSelected(selectedBox, false);
    selectedBox = -1;
    // With -1 chosen, the purchase, the switch and the main button handlers return without
    // changing an artifact.
    nowSelectNum = -1;
    RefreshOuterBadges();
    Show(artifactContentsPopupObj.get(), false);
    artifactUpgardePopupOn = false;
    Show(artifactUpgardePopupObj.get(), false);
    SetItemNameBox(-1);
    Show(artifactPopupObj.get(), false);
    if (ArtifactNavigation* nav = Navigation()) nav->OnArtifactPanelClosed();
}

void ArtifactUI::SetBoxSelected(int n, bool selected) {
    rt::GameObject* box = Box(n);
    if (!box) return;
    if (rt::Image* back = ImageAt(box, "")) back->setColor(selected ? selectBackColor : unselectBackColor);
    if (rt::Image* frame = ImageAt(box, "GradeFrame")) frame->setColor(selected ? selectFrameColor : unselectFrameColor);
}

// Repaints one box from the stored level and moves the highlight to it. An artifact at level 0
// gets the dimmed icon and no number, level 3 reads "+3", and the highest level shows
// kMaxLevelMark instead.
void ArtifactUI::SettingArtifactBox(int n) {
    ArtifactManager* artifacts = Artifacts();
    rt::GameObject* box = Box(n);
    if (!artifacts || !box) return;
    // A damaged stored level below 0 reads as not owned.
    const int level = std::max(0, artifacts->GetArtifactLevel(n));
    if (rt::Image* icon = ImageAt(box, "GradeFrame/Item")) icon->setColor(level == 0 ? disableIconColor : enableIconColor);
    Show(box, "NumberArea", level > 0);
    if (level > 0)
        SetText(box, "NumberArea/Text",
                level >= artifacts->GetArtifactMaxLevel(n) ? std::string(kMaxLevelMark) : "+" + std::to_string(level));
    if (selectedBox != n) SetBoxSelected(selectedBox, false);
    SetBoxSelected(n, true);
    selectedBox = n;
    // This can place the marker but does not take it away; ClickSetMainArtifact hides it when the
    // main artifact is released.
    if (level > 0 && artifacts->GetMainArtifactNum() == n) PlaceMainMarker(n);
}

void ArtifactUI::PlaceMainMarker(int n) {
    rt::GameObject* marker = mainArrowRT.get();
    rt::GameObject* box = Box(n);
    if (!marker) return;
    if (!box) {
        Show(marker, false);
        return;
    }
    // The marker becomes a child of the box, so it scrolls and gets filtered with it. Passing
    // false drops the old world position, and the anchored position is then reset to the box's
    // corner.
    marker->setParent(box, false);
    if (rt::RectTransform* r = rt::rectOf(*marker)) r->setAnchoredPosition({0.0f, 0.0f});
    Show(marker, true);
}

void ArtifactUI::RefreshListBadges() {
    ArtifactManager* artifacts = Artifacts();
    // Computed anew from all artifacts, including those the filter hides, so notificationOn speaks
    // for the whole list and not for the visible part. Without a manager the badges go off.
    notificationOn = false;
    for (int n = 0; n < kArtifactNum; ++n) {
        const bool on = artifacts && artifacts->GetUpgradePossibleArtifact(n);
        Show(Box(n), "Notify", on);
        notificationOn = notificationOn || on;
    }
    SetFilterButtons();
}

void ArtifactUI::SetFilterButtons() {
    using Category = ArtifactManager::ArtifactCategory;
    ArtifactManager* artifacts = Artifacts();
    // One index picks the button, its text key and the category, so kFilterKeys and
    // ArtifactCategory must keep the same order. The caption is written on each call, which also
    // brings in a changed language.
    for (int i = 0; i < kFilterNum; ++i) {
        rt::GameObject* button = filterButtonObjs[static_cast<std::size_t>(i)].get();
        if (!button) continue;
        const bool active = i == currentFilter;
        if (rt::Image* back = ImageAt(button, "")) back->setColor(active ? selectBackColor : unselectBackColor);
        if (rt::Text* label = TextAt(button, "Text")) {
            label->setText(Tr(kArtifactsTable, kFilterKeys[static_cast<std::size_t>(i)]));
            label->setColor(active ? selectFrameColor : unselectFrameColor);
        }
        Show(button, "Notify", artifacts && artifacts->HasUpgradePossibleInCategory(static_cast<Category>(i)));
    }
}

void ArtifactUI::ApplyFilter() {
    ArtifactManager* artifacts = Artifacts();
    rt::GameObject* list = artifactListScrollParentTf.get();
    if (!list) return;
    for (int n = 0; n < kArtifactNum; ++n) {
        // Filter 0 shows every box even without a manager. With another filter and no manager, the
        // list comes out empty.
        const bool shown = currentFilter == 0 || (artifacts && static_cast<int>(artifacts->GetArtifactCategory(n)) == currentFilter);
        Show(Box(n), shown);
    }
    ScrollToTop(list);
}

void ArtifactUI::ScrollToFirstNotifiedBox() {
    ArtifactManager* artifacts = Artifacts();
    rt::GameObject* list = artifactListScrollParentTf.get();
    if (!notificationOn || !artifacts || !list) return;
    rt::RectTransform* content = rt::rectOf(*list);
    if (!content) return;
    // The boxes stand where the grid puts the shown ones.
    content->forceRebuildLayout();
    // The children are visited in the order they were created, which is the display order, so the
    // first match is the topmost one. Boxes hidden by the filter are passed over.
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        rt::GameObject* box = list->child(i);
        if (!box || !box->activeSelf()) continue;
        rt::GameObject* badge = box->find("Notify");
        if (!badge || !badge->activeSelf()) continue;
        const std::string& name = box->name();
        if (!name.starts_with("ItemBox")) continue;
        int n = -1;
        try {
            // "ItemBox" has 7 letters, so "ItemBox42" gives 42. A name without a leading number,
            // or with one too large, makes stoi throw, and that child is skipped.
            n = std::stoi(name.substr(7));
        } catch (const std::exception&) {
            continue;
        }
        if (!ValidArtifact(n) || !artifacts->GetArtifactNotificationOn(n)) continue;
        const rt::RectTransform* r = rt::rectOf(*box);
        if (!r) return;
        // Positions in the list go negative downwards: a box at y = -700 asks for a scroll of 700
        // less the margin. The result is then limited by the view; a content of 1400 in a view of
        // 800 scrolls 600 at most, and a list shorter than its view stays at 0.
        float y = std::min(-kScrollMargin - r->anchoredPosition().y, listScrollMaxHeight);
        // Never past the list's ends.
        if (const rt::RectTransform* view = content->parentRect())
            y = std::min(y, std::max(0.0f, content->rect().height - view->rect().height));
        content->setAnchoredPosition({0.0f, std::max(0.0f, y)});
        return;
    }
}

void ArtifactUI::OnFilterButtonClick(int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex >= kFilterNum) return;
    FindWidgets();
    PlayButtonSound();
    // Set before the three calls below because they read it. The scroll goes by the badges of the
    // last RefreshListBadges, as a filter change does not alter them.
    currentFilter = categoryIndex;
    SetFilterButtons();
    ApplyFilter();
    ScrollToFirstNotifiedBox();
    if (ArtifactNavigation* nav = Navigation()) nav->OnFilterChanged();
}

void ArtifactUI::ShowSwitch(rt::GameObject* root, bool on) {
    Show(root, "NotifyOn", on);
    Show(root, "NotifyOff", !on);
}

void ArtifactUI::ClickArtifactInfoButton(bool on) {
    FindWidgets();
    rt::GameObject* info = artifactInfoPopupObj.get();
    if (!on) {
        // Closing a popup that is not open makes no sound and changes nothing.
        if (info && info->activeSelf()) {
            PlayButtonSound();
            Show(info, false);
        }
        return;
    }
    // Either sign of an open upgrade popup counts, the flag or the object itself. The popup, its
    // name box and the detail popup are put away before the information shows, while nowSelectNum
    // keeps its artifact.
    if (artifactUpgardePopupOn || (artifactUpgardePopupObj && artifactUpgardePopupObj->activeSelf())) {
        artifactUpgardePopupOn = false;
        SetItemNameBox(-1);
        Show(artifactUpgardePopupObj.get(), false);
    }
    Show(artifactContentsPopupObj.get(), false);
    if (info && info->activeSelf()) {
        PlayButtonSound();
        return;
    }
    PlayPopupSound();
    Show(info, true);
    ArtifactManager* artifacts = Artifacts();
    ShowSwitch(info, artifacts && artifacts->GetAllArtifactNotificationOn());
}

void ArtifactUI::SetAllArtifactNotificationButton(bool on) {
    ArtifactManager* artifacts = Artifacts();
    if (!artifacts) return;
    artifacts->SetAllArtifactNotificationOn(on);
    FindWidgets();
    // The switch shows what the manager now reports rather than the value asked for, so the
    // display cannot drift from the stored setting.
    ShowSwitch(artifactInfoPopupObj.get(), artifacts->GetAllArtifactNotificationOn());
    PlayButtonSound();
    // The menu's and the tab's badges follow the switch at once.
    RefreshOuterBadges();
}

void ArtifactUI::SetArtifactNotificationButton(bool on) {
    ArtifactManager* artifacts = Artifacts();
    if (!artifacts || !ValidArtifact(nowSelectNum)) return;
    artifacts->SetArtifactNotificationOn(nowSelectNum, on);
    FindWidgets();
    ShowSwitch(artifactContentsPopupObj.get(), artifacts->GetArtifactNotificationOn(nowSelectNum));
    PlayButtonSound();
    // The filter badges and the menu's badge count only artifacts whose switch is on.
    SetFilterButtons();
    RefreshOuterBadges();
}

// The single place that carries a change in the tab to the badges outside it. The references are
// looked up again here in case awake ran before their objects existed.
void ArtifactUI::RefreshOuterBadges() {
    if (!notifyManager) notifyManager = rt::findComponent<NotifyManager>(scene(), "GameManager");
    if (!mainCenterUI) mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
    if (!inventoryUI) inventoryUI = rt::findComponent<InventoryUI>(scene(), "GameManager");
    if (NotifyManager* notify = notifyManager.get()) notify->CheckArtifact();
    if (MainCenterUI* menu = mainCenterUI.get()) menu->SetNotifyArtifactTab(false);
    if (InventoryUI* inventory = inventoryUI.get()) inventory->SetNotifyBtWithArtifact();
}

// ---------------------------------------------------------------- the detail popup

void ArtifactUI::SetArtifactContentsPopup(int n) {
    // Opening may have to build the tab first, since SelectMainArtifact also leads here; a close
    // request builds nothing.
    if (n >= 0) EnsureTabContent();
    else FindWidgets();
    rt::GameObject* popup = artifactContentsPopupObj.get();
    if (n < 0) {
        PlayButtonSound();
        Show(popup, false);
        // Just the colours go back. selectedBox keeps its number, and the next SettingArtifactBox
        // clears or repaints that box.
        SetBoxSelected(selectedBox, false);
        nowSelectNum = -1;
        return;
    }
    ArtifactManager* artifacts = Artifacts();
    if (!ValidArtifact(n) || !artifacts) return;
    if (ArtifactNavigation* nav = Navigation()) nav->OnItemBoxClicked(n);
    Show(artifactInfoPopupObj.get(), false);
    // Choosing another artifact while the popup is open swaps its content with the click sound;
    // the popup sound is kept for a real opening.
    if (popup && popup->activeSelf()) {
        PlayButtonSound();
    } else {
        PlayPopupSound();
        Show(popup, true);
    }
    nowSelectNum = n;
    ShowSwitch(popup, artifacts->GetArtifactNotificationOn(n));
    const int level = std::max(0, artifacts->GetArtifactLevel(n));
    const int maxLv = artifacts->GetArtifactMaxLevel(n);
    SetText(popup, "Text_ItemName", artifacts->GetArtifactName(n, level, true));
    rt::GameObject* buy = popup ? popup->find("MenuButtons/BuyBt") : nullptr;
    // An artifact not owned yet previews the abilities of level 1, offers creation and cannot be
    // made the main one. An owned one shows its present level, such as "3 / 10", and at the
    // highest level the upgrade button disappears.
    if (level == 0) {
        SetText(popup, "Text_ItemLv", "");
        SetText(popup, "ScrollRect/Contents/AbilText", artifacts->GetArtifactAbilitys(n, 1, false));
        Show(buy, true);
        SetText(buy, "Text", Tr(kInventoryTable, "Create"));
        Show(popup, "MenuButtons/SetMainBt", false);
        Show(popup, "MenuButtons/UnsetMainBt", false);
    } else {
        SetText(popup, "ScrollRect/Contents/AbilText", artifacts->GetArtifactAbilitys(n, level, false));
        if (level < maxLv) {
            SetText(popup, "Text_ItemLv", std::to_string(level) + " / " + std::to_string(maxLv));
            Show(buy, true);
            SetText(buy, "Text", Tr(kUpgradeTable, "Upgrade"));
        } else {
            SetText(popup, "Text_ItemLv", Tr(kArtifactsTable, "HighestLv"));
            Show(buy, false);
        }
        const bool isMain = artifacts->GetMainArtifactNum() == n;
        Show(popup, "MenuButtons/UnsetMainBt", isMain);
        Show(popup, "MenuButtons/SetMainBt", !isMain);
    }
    ScrollToTop(popup ? popup->find("ScrollRect/Contents") : nullptr);
    // The popup's icon as the box draws it.
    SettingArtifactBox(n);
    if (rt::Image* to = ImageAt(popup, "ItemBox/GradeFrame/Item")) {
        if (const rt::Image* from = ImageAt(Box(n), "GradeFrame/Item")) {
            to->setSprite(from->sprite());
            to->setColor(from->color());
        } else {
            to->setSprite(IconCacheManager::GetIcon(IconPath(n)));
            to->setColor(level == 0 ? disableIconColor : enableIconColor);
        }
    }
}

// ---------------------------------------------------------------- the create/upgrade popup

long long ArtifactUI::OwnedAmount(int item) {
    // This item is counted by the player, other materials by the artifact manager. Gold does not
    // come through here, as ClickBuyReadyButton compares it as a big number. An absent owner
    // counts as 0.
    if (item == kZirlItem) {
        const PlayerInfo* player = Player();
        return player ? player->GetHaveZirls() : 0;
    }
    ArtifactManager* artifacts = Artifacts();
    return artifacts ? artifacts->GetTotalMaterialNum(item) : 0;
}

void ArtifactUI::ClickBuyReadyButton(bool on) {
    FindWidgets();
    rt::GameObject* popup = artifactUpgardePopupObj.get();
    rt::GameObject* contents = artifactUpgradeScrollParentTf.get();
    if (!on) {
        PlayButtonSound();
        SetText(contents, "AbilText", "");
        for (int k = 0; k < kNeedItemSlotNum; ++k) Show(contents, ("NeedItem" + std::to_string(k)).c_str(), false);
        SetItemNameBox(-1);
        artifactUpgardePopupOn = false;
        Show(popup, false);
        return;
    }
    PlayPopupSound();
    ArtifactManager* artifacts = Artifacts();
    const int sel = nowSelectNum;
    // This and the two returns further down come before the popup is shown, so with no valid
    // artifact, at the highest level or with no cost list, a closed popup stays closed.
    if (!artifacts || !ValidArtifact(sel)) return;
    const int level = std::max(0, artifacts->GetArtifactLevel(sel));
    SetText(popup, "Popup/UpgradeBt/Text", level == 0 ? Tr(kInventoryTable, "Create") : Tr(kUpgradeTable, "Upgrade"));
    if (level >= artifacts->GetArtifactMaxLevel(sel)) return;
    SetText(popup, "Popup/Text_Title", artifacts->GetArtifactName(sel, level + 1, true));
    // The present level is the index of the next level's cost: list 0 pays for creation and list 4
    // for going from 4 to 5. A maximum of 5 means lists 0 to 4, hence the check against the
    // highest level above.
    const std::vector<ArtifactManager::UpgradeMaterial>* cost = artifacts->GetUpgradeMatInfo(sel, level);
    if (!cost || cost->empty()) return;
    const int entries = static_cast<int>(cost->size());
    // Two materials and one ability line make 3, below 4, so the spacer shows. With two ability
    // lines the sum is 4 and it stays hidden.
    Show(contents, "PlusSpaceTx", entries + artifacts->GetUpgradeAfterAbilNum(sel) < 4);
    SetText(contents, "AbilText", artifacts->GetArtifactAbilitys(sel, level + 1, true));
    if (entries > kNeedItemSlotNum)
        rt::Log::warning("[Artifact] the cost of artifact " + std::to_string(sel) + " names " + std::to_string(entries) +
                         " materials; the popup shows the first " + std::to_string(kNeedItemSlotNum));
    // Clears the items of the previous artifact. SetItemNameBox takes 0 as an empty slot, so an
    // old name cannot appear on a slot that is no longer used.
    needItems.fill(0);
    SetItemNameBox(-1);
    for (int k = 0; k < kNeedItemSlotNum; ++k) {
        rt::GameObject* slot = contents ? contents->find("NeedItem" + std::to_string(k)) : nullptr;
        // Slots are reused between artifacts, so those beyond the cost list are hidden explicitly.
        // With 3 entries, slots 0 to 2 are filled and the rest go off.
        if (k >= entries) {
            Show(slot, false);
            continue;
        }
        const ArtifactManager::UpgradeMaterial& e = (*cost)[static_cast<std::size_t>(k)];
        needItems[static_cast<std::size_t>(k)] = e.item;
        Show(slot, true);
        if (rt::Image* icon = ImageAt(slot, "Image/Img")) icon->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(e.item)));
        std::string text;
        if (e.item == kGoldItem) {
            // Gold is compared as a big number.
            const PlayerInfo* player = Player();
            // Without a player the owned gold is 0, which marks a positive price as short.
            const rt::BigInt owned = player ? player->GetHaveGolds() : rt::BigInt{0};
            const rt::BigInt need{static_cast<long long>(e.num)};
            const std::string body = "(" + rt::Format::number(owned, "N0") + " / " + rt::Format::number(need, "N0") + ")";
            text = owned < need ? std::string(kShortColourTag) + body + "</color>" : body;
        } else {
            text = CostSlotText(OwnedAmount(e.item), e.num);
        }
        SetText(slot, "Text_Value", text);
    }
    ScrollToTop(contents);
    artifactUpgardePopupOn = true;
    Show(popup, true);
}

void ArtifactUI::ClickTryBuyButton() {
    const int sel = nowSelectNum;
    // A refused purchase ends here, with the popup still open and nothing repainted.
    if (!ValidArtifact(sel) || !TryBuy(sel)) return;
    SettingArtifactBox(sel);
    // The level has changed, so the detail popup is filled again before the upgrade popup above it
    // closes. The badges follow, because the spent materials may also have put other artifacts out
    // of reach.
    SetArtifactContentsPopup(sel);
    ClickBuyReadyButton(false);
    RefreshListBadges();
    RefreshOuterBadges();
    // Comes after RefreshOuterBadges, which looks for the inventory screen again if the reference
    // was still empty.
    if (InventoryUI* inventory = inventoryUI.get()) inventory->changeInvenItemOn = true;
}

// ---------------------------------------------------------------- the main artifact

void ArtifactUI::ClickSetMainArtifact(bool on) {
    PlayButtonSound();
    ArtifactManager* artifacts = Artifacts();
    const int sel = nowSelectNum;
    if (!artifacts || !ValidArtifact(sel)) return;
    if (on) {
        artifacts->SetMainArtifact(sel, artifacts->GetArtifactLevel(sel));
    } else {
        // The pair -1 and 0 stands for no main artifact; GetMainArtifactNum is read back below to
        // see what took effect.
        artifacts->SetMainArtifact(-1, 0);
    }
    rt::GameObject* popup = artifactContentsPopupObj.get();
    const bool isMain = artifacts->GetMainArtifactNum() == sel;
    Show(popup, "MenuButtons/UnsetMainBt", isMain);
    Show(popup, "MenuButtons/SetMainBt", !isMain);
    if (isMain) {
        PlaceMainMarker(sel);
    } else {
        Show(mainArrowRT.get(), false);
    }
    SetArtifactContentsPopup(sel);
    SetInventoryArtifactIcon();
}

void ArtifactUI::SelectMainArtifact() {
    ArtifactManager* artifacts = Artifacts();
    const int main = artifacts ? artifacts->GetMainArtifactNum() : -1;
    // Without a manager `main` is -1, so the first test returns before the pointer is used in the
    // second.
    if (!ValidArtifact(main) || artifacts->GetArtifactLevel(main) <= 0) return;
    SetArtifactContentsPopup(main);
}

void ArtifactUI::SetItemNameBox(int k) {
    FindWidgets();
    rt::GameObject* box = itemNameBox.get();
    rt::GameObject* contents = artifactUpgradeScrollParentTf.get();
    // Only a slot that shows a material has a name: the slots past the cost list are hidden.
    rt::GameObject* slot =
        k >= 0 && k < kNeedItemSlotNum && contents ? contents->find("NeedItem" + std::to_string(k)) : nullptr;
    const int item = slot ? needItems[static_cast<std::size_t>(k)] : 0;
    // Asking for -1, a slot out of range, a hidden slot or one without an item all hide the box
    // and clear nowItemInfoBox. The tap action compares with that field, which is how a second tap
    // on the same icon closes the name.
    if (!box || !slot || !slot->activeSelf() || item == 0) {
        Show(box, false);
        nowItemInfoBox = -1;
        return;
    }
    ItemInfo info;
    info.SettingItem(1, item, 1);
    SetText(box, "Text", info.GetItemName());
    rt::RectTransform* r = rt::rectOf(*box);
    rt::GameObject* icon = slot->find("Image/Img");
    rt::RectTransform* parent = r ? r->parentRect() : nullptr;
    if (r && parent && icon) {
        // The box's bottom middle stands 10 above the middle of the icon's top edge.
        const rt::Rect at = rt::rectOf(*icon)->screenRect();
        rt::Vec2 local{};
        // An icon at x 500, y 300 and 56 x 56 in size gives the screen point (528, 366). If the
        // conversion fails, the box keeps its last position but is still shown.
        if (parent->screenPointToLocal({at.x + at.width * 0.5f, at.y + at.height + 10.0f}, local)) {
            // Middle anchors let the converted point serve directly as the anchored position, as
            // long as the parent's pivot is its centre.
            r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            r->setPivot({0.5f, 0.0f});
            r->setAnchoredPosition(local);
        }
    }
    Show(box, true);
    nowItemInfoBox = k;
}

void ArtifactUI::SetInventoryArtifactIcon() {
    ++setInventoryArtifactIconCalls;
    rt::GameObject* slot = scene().findIncludingInactive(kArtifactSlotPath);
    if (!slot) return;
    ArtifactManager* artifacts = Artifacts();
    const int main = artifacts ? artifacts->GetMainArtifactNum() : -1;
    // A main number alone is not enough: the artifact must also have a level above 0, otherwise
    // the slot is drawn empty.
    const bool worn = ValidArtifact(main) && artifacts->GetArtifactLevel(main) > 0;
    if (rt::Image* back = ImageAt(slot, "")) back->setColor(worn ? selectBackColor : unselectBackColor);
    if (rt::Image* frame = ImageAt(slot, "LineFrame")) frame->setColor(worn ? selectFrameColor : unselectFrameColor);
    Show(slot, "Icon", !worn);
    Show(slot, "ItemIcon", worn);
    if (!worn) return;
    if (rt::Image* icon = ImageAt(slot, "ItemIcon")) {
        FindWidgets();
        // Takes the sprite already on the list's box. If the list has not been built yet, there is
        // no box, and the icon cache supplies it.
        const rt::Image* from = ImageAt(Box(main), "GradeFrame/Item");
        icon->setSprite(from ? from->sprite() : IconCacheManager::GetIcon(IconPath(main)));
    }
}

void ArtifactUI::RefreshLocalizedLabels() {
    ++refreshLocalizedLabelsCalls;
    FindWidgets();
    const std::string main = Tr(kInventoryTable, "Main");
    if (rt::GameObject* list = artifactListScrollParentTf.get())
        for (std::size_t i = 0; i < list->childCount(); ++i)
            if (rt::Text* t = TextAt(list->child(i), "MainTx")) t->setText(main);
    // The main marker carries the label wherever it stands.
    if (rt::Text* t = TextAt(mainArrowRT.get(), "MainTx")) t->setText(main);
    // Writes the filter captions again in the current language; the call after it does the same
    // for the two side popups and accepts a panel that was not found.
    SetFilterButtons();
    SetArtifactPanelTexts(artifactPopupObj.get());
}

}  // namespace game
