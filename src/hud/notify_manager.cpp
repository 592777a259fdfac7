/*
 * Keeps a handful of facts about what waits in the menu and turns them into one icon on the menu
 * button. The setters and checks store a fact and then call CheckActiveMainNotifyObj, which asks
 * BadgeReason for the winner and switches the button's children to match. Facts are stored even
 * while the button has not been found, so a later RefreshActiveBadge can still show them.
 */
#include "hud/notify_manager.h"

#include <algorithm>

#include "artifacts/artifact_manager.h"
#include "hud/main_center_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "settings/environment_set.h"
#include "skills/char_skill_manager.h"

namespace game {

namespace {

constexpr const char* kFirstCheckName = "FirstCheck";
// The start panel holds the game time at 0, so this runs one second after play starts.
constexpr float kFirstCheckDelay = 1.0f;

// Each check refreshes the badge by itself, so no refresh is needed at the end.
rt::Routine FirstCheck(NotifyManager* self) {
    co_await rt::WaitForSeconds(kFirstCheckDelay);
    self->CheckSubWeapon();
    self->CheckSubWeapon2();
    self->CheckSkillPoint();
    self->CheckArtifact();
}

void SetChildActive(rt::GameObject* parent, const char* child, bool on) {
    if (!parent) return;
    if (rt::GameObject* go = parent->find(child)) go->setActive(on);
}

}  // namespace

void NotifyManager::awake() {
    newItemList.clear();
    equipmentManager = rt::findComponent<EquipmentManager>(scene(), "GameManager");
    inventoryManager = rt::findComponent<InventoryManager>(scene(), "GameManager");
    charSkillManager = rt::findComponent<CharSkillManager>(scene(), "GameManager");
    artifactManager = rt::findComponent<ArtifactManager>(scene(), "GameManager");
    FindMenuButton();
    startRoutine(kFirstCheckName, FirstCheck(this));
}

// The dot is looked up below the button, so it is cleared whenever the button is not found.
void NotifyManager::FindMenuButton() {
    mainNotifyParent = scene().findIncludingInactive(kMenuButtonPath);
    mainNotifyObj = mainNotifyParent ? mainNotifyParent->find("Notify") : nullptr;
}

// Searches again while the reference is empty; the result can still be null, so callers test it.
// The three accessors below work the same way.
EquipmentManager* NotifyManager::Equipment() {
    if (!equipmentManager) equipmentManager = rt::findComponent<EquipmentManager>(scene(), "GameManager");
    return equipmentManager.get();
}
InventoryManager* NotifyManager::Inventory() {
    if (!inventoryManager) inventoryManager = rt::findComponent<InventoryManager>(scene(), "GameManager");
    return inventoryManager.get();
}
CharSkillManager* NotifyManager::CharSkills() {
    if (!charSkillManager) charSkillManager = rt::findComponent<CharSkillManager>(scene(), "GameManager");
    return charSkillManager.get();
}
ArtifactManager* NotifyManager::Artifacts() {
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(scene(), "GameManager");
    return artifactManager.get();
}

// ---------------------------------------------------------------- new items

void NotifyManager::SetItemList(int n) {
    if (!IsNewItem(n)) newItemList.push_back(n);
    CheckActiveMainNotifyObj();
}

bool NotifyManager::RemoveItemList(int n) {
    const auto it = std::find(newItemList.begin(), newItemList.end(), n);
    if (it == newItemList.end()) return false;
    newItemList.erase(it);
    CheckActiveMainNotifyObj();
    return true;
}

// The lowering runs even when n was not listed, because the entries behind it move up either way.
// The badge depends only on whether the list is empty, so it is refreshed only after an erase.
// With 2, 5 and 7 listed, deleting 5 leaves 2 and 6.
bool NotifyManager::RemoveItemListWithDeleteItem(int n) {
    const auto it = std::find(newItemList.begin(), newItemList.end(), n);
    const bool listed = it != newItemList.end();
    if (listed) newItemList.erase(it);
    ReduceItemNumWithDeleteItem(n);
    if (listed) CheckActiveMainNotifyObj();
    return listed;
}

// An index equal to n stays as it is, so n has to be erased as well: with 3 and 4 listed, lowering
// for 3 alone would give 3 twice.
void NotifyManager::ReduceItemNumWithDeleteItem(int n) {
    for (int& i : newItemList) {
        if (i > n) --i;
    }
}

void NotifyManager::ClearAllItemList() {
    newItemList.clear();
    CheckActiveMainNotifyObj();
}

void NotifyManager::ClearitemListWithoutHighRare() {
    InventoryManager* bag = Inventory();
    // Walks from the back so that an erase shifts only positions already visited; k is compared
    // before it is lowered, so position 0 is still visited and an empty list skips the loop.
    for (std::size_t k = newItemList.size(); k-- > 0;) {
        const InventoryManager::Entry entry = bag ? bag->GetItemInfo(newItemList[k]) : nullptr;
        if (!entry) continue;
        // Either condition drops the index: equipment of rarity 1 goes, and so does an entry of
        // rarity 3 that is not equipment.
        if (entry->ThisItemRarity() < 2 || entry->itemType != ItemInfo::ItemType::Equipment)
            newItemList.erase(newItemList.begin() + static_cast<std::ptrdiff_t>(k));
    }
    CheckActiveMainNotifyObj();
}

void NotifyManager::CheckResetItemList() {
    if (EnvironmentSet::itemUniqueNotify() || EnvironmentSet::itemEquipmentNotify() || EnvironmentSet::itemEtcNotify())
        return;
    if (newItemList.empty()) return;
    newItemList.clear();
    CheckActiveMainNotifyObj();
    // CheckActiveMainNotifyObj does not touch the menu's tab badge, so it is switched off here.
    if (MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene(), "GameManager")) menu->SetNotifyInvenTab(false);
}

