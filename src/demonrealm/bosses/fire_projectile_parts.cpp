/*
 * Passes the hits of the fire projectiles on to the struck fighter and runs their particle effects
 * as flat lists. A projectile gathers a child's systems once with ParticlesUnder and hands that
 * list to the start and stop helpers, which leave the list itself unchanged.
 */
#include "demonrealm/bosses/fire_projectile_parts.h"

#include "common/player_damage_element.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

namespace {

class EntryHits final : public FireProjectileHits {
public:
    void HurtPlayer(PlayerInfo& player, const rt::BigInt& dam, rt::Vec2 direc, bool powerPush, float fTime, bool isStrong,
                    DemonBossDamageFloor* floor) override {
        player.TakenDamage(dam, direc, powerPush, fTime, isStrong, floor);
    }
    // An ally's hit carries no damage element, and frozen is passed through as the caller gave it.
    void HurtAlly(MonsterInfo& ally, const rt::BigInt& dam, rt::Vec2 direc, bool frozen) override {
        ally.TakenDamage(dam, direc, false, frozen, nullptr, PlayerDamageElement::None);
    }
};

}  // namespace

FireProjectileHits& FireProjectileHits::Get() {
    static EntryHits entries;
    // The override is read on every call, so setting or clearing it takes effect from the next hit
    // on.
    return hitsOverride ? *hitsOverride : entries;
}

namespace fire_parts {

std::vector<rt::ParticleSystem2D*> ParticlesUnder(rt::GameObject* child) {
    if (!child) return {};
    return child->getComponentsInChildren<rt::ParticleSystem2D>(true);
}

void ClearAndRestart(const std::vector<rt::ParticleSystem2D*>& systems) {
    for (rt::ParticleSystem2D* p : systems) {
        // Cleared first, so particles left from an earlier run do not mix with the new one.
        p->clear(false);
        p->play(false);
    }
}

void StopAndClear(const std::vector<rt::ParticleSystem2D*>& systems) {
    for (rt::ParticleSystem2D* p : systems) p->stop(false, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
}

void StopEmitting(const std::vector<rt::ParticleSystem2D*>& systems) {
    for (rt::ParticleSystem2D* p : systems) p->stop(false, rt::ParticleSystem2D::StopBehavior::StopEmitting);
}

void KeepPlaying(const std::vector<rt::ParticleSystem2D*>& systems) {
    for (rt::ParticleSystem2D* p : systems)
        if (!p->isEmitting()) p->play(false);
}

void Show(rt::GameObject* obj, bool on) {
    // Acts only on a real change, so it can be called each frame with the same value.
    if (obj && obj->activeSelf() != on) obj->setActive(on);
}

MonsterInfo* AllyOf(rt::Collider2D& col) { return col.gameObject().getComponentInParent<MonsterInfo>(); }

}  // namespace fire_parts

}  // namespace game
