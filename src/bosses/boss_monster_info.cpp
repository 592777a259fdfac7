/*
 * Carries a boss from its set-up through the hits it takes to its death and the records that
 * follow. SetMonster clears what belongs to one life, TakenDamage keeps the latest damage for the
 * boss bar, and DeathRoutine works through the death in steps parted by waits. While
 * deathRoutineIng is set a death is under way, and onDisable finishes one that is cut short. Both
 * ways share the latches clearCondition and killCountRecorded and the stored clear record, so a
 * step done by one is not repeated by the other.
 */
#include "bosses/boss_monster_info.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/two_digits.h"
#include "common/world_sprites.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/core/log.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/text/localization.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "settings/environment_set.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// The glow of a boss's death, drawn over its body.
constexpr const char* kDeathEffectArt = "Images/Effects/BossDeathGlow";
constexpr int kDeathEffectOrder = 8;

}  // namespace

// A negative stored count is taken as 0 and a full one stays where it is: -5 becomes 1, 7 becomes
// 8, INT32_MAX remains INT32_MAX instead of overflowing.
int BossMonsterInfo::CountUp(const std::string& key) {
    const std::int32_t n = rt::SecurePrefs::getInt(key, 0);
    const std::int32_t next = n < INT32_MAX ? std::max(n, 0) + 1 : n;
    rt::SecurePrefs::setInt(key, next);
    return next;
}

// The index counts from 0 but the key from 1, so index 0 is written as TwoDigits(1).
// OtherDefeatKey takes its number unshifted. Changing either would orphan the counts already
// stored.
std::string BossMonsterInfo::TowerDefeatKey(int towerIndex) {
    return kTowerDefeatKeyPrefix + TwoDigits(towerIndex + 1) + kDefeatKeySuffix;
}

std::string BossMonsterInfo::OtherDefeatKey(int nameNum) {
    return kOtherDefeatKeyPrefix + TwoDigits(nameNum) + kDefeatKeySuffix;
}

// Null for a difficulty outside 0 to 5. UpdateClearRecord takes the null as nothing to announce,
// and Toast ignores it.
const char* BossMonsterInfo::ClearToastKey(int difficult) {
    switch (difficult) {
        case 0: return "ClearNormal";
        case 1: return "ClearNightmare";
        case 2: return "ClearHell";
        case 3: return "ClearChallenge";
        case 4: return "ClearTranscendence";
        case 5: return "ClearHero";
        default: return nullptr;
    }
}

