/*
 * Fills a reward chest when it is set up and hands the contents out when it breaks. SetMonster
 * empties the list and lets ArmChest call SettingItem, which rolls the items into haveItems;
 * TakenDamage wears the chest down, and DeadMonster passes the list to a drop sink. The necklace
 * is the exception, being rolled at the moment of death with a freshly computed drop factor. The
 * counters behind the artifact material and the necklace live in MonsterLoot, so a miss on one
 * chest raises the chance on a later one.
 */
#include "monsters/special_treasure_chest_info.h"

#include <algorithm>

#include "artifacts/artifact_manager.h"
#include "dungeon/treasure_chest_drops.h"
#include "effects/damage_expression.h"
#include "items/drop_item_level_rules.h"
#include "items/item_info.h"
#include "monsters/chest_draws.h"
#include "monsters/loot_item_ids.h"
#include "monsters/monster_action.h"
#include "monsters/monster_loot.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "player/duration_system.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using chest_draws::kTowers;
using chest_draws::Roll;
using loot_items::Id;

}  // namespace

float SpecialTreasureChestInfo::DropFactor() {
    float f = TitleManager::Bonus(TitleBonusType::DropPer);
    if (ArtifactManager* artifacts = artifactManager.get()) f += artifacts->GetDropPlusPer();
    const DurationSystem* durations = durationSystem.get();
    const bool potion = durations && durations->GetValueDuration(DurationSystem::CheckType::DropPotion) >= 1;
    f += potion ? 1.2f : 1.0f;
    return f + 0.7f;
}

// Zero means that the difficulty has no material, and SettingItem then skips both the roll and the
// counter. Difficulties from 8 up share the last material.
int SpecialTreasureChestInfo::ArtifactMaterial(int difficulty) {
    switch (difficulty) {
        case 0: return 0;
        case 1: return Id(ItemInfo::Item::TreasureOfDeath);
        case 2: return Id(ItemInfo::Item::CupOfDeath);
        case 3: return Id(ItemInfo::Item::BookOfDeath);
        case 4: return Id(ItemInfo::Item::CrownOfDeath);
        case 5: return Id(ItemInfo::Item::BloodCrystal);
        case 6: return Id(ItemInfo::Item::EyeOfDeath);
        case 7: return Id(ItemInfo::Item::RuneOfDeath);
        default: return difficulty < 0 ? 0 : Id(ItemInfo::Item::MarkOfDeath);
    }
}

// Difficulties 2 and 3 drop the same necklace but count their misses under different ids, because
// k shifts the counter id by kTowers. From 4 up, the necklace and its counter share one id.
SpecialTreasureChestInfo::Necklace SpecialTreasureChestInfo::NecklaceOf(int k, int tower) {
    if (k <= 1) {
        const int x = 312000 + tower;
        return {x, x + k * kTowers};
    }
    if (k <= 3) {
        const int x = 313000 + tower;
        return {x, x + k * kTowers};
    }
    return {313500 + tower, 313500 + tower};
}

void SpecialTreasureChestInfo::SetMonster(bool elite, bool haveItem) {
    // SettingItem appends, and ArmChest calls it only for a chest with loot, so the list of an
    // earlier life has to be emptied here.
    haveItems.clear();
    ArmChest(elite, haveItem, kHitPoints, [this] { SettingItem(); });
}

