/*
 * Holds the set-up and death shared by the chests, and the floor chest with its two lists, its
 * panel and its pick-up item. SetMonster works out the gold first, then rolls a basic and a bonus
 * list through SettingItem, binds the panel and offers the pick-up. The chest opens either by hits
 * through TakenDamage or by ForceKillAndOpen; both end in DeadMonster, which tells them apart by
 * the hit points left. Disabling the object withdraws the panel and the pick-up, and onEnable
 * offers them again while the chest is alive and filled.
 */
#include "monsters/treasure_chest_info.h"

#include <algorithm>
#include <optional>
#include <cmath>

#include "dungeon/treasure_chest_drops.h"
#include "effects/drop_item_info.h"
#include "effects/damage_expression.h"
#include "items/drop_item_level_rules.h"
#include "items/item_info.h"
#include "monsters/chest_draws.h"
#include "monsters/monster_loot.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "player/mythic_difficulty_balance.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "screens/treasure_chest_ui.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using chest_draws::kTowers;
using chest_rules::kChestContentsStream;
constexpr int M = StageManager::towerDifficultMax;

// The factor of the gold of difficulties 1 to 8.
constexpr double kDifficultyGoldFactor[9] = {1.0,  1.35,   2.025,  3.24, 5.508, 13.77, 24.786, 12.666249179935177,
                                             7.274331869023138};

// An integer roll 0..99.
int IntRoll() { return rt::Random::range(0, 100); }
using chest_draws::R;
using chest_draws::Roll;

// The product goes through a double, so amounts beyond about 15 digits lose their lowest ones.
rt::BigInt Times(const rt::BigInt& v, double f) { return rt::BigInt::fromDouble(v.toDouble() * f); }

// Gold and Zirl entries hold an amount instead of an item count; DeadMonster uses these two tests
// to pay them as balls.
bool IsGoldSet(int id) { return id >= 10000 && id <= 10002; }
bool IsZirlSet(int id) { return id >= 10003 && id <= 10005; }

// The base Zirl count of a floor chest's Zirl roll at difficulty d in tower t.
int ZirlBase(int d, int t, bool plus) {
    // The halves are cut to whole numbers, so t = 5 adds 2 at difficulty 1. From difficulty 3 up
    // the tower no longer matters in either table.
    if (!plus) {
        switch (d) {
            case 0: return t + 5;
            case 1: return static_cast<int>(t * 0.5) + kTowers + 5;
            case 2: return static_cast<int>(1.5 * kTowers) + static_cast<int>(t * 0.5) + 5;
            case 3: return 2 * kTowers + 5;
            case 4: return static_cast<int>(2.5 * kTowers) + 5;
            default: return static_cast<int>(3 * kTowers + (d - 5) * 0.5) + 5;
        }
    }
    switch (d) {
        case 0: return 2 * t + 20;
        case 1: return 2 * kTowers + t + 20;
        case 2: return 3 * kTowers + t + 20;
        case 3: return 4 * kTowers + 20;
        case 4: return 5 * kTowers + 20;
        default: return (d + 1) * kTowers + 20;
    }
}

}  // namespace

// Prepares a chest's life around the caller's own content roll. The loot level is taken before the
// level is raised, and the ordinary experience, gold and Zirl are set to zero, so that a chest
// gives just what its roll put in. The roll is called before this returns and is not stored;
// without loot it is not called.
void ChestMonsterInfo::ArmChest(bool elite, bool haveItem, int hitPoints, const std::function<void()>& roll) {
    BeginNewLife(elite, haveItem);
    lootMonsterLevel = GetScaledMonsterLevel(level, difficultItem);
    level = chest_rules::RaisedLevel(level, difficultItem);
    maxHP = hitPoints;
    amountPower = 0;
    haveExps = 0;
    haveGolds = 0;
    haveZirls = 0;
    if (itemDrop) {
        std::optional<rt::Random::ScopedSource> ownDraws;
        // A source already in force is kept; otherwise the chest's stream serves until the end of
        // this block, so the roll takes nothing from the general sequence.
        if (!rt::Random::scoped()) ownDraws.emplace(rt::Random::stream(kChestContentsStream));
        roll();
    }
    curHP = maxHP;
    isAlive = true;
}

