/*
 * Runs a knight that holds a post, charges monsters its radar finds and walks back afterwards.
 * SetMonster computes the knight's strength and switches the behaviour on; from then on one
 * endless routine picks targets and a second one watches the distance to the post. The chase, the
 * walk home and the dash are separate routines that keep out of each other's way through the
 * shared flags moveOn, moveToResetOn and attackOn, so a routine stopped from outside needs its
 * flag cleared by hand. The dash arms the weapon's trigger box, and the weapon passes the model's
 * power on to what it touches.
 */
#include "monsters/npc_supporter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/world_sprites.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "effects/support_npc_radar.h"
#include "monsters/monster_body_parts.h"
#include "monsters/monster_check_radar.h"
#include "monsters/monster_checks.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "monsters/path_steps.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/core/log.h"
#include "platform/path/seeker.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/mythic_difficulty_balance.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

constexpr float kWalkForce = 160.0f;
constexpr float kReturnForce = 180.0f;
constexpr float kKnightDashForce = 550.0f;
constexpr float kKnightDashHitPush = 1600.0f;
// A dash is five pushes counted from 0, and the weapon goes live at index 3, the fourth push. The
// armed index must stay below the number of pushes, or the dash never strikes.
constexpr int kDashPushes = 5;
constexpr int kDashArmedPush = 3;
// The post counts as reached within this distance; a knight further than kLeftPost from it
// walks back.
constexpr float kAtPost = 0.6f;
constexpr float kLeftPost = 0.5f;
// A hit pushes the knight by half its vector.
constexpr float kHitPushShare = 0.5f;
// Paths are asked for again at steps 8, 18, 28, ... of a walk.
constexpr int kRepathEvery = 10;
constexpr int kRepathOffset = 2;
// Seconds between two looks at whether the knight has left its post.
const rt::WaitForSeconds kResetCheckWait{1.0f};

// Turns a computed stat into a BigInt. NaN, infinity and negative values all become
// kOverflowValue, so a negative result gives a huge stat and not zero.
rt::BigInt Finite(double v) {
    if (!std::isfinite(v) || v < 0.0) return rt::BigInt(NpcSupporterInfo::kOverflowValue);
    return rt::BigInt::fromDouble(v, rt::BigInt(NpcSupporterInfo::kOverflowValue));
}

