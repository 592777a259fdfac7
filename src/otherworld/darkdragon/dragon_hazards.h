// The dark dragon's four hazards, each a plain component on its own template, armed by the dragon
// with a damage value and switching itself off when done. None is a monster.
//
//   DarkDragonShout "Prefabs/DarkDragonShoutAttack": 0.15 s after arming a box sweeps left in 18 steps
//     0.025 s apart (offset (-i, 0), size (10 + 2i, 30)); the box is switched off and on at every
//     step, so whoever stays inside touches it anew: the first contact takes the player (or an
//     ally) down to one health point, every later one only pushes left (-2600, 0), forced.
//   DarkDragonShakeFloor (on the dragon's "ShakeEffect"): camera shake 2, then a ring of radius
//     10, 14, 18, 21, 24, 26, 28 every 0.05 s; first contact: the damage, push along a direction
//     drawn when armed x 2500, forced and strong; a later contact (stepping out and back in) only
//     pushes.
//   DropDragonSwordLineScript "Prefabs/DropDragonSwordLine": ten swords fly in along a row two
//     physics steps apart, each exploding on its warning mark 2.5 units left of the one before;
//     the row's ten swords share one hit list, so a row hurts a target once.
//   DropBigDragonSword "Prefabs/DropDragonBigSword": rises over a point near the player, winds
//     up and falls onto it; push 4500 away from the point, forced and strong.
// A flight that would never reach its target (a template angle pointing the wrong way) ends
// after the steps its distance needs plus a margin, logged once.
//
// Hits go out through DarkLordHits (otherworld/darklord/dark_lord_projectiles.h), the route the
// dark runes use: the player's and the ally's damage entries unless a test replaces them. The
// player is never frozen by these (-1), no damage floor; an ally gets the freeze flag from the
// swords only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class DropDragonSwordLineScript;

// The hit list and the contact routing the four share.
class DragonHazardHits {
public:
    // The down-to-one value: the damage entries leave the target at one health point.
    static const rt::BigInt& DownToOne();
    // The kind of a contact: 0 none (other tags), 1 the player, 2 an ally (its model found on the
    // collider or a parent).
    static int KindOf(rt::Collider2D& other);
    static bool Listed(const std::vector<std::uint64_t>& list, const rt::Collider2D& col);
    static void HurtPlayer(const rt::BigInt& dam, rt::Vec2 push, bool powerPush, bool isStrong);
    static void HurtAlly(rt::Collider2D& other, const rt::BigInt& dam, rt::Vec2 push, bool frozen);
};

class DarkDragonShout : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DarkDragonShoutAttack";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr int kSteps = 18;
    static constexpr float kStepWait = 0.025f;
    static constexpr float kPush = 2600.0f;

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    // Stores the damage (the hits do not use it), switches the box off, starts the sweep.
    void SetAttack(const rt::BigInt& damage);

    rt::BoxCollider2D* myCol = nullptr;
    rt::BigInt damage;
    std::vector<std::uint64_t> attackedColList;
    rt::Vec2 direc{-1.0f, 0.0f};

private:
    rt::Routine AttackRoutine();
};

class DarkDragonShakeFloor : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kPush = 2500.0f;
    static constexpr float kFirstRadius = 10.0f;
    static constexpr std::array<float, 6> kRadii{14.0f, 18.0f, 21.0f, 24.0f, 26.0f, 28.0f};
    static constexpr float kShakeStep = 0.05f;  // wait005

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    // Stores the damage, draws the push direction, switches the ring off, empties the list and
    // starts the quake.
    void SetAttack(const rt::BigInt& damage);

    rt::CircleCollider2D* myCol = nullptr;
    rt::BigInt damage;
    std::vector<std::uint64_t> attackedColList;
    rt::Vec2 direc;

private:
    rt::Routine AttackRoutine();
};

class DropDragonSword : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kBack = 30.0f;
    static constexpr float kStep = 1.2f;
    // Steps beyond those the distance needs before a flight that never arrives is ended.
    static constexpr int kMarginSteps = 10;

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void SetAttack(rt::Vec2 targetPos, const rt::BigInt& damage, int line);
    // The drawing order its row gives it: 1 for rows 0 to 2, -1 for rows 3 and 4.
    static int OrderForRow(int line) { return line <= 2 ? 1 : -1; }
    // The travel direction of a template angle (degrees): the unit vector at angle + 90.
    static rt::Vec2 DirectionOf(float angleDeg);

    float originRotation = 0.0f;
    rt::Collider2D* myCol = nullptr;
    rt::Ref<rt::GameObject> explosionEffectObj;
    rt::Ref<rt::GameObject> moveImg;
    rt::Ref<rt::GameObject> finishImg;
    rt::Ref<rt::ParticleSystem2D> moveEffectPS;
    DropDragonSwordLineScript* lineScript = nullptr;
    rt::Vec2 targetPos;
    rt::BigInt damage;
    rt::Vec2 direc;
    int drawOrder = 1;
    // The physics steps of the latest flight and whether it was cut short (tests and logs).
    int flightSteps = 0;
    bool flightCut = false;

private:
    rt::Routine AttackRoutine();
};

class DropDragonSwordLineScript : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DropDragonSwordLine";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr int kNum = 10;
    static constexpr float kSpacing = 2.5f;
    static constexpr float kEndWait = 4.0f;

    void awake() override;
    // Stores damage and row, switches every sword and mark of the row off, empties the list and
    // starts the row.
    void SetAttack(const rt::BigInt& damage, int line);
    bool PossibleAttackCheckCol(const rt::Collider2D& col) const;
    void AddAttackColList(const rt::Collider2D& col);

    std::vector<rt::Ref<rt::GameObject>> SwordObjs;
    std::vector<DropDragonSword*> scripts;
    std::vector<rt::Ref<rt::GameObject>> onObjs;
    int num = kNum;
    int lineNum = 0;
    rt::BigInt damage;
    std::vector<std::uint64_t> attackedColList;

private:
    rt::Routine AttackRoutine();
};

class DropBigDragonSword : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DropDragonBigSword";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kRise = 6.0f;
    static constexpr float kPush = 4500.0f;
    static constexpr int kMarginSteps = 10;

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    // upDragon 1: drawn in front of the dragon; -1: behind it.
    void SetAttack(rt::Vec2 targetPos, const rt::BigInt& damage, int upDragon);

    float originRotation = 0.0f;
    rt::Ref<rt::GameObject> dropObj;
    std::array<rt::Ref<rt::GameObject>, 3> imgObjs;
    rt::Ref<rt::ParticleSystem2D> moveEffectPS;
    rt::Ref<rt::ParticleSystem2D> onEffectPS;
    rt::Ref<rt::GameObject> explosionEffectObj;
    rt::Collider2D* myCol = nullptr;
    std::vector<std::uint64_t> attackedColList;
    rt::Vec2 targetPos;
    rt::BigInt damage;
    rt::Vec2 direc;
    int drawOrder = 1;
    int flightSteps = 0;
    bool flightCut = false;

private:
    rt::Routine AttackRoutine();
};

// Registers the shout, the sword row and the big sword templates (safe to call again).
void RegisterDragonHazardTemplates();
// Adds the floor quake's ring and component to the dragon's "ShakeEffect" child.
void BuildDragonShakeFloor(rt::GameObject& shakeObj);

}  // namespace game
