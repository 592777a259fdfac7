/*
 * Drives the dragon's fight as coroutines on one timer loop. CheckPattern calls DecideOnce on each
 * tick, which starts either a phase entry or a spell routine by name. The routines share a few
 * flags: skillOn and changePhasing keep a second pattern from starting, saveNowPhase holds the
 * phase whose entry has finished, and delayCnt paces the spells. Hazards come from pools filled in
 * awake, where an inactive object counts as free, and onEnable reads the room bounds that random
 * placement relies on. A pattern has to clear its flag at the end, or the loop starts nothing
 * more.
 */
#include "otherworld/darkdragon/dark_dragon_monster_action.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "monsters/monster_attack.h"
#include "monsters/monster_manager.h"
#include "otherworld/darkdragon/dark_dragon_monster_info.h"
#include "otherworld/darkdragon/dragon_crystal.h"
#include "otherworld/darkdragon/dragon_hazards.h"
#include "otherworld/darklord/dark_rune.h"
#include "otherworld/other_world_boss_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// Child paths looked up from the dragon's root; a path that finds nothing is skipped by
// ShowLights, so renaming a node loses its light without any error.
constexpr const char* kLightPaths[] = {"body/Img/Body1/Face/EyeOn/PlusLight", "body/Img/Body1/Chin/Magic/PlusLight",
                                       "body/Img/Body1/Left/Hand/Arm/HandMagic0/PlusLight",
                                       "body/Img/Body1/Right/Hand/Arm/HandMagic0/PlusLight"};
// OpenSpell resets every name listed here before setting its own, so a trigger added for a new
// spell belongs in this list too.
constexpr const char* kTriggers[] = {"Idle", "Hit", "Summon", "HandUpAndDown1", "HandUpAndDown2", "HandShock",
                                     "Shout", "TwoHandShake", "Phase1"};

// An integer draw lo..hi, both ends included.
int Draw(int lo, int hi) { return rt::Random::range(lo, hi + 1); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables

const char* DarkDragonMonsterAction::ChooseSpell(int phase, int c) {
    // The first matching bound wins, so the tests must stay in ascending order. Out of 100 draws,
    // phase 0 gives 30 summons, 25 swords, 20 hand shocks and 25 shouts; phase 1 gives 25, 30, 20
    // and 17, plus 8 quakes.
    if (c <= 24) return kSummon;
    if (c <= 29) return phase >= 1 ? kSwords : kSummon;
    if (c <= 54) return kSwords;
    if (c <= 74) return kHandShock;
    if (c <= 91) return kShout;
    return phase >= 1 ? kQuakes : kShout;
}

// b takes a third of the cases before the seals are looked at. With no seal on the player, phase 0
// gives type 2 in 1/3 + 2/3 x 1/2 = 2/3 of the casts and type 1 in the rest, while phase 1 gives
// types 1, 2 and 3 a third each. A single active seal fixes the type for b of 1 or 2.
int DarkDragonMonsterAction::CrystalType(int phase, int b, bool skillSealed, bool potionSealed,
                                         const std::function<int(int, int)>& draw) {
    if (b == 0) return phase >= 1 ? 3 : 2;
    if (!skillSealed && !potionSealed) return draw(1, 2);
    if (skillSealed && !potionSealed) return 1;
    if (!skillSealed && potionSealed) return 2;
    return phase >= 1 ? draw(1, 3) : draw(1, 2);
}

// ---------------------------------------------------------------------------------------------
// Creation, enabling, clean-up

void DarkDragonMonsterAction::awake() {
    BossMonsterAction::awake();
    darkDragonMonsterInfo = getComponent<DarkDragonMonsterInfo>();
    rt::GameObject& self = gameObject();
    skillOnEffect = self.find("SkillOnEffect");
    shoutEffect = self.find("ShoutEffect");
    summonHowlEffect = self.find("SummonHowlEffect");
    phaseEffectObj = self.find("PhaseEffect");
    shakeObj = self.find("ShakeEffect");
    howlSound = rt::findComponent<rt::AudioSource>(self, "HowlSound");
    shoutSound = rt::findComponent<rt::AudioSource>(self, "ShoutSound");
    handShockSound = rt::findComponent<rt::AudioSource>(self, "HandShockSound");
    handDownSound = rt::findComponent<rt::AudioSource>(self, "HandDownSound");
    shakeSound = rt::findComponent<rt::AudioSource>(self, "ShakeSound");
    monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");

    // The templates must be registered before the fills below, which instantiate them by path.
    RegisterDarkDragonTemplate();
    auto fill = [this](std::vector<rt::Ref<rt::GameObject>>& pool, std::string_view path, int n) {
        pool.clear();
        pool.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            rt::GameObject* obj = scene().instantiate(path);
            // A template that cannot be made leaves its pool short or empty; FirstFree then
            // returns nullptr and the patterns go on without that hazard.
            if (!obj) break;
            obj->setActive(false);
            pool.emplace_back(obj);
        }
    };
    fill(summonEffect, kSummonEffectPath, summonEffectNum);
    fill(deathRuneObj, kDeathRunePath, deathRuneNum);
    fill(dragonCrystal0Obj, DragonCrystalInfo::kTemplate0, dragonCrystal0Num);
    fill(dragonCrystal1Obj, DragonCrystalInfo::kTemplate1, dragonCrystal1Num);
    fill(dropDragonSwordLineObj, DropDragonSwordLineScript::kTemplatePath, dropDragonSwordLineNum);
    fill(dropBigDragonSwordObj, DropBigDragonSword::kTemplatePath, dropBigDragonSwordNum);
    // The shout stays outside the dragon's hierarchy: a flip of the dragon must not turn it.
    if (rt::GameObject* shout = scene().instantiate(DarkDragonShout::kTemplatePath)) {
        shout->setActive(false);
        shoutAttackObj = shout;
    }
    if (rt::GameObject* phase = phaseEffectObj.get())
        if (auto* box = phase->getComponent<MonsterAttack>()) box->SetMonsterInfo(darkDragonMonsterInfo);
}