bool NotifyManager::IsNewItem(int n) const {
    return std::find(newItemList.begin(), newItemList.end(), n) != newItemList.end();
}

// ---------------------------------------------------------------- weapon slots, skills, artifacts

void NotifyManager::CheckSubWeapon() {
    EquipmentManager* equipment = Equipment();
    InventoryManager* bag = Inventory();
    // Without an equipment manager the slot counts as empty, whereas CheckSubWeapon2 requires the
    // manager.
    const bool slotEmpty = !equipment || !equipment->GetItemInfoWithEquipSlot(EquipmentManager::EquipmentSlot::Weapon1);
    equipSubWeaponPossible = slotEmpty && bag && bag->ExistsInventorySword();
    CheckActiveMainNotifyObj();
}

void NotifyManager::CheckSubWeapon2() {
    EquipmentManager* equipment = Equipment();
    InventoryManager* bag = Inventory();
    equipSubWeaponPossible2 = equipment && equipment->weaponNum > 2 &&
                              !equipment->GetItemInfoWithEquipSlot(EquipmentManager::EquipmentSlot::Weapon2) && bag &&
                              bag->ExistsInventorySword();
    CheckActiveMainNotifyObj();
}

// Starts from false, so a missing skill manager or no skill with status 3 clears the fact,
// including one set through ForceSetSkillPointPossible.
void NotifyManager::CheckSkillPoint() {
    getSkillPoint = false;
    if (CharSkillManager* skills = CharSkills()) {
        for (int cs = 0; cs < CharSkillManager::charSkillTypeNum; ++cs) {
            if (skills->CheckUpgradeSkillStatus(cs) == 3) {
                getSkillPoint = true;
                break;
            }
        }
    }
    CheckActiveMainNotifyObj();
}

void NotifyManager::ForceSetSkillPointPossible(bool on) {
    getSkillPoint = on;
    CheckActiveMainNotifyObj();
}

void NotifyManager::CheckArtifact() {
    ArtifactManager* artifacts = Artifacts();
    artifactPossible = artifacts && artifacts->GetUpgradePossibleArtifact();
    CheckActiveMainNotifyObj();
}

// ---------------------------------------------------------------- the badge

NotifyManager::Reason NotifyManager::BadgeReason() const {
    // A reason whose switch is off does not block the ones after it: with new items listed but
    // itemBadgeOn false, a raisable skill with its switch on gives Skill.
    if ((!newItemList.empty() || equipSubWeaponPossible || equipSubWeaponPossible2) && EnvironmentSet::itemBadgeOn())
        return Reason::Items;
    if (getSkillPoint && EnvironmentSet::skillPointNotify()) return Reason::Skill;
    if (artifactPossible && EnvironmentSet::relicBadgeOn()) return Reason::Artifact;
    return Reason::None;
}

// Apart from awake, this is the only place that searches for the button; the other refreshes
// return early while it is unknown.
void NotifyManager::RefreshActiveBadge() {
    if (!mainNotifyParent) FindMenuButton();
    if (mainNotifyParent) CheckActiveMainNotifyObj();
}

void NotifyManager::CheckActiveMainNotifyObj() {
    rt::GameObject* button = mainNotifyParent.get();
    if (!button) return;
    const Reason reason = BadgeReason();
    if (rt::GameObject* dot = mainNotifyObj.get()) dot->setActive(reason != Reason::None);
    SetChildActive(button, "Icon", reason == Reason::None);
    SetChildActive(button, "IconInven", reason == Reason::Items);
    SetChildActive(button, "IconSkill", reason == Reason::Skill);
    SetChildActive(button, "IconArtifact", reason == Reason::Artifact);
}

}  // namespace game
