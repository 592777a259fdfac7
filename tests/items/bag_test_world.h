// A small "MainScene" for the bag and storage tests: "GameManager" with the containers and the
// components they call, "Player" with the player's state, and a data folder with its own
// protected store for each test. Restart() ends the scene and starts a new one on the same
// folder, as the next start of the game would (the integrity guard's records are per process).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "effects/drop_item_info.h"
#include "effects/effect_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/secure_prefs.h"
#include "support/temp_folder.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"
#include "screens/inventory_ui.h"

namespace game::test {

class BagWorld {
public:
    BagWorld() {
        rt::Time::reset();
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        popup = gameManager->addComponent<MessagePopupUI>();
        effects = gameManager->addComponent<EffectManager>();
        notify = gameManager->addComponent<NotifyManager>();
        gameManager->addComponent<QuestManager>();
        gameManager->addComponent<InventoryUI>();
        gameManager->addComponent<DungeonGenerationSystem>();
        gameManager->addComponent<EquipmentManager>();
        storage = gameManager->addComponent<StorageManager>();
        bag = gameManager->addComponent<InventoryManager>();
        playerObj = scene.createObject("Player");
        player = playerObj->addComponent<PlayerInfo>();
        scene.endBatch();
        runner.frames(1);
    }
    ~BagWorld() { scene.shutdown(); }
    BagWorld(const BagWorld&) = delete;
    BagWorld& operator=(const BagWorld&) = delete;

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    rt::GameObject* playerObj = nullptr;
    MessagePopupUI* popup = nullptr;
    EffectManager* effects = nullptr;
    NotifyManager* notify = nullptr;
    StorageManager* storage = nullptr;
    InventoryManager* bag = nullptr;
    PlayerInfo* player = nullptr;
};

class BagTest : public ::testing::Test {
protected:
    static constexpr int kStone = 12000;  // ReinforceStone, a material
    static constexpr int kSword = 100000;

    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
    }
    void TearDown() override {
        world_.reset();
        prefs_.reset();
        rt::DataFolder::setPath(previousFolder_);
    }
    BagWorld& Start() {
        world_ = std::make_unique<BagWorld>();
        return *world_;
    }
    // The next start of the game on the same data folder and store.
    BagWorld& Restart() {
        world_.reset();
        SaveDataIntegrityGuard::ResetForTests();
        return Start();
    }
    BagWorld& W() { return *world_; }

    // A stack of `count` units of `id`, and a new piece of equipment.
    static ItemInfo Stack(int id, int count) {
        ItemInfo s;
        s.SettingItem(0, id, count);
        return s;
    }
    static std::shared_ptr<ItemInfo> Equipment(int id = kSword) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, 0);
        return e;
    }
    // The counts of the entries of `id`, in list order.
    static std::vector<int> Counts(const std::vector<std::shared_ptr<ItemInfo>>& list, int id) {
        std::vector<int> out;
        for (const auto& e : list) {
            if (e->id() == id) out.push_back(InventoryManager::GetEntryCount(*e));
        }
        return out;
    }
    // Puts entries straight into the bag, without writing anything.
    void FillBag(int entries) {
        for (int i = 0; i < entries; ++i) {
            W().bag->invenItemInfos.push_back(Equipment());
            ++W().bag->curInvenNum;
        }
    }
    void FillBox(int box, int entries) {
        for (int i = 0; i < entries; ++i) {
            W().storage->storageItemInfos[static_cast<std::size_t>(box)].push_back(Equipment());
            ++W().storage->curInvenNum[static_cast<std::size_t>(box)];
        }
    }

    // The one item lying on the ground (put back by a refusal); none when none or several lie.
    const DropItemInfo* OnlyDrop() {
        if (W().effects->GetActiveDropItemCount() != 1) return nullptr;
        return W().effects->lastAddedDropItemInfo.get();
    }

    std::filesystem::path Path(const std::string& name) const { return folder_.path() / name; }
    bool Exists(const std::string& name) const { return rt::Files::exists(Path(name)); }
    const SaveDataLoadRecord* Record(const std::string& scope) const { return SaveDataIntegrityGuard::FindRecord(scope); }

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
    std::unique_ptr<BagWorld> world_;
};

}  // namespace game::test
