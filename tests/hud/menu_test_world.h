// A small "MainScene" for the menu hub and badge tests: the HUD with its top bar, the dark shop
// panel and the hub's widgets under "Canvas"; "GameManager" with the hub, the badges, the bag and
// stand-ins for the skill tree, the artifacts and the worn equipment that answer what a test
// sets; "Player" with the HUD's currency texts; the sounds and the music. Each test gets its own
// data folder and protected store.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "hud/main_center_ui.h"
#include "hud/notify_manager.h"
#include "hud/player_hud.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/cash_shop_ui.h"
#include "shops/dark_shop_ui.h"
#include "skills/char_skill_manager.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

// The skill tree answering the upgrade status and the next level's cost a test sets per skill.
class StubCharSkills : public CharSkillManager {
public:
    // The tests set the points in memory: the tree's own check a frame after its start, which
    // would refund points no stored level accounts for, is called off.
    void start() override {
        CharSkillManager::start();
        stopRoutine("LateCheckRoutine");
    }
    int CheckUpgradeSkillStatus(int cs) const override {
        return cs >= 0 && cs < charSkillTypeNum ? status[static_cast<std::size_t>(cs)] : 0;
    }
    int GetNeadsSkillPoint(int cs) const override {
        return cs >= 0 && cs < charSkillTypeNum ? cost[static_cast<std::size_t>(cs)] : 9999;
    }
    std::array<int, charSkillTypeNum> status{};
    std::array<int, charSkillTypeNum> cost{};
};

class StubArtifacts : public ArtifactManager {
public:
    bool GetUpgradePossibleArtifact() const override { return upgradable; }
    bool upgradable = false;
};

// The worn equipment: the second and third weapon slots hold `worn` when marked.
class StubEquipment : public EquipmentManager {
public:
    const ItemInfo* GetItemInfoWithEquipSlot(EquipmentSlot slot) const override {
        if (slot == EquipmentSlot::Weapon1 && weapon1Worn) return &worn;
        if (slot == EquipmentSlot::Weapon2 && weapon2Worn) return &worn;
        return nullptr;
    }
    bool weapon1Worn = false;
    bool weapon2Worn = false;
    ItemInfo worn;
};

class MenuWorld {
public:
    explicit MenuWorld(bool withCashShop = true) {
        rt::Time::reset();
        scene.beginBatch();
        // Every host first, as the main scene makes them: an awake finds only objects made before
        // the first component.
        gameManager = scene.createObject("GameManager");
        rt::GameObject* fx = scene.createObject("FxManager");
        rt::GameObject* bgm = scene.createObject("BgmManager");
        rt::GameObject* playerObj = scene.createObject("Player");
        canvas = scene.createObject("Canvas");
        BuildPlayerHud(*canvas);
        BuildDarkShopPanel(*canvas);
        BuildMainCenterMenu(*canvas);
        tutorial = gameManager->addComponent<TutorialManager>();
        skills = gameManager->addComponent<StubCharSkills>();
        artifacts = gameManager->addComponent<StubArtifacts>();
        equipment = gameManager->addComponent<StubEquipment>();
        inventoryUI = gameManager->addComponent<InventoryUI>();
        artifactUI = gameManager->addComponent<ArtifactUI>();
        if (withCashShop) cashShop = gameManager->addComponent<CashShopUI>();
        darkShop = gameManager->addComponent<DarkShopUI>();
        bag = gameManager->addComponent<InventoryManager>();
        notify = gameManager->addComponent<NotifyManager>();
        menu = gameManager->addComponent<MainCenterUI>();
        sound = fx->addComponent<SoundEffectManager>();
        music = bgm->addComponent<BackgroundMusicManager>();
        player = playerObj->addComponent<PlayerInfo>();
        scene.endBatch();
        runner.frames(1);
        music->SetBGM(0);  // a track plays, so that a pause shows on the source
    }
    ~MenuWorld() { scene.shutdown(); }
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    // Puts a weapon straight into the bag, without writing anything.
    void AddWeaponToBag() {
        auto sword = std::make_shared<ItemInfo>();
        sword->SettingItem(1, 100000, 0);
        bag->invenItemInfos.push_back(sword);
        ++bag->curInvenNum;
    }
    rt::GameObject* Find(const char* path) const { return scene.findIncludingInactive(path); }
    bool Shown(const char* path) const {
        const rt::GameObject* go = Find(path);
        return go && go->activeSelf();
    }

    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    rt::GameObject* canvas = nullptr;
    rt::GameObject* gameManager = nullptr;
    TutorialManager* tutorial = nullptr;
    StubCharSkills* skills = nullptr;
    StubArtifacts* artifacts = nullptr;
    StubEquipment* equipment = nullptr;
    InventoryUI* inventoryUI = nullptr;
    ArtifactUI* artifactUI = nullptr;
    CashShopUI* cashShop = nullptr;
    DarkShopUI* darkShop = nullptr;
    InventoryManager* bag = nullptr;
    NotifyManager* notify = nullptr;
    MainCenterUI* menu = nullptr;
    SoundEffectManager* sound = nullptr;
    BackgroundMusicManager* music = nullptr;
    PlayerInfo* player = nullptr;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_.emplace(folder_.path() / "prefs");
    }
    void TearDown() override {
        world_.reset();
        rt::Time::setTimeScale(1.0f);
        prefs_.reset();
        rt::DataFolder::setPath(previousFolder_);
    }
    MenuWorld& Start(bool withCashShop = true) {
        world_ = std::make_unique<MenuWorld>(withCashShop);
        return *world_;
    }
    MenuWorld& W() { return *world_; }

    static void SetBadgeAlerts(int mask) { rt::SecurePrefs::setInt(EnvironmentSet::BadgeAlertMaskKey, mask); }
    static void SetDropAlerts(int mask) { rt::SecurePrefs::setInt(EnvironmentSet::DropAlertMaskKey, mask); }

private:
    rt::test::TempFolder folder_;
    std::optional<rt::SecurePrefs::Scoped> prefs_;
    std::unique_ptr<MenuWorld> world_;
    std::filesystem::path previousFolder_;
};

}  // namespace game::test
