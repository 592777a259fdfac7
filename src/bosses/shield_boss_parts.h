// What the five bosses that wait out an other-world shield share (the dark knight, the ice
// wizard, the storm mage, the red hood axe and the unknown being):
//   - the shield gate: while the other-world boss state on the boss's own object still has
//     shield charges, the decision tick decides nothing (an approach already running goes on
//     and ends by itself). A tower boss carries the plain boss state: its shield is never up;
//   - the camera shake by preset, asked for only while the screen-shake setting is on;
//   - the projectiles' hit rule: a "PlayerHitBox" is the player, an "NpcHitBox" an ally whose
//     model sits on it or a parent, every other collider is ignored; each projectile keeps the
//     colliders it has hurt (by instance id).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class Scene;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class MonsterInfo;
class OtherWorldBossMonsterInfo;
class PlayerInfo;

// True while the state has shield charges; a missing state has none.
bool ShieldHolds(const OtherWorldBossMonsterInfo* info);

// The follow camera ("Main Camera") shakes with the preset, only while shaking is on.
void ShakeBossCamera(const rt::Scene& scene, int preset);

// A projectile's list of the colliders it has hurt.
struct ColliderHitList {
    std::vector<std::uint64_t> ids;
    bool Has(const rt::Collider2D& col) const;
    void Add(const rt::Collider2D& col);
    void Clear() { ids.clear(); }
};

// Who a collider is: the player (its hit box), an ally (its model) or nobody.
struct HitParty {
    PlayerInfo* player = nullptr;
    MonsterInfo* ally = nullptr;
    bool Any() const { return player || ally; }
};
// `playerInfo` is the shared player reference, looked up on "Player" when empty.
HitParty PartyOf(rt::Collider2D& col, rt::Ref<PlayerInfo>& playerInfo, const rt::Scene& scene);

// A projectile's blow: the collider's party, unless already in `struck`, takes `damage` pushed
// by `push` (the player with a power push, `isStrong` and the demon floor; an ally as a plain
// blow) and joins `struck`. Anything else is ignored.
void StrikePartyOnce(rt::Collider2D& col, ColliderHitList& struck, const rt::BigInt& damage, rt::Vec2 push,
                     const rt::Scene& scene, bool isStrong = false, DemonBossDamageFloor* floor = nullptr);

// The player's shared references of the projectiles, found again after a scene reload.
struct ShieldBossShared {
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<rt::GameObject> pObj;
    static PlayerInfo* Player(const rt::Scene& scene);
    static rt::GameObject* PlayerObject(const rt::Scene& scene);

private:
    static inline const bool staticResets_ = rt::StaticResets::keep("ShieldBossShared", rt::StaticSpan::Scene, pInfo, pObj);
};

// Attack power x f: the power as a double, times f, truncated.
rt::BigInt PowerTimes(const MonsterInfo* info, double f);

}  // namespace game
