/*
 * Decides and hands out what a monster leaves at its death. DeadMonster pays gold, zirls and
 * experience, then works out the drop factor, item level, design and potion tier. PlanDrops only
 * rolls and returns a list, from which DeadMonster creates one dropped item per entry.
 */
#include "otherworld/other_world_monster_info.h"

#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "items/drop_item_level_rules.h"
#include "items/item_info.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "player/duration_system.h"
#include "player/player_info.h"
#include "progression/title_bonus_type.h"
#include "progression/title_manager.h"

namespace game {

namespace {

// Kind bases of the equipment ids: weapon, armour, head, shoes, ring, earring.
constexpr int kWeapon = 100000, kArmor = 200000, kHead = 210000, kShoes = 220000, kRing = 300000, kEarring = 320000;

// The result is read as a percentage, so a limit of 2.1 passes about 2.1 times in 100.
float Roll() { return rt::Random::range(0.0f, 100.0f); }

}  // namespace

// With t at 5 the tier is 1, 3 and 4 for d 0, 1 and 2. A d outside 0 to 4, negative included,
// gives 7 or 8.
int OtherWorldMonsterInfo::PotionTier(int t, int d) {
    switch (d) {
        case 0: return t < 3 ? 0 : (t <= 8 ? 1 : 2);
        case 1: return t < 2 ? 2 : (t <= 9 ? 3 : 4);
        case 2: return t > 5 ? 5 : 4;
        case 3: return t > 5 ? 6 : 5;
        case 4: return t > 5 ? 7 : 6;
        default: return t > 5 ? 8 : 7;
    }
}

// b scales the equipment chances and monType picks the table; a type outside 0 to 199 gets an
// empty list.
std::vector<OtherWorldMonsterInfo::Drop> OtherWorldMonsterInfo::PlanDrops(int monType, bool elite, int difficultItem,
                                                                           double b, int design, int tier) {
    std::vector<Drop> out;
    // Armour of rarity 2 and design 3 becomes 200000 + 2000 + 3 = 202003, so design must stay
    // below 1000 or it would run into the rarity.
    const auto piece = [&](int base, int rarity) { out.push_back({base + 1000 * rarity + design, 1, true}); };
    const int hp = ItemInfo::GetHpPotionByTier(tier);
    const int mp = ItemInfo::GetMpPotionByTier(tier);
    if (monType == 0) {
        for (int base : {kWeapon, kArmor, kHead, kShoes}) {
            // One roll is cut into bands, so each kind gives at most one piece.
            const double r = Roll();
            if (r < 0.05 * b) piece(base, 0);
            else if (r < 0.1 * b) piece(base, 1);
        }
        const double r = Roll();
        if (r < 0.035 * b) out.push_back({hp, 1, false});
        else if (r < 0.07 * b) out.push_back({mp, 1, false});
    } else if (monType >= 1 && monType <= 99) {
        const double r0 = Roll();
        double f = b;
        if (elite) {
            static constexpr double kEliteFactor[] = {6.5, 6.0, 5.5, 5.0, 4.5};
            f *= difficultItem >= 0 && difficultItem <= 4 ? kEliteFactor[difficultItem] : 4.0;
        }
        // The limits are cumulative. An elite's weapon at difficulty 0 with b 1 has k 6.5, so they
        // are 7.15, 13.65 and 13.78: 7.15 % for rarity 0, 6.5 % for rarity 1 and 0.13 % for rarity
        // 2.
        const auto byRoll = [&](int base, double r, double k) {
            if (r < 1.1 * k) piece(base, 0);
            else if (r < 2.1 * k) piece(base, 1);
            else if (r < 2.12 * k) piece(base, 2);
        };
        byRoll(kWeapon, r0, f);
        // The steep elite factor is for the weapon alone; the other kinds get 1.25.
        const double l = elite ? 1.25 * b : b;
        for (int base : {kArmor, kHead, kShoes}) byRoll(base, Roll(), l);
        if (elite) {
            const int a = rt::Random::range(0, 100);
            // An elite is sure to leave a potion: hp below 48, mp from 48 to 95, both from 96 up.
            if (a < 48) out.push_back({hp, 1, false});
            else if (a < 96) out.push_back({mp, 1, false});
            else {
                out.push_back({hp, 1, false});
                out.push_back({mp, 1, false});
            }
        } else {
            const double r = Roll();
            if (r < 0.2 * l) out.push_back({hp, 1, false});
            else if (r < 0.4 * l) out.push_back({mp, 1, false});
        }
    } else if (monType >= 100 && monType <= 199) {
        const double c = difficultItem == 0 ? 4.0 : difficultItem == 1 ? 3.0 : difficultItem == 2 ? 2.0 : 1.0;
        const double k = b * c;
        // Each kind rolls for itself, so several can drop together. With b 1 at difficulty 0, k is
        // 4: 4 % per kind, and 2 % for the earring.
        for (int base : {kWeapon, kArmor, kHead, kShoes, kRing})
            if (Roll() < k) piece(base, 2);
        if (Roll() < 0.5 * k) piece(kEarring, 2);
        out.push_back({hp, 1, false});
        out.push_back({mp, 1, false});
        for (int i = 0; i < 2; ++i) {
            out.push_back({hp, rt::Random::range(1, 3), false});
            out.push_back({mp, rt::Random::range(1, 3), false});
        }
    }
    return out;
}

void OtherWorldMonsterInfo::DeadMonster() {
    // A second call returns here, so the rewards aren't paid twice.
    if (!isAlive) return;
    isAlive = false;
    rt::SaveScope scope;
    EndBleedAura();
    if (itemDrop) {
        const rt::Vec2 at = transform().position();
        EffectManager* effects = effectManager.get();
        if (effects) {
            if (haveGolds.sign() > 0) effects->CreateGoldBall(at.x, at.y, 0.0f, haveGolds, false);
            if (haveZirls > 0) effects->CreateZirlBall(at, haveZirls, false);
        }
        if (haveExps.sign() > 0)
            if (PlayerInfo* player = pInfo.get()) player->GetExps(haveExps);
        const DurationSystem* buffs = durationSystem.get();
        const bool dropPotion = buffs && buffs->GetValueDuration(DurationSystem::CheckType::DropPotion) > 0;
        // The two bonuses add up: a title bonus of 0.2 with the potion running gives 1.5.
        const double b = static_cast<double>(TitleManager::Bonus(TitleBonusType::DropPer)) + (dropPotion ? 1.3 : 1.0);
        const int itemLevel = DropItemLevelRules::FromMonsterLevel(Roll() < 70.0f ? level - 1 : level);
        // Drawn once per death, so all its equipment shares one design.
        const int design = rt::Random::range(0, StageManager::towerNum);
        const int tier = PotionTier(nowTowerStatus.type, nowTowerStatus.difficult);
        for (const Drop& d : PlanDrops(monType, eliteMonster, difficultItem, b, design, tier)) {
            if (!effects) break;
            const rt::Vec2 p = RandomItemDropPosition();
            effects->CreateDropItem(nowRoom, p.x, p.y, 0.0f, d.equipment ? itemLevel : 1, d.item, d.count, false);
        }
    }
    // This runs even when itemDrop is off, since the monster still has to die.
    StopStatusesAndStartDeath();
}

}  // namespace game
