/*
 * Drives a boss that keeps its distance: each tick DecideOnce compares the distance to its target
 * with the reach and starts a walk, starts a blink, stops a walk or does nothing. Walk and blink
 * both get their goal from FindRoamPoint, which feeds the room areas to PickRoamPoint. The flags
 * moveOn and attackOn tie ticks and routines together, so each routine has to clear its own flag
 * on every way out. A goal in another room also goes through EnterRoom, so that the monster
 * manager learns of the change.
 */
#include "bosses/event/christmas_boss_monster_action.h"

#include "bosses/boss_vectors.h"
#include "dungeon/dungeon_generation_system.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

constexpr float kTurnDeadBand = 1.0f;
constexpr rt::Vec2i kNoRoom{-1, -1};

bool IsRoom(rt::Vec2i r) { return r.x != -1 && r.y != -1; }

rt::Vec2 Candidate(const RoamArea& a) {
    const float x = rt::Random::range(a.min.x, a.max.x);
    const float y = rt::Random::range(a.min.y, a.max.y);
    return {x, y};
}

bool Inside(rt::Vec2 p, const RoamArea& a) { return p.x >= a.min.x && p.x <= a.max.x && p.y >= a.min.y && p.y <= a.max.y; }

}  // namespace

std::optional<RoamSpot> PickRoamPoint(rt::Vec2 boss, rt::Vec2 player, float reach, const RoamArea& room,
                                      const std::optional<RoamArea>& fallback, int tests) {
    const float keepAway = ChristmasBossMonsterAction::kKeepAwayFactor * reach;
    for (int i = 0; i < tests; ++i) {
        const rt::Vec2 c = Candidate(room);
        const float fromBoss = rt::Vec2::distance(c, boss);
        // With a reach of 3 the spot must be at least 9.9 from the boss: one 12 from the boss and
        // 8 from the player passes, one 12 from the boss and 14 from the player fails.
        if (fromBoss >= rt::Vec2::distance(c, player) && fromBoss >= keepAway) return RoamSpot{c, false};
    }
    if (!fallback) return std::nullopt;
    // Neither distance is tested here, so this spot may lie close to the boss or the player.
    return RoamSpot{Candidate(*fallback), true};
}

void ChristmasBossMonsterAction::awake() {
    BossMonsterAction::awake();
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    skillOnEffect = gameObject().find("SkillOnEffect");
    if (rt::GameObject* t = gameObject().find("TeleportEffect")) teleportEffect = t->getComponent<rt::ParticleSystem2D>();
    if (rt::GameObject* t = gameObject().find("TeleportStickEffect"))
        teleportStickEffect = t->getComponent<rt::ParticleSystem2D>();
    Dungeon();
}

// Looked up again while the reference is empty; the result can still be null, which callers have
// to check.
DungeonGenerationSystem* ChristmasBossMonsterAction::Dungeon() {
    if (!dungeonGenerationSystem)
        if (rt::GameObject* gm = scene().find("GameManager"))
            dungeonGenerationSystem = gm->getComponent<DungeonGenerationSystem>();
    return dungeonGenerationSystem.get();
}

void ChristmasBossMonsterAction::SetBossList(const std::vector<rt::GameObject*>& bossObjs) {
    bossMonsterObjs.clear();
    for (rt::GameObject* o : bossObjs) bossMonsterObjs.emplace_back(o);
}

// The room argument is written only when a spot is returned; on failure it keeps the caller's
// value.
std::optional<rt::Vec2> ChristmasBossMonsterAction::FindRoamPoint(rt::Vec2i& room) {
    DungeonGenerationSystem* dungeon = Dungeon();
    if (!dungeon || !mInfo) return std::nullopt;
    const rt::Vec2i now = mInfo->GetRoom();
    const RoamArea area{dungeon->GetRoomAreaMinPos(now), dungeon->GetRoomAreaMaxPos(now)};
    rt::Vec2i other = dungeon->GetNextRoom(now);
    if (!IsRoom(other)) other = dungeon->GetPastRoom(now);
    std::optional<RoamArea> fallback;
    if (IsRoom(other)) fallback = RoamArea{dungeon->GetRoomAreaMinPos(other), dungeon->GetRoomAreaMaxPos(other)};
    // Without a pivot the boss's own position stands in for the player's. Both distances are then
    // equal, and only the keep-away distance decides.
    rt::Vec2 player = thisTf->position();
    if (const rt::GameObject* pivot = pPivotTf.get()) player = pivot->transform().position();
    const std::optional<RoamSpot> spot = PickRoamPoint(thisTf->position(), player, Reach(0), area, fallback, kRoamTests);
    if (!spot) return std::nullopt;
    room = spot->inFallbackRoom ? other : now;
    return spot->at;
}

