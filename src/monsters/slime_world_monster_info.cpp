/*
 * Sets a slime up and settles its death. DeadMonster is the hub: it works out the pay with PayAt,
 * hands it to the effects, the player and the run, then gives RollDrops a drop factor and a local
 * DropSink. RollDrops decides by type what falls and calls back through that sink, which keeps the
 * odds apart from the creation of items. The run is a static reference shared by the slimes;
 * SetMonster fills it, and DeadMonster asks Run again and goes on with neutral multipliers when
 * none is found.
 */
#include "monsters/slime_world_monster_info.h"

#include "artifacts/artifact_manager.h"
#include "dungeon/slime_monster_regen_system.h"
#include "effects/effect_manager.h"
#include "items/item_info.h"
#include "monsters/chest_draws.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "player/duration_system.h"
#include "player/player_info.h"
#include "progression/title_bonus_type.h"
#include "progression/title_manager.h"

namespace game {

namespace {

using chest_draws::Roll;

// The lower tier's base id by difficulty row (0 to 9), its chance in percent and the next tier.
struct TierRow {
    int lower;
    float chance;
    int upper;
};
constexpr int kTier0 = 12800, kTier1 = 12810, kTier2 = 12820, kTier3 = 13800, kTier4 = 13810;
// JellyItemFor indexes this by difficulty, so the rows must stay in order and match its range
// check of 0 to 9. Along a lower tier the chance falls 90, 60, 30 before the next tier becomes the
// lower one; the last row begins the step to kTier4.
constexpr TierRow kTierRows[] = {
    {kTier0, 90, kTier1}, {kTier0, 60, kTier1}, {kTier0, 30, kTier1}, {kTier1, 90, kTier2}, {kTier1, 60, kTier2},
    {kTier1, 30, kTier2}, {kTier2, 90, kTier3}, {kTier2, 60, kTier3}, {kTier2, 30, kTier3}, {kTier3, 90, kTier4},
};

}  // namespace

SlimeWorldMonsterInfo::Rewards SlimeWorldMonsterInfo::PayAt(const rt::BigInt& gold, int zirl, const rt::BigInt& exp,
                                                            int goldMul100, int zirlLv, int expMul100) {
    Rewards r;
    // Multiplying before dividing keeps the percentage's fraction until the end: 15 gold at 110
    // gives 1650 / 100 = 16. An amount that is not positive leaves the reward at its default.
    if (gold.sign() > 0) r.gold = gold * rt::BigInt(goldMul100) / rt::BigInt(100);
    if (zirl >= 1) r.zirl = zirl * (1 + zirlLv);
    if (exp.sign() > 0) r.exp = exp * rt::BigInt(2) * rt::BigInt(expMul100) / rt::BigInt(100);
    return r;
}

// The bonuses are added, not multiplied: with none of them the factor is 1.7, or 1.9 with the
// potion.
float SlimeWorldMonsterInfo::DropFactor(bool dropPotion, float artifactBonus, float titleBonus, float runDropPer) {
    return (dropPotion ? 1.2f : 1.0f) + 0.7f + artifactBonus + titleBonus + runDropPer;
}

void SlimeWorldMonsterInfo::RollDrops(int monType, float f, int difficulty, int monTower, int slimeNum,
                                      DropSink& sink) {
    if (monType == 0) {
        if (Roll() < f * 0.0015f) sink.Jelly();
        // The pick-up chance is not scaled by f, unlike the jelly's.
        if (Roll() < 0.55f) sink.PlusSeconds(1);
    } else if (monType >= 1 && monType <= 99) {
        if (Roll() < f * 0.01f) sink.Jelly();
        if (Roll() < 0.7f) sink.PlusSeconds(3);
    } else if (monType == kBossType) {
        sink.PlusSeconds(7);
        for (int i = 0; i < 2; ++i)
            if (Roll() < f * static_cast<float>(difficulty + 20)) sink.Jelly();
        // At difficulty 3, tower 1 and f = 1.7 the bound is 1.7 x 95 = 161.5, above the highest
        // roll, so the artifact is certain there.
        if (Roll() < f * static_cast<float>((difficulty - monTower + 11) * 5 + 30))
            sink.Artifact(kSlimeArtifactBase + 2 * monTower + slimeNum);
    }
}

int SlimeWorldMonsterInfo::JellyItemFor(int difficulty) {
    const int k = rt::Random::range(0, 100);
    const int kind = k < 45 ? 0 : k < 75 ? 1 : k < 85 ? 2 : k < 95 ? 3 : 4;
    // Drawn even for a difficulty outside the table, which then stays at kTier0, so the number of
    // draws does not vary. At difficulty 4, k = 80 gives kind 2 and r = 70 misses the lower tier's
    // 60, so the item is 12820 + 2 = 12822.
    const float r = Roll();
    int base = kTier0;
    if (difficulty >= 0 && difficulty <= 9) {
        const TierRow& row = kTierRows[difficulty];
        base = r < row.chance ? row.lower : row.upper;
    }
    return base + kind;
}

SlimeMonsterRegenSystem* SlimeWorldMonsterInfo::Run() {
    if (!slimeMonsterRegenSystem)
        slimeMonsterRegenSystem = rt::findComponent<SlimeMonsterRegenSystem>(scene(), SlimeMonsterRegenSystem::kObjectName);
    return slimeMonsterRegenSystem.get();
}

void SlimeWorldMonsterInfo::SetMonster(bool elite, bool haveItem) {
    Run();
    MonsterInfo::SetMonster(elite, haveItem);
}

void SlimeWorldMonsterInfo::DropSlimeJelly() {
    EffectManager* effects = effectManager.get();
    // Leaving here comes before the item and position draws, so without effects neither is made.
    if (!effects) return;
    const int item = JellyItemFor(difficultItem);
    const rt::Vec2 at = RandomItemDropPosition();
    effects->CreateDropItem(nowRoom, at.x, at.y, 0.0f, 1, item, 1, true);
}

void SlimeWorldMonsterInfo::DeadMonster() {
    if (!isAlive) return;
    // Cleared before anything is paid, so a repeated call stops at the check above and cannot pay
    // twice.
    isAlive = false;
    rt::SaveScope scope;
    EndBleedAura();
    RecordSlimeDungeonKill();
    if (itemDrop) {
        SlimeMonsterRegenSystem* run = Run();
        const Rewards pay = PayAt(haveGolds, haveZirls, haveExps, run ? run->GetGoldMul100() : 100,
                                  run ? run->GetzirlLv() : 0, run ? run->GetExpMul100() : 100);
        const rt::Vec2 at = transform().position();
        EffectManager* effects = effectManager.get();
        if (pay.gold.sign() > 0) {
            if (effects) effects->CreateGoldBall(at.x, at.y, 0.0f, pay.gold, false);
            // The tally is separate from the ball: gold is counted into the run even when there is
            // no effect manager to show it.
            if (run) run->AddEarnedGold(pay.gold);
        }
        if (pay.zirl > 0) {
            if (effects) effects->CreateZirlBall(at, pay.zirl, false);
            if (run) run->AddEarnedZirl(pay.zirl);
        }
        if (pay.exp.sign() > 0) {
            if (PlayerInfo* player = pInfo.get()) player->GetExps(pay.exp);
            if (run) run->AddEarnedExp(pay.exp);
        }
        const DurationSystem* durations = durationSystem.get();
        const ArtifactManager* artifacts = artifactManager.get();
        const float f = DropFactor(durations && durations->GetValueDuration(DurationSystem::CheckType::DropPotion) >= 1,
                                   artifacts ? artifacts->GetDropPlusPer() : 0.0f,
                                   TitleManager::Bonus(TitleBonusType::DropPer), run ? run->GetDropPer() : 0.0f);
        // Carries out the results of RollDrops for this death. It borrows the monster and the run
        // and lives on the stack, so RollDrops must not keep it after returning.
        struct Sink final : DropSink {
            SlimeWorldMonsterInfo& self;
            SlimeMonsterRegenSystem* run;
            rt::Vec2 at;
            Sink(SlimeWorldMonsterInfo& s, SlimeMonsterRegenSystem* r, rt::Vec2 a) : self(s), run(r), at(a) {}
            void Jelly() override { self.DropSlimeJelly(); }
            void PlusSeconds(int seconds) override {
                if (run) run->SetPlusSecItem(seconds, at + rt::Vec2{0.0f, 0.5f});
            }
            void Artifact(int itemId) override {
                EffectManager* fx = MonsterInfo::effectManager.get();
                if (!fx) return;
                const rt::Vec2 drop = self.RandomItemDropPosition();
                fx->CreateDropItem(self.nowRoom, drop.x, drop.y, 0.0f, 1, itemId, 1, true);
            }
        } sink(*this, run, at);
        RollDrops(monType, f, difficultItem, monTower, slimeNum, sink);
    }
    StopStatusesAndStartDeath();
}

}  // namespace game