// Compares the squared length with a small limit, so nearly zero counts as zero. Callers read a
// zero vector as no push, no path or no post.
bool IsZero(rt::Vec2 v) { return v.sqrLength() < kTinySqr; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The model

NpcSupporterInfo::Stats NpcSupporterInfo::ComputeStats(int level, int t, int d, double mythic) {
    constexpr int towerNum = StageManager::towerNum;
    constexpr int difficultMax = StageManager::towerDifficultMax;
    // Towers are numbered through all difficulties, so tower t of difficulty d sits at t + d *
    // towerNum. Both table indexes are clamped: a level or tower past the end uses the last entry.
    const int towerIndex = std::clamp(t + d * towerNum, 0, kTowerValueCount - 1);
    const double v = towerValue[static_cast<std::size_t>(towerIndex)];
    const double lv = levelValue[static_cast<std::size_t>(std::clamp(level, 0, kLevelValueCount - 1))];

    // e and s are the level and tower count that enter the power formula. On difficulty 0 they are
    // the plain level and tower.
    double e = level;
    double s = t;
    double k = 0.05;
    if (d >= 1) {
        if (level < difficultMax + 5) {
            s = t + d * towerNum;
        } else {
            // From level difficultMax + 5 on, growth is eased: each further level counts 0.2 and
            // each tower past the first difficulty 0.4. Ten levels over the limit add 2 to e, and
            // tower 5 of difficulty 1 gives s = towerNum + 2 where it was towerNum + 5. The
            // slightly larger k makes up for a part of this.
            e = (level - difficultMax - 5) * 0.2 + difficultMax + 5;
            s = (t + d * towerNum - towerNum) * 0.4 + towerNum;
            k = 0.055;
        }
    }
    // Example for level 10, tower 2, difficulty 0, with v and lv at 1: basePower is 25 + 8 = 33,
    // and 33 * 1.12 * 1.1 = 40.656 is cut to 40.
    const double basePower = std::floor(level * 2.5) + 8.0;
    double power = std::trunc(basePower * v * (1.0 + e * 0.012) * (1.0 + s * k) * lv);
    const double baseHp = level * 170.0 + 450.0;
    // Health takes the raw level and tower number, without the easing above and without lv. The
    // same example gives 2150 * 1.08 * 1.06 = 2461.32, cut to 2461.
    double hp = std::trunc(v * baseHp * (1.0 + level * 0.008) * (1.0 + (t + d * towerNum) * 0.03));
    // The tables start at difficulty 1, so difficulty 3 reads index 2. Difficulty 0 and those
    // above 9 keep the unscaled numbers.
    if (d >= 1 && d <= 9) {
        hp = std::trunc(hp * kHealthByDifficulty[static_cast<std::size_t>(d - 1)]);
        power = std::trunc(power * kAttackByDifficulty[static_cast<std::size_t>(d - 1)]);
    }
    // The mythic scale can only weaken the attack, never below 1. A scale of 1 or more, or one
    // that is not finite, changes nothing, and health is not touched.
    if (std::isfinite(mythic) && mythic < 1.0) power = std::max(1.0, std::trunc(power * mythic));

    Stats out;
    out.maxHP = Finite(hp);
    out.power = Finite(power);
    out.aniSpeed = 1.3f + static_cast<float>(d) * 0.06f;
    return out;
}

void NpcSupporterInfo::SetMonster(bool elite, bool haveItem) {
    const StagePosition at = BeginNewLife(elite, haveItem);
    monTower = at.towerType;
    const double mythic = MythicDifficultyBalance::SupporterAttackScale(difficultItem, at.inOtherWorld,
                                                                        nowTowerStatus.type, level);
    const Stats s = ComputeStats(level, nowTowerStatus.type, nowTowerStatus.difficult, mythic);
    maxHP = s.maxHP;
    amountPower = s.power;
    curHP = maxHP;
    if (mAction) {
        mAction->SetMonsterAction(true);
        mAction->SetAniPlaySpeed(s.aniSpeed);
    }
}

void NpcSupporterInfo::onDisable() {
    StopOnDisable();
    // When the knight is switched off in the middle of dying, for example along with a parent,
    // this finishes the job by setting its own object inactive, so that it does not come back with
    // the parent.
    if (deathRoutineIng) {
        deathRoutineIng = false;
        gameObject().setActive(false);
    }
}

rt::Routine NpcSupporterInfo::DeathRoutine() {
    deathRoutineIng = true;
    // Sets the flag that tells onDisable a death is under way, then takes the knight off the
    // manager before the wait, while its body is still on show.
    damagIng = false;
    if (HealthBarShowing()) {
        stopRoutine("HealthBarCount");
        healthBar->setActive(false);
    }
    if (mAction) mAction->SetAniDeath();
    MonsterManager* manager = monsterManager.get();
    if (manager) manager->UnregisterMonster(&gameObject());
    if (EffectManager* effects = effectManager.get()) {
        const rt::Vec2 p = transform().position();
        const rt::Vec2 scale = transform().localScale();
        effects->CreateDeathMonEffect(p.x, p.y + 1.0f, 0.0f, scale.x, scale.y, 1.0f);
    }
    co_await rt::WaitForSeconds(deathDespawnWait);
    // Cleared before setActive(false) below, because that call leads into onDisable, which would
    // otherwise take this for an interrupted death. The manager is fetched anew since it may have
    // gone during the wait.
    deathRoutineIng = false;
    // Off the entry room's list too, so that waking the room again does not raise the fallen
    // knight.
    if ((manager = monsterManager.get())) manager->DeadMonster(nowRoom, &gameObject());
    gameObject().setActive(false);
}

void NpcSupporterInfo::TakenDamage(const rt::BigInt& damIn, rt::Vec2 direc, bool /*skill*/, bool frozen,
                                   rt::GameObject* obj, PlayerDamageElement /*element*/) {
    // Damage of zero or more is a hit; negative damage takes no health and only pushes. The
    // attacker is remembered in both cases, but a dead knight ignores everything.
    if (!isAlive) return;
    targetObj = obj;
    if (damIn.sign() >= 0) {
        if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
        // Damage of exactly INT64_MAX leaves one point of health: with curHP at 500 it becomes
        // 499. At curHP 1 it becomes 0 and the knight still stands.
        const rt::BigInt dam = damIn == rt::BigInt(std::int64_t{INT64_MAX}) ? curHP - rt::BigInt(1) : damIn;
        curHP -= dam;
        tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
        if (curHP < rt::BigInt(1)) {
            DeadMonster();
            return;
        }
        if (!IsZero(direc) && mAction) mAction->PushMonster(direc * kHitPushShare);
        SetHealthBar();
        if (damagIng) stopRoutine("DamagedRoutine");
        startRoutine("DamagedRoutine", DamagedRoutine());
        if (mAction) mAction->UpgradeScanDist();
        // Any hit on a frozen knight starts the freeze over, even if that hit does not freeze by
        // itself. The early return skips the hit animation and SetPattern.
        if (frozen || frozenStatus) {
            if (frozenStatus) stopRoutine("FrozenRoutine");
            startRoutine("FrozenRoutine", FrozenRoutine());
            return;
        }
        if (mAction) mAction->SetAniHit();
    } else {
        if (IsZero(direc)) return;
        if (mAction) mAction->PushMonster(direc * kHitPushShare);
    }
    if (mAction) mAction->SetPattern(true);
}

// ---------------------------------------------------------------------------------------------
// The behaviour

void NpcSupporterAction::awake() {
    MonsterAction::awake();
    radar = rt::findComponent<MonsterCheckRadar>(gameObject(), kRadarName);
    seeker = getComponent<rt::Seeker>();
}

void NpcSupporterAction::onDisable() {
    MonsterAction::onDisable();
    // A stopped routine does not reach the lines that clear its flag. A moveToResetOn left true
    // would make CheckMoveToReset skip its walk on each turn.
    checkMoveRoutine = false;
    moveToResetOn = false;
    // The callback holds a bare this pointer, so it is taken off the seeker whenever the knight is
    // switched off. RequestPath adds it again when needed.
    RemovePathCallback();
}

bool NpcSupporterAction::Frozen() const { return mInfo && mInfo->GetFrozenStatus(); }

void NpcSupporterAction::SetMonsterAction(bool on) {
    if (!on) {
        MonsterAction::SetMonsterAction(false);
        checkMoveRoutine = false;
        moveToResetOn = false;
        return;
    }
    scanDist = baseScanDist;
    if (mAttack) mAttack->SetMonsterInfo(mInfo);
    SetAniIdle();
    StopPattern();
    // The post check has to be stopped and its flag cleared before CheckPattern starts, since
    // CheckPattern starts a new one only when the flag is false.
    if (checkMoveRoutine) {
        stopRoutine(kCheckMoveToResetRoutine);
        checkMoveRoutine = false;
    }
    startRoutine(kCheckPatternRoutine, CheckPattern());
}

void NpcSupporterAction::RemovePathCallback() {
    if (seeker && pathCallbackId_ != 0) seeker->removePathCallback(pathCallbackId_);
    pathCallbackId_ = 0;
}

bool NpcSupporterAction::RequestPath(rt::Vec2 to) {
    if (!seeker) return false;
    // Registers the callback once and reuses it. If the seeker no longer lists the id, a new one
    // is added, as finished paths would otherwise not reach OnPathComplete.
    if (pathCallbackId_ == 0 || !seeker->hasListedPathCallback(pathCallbackId_))
        pathCallbackId_ = seeker->addPathCallback([this](const rt::Path& p) { OnPathComplete(p); });
    ++pathRequests;
    return seeker->startPath(pivotTf->position(), to);
}

void NpcSupporterAction::OnPathComplete(const rt::Path& p) {
    // A failed search leaves the previous path and waypoint in place, so the knight goes on along
    // its old route. A good path starts again at waypoint 0.
    if (p.error) return;
    path = p;
    currentWaypoint = 0;
}

rt::Vec2 NpcSupporterAction::FindPathAndGetDirec() {
    // No path or an empty one gives the zero vector, which both walks take as the signal to stop.
    if (!path || path->waypoints.empty()) return {};
    return StepAlongPath({path, currentWaypoint, reachedEndOfPath, moveOn}, *pivotTf, nextWaypointDistance);
}

rt::Routine NpcSupporterAction::CheckPattern() {
    if (!checkMoveRoutine) startRoutine(kCheckMoveToResetRoutine, CheckMoveToReset());
    patternOn = true;
    while (true) {
        // While the knight is dead, attacking, pushed or frozen the loop only waits, and tempMonTf
        // keeps its last target.
        if (mInfo && mInfo->isAlive && !attackOn && !pushed && !Frozen()) {
            rt::GameObject* nearest = radar ? radar->GetMonsterInRadar(0) : nullptr;
            // Stored even when the radar is empty: an empty tempMonTf ends the loop of
            // MoveToPlayer. A new nearest monster also becomes the goal of a chase already
            // running.
            tempMonTf = rt::Ref<rt::GameObject>(nearest);
            if (nearest) {
                const float x = rt::Vec2::distance(thisTf->position(), nearest->transform().position());
                // The knight strikes from twice attackDist[0]. With 1.5 there and a scanDist of 9,
                // it attacks at 2.9 units, walks at 5 and gives up at 9. An empty attackDist gives
                // a reach of 0, so it never attacks.
                const float reach = 2.0f * (attackDist.empty() ? 0.0f : attackDist[0]);
                if (x < reach) {
                    // The walk home must end before a fight or chase begins, or its forces would
                    // keep pulling the body back to the post.
                    if (moveToResetOn) {
                        stopRoutine(kMoveToResetRoutine);
                        moveToResetOn = false;
                    }
                    BeginAttack();
                } else if (x >= scanDist) {
                    StopApproach();
                } else if (!moveOn) {
                    if (moveToResetOn) {
                        stopRoutine(kMoveToResetRoutine);
                        moveToResetOn = false;
                    }
                    UpgradeScanDist();
                    startRoutine(kMoveRoutine, MoveToPlayer());
                }
            }
        }
        co_await wait050;
    }
}

rt::Routine NpcSupporterAction::CheckMoveToReset() {
    checkMoveRoutine = true;
    while (true) {
        co_await kResetCheckWait;
        if (moveOn || attackOn || pushed || moveToResetOn || Frozen()) continue;
        // A single monster in the radar keeps the knight from going home.
        if (radar && radar->GetNowMonNumInRadar() > 0) continue;
        // A standPos at the origin counts as not set, so such a knight is not sent back.
        if (IsZero(standPos)) continue;
        if (rt::Vec2::distance(thisTf->position(), standPos) > kLeftPost)
            startRoutine(kMoveToResetRoutine, MoveToReset());
    }
}

rt::Routine NpcSupporterAction::MoveToPlayer() {
    // Leaves before moveOn is set; a flag left true here would keep CheckPattern from starting
    // another chase.
    if (!tempMonTf) co_return;
    moveOn = true;
    RequestPath(tempMonTf->transform().position());
    int steps = 0;
    FindPathAndGetDirec();
    const float fix = aniSpeedFixValue;
    while (moveOn && tempMonTf) {
        const int c = steps++;
        // A new path is requested only when the seeker has finished the last one, so a slow search
        // is not cut short by the next request.
        if ((c + kRepathOffset) % kRepathEvery == 0 && seeker && seeker->isDone())
            RequestPath(tempMonTf->transform().position());
        const rt::Vec2 d = FindPathAndGetDirec();
        // If no path has come by the first step the walk ends at once, and CheckPattern can start
        // it again on a later turn.
        if (IsZero(d)) break;
        FaceWalk(d);
        // Walking is a series of pushes against the body's strong damping, not a set velocity.
        // Speed therefore depends on force, mass, damping and the wait between steps together.
        if (rig) rig->addForce(d.normalized() * (mulMoveSpeed * mulMoveMass * kWalkForce));
        co_await rt::WaitForSeconds(0.04f * fix);
    }
    moveOn = false;
    Play("IdleAni");
}

rt::Routine NpcSupporterAction::MoveToReset() {
    moveToResetOn = true;
    const float fix = aniSpeedFixValue;
    RequestPath(standPos);
    // The path is shared with the chase, so the old route to a monster stays in use until the new
    // one arrives. The wait gives the search time.
    co_await rt::WaitForSeconds(0.05f * fix);
    int steps = 0;
    FindPathAndGetDirec();
    while (moveToResetOn) {
        const int c = steps++;
        if ((c + kRepathOffset) % kRepathEvery == 0 && seeker && seeker->isDone()) RequestPath(standPos);
        co_await rt::WaitForSeconds(0.05f * fix);
        const rt::Vec2 d = FindPathAndGetDirec();
        if (IsZero(d)) break;
        FaceWalk(d);
        if (rig) rig->addForce(d.normalized() * (mulMoveSpeed * mulMoveMass * kReturnForce));
        if (rt::Vec2::distance(thisTf->position(), standPos) <= kAtPost) break;
    }
    // Checked again because the loop also ends when the path gives no direction, short of the
    // post.
    if (rt::Vec2::distance(thisTf->position(), standPos) <= kAtPost)
        rt::Log::info("[Knight] " + gameObject().name() + " is back at its post");
    moveToResetOn = false;
    Play("IdleAni");
}

rt::Routine NpcSupporterAction::AttackToPlayer() {
    // Holds off new attacks, chases and walks home until the routine ends. With fix at 1 it lasts
    // 0.33 + 0.25 + 0.05 + 5 * 0.03 + 0.6 = 1.38 seconds.
    attackOn = true;
    Play("AttackAni");
    const float fix = aniSpeedFixValue;
    if (!tempMonTf && radar) tempMonTf = rt::Ref<rt::GameObject>(radar->GetMonsterInRadar(0));
    if (!tempMonTf) {
        attackOn = false;
        co_return;
    }
    // The direction is fixed before the wind-up, so a monster that moves away in the meantime can
    // be missed.
    rt::Vec2 v = tempMonTf->transform().position() - pivotTf->position();
    co_await rt::WaitForSeconds(0.33f * fix);

    // Standing exactly on the target leaves no direction, so a random one is drawn. A draw too
    // short to normalize stays zero, and the knight then dashes on the spot.
    if (IsZero(v)) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        v = {x, y};
        v = v.length() > 1e-5f ? v.normalized() : rt::Vec2{};
    } else {
        FaceToward(v.x, 0.0f);
        v = v.normalized();
    }
    co_await rt::WaitForSeconds(0.25f * fix);

    dashAttackSoundOn2 = false;
    co_await rt::WaitForSeconds(0.05f * fix);
    if (!dashAttackSoundOn2) {
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseMonsterDashSound();
        dashAttackSoundOn2 = true;
    }

    for (int i = 0; i < kDashPushes; ++i) {
        if (rig) rig->addForce(v * (mulMoveSpeed * mulMoveMass * kKnightDashForce));
        // The box is live only for the last two pushes, about 0.06 seconds times fix. The vector
        // set here is the push a struck monster receives.
        if (i == kDashArmedPush && mAttack) {
            mAttack->SetAttack();
            mAttack->SetAttackDirec(v * kKnightDashHitPush);
        }
        co_await rt::WaitForSeconds(0.03f * fix);
    }
    if (mAttack) mAttack->UnsetAttack();
    co_await rt::WaitForSeconds(0.6f * fix);
    attackOn = false;
}

