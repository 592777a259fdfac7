// The floor's treasure chest taken with the keys alone, in the whole main scene: a level-600
// player set down beside the chest of tower 0 floor 1 presses the pick-up key (the reward panel
// opens with the cursor on "GetBt"), Enter takes the reward (the panel closes and the chest
// opens), and the pick-up key lifts what fell out into the bag; the bag's file then holds the
// chest's items. (The chest lies at a dead end three or more rooms from the entry room, behind
// crowds, so the walk there is left out.)
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/game_flags.h"
#include "game/main_scene_fixture.h"
#include "items/inventory_json.h"
#include "items/inventory_manager.h"
#include "items/item_collection_file.h"
#include "items/item_info.h"
#include "monsters/treasure_chest_info.h"
#include "navigation/treasure_chest_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/protected_files.h"
#include "platform/data/save_writer.h"
#include "save/secure_save_file.h"
#include "screens/treasure_chest_ui.h"
#include "hud/char_control_ui.h"

namespace game {
namespace {

void StrongPlayer(const std::filesystem::path&) { ApplyPlayerLevelFlag(600); }

class ChestKeys : public test_support::MainSceneFixture {
protected:
    ChestKeys()
        : MainSceneFixture({.width = 1280, .height = 720, .touchscreen = false, .warmUpFrames = 3, .prepareData = StrongPlayer}) {}

    // The floor's own chest (not a secret room's or another world's).
    TreasureChestInfo* FloorChest() const {
        for (TreasureChestInfo* c : scene.findObjectsOfType<TreasureChestInfo>(true))
            if (typeid(*c) == typeid(TreasureChestInfo) && !c->GetHaveBasicItemInfo().empty()) return c;
        return nullptr;
    }
    bool FindOn() const {
        const CharControlUI* c = rt::findComponent<CharControlUI>(scene, "GameManager");
        return c && c->getItemOn;
    }
    void Press(const char* key) {
        play(std::string("1 key ") + key + " down\n3 key " + key + " up\n");
        runner.frames(8);
    }
    // The bag's file as the save writer left it: item id -> units (1 a piece of equipment).
    std::map<int, long long> BagFile() const {
        rt::SaveWriter::flush();
        std::map<int, long long> units;
        const rt::ProtectedFile file = SecureSaveFile::Create(InventoryManager::FileName);
        if (!file.exists()) return units;
        const rt::ProtectedReadResult read = SecureSaveFile::ReadAllBytes(file);
        EXPECT_TRUE(read.success) << read.errorText;
        ItemCollectionFile::Items items;
        std::string error;
        EXPECT_TRUE(ItemCollectionFile::TryParseBytes(read.bytes, InventoryJson::field, items, error, 0)) << error;
        for (const auto& it : items) {
            if (!it) continue;
            const auto& opts = it->itemOptionValues;
            units[it->id()] += it->IsEquipment() || !opts || opts->empty() ? 1 : (*opts)[0];
        }
        return units;
    }
};

TEST_F(ChestKeys, PickUpKeyOpensThePanelAndEnterTakesTheRewardIntoTheBag) {
    TreasureChestInfo* chest = FloorChest();
    ASSERT_NE(chest, nullptr) << "the floor has no chest";
    TreasureChestUI* panel = rt::findComponent<TreasureChestUI>(scene, "GameManager");
    ASSERT_NE(panel, nullptr);
    // What the chest gives through the panel: its basic and bonus lists (gold and Zirl go to the
    // purse, the rest into the bag).
    std::vector<int> reward;
    for (const auto* list : {&chest->GetHaveBasicItemInfo(), &chest->GetHavePlusItemInfo()})
        for (const TreasureChestInfo::ItemSet& s : *list)
            if (s.item < static_cast<int>(ItemInfo::Item::GoldSet0) || s.item > static_cast<int>(ItemInfo::Item::Zirl))
                reward.push_back(s.item);
    ASSERT_FALSE(reward.empty()) << "the chest holds nothing for the bag";
    const std::map<int, long long> before = BagFile();

    // Set down beside the chest (the walk there is not played).
    rt::GameObject* player = scene.find("Player");
    ASSERT_NE(player, nullptr);
    runner.frames(2);
    for (int i = 0; i < 40 && !FindOn(); ++i) {
        player->transform().setPosition(chest->transform().position() + rt::Vec2{-0.4f, -0.2f});
        runner.frames(1);
    }

    CharControlUI* controls = rt::findComponent<CharControlUI>(scene, "GameManager");
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(chest->gameObject().activeInHierarchy()) << "the chest's room is not woken";
    EXPECT_TRUE(controls->getItemOn) << "the chest's pick-up is not in reach";
    Press("z");
    ASSERT_TRUE(panel->treasureChestPanelOn) << "the pick-up key did not open the reward panel";
    TreasureChestNavigation* nav = scene.findObjectOfType<TreasureChestNavigation>();
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->Current(), nullptr);
    EXPECT_EQ(nav->Current()->name(), "GetBt");
    EXPECT_TRUE(nav->CursorShowing());

    Press("enter");
    EXPECT_FALSE(panel->treasureChestPanelOn) << "Enter did not take the reward";
    EXPECT_FALSE(chest->IsAlive()) << "the chest is not open";

    // The pick-up key lifts what fell out, the nearest first.
    runner.frames(90);
    for (int i = 0; i < 40; ++i) Press("z");

    const std::map<int, long long> after = BagFile();
    for (int item : reward) {
        const long long had = before.count(item) ? before.at(item) : 0;
        const long long has = after.count(item) ? after.at(item) : 0;
        EXPECT_GT(has, had) << "item " << item << " of the chest is not in the bag's file";
    }
}

}  // namespace
}  // namespace game
