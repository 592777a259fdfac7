// The menu's badges, on "GameManager": what deserves the player's attention in the menu, and the
// one badge of the HUD's menu button "Canvas"/"NormalPanel"/"TopBar"/"Button_Menu".
//
// The facts: the inventory indexes that hold new items not looked at yet (each once), the free
// second weapon slot (Weapon1 of the current preset empty while the bag holds a weapon) and the
// free third one (only with three usable weapon slots), a character skill that can be raised, an
// artifact that can be upgraded. They live in memory only and start empty at every scene start;
// one second of game time after the start the weapon, skill and artifact facts are checked.
//
// The badge shows the first reason that holds, in this order, each only while its switch of the
// badge-alert setting (EnvironmentSet) is on:
//   1. items: new items listed or a free weapon slot        icon "IconInven"
//   2. skill: a character skill can be raised               icon "IconSkill"
//   3. artifact: an artifact can be upgraded                icon "IconArtifact"
// With a reason the dot "Notify" and that icon show and the plain "Icon" hides; without one only
// "Icon" shows. The menu's tab badges read the same facts. Every change of a fact refreshes the
// badge.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class EquipmentManager;
class InventoryManager;
class CharSkillManager;
class ArtifactManager;
class MainCenterUI;

class NotifyManager : public rt::Component {
public:
    static constexpr const char* kMenuButtonPath = "Canvas/NormalPanel/TopBar/Button_Menu";

    // The badge's reason, as the menu button shows it.
    enum class Reason { None, Items, Skill, Artifact };

    // References, the menu button's widgets, and the check one second of game time later.
    void awake() override;

    // --- New items ---
    // Adds inventory index n (once).
    void SetItemList(int n);
    // Removes index n; true when it was listed.
    bool RemoveItemList(int n);
    // Removes index n and lowers every listed index above n by one (the entries behind a deleted
    // inventory entry move up); true when n was listed.
    bool RemoveItemListWithDeleteItem(int n);
    // The lowering step alone.
    void ReduceItemNumWithDeleteItem(int n);
    void ClearAllItemList();
    // Keeps only listed indexes whose entry is equipment of unique rarity or better; an index
    // whose entry cannot be found stays.
    void ClearitemListWithoutHighRare();
    // With all three drop alerts off, empties the list and refreshes the menu's inventory tab
    // badge; otherwise nothing.
    void CheckResetItemList();
    bool IsNewItem(int n) const;
    bool ItemListCountNotZero() const { return !newItemList.empty(); }

    // --- Weapon slots, skills, artifacts ---
    void CheckSubWeapon();
    void CheckSubWeapon2();
    bool GetEquipSubWeaponPossible() const { return equipSubWeaponPossible; }
    bool GetEquipSubWeaponPossible2() const { return equipSubWeaponPossible2; }
    // True as soon as one of the character skills 0 to 28, in order, is upgradable (status 3).
    void CheckSkillPoint();
    void ForceSetSkillPointPossible(bool on);
    bool GetSkillPointPossible() const { return getSkillPoint; }
    void CheckArtifact();
    bool GetArtifactPossible() const { return artifactPossible; }

    // --- The badge ---
    // The reason the badge shows now, from the facts and the badge-alert switches.
    Reason BadgeReason() const;
    // Refreshes the badge when the menu button is known (after a settings change).
    void RefreshActiveBadge();
    // Shows the badge of BadgeReason on the menu button.
    void CheckActiveMainNotifyObj();

    std::vector<int> newItemList;
    bool equipSubWeaponPossible = false;
    bool equipSubWeaponPossible2 = false;
    bool getSkillPoint = false;
    bool artifactPossible = false;

    rt::Ref<rt::GameObject> mainNotifyParent;
    rt::Ref<rt::GameObject> mainNotifyObj;

private:
    void FindMenuButton();
    EquipmentManager* Equipment();
    InventoryManager* Inventory();
    CharSkillManager* CharSkills();
    ArtifactManager* Artifacts();

    rt::Ref<EquipmentManager> equipmentManager;
    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<CharSkillManager> charSkillManager;
    rt::Ref<ArtifactManager> artifactManager;
};

}  // namespace game
