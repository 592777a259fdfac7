// A headless scene for item use: the player's body scene (BodyWorld: "GameManager" with the
// stage, the buffs, the automatic potion use and the quick slots, "Player" with its state) plus
// the bag with the components it calls, the toasts and the floor builder that opens portals. The
// player starts alive with 1000 of 100000 HP and 100 of 10000 MP, on tower 0 floor 1, and texts
// are English.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "effects/auto_use_potion.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/text/localization.h"
#include "player/body_test_world.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"

namespace game::test {

class ItemUseWorld {
public:
    static constexpr std::int64_t kMaxHp = 100000;
    static constexpr std::int64_t kStartHp = 1000;
    static constexpr std::int32_t kMaxMp = 10000;
    static constexpr std::int32_t kStartMp = 100;

    ItemUseWorld() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        w.Build([this](BodyWorld& b) {
            popup = b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<NotifyManager>();
            b.gameManager->addComponent<QuestManager>();
            b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
        });
        // After the stage's start, which would otherwise build a whole floor.
        dungeon = w.gameManager->addComponent<DungeonGenerationSystem>();
        autoUse = w.gameManager->getComponent<AutoUsePotion>();
        quickSlots = w.gameManager->getComponent<InventoryUI>();
        w.SetHealth(kStartHp, kMaxHp);
        w.player->maxMP = kMaxMp;
        w.player->curMP = kStartMp;
    }

    // Puts `count` units of `id` into the bag (one stack); the bag's file is written.
    void Give(int id, int count) {
        ItemInfo s;
        s.SettingItem(0, id, count);
        bag->GetItem(s, false);
    }
    int Units(int id) const { return bag->GetItemAmountNum(id); }

    // The demon gate's encounter at `difficulty` (the realm above 5) on `floor`, built as a stage
    // build does it: the marker cleared, the demon boss's stage marked, the allowance reset.
    void EnterRealm(int difficulty = 6, int floor = 1) {
        DemonGateManager::EncounterBoss = 0;
        DemonRealmRecoveryRule::ClearStageMarker();
        EnterOtherWorld(static_cast<int>(StageManager::OtherWorldType::OtherWorld9), difficulty, floor);
        DemonRealmRecoveryRule::MarkRealTowerStage();
        DemonRealmRecoveryRule::ResetForStage(w.stage);
    }
    void EnterOtherWorld(int type, int difficulty = 0, int floor = 1) {
        w.stage->nowStatusInOtherWorld = true;
        w.stage->other = {type, floor, difficulty};
    }
    int AllowanceLeft() const { return DemonRealmRecoveryRule::GetHpPotionRemain(w.stage); }

    // Both potion cooldowns running for another `seconds` of game time.
    void CoolDown(float seconds = InventoryManager::potionCooldownTime) {
        bag->hpPotionCooldownUntil = rt::Time::time() + seconds;
        bag->mpPotionCooldownUntil = rt::Time::time() + seconds;
    }

    void SwitchAutoUseOn(std::int64_t hpTarget, std::int64_t mpTarget) {
        autoUse->autoUsePotionOn = true;
        autoUse->targetHp = hpTarget;
        autoUse->targetMp = mpTarget;
    }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const MessagePopupUI::ShownMessage& m : popup->shownMessages) out.push_back(m.text);
        return out;
    }

    BodyWorld w;
    MessagePopupUI* popup = nullptr;
    InventoryManager* bag = nullptr;
    DungeonGenerationSystem* dungeon = nullptr;
    AutoUsePotion* autoUse = nullptr;
    InventoryUI* quickSlots = nullptr;
};

}  // namespace game::test