void DarkDragonMonsterAction::onEnable() {
    if (rt::GameObject* hit = gameObject().find(MonsterInfo::kHitBoxName)) {
        // DisableSkill also switches the hit box back on; the shout is moved to it here and again
        // at each cast.
        if (!hit->activeSelf()) hit->setActive(true);
        if (rt::GameObject* shout = shoutAttackObj.get()) shout->transform().setPosition(hit->transform().position());
    }
    ShowLights(false);
    // The summons, runes, crystals and big swords draw their positions from these bounds. They are
    // read on each enabling, so a dragon placed in another room must have its room set before it
    // is enabled.
    if (monsterManager && darkDragonMonsterInfo) {
        const rt::Vec2i room = darkDragonMonsterInfo->GetRoom();
        minPos = monsterManager->GetRoomMinPos(room);
        maxPos = monsterManager->GetRoomMaxPos(room);
    }
}

// The pooled objects were instantiated in the scene by awake, so they are destroyed here
// explicitly along with the dragon.
void DarkDragonMonsterAction::onDestroy() {
    auto drop = [this](std::vector<rt::Ref<rt::GameObject>>& pool) { DestroyPool(scene(), pool); };
    drop(summonEffect);
    drop(deathRuneObj);
    drop(dragonCrystal0Obj);
    drop(dragonCrystal1Obj);
    drop(dropDragonSwordLineObj);
    drop(dropBigDragonSwordObj);
    if (rt::GameObject* shout = shoutAttackObj.get()) scene().destroy(shout);
    shoutAttackObj = nullptr;
}

// Clears the hazards from the field but leaves skillOn, changePhasing and delayCnt alone;
// SetStartPhase resets the first two.
void DarkDragonMonsterAction::DisableSkill() {
    const auto off = HidePool;
    off(summonEffect);
    off(deathRuneObj);
    // Crystals switched off here keep their seals: the next stage change lifts them.
    off(dragonCrystal0Obj);
    off(dragonCrystal1Obj);
    off(dropDragonSwordLineObj);
    off(dropBigDragonSwordObj);
    Hide(shakeObj);
    Hide(shoutAttackObj);
    if (mAttack) mAttack->UnsetAttack();
    if (rt::GameObject* hit = gameObject().find(MonsterInfo::kHitBoxName); hit && !hit->activeSelf()) hit->setActive(true);
}

