/*
 * Turns a chest's contents into effect-manager calls and holds the arithmetic for chest levels and
 * currency splits. Each drop fetches the shared effect manager anew and does nothing while there
 * is none.
 */
#include "dungeon/treasure_chest_drops.h"

#include <string>

#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "monsters/monster_loot.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

void ChestWorldDrops::GoldBall(const rt::BigInt& amount) {
    EffectManager* effects = MonsterInfo::effectManager.get();
    if (!effects) return;
    const rt::Vec2 at = chest.transform().position();
    effects->CreateGoldBall(at.x, at.y, 0.0f, amount, false);
}

void ChestWorldDrops::ZirlBall(int amount) {
    EffectManager* effects = MonsterInfo::effectManager.get();
    if (!effects) return;
    effects->CreateZirlBall(chest.transform().position(), amount, false);
}

void ChestWorldDrops::DropItem(int id, int level, int count) {
    // The id is checked before the manager is fetched, so an unknown id is logged even when
    // nothing could be spawned.
    if (!ItemInfo::IsDefinedItem(id)) {
        rt::Log::warning(std::string("Chest: item id ").append(std::to_string(id)).append(" names no item; drop skipped"));
        return;
    }
    EffectManager* effects = MonsterInfo::effectManager.get();
    if (!effects) return;
    const rt::Vec2 at = chest.RandomItemDropPosition();
    effects->CreateDropItem(chest.GetRoom(), at.x, at.y, 0.0f, level, id, count, false);
}

namespace chest_rules {

int RaisedLevel(int L, int difficulty) {
    constexpr int M = StageManager::towerDifficultMax;
    // With M = 63, L = 212 gives 212 + trunc(8 x 0.25) + 5 = 219; the cast truncates towards zero,
    // also for L below 204.
    if (difficulty == 3) return L + static_cast<int>((L - 3 * M - 15) * 0.25) + 5;
    if (difficulty == 4) return 2 * L - 4 * M + 3;
    if (difficulty == 5) return 3 * L - 10 * M + 46;
    if (difficulty >= 6) return L + 3 * (L + (difficulty - 12) * (M + 5)) + 232;
    return L;
}

int PotionTier(int d, int t) { return MonsterLoot::PotionTier(d, t); }

std::array<rt::BigInt, 3> SplitInThree(const rt::BigInt& n, int divisor) {
    // The third ball takes the division's remainder, so the sum stays n: 100 by 3 gives 33, 33,
    // 34. The divisor must not be 0, and from 2 up it keeps the third ball of a positive n from
    // going negative.
    const rt::BigInt part = n / rt::BigInt(divisor);
    return {part, part, n - part * rt::BigInt(2)};
}

}  // namespace chest_rules

}  // namespace game
