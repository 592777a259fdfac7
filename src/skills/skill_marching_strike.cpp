/*
 * Runs a weapon skill that lands a row of strikes one after another along a line from the player.
 * awake collects the numbered child objects, SetAttack fixes damage, direction and start point,
 * and AttackRoutine then switches the strikes on in turn. Trigger contacts go to Strike with the
 * direction stored by SetAttack.
 */
#include "skills/skill_marching_strike.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void MarchingStrikeSkill::awake() {
    SkillBase::awake();
    const auto n = static_cast<std::size_t>(numbers_.count);
    strikeObjs.assign(n, {});
    strikeCols.assign(n, {});
    sound.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        rt::GameObject* obj = gameObject().find("Obj" + std::to_string(i));
        strikeObjs[i] = rt::Ref<rt::GameObject>(obj);
        // A missing child keeps its empty entry, so the three lists share one index and its turn
        // still takes its interval and step.
        if (!obj) continue;
        strikeCols[i] = obj->getComponent<rt::Collider2D>();
        sound[i] = obj->getComponent<rt::AudioSource>();
    }
    sn = numbers_.sn;
}

void MarchingStrikeSkill::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, numbers_.bonus);
    direcVec = AimedDirection();
    // Taken before the lunge, so the row does not follow the player. Strike i lands at this
    // position minus direcVec * (firstAt + i * step); strike 2 is firstAt + 2 * step out.
    nowPos = PlayerPosition() - direcVec * numbers_.firstAt;
    transform().setPosition(nowPos);
    transform().setZ(0.0f);
    for (const auto& obj : strikeObjs)
        if (rt::GameObject* o = obj.get()) o->setActive(false);
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine MarchingStrikeSkill::AttackRoutine() {
    clock_.Start();
    PlayPlayerState(strike::ToggleHalfStep() != 0 ? "Attack2" : "Attack");
    strike::SkillDelay(0.43f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.05);
    strike::Lunge(60.0f);
    co_await clock_.Wait(0.15);
    strike::Invulnerable(false);
    for (std::size_t i = 0; i < strikeObjs.size(); ++i) {
        ShakeCamera(0);
        // Emptied per strike, so colliders recorded during one strike do not carry over to the
        // next.
        attackedColList.clear();
        rt::Collider2D* box = strikeCols[i].get();
        if (rt::GameObject* o = strikeObjs[i].get()) {
            o->transform().setPosition(nowPos);
            o->transform().setZ(0.0f);
            o->setActive(true);
        }
        strike::SetBox(box, true);
        strike::Play(sound[i].get());
        co_await clock_.Wait(numbers_.interval);
        // Only the box goes off here; the object stays active while the march moves on.
        strike::SetBox(box, false);
        nowPos -= direcVec * numbers_.step;
    }
    co_await clock_.Wait(0.5);
    End();
}

void MarchingStrikeSkill::onTriggerEnter2D(rt::Collider2D& other) {
    // The negated push points the same way as the march, which also runs against direcVec.
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * -numbers_.push, false, numbers_.element, true);
}

}  // namespace game