void ChestMonsterInfo::StartChestDeath() {
    if (bleedingRoutineOn) {
        bleedingRoutineOn = false;
        stopRoutine("BleedingRoutine");
    }
    startRoutine("DeathRoutine", DeathRoutine());
}

// Ends the hit flash and the health bar first, since their routines would otherwise go on changing
// the sprites during the death animation. The object stays active for deathDespawnWait, is then
// reported to the manager, and is switched off last.
rt::Routine ChestMonsterInfo::DeathRoutine() {
    deathRoutineIng = true;
    if (damagIng) {
        stopRoutine("DamagedRoutine");
        SetSpritesMaterial(NormalMat);
        damagIng = false;
    }
    if (HealthBarShowing()) {
        stopRoutine("HealthBarCount");
        FadeOutHealthBar(healthBarFadeSeconds);
    }
    if (mAction) mAction->SetAniDeath();
    if (clearCondition) {
        // Cleared before the stage is told, so this chest counts towards the clear condition once.
        clearCondition = false;
        if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    co_await rt::WaitForSeconds(deathDespawnWait);
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    gameObject().setActive(false);
}

void TreasureChestInfo::awake() {
    MonsterInfo::awake();
    if (!treasureChestUI) treasureChestUI = rt::findComponent<TreasureChestUI>(gameObject().scene(), "GameManager");
    // Without this child pickUpItem stays empty, and the offering, the clearing and update then do
    // nothing.
    if (rt::GameObject* child = gameObject().find(kPickUpChildName))
        pickUpItem = rt::Ref<DropItemInfo>(child->getComponent<DropItemInfo>());
}

void TreasureChestInfo::SetPickUpItem(int itemLevel) {
    DropItemInfo* drop = pickUpItem.get();
    const TreasureChestUI* ui = treasureChestUI.get();
    // Nothing is offered until the panel is ready, and pickUpOffered then stays as it was.
    if (!drop || !ui || !ui->panelReady) return;
    ItemInfo chest;
    chest.SettingItem(itemLevel, ItemInfo::Item::TreasureChest, 1);
    drop->SetItemInfo(chest);
    pickUpOffered = true;
}

void TreasureChestInfo::ClearPickUpItem() {
    DropItemInfo* drop = pickUpItem.get();
    if (!drop) return;
    drop->itemInfo.ItemGetOkInitSetting();
    pickUpOffered = false;
    // update stops steering the collider once nothing is offered, so it has to be switched off
    // here.
    if (rt::Collider2D* col = drop->myCol.get()) col->setEnabled(false);
}

// Keeps the item's collider on only while the player is within kPickUpWakeDistance, comparing
// squares to spare the root. With no player it counts as far away.
void TreasureChestInfo::update() {
    if (!pickUpOffered) return;
    DropItemInfo* drop = pickUpItem.get();
    rt::Collider2D* col = drop ? drop->myCol.get() : nullptr;
    if (!col) return;
    const PlayerInfo* player = pInfo.get();
    bool near = false;
    if (player) {
        const rt::Vec2 d = player->transform().position() - transform().position();
        near = d.x * d.x + d.y * d.y < kPickUpWakeDistance * kPickUpWakeDistance;
    }
    if (col->enabled() != near) col->setEnabled(near);
}

void TreasureChestInfo::onEnable() {
    ChestMonsterInfo::onEnable();
    // An empty basic list means that no contents have been rolled yet, as when the object is
    // enabled before SetMonster; a filled list always has at least its gold entry.
    if (!isAlive || deathRoutineIng || !itemDrop || haveBasicItems.empty()) return;
    BindPanel(this);
    // The item's set-up draws from the chest's own stream, as at the chest's set-up, so waking
    // the room leaves the floor's fights as they were.
    std::optional<rt::Random::ScopedSource> ownDraws;
    if (!rt::Random::scoped()) ownDraws.emplace(rt::Random::stream(kChestContentsStream));
    SetPickUpItem(pickUpItemLevel);
}

// The panel is released only if it still shows this chest, since another chest may have taken it
// over in the meantime.
void TreasureChestInfo::onDisable() {
    // A chest pooled at the stage end no longer backs the panel.
    if (TreasureChestUI* ui = treasureChestUI.get(); ui && ui->GetTreasureChestInfo() == this)
        ui->SetTreasureChestInfo(nullptr);
    ClearPickUpItem();
    MonsterInfo::onDisable();
}

void TreasureChestInfo::BindPanel(TreasureChestInfo* chest) {
    if (TreasureChestUI* ui = treasureChestUI.get()) ui->SetTreasureChestInfo(chest);
}

// A bonus of 2.5 gives 2 extra rolls and 3.5 gives 4.
int TreasureChestInfo::ExtraRolls(float titleBonus) {
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(static_cast<double>(titleBonus)));
}

