/*
 * Builds the shield bosses' projectiles in code and equips a boss root with the children and
 * behaviour its type needs. Each Build function fills an empty root with body, colliders, sound
 * and pictures and adds the projectile's behaviour last; RegisterShieldBossProjectileTemplates
 * hands these functions to the scene under their template paths. AddShieldBossBehaviour registers
 * them first, so a boss it has equipped can rely on the paths being known. Hit colliders start
 * disabled and wait for something to switch them on.
 */
#include "bosses/shield_boss_templates.h"

#include <string>

#include "bosses/boss_template_body.h"
#include "bosses/dark_knight_monster_action.h"
#include "bosses/enemy_statue_geomgi.h"
#include "bosses/ice_wizard_monster_action.h"
#include "bosses/red_hood_axe_monster_action.h"
#include "bosses/storm_mage_monster_action.h"
#include "bosses/unknown_being_monster_action.h"
#include "common/world_sprites.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

using boss_templates::AddBody;
using boss_templates::AddSound;
using boss_templates::SetController;

constexpr const char* kSwordLineArt = "Images/Effects/FireSwordTargetLine";
constexpr const char* kRangeArt = "Images/Effects/LightningSkillRange";

// Disabled from the start: a fresh projectile or probe touches nothing until its circle is
// enabled, so whoever drives the object decides when contact begins.
rt::CircleCollider2D* AddTriggerCircle(rt::GameObject& obj, float radius) {
    auto* col = obj.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(radius);
    col->setEnabled(false);
    return col;
}

// The count has two meanings: particles per second when looping, or the size of one burst at time
// 0 otherwise. The cap of twice the count leaves room for both. For example, 12 per second living
// at most 0.4 s keeps about 5 alive, and a burst of 14 has a cap of 28. Nothing plays by itself,
// since playOnAwake is off.
rt::ParticleSystem2D* AddSmallSparks(rt::GameObject& obj, rt::Color colour, int count, bool looping) {
    auto* ps = obj.addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = looping;
    ps->duration = looping ? 1.0f : 0.3f;
    ps->rateOverTime = looping ? static_cast<float>(count) : 0.0f;
    if (!looping) ps->bursts = {{0.0f, count}};
    ps->startLifetime = rt::FloatRange(0.2f, 0.4f);
    ps->startSpeed = rt::FloatRange(0.8f, 2.0f);
    ps->startSize = rt::FloatRange(0.1f, 0.2f);
    ps->startColor = colour;
    ps->maxParticles = count * 2;
    return ps;
}

// The scale goes on the child and not on the root, so a picture can be stretched without changing
// the colliders that sit on the root.
rt::GameObject* AddPicture(rt::GameObject& root, const char* name, const char* art, int order, rt::Vec2 at, rt::Vec2 scale) {
    rt::GameObject* img = CreateChild(root, name, at);
    AddWorldSprite(*img, art, order);
    img->transform().setLocalScale(scale);
    return img;
}

void BuildFireSword(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 1.0f, 4.5f);
    auto* col = root.addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({0.4f, 1.6f});
    col->setEnabled(false);
    AddSound(root, "Sounds/SoundEffects/EnemyFireSword");
    AddSmallSparks(root, rt::Color{1.0f, 0.5f, 0.15f, 0.9f}, 12, true);
    // The blade points along the sword's local -y, where the aim puts the player.
    rt::GameObject* blade = AddPicture(root, "Img", EnemyFireSword::kTemplatePath, 4, {0.0f, 0.0f}, {1.8f, 0.45f});
    // The picture is stretched along its x axis (1.8 by 0.45), and the quarter turn lays that
    // length along y, matching the upright 0.4 by 1.6 trigger box. Without the turn the blade
    // would lie across its own hit area.
    blade->transform().setLocalRotation(90.0f);
    rt::GameObject* burst = CreateChild(root, "MoveOnEffect");
    AddSmallSparks(*burst, rt::Color{1.0f, 0.75f, 0.3f, 1.0f}, 14, false);
    // Turned like the blade, so the stretch of 10 runs along local y. With a picture one unit
    // wide, the line covers y from -0.5 to -10.5, starting just ahead of the sword's centre on the
    // side it aims at.
    rt::GameObject* line = AddPicture(root, "TargetLazer", kSwordLineArt, 2, {0.0f, -5.5f}, {10.0f, 0.08f});
    line->transform().setLocalRotation(90.0f);
    line->setActive(false);
    // Added after the parts above, so whatever the behaviour looks up on its object is already
    // there. The other builders keep the same order.
    root.addComponent<EnemyFireSword>();
}

