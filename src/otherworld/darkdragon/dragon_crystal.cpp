/*
 * Runs the seal crystals from arming to breaking and builds their two templates. SetSealMonster
 * stores the seal type, seals the player and hands over to SetMonster, which refills the points
 * and restores the pictures. Hits then count down through TakenDamage until DeadMonster lifts the
 * seal and starts DeathRoutine, which shows the break and switches the object off. The isAlive
 * flag keeps a death from running twice, damagIng tells whether a hit flash must be undone, and
 * deathRoutineIng lets onDisable finish a break that was interrupted.
 */
#include "otherworld/darkdragon/dragon_crystal.h"

#include <string>

#include "common/world_sprites.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_templates.h"
#include "otherworld/other_world_boss_parts.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

void DragonCrystalInfo::awake() {
    MonsterInfo::awake();
    FindChildren();
}

// Fills only the references that are still empty, so it can be called from awake and from both
// setters in whichever order they run. A child that is missing leaves its reference empty and is
// looked for again on the next call.
void DragonCrystalInfo::FindChildren() {
    rt::GameObject& self = gameObject();
    if (!createEffectPS)
        if (rt::GameObject* fx = self.find("CreateEffect")) createEffectPS = fx->getComponent<rt::ParticleSystem2D>();
    if (!offEffectObj) offEffectObj = self.find("OffEffect");
    if (!imgObj) imgObj = self.find("body");
    if (!impossibleUseObj) impossibleUseObj = self.find("ImpossibleUse");
}

void DragonCrystalInfo::SetSealMonster(int type) {
    sealType = type;
    if (auto* action = getComponent<DragonCrystalAction>()) action->sealType = type;
    // The crystal may be armed before its first frame.
    FindChildren();
    SetOn(impossibleUseObj, true);
    // Type 2 turns "Potion" on and the other two off; type 0 matches no i + 1 and turns all three
    // off. A type outside 0 to 3 leaves the icons as they were, yet is still passed on to the
    // player below.
    if (type >= 0 && type <= 3) {
        if (rt::GameObject* icons = impossibleUseObj.get()) {
            static constexpr const char* kIcons[3] = {"Skill", "Potion", "All"};
            for (int i = 0; i < 3; ++i)
                if (rt::GameObject* icon = icons->find(kIcons[i])) icon->setActive(type == i + 1);
        }
    }
    if (PlayerInfo* player = pInfo.get()) player->SetSealStatus(type);
    SetMonster(false, false);
}

void DragonCrystalInfo::SetMonster(bool elite, bool haveItem) {
    SetStageAndRevive(elite, haveItem);
    // The points are the number of hits, so monType must be set before this runs: 0 gives 20,
    // another value 30.
    maxHP = curHP = rt::BigInt(HitsToBreak());
    amountPower = rt::BigInt(99'999'999'999LL);
    FindChildren();
    // The break hid the body and the icons and showed the off effect; a reused crystal needs all
    // three put back.
    SetOn(imgObj, true);
    SetOn(impossibleUseObj, true);
    SetOn(offEffectObj, false);
    if (rt::ParticleSystem2D* ps = createEffectPS.get()) ps->play();
}

void DragonCrystalInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 /*direc*/, bool /*skill*/, bool /*frozen*/,
                                    rt::GameObject* /*obj*/, PlayerDamageElement /*element*/) {
    // With 20 points, the nineteenth counted hit leaves 1 and flashes; the twentieth leaves 0 and
    // goes to DeadMonster without a new flash.
    if (!TakeOneStrike(dam)) return;
    if (curHP < rt::BigInt(1)) {
        curHP = 0;
        DeadMonster();
        return;
    }
    SetHealthBar();
    // A flash still running is stopped first, so two never work on the sprites at once.
    if (damagIng) stopRoutine("DamagedRoutine");
    startRoutine("DamagedRoutine", DamagedRoutine());
}

void DragonCrystalInfo::StopFlashAndBar() {
    if (damagIng) {
        // A stopped routine cannot restore the sprites itself, so the normal material and the flag
        // are put back here; otherwise the flash would stay on.
        stopRoutine("DamagedRoutine");
        SetSpritesMaterial(NormalMat);
        damagIng = false;
    }
    stopRoutine("HealthBarCount");
    if (rt::GameObject* bar = healthBar.get()) bar->setActive(false);
}

void DragonCrystalInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
    StopFlashAndBar();
    // Uses the stored sealType, so the type lifted is the one SetSealMonster applied. The isAlive
    // test above makes this happen once per life.
    if (PlayerInfo* player = pInfo.get()) player->UnsetSealStatus(sealType);
    stopRoutine("DeathRoutine");
    startRoutine("DeathRoutine", DeathRoutine());
}

rt::Routine DragonCrystalInfo::DeathRoutine() {
    deathRoutineIng = true;
    StopFlashAndBar();
    if (rt::ParticleSystem2D* ps = createEffectPS.get()) ps->stop();
    SetOn(offEffectObj, true);
    SetOn(imgObj, false);
    SetOn(impossibleUseObj, false);
    co_await rt::WaitForSeconds(kBreakWait);
    // Cleared before the object goes inactive, so the onDisable that follows does not take this
    // normal end for an interrupted break.
    deathRoutineIng = false;
    gameObject().setActive(false);
}

void DragonCrystalInfo::ForceSetDead() {
    curHP = 0;
    DeadMonster();
}

void DragonCrystalInfo::onDisable() {
    StopOnDisable();
    // The break was cut off during its wait, for example by a parent being switched off. Making
    // the crystal itself inactive keeps a half-broken one from returning with its parent.
    if (deathRoutineIng) {
        deathRoutineIng = false;
        gameObject().setActive(false);
    }
}

void DragonCrystalAction::awake() {
    thisTf = &transform();
    ani = getComponent<rt::Animator>();
}

// ---------------------------------------------------------------------------------------------
// Templates

namespace {

rt::GameObject* Picture(rt::GameObject& parent, const char* name, const std::string& art, int order, rt::Vec2 at, float scale,
                        bool active) {
    return AddPicture(parent, name, art, order, at, {scale, scale}, active);
}

void BuildCrystal(rt::GameObject& root, int kind) {
    const bool big = kind == 1;
    const std::string path = big ? DragonCrystalInfo::kTemplate1 : DragonCrystalInfo::kTemplate0;
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
    Picture(root, "body", path, 0, {0.0f, 0.9f}, big ? 2.2f : 1.7f, true);
    // The big crystal gets the wider hit box along with its larger picture; both share the centre
    // 0.9 above the root.
    AddMonsterHitBox<rt::CircleCollider2D>(root, {0.0f, 0.9f})->setRadius(big ? 0.9f : 0.7f);
    AddHiddenHealthBar(root, {0.0f, big ? 2.6f : 2.2f}, {0.94f, 0.7f});
    rt::GameObject* create = CreateChild(root, "CreateEffect", {0.0f, 0.5f});
    auto* ps = create->addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.4f;
    ps->bursts = {{0.0f, 16}};
    ps->startLifetime = rt::FloatRange(0.3f, 0.6f);
    ps->startSpeed = rt::FloatRange(1.0f, 3.0f);
    ps->startSize = rt::FloatRange(0.1f, 0.25f);
    ps->startColor = rt::Color{0.75f, 0.4f, 1.0f, 0.9f};
    ps->maxParticles = 20;
    Picture(root, "OffEffect", "Images/Effects/DragonCrystalBreak", 3, {0.0f, 0.9f}, big ? 2.6f : 2.0f, false);
    rt::GameObject* icons = CreateChild(root, "ImpossibleUse", {0.0f, big ? 3.3f : 2.8f});
    Picture(*icons, "Skill", "Images/Effects/DragonSealSkill", 7, {}, 0.9f, false);
    Picture(*icons, "Potion", "Images/Effects/DragonSealPotion", 7, {}, 0.9f, false);
    Picture(*icons, "All", "Images/Effects/DragonSealAll", 7, {}, 0.9f, false);
    root.addComponent<rt::Animator>()->setController(MonsterAnimatorController());
    auto* info = root.addComponent<DragonCrystalInfo>();
    // Selects the number of hits through HitsToBreak: 30 for the big crystal, 20 for the small
    // one.
    info->monType = big ? 1 : 0;
    info->monTall = big ? 2.4f : 2.0f;
    root.addComponent<DragonCrystalAction>();
}

}  // namespace

void RegisterDragonCrystalTemplates() {
    // The first path answers for both, since they are registered together.
    if (rt::Scene::hasTemplate(DragonCrystalInfo::kTemplate0)) return;
    rt::Scene::registerTemplate(DragonCrystalInfo::kTemplate0, [](rt::GameObject& root) { BuildCrystal(root, 0); });
    rt::Scene::registerTemplate(DragonCrystalInfo::kTemplate1, [](rt::GameObject& root) { BuildCrystal(root, 1); });
}

}  // namespace game
