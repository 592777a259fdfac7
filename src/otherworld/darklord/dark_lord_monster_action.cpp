/*
 * Decides what the dark lord does and plays its walk, swing, dodge and phase changes as timed
 * routines. CheckPattern ticks DecideOnce, which compares the current phase with the last one
 * played, then picks by distance band, dice and the counter delayCnt, and hands a routine name to
 * StartByName. The running routines report back through flags such as attackOn, pushed, dodgeOn
 * and changePhasing, which the next tick reads, so whatever cuts a routine must also clear its
 * flag. Bullets, spears, arrows, runes and whirl balls come from pools filled in awake, hidden by
 * DisableSkill and destroyed in onDestroy.
 */
#include "otherworld/darklord/dark_lord_monster_action.h"

#include <cmath>

#include "bosses/boss_monster_attack.h"
#include "bosses/boss_vectors.h"
#include "dungeon/dungeon_generation_system.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_manager.h"
#include "otherworld/darklord/dark_lord_monster_info.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "otherworld/darklord/dark_rune.h"
#include "otherworld/other_world_boss_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/path/seeker.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

constexpr const char* kImgPath = "body/Img/Body1";
constexpr const char* kHeadPath = "body/Img/Body1/Head1/Head";

// The skill gates and dash limits by band (near, middle, far, out).
struct BandRow {
    // g1 and g2 are the delayCnt values that open the first and second skill roll; dash1 and dash2
    // are the highest rolls that still dash in phases 1 and 2.
    int g1, g2, dash1, dash2;
};
// The out row's -1 gates are never compared with delayCnt, because DecideOnce settles that band
// before it looks at the gates.
constexpr BandRow kBands[4] = {{5, 10, 19, 39}, {6, 10, 29, 69}, {7, 11, 59, 89}, {-1, -1, 49, 74}};

// "whirl or spears" and "whirl or dash" slots of the skill table.
constexpr const char* kWhirlOrSpears = "~spear";
// These two markers stand in the tables in place of a routine name and must be turned into a real
// one by SkillFor; StartByName has no entry for them.
constexpr const char* kWhirlOrDash = "~dash";

// upTo is the highest roll the slot accepts, so a slot's chance is the gap to the one before it:
// in kNear1 the arrow rain covers 40 to 64. The limits must rise along a table, or a later slot is
// never reached.
struct SkillSlot {
    int upTo;
    const char* routine;
};
using M = DarkLordMonsterAction;
// [band][phase]: the slots in roll order, ending with 99.
constexpr SkillSlot kNear0[] = {{14, kWhirlOrSpears}, {43, M::kThrowSpear}, {99, M::kManyBall}};
constexpr SkillSlot kNear1[] = {{14, kWhirlOrSpears}, {39, M::kThrowSpear}, {64, M::kArrowRain}, {79, M::kDashAttack}, {99, M::kManyBall}};
constexpr SkillSlot kNear2[] = {{9, kWhirlOrSpears}, {24, M::kThrowSpear}, {39, M::kArrowRain}, {64, M::kDashAttack},
                                {89, M::kDoubleLongSwords}, {99, M::kManyBall}};
constexpr SkillSlot kMid0[] = {{34, kWhirlOrSpears}, {59, M::kThrowSpear}, {99, M::kManyBall}};
constexpr SkillSlot kMid1[] = {{14, kWhirlOrDash}, {39, M::kDashAttack}, {59, M::kThrowSpear}, {79, M::kArrowRain}, {99, M::kManyBall}};
constexpr SkillSlot kMid2[] = {{9, kWhirlOrDash}, {29, M::kDashAttack}, {49, M::kThrowSpear}, {69, M::kArrowRain},
                               {89, M::kDoubleLongSwords}, {99, M::kManyBall}};
constexpr SkillSlot kFar0[] = {{49, kWhirlOrSpears}, {99, M::kThrowSpear}};
constexpr SkillSlot kFar1[] = {{14, kWhirlOrDash}, {44, M::kDashAttack}, {74, M::kThrowSpear}, {99, M::kArrowRain}};
constexpr SkillSlot kFar2[] = {{14, kWhirlOrDash}, {39, M::kDashAttack}, {59, M::kThrowSpear}, {84, M::kArrowRain}, {99, M::kManyBall}};

// Takes the first slot whose limit is not below the roll. For kMid1 and a roll of 50, the limits
// 14 and 39 are passed and 59 accepts it, which gives the spear throw. A roll above the last limit
// falls back to the last slot, so the result is never null.
template <std::size_t N>
const char* Pick(const SkillSlot (&slots)[N], int roll) {
    for (const SkillSlot& s : slots)
        if (roll <= s.upTo) return s.routine;
    return slots[N - 1].routine;
}