// Builds the gold in steps: a base from the level, a level and tower bonus, the tower's value, the
// difficulty factor and the transition scale. For L = 10, t = 2, d = 0 the base is 560 and the
// bonus 1.05 + 0.044, about 612 before the tower value. The amount returns to a whole number after
// each factor, so changing their order can change the result.
rt::BigInt TreasureChestInfo::FloorChestGold(int L, int t, int d, int difficulty, int stageLevel) {
    rt::BigInt g = rt::BigInt(42) * rt::BigInt(L) + rt::BigInt(140);
    double a = 1.0 + 0.005 * L;
    double b = 0.0;
    if (d < 1) {
        b = 0.022 * t;
    } else if (L < M + 5) {
        b = 0.02 * (t + d * kTowers);
    } else {
        // Levels past M + 5 count a quarter, so four of them add as much as one did before; the
        // two level formulas meet at M + 5. The tower share beyond the first kTowers counts 40
        // percent.
        a = 1.0 + 0.005 * ((L - M - 5) * 0.25 + M + 5);
        b = 0.02 * ((t + d * kTowers - kTowers) * 0.4 + kTowers);
    }
    g = Times(g, a + b);
    // Keeps the index inside towerValue for high difficulties, which then share its last entry.
    const int index = std::clamp(t + d * kTowers, 0, kTowerValueCount - 1);
    g = Times(g, towerValue[static_cast<std::size_t>(index)] * 0.9);
    // Difficulties above 8 use the last factor; entry 0 is never read, as d is at least 1 here.
    if (d >= 1) g = Times(g, kDifficultyGoldFactor[std::min(d, 8)]);
    g = Times(g, MythicDifficultyBalance::RewardTransitionScale(difficulty, t, stageLevel, false));
    return g;
}

// Three levels are in play. levelBefore, taken before the new life begins, goes to the pick-up
// item; stageLevel, taken after it, sets the loot level and the gold's transition scale; the
// raised level feeds the gold formula.
void TreasureChestInfo::SetMonster(bool elite, bool haveItem) {
    const int levelBefore = level;
    ClearPickUpItem();
    BeginNewLife(elite, haveItem);
    const int stageLevel = level;
    lootMonsterLevel = GetScaledMonsterLevel(level, difficultItem);
    level = chest_rules::RaisedLevel(level, difficultItem);
    haveBasicItems.clear();
    havePlusItems.clear();
    maxHP = kHitPoints;
    amountPower = 0;
    haveExps = 0;
    haveZirls = 0;
    adsChk = true;
    // Must come before the rolls: SettingItem sizes its gold entries from haveGolds. DeadMonster
    // pays those entries and not this field.
    haveGolds = FloorChestGold(level, nowTowerStatus.type, nowTowerStatus.difficult, difficultItem, stageLevel);
    // The contents draw from a stream of their own (a test's scripted draws stay in charge), so a
    // seed repeats the floor's fights whatever the chest holds.
    std::optional<rt::Random::ScopedSource> ownDraws;
    if (itemDrop && !rt::Random::scoped()) ownDraws.emplace(rt::Random::stream(kChestContentsStream));
    if (itemDrop) {
        // The basic list.
        if (IntRoll() <= 19) SettingItem(R(0, 2), haveBasicItems, false);
        SettingItem(R(0, 3), haveBasicItems, false);
        SettingItem(3, haveBasicItems, false);
        if (IntRoll() <= 9) SettingItem(4, haveBasicItems, false);
        const int extra = ExtraRolls(TitleManager::Bonus(TitleBonusType::TreasureChestBonusItem));
        for (int i = 0; i < extra; ++i) SettingItem(R(0, 3), haveBasicItems, false);
        // The bonus list.
        SettingItem(R(0, 2), havePlusItems, true);
        SettingItem(2, havePlusItems, true);
        SettingItem(3, havePlusItems, true);
        SettingItem(4, havePlusItems, true);
        BindPanel(this);
        // Kept so that onEnable can offer the same item after a disable has cleared it.
        pickUpItemLevel = levelBefore;
        SetPickUpItem(levelBefore);
    }
    curHP = maxHP;
    isAlive = true;
}

