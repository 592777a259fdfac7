// A headless "MainScene" for equipping on BodySceneHost (physics, animators and input as systems,
// a protected store in a fresh folder, scripted random draws, frames at a fixed 1/60 s):
// "GameManager" with the real EquipmentManager, the bag and what it calls, the weapon-skill
// slots and the game's skill templates; "Canvas" with the HUD (the skill buttons) and the menu's
// "OptionPanel" with the inventory panel that holds the model copy; "Player" with its body,
// controller and state.
//
// Items are named by a letter kept in their item level (A = 1, B = 2, ...), so that a copy reads
// as the item it was copied from; level 0 is a filler. Worn lists and bags are written and read
// as short texts: "1:A 2:B" (slot:item, in list order) and "A B" (bag entries in order, fillers
// left out).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "../player/body_test_world.h"
#include "artifacts/artifact_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "game/art_paths.h"
#include "hud/char_control_ui.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/upgrade_item_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"
#include "skills/skill_templates.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

// The blacksmith's check, answered by the test: an item passes when its letter is listed.
class EquipWorldUpgrade : public UpgradeItemUI {
public:
    bool CheckItemPossible(const ItemInfo& item) const override {
        return upgradable.find(static_cast<char>('A' + item.GetItemLevel() - 1)) != std::string::npos;
    }
    std::string upgradable;
};

class EquipWorld : public BodySceneHost {
public:
    using Slot = EquipmentManager::EquipmentSlot;
    using SN = SkillManager::SkillName;

    // Builds the scene and runs its first frame (the equipment's start sequence); store what the
    // start reads (rt::SecurePrefs) after the world exists and before this. `beforeStart`
    // runs once the components exist and have woken, before any start. With `upgradeScreen` false the host has
    // no UpgradeItemUI.
    void Build(const std::function<void(EquipWorld&)>& beforeStart = {}, bool upgradeScreen = true) {
        RegisterArtPaths();  // item pictures by path, as the game's scene has them
        RegisterSkillTemplates();
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        gameManager->addComponent<MessagePopupUI>();
        effects = gameManager->addComponent<EffectManager>();
        gameManager->addComponent<DamageExpression>();
        notify = gameManager->addComponent<NotifyManager>();
        gameManager->addComponent<QuestManager>();
        gameManager->addComponent<InventoryUI>();
        gameManager->addComponent<DungeonGenerationSystem>();
        equipment = gameManager->addComponent<EquipmentManager>();
        gameManager->addComponent<CharSkillManager>();
        skills = gameManager->addComponent<SkillManager>();
        gameManager->addComponent<ArtifactManager>();
        gameManager->addComponent<PetManager>();
        gameManager->addComponent<PlayerDeath>();
        gameManager->addComponent<DurationSystem>();
        gameManager->addComponent<InAppPurchaseManager>();
        tutorial = gameManager->addComponent<TutorialManager>();
        gameManager->addComponent<CharControlUI>();
        gameManager->addComponent<StorageManager>();
        bag = gameManager->addComponent<InventoryManager>();
        if (upgradeScreen) upgrade = gameManager->addComponent<EquipWorldUpgrade>();
        scene.createObject("Effects");
        scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        canvas = AddHudCanvas(scene);
        BuildMainCenterMenu(*canvas);
        EquipmentManager::BuildInventoryModelPanel(*canvas->find("OptionPanel"));
        scene.createObject("Monsters");
        playerObj = AddPlayer(scene);
        controller = playerObj->getComponent<CharController>();
        scene.endBatch();
        if (beforeStart) beforeStart(*this);
        Frames(1);
    }

    // A sword of letter `name` whose skill option holds `skill`.
    static std::shared_ptr<ItemInfo> Sword(char name, SN skill) {
        auto s = std::make_shared<ItemInfo>();
        s->SettingBasicNormalSword();
        s->itemOptionValues = std::vector<std::int32_t>{static_cast<std::int32_t>(skill)};
        s->itemLevel = (name - 'A' + 1) + ItemInfo::ItemRarity(s->id());
        return s;
    }
    // A piece of equipment of letter `name` (level 0 for a filler).
    static std::shared_ptr<ItemInfo> Piece(char name, int id) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(name == '.' ? 0 : name - 'A' + 1, id, 0);
        return e;
    }
    static char Letter(const ItemInfo& item) {
        const int level = item.GetItemLevel();
        return level <= 0 ? '.' : static_cast<char>('A' + level - 1);
    }

    // Puts entries straight into the bag, without writing anything and without badges.
    void PutInBag(const std::shared_ptr<ItemInfo>& e) {
        bag->invenItemInfos.push_back(e);
        ++bag->curInvenNum;
    }
    void FillBag() {
        while (!bag->IsFull()) PutInBag(Piece('.', 200000));
    }

    std::string Worn(int preset) const {
        std::ostringstream out;
        for (const EquipmentClass& e : equipment->equipItemInfos[static_cast<std::size_t>(preset)]) {
            if (out.tellp() > 0) out << ' ';
            out << e.equipSlot << ':' << Letter(*e.itemInfo);
        }
        return out.str();
    }
    std::string Bag() const {
        std::string out;
        for (const auto& e : bag->invenItemInfos) {
            if (Letter(*e) == '.') continue;
            if (!out.empty()) out += ' ';
            out += Letter(*e);
        }
        return out;
    }
    std::array<int, 3> SkillSlots() const {
        std::array<int, 3> out{};
        for (int k = 0; k < 3; ++k) out[static_cast<std::size_t>(k)] = skills->skillSet[static_cast<std::size_t>(k)].nowSkill;
        return out;
    }
    bool ButtonShown(int k) const {
        const rt::GameObject* bt = skills->skillBtObj[static_cast<std::size_t>(k)].get();
        return bt && bt->activeSelf();
    }
    int Raised(TutorialEvent e) const {
        int n = 0;
        for (TutorialEvent r : tutorial->receivedEvents) n += r == e ? 1 : 0;
        return n;
    }

    // The weapon picture of the player's model and of its copy in the inventory panel.
    const rt::SpriteRenderer* ModelWeapon() const {
        rt::GameObject* model = controller->modelTf.get();
        return model ? rt::findComponent<rt::SpriteRenderer>(model, "Weapon/CenterW/Img") : nullptr;
    }
    const rt::Image* CopyWeapon() const {
        rt::GameObject* copy = equipment->playerModelTfInUI.get();
        return copy ? rt::findComponent<rt::Image>(copy, "Weapon/CenterW/Img") : nullptr;
    }

    rt::GameObject* gameManager = nullptr;
    rt::GameObject* canvas = nullptr;
    rt::GameObject* playerObj = nullptr;
    EffectManager* effects = nullptr;
    NotifyManager* notify = nullptr;
    EquipmentManager* equipment = nullptr;
    SkillManager* skills = nullptr;
    TutorialManager* tutorial = nullptr;
    InventoryManager* bag = nullptr;
    EquipWorldUpgrade* upgrade = nullptr;
    CharController* controller = nullptr;
};

}  // namespace game::test