// Can run again on the same root, since each part is added only when it is absent. The glow is
// found by its name later on, so the child's name has to stay kDeathEffectName.
void BossMonsterInfo::BuildBossParts(rt::GameObject& root) {
    if (!root.find(kDeathEffectName)) {
        rt::GameObject* effect = CreateChild(root, kDeathEffectName);
        AddWorldSprite(*effect, kDeathEffectArt, kDeathEffectOrder);
        effect->transform().setLocalScale({1.6f, 1.6f});
        effect->setActive(false);
    }
    if (!root.getComponent<NpcChatterController>()) root.addComponent<NpcChatterController>();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void BossMonsterInfo::onEnable() { SetBossName(); }

void BossMonsterInfo::onDisable() {
    StopOnDisable();
    // Without a death under way, being switched off costs the boss nothing: no kill, no record, no
    // word to the manager.
    if (!deathRoutineIng) return;

    // The death was cut short: its bookkeeping is finished here, once. What the routine already
    // did (the kill count, the clear condition, the record) is latched and not done again.
    deathRoutineIng = false;
    // While the stage is ending, the manager and the clear condition are left alone, but the kill
    // and the clear record below are still written.
    const bool ending = StageEnding();
    if (!ending)
        if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    // Nothing is shown on an object that is being destroyed.
    if (gameObject().activeInHierarchy() && !gameObject().destroyQueued()) {
        ActivateBossDeathEffect();
        if (mAction) mAction->ForceSetAniDeath();
    }
    rt::SaveScope scope;
    if (clearCondition) {
        clearCondition = false;
        if (!ending)
            if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    RecordKillCountOnce();
    // The routine is no longer there to wait between toasts, so the announcement is made without
    // pauses.
    if (const int d = UpdateClearRecord(); d >= 0) AnnounceClearAtOnce(d);
}

void BossMonsterInfo::SetHealthBarInfo() {
    mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
    SetBossName();
}

void BossMonsterInfo::SetMonster(bool elite, bool haveItem) {
    // Unlatched for the new life; otherwise a boss object used a second time would not count its
    // next kill.
    killCountRecorded = false;
    MonsterInfo::SetMonster(elite, haveItem);
    // StopBodyForDeath switched these off at the last death, and without them a reused boss could
    // not be struck.
    SetColliders(true);
    if (rt::GameObject* effect = gameObject().find(kDeathEffectName)) effect->setActive(false);
    SetBossName();
    damagedBySkill = false;
    bossEngagementStartTime = rt::Time::time();
    // Cleared on every set-up, so a tower lord has to be marked after this call. Left unmarked, it
    // gets no combat ticks, no defeat count and no clear record.
    isTowerLord = false;
    NpcChatterController* chatter = gameObject().getComponent<NpcChatterController>();
    if (!chatter) chatter = gameObject().addComponent<NpcChatterController>();
    chatter->SetDefaultResourcePath(GetChatterResourcePath(), false);
}

void BossMonsterInfo::SetColliders(bool on) {
    if (auto* body = gameObject().getComponent<rt::Collider2D>()) body->setEnabled(on);
    if (rt::Collider2D* box = hitBoxCol.get()) box->setEnabled(on);
}

bool BossMonsterInfo::StageEnding() const {
    const MonsterManager* manager = monsterManager.get();
    return manager && manager->IsEndingStage();
}

void BossMonsterInfo::StopDamageFlash() {
    if (!damagIng) return;
    // Stopping the routine midway skips the rest of it, so the normal material and the flag are
    // put back by hand.
    stopRoutine("DamagedRoutine");
    SetSpritesMaterial(NormalMat);
    damagIng = false;
}

void BossMonsterInfo::CreateScaledDeathEffect() {
    EffectManager* effects = effectManager.get();
    if (!effects) return;
    const rt::Vec2 at = transform().position();
    const rt::Vec2 s = transform().localScale();
    effects->CreateDeathBigBigMonEffect(at.x, at.y, 0.0f, s.x, s.y, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Name, chatter and the bar

void BossMonsterInfo::SetBossName() {
    // Stays as the name when there is no stage manager to ask.
    std::string tower = "???";
    if (const StageManager* stage = stageManager.get())
        tower = stage->GetTowerName(static_cast<StageManager::TowerType>(monTower), difficultItem, false);
    const std::string owner = StageManager::StageText("Owner");
    // Without the title text (no language chosen yet) the tower's name stands alone.
    bossName = rt::Localization::isMissing(owner, "Owner") ? tower : StageManager::ReplaceTarget0(owner, tower);
}

std::string BossMonsterInfo::GetChatterResourcePath() const {
    return kChatterPathPrefix + std::to_string(monTower + 1);
}

// The scale's sign is dropped, so a flipped boss keeps its height, and a scale near 0 counts as 1.
// With monTall 2 and scale 1.5 the height is 2 x 1.5 + 0.6 = 3.6. The cap bounds only this
// computed height: a larger fallback still wins.
float BossMonsterInfo::GetChatterHeadYOffset(float fallbackFromSO) const {
    float s = std::fabs(transform().localScale().y);
    if (s < 0.01f) s = 1.0f;
    const float h = std::min(monTall * s + 0.6f, HEAD_Y_HARD_CAP);
    return std::max(fallbackFromSO, h);
}

MainCenterUI* BossMonsterInfo::BossBar() {
    // Asked again on each call as long as the handle is empty, so a bar that appears later is
    // still found.
    if (!mainCenterUI) mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
    return mainCenterUI.get();
}

void BossMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                  rt::GameObject* /*obj*/, PlayerDamageElement element) {
    const PetManager* pets = petManager.get();
    const double bonus = pets ? static_cast<double>(pets->GetBossDamagePlusPer()) : 0.0;
    // A bonus of 0.2 turns 100 into 120. The way through double keeps the size of very large
    // damage but not its last digits.
    const rt::BigInt d = rt::BigInt::fromDouble(dam.toDouble() * (1.0 + bonus));
    // Stored before the model's step, because the bar may be drawn during it and ShowOnBossBar
    // reads this value.
    latestDamage = d;
    // Stays set until the next SetMonster: a single skill hit above 0 is enough for the death not
    // to count as a normal-attack kill.
    if (skill && d.sign() > 0) damagedBySkill = true;
    // The model adds the same bonus to monster types 100 to 199 itself.
    const bool modelAddsBonus = monType >= 100 && monType <= 199;
    const bool wasAlive = isAlive;
    // Cleared before the model's step, so that afterwards it tells whether SetHealthBar ran during
    // this very hit.
    barShownThisHit_ = false;
    MonsterInfo::TakenDamage(modelAddsBonus ? dam : d, direc, skill, false, nullptr, element);
    // The model shows the bar after a killing hit only for some boss types; every boss's bar
    // shows its killing hit.
    if (wasAlive && !isAlive && !barShownThisHit_) SetHealthBar();
}

rt::BigInt BossMonsterInfo::ApplyBleedDamageLimit(const rt::BigInt& damage) {
    rt::BigInt limited = MonsterInfo::ApplyBleedDamageLimit(damage);
    // A bleed hit can be cut down by the limit. The bar has to use the cut value, or it would show
    // more health lost than was taken.
    if (bleedInternalHit) latestDamage = limited;
    return limited;
}

void BossMonsterInfo::SetHealthBar() {
    barShownThisHit_ = true;
    ShowOnBossBar();
}

void BossMonsterInfo::ShowOnBossBar() {
    // Without damage there is no change to show, and a maximum of 0 would be a division by zero
    // below.
    if (latestDamage.sign() <= 0 || maxHP.sign() <= 0) return;
    MainCenterUI* bar = BossBar();
    if (!bar) return;
    const double max = maxHP.toDouble();
    const double cur = curHP.toDouble();
    // The two shares are the health now and the health before the hit. With a maximum of 1000, 300
    // left and a hit of 200, the bar gets 0.3 and 0.5.
    bar->SetBossHealthBar(static_cast<float>(cur / max), static_cast<float>((cur + latestDamage.toDouble()) / max),
                          &gameObject());
}

// ---------------------------------------------------------------------------------------------
// The tower lord's combat

void BossMonsterInfo::StartTowerLordCombat() {
    if (!isTowerLord) return;
    // A second start replaces the running routine, so the ticks never come doubled.
    stopRoutine("TowerLordCombatTickRoutine");
    startRoutine("TowerLordCombatTickRoutine", TowerLordCombatTickRoutine());
}

rt::Routine BossMonsterInfo::TowerLordCombatTickRoutine() {
    co_await rt::WaitForSeconds(kCombatTickFirstWait);
    int ticks = 0;
    if (!isAlive) co_return;
    while (true) {
        co_await rt::WaitForSeconds(rt::Random::range(kCombatTickMinWait, kCombatTickMaxWait));
        // The boss may have died during the wait, so life is checked again after it and before the
        // signal goes out.
        if (!isAlive) co_return;
        NpcChatterSignals::TowerLordCombatTick(monTower, difficultItem, gameObject().instanceId());
        ++ticks;
        if (!isAlive || ticks >= TOWER_LORD_COMBAT_TICK_MAX) co_return;
    }
}

// ---------------------------------------------------------------------------------------------
// Death

void BossMonsterInfo::DeadMonster() {
    // Only a boss still alive is counted, so a further call on a dead one adds nothing to its
    // defeat count.
    if (isAlive && isOtherBoss) {
        rt::SaveScope scope;
        CountUp(OtherDefeatKey(OtherBossNameNum()));
        MonsterManager::ClearActiveOtherBossNameNum();
    }
    MonsterInfo::DeadMonster();
}

// Called before the first wait of the death, so that the body lying there takes no more hits, does
// not slide on from its last push and is off the manager's list.
void BossMonsterInfo::StopBodyForDeath() {
    SetColliders(false);
    if (auto* body = gameObject().getComponent<rt::Rigidbody2D>()) body->setVelocity({});
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
}

void BossMonsterInfo::ShowDeathAndFreeFloor() {
    CreateScaledDeathEffect();
    if (rt::GameObject* effect = gameObject().find(kDeathEffectName)) effect->setActive(true);
    if (mAction) mAction->ForceSetAniDeath();
    if (clearCondition) {
        rt::SaveScope scope;
        // Cleared before the stage is told: should that call switch this object off, onDisable
        // finds the condition already given back and does not subtract it twice.
        clearCondition = false;
        if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
}

void BossMonsterInfo::SetOtherWorldBossName() {
    bossName = StageManager::StageText("OtherWorldBoss" + std::to_string(OtherBossNameNum()));
}

void BossMonsterInfo::OtherBossDeathMidStep(std::uint64_t id) {
    rt::SaveScope scope;
    CreateScaledDeathEffect();
    ActivateBossDeathEffect();
    if (isOtherBoss) NpcChatterSignals::OtherBossAuraUp(OtherBossNameNum(), difficultItem, id);
    if (mAction) mAction->ForceSetAniDeath();
    if (clearCondition) {
        clearCondition = false;
        if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    RecordKillCountOnce();
}

// The caller picks the title by a pointer to a TitleManager method, which is called with the
// boss's difficulty and only when isOtherBoss is set and a title manager exists.
void BossMonsterInfo::OtherBossDeathLastStep(void (TitleManager::*onDefeated)(int difficult)) {
    // Cleared before the manager is told, so that a switch-off caused by that call is not taken
    // for a death cut short.
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    {
        rt::SaveScope scope;
        if (isOtherBoss) {
            CountUp(OtherDefeatKey(OtherBossNameNum()));
            if (TitleManager* titles = TitleManager::Instance()) (titles->*onDefeated)(difficultItem);
        }
    }
    if (mAction) mAction->ForceSetAniDeath();
    EnvironmentSet::VibrateDevice(scene());
    if (mAction) mAction->DisableSkill();
}

// Unlike onDisable, this writes neither the kill count nor the clear record, and it ends the
// boss's skill. As it clears deathRoutineIng first, a base onDisable that runs after it returns
// early.
void BossMonsterInfo::FinishCutShortDeath() {
    deathRoutineIng = false;
    const bool ending = StageEnding();
    if (gameObject().activeInHierarchy() && !gameObject().destroyQueued()) {
        ActivateBossDeathEffect();
        if (mAction) mAction->ForceSetAniDeath();
    }
    if (clearCondition) {
        clearCondition = false;
        if (!ending)
            if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    if (!ending)
        if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    if (mAction) mAction->DisableSkill();
}

void BossMonsterInfo::RecordKillCountOnce() {
    if (killCountRecorded) return;
    // Latched before counting. The death routine and onDisable can both come here for one death,
    // and SetMonster opens the latch again.
    killCountRecorded = true;
    CountKill();
    rt::Log::info("[Boss] " + gameObject().name() + " is down: \"" + std::string(KilledMonsterKey) + "\" is " +
                  std::to_string(KilledMonsterTotal()));
}

void BossMonsterInfo::ActivateBossDeathEffect() {
    // The hook runs before the glow is switched on, and also when the root has no glow child.
    BeforeBossDeathEffectActive();
    if (rt::GameObject* effect = gameObject().find(kDeathEffectName)) effect->setActive(true);
}

rt::Routine BossMonsterInfo::DeathRoutine() {
    const std::uint64_t id = gameObject().instanceId();

    // At once.
    deathRoutineIng = true;
    StopDamageFlash();
    // Does its work only once the boss is dead, so isAlive has to be false before this routine
    // starts.
    if (mAction) mAction->SetAniDeath();
    // The same question is asked again after the wait, so the answer must hold for the whole
    // death: a change between would show the glow twice or not at all.
    if (BossDeathEffectStartsWithAnimation()) ActivateBossDeathEffect();
    if (isTowerLord) {
        NpcChatterSignals::TowerLordDefeated(monTower, difficultItem, id);
        MonsterManager::ClearActiveTowerLordIndex();
    }
    StopBodyForDeath();
    co_await rt::WaitForSeconds(kDeathStepWait);

    // One second after the death.
    {
        // Covers the writes of this step and closes before the next wait, so no scope is held
        // while the routine is suspended.
        rt::SaveScope scope;
        if (EffectManager* effects = effectManager.get()) {
            const rt::Vec2 at = transform().position();
            const float s = monTall * 0.55f;
            effects->CreateDeathBigMonEffect(at.x, at.y, 0.0f, s, s, s);
        }
        if (!BossDeathEffectStartsWithAnimation()) ActivateBossDeathEffect();
        if (isTowerLord) NpcChatterSignals::TowerLordAuraUp(monTower, difficultItem, id);
        // Does nothing if "DeathAni" already plays; it catches a boss whose "Death" trigger has
        // not brought it there.
        if (mAction) mAction->ForceSetAniDeath();
        if (clearCondition) {
            clearCondition = false;
            if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
        }
        RecordKillCountOnce();

        TitleManager* titles = TitleManager::Instance();
        if (isTowerLord) {
            CountUp(TowerDefeatKey(monTower));
            if (titles) {
                // Difficulties from 6 up raise the demon boss title besides the general one. They
                // have no text in ClearToastKey, so no clear is announced for them.
                if (difficultItem > 5) titles->OnDemonBossDefeated(monTower, difficultItem);
                titles->OnTowerBossDefeatedAny();
            }
        } else if (titles && !rt::SecurePrefs::getBool("Tt_FirstGate", false)) {
            // Reached by a boss that is not a tower lord, and only until "Tt_FirstGate" is stored
            // as true.
            titles->OnFirstGateDefeated();
        }
        // Measured from SetMonster up to this step, so the wait after the death is part of it: set
        // up at 100, dead at 160, one second waited gives 61.
        if (bossEngagementStartTime >= 0.0f && titles) titles->OnBossDefeatedTimed(rt::Time::time() - bossEngagementStartTime);
        bossEngagementStartTime = kNoEngagement;
        if (titles) {
            if (damagedBySkill) {
                // A negative index means no element is known, and then no element title is raised,
                // though the kill still is not a normal-attack one.
                if (SkillManager::LastSkillElementIndex >= 0) titles->OnBossKilledByElement(SkillManager::LastSkillElementIndex);
            } else {
                titles->OnNormalAttackBossKill();
            }
            if (const PlayerInfo* player = pInfo.get(); player && !player->GetTookDamageThisStage())
                titles->OnNoDamageClear();
            titles->OnAnyBossKilled();
            // monTower counts from 0, so the last tower is towerNum - 1: with 10 towers, only
            // monTower 9 clears the difficulty.
            if (isTowerLord && monTower + 1 == StageManager::towerNum) titles->OnDifficultyCleared(difficultItem);
        }
        TutorialManager::Raise(TutorialEvent::BossDefeated);
        NpcChatterSignals::StrongMonsterKilled();
        if (rt::SecurePrefs::getInt(GetBossItemKey, 0) == 0) TutorialManager::Raise(TutorialEvent::BossDefeatedNoLegend);
    }
    co_await rt::WaitForSeconds(kDeathStepWait);

    // Two seconds after the death.
    deathRoutineIng = false;
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    if (mAction) mAction->ForceSetAniDeath();
    int announce = -1;
    {
        rt::SaveScope scope;
        // Stored before the announcement's waits, so a boss switched off during them loses toasts
        // but not the record.
        announce = UpdateClearRecord();
    }
    if (announce >= 0) co_await AnnounceClearRoutine(announce);
    EnvironmentSet::VibrateDevice(scene());
}

// Gives the difficulty to announce, or -1 for nothing. Only a tower lord outside the other world
// gets as far as the record.
int BossMonsterInfo::UpdateClearRecord() {
    const StageManager* stage = stageManager.get();
    if (!stage || stage->nowStatusInOtherWorld || OtherBossNameNum() >= 0 || !isTowerLord) return -1;
    // One number orders all clears by difficulty first and tower second. With 10 towers, tower
    // index 3 on difficulty 2 gives 3 + 10 x 2 = 23, above everything on difficulty 1. The stored
    // value therefore only rises, and an equal or earlier clear changes nothing.
    const int b = monTower + StageManager::towerNum * difficultItem;
    // The first tower lord's value is 0: an absent key takes it too, so that it is ever stored.
    if (rt::SecurePrefs::hasKey(LastClearTowerBossKey) && rt::SecurePrefs::getInt(LastClearTowerBossKey, 0) >= b)
        return -1;
    rt::SecurePrefs::setInt(LastClearTowerBossKey, b);
    // The new record is already stored at this point; what is decided here is only whether it is
    // also announced, which takes the last tower and a difficulty with a text.
    if (monTower + 1 != StageManager::towerNum || !ClearToastKey(difficultItem)) return -1;
    return difficultItem;
}

rt::Routine BossMonsterInfo::AnnounceClearRoutine(int difficult) {
    Toast("ClearAllBoss");
    co_await rt::WaitForSeconds(kAnnounceWait);
    // Difficulty 2 has one step more, with its own wait, so its last toast comes after two waits
    // instead of one.
    if (difficult == 2) {
        BuySkeletonKnight();
        co_await rt::WaitForSeconds(kAnnounceWait);
    }
    Toast(ClearToastKey(difficult));
}

// The short form for a death cut short: no "ClearAllBoss" toast, and the difficulty's own toast
// comes before BuySkeletonKnight instead of after it.
void BossMonsterInfo::AnnounceClearAtOnce(int difficult) {
    Toast(ClearToastKey(difficult));
    if (difficult == 2) BuySkeletonKnight();
}

void BossMonsterInfo::Toast(const char* stageKey) {
    if (!stageKey) return;
    // Looked up on first use and kept. Without a popup in the scene the toast is dropped and the
    // death goes on.
    if (!messagePopupUI) messagePopupUI = rt::findComponent<MessagePopupUI>(scene(), "GameManager");
    if (MessagePopupUI* popup = messagePopupUI.get()) popup->SetMessagePopup(StageManager::StageText(stageKey), 1);
}

void BossMonsterInfo::BuySkeletonKnight() {
    if (!inAppPurchaseManager) inAppPurchaseManager = rt::findComponent<InAppPurchaseManager>(scene(), "GameManager");
    if (InAppPurchaseManager* shop = inAppPurchaseManager.get()) shop->BuySkeletonKnight();
}

}  // namespace game
