// A monster's melee hit box: a trigger collider on the child "AttackBox" of a monster. The
// monster's behaviour arms it for the damaging part of an attack (SetAttack) and disarms it
// afterwards (UnsetAttack); while armed, every player or ally hit box that enters it is struck at
// most once per arming with the owner's attack power times damPer, and pushed along attackDir.
// The variants push otherwise: towards the box (MonsterAttackInDirec), away from it
// (MonsterAttackOutDirec), or away from it on every physics step while the target stays inside
// (MonsterAttackPushOutDirec).
//
// Targets: a collider tagged "PlayerHitBox" (the player, through PlayerInfo::TakenDamage) or
// "NpcHitBox" (an allied fighter: the MonsterInfo on that collider's object or above it). A box
// without an owner (mInfo) strikes nothing; other colliders are ignored.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class MonsterInfo;
class PlayerInfo;

class MonsterAttack : public rt::Component {
public:
    static constexpr const char* kPlayerHitBoxTag = "PlayerHitBox";
    static constexpr const char* kNpcHitBoxTag = "NpcHitBox";
    // damPer at or above it makes a strong hit (not held to the player's per-hit cap).
    static constexpr float StrongAttackDamPer = 1.5f;
    // The demon damage floor asked for at every arming: 500 basis points of the player's health
    // in all, spent as the hits need it (no per-hit limit).
    static constexpr int kDamageFloorBasisPoints = 500;
    static constexpr int kDamageFloorPerHit = -1;

    // Creation: the shared player model, the collider of this object, damPer below 0.1 taken as
    // 1, an empty hit list.
    void awake() override;

    // Arms: collider on, hit list emptied, a fresh demon damage floor for the owner.
    virtual void SetAttack();
    // Disarms: attackDir zero, collider off.
    virtual void UnsetAttack();
    void onTriggerEnter2D(rt::Collider2D& col) override;

    bool IsStrongMeleeAttack() const { return damPer >= StrongAttackDamPer; }
    void SetMonsterInfo(MonsterInfo* m);
    void SetAttackDirec(rt::Vec2 dir) { attackDir = dir; }

    rt::Ref<MonsterInfo> mInfo;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    rt::Collider2D* myCol = nullptr;
    // Set on the template.
    float damPer = 1.0f;
    bool forcePush = false;
    // Seconds: the player is frozen for that long above 0.01, a struck ally above 0; -1 none.
    float forceFrozenTime = -1.0f;
    std::vector<const rt::Collider2D*> attackedColList;
    rt::Vec2 attackDir;

    static inline rt::Ref<PlayerInfo> pInfo;

protected:
    // The strike's damage: the owner's attack power times damPer, the fraction dropped.
    rt::BigInt StrikeDamage() const;
    bool AlreadyStruck(const rt::Collider2D& col) const;
    // The ally's model behind a collider tagged "NpcHitBox" (on it or above it), or none.
    static MonsterInfo* AllyOf(const rt::Collider2D& col);
    // One strike at the player or at an ally with this push; the collider joins the hit list.
    void StrikePlayer(const rt::Collider2D& col, rt::Vec2 push);
    void StrikeAlly(const rt::Collider2D& col, MonsterInfo& ally, rt::Vec2 push);
    // The contact handler of the radial variants: as the base, with the push along the unit
    // vector (in three dimensions) from the box to the player's root (player) or to the struck
    // collider (ally), times strength; no push when they are within 1e-5 of each other.
    void StrikeRadially(rt::Collider2D& col, const rt::GameObject* playerRoot, float strength);
    // The unit vector from this box to a point in three dimensions, as a 2D push of that length.
    rt::Vec2 RadialPush(rt::Vec2 to, float toZ, float strength) const;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep("MonsterAttack", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
