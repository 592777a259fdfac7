/*
 * Works out whether a touched collider is the player or an ally, deals it at most one blow per
 * projectile, and gives the shield bosses their shield test, camera shake and power scaling. In
 * StrikePartyOnce, PartyOf sorts the collider by tag, the hit list turns away a repeat, and only
 * then does the damage go out and the collider's id get noted. The player references are shared
 * statics, looked up by name whenever they are found empty.
 */
#include "bosses/shield_boss_parts.h"

#include <algorithm>

#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/follow_camera.h"
#include "player/player_info.h"
#include "settings/environment_set.h"

namespace game {

bool ShieldHolds(const OtherWorldBossMonsterInfo* info) { return info && info->GetNowShieldOn(); }

void ShakeBossCamera(const rt::Scene& scene, int preset) {
    if (EnvironmentSet::shake() != 1) return;
    if (rt::FollowCamera* cam = rt::findComponent<rt::FollowCamera>(scene, "Main Camera", true)) cam->shake(preset);
}

bool ColliderHitList::Has(const rt::Collider2D& col) const {
    return std::find(ids.begin(), ids.end(), col.instanceId()) != ids.end();
}

void ColliderHitList::Add(const rt::Collider2D& col) {
    // The check keeps each id in the list once, however often the same collider is added.
    if (!Has(col)) ids.push_back(col.instanceId());
}

HitParty PartyOf(rt::Collider2D& col, rt::Ref<PlayerInfo>& playerInfo, const rt::Scene& scene) {
    HitParty party;
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        if (!playerInfo) playerInfo = rt::findComponent<PlayerInfo>(scene, "Player");
        party.player = playerInfo.get();
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        // The party stays empty when neither the collider's object nor a parent carries a
        // MonsterInfo, so the tag alone does not make an ally.
        party.ally = col.gameObject().getComponentInParent<MonsterInfo>();
    }
    return party;
}

void StrikePartyOnce(rt::Collider2D& col, ColliderHitList& struck, const rt::BigInt& damage, rt::Vec2 push,
                     const rt::Scene& scene, bool isStrong, DemonBossDamageFloor* floor) {
    const HitParty party = PartyOf(col, ShieldBossShared::pInfo, scene);
    // An empty party leaves without being noted, so a player hit box met while no "Player" can be
    // found may still be struck on a later contact.
    if (!party.Any() || struck.Has(col)) return;
    if (party.player) party.player->TakenDamage(damage, push, true, -1.0f, isStrong, floor);
    else party.ally->TakenDamage(damage, push, false, false, nullptr, PlayerDamageElement::None);
    struck.Add(col);
}

PlayerInfo* ShieldBossShared::Player(const rt::Scene& scene) {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene, "Player");
    return pInfo.get();
}

rt::GameObject* ShieldBossShared::PlayerObject(const rt::Scene& scene) {
    if (!pObj) pObj = scene.find("Player");
    return pObj.get();
}

rt::BigInt PowerTimes(const MonsterInfo* info, double f) {
    // A missing info counts as power 0, so the result is 0. Power 15 with f = 1.5 gives 22.5 and
    // comes out as 22.
    const double power = info ? info->GetAmountPower().toDouble() : 0.0;
    return rt::BigInt::fromDouble(power * f);
}

}  // namespace game