BossDecision ChristmasBossMonsterAction::DecideOnce() {
    // attackOn stays set for the whole blink, so no tick can start a walk or a second blink during
    // it.
    if (!mInfo || !mInfo->isAlive || attackOn || pushed || skillOn) return BossDecision::None;
    rt::Vec2 target;
    if (!TargetPosition(target)) return BossDecision::None;
    const float d = rt::Vec2::distance(thisTf->position(), target);
    dist = d;
    auto walkOff = [&] {
        // A walk under way keeps its goal; without this check each tick would start another one.
        if (moveOn) return BossDecision::None;
        UpgradeScanDist();
        startRoutine(kMoveRoutine, MoveToPlayer());
        return BossDecision::StartApproach;
    };
    const float reach = Reach(0);
    if (d < reach) {
        if (delayCnt >= kBlinkGate && rt::Random::range(0, 10) <= kBlinkRoll) {
            StopApproach();
            UpgradeScanDist();
            // The count has to reach the gate again before the next blink.
            delayCnt = 0;
            startRoutine(kAttackRoutine, AttackToPlayer());
            return BossDecision::Melee;
        }
        return walkOff();
    }
    // With a reach of 3, a target from 3 up to 9.9 away starts a walk. From 9.9 on no walk starts,
    // but one already running goes on until the target is at scanDist or farther.
    if (d < kKeepAwayFactor * reach) return walkOff();
    if (d >= scanDist && moveOn) {
        StopApproach();
        return BossDecision::StopApproach;
    }
    return BossDecision::None;
}

rt::Routine ChristmasBossMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

void ChristmasBossMonsterAction::EnterRoom(rt::Vec2i room) {
    if (!mInfo || room == mInfo->GetRoom()) return;
    if (MonsterManager* manager = MonsterInfo::monsterManager.get()) manager->ChangeRoom(room.x, room.y, &gameObject());
}

void ChristmasBossMonsterAction::FollowIntoRoom() {
    if (!walkRoom_) return;
    DungeonGenerationSystem* dungeon = Dungeon();
    if (!dungeon) return;
    const RoamArea area{dungeon->GetRoomAreaMinPos(*walkRoom_), dungeon->GetRoomAreaMaxPos(*walkRoom_)};
    if (!Inside(thisTf->position(), area)) return;
    EnterRoom(*walkRoom_);
    // Cleared on entry, so the room change is reported once per walk.
    walkRoom_.reset();
}

rt::Routine ChristmasBossMonsterAction::MoveToPlayer() {
    moveOn = true;
    rt::Vec2i room = kNoRoom;
    const std::optional<rt::Vec2> spot = FindRoamPoint(room);
    if (!spot) {
        // Left set, moveOn would make DecideOnce believe a walk is running and never start
        // another.
        moveOn = false;
        co_return;
    }
    // A walk that was cut short may have left its room here, and this walk must not enter that
    // one.
    walkRoom_.reset();
    if (mInfo && room != mInfo->GetRoom()) walkRoom_ = room;
    RequestPath(*spot);
    SetTrigger("Run");
    // moveOn doubles as the stop signal: clearing it from outside ends the walk at the next step.
    while (moveOn) {
        const rt::Vec2 v = FindPathAndGetDirec();
        if (v.sqrLength() < kTinySqr) break;
        FaceToward(v.x, kTurnDeadBand);
        if (rig) rig->addForce(Normalised(v) * (mulMoveSpeed * mulMoveMass * kRoamForce));
        FollowIntoRoom();
        co_await wait004;
    }
    // The body can cross into the room during the last wait, after the check inside the loop, so
    // it is checked once more.
    FollowIntoRoom();
    moveOn = false;
    SetTrigger("Idle");
}

rt::Routine ChristmasBossMonsterAction::AttackToPlayer() {
    if (rt::GameObject* aura = skillOnEffect.get()) {
        if (aura->activeSelf()) aura->setActive(false);
        aura->setActive(true);
    }
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    co_await rt::WaitForSecondsRealtime(kBlinkWindUp);

    if (teleportStickEffect) teleportStickEffect->play();
    rt::Vec2i room = kNoRoom;
    // Picked 0.3 s before the jump and not checked again, so the player may have moved closer to
    // the spot by arrival.
    const std::optional<rt::Vec2> spot = FindRoamPoint(room);
    if (!spot) {
        // Nowhere to go: the blink ends, and so does its super armour.
        attackOn = false;
        SetSuperArmour(false);
        co_return;
    }
    co_await rt::WaitForSecondsRealtime(kBlinkAim);

    thisTf->setPosition(*spot);
    // The body is placed along with the transform, so the two agree on where the boss stands.
    if (rig) rig->setPosition(*spot);
    EnterRoom(room);
    ++blinkCount;
    if (teleportEffect) teleportEffect->play();
    co_await rt::WaitForSecondsRealtime(kBlinkArrive);

    SetSuperArmour(false);
    // A full blink takes 1.0 + 0.3 + 0.1 + 0.45 = 1.85 s, the last 0.45 s without super armour but
    // still closed to new decisions.
    co_await rt::WaitForSecondsRealtime(kBlinkTail);
    attackOn = false;
}

void ChristmasBossMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine ChristmasBossMonsterAction::AttackBoxRoutine() {
    // attackVec is passed by address, so the base routine gets the member itself and not a copy.
    return BossAttackBox(kImpulse, kPush, &attackVec, attackSound, attackPS);
}

// A skillOn left true would make DecideOnce return None at every tick, and the boss would stand
// still.
void ChristmasBossMonsterAction::PushPlusOffOption() {
    // This boss has no skill of its own: only a skillOn set from outside is cleared.
    if (!nowSuperArmor && skillOn) skillOn = false;
}

}  // namespace game