// ---------------------------------------------------------------------------------------------
// The weapon

void NpcSupporterAttack::awake() {
    MonsterAttack::awake();
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    attackedColList.clear();
}

void NpcSupporterAttack::SetAttack() {
    // Emptying the list lets a new dash strike monsters hit by the last one; within one dash each
    // collider is struck once.
    attackedColList.clear();
    if (myCol) myCol->setEnabled(true);
}

void NpcSupporterAttack::UnsetAttack() {
    attackDir = {};
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
}

void NpcSupporterAttack::onTriggerEnter2D(rt::Collider2D& col) {
    if (!col.compareTag(MonsterInfo::kHitBoxTag)) return;
    MonsterInfo* owner = mInfo.get();
    if (!owner || AlreadyStruck(col)) return;
    // The hit box is a child object, so the model is looked up among its parents.
    MonsterInfo* monster = col.gameObject().getComponentInParent<MonsterInfo>();
    if (monster && monster->isAlive) {
        const rt::Vec2 at = col.gameObject().transform().position();
        if (EffectManager* fx = effectManager.get()) fx->UseHitEffect(at.x, at.y, 0.0f, 0);
        // Power goes through a double to be multiplied by damPer, so very large values lose their
        // last digits.
        const rt::BigInt dam = rt::BigInt::fromDouble(owner->GetAmountPower().toDouble() * static_cast<double>(damPer));
        monster->TakenDamage(dam, attackDir, false, false, &owner->gameObject(), PlayerDamageElement::None);
        if (!monster->isAlive)
            rt::Log::info("[Knight] " + owner->gameObject().name() + " fells " + monster->gameObject().name());
    }
    // Listed even if nothing was hurt, so a dead monster's box is not examined again in this dash.
    attackedColList.push_back(&col);
}