void SpecialTreasureChestInfo::SettingItem() {
    const float F = DropFactor();
    const int k = difficultItem;
    // Percent before the drop factor, level from difficulty 4 up. At k = 2 and F = 1.7, g is 17;
    // at k = 0 it is 0 and none of the four materials can drop.
    const float D = k <= 0 ? 0.0f : (k == 1 ? 5.0f : (k == 2 ? 10.0f : (k == 3 ? 15.0f : 20.0f)));
    const float g = F * D;
    auto add = [&](int item, int num = 1) { haveItems.push_back({item, num}); };
    for (ItemInfo::Item m : {ItemInfo::Item::DemonsFang, ItemInfo::Item::DemonsHorn, ItemInfo::Item::DemonsCore,
                             ItemInfo::Item::DemonsBone})
        if (Roll() < g) add(Id(m));
    // Grows by 2.5 a difficulty and is capped by D: k = 3 with F = 1.7 gives 5 x 1.7 = 8.5
    // percent. Up to k = 1 no draw is made.
    if (k > 1 && Roll() < F * std::min(D, (k - 1) * 2.5f)) add(Id(ItemInfo::Item::DemonsEmblem));
    add(Id(ItemInfo::Item::RedKey));
    {
        const float r = Roll();
        // One draw is cut into bands: with F = 1.7, below 17 gives 303012, from there to 25.5
        // gives 302012, and the rest 301012. A higher F widens the upper bands at the last one's
        // expense.
        add(r < F * 10.0f ? 303012 : (r < F * 15.0f ? 302012 : 301012));
    }
    {
        const float r = Roll();
        add(r < F * 5.0f ? 323012 : (r < F * 10.0f ? 322012 : 321012));
    }
    for (ItemInfo::Item e : {ItemInfo::Item::FireEnergy, ItemInfo::Item::IceEnergy, ItemInfo::Item::LightningEnergy,
                             ItemInfo::Item::SoulEnergy})
        if (Roll() < F * (k * 0.5f + 0.5f)) add(Id(e));
    if (const int material = ArtifactMaterial(k); material != 0) {
        const int s = ArtifactMaterialStep(k);
        const int c = MonsterLoot::GetCounter(material);
        // The chance includes this attempt's step. At difficulty 5 with F = 1.7 it runs 34, 68,
        // then 102 percent, so a third attempt from a counter of 0 cannot miss. The counter moves
        // at set-up, whether or not the chest is ever opened.
        if (Roll() < F * static_cast<float>(c + s)) {
            add(material);
            MonsterLoot::SetCounter(material, 0);
        } else {
            MonsterLoot::SetCounter(material, c + s);
        }
    }
    {
        const float r = Roll();
        // Both jewels share one draw, so at most one drops: at k = 1 and F = 1.7, below 5.1 gives
        // the first and from there to 6.12 the second.
        if (r < F * 1.5f * static_cast<float>(k + 1)) add(Id(ItemInfo::Item::JewelOfPotential));
        else if (r < F * 1.8f * static_cast<float>(k + 1)) add(Id(ItemInfo::Item::JewelOfEvolution));
    }
    // At difficulty 3 the base is 200, so the spread gives about 190 to 210, with the fraction cut
    // off.
    add(Id(ItemInfo::Item::ZirlSet1),
        static_cast<int>(static_cast<double>(rt::Random::range(0.95f, 1.05f)) * (50.0 * k + 50.0)));
}

void SpecialTreasureChestInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool /*skill*/, bool /*frozen*/,
                                           rt::GameObject* /*obj*/, PlayerDamageElement /*element*/) {
    if (!isAlive) return;
    const bool pushes = direc.x * direc.x + direc.y * direc.y >= 1e-10f;
    // Negative damage means a push without a hit. Zero damage passes this check and costs a hit
    // point like any other hit.
    if (dam < rt::BigInt(0)) {
        if (pushes && mAction) mAction->PushMonster(direc);
        return;
    }
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    rt::BigInt shown = dam;
    criOn = false;
    if (PlayerInfo* player = pInfo.get()) shown = player->ApplyCritical(dam, criOn);
    if (shown > rt::BigInt(100))
        shown = rt::BigInt::fromDouble(shown.toDouble() * static_cast<double>(rt::Random::range(0.98f, 1.02f)));
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    ShowNumber(shown, static_cast<int>(DamageExpression::DamageSource::Normal));
    // The critical and the spread above affect only the number shown; the chest loses one point
    // whatever it was.
    curHP -= rt::BigInt(1);
    if (curHP < rt::BigInt(1)) {
        DeadMonster();
        return;
    }
    if (pushes && mAction) mAction->PushMonster(direc);
    HitReaction();
}

void SpecialTreasureChestInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
    if (itemDrop) {
        ChestWorldDrops world(*this);
        ChestDropSink& sink = dropSink ? *dropSink : static_cast<ChestDropSink&>(world);
        const int k = GetStagePosition().difficulty;
        const int lv = DropItemLevelRules::FromMonsterLevel(Roll() < 80.0f ? lootMonsterLevel - 1 : lootMonsterLevel);
        for (const ItemSet& set : haveItems) {
            if (set.item >= 10003 && set.item <= 10005) {
                for (const rt::BigInt& part : chest_rules::SplitInThree(rt::BigInt(set.num), 5))
                    sink.ZirlBall(static_cast<int>(part.toDouble()));
            } else {
                // The range is -4 to 1, so the item's level lies between lv - 1 and lv + 4.
                sink.DropItem(set.item, lv - rt::Random::range(-4, 2), set.num);
            }
        }
        const float F = DropFactor();
        const Necklace necklace = NecklaceOf(k, monTower);
        const int c = MonsterLoot::GetCounter(necklace.counter);
        // With F = 1.7 a counter of 0 gives 3.4 percent and a counter of 10 gives 20.4. A miss
        // stores the raised counter, a drop resets it.
        if (Roll() < F * static_cast<float>(c + kNecklaceStep)) {
            sink.DropItem(necklace.dropped, lv, 1);
            MonsterLoot::SetCounter(necklace.counter, 0);
        } else {
            MonsterLoot::SetCounter(necklace.counter, c + kNecklaceStep);
        }
    }
    haveItems.clear();
    StartChestDeath();
}

}  // namespace game
