/*
 * Links the event's reward rules to the running game. DeadMonster copies the monster's figures
 * into a plain struct, adds the current drop factor and lets DropChristmasMonsterRewards roll;
 * each reward comes back through ChristmasMonsterDrops, which turns it into balls, items or
 * experience. The sink and the factor reach the shared managers through MonsterInfo's references,
 * and the event boss uses both as well.
 */
#include "bosses/event/christmas_monster_info.h"

#include "effects/effect_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "player/duration_system.h"
#include "player/player_info.h"
#include "artifacts/artifact_manager.h"
#include "progression/title_bonus_type.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

float CurrentChristmasDropFactor() {
    ChristmasDropFactorInputs in;
    if (const DurationSystem* d = MonsterInfo::durationSystem.get())
        in.dropPotion = d->GetValueDuration(DurationSystem::CheckType::DropPotion) >= 1;
    if (const InAppPurchaseManager* shop = MonsterInfo::inAppPurchaseManager.get()) {
        in.holyKnight1 = shop->haveHolyKnight1;
        in.santaKnight = shop->haveSantaKnight;
    }
    if (const ArtifactManager* artifacts = MonsterInfo::artifactManager.get()) in.artifactBonus = artifacts->amountDropPlusPer;
    in.titleBonus = TitleManager::Bonus(TitleBonusType::DropPer);
    return ChristmasDropFactor(in);
}

void ChristmasMonsterDrops::Gold(const rt::BigInt& amount) {
    const rt::Vec2 at = monster_.transform().position();
    if (EffectManager* effects = MonsterInfo::effectManager.get()) effects->CreateGoldBall(at.x, at.y, 0.0f, amount, false);
}

void ChristmasMonsterDrops::Zirl(std::int32_t amount) {
    if (EffectManager* effects = MonsterInfo::effectManager.get())
        effects->CreateZirlBall(monster_.transform().position(), amount, false);
}

void ChristmasMonsterDrops::Exps(const rt::BigInt& amount) {
    if (PlayerInfo* player = MonsterInfo::pInfo.get()) player->GetExps(amount);
}

void ChristmasMonsterDrops::Item(int id, int level, int count) {
    EffectManager* effects = MonsterInfo::effectManager.get();
    if (!effects) return;
    const rt::Vec2 at = monster_.RandomItemDropPosition();
    // The effect manager takes the level before the id, the reverse of this method's own order;
    // both are integers, so a swap would still compile.
    effects->CreateDropItem(monster_.GetRoom(), at.x, at.y, 0.0f, level, id, count, false);
}

void ChristmasMonsterInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
    // The rewards and the kill of one death are one commit.
    rt::SaveScope scope;
    EndBleedAura();
    if (itemDrop) {
        ChristmasMonsterRewards m;
        m.golds = haveGolds;
        m.exps = haveExps;
        m.zirls = haveZirls;
        m.monType = monType;
        m.elite = eliteMonster;
        // Both values come from the monster's own floor status, while the boss asks the
        // StageManager for its difficulty.
        m.difficulty = nowTowerStatus.difficult;
        m.tower = nowTowerStatus.type;
        m.dropFactor = CurrentChristmasDropFactor();
        ChristmasMonsterDrops sink(*this);
        DropChristmasMonsterRewards(m, sink);
    }
    // Outside the itemDrop test, so a monster without drops still dies, and inside the save scope
    // opened above.
    StopStatusesAndStartDeath();
}

}  // namespace game
