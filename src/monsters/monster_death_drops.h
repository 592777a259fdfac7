// Where a dying monster's loot goes: each drop lands with EffectManager.CreateDropItem (by id,
// level and count, not a side-dungeon reward) at the monster's RandomItemDropPosition in its
// room; quest progress goes to QuestManager.PlusQuestCurNum; the unlucky-floor flag sets the
// portal panel's PortalUI::thisDropItemPanelOn. A missing service drops or reports nothing.
#pragma once

#include "monsters/monster_loot.h"

namespace game {

class MonsterInfo;

class MonsterDeathDrops final : public LootSink {
public:
    explicit MonsterDeathDrops(MonsterInfo& monster) : monster(monster) {}

    void DropItem(int id, int level, int count) override;
    void QuestProgress(int d, int tower, QuestManager::QuestType type, int p) override;
    void ThisDropItemPanelOn() override;

private:
    MonsterInfo& monster;
};

}  // namespace game
