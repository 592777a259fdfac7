// The dark runes the dark lord and the dark dragon place: small monsters of 5 health points that
// lose one per hit of any strength (0 included, negative hits ignored), give no rewards and count
// for no clear. The behaviour on the child "OnEffect" is one of three:
//   DarkRuneBombAction: explodes 7.1 s after arming ("Bomb" shown, its collider on for 0.3 s,
//     push 4000 forced and strong, each collider struck once), then breaks itself;
//   DarkRunePullAction / DarkRunePushAction: auras that, from 0.55 s after arming, strike whoever
//     stands in them at most every 0.6 s (a tick every 0.15 s, four ticks after a strike), with a
//     forced push of 3200 toward (pull) or away from (push) the rune.
// Breaking ends the behaviour at once; 1.5 s later ("OffEffect" shown) the rune is deactivated.
// An aura armed again starts with striking disallowed (a reused rune could otherwise strike at
// once on re-arm). Hits go out through DarkLordHits (dark_lord_projectiles.h).
//
// Templates "Prefabs/Monster/DarkRune0" (bomb), "DarkRune1" (pull) and "DarkRune2" (push): the root
// with DarkRuneInfo, a hit box and a bar, "OnEffect" (behaviour, trigger circle, glow particles),
// "OffEffect", "body" and, for the bomb, "Bomb".
#pragma once

#include <cstdint>
#include <vector>

#include "monsters/monster_info.h"
#include "otherworld/strike_count_monster_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class DarkRuneAction;

class DarkRuneInfo : public StrikeCountMonsterInfo {
public:
    static constexpr int kHealth = 5;

    void awake() override;
    void onDisable() override;
    void SetMonster(bool elite, bool haveItem) override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void DeadMonster() override;
    void ForceSetDead();

    DarkRuneAction* darkRuneAction = nullptr;
};

class DarkRuneAction : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kAttackEndRoutine = "AttackEndRoutine";
    static constexpr float kVanishWait = 1.5f;

    void awake() override;
    virtual void SetAttack(const rt::BigInt& damage);
    void StopAttack();

    rt::Transform* parentTf = nullptr;
    rt::Transform* thisTf = nullptr;
    rt::Ref<rt::GameObject> onEffectObj;
    rt::Ref<rt::ParticleSystem2D> onEffectPS;
    rt::Ref<rt::GameObject> offEfectObj;
    rt::Ref<rt::GameObject> imgObj;
    rt::Collider2D* myCol = nullptr;
    rt::Animator* ani = nullptr;
    rt::BigInt damage;
    std::vector<std::uint64_t> attackedColList;
    bool attackOn = false;

protected:
    virtual rt::Routine AttackEndRoutine();
    void SetColliderEnabled(bool on);
    void StopParticles();
    // The unit vector from "OnEffect" to the collider (zero when they coincide).
    rt::Vec2 DirectionTo(const rt::Collider2D& other) const;
    // Strikes a player or ally hit box once per list; false for other tags or a listed collider.
    bool Strike(rt::Collider2D& other, float push, bool isStrong);
};

class DarkRuneBombAction : public DarkRuneAction {
public:
    static constexpr float kFuse = 7.1f;
    static constexpr float kBlastWindow = 0.3f;
    static constexpr float kPush = 4000.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& damage) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::GameObject> bombObj;

protected:
    rt::Routine AttackEndRoutine() override;

private:
    rt::Routine AttackRoutine();
};

class DarkRuneAuraAction : public DarkRuneAction {
public:
    static constexpr float kFirstWait = 0.4f;
    static constexpr float kTick = 0.15f;
    static constexpr int kTicksBetweenStrikes = 3;
    static constexpr float kPush = 3200.0f;

    void SetAttack(const rt::BigInt& damage) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    std::int32_t attackCnt = 0;
    bool attackPossible = false;

protected:
    // +1 pushes away from the rune, -1 pulls toward it.
    virtual float PushSign() const = 0;

private:
    rt::Routine AttackRoutine();
};

class DarkRunePullAction : public DarkRuneAuraAction {
protected:
    float PushSign() const override { return -1.0f; }
};

class DarkRunePushAction : public DarkRuneAuraAction {
protected:
    float PushSign() const override { return 1.0f; }
};

// "Prefabs/Monster/DarkRune" + kind (0 bomb, 1 pull, 2 push).
void RegisterDarkRuneTemplates();

}  // namespace game