// ---------------------------------------------------------------------------------------------
// The template's parts

void BuildNpcSupporterParts(rt::GameObject& root) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setMass(3.0f);
    // The high damping stops the body soon after a push. The force constants at the top are
    // matched to this and to the mass, so change them together.
    rb->setLinearDamping(17.0f);
    root.addComponent<rt::CircleCollider2D>()->setRadius(0.35f);

    rt::GameObject* attackBox = CreateChild(root, "AttackBox", {0.0f, 0.6f});
    auto* attackCol = attackBox->addComponent<rt::BoxCollider2D>();
    attackCol->setTrigger(true);
    attackCol->setSize({1.6f, 1.6f});
    // Stays off until SetAttack, so touching a monster outside a dash does no damage.
    attackCol->setEnabled(false);
    attackBox->addComponent<NpcSupporterAttack>()->damPer = 1.0f;

    rt::GameObject* hitBox = CreateChild(root, "HitBox", {0.0f, 0.7f});
    hitBox->setTag(MonsterAttack::kNpcHitBoxTag);
    auto* hitCol = hitBox->addComponent<rt::BoxCollider2D>();
    hitCol->setTrigger(true);
    hitCol->setSize({0.8f, 1.3f});

    rt::GameObject* radarObj = CreateChild(root, NpcSupporterAction::kRadarName);
    auto* area = radarObj->addComponent<rt::CircleCollider2D>();
    area->setTrigger(true);
    // CheckPattern considers only monsters the radar holds, so this radius, smaller than the scan
    // distance of 9 below, is what mainly limits how far away a target is noticed.
    area->setRadius(7.0f);
    auto* radar = radarObj->addComponent<SupportNpcRadar>();
    radar->myTf = rt::Ref<rt::GameObject>(&root);

    AddHiddenHealthBar(root, {0.0f, 2.1f}, {0.94f, 0.7f}, {1.3f, 1.4f})->color = rt::Color{0.35f, 0.8f, 1.0f, 1.0f};

    // NpcSupporterAction::awake looks up the seeker and the radar child, so both have to exist by
    // the time it runs.
    root.addComponent<rt::Seeker>();
    root.addComponent<rt::Animator>()->setController(MonsterAnimatorController());
    auto* info = root.addComponent<NpcSupporterInfo>();
    info->monType = 400;
    info->monTall = 2.0f;
    auto* action = root.addComponent<NpcSupporterAction>();
    action->baseScanDist = 9.0f;
    // Only a starting value: SetMonsterAction(true) sets scanDist back to baseScanDist.
    action->scanDist = 9.0f;
    action->mulMoveSpeed = 1.0f;
    action->baseSpriteDirec = -1;
}

}  // namespace game