void DarkDragonMonsterAction::Flip(bool bLeft) {
    if (!thisTf) return;
    rt::Vec2 s = thisTf->localScale();
    // A positive x scale stands for facing left. With scale 1, Flip(true) returns here and
    // Flip(false) goes on to make it -1.
    if (bLeft == (s.x > 0.0f)) return;
    s.x = -s.x;
    thisTf->setLocalScale(s);
    rt::GameObject* bar = darkDragonMonsterInfo ? darkDragonMonsterInfo->healthBar.get() : nullptr;
    if (!bar) return;
    rt::Transform& tf = bar->transform();
    rt::Vec2 bs = tf.localScale();
    rt::Vec2 p = tf.localPosition();
    // The bar's signs are set outright instead of toggled, so the result does not depend on its
    // earlier state. Under a parent with negative x scale, a negative bar scale cancels the
    // mirroring and a positive x offset lands on the same side as before.
    if (bLeft) {
        if (bs.x < 0.0f) bs.x = -bs.x;
        if (p.x > 0.0f) p.x = -p.x;
    } else {
        if (bs.x > 0.0f) bs.x = -bs.x;
        if (p.x < 0.0f) p.x = -p.x;
    }
    tf.setLocalScale(bs);
    tf.setLocalPosition(p);
}

void DarkDragonMonsterAction::SetKneel() {
    if (rt::GameObject* low = gameObject().find("body/Img/Body1/LowBody")) low->setActive(false);
    if (rt::GameObject* kneel = gameObject().find("body/Img/Body1/Kneel")) kneel->setActive(true);
}

void DarkDragonMonsterAction::SetCloseEyes() {
    if (rt::GameObject* eyes = gameObject().find("body/Img/Body1/Head1/Head/CloseEyes")) eyes->setActive(true);
}

// With saveNowPhase at -1, below both phases, the next check takes the entry branch and plays a
// phase entry before any spell.
void DarkDragonMonsterAction::SetStartPhase() {
    changePhasing = false;
    attackOn = false;
    pushed = false;
    skillOn = false;
    saveNowPhase = -1;
}

// ---------------------------------------------------------------------------------------------
// Helpers

rt::GameObject* DarkDragonMonsterAction::FirstFree(const std::vector<rt::Ref<rt::GameObject>>& pool) {
    for (const auto& r : pool)
        if (rt::GameObject* obj = r.get(); obj && !obj->activeSelf()) return obj;
    return nullptr;
}

// An object that is still shown is switched off first so that switching it on counts as a fresh
// enabling; setting it active twice would change nothing.
void DarkDragonMonsterAction::Restart(const rt::Ref<rt::GameObject>& obj) {
    if (rt::GameObject* o = obj.get()) {
        if (o->activeSelf()) o->setActive(false);
        o->setActive(true);
    }
}

void DarkDragonMonsterAction::Hide(const rt::Ref<rt::GameObject>& obj) { HideIfShown(obj); }

void DarkDragonMonsterAction::Play(rt::AudioSource* sound) {
    if (sound) sound->play();
}

// Without monster info the power is 0, and the hazards are armed with zero damage. The value
// passes through a double, so very large powers keep roughly 15 to 17 significant digits.
double DarkDragonMonsterAction::Power() const { return mInfo ? mInfo->GetAmountPower().toDouble() : 0.0; }

// Without a player the dragon's own position stands in, which makes the distance in DecideOnce 0
// and so within range.
rt::Vec2 DarkDragonMonsterAction::PlayerPosition() const {
    if (rt::GameObject* p = pPivotTf.get()) return p->transform().position();
    return thisTf ? thisTf->position() : rt::Vec2{};
}

