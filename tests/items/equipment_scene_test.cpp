// The equipment in the whole main scene, run headless: the start's basic sword on the model and
// its skill button, and a sword picked up in the entry room equipped into the main weapon slot the
// way the inventory screen's equip button does it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/main_scene_fixture.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "player/char_controller.h"
#include "screens/inventory_ui.h"
#include "skills/skill_manager.h"

namespace {

using Slot = game::EquipmentManager::EquipmentSlot;

// What the inventory screen's equip button does for the bag's weapon of the highest rarity (the
// first of equals): it goes into Weapon0, shows on the model and in the inventory tab's weapon
// slots; false when there is none or it is refused.
bool WearBestBagWeapon(rt::Scene& scene) {
    auto* bag = rt::findComponent<game::InventoryManager>(scene, "GameManager");
    auto* equipment = rt::findComponent<game::EquipmentManager>(scene, "GameManager");
    if (!bag || !equipment) return false;
    game::InventoryManager::Entry best;
    for (const game::InventoryManager::Entry& entry : bag->invenItemInfos)
        if (entry && entry->GetItemEquipmentType() == game::ItemInfo::EquipmentType::Weapon &&
            (!best || entry->ThisItemRarity() > best->ThisItemRarity()))
            best = entry;
    if (!best || !equipment->EquipItem(Slot::Weapon0, best)) return false;
    equipment->ChangePlayerModelWeapon(0, false);
    if (auto* inventory = rt::findComponent<game::InventoryUI>(scene, "GameManager")) {
        inventory->ChangeEquipItemUI(Slot::Weapon0);
        inventory->ChangeEquipItemUI(Slot::Weapon1);
    }
    return true;
}

class EquipmentInMainScene : public test_support::MainSceneFixture {
protected:
    EquipmentInMainScene() : MainSceneFixture({.width = 1280, .height = 720}) {}

    game::EquipmentManager& Equipment() { return *scene.find("GameManager")->getComponent<game::EquipmentManager>(); }
    game::InventoryManager& Bag() { return *scene.find("GameManager")->getComponent<game::InventoryManager>(); }
    game::SkillManager& Skills() { return *scene.find("GameManager")->getComponent<game::SkillManager>(); }
    bool ButtonShown(int k) {
        const rt::GameObject* bt = Skills().skillBtObj[static_cast<std::size_t>(k)].get();
        return bt && bt->activeInHierarchy();
    }
    std::string ModelWeaponPicture() {
        auto* controller = rt::findComponent<game::CharController>(scene, "Player");
        rt::GameObject* model = controller ? controller->modelTf.get() : nullptr;
        auto* img = model ? rt::findComponent<rt::SpriteRenderer>(model, "Weapon/CenterW/Img") : nullptr;
        return img ? img->sprite().path : "<no model weapon>";
    }
};

TEST_F(EquipmentInMainScene, AFreshStartWearsTheBasicSwordOnTheModelWithItsSkillButton) {
    const game::ItemInfo* sword = Equipment().GetItemInfoWithEquipSlot(Slot::Weapon0);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->id(), 100000);
    EXPECT_EQ(ModelWeaponPicture(), "Images/" + sword->GetItemPath());
    EXPECT_TRUE(ButtonShown(0));
    EXPECT_FALSE(ButtonShown(1));
    EXPECT_NE(scene.findIncludingInactive(std::string(game::EquipmentManager::kInventoryModelParent) + "/NormalModel"),
              nullptr)
        << "the model copy waits in the inventory panel";
}

TEST_F(EquipmentInMainScene, ASwordPickedUpInTheEntryRoomBecomesTheMainWeapon) {
    // The sword lies 1.5 left of and 3 below the player's start point in the entry room.
    play("10 key leftArrow down\n10 key downArrow down\n30 key leftArrow up\n30 key downArrow up\n60 key z down\n"
         "62 key z up\n");
    runner.frames(80);
    const int index = Bag().GetItemFirstIndex(100000);
    ASSERT_GE(index, 0) << "the sword was picked up";
    const auto picked = Bag().GetItemInfo(index);
    const game::ItemInfo basic = *Equipment().GetItemInfoWithEquipSlot(Slot::Weapon0);
    const int entries = Bag().GetCurInvenNum();

    // What the inventory screen's equip button does for a weapon.
    ASSERT_TRUE(Equipment().EquipItem(Slot::Weapon0, picked));
    Equipment().ChangePlayerModelWeapon(0, false);
    runner.frames(2);

    EXPECT_EQ(Equipment().GetItemWithEquipSlot(Slot::Weapon0), picked);
    const game::ItemInfo* second = Equipment().GetItemInfoWithEquipSlot(Slot::Weapon1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, basic) << "the old sword moved to the second weapon slot";
    EXPECT_EQ(Bag().GetCurInvenNum(), entries - 1);
    EXPECT_EQ(Skills().skillSet[0].nowSkill, picked->GetItemOptionValue(game::ItemInfo::ItemOption::Skill));
    EXPECT_EQ(Skills().skillSet[1].nowSkill, static_cast<int>(game::SkillManager::SkillName::BigSwing));
    EXPECT_TRUE(ButtonShown(0));
    EXPECT_TRUE(ButtonShown(1));
    EXPECT_EQ(ModelWeaponPicture(), "Images/" + picked->GetItemPath());
}