void BuildIceGeomgi(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 0.3f, 4.0f);
    // Starts at the first entry of the wave's own radius table, so the template and the table
    // cannot drift apart.
    AddTriggerCircle(root, EnemyIceGeomgi::kRadii[0]);
    AddSound(root, "Sounds/SoundEffects/EnemyIceGeomgi");
    // The wave's front stands along its local up axis.
    AddPicture(root, "Img", EnemyIceGeomgi::kTemplatePath, 3, {0.0f, 1.2f}, {2.7f, 1.9f});
    root.addComponent<EnemyIceGeomgi>();
}

// The secret statue's blade wave: a light dynamic body that the launch and the steps push along.
void BuildStatueGeomgi(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 0.3f, 4.0f);
    AddTriggerCircle(root, 1.0f);
    AddSound(root, "Sounds/SoundEffects/EnemyStatueGeomgi");
    AddPicture(root, "Img", EnemyStatueGeomgi::kTemplatePath, 3, {}, {2.2f, 1.2f});
    root.addComponent<EnemyStatueGeomgi>();
}

void BuildSnowField(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    AddTriggerCircle(root, 2.6f);
    // The scale is the trigger's diameter, 2 x 2.6 = 5.2, so that picture and hit area agree. The
    // red explosion (1.4 and 2.8) and the purple shake (2.4 and 4.8) follow the same rule; change
    // radius and scale together.
    AddPicture(root, "Img", EnemySnowField::kTemplatePath, -2, {}, {5.2f, 5.2f});
    root.addComponent<EnemySnowField>();
}

void BuildLightning(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    AddTriggerCircle(root, 0.7f);
    // The bolt falls from above onto its foot (the beam picture runs along its x axis).
    rt::GameObject* img = AddPicture(root, "Img", EnemyLightning::kTemplatePath, 5, {0.0f, 1.6f}, {3.6f, 0.7f});
    // After the turn the length of 3.6 stands upright around y = 1.6. With a picture one unit wide
    // it reaches from -0.2 to 3.4, so its lower end covers the trigger circle at the root.
    img->transform().setLocalRotation(90.0f);
    root.addComponent<EnemyLightning>();
}

void BuildRedFallower(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 1.0f, 4.0f);
    AddTriggerCircle(root, 0.35f);
    // The probe is a child with a circle of its own, apart from the hit circle on the root. At 0.2
    // against 0.35 it is the smaller one, so the root's circle reaches a wall before the probe
    // does.
    rt::GameObject* chk = CreateChild(root, "WallChk");
    AddTriggerCircle(*chk, 0.2f);
    AddPicture(root, "Img", EnemyRedFallower::kTemplatePath, 4, {}, {0.9f, 0.9f});
    root.addComponent<EnemyRedFallower>();
}

void BuildRedExplosion(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    AddTriggerCircle(root, 1.4f);
    AddSound(root, "Sounds/SoundEffects/EnemyRedExplosion");
    AddPicture(root, "Img", EnemyRedExplosion::kTemplatePath, 5, {}, {2.8f, 2.8f});
    root.addComponent<EnemyRedExplosion>();
}

void BuildPurpleShake(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    AddTriggerCircle(root, 2.4f);
    AddSound(root, "Sounds/SoundEffects/EnemyPurpleShake");
    AddPicture(root, "Img", EnemyPurpleShake::kTemplatePath, -1, {}, {4.8f, 4.8f});
    root.addComponent<EnemyPurpleShake>();
}

}  // namespace

// Keep this list in step with the switch in AddShieldBossBehaviour: a behaviour accepted here
// without a case there would get null instead of an action.
bool IsShieldBossBehaviour(TowerBossBehaviour behaviour) {
    switch (behaviour) {
        case TowerBossBehaviour::DarkKnight:
        case TowerBossBehaviour::IceWizard:
        case TowerBossBehaviour::StormMage:
        case TowerBossBehaviour::RedHoodAxe:
        case TowerBossBehaviour::UnknownBeing: return true;
        default: return false;
    }
}