void DarkDragonMonsterAction::ShowLights(bool on) {
    for (const char* path : kLightPaths)
        if (rt::GameObject* light = gameObject().find(path); light && light->activeSelf() != on) light->setActive(on);
}

// Every spell pattern calls this first. From here until the pattern sets skillOn to false,
// DecideOnce starts neither a spell nor a phase entry.
void DarkDragonMonsterAction::OpenSpell(const char* trigger) {
    skillOn = true;
    SetSuperArmour(true);
    if (ani) {
        // A trigger that no transition consumed stays set in an animator and could fire late, in
        // the middle of this spell.
        for (const char* t : kTriggers) ani->resetTrigger(t);
        ani->setTrigger(trigger);
    }
    Restart(skillOnEffect);
}

void DarkDragonMonsterAction::Flash(rt::Vec2 at) {
    if (rt::GameObject* flash = FirstFree(summonEffect)) {
        flash->transform().setPosition(at);
        flash->setActive(true);
    }
}

void DarkDragonMonsterAction::StartByName(const char* name) {
    using Make = rt::Routine (DarkDragonMonsterAction::*)();
    struct Entry {
        const char* name;
        Make make;
    };
    // Each name is both the lookup key and the name handed to startRoutine. A pattern that
    // ChooseSpell can return needs an entry here: an unlisted name starts nothing, yet DecideOnce
    // would still report it as started.
    static constexpr Entry kRoutines[] = {
        {kPhaseZero, &DarkDragonMonsterAction::PhaseZeroPattern},
        {kPhaseOne, &DarkDragonMonsterAction::PhaseOnePattern},
        {kSummon, &DarkDragonMonsterAction::SummonMonstersPattern},
        {kSwords, &DarkDragonMonsterAction::DropDragonSwordLinePatern},
        {kHandShock, &DarkDragonMonsterAction::SummonDragonCrystalPattern},
        {kShout, &DarkDragonMonsterAction::ShoutPatern},
        {kQuakes, &DarkDragonMonsterAction::ThreeShakeFloorPatern},
        {kSummonOne, &DarkDragonMonsterAction::SummonMonsters},
        {kRuneOne, &DarkDragonMonsterAction::SummonDeathRune},
    };
    for (const Entry& e : kRoutines) {
        // Compares the text and not the pointers, so an equal name from elsewhere matches as well.
        if (std::string_view(e.name) != name) continue;
        startRoutine(e.name, (this->*e.make)());
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The check

rt::Routine DarkDragonMonsterAction::CheckPattern() {
    patternOn = true;
    // Gives the rest of the object's set-up one frame before the first decision.
    co_await rt::NextFrame{};
    while (true) {
        DecideOnce();
        co_await rt::WaitForSeconds(darkDragonPhase < 1 ? 0.38f : 0.30f);
    }
}

// The phase is refreshed on each pass, even while a spell runs, so a pattern that reads
// darkDragonPhase after a wait may see a newer phase than the one it was started in.
const char* DarkDragonMonsterAction::DecideOnce() {
    if (darkDragonMonsterInfo) darkDragonPhase = darkDragonMonsterInfo->GetNowPhase();
    // Equal values mean that the entry of the current phase has finished; spells are drawn in this
    // branch alone.
    if (darkDragonPhase == saveNowPhase) {
        if (!mInfo || !mInfo->isAlive || attackOn || pushed || skillOn) return nullptr;
        rt::Vec2 target;
        if (!TargetPosition(target)) target = PlayerPosition();
        const float r = rt::Vec2::distance(thisTf->position(), target);
        dist = r;
        if (r >= kMaxPatternDistance || delayCnt < 3) return nullptr;
        // The first draw passes 4 times in 10. From delayCnt 10 on, a failed draw gets a second
        // one that passes 8 times in 10, which makes 0.4 + 0.6 x 0.8 = 0.88 per check.
        bool start = rt::Random::range(0, 10) < 4;
        if (!start && delayCnt >= 10) start = rt::Random::range(0, 10) <= 7;
        if (!start) return nullptr;
        const char* pick = ChooseSpell(darkDragonPhase, Draw(0, 99));
        StartByName(pick);
        return pick;
    }
    // The comparison with saveNowPhase lets entries run upwards only: after phase 1 is recorded, a
    // phase of 0 starts nothing until saveNowPhase is reset.
    if (attackOn || pushed || skillOn || changePhasing || saveNowPhase >= darkDragonPhase) return nullptr;
    const char* entry = darkDragonPhase <= 0 ? kPhaseZero : kPhaseOne;
    StartByName(entry);
    return entry;
}

rt::Routine DarkDragonMonsterAction::MoveToPlayer() {
    moveOn = false;
    co_return;
}

rt::Routine DarkDragonMonsterAction::AttackToPlayer() { co_return; }

// Starts the timed swing and returns at once; the box is switched on and off inside the routine.
void DarkDragonMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine DarkDragonMonsterAction::AttackBoxRoutine() {
    Play(attackSound);
    if (attackPS) attackPS->play();
    for (int i = 0; i < 5; ++i) {
        if (rig) rig->addForce(attackVec * (mulMoveSpeed * mulMoveMass * 950.0f));
        // The box goes live on the fourth push, about 0.06 s in, and stays live for 0.02 + 0.02 +
        // 0.15 = 0.19 s.
        if (i == 3 && mAttack) {
            mAttack->SetAttack();
            mAttack->SetAttackDirec(attackVec * 4000.0f);
        }
        co_await rt::WaitForSeconds(0.02f);
    }
    co_await rt::WaitForSeconds(0.15f);
    if (mAttack) mAttack->UnsetAttack();
}

// ---------------------------------------------------------------------------------------------
// Phase entries

rt::Routine DarkDragonMonsterAction::PhaseZeroPattern() {
    // The phase is remembered at the start and recorded at the end. Should it rise during the
    // wait, the recorded value is still the old one and the next check plays the newer entry.
    const int phase = darkDragonPhase;
    changePhasing = true;
    SetSuperArmour(true);
    co_await rt::WaitForSeconds(1.0f);
    // No wait lies between clearing this flag and recording the phase, so the check cannot slip in
    // and start the same entry again.
    changePhasing = false;
    SetSuperArmour(false);
    saveNowPhase = phase;
}

rt::Routine DarkDragonMonsterAction::PhaseOnePattern() {
    const int phase = darkDragonPhase;
    // While this flag is set, DarkDragonMonsterInfo::TakenDamage turns each hit into a zero, and
    // DecideOnce starts no other entry.
    changePhasing = true;
    SetSuperArmour(true);
    if (ani) ani->setTrigger("Phase1");
    ShowLights(true);
    co_await rt::WaitForSeconds(1.5f);
    Restart(phaseEffectObj);
    MonsterAttack* burst = nullptr;
    if (rt::GameObject* fx = phaseEffectObj.get()) {
        burst = fx->getComponent<MonsterAttack>();
        if (burst) burst->SetMonsterInfo(darkDragonMonsterInfo);
        if (auto* ps = fx->getComponent<rt::ParticleSystem2D>()) ps->play();
    }
    co_await rt::WaitForSeconds(0.4f);
    // The burst is visible for 0.4 s before its box turns live, and the box hits for 0.2 s.
    if (burst) burst->SetAttack();
    co_await rt::WaitForSeconds(0.2f);
    if (burst) burst->UnsetAttack();
    co_await rt::WaitForSeconds(1.0f);
    SetSuperArmour(false);
    changePhasing = false;
    saveNowPhase = phase;
    // Spells need delayCnt of at least 3, so the count must rise once more before the first spell
    // of this phase. The flags are already clear, so the last 0.5 s run alongside the check and
    // serve just to let the effect fade.
    delayCnt = 2;
    co_await rt::WaitForSeconds(0.5f);
    Hide(phaseEffectObj);
}

// ---------------------------------------------------------------------------------------------
// Summons

rt::Routine DarkDragonMonsterAction::SummonMonstersPattern() {
    OpenSpell("Summon");
    co_await rt::WaitForSeconds(2.15f);
    Play(howlSound);
    Restart(summonHowlEffect);
    co_await rt::WaitForSeconds(0.15f);
    // Read after 2.3 s of casting: if health falls below half in that time, the larger phase 1
    // wave can come from a cast begun in phase 0.
    const bool one = darkDragonPhase >= 1;
    const int count = one ? 20 : 12;
    const float gap = one ? 0.07f : 0.1f;
    // Twelve summons with 11 gaps of 0.1 s take 1.1 s; twenty with 19 gaps of 0.07 s take 1.33 s.
    // Each runs as its own routine for 0.2 s, so several overlap.
    for (int i = 0; i < count; ++i) {
        if (i > 0) co_await rt::WaitForSeconds(gap);
        StartByName(kSummonOne);
    }
    co_await rt::WaitForSeconds(0.6f);
    // Super armour ends before skillOn does, which leaves a short opening in which the dragon is
    // unarmoured and cannot yet cast. The other spells close the same way. Unlike them, this one
    // leaves delayCnt as it stands.
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.5f);
    skillOn = false;
}

rt::Routine DarkDragonMonsterAction::SummonMonsters() {
    // The point is chosen once and used for both the flash and the monster, so the flash announces
    // the exact spot 0.2 s ahead.
    const rt::Vec2 at{rt::Random::range(minPos.x + 4.0f, maxPos.x - 3.0f), rt::Random::range(minPos.y, maxPos.y)};
    Flash(at);
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseStoneSummonSound(0.25f);
    co_await rt::WaitForSeconds(0.2f);
    MonsterManager* manager = monsterManager;
    if (!manager || !mInfo) co_return;
    const bool special = rt::Random::range(0, 2) == 1;
    if (special) manager->CreateSpecialMonster(mInfo->GetRoom(), at, false);
    else manager->CreateNormalMonster(mInfo->GetRoom(), at, false);
}

// ---------------------------------------------------------------------------------------------
// Swords

void DarkDragonMonsterAction::PlaceSwordRows(int count, double factor) {
    dropDragonSettedLine.fill(false);
    const rt::BigInt damage = rt::BigInt::fromDouble(Power() * factor);
    int chosen = 0;
    for (int row = 0; chosen < count; row = (row + 1) % 5) {
        const auto k = static_cast<std::size_t>(row);
        // The walk circles over rows 0 to 4 and takes an unchosen row half the time. With count 3,
        // taking rows 1 and 3 on the first round and row 0 on the second gives rows 0, 1 and 3.
        if (dropDragonSettedLine[k] || rt::Random::range(0, 2) != 0) continue;
        dropDragonSettedLine[k] = true;
        ++chosen;
        rt::GameObject* line = FirstFree(dropDragonSwordLineObj);
        // The row already counts as chosen, so an empty pool makes the volley thinner but cannot
        // keep the loop going.
        if (!line) continue;
        line->transform().setPosition(kLinePos[k]);
        line->setActive(true);
        if (auto* script = line->getComponent<DropDragonSwordLineScript>()) script->SetAttack(damage, row);
    }
}

bool DarkDragonMonsterAction::PlaceBigSword(double factor) {
    const rt::Vec2 p = PlayerPosition();
    rt::Vec2 target{p.x + rt::Random::range(-2.0f, 2.0f), p.y + rt::Random::range(-2.0f, 2.0f)};
    // The inner max keeps the upper bound from falling below the lower one in a room under 2 units
    // wide, where std::clamp would be undefined. A player at x = minPos.x with an offset of -2
    // gives a target of minPos.x + 1.
    target.x = std::clamp(target.x, minPos.x + 1.0f, std::max(minPos.x + 1.0f, maxPos.x - 1.0f));
    target.y = std::clamp(target.y, minPos.y + 1.0f, std::max(minPos.y + 1.0f, maxPos.y - 1.0f));
    // A target above the middle row gets -1, one on it or below gets 1: y = 12 gives -1, y = 9.5
    // gives 1.
    const int upDragon = target.y > kMiddleRowY ? -1 : 1;
    rt::GameObject* sword = FirstFree(dropBigDragonSwordObj);
    if (!sword) return false;
    sword->setActive(true);
    if (auto* script = sword->getComponent<DropBigDragonSword>())
        script->SetAttack(target, rt::BigInt::fromDouble(Power() * factor), upDragon);
    return true;
}

rt::Routine DarkDragonMonsterAction::DropDragonSwordLinePatern() {
    if (darkDragonPhase < 1) {
        OpenSpell("HandUpAndDown1");
        if (Draw(0, 99) <= 69) {
            co_await rt::WaitForSeconds(1.8f);
            int rows = Draw(3, 4);
            // Lifts a third of the threes to four, so four rows fall in 1/2 + 1/2 x 1/3 = 2/3 of
            // these casts.
            if (rows == 3 && Draw(0, 2) == 1) rows = 4;
            PlaceSwordRows(rows, 1.2);
            co_await rt::WaitForSeconds(0.5f);
            Play(handDownSound);
            co_await rt::WaitForSeconds(1.5f);
        } else {
            co_await rt::WaitForSeconds(1.7f);
            PlaceBigSword(2.75);
            co_await rt::WaitForSeconds(0.8f);
            Play(handDownSound);
            co_await rt::WaitForSeconds(1.2f);
        }
    } else {
        OpenSpell("HandUpAndDown2");
        if (Draw(0, 99) <= 64) {
            co_await rt::WaitForSeconds(1.9f);
            // Three volleys of four rows use 12 row objects, the full size of the pool, so the
            // volleys find a free one even if earlier rows are still shown.
            for (int v = 0; v < 3; ++v) {
                PlaceSwordRows(4, 1.1);
                co_await rt::WaitForSeconds(0.5f);
                Play(handDownSound);
                co_await rt::WaitForSeconds(1.5f);
            }
        } else {
            co_await rt::WaitForSeconds(1.8f);
            for (int v = 0; v < 3; ++v) {
                PlaceBigSword(2.75);
                co_await rt::WaitForSeconds(0.8f);
                Play(handDownSound);
                co_await rt::WaitForSeconds(1.2f);
            }
        }
    }
    // The count has to climb back to 3 before another spell can be drawn.
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.5f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// Hand shock: a crystal or a rain of runes

void DarkDragonMonsterAction::SetSummonDragonCrystal(int type, rt::Vec2 position) {
    rt::GameObject* crystal = nullptr;
    float volume = 0.5f;
    // Types 1 and 2 share one pool; anything from 3 up is treated as type 3 and uses the other,
    // smaller pool.
    if (type < 3) {
        crystal = FirstFree(dragonCrystal0Obj);
    } else {
        type = 3;
        volume = 0.55f;
        crystal = FirstFree(dragonCrystal1Obj);
    }
    // With no free crystal nothing happens, not even the sound, although the caller has already
    // stored the type in lastCrystalType.
    if (!crystal) return;
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseStoneSummonSound(volume);
    crystal->transform().setPosition(position);
    crystal->setActive(true);
    if (auto* info = crystal->getComponent<DragonCrystalInfo>()) {
        if (mInfo) info->SetRoom(mInfo->GetRoom().x, mInfo->GetRoom().y);
        info->SetSealMonster(type);
    }
}

void DarkDragonMonsterAction::SetDeathRune(rt::Vec2 position) {
    rt::GameObject* rune = FirstFree(deathRuneObj);
    if (!rune) return;
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseStoneSummonSound(0.25f);
    rune->transform().setPosition(position);
    // The rune is positioned while still inactive, then shown, and armed last, with ten times the
    // dragon's power on its OnEffect child.
    rune->setActive(true);
    if (auto* info = rune->getComponent<DarkRuneInfo>()) info->SetMonster(false, false);
    if (rt::GameObject* on = rune->find("OnEffect"))
        if (auto* behaviour = on->getComponent<DarkRuneAction>()) behaviour->SetAttack(rt::BigInt::fromDouble(Power() * 10.0));
}

// The flash marks the spot for 0.4 s before the rune appears there.
rt::Routine DarkDragonMonsterAction::SummonDeathRune() {
    const rt::Vec2 at{rt::Random::range(minPos.x + 3.0f, maxPos.x - 1.0f), rt::Random::range(minPos.y, maxPos.y)};
    Flash(at);
    co_await rt::WaitForSeconds(0.4f);
    SetDeathRune(at);
}

rt::Routine DarkDragonMonsterAction::SummonDragonCrystalPattern() {
    OpenSpell("HandShock");
    co_await rt::WaitForSeconds(2.5f);
    Play(handShockSound);
    const bool one = darkDragonPhase >= 1;
    // A crystal comes in 70 of 100 casts in phase 1 and 45 in phase 0; the remaining casts rain
    // runes.
    if (Draw(0, 99) < (one ? 70 : 45)) {
        const rt::Vec2 at{rt::Random::range(minPos.x + 7.0f, maxPos.x - 5.0f), rt::Random::range(minPos.y, maxPos.y)};
        const int b = Draw(0, 2);
        const PlayerInfo* player = pInfo.get();
        // Without a player both seals count as absent, and the type is then drawn freely.
        const bool skills = player && player->GetSealStatus(1);
        const bool potions = player && player->GetSealStatus(2);
        lastCrystalType = CrystalType(darkDragonPhase, b, skills, potions, Draw);
        SetSummonDragonCrystal(lastCrystalType, at);
        co_await rt::WaitForSeconds(1.4f);
    } else {
        lastCrystalType = -1;
        const int runes = one ? 16 : 12;
        // Sixteen runes take 15 x 0.05 = 0.75 s to start and twelve take 0.55 s. The wait after
        // the loop is at least 0.4 s, the delay of one rune, so the last one has time to appear.
        for (int i = 0; i < runes; ++i) {
            if (i > 0) co_await rt::WaitForSeconds(0.05f);
            StartByName(kRuneOne);
        }
        co_await rt::WaitForSeconds(one ? 0.4f : 0.65f);
    }
    // Two casts in three in phase 1, and one in three in phase 0, draw a count of 2 to 9; the
    // others get 0. A count of 3 or more allows a new spell at the first successful check, so hand
    // shocks can be followed quickly.
    delayCnt = Draw(0, 2) < (one ? 2 : 1) ? Draw(2, 9) : 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(1.0f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// Shout and quakes

rt::Routine DarkDragonMonsterAction::ShoutPatern() {
    OpenSpell("Shout");
    co_await rt::WaitForSeconds(1.65f);
    Play(shoutSound);
    Restart(shoutEffect);
    co_await rt::WaitForSeconds(0.15f);
    if (rt::GameObject* shout = shoutAttackObj.get()) {
        // The shout does not move with the dragon, so it is brought to the hit box for each cast,
        // before it is shown.
        if (rt::GameObject* hit = gameObject().find(MonsterInfo::kHitBoxName)) shout->transform().setPosition(hit->transform().position());
        shout->setActive(true);
        if (auto* script = shout->getComponent<DarkDragonShout>()) script->SetAttack(rt::BigInt::fromDouble(Power() * 2.0));
    }
    co_await rt::WaitForSeconds(2.0f);
    Hide(shoutEffect);
    co_await rt::WaitForSeconds(0.5f);
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.6f);
    skillOn = false;
}

rt::Routine DarkDragonMonsterAction::ThreeShakeFloorPatern() {
    OpenSpell("TwoHandShake");
    co_await rt::WaitForSeconds(2.4f);
    for (int i = 0; i < 3; ++i) {
        // One shared object serves all three quakes, so it is restarted and armed anew each time,
        // 1.04 s apart.
        Restart(shakeObj);
        if (rt::GameObject* shake = shakeObj.get())
            if (auto* quake = shake->getComponent<DarkDragonShakeFloor>()) quake->SetAttack(rt::BigInt::fromDouble(Power() * 1.6));
        Play(shakeSound);
        co_await rt::WaitForSeconds(1.04f);
    }
    Hide(shakeObj);
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.7f);
    skillOn = false;
}

}  // namespace game