void TreasureChestInfo::SettingItem(int type, std::vector<ItemSet>& itemList, bool plus) {
    const int d = nowTowerStatus.difficult;
    const int t = nowTowerStatus.type;
    // Drawn for each type, though gold and Zirl do not use it. Moving it into the branches would
    // shift the later draws of the stream.
    const float r1 = Roll();
    if (type == 0 || type == 1) {
        int kindBase = 0;
        // The first band is 30 percent wide, the next three 20 each and the last 10: r1 = 62 gives
        // 210000.
        if (r1 < 30.0f) kindBase = type == 0 ? 100000 : 300000;
        else if (r1 < 50.0f) kindBase = 200000;
        else if (r1 < 70.0f) kindBase = 210000;
        else if (r1 < 90.0f) kindBase = 220000;
        else kindBase = 320000;
        const float r2 = Roll();
        int rarity = 0;
        // The basic list gives rarity 0, 1 or 2 at 25, 74 and 1 percent. The bonus list starts at
        // rarity 1, with 0.4 percent for rarity 3 in kind 100000 and 0.5 in the others.
        if (!plus) rarity = r2 < 25.0f ? 0 : (r2 < 99.0f ? 1 : 2);
        else if (kindBase == 100000) rarity = r2 < 92.0f ? 1 : (r2 < 99.6f ? 2 : 3);
        else rarity = r2 < 90.0f ? 1 : (r2 < 99.5f ? 2 : 3);
        ItemSet set{MonsterLoot::EquipmentId(kindBase, rarity, monTower), rt::BigInt(1)};
        // One bonus entry in a hundred replaces the equipment just chosen; the draw is made only
        // for the bonus list.
        if (plus && IntRoll() == 99) {
            set.item = 13500 + R(0, 3);
            set.num = rt::BigInt(1 + R(0, d / 2 + 1));
        }
        itemList.push_back(std::move(set));
    } else if (type == 2) {
        const int tier = chest_rules::PotionTier(d, t);
        // The first draw picks HP or MP at even odds; a separate one sets the count.
        const int id = r1 < 50.0f ? ItemInfo::GetHpPotionByTier(tier) : ItemInfo::GetMpPotionByTier(tier);
        const float r3 = Roll();
        int count = 0;
        if (!plus) count = r3 < 80.0f ? 2 : 3;
        else count = r3 < 60.0f ? 5 : (r3 < 90.0f ? 6 : 7);
        itemList.push_back({id, rt::BigInt(count)});
    } else if (type == 3) {
        const float f = plus ? rt::Random::range(4.2f, 4.5f) : rt::Random::range(0.7f, 0.9f);
        // With haveGolds at 20000 a factor of 0.8 gives 16000, which is shown as GoldSet1; the id
        // depends on the amount alone.
        rt::BigInt amount = Times(haveGolds, f);
        const int id = amount < rt::BigInt(10000) ? static_cast<int>(ItemInfo::Item::GoldSet0)
                                                  : static_cast<int>(ItemInfo::Item::GoldSet1);
        itemList.push_back({id, std::move(amount)});
    } else if (type == 4) {
        const float f = plus ? rt::Random::range(1.0f, 1.1f) : rt::Random::range(0.95f, 1.05f);
        // At d = 0 and t = 4 the basic base is 9, giving 8 or 9 after the cut and so ZirlSet0. The
        // bonus base is 28, giving 28 to 30 and ZirlSet1.
        const int amount = static_cast<int>(ZirlBase(d, t, plus) * static_cast<double>(f));
        const int id = amount < 20 ? static_cast<int>(ItemInfo::Item::ZirlSet0) : static_cast<int>(ItemInfo::Item::ZirlSet1);
        itemList.push_back({id, rt::BigInt(amount)});
    }
}

void TreasureChestInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                    rt::GameObject* /*obj*/, PlayerDamageElement /*element*/) {
    if (!isAlive) return;
    const bool pushes = direc.x * direc.x + direc.y * direc.y >= 1e-10f;
    if (dam < rt::BigInt(0)) {
        if (pushes && mAction) mAction->PushMonster(direc);
        return;
    }
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    rt::BigInt shown = dam;
    criOn = false;
    if (PlayerInfo* player = pInfo.get()) shown = player->ApplyCritical(dam, criOn);
    // Damage decides nothing but the number shown. A plain hit costs one point, a skill two, and a
    // critical one more, so a critical skill takes three.
    if (criOn) curHP -= rt::BigInt(1);
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    ShowNumber(shown, static_cast<int>(DamageExpression::DamageSource::Normal));
    curHP -= rt::BigInt(skill ? 2 : 1);
    if (curHP < rt::BigInt(1)) {
        DeadMonster();
        return;
    }
    if (pushes && mAction) mAction->PushMonster(direc);
    HitReaction();
}

void TreasureChestInfo::ForceKillAndOpen(bool ads) {
    if (!isAlive || !gameObject().activeInHierarchy()) return;
    // Set before the death, because DeadMonster reads it to decide on the bonus list. The hit
    // points are left untouched, which marks this as an opening and not a break.
    adsChk = ads;
    DeadMonster();
}

void TreasureChestInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
    ClearPickUpItem();
    // Counted for a chest without loot as well, and also when it is opened by ForceKillAndOpen.
    if (TitleManager* titles = TitleManager::Instance()) titles->OnTreasureChestBroken();
    if (itemDrop) {
        ChestWorldDrops world(*this);
        ChestDropSink& sink = dropSink ? *dropSink : static_cast<ChestDropSink&>(world);
        const int lv = DropItemLevelRules::FromMonsterLevel(lootMonsterLevel);
        if (curHP <= rt::BigInt(0)) {
            // Broken by hits: four stacks of the tower's evil stone, the bonus list and a red key.
            const int stone = 10200 + monTower + difficultItem * kTowers;
            sink.DropItem(stone, 1, R(2, 4));
            sink.DropItem(stone, 1, R(2, 4));
            sink.DropItem(stone, 1, R(1, 4));
            sink.DropItem(stone, 1, R(1, 4));
            // Breaking by hits always gives the bonus list, whatever adsChk held before.
            adsChk = true;
            sink.DropItem(static_cast<int>(ItemInfo::Item::RedKey), 1, 1);
        }
        auto drop = [&](const std::vector<ItemSet>& list) {
            for (const ItemSet& set : list) {
                if (IsGoldSet(set.item)) {
                    for (const rt::BigInt& part : chest_rules::SplitInThree(set.num, 3)) sink.GoldBall(part);
                } else if (IsZirlSet(set.item)) {
                    for (const rt::BigInt& part : chest_rules::SplitInThree(set.num, 3))
                        sink.ZirlBall(static_cast<int>(part.toDouble()));
                } else {
                    sink.DropItem(set.item, lv, static_cast<int>(set.num.toDouble()));
                }
            }
        };
        drop(haveBasicItems);
        if (adsChk) drop(havePlusItems);
        // The contents have now been given out, so the panel must stop pointing at this chest,
        // unless it already shows another.
        if (TreasureChestUI* ui = treasureChestUI.get(); ui && ui->GetTreasureChestInfo() == this)
            ui->SetTreasureChestInfo(nullptr);
    }
    StartChestDeath();
}


rt::Routine TreasureChestAction::CheckPattern() {
    // A chest decides nothing: one wait, then the pattern ends.
    co_await rt::WaitForSeconds(2.0f);
}

}  // namespace game