// Each case adds the children before the action component and returns that component; the root
// keeps ownership. The templates get registered even when the behaviour is not handled here and
// the result is null.
BossMonsterAction* AddShieldBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY) {
    RegisterShieldBossProjectileTemplates();
    // The root is scaled up (bosses are drawn large): the children's places are local.
    const float s = root.transform().localScale().x > 0.0f ? root.transform().localScale().x : 1.0f;
    switch (behaviour) {
        case TowerBossBehaviour::DarkKnight:
            // Only the dark knight and the ice wizard set a controller here. The other three keep
            // whatever controller the root already has.
            SetController(root, DarkKnightMonsterAction::DarkKnightAnimatorController());
            return root.addComponent<DarkKnightMonsterAction>();
        case TowerBossBehaviour::IceWizard:
            SetController(root, IceWizardMonsterAction::IceWizardAnimatorController());
            return root.addComponent<IceWizardMonsterAction>();
        case TowerBossBehaviour::StormMage: {
            // The storm's range: the disc of radius 6.6 around the storm centre + (0, 1).
            const float rise = StormMageMonsterAction::kCentreRise + StormMageMonsterAction::kRandomRise;
            // Dividing by s cancels the root's scale. At s = 2 a world diameter of 13.2 becomes a
            // local size of 6.6, which the root doubles back to 13.2. Only the x scale is read,
            // yet it also divides the vertical rise below, so this relies on a root scaled evenly.
            // The fallback of 1 avoids dividing by zero.
            const float size = 2.0f * StormMageMonsterAction::kRandomRadius / s;
            rt::GameObject* range = AddPicture(root, "LightningSkillRange", kRangeArt, -3, {0.0f, rise / s}, {size, size});
            // A faint mark on the floor: the fighters and the bolts stay readable over it.
            if (auto* sprite = range->getComponent<rt::SpriteRenderer>()) sprite->setAlpha(0.35f);
            range->setActive(false);
            // The swing's bolts: a fan ahead of the anchor's local -y (turned along the swing),
            // in three waves of 2, 3 and 4.
            rt::GameObject* anchor = CreateChild(root, "AttackPos", {0.0f, pivotY});
            // The order matters, because the waves are told apart by index: 0 and 1 are the near
            // pair, 2 to 4 the middle row, 5 to 8 the far row. These offsets are not divided by s,
            // so the fan grows with the boss.
            static constexpr rt::Vec2 kPoints[StormMageMonsterAction::kSwingBolts] = {
                {-0.45f, -1.2f}, {0.45f, -1.2f}, {-0.9f, -2.3f}, {0.0f, -2.4f}, {0.9f, -2.3f},
                {-1.6f, -3.3f}, {-0.55f, -3.5f}, {0.55f, -3.5f}, {1.6f, -3.3f}};
            for (int n = 0; n < StormMageMonsterAction::kSwingBolts; ++n) {
                // The child's name is its index as text, "0" for the first point, so a bolt's
                // number is enough to find its place.
                const std::string name = std::to_string(n);
                CreateChild(*anchor, name.c_str(), kPoints[n]);
            }
            return root.addComponent<StormMageMonsterAction>();
        }
        case TowerBossBehaviour::RedHoodAxe:
            // Two emitters mirrored at x = -0.55 and 0.55, both 0.45 above the pivot. They stay
            // quiet until something plays them.
            for (int i = 0; i < 2; ++i) {
                rt::GameObject* emitter =
                    CreateChild(root, i == 0 ? "SkillSubEffect0" : "SkillSubEffect1", {i == 0 ? -0.55f : 0.55f, pivotY + 0.45f});
                AddSmallSparks(*emitter, rt::Color{1.0f, 0.2f, 0.2f, 1.0f}, 12, false);
            }
            return root.addComponent<RedHoodAxeMonsterAction>();
        case TowerBossBehaviour::UnknownBeing:
            CreateChild(root, "SkillPos", {0.0f, pivotY});
            return root.addComponent<UnknownBeingMonsterAction>();
        default: return nullptr;
    }
}

void RegisterShieldBossProjectileTemplates() {
    // The fire sword's path stands for the whole set: once it is known, everything below is
    // skipped. It must therefore be registered only together with the others. The statue's blade
    // wave is part of the set too, although its owner is not one of the five bosses.
    if (rt::Scene::hasTemplate(EnemyFireSword::kTemplatePath)) return;
    rt::Scene::registerTemplate(EnemyFireSword::kTemplatePath, BuildFireSword);
    rt::Scene::registerTemplate(EnemyIceGeomgi::kTemplatePath, BuildIceGeomgi);
    rt::Scene::registerTemplate(EnemyStatueGeomgi::kTemplatePath, BuildStatueGeomgi);
    rt::Scene::registerTemplate(EnemySnowField::kTemplatePath, BuildSnowField);
    rt::Scene::registerTemplate(EnemyLightning::kTemplatePath, BuildLightning);
    rt::Scene::registerTemplate(EnemyRedFallower::kTemplatePath, BuildRedFallower);
    rt::Scene::registerTemplate(EnemyRedExplosion::kTemplatePath, BuildRedExplosion);
    rt::Scene::registerTemplate(EnemyPurpleShake::kTemplatePath, BuildPurpleShake);
}

}  // namespace game
