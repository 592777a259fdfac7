// The monster's death: rewards, loot, the death routine, the drop point and the slime-dungeon
// kill record.
#include <algorithm>
#include <climits>
#include <utility>

#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "effects/bleeding_aura.h"
#include "effects/effect_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "monsters/monster_action.h"
#include "monsters/monster_death_drops.h"
#include "monsters/monster_info.h"
#include "monsters/monster_loot.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/title_manager.h"

namespace game {

namespace {

// The slime worlds among the other worlds.
constexpr int kFirstSlimeWorld = static_cast<int>(StageManager::OtherWorldType::SlimeWorld00);
constexpr int kLastSlimeWorld = static_cast<int>(StageManager::OtherWorldType::SlimeWorld09);

// Drop points are kept this far around a room's area (its walls' inner faces).
constexpr float kDropMarginLow = 0.5f;
// The margin is wider on the high side. A room whose maximum x is 10 keeps drops up to 11.5, while
// a minimum of 0 lets them reach only -0.5.
constexpr float kDropMarginHigh = 1.5f;
// An overshoot up to this is mirrored back inside; a larger one sits on the bound.
constexpr float kDropMirrorReach = 2.0f;

float KeepInside(float q, float low, float high) {
    if (q < low) {
        const float over = low - q;
        return over <= kDropMirrorReach ? low + over : low;
    }
    if (q > high) {
        const float over = q - high;
        return over <= kDropMirrorReach ? high - over : high;
    }
    return q;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Where the loot goes

void MonsterDeathDrops::DropItem(int id, int level, int count) {
    EffectManager* effects = MonsterInfo::effectManager.get();
    if (!effects) return;
    // The position is rolled per call, so separate drops of one death scatter, while the `count`
    // pieces of one call share a single point.
    const rt::Vec2 at = monster.RandomItemDropPosition();
    effects->CreateDropItem(monster.nowRoom, at.x, at.y, 0.0f, level, id, count, false);
}

// Progress is passed straight on to the quest manager. With no manager present it is dropped, not
// queued.
void MonsterDeathDrops::QuestProgress(int d, int tower, QuestManager::QuestType type, int p) {
    if (QuestManager* quests = MonsterInfo::questManager.get()) quests->PlusQuestCurNum(d, tower, type, p);
}

void MonsterDeathDrops::ThisDropItemPanelOn() { PortalUI::thisDropItemPanelOn = true; }

// ---------------------------------------------------------------------------------------------
// Death

void MonsterInfo::DeadMonster() {
    // A death pays once: further calls return here until BeginNewLife sets isAlive again. The flag
    // falls before any reward is given, so a call made from within the rewards below also ends
    // here.
    if (!isAlive) return;
    isAlive = false;
    // The rewards, the loot's counters and "KilledMonster" of one death are one commit.
    rt::SaveScope scope;
    EndBleedAura();
    // Stands outside the itemDrop test, so a slime-dungeon kill counts even for a monster that
    // carries no loot.
    RecordSlimeDungeonKill();
    if (itemDrop) {
        const rt::Vec2 at = transform().position();
        if (EffectManager* effects = effectManager.get()) {
            // Zero amounts create no ball. Gold and zirl become balls at the monster's position,
            // while experience goes directly to the player below.
            if (haveGolds.sign() > 0) effects->CreateGoldBall(at.x, at.y, 0.0f, haveGolds, false);
            if (haveZirls > 0) effects->CreateZirlBall(at, haveZirls, false);
        }
        if (haveExps.sign() > 0)
            if (PlayerInfo* player = pInfo.get()) player->GetExps(haveExps);
        const float m = RealTowerWeaponDrop::GetMultiplier(durationSystem.get(), inAppPurchaseManager.get(),
                                                           artifactManager.get(), equipmentManagerCached.get());
        // One roll settles the item level for the whole death, and both the boss reward and the
        // band loot use it. `level` is the raised level SetMonster stored, including the kind's
        // own level change, not the plain stage level.
        const int v = rt::Random::range(0.0f, 100.0f) < kLowerItemLevelChance ? GetDropItemLevel(level - 1)
                                                                              : GetDropItemLevel(level);
        DropAdditionalBossReward(v, m);
        // Kinds with exclusive boss drops get only the additional reward above and skip the band
        // table.
        if (!UsesExclusiveBossDrops()) {
            // MonsterLoot decides what falls and `drops` carries it out for this monster. Both are
            // needed only for the length of the DropBand call.
            MonsterDeathDrops drops(*this);
            MonsterLoot(MakeLootRoll(m, v), drops).DropBand();
        }
    }
    // Runs with or without loot, because the death routine is what takes the monster off the
    // stage.
    StopStatusesAndStartDeath();
}

// Ends bleeding and freezing before the death routine starts. The flags are cleared here because a
// stopped routine runs no further and cannot clear its own.
void MonsterInfo::StopStatusesAndStartDeath() {
    if (bleedingRoutineOn) {
        bleedingRoutineOn = false;
        stopRoutine("BleedingRoutine");
    }
    if (frozenStatus) {
        frozenStatus = false;
        stopRoutine("FrozenRoutine");
    }
    startRoutine("DeathRoutine", DeathRoutine());
}

rt::Routine MonsterInfo::DeathRoutine() {
    // Stays true until the despawn wait is over. BeginNewLife reads it to stop this routine when
    // the monster is used again during the wait; otherwise the rest of the routine would switch
    // off the new life.
    deathRoutineIng = true;
    // A hit routine stopped midway no longer puts the sprites back, so the resting material is set
    // here.
    if (damagIng) {
        stopRoutine("DamagedRoutine");
        SetSpritesMaterial(RestingMaterial());
        damagIng = false;
    }
    // The hide count is stopped first, or it could switch the bar off in the middle of the fade.
    if (HealthBarShowing()) {
        stopRoutine("HealthBarCount");
        FadeOutHealthBar(healthBarFadeSeconds);
    }
    // The manager hears of the death in two steps: the monster is unregistered at once, and
    // DeadMonster follows after the wait, just before the object is switched off.
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
    if (mAction) mAction->SetAniDeath();
    if (EffectManager* effects = effectManager.get()) {
        const rt::Vec2 at = transform().position();
        const rt::Vec2 scale = transform().localScale();
        effects->CreateDeathMonEffect(at.x, at.y, 0.0f, scale.x, scale.y, 1.0f);
    }
    // The mark is cleared before the stage is told, so one monster lowers the clear condition at
    // most once.
    if (clearCondition) {
        clearCondition = false;
        if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    // Counted before the wait, so a new life that stops this routine during the wait does not lose
    // the kill.
    CountKill();
    co_await rt::WaitForSeconds(deathDespawnWait);
    deathRoutineIng = false;
    // The manager is fetched again because the pointer taken before the wait may no longer be
    // valid after it.
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    gameObject().setActive(false);
}

// Only raises a counter in memory and asks for AddPendingKills to run before the next commit.
// Kills gathered until then cost one read and one write of the stored count.
void MonsterInfo::CountKill() {
    ++pendingKills_;
    rt::SaveWriter::beforeCommit(&pendingKills_, &AddPendingKills);
}

void MonsterInfo::AddPendingKills() {
    if (pendingKills_ <= 0) return;
    // Takes the pending kills and empties the counter in one step, so they cannot be added twice.
    // With 3 pending and 120 stored, the total becomes 123.
    const std::int64_t add = std::exchange(pendingKills_, 0);
    // The sum is made in 64 bits and cut to the int range: 2147483646 stored plus 3 gives
    // 2147483647 instead of wrapping to a negative number.
    const std::int32_t killed = rt::SecurePrefs::getInt(KilledMonsterKey, 0);
    // A negative stored count (the store also takes cloud data) starts again from 0.
    const std::int64_t total = std::min<std::int64_t>(std::int64_t{std::max(killed, 0)} + add, INT32_MAX);
    // A count already at the largest int stays there.
    if (killed < INT32_MAX) rt::SecurePrefs::setInt(KilledMonsterKey, static_cast<std::int32_t>(total));
}

// Writes the pending kills out first, so the total also includes kills since the last commit.
std::int32_t MonsterInfo::KilledMonsterTotal() {
    rt::SaveWriter::prepareNow(&pendingKills_);
    return rt::SecurePrefs::getInt(KilledMonsterKey, 0);
}

// Gathers everything the loot tables need into one value. The stage's own difficulty goes into
// `d`, while `difficultItem` may be higher, since SetUpBaseValues lifts it to a strong boss's
// minimum.
LootRoll MonsterInfo::MakeLootRoll(float m, int v) const {
    const StagePosition at = GetStagePosition();
    LootRoll r;
    r.monType = monType;
    r.monTower = monTower;
    r.elite = eliteMonster;
    r.difficultItem = difficultItem;
    r.m = m;
    r.v = v;
    r.d = at.difficulty;
    r.p = MonsterLoot::PotionTier(nowTowerStatus.difficult, nowTowerStatus.type);
    r.towerType = nowTowerStatus.type;
    r.towerDifficult = nowTowerStatus.difficult;
    r.inOtherWorld = at.inOtherWorld;
    if (const StageManager* stage = stageManager.get()) {
        const StageManager::OtherWorld other = stage->GetOtherInfo();
        // Outside the other worlds these fields keep LootRoll's defaults.
        if (r.inOtherWorld) {
            r.otherWorldType = other.type;
            r.otherWorldDifficult = other.difficult;
            r.inOtherWay = other.type == static_cast<int>(StageManager::OtherWorldType::OtherWay);
        }
        const StageManager::Tower tower = stage->GetNowStage();
        r.towerFloor = tower.floor;
        // The type indexes towerMaxFloor, so it is clamped to the table: -1 reads the first entry
        // and a type past the end reads the last.
        const int type = std::clamp(tower.type, 0, StageManager::towerNum - 1);
        r.towerLastFloor = StageManager::towerMaxFloor[static_cast<std::size_t>(type)];
    }
    if (const EquipmentManager* equipment = equipmentManagerCached.get()) r.weaponNum = equipment->weaponNum;
    if (const InventoryManager* inventory = inventoryManager.get())
        r.hasSwordEmblem = inventory->ExistsInventoryItem(static_cast<int>(ItemInfo::Item::SwordEmblem));
    return r;
}

// Rolls a point up to 1 away on each axis and folds it into the room. For a monster at x 4.0 in a
// room with minimum x 4.2, a roll of -0.9 gives 3.1; the bound is 3.7, so the item lands at 4.3.
rt::Vec2 MonsterInfo::RandomItemDropPosition() {
    const rt::Vec2 p = transform().position();
    const float rx = rt::Random::range(-1.0f, 1.0f);
    const float ry = rt::Random::range(-1.0f, 1.0f);
    const rt::Vec2 q{p.x + rx, p.y + ry};
    const MonsterManager* manager = monsterManager.get();
    // The bounds are asked for only when the manager lists this room; otherwise the rolled point
    // is used unchanged.
    if (!manager || !manager->monstersInRoom || !manager->monstersInRoom->contains(nowRoom)) return q;
    const rt::Vec2 lo = manager->GetRoomMinPos(nowRoom) - rt::Vec2{kDropMarginLow, kDropMarginLow};
    const rt::Vec2 hi = manager->GetRoomMaxPos(nowRoom) + rt::Vec2{kDropMarginHigh, kDropMarginHigh};
    return {KeepInside(q.x, lo.x, hi.x), KeepInside(q.y, lo.y, hi.y)};
}

void MonsterInfo::RecordSlimeDungeonKill() {
    const StageManager* stage = stageManager.get();
    if (!stage || !stage->nowStatusInOtherWorld) return;
    const int type = stage->GetOtherInfo().type;
    // Everything between the two enumerators counts as a slime world, so no other kind of world
    // may be numbered between them.
    if (type < kFirstSlimeWorld || type > kLastSlimeWorld) return;
    if (TitleManager* titles = TitleManager::Instance()) titles->OnSlimeDungeonKill(1);
}

}  // namespace game