// The dark lord's animation triggers (a new one clears those still waiting).
constexpr const char* kLordTriggers[] = {"Idle", "Hit", "Run", "Attack", "Dash", "QuickAttack", "Dodge", "Phase0",
                                         "Phase1", "Phase2", "ManyBall", "ThrowSpear", "WingSkyRain",
                                         "SummonAroundBall", "DoubleLongSwords"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables

DarkLordBand DarkLordMonsterAction::BandOf(float r) {
    // The limits are exclusive, so a distance of exactly 7 is already middle, 12 is far and 16 is
    // out.
    if (r < 7.0f) return DarkLordBand::Near;
    if (r < 12.0f) return DarkLordBand::Middle;
    if (r < 16.0f) return DarkLordBand::Far;
    return DarkLordBand::Out;
}

int DarkLordMonsterAction::DashLimit(DarkLordBand band, int phase) {
    // With -1 no roll from 0 up can pass, so phase 0 never dashes by this table.
    if (phase <= 0) return -1;
    const BandRow& row = kBands[static_cast<int>(band)];
    return phase == 1 ? row.dash1 : row.dash2;
}

// Turns a band, phase and roll into a routine name. The phase is clamped to 0 to 2 so that it
// always names a table. The out band has no skills and gives null, which must not be passed on to
// StartByName; DecideOnce leaves that band before it asks.
const char* DarkLordMonsterAction::SkillFor(DarkLordBand band, int phase, int roll, bool whirlBallOn) {
    const int p = phase < 0 ? 0 : (phase > 2 ? 2 : phase);
    const char* slot = nullptr;
    switch (band) {
        case DarkLordBand::Near: slot = p == 0 ? Pick(kNear0, roll) : p == 1 ? Pick(kNear1, roll) : Pick(kNear2, roll); break;
        case DarkLordBand::Middle: slot = p == 0 ? Pick(kMid0, roll) : p == 1 ? Pick(kMid1, roll) : Pick(kMid2, roll); break;
        case DarkLordBand::Far: slot = p == 0 ? Pick(kFar0, roll) : p == 1 ? Pick(kFar1, roll) : Pick(kFar2, roll); break;
        case DarkLordBand::Out: return nullptr;
    }
    // This compares addresses, not text. It works because the tables hold the very pointers
    // kWhirlOrSpears and kWhirlOrDash, so a slot written with its own "~spear" literal might not
    // match. While a whirl ball is up the slot falls to the spear or the dash, so the turn is not
    // lost on a start that StartByName would refuse.
    if (slot == kWhirlOrSpears) return whirlBallOn ? kThrowSpear : kWhirlBall;
    if (slot == kWhirlOrDash) return whirlBallOn ? kDashAttack : kWhirlBall;
    return slot;
}

// ---------------------------------------------------------------------------------------------
// Creation, look, clean-up

void DarkLordMonsterAction::awake() {
    BossMonsterAction::awake();
    darkLordMonsterInfo = getComponent<DarkLordMonsterInfo>();
    rt::GameObject& self = gameObject();
    if (rt::GameObject* box = self.find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    skillOnEffect = self.find("SkillOnEffect");
    if (rt::GameObject* line = self.find("MoveLineEffect")) {
        moveLineEffectTf = &line->transform();
        moveLineEffectPS = line->getComponent<rt::ParticleSystem2D>();
    }
    monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    dungeonGenerationSystem = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager");
    rainSound = rt::findComponent<rt::AudioSource>(self, "RainSound");
    if (rt::GameObject* h = self.find("body/Img/Body1/Shoulder2/Hand2/Pos")) rightHandTf = &h->transform();
    if (rt::GameObject* h = self.find("body/Img/Body1/Shoulder1/Hand1/Pos")) leftHandTf = &h->transform();
    if (rt::GameObject* sword = self.find("LongSwordAttack")) {
        longSwordTf = &sword->transform();
        longSwordAttackPS = sword->getComponent<rt::ParticleSystem2D>();
        longSwordAttack = sword->getComponent<MonsterAttack>();
        longSwordAttackSound = sword->getComponent<rt::AudioSource>();
        if (longSwordAttack) longSwordAttack->SetMonsterInfo(darkLordMonsterInfo);
    }
    dodgeEffect0 = self.find("DodgeEffect0");
    dodgeEffect1 = self.find("DodgeEffect1");
    phaseEffectObj = self.find("PhaseEffect");
    phaseTwoEffectObj = self.find("PhaseTwoEffect");
    phaseIngEffectObj = self.find("PhaseIngEffect");
    for (int i = 0; i < 3; ++i)
        darkBulletSound[static_cast<std::size_t>(i)] =
            rt::findComponent<rt::AudioSource>(self, "DarkBulletSound" + std::to_string(i));
    createSpearSound = rt::findComponent<rt::AudioSource>(self, "CreateSpearSound");
    throwSpearSound = rt::findComponent<rt::AudioSource>(self, "ThrowSpearSound");
    quickMoveSound = rt::findComponent<rt::AudioSource>(self, "QuickMoveSound");

    // The templates have to be registered before the pools below instantiate from them.
    RegisterDarkLordTemplate();
    auto fill = [this](std::vector<rt::Ref<rt::GameObject>>& pool, std::string_view path, int n) {
        pool.clear();
        pool.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            rt::GameObject* obj = scene().instantiate(path);
            // A template that cannot be made ends the filling early, so a pool may hold fewer
            // objects than its number says, or none. Code that uses a pool must go by its size.
            if (!obj) break;
            obj->setActive(false);
            pool.emplace_back(obj);
        }
    };
    fill(bulletObjs, DarkLordBulletScript::kTemplatePath, bulletNum);
    fill(whirlBallObjs, DarkLordWhirlBall::kTemplatePath, whirlBallNum);
    fill(spearObjs, DarkLordSpear::kTemplatePath, spearNum);
    fill(arrowRainObjs, DarkLordArrow::kTemplatePath, arrowRainNum);
    fill(summonEffect, kRuneSummonEffectPath, summonEffectNum);
    for (int k = 0; k < kRuneKinds; ++k) fill(runeObjs[static_cast<std::size_t>(k)], kRunePathPrefix + std::to_string(k), runeNum);
    for (auto& a : arrowRainObjs)
        if (rt::GameObject* obj = a.get()) obj->transform().setLocalRotation(-180.0f);
    // Whirl balls are given the hit box's transform as their target. It stays null when the lord
    // has no hit box, and SetTargetTransform is then called with null.
    rt::Transform* hitTf = nullptr;
    if (rt::GameObject* hit = self.find(MonsterInfo::kHitBoxName)) hitTf = &hit->transform();
    for (auto& w : whirlBallObjs)
        if (rt::GameObject* obj = w.get())
            if (auto* ball = obj->getComponent<DarkLordWhirlBall>()) ball->SetTargetTransform(hitTf);
}

void DarkLordMonsterAction::onEnable() {
    // -1 stands for "no phase played yet". The first decision therefore finds a difference from
    // phase 0 and plays the opening change before any walk or skill. The child switches below undo
    // the looks that a former life left behind, such as the horns of phase one, the kneeling body
    // and the closed eyes.
    saveNowPhase = -1;
    ShowChild(MonsterInfo::kHitBoxName, true);
    ShowChild("body/Img/Body1/Head1/Head/Horn1", false);
    ShowChild("body/Img/Body1/Head1/Head/Horn2", false);
    ShowChild("body/Img/Body1/Fly1-1", false);
    ShowChild("body/Img/Body1/Fly2-1", false);
    ShowChild("body/Img/Body1/Head1/Head/CloseEyes", false);
    ShowChild("body/Img/Body1/LowBody", true);
    ShowChild("body/Img/Body1/Kneel", false);
}

// The pooled objects are instantiated in the scene and not attached to the lord here, so they are
// destroyed explicitly along with it.
void DarkLordMonsterAction::onDestroy() {
    auto drop = [this](std::vector<rt::Ref<rt::GameObject>>& pool) { DestroyPool(scene(), pool); };
    drop(bulletObjs);
    drop(whirlBallObjs);
    drop(spearObjs);
    drop(arrowRainObjs);
    drop(summonEffect);
    for (auto& row : runeObjs) drop(row);
}

void DarkLordMonsterAction::DisableSkill() {
    const auto off = HidePool;
    off(bulletObjs);
    off(whirlBallObjs);
    off(spearObjs);
    off(arrowRainObjs);
    off(summonEffect);
    for (auto& row : runeObjs) off(row);
    if (mAttack) mAttack->UnsetAttack();
    if (longSwordAttack) longSwordAttack->UnsetAttack();
    // A dodge hides the hit box for its whole length. If the skill is shut down in the middle of
    // one, this line is what makes the lord hittable again.
    ShowChild(MonsterInfo::kHitBoxName, true);
}

void DarkLordMonsterAction::ShowChild(const char* path, bool on) {
    if (rt::GameObject* obj = gameObject().find(path); obj && obj->activeSelf() != on) obj->setActive(on);
}

void DarkLordMonsterAction::Hide(const rt::Ref<rt::GameObject>& obj) { HideIfShown(obj); }

void DarkLordMonsterAction::Show(const rt::Ref<rt::GameObject>& obj) {
    if (rt::GameObject* o = obj.get(); o && !o->activeSelf()) o->setActive(true);
}

void DarkLordMonsterAction::SetKneel() {
    ShowChild("body/Img/Body1/LowBody", false);
    ShowChild("body/Img/Body1/Kneel", true);
}

void DarkLordMonsterAction::SetCloseEyes() { ShowChild("body/Img/Body1/Head1/Head/CloseEyes", true); }

// Acts only when the base class really changed the sign of the body's x scale. The long sword and
// the move line then get the same sign as the body with their size kept: when the body goes from 1
// to -1, a child at 0.8 becomes -0.8. A child that already has the right sign is left alone, so it
// is not mirrored twice.
void DarkLordMonsterAction::Flip(bool bLeft) {
    const float before = thisTf ? thisTf->localScale().x : 0.0f;
    MonsterAction::Flip(bLeft);
    const float after = thisTf ? thisTf->localScale().x : 0.0f;
    if ((before < 0.0f) == (after < 0.0f)) return;
    for (rt::Transform* tf : {longSwordTf, moveLineEffectTf}) {
        if (!tf) continue;
        rt::Vec2 s = tf->localScale();
        if ((s.x < 0.0f) != (after < 0.0f)) {
            s.x = -s.x;
            tf->setLocalScale(s);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers

void DarkLordMonsterAction::StartByName(const char* name) {
    using Make = rt::Routine (DarkLordMonsterAction::*)();
    struct Entry {
        const char* name;
        Make make;
    };
    static constexpr Entry kRoutines[] = {
        {kManyBall, &DarkLordMonsterAction::ManyBallPattern},
        {kWhirlBall, &DarkLordMonsterAction::WhirlBallPattern},
        {kThrowSpear, &DarkLordMonsterAction::ThrowSpearPattern},
        {kArrowRain, &DarkLordMonsterAction::ArrowRainPattern},
        {kDashAttack, &DarkLordMonsterAction::DashAttackPattern},
        {kDoubleLongSwords, &DarkLordMonsterAction::DoubleLongSwordsPattern},
        {kPhaseZero, &DarkLordMonsterAction::PhaseZeroPattern},
        {kPhaseOne, &DarkLordMonsterAction::PhaseOnePattern},
        {kPhaseTwo, &DarkLordMonsterAction::PhaseTwoPattern},
        {kDodge, &DarkLordMonsterAction::DodgePattern},
        {kMoveRoutine, &DarkLordMonsterAction::MoveToPlayer},
        {kAttackRoutine, &DarkLordMonsterAction::AttackToPlayer},
    };
    for (const Entry& e : kRoutines) {
        if (std::string_view(e.name) != name) continue;
        // The whirl ball's guard outlives its skill: its routine is never cut by a new start.
        if (e.make == &DarkLordMonsterAction::WhirlBallPattern && whirlBallOn) return;
        startRoutine(e.name, (this->*e.make)());
        return;
    }
}

// Stopping the routine skips the end of MoveToPlayer, so moveOn is cleared here by hand. For the
// same reason a walk stopped this way does not go on into a swing.
void DarkLordMonsterAction::StopWalk() {
    if (!moveOn) return;
    stopRoutine(kMoveRoutine);
    moveOn = false;
}

// The swing is cut before its own last lines run, so both the busy flag and the attack box are
// reset here. With attackOn left set, DecideOnce would treat the lord as busy from then on.
void DarkLordMonsterAction::StopSwing() {
    if (!attackOn) return;
    stopRoutine(kAttackRoutine);
    attackOn = false;
    if (mAttack) mAttack->UnsetAttack();
}

rt::Vec2 DarkLordMonsterAction::Pivot() const { return pivotTf ? pivotTf->position() : thisTf->position(); }

rt::Vec2 DarkLordMonsterAction::PlayerPosition() const {
    if (rt::GameObject* p = pPivotTf.get()) return p->transform().position();
    return thisTf->position();
}

// Without a target the lord's own position is returned, so distances measured from it come out as
// 0 and DecideOnce lands in the near band.
rt::Vec2 DarkLordMonsterAction::TargetOrSelf() const {
    rt::Vec2 t;
    if (TargetPosition(t)) return t;
    return thisTf->position();
}

void DarkLordMonsterAction::FaceDirection(rt::Vec2 d) { FaceToward(d.x, 0.0f); }

void DarkLordMonsterAction::Face(rt::Vec2 point) { FaceDirection(point - Pivot()); }

// Returns a unit vector from the pivot to the target and turns the lord that way. When the two
// nearly coincide there is no usable direction, so a random one is drawn and the facing stays as
// it was.
rt::Vec2 DarkLordMonsterAction::AimAtTarget() {
    rt::Vec2 v = TargetOrSelf() - Pivot();
    if (v.sqrLength() < kTinySqr) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        v = {x, y};
    } else {
        FaceDirection(v);
    }
    return Normalised(v);
}

// Switched off and on again, so an aura still showing from an earlier skill starts afresh.
void DarkLordMonsterAction::RestartSkillOnEffect() {
    if (rt::GameObject* aura = skillOnEffect.get()) {
        if (aura->activeSelf()) aura->setActive(false);
        aura->setActive(true);
    }
}

double DarkLordMonsterAction::Power() const { return mInfo ? mInfo->GetAmountPower().toDouble() : 0.0; }

// Moves body and transform together so that neither holds the old place, then clears the velocity
// so that the speed from before the jump does not carry on at the new spot.
void DarkLordMonsterAction::Teleport(rt::Vec2 to) {
    if (rig) rig->setPosition(to);
    if (thisTf) thisTf->setPosition(to);
    if (rig) rig->setVelocity({});
}

void DarkLordMonsterAction::SetRingRadius(rt::GameObject* effect, float radius) {
    if (!effect) return;
    if (auto* circle = effect->getComponent<rt::CircleCollider2D>()) circle->setRadius(radius);
}

void DarkLordMonsterAction::ArmRing(rt::GameObject* effect, float radius) {
    if (!effect) return;
    SetRingRadius(effect, radius);
    if (auto* ring = effect->getComponent<MonsterAttack>()) {
        // awake hands the monster info to the long sword's box but not to the phase rings, so it
        // is passed on here before the ring is armed.
        ring->SetMonsterInfo(mInfo);
        ring->SetAttack();
    }
}

void DarkLordMonsterAction::DisarmRing(rt::GameObject* effect) {
    if (!effect) return;
    if (auto* ring = effect->getComponent<MonsterAttack>()) ring->UnsetAttack();
}

// ---------------------------------------------------------------------------------------------
// The pattern choice

rt::Routine DarkLordMonsterAction::CheckPattern() {
    patternOn = true;
    co_await rt::NextFrame{};
    while (true) {
        DecideOnce();
        co_await wait050;
    }
}

// Makes one decision and returns the name of the routine it started, or null when nothing new was
// started. A walk does not count as busy: skills and swings may break it off and call StopWalk
// first.
const char* DarkLordMonsterAction::DecideOnce() {
    if (darkLordMonsterInfo) darkLordPhase = darkLordMonsterInfo->GetNowPhase();
    const bool busy = attackOn || pushed || skillOn || dodgeOn;
    if (darkLordPhase != saveNowPhase) {
        if (busy) return nullptr;
        if (saveNowPhase > darkLordPhase) {
            StopWalk();
            StartByName(kDashAttack);
            return kDashAttack;
        }
        if (changePhasing) return nullptr;
        // Phases are played one at a time, even if the real phase has run ahead. With 0 saved and
        // 2 current, this tick starts phase one; once that has saved 1, a later tick starts phase
        // two.
        const int next = saveNowPhase + 1;
        const char* change = next <= 0 ? kPhaseZero : next == 1 ? kPhaseOne : kPhaseTwo;
        StartByName(change);
        return change;
    }
    if (!mInfo || !mInfo->isAlive || busy || changePhasing) return nullptr;
    const rt::Vec2 target = TargetOrSelf();
    const float r = rt::Vec2::distance(thisTf->position(), target);
    dist = r;
    const DarkLordBand band = BandOf(r);
    auto walkOrDash = [&](DarkLordBand limits) -> const char* {
        if (darkLordPhase == 0) {
            UpgradeScanDist();
            StartByName(kMoveRoutine);
            return kMoveRoutine;
        }
        // In phase 2 the near limit is 39, so a roll of 39 dashes and one of 40 walks. Phase 0 has
        // returned above without rolling.
        rand = rt::Random::range(0, 100);
        UpgradeScanDist();
        const char* pick = rand <= DashLimit(limits, darkLordPhase) ? kDashAttack : kMoveRoutine;
        StartByName(pick);
        return pick;
    };
    if (band == DarkLordBand::Out) {
        if (moveOn) return nullptr;
        // Inside scanDist the lord simply walks up in any phase; beyond it, phases 1 and 2 may
        // dash instead, most often in phase 2, where the limit is 74.
        if (r < scanDist) {
            UpgradeScanDist();
            StartByName(kMoveRoutine);
            return kMoveRoutine;
        }
        return walkOrDash(DarkLordBand::Out);
    }
    const BandRow& row = kBands[static_cast<int>(band)];
    bool skill = false;
    // The longer delayCnt has grown, the likelier a skill. In the near band a count of 7 allows
    // one roll that passes on 3 or less; from 10 on, a failed roll is followed by a second that
    // passes on 7 or less. Below 5 no skill is rolled at all.
    if (delayCnt >= row.g1) {
        if (rt::Random::range(0, 10) <= 3) skill = true;
        else if (delayCnt >= row.g2) skill = rt::Random::range(0, 10) <= 7;
    }
    if (skill) {
        rand = rt::Random::range(0, 100);
        StopWalk();
        UpgradeScanDist();
        const char* pick = SkillFor(band, darkLordPhase, rand, whirlBallOn);
        StartByName(pick);
        return pick;
    }
    // Checked after the skills, so a skill wins over a swing at close range. Further out, a walk
    // already under way is left to run instead of being started anew.
    if (r < 2.0f * Reach(0)) {
        StopWalk();
        UpgradeScanDist();
        StartByName(kAttackRoutine);
        return kAttackRoutine;
    }
    if (moveOn) return nullptr;
    return walkOrDash(band);
}

// ---------------------------------------------------------------------------------------------
// Walk, swing, hit boxes, knock-back

rt::Routine DarkLordMonsterAction::MoveToPlayer() {
    moveOn = true;
    RequestPath(TargetOrSelf());
    if (ani) {
        for (const char* t : kLordTriggers) ani->resetTrigger(t);
        ani->setTrigger("Run");
    }
    int step = 0;
    const float reach = Reach(0);
    // Later path requests aim one reach to the side of the target from which the lord is coming,
    // not at its centre. With a reach of 3 and a target at x 10, a lord walking right heads for x
    // 7.
    const rt::Vec2 offset = FindPathAndGetDirec().x < 0.0f ? rt::Vec2{reach, 0.0f} : rt::Vec2{-reach, 0.0f};
    moveOn = true;
    while (moveOn) {
        ++step;
        // The path is renewed at steps 9, 19, 29 and so on, and only when the seeker has finished
        // its last request, so a slow search is not restarted before it can answer.
        if (step % 10 == 9 && seeker && seeker->isDone()) RequestPath(TargetOrSelf() + offset);
        const rt::Vec2 v = FindPathAndGetDirec();
        // An empty direction ends the walk. Whether a swing follows is then decided by the
        // distance below, so a path that ends too far away just leaves the next move to
        // DecideOnce.
        if (v.sqrLength() < kTinySqr) break;
        FaceDirection(v);
        if (rig) rig->addForce(Normalised(v) * (mulMoveSpeed * mulMoveMass * 730.0f));
        co_await wait004;
    }
    moveOn = false;
    if (rt::Vec2::distance(thisTf->position(), TargetOrSelf()) < 2.0f * reach) {
        UpgradeScanDist();
        StartByName(kAttackRoutine);
    }
}

rt::Routine DarkLordMonsterAction::AttackToPlayer() {
    attackOn = true;
    if (ani) {
        for (const char* t : kLordTriggers) ani->resetTrigger(t);
        ani->setTrigger("Attack");
    }
    SetSuperArmour(true);
    // The direction is fixed once at the start. The lunge and the strike in AttackBoxRoutine both
    // follow it, so a target that steps aside during the swing is not tracked.
    attackVec = AimAtTarget();
    co_await rt::WaitForSeconds(1.4f);
    SetSuperArmour(false);
    attackOn = false;
}

void DarkLordMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine DarkLordMonsterAction::AttackBoxRoutine() {
    if (attackSound) attackSound->play();
    if (attackPS) attackPS->play();
    for (int i = 0; i < 5; ++i) {
        if (rig) rig->addForce(attackVec * (mulMoveSpeed * mulMoveMass * 950.0f));
        // The box is armed on the fourth push, 0.06 s after the lunge began, and stays live for
        // 0.21 s: two steps of 0.02 s, then 0.02 s and 0.15 s. The cast lets boxes that are not of
        // the boss type skip the turning and still strike.
        if (i == 3 && mAttack) {
            if (auto* bossBox = dynamic_cast<BossMonsterAttack*>(mAttack)) bossBox->AimAlong(attackVec);
            mAttack->SetAttack();
            mAttack->SetAttackDirec(attackVec * 4000.0f);
        }
        co_await rt::WaitForSeconds(0.02f);
    }
    co_await rt::WaitForSeconds(0.02f);
    co_await rt::WaitForSeconds(0.15f);
    if (mAttack) mAttack->UnsetAttack();
}

void DarkLordMonsterAction::SetLongSwordAttackBox() { startRoutine(kLongSwordBoxRoutine, LongSwordAttackBoxRoutine()); }

rt::Routine DarkLordMonsterAction::LongSwordAttackBoxRoutine() {
    if (longSwordAttackSound) longSwordAttackSound->play();
    if (longSwordAttackPS) longSwordAttackPS->play();
    StartRuneSummon();
    co_await rt::WaitForSeconds(0.06f);
    if (longSwordAttack) longSwordAttack->SetAttack();
    co_await rt::WaitForSeconds(0.2f);
    if (longSwordAttack) longSwordAttack->UnsetAttack();
}

// A knock-back breaks off both walk and swing before the force is added, so the walk's own pushes
// do not work against it. The pushed flag holds back new decisions for 0.15 s.
rt::Routine DarkLordMonsterAction::PushRoutine() {
    pushed = true;
    StopWalk();
    StopSwing();
    if (rig) rig->addForce(pushDirec * mulMoveMass);
    co_await rt::WaitForSeconds(0.15f);
    pushed = false;
}

// ---------------------------------------------------------------------------------------------
// Dodge

bool DarkLordMonsterAction::SetDodgeOn() {
    // Super armour refuses the dodge, and the caller learns this from the false result. The swing
    // and the phase changes put it on, so they are not broken off by a dodge.
    if (nowSuperArmor) return false;
    dodgeOn = true;
    StopWalk();
    StopSwing();
    stopRoutine(kDodge);
    startRoutine(kDodge, DodgePattern());
    return true;
}

rt::Routine DarkLordMonsterAction::DodgePattern() {
    if (ani) {
        ani->resetTrigger("Hit");
        ani->setTrigger("Dodge");
    }
    Show(dodgeEffect0);
    SetSuperArmour(true);
    ShowChild(MonsterInfo::kHitBoxName, false);
    // 20 is above the second skill gate of the near, middle and far bands (10, 10 and 11), so the
    // first decisions after a dodge there have both skill rolls open. A higher count is kept.
    if (delayCnt <= 19) delayCnt = 20;
    co_await rt::WaitForSeconds(0.25f);

    StartRuneSummon();
    if (dungeonGenerationSystem && mInfo) {
        const rt::Vec2i room = mInfo->GetRoom();
        const rt::Vec2 lo = dungeonGenerationSystem->GetRoomAreaMinPos(room);
        const rt::Vec2 hi = dungeonGenerationSystem->GetRoomAreaMaxPos(room);
        const float hw = static_cast<float>(dungeonGenerationSystem->realRoomSize.x) * 0.5f;
        const float hh = static_cast<float>(dungeonGenerationSystem->realRoomSize.y) * 0.5f;
        const rt::Vec2 p = PlayerPosition();
        // Lands in the half of the room away from the player, on each axis separately. In a room
        // from x 0 to 40 a player at 30 sends the lord to somewhere between 0 and 20, and a player
        // at 10 to between 20 and 40. Without a dungeon system or monster info the jump is skipped
        // and the rest of the dodge still plays.
        const float x = p.x > lo.x + hw ? rt::Random::range(lo.x, hi.x - hw) : rt::Random::range(lo.x + hw, hi.x);
        const float y = p.y > lo.y + hh ? rt::Random::range(lo.y, hi.y - hh) : rt::Random::range(lo.y + hh, hi.y);
        Teleport({x, y});
    }
    Show(dodgeEffect1);
    co_await rt::WaitForSeconds(0.25f);

    ShowChild(MonsterInfo::kHitBoxName, true);
    SetSuperArmour(false);
    dodgeOn = false;
}

// ---------------------------------------------------------------------------------------------
// Phase changes

rt::Routine DarkLordMonsterAction::PhaseZeroPattern() {
    changePhasing = true;
    SetSuperArmour(true);
    if (ani) ani->setTrigger("Phase0");
    rt::GameObject* ring = phaseEffectObj.get();
    if (ring && ring->activeSelf()) ring->setActive(false);
    if (ring) ring->setActive(true);
    // Two separate strikes come from one ring: radius 0.6 for 0.9 s, then, disarmed and armed
    // again, a wave that grows from 1.0 to 2.2 within 0.6 s.
    ArmRing(ring, 0.6f);
    co_await rt::WaitForSeconds(0.9f);
    DisarmRing(ring);
    ArmRing(ring, 1.0f);
    co_await rt::WaitForSeconds(0.1f);
    for (float radius : {1.3f, 1.6f, 1.9f}) {
        SetRingRadius(ring, radius);
        co_await rt::WaitForSeconds(0.1f);
    }
    SetRingRadius(ring, 2.2f);
    for (int i = 0; i < 3; ++i) StartRuneSummon();
    co_await rt::WaitForSeconds(0.2f);
    DisarmRing(ring);
    co_await rt::WaitForSeconds(1.3f);
    // The phase is recorded only once the change has played out. There is no wait between this
    // line and the clearing of changePhasing, so no decision can see one without the other and
    // start the same change again.
    saveNowPhase = 0;
    SetSuperArmour(false);
    changePhasing = false;
}

rt::Routine DarkLordMonsterAction::PhaseOnePattern() {
    changePhasing = true;
    SetSuperArmour(true);
    if (ani) ani->setTrigger("Phase1");
    ShowChild("body/Img/Body1/Head1/Head/Horn1", true);
    ShowChild("body/Img/Body1/Head1/Head/Horn2", true);
    Hide(phaseTwoEffectObj);
    Hide(phaseIngEffectObj);
    Show(phaseIngEffectObj);
    if (rt::GameObject* ing = phaseIngEffectObj.get())
        if (auto* ps = ing->getComponent<rt::ParticleSystem2D>()) ps->play();
    co_await rt::WaitForSeconds(0.5f);
    if (rt::GameObject* ing = phaseIngEffectObj.get())
        if (auto* ps = ing->getComponent<rt::ParticleSystem2D>()) ps->stop();
    co_await rt::WaitForSeconds(0.6f);
    // Phase one borrows the phase two effect for its ring, which is why both changes hide it at
    // their start and again at their end.
    rt::GameObject* ring = phaseTwoEffectObj.get();
    Show(phaseTwoEffectObj);
    ArmRing(ring, 1.8f);
    co_await rt::WaitForSeconds(0.1f);
    SetRingRadius(ring, 2.0f);
    co_await rt::WaitForSeconds(0.1f);
    SetRingRadius(ring, 2.3f);
    for (int i = 0; i < 3; ++i) StartRuneSummon();
    co_await rt::WaitForSeconds(0.2f);
    DisarmRing(ring);
    co_await rt::WaitForSeconds(1.0f);
    Hide(phaseIngEffectObj);
    Hide(phaseTwoEffectObj);
    // 2 lies below each band's first skill gate, so no skill is rolled until delayCnt has grown
    // again; phase two does the same with 3.
    delayCnt = 2;
    saveNowPhase = 1;
    SetSuperArmour(false);
    changePhasing = false;
}

rt::Routine DarkLordMonsterAction::PhaseTwoPattern() {
    changePhasing = true;
    SetSuperArmour(true);
    if (ani) ani->setTrigger("Phase2");
    ShowChild("body/Img/Body1/Fly1-1", true);
    ShowChild("body/Img/Body1/Fly2-1", true);
    Hide(phaseTwoEffectObj);
    Hide(phaseIngEffectObj);
    Show(phaseIngEffectObj);
    if (rt::GameObject* ing = phaseIngEffectObj.get())
        if (auto* ps = ing->getComponent<rt::ParticleSystem2D>()) ps->play();
    // The charge lasts 3.35 s here against 1.1 s in phase one, and the lord keeps its super armour
    // throughout. The ring then grows in the same three radii, but five runes are summoned instead
    // of three.
    co_await rt::WaitForSeconds(2.35f);
    if (rt::GameObject* ing = phaseIngEffectObj.get())
        if (auto* ps = ing->getComponent<rt::ParticleSystem2D>()) ps->stop();
    co_await rt::WaitForSeconds(1.0f);
    rt::GameObject* ring = phaseTwoEffectObj.get();
    Show(phaseTwoEffectObj);
    if (ring) ring->transform().setLocalScale(ring->transform().localScale() * 1.5f);
    ArmRing(ring, 1.8f);
    co_await rt::WaitForSeconds(0.1f);
    SetRingRadius(ring, 2.0f);
    co_await rt::WaitForSeconds(0.1f);
    SetRingRadius(ring, 2.3f);
    for (int i = 0; i < 5; ++i) StartRuneSummon();
    co_await rt::WaitForSeconds(0.2f);
    DisarmRing(ring);
    co_await rt::WaitForSeconds(2.3f);
    Hide(phaseIngEffectObj);
    Hide(phaseTwoEffectObj);
    delayCnt = 3;
    saveNowPhase = 2;
    SetSuperArmour(false);
    changePhasing = false;
}

}  // namespace game
