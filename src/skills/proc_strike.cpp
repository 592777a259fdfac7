/*
 * Works out skill damage from the player's power and runs a timed area blast. ProcRefs looks up
 * the player and the managers and turns a bonus kind and a factor into damage; the free functions
 * cover hit box lookup, push and camera shake. BurstStrike opens its collider for a short window
 * in BurstRoutine, and contacts in that window become strikes, with damage made either before the
 * start or at the contact. Subclasses steer factor, bonus, push and that choice through virtual
 * methods.
 */
#include "skills/proc_strike.h"

#include <cmath>

#include "artifacts/artifact_manager.h"
#include "common/game_time_deadline.h"
#include "items/equipment_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/follow_camera.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "settings/environment_set.h"

namespace game {

void ProcRefs::Find(const rt::Scene& scene) {
    // Looks up just what is still empty, so it can be called before each use and fills in objects
    // that appeared later.
    if (!player) player = rt::Ref<rt::GameObject>(scene.find("Player"));
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene, "Player");
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(scene, "GameManager");
    if (!petManager) petManager = rt::findComponent<PetManager>(scene, "GameManager");
    if (!equipmentManager) equipmentManager = rt::findComponent<EquipmentManager>(scene, "GameManager");
}

double ProcRefs::ElementFactor(ProcBonus bonus) const {
    const ArtifactManager* art = artifactManager.get();
    const PetManager* pet = petManager.get();
    const EquipmentManager* eq = equipmentManager.get();
    double sum = 0.0;
    switch (bonus) {
        case ProcBonus::None:
            break;
        case ProcBonus::SoulNoEquipment:
            if (art) sum += art->amountNormalSpDamagePlusPer;
            if (pet) sum += pet->GetSoulSpDamagePlusPer();
            break;
        case ProcBonus::Soul:
            if (art) sum += art->amountNormalSpDamagePlusPer;
            if (pet) sum += pet->GetSoulSpDamagePlusPer();
            if (eq) sum += eq->GetNormalSpDamagePlusPer();
            break;
        case ProcBonus::Lightning:
            if (art) sum += art->amountLightningSpDamagePlusPer;
            if (pet) sum += pet->GetLightningSpDamagePlusPer();
            if (eq) sum += eq->GetLightningSpDamagePlusPer();
            break;
        case ProcBonus::Fire:
            if (art) sum += art->amountFireSpDamagePlusPer;
            if (pet) sum += pet->GetFireSpDamagePlusPer();
            if (eq) sum += eq->GetFireSpDamagePlusPer();
            break;
    }
    // Bonuses are summed before they multiply: 0.2 from artifacts, 0.1 from pets and 0.3 from
    // equipment make 1.6, and with a factor of 4.0 the power is scaled by 6.4. A manager that was
    // not found adds nothing.
    return 1.0 + sum;
}

rt::BigInt ProcRefs::Damage(double factor, ProcBonus bonus) const {
    const PlayerInfo* p = pInfo.get();
    if (!p) return rt::BigInt();
    return SkillBase::ScaleDamage(p->GetBestSkillLevelScaledPower(), ElementFactor(bonus) * factor);
}

MonsterInfo* MonsterOfHitBox(rt::Collider2D& col) {
    if (!col.compareTag(MonsterInfo::kHitBoxTag)) return nullptr;
    return col.gameObject().getComponentInParent<MonsterInfo>();
}

MonsterInfo* LiveMonsterOfHitBox(rt::Collider2D& col) {
    MonsterInfo* m = MonsterOfHitBox(col);
    return m && m->isAlive ? m : nullptr;
}

rt::Vec2 PushAlong(rt::Vec2 from, rt::Vec2 to, float power) {
    const rt::Vec2 d = to - from;
    const float len = d.length();
    // Points that coincide give no direction, so the result is no push instead of a division by
    // zero. Otherwise (0, 0) to (3, 4) with power 1600 is scaled by 1600 / 5 = 320 to (960, 1280).
    if (len <= 1e-5f) return {};
    return d * (power / len);
}

void ShakeCamera(const rt::Scene& scene, int preset) {
    if (EnvironmentSet::shake() != 1) return;
    if (rt::FollowCamera* cam = rt::findComponent<rt::FollowCamera>(scene, "Main Camera", true)) cam->shake(preset);
}

// ---------------------------------------------------------------------------------------------
// BurstStrike

void BurstStrike::awake() {
    mycol = getComponent<rt::Collider2D>();
    if (mycol) mycol->setEnabled(false);
}

void BurstStrike::StartBurst() {
    refs.Find(scene());
    // Starting again during a burst drops the old run, whose timer would otherwise close the
    // collider and switch the object off early.
    stopRoutine("BurstRoutine");
    startRoutine("BurstRoutine", BurstRoutine());
}

void BurstStrike::StartBurstWithItsDamage() {
    refs.Find(scene());
    // Stored before the burst starts, so contacts that use the stored value strike with the
    // player's power at the start.
    damage = refs.Damage(Factor(), Bonus());
    StartBurst();
}

rt::Routine BurstStrike::BurstRoutine() {
    const double from = rt::Time::timeAsDouble();
    routineOn = true;
    if (mycol) mycol->setEnabled(false);
    co_await GameTimeReaches(from + kOpenAt);
    ShakeCamera(scene(), kShakePreset);
    if (mycol) mycol->setEnabled(true);
    co_await GameTimeReaches(from + kOpenAt + kOpenFor);
    if (mycol) mycol->setEnabled(false);
    co_await GameTimeReaches(from + kOpenAt + kOpenFor + kEndAfter);
    routineOn = false;
    gameObject().setActive(false);
}

void BurstStrike::onDisable() {
    stopRoutine("BurstRoutine");
    routineOn = false;
    if (mycol) mycol->setEnabled(false);
    // Cleared so that a reused object started without new damage strikes nothing: the sign check
    // in onTriggerEnter2D turns such contacts away.
    damage = rt::BigInt();
}

void BurstStrike::onTriggerEnter2D(rt::Collider2D& col) {
    if (!mycol || !mycol->enabled()) return;
    MonsterInfo* monster = MonsterOfHitBox(col);
    if (!monster) return;
    rt::BigInt dam = damage;
    if (DamageAtContact()) {
        refs.Find(scene());
        dam = refs.Damage(Factor(), Bonus());
    }
    if (dam.sign() <= 0) return;
    const rt::GameObject* player = refs.player.get();
    // Without a player, even a push meant to come from the player starts at the blast's own
    // position.
    const rt::Vec2 from = PushFromPlayer() && player ? player->transform().position() : transform().position();
    const rt::Vec2 push = PushAlong(from, col.transform().position(), PushPower());
    monster->TakenDamage(dam, push, true, false, nullptr, Element());
}

}  // namespace game