// The equip hands EquipItem the bag's own entry, which the move out of the bag replaces: the
// picked sword must still be the one worn, and no other entry may move.
TEST_F(EquipmentInMainScene, EquippingTheBagsOwnEntryWearsThePickedSwordItself) {
    play("10 key leftArrow down\n10 key downArrow down\n30 key leftArrow up\n30 key downArrow up\n60 key z down\n"
         "62 key z up\n");
    runner.frames(80);
    const int index = Bag().GetItemFirstIndex(100000);
    ASSERT_GE(index, 0) << "the sword was picked up";
    const auto picked = Bag().GetItemInfo(index);
    const int entries = Bag().GetCurInvenNum();
    std::vector<const game::ItemInfo*> others;
    for (const auto& e : Bag().invenItemInfos)
        if (e != picked) others.push_back(e.get());

    ASSERT_TRUE(WearBestBagWeapon(scene));
    runner.frames(2);

    EXPECT_EQ(Equipment().GetItemWithEquipSlot(Slot::Weapon0), picked);
    EXPECT_NE(Equipment().GetItemInfoWithEquipSlot(Slot::Weapon1), nullptr);
    EXPECT_EQ(Bag().GetItemFirstIndex(100000), -1) << "the old sword went to the second slot, not the bag";
    std::vector<const game::ItemInfo*> left;
    for (const auto& e : Bag().invenItemInfos) left.push_back(e.get());
    EXPECT_EQ(left, others) << "the rest of the bag is untouched";
    EXPECT_EQ(Bag().GetCurInvenNum(), entries - 1);
    EXPECT_EQ(ModelWeaponPicture(), "Images/" + picked->GetItemPath());
}

// The inventory tab draws its equipment panel at its first opening only; an equip made after it
// redraws the weapon slots, so a later opening shows what is worn now: the picked sword in the
// first slot and the basic one, moved, in the second.
TEST_F(EquipmentInMainScene, AnEquipRedrawsTheWeaponSlotsOfAnOpenedInventoryTab) {
    play("10 key leftArrow down\n10 key downArrow down\n30 key leftArrow up\n30 key downArrow up\n60 key z down\n"
         "62 key z up\n");
    runner.frames(80);
    auto* inventory = rt::findComponent<game::InventoryUI>(scene, "GameManager");
    ASSERT_NE(inventory, nullptr);
    const auto shown = [&](const char* slot) {
        rt::GameObject* icon = inventory->equipTf ? inventory->equipTf->find(std::string(slot) + "/ItemIcon") : nullptr;
        return icon && icon->activeSelf();
    };
    inventory->SetInventoryPanel(true);
    inventory->SetInventoryPanel(false);
    ASSERT_FALSE(inventory->firstSet) << "the panel was drawn";
    ASSERT_FALSE(shown("Weapon1")) << "one sword is worn before the equip";

    ASSERT_TRUE(WearBestBagWeapon(scene));
    inventory->SetInventoryPanel(true);
    runner.frames(1);

    const game::ItemInfo* worn = Equipment().GetItemInfoWithEquipSlot(Slot::Weapon0);
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(Equipment().GetItemInfoWithEquipSlot(Slot::Weapon1), nullptr);
    EXPECT_TRUE(shown("Weapon0"));
    EXPECT_TRUE(shown("Weapon1")) << "the second slot shows the moved sword";
    const auto rarity = static_cast<std::size_t>(game::ItemRarityTables::ClampRarity(worn->ThisItemRarity()));
    EXPECT_EQ(inventory->equipTf->find("Weapon0")->getComponent<rt::Image>()->color(), inventory->iconBackColor[rarity]);
}

}  // namespace
