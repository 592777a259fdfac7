/*
 * Assembles in code the bosses' behaviours and the casters' hazards and fireballs, adding parts to
 * an object the caller supplies. Two paths run through it: a switch picks a boss's behaviour,
 * hanging the children it needs on the root first, and a registration step stores one builder
 * under each projectile's template path. The builders leave their colliders disabled and their
 * effect pictures inactive, so a new projectile shows and touches nothing of its effect until its
 * behaviour turns them on. Throughout, the behaviour component goes on last, onto an object whose
 * parts already exist.
 */
#include "bosses/caster_boss_templates.h"

#include "bosses/room_boss_templates.h"

#include <string>

#include "bosses/boss_template_body.h"
#include "bosses/dark_woman_monster_action.h"
#include "bosses/druid_monster_action.h"
#include "bosses/enemy_fire_ball.h"
#include "bosses/enemy_ground_hazard.h"
#include "bosses/fire_witch_monster_action.h"
#include "bosses/fire_wizard_monster_action.h"
#include "bosses/heavy_armor_monster_action.h"
#include "bosses/shield_boss_templates.h"
#include "bosses/signature_boss_templates.h"
#include "bosses/warlock_monster_action.h"
#include "common/world_sprites.h"
#include "demonrealm/bosses/real_tower_monster_action0.h"
#include "demonrealm/bosses/real_tower_monster_action1.h"
#include "demonrealm/bosses/real_tower_monster_action2.h"
#include "demonrealm/real_tower_boss_monster_action.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

using boss_templates::kWarningArt;
constexpr const char* kFireBallBurstArt = "Images/Effects/FireBallBurst";

// The hazards differ only in their figures, art, sound and behaviour type. Each Hazard must work
// with the child names declared in EnemyGroundHazard, since those are used whatever the type.
template <class Hazard>
void BuildHazard(rt::GameObject& root, float radius, const char* strikeArt, rt::Vec2 strikeScale, const char* sound) {
    // A kinematic body: the physics world follows the patch wherever it is placed.
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
    rb->setGravityScale(0.0f);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(radius);
    // The patch starts with its collider off, so merely placing it strikes nobody while the
    // warning is due.
    col->setEnabled(false);
    AddBakedSound(root, sound);
    // The warning fills the strike area under the fighters; the strike shows over them.
    rt::GameObject* warn = CreateChild(root, EnemyGroundHazard::kWarnName);
    AddWorldSprite(*warn, kWarningArt, -2);
    // The scale is the circle's diameter, so a radius of 0.8 gives 1.6 by 1.6 and the warning
    // follows any change of radius. The strike picture's scale is passed separately and has to be
    // changed along with it.
    warn->transform().setLocalScale({radius * 2.0f, radius * 2.0f});
    warn->setActive(false);
    rt::GameObject* strike = CreateChild(root, EnemyGroundHazard::kStrikeName);
    AddWorldSprite(*strike, strikeArt, 3);
    strike->transform().setLocalScale(strikeScale);
    strike->setActive(false);
    root.addComponent<Hazard>();
}

// Unlike the hazards' kinematic body, this one is dynamic: it flies by its velocity, and the
// damping slows it wherever that velocity is not renewed.
void BuildFireBall(rt::GameObject& root, const char* art, float mulSpeed) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setMass(1.0f);
    rb->setLinearDamping(2.0f);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(EnemyFireBall::kFlightRadius);
    col->setEnabled(false);
    rt::GameObject* chk = CreateChild(root, "WallChk");
    auto* wall = chk->addComponent<rt::CircleCollider2D>();
    wall->setTrigger(true);
    // Smaller than the ball's own circle, so the ball can graze a wall with its edge before the
    // probe meets it.
    wall->setRadius(0.2f);
    wall->setEnabled(false);
    rt::GameObject* img = CreateChild(root, "Img");
    AddWorldSprite(*img, art, 4);
    img->transform().setLocalScale({2.2f, 2.2f});
    rt::GameObject* end = CreateChild(root, "EndEffect");
    AddWorldSprite(*end, kFireBallBurstArt, 5);
    end->transform().setLocalScale({2.5f, 2.5f});
    end->setActive(false);
    // The speed factor is written after the component has been added, so code that runs during the
    // adding still sees the default.
    root.addComponent<EnemyFireBall>()->mulSpeed = mulSpeed;
}

// Places the casting point beside the body, 0.2 above the pivot: a pivotY of 0.5 puts it at
// (-0.45, 0.7). The sound belongs to this child, not to the root.
void AddSpellPos(rt::GameObject& root, float pivotY, const char* sound) {
    rt::GameObject* spell = CreateChild(root, "SpellPos", {-0.45f, pivotY + 0.2f});
    AddBakedSound(*spell, sound);
}

}  // namespace

// Call it once for a root, because each call adds another behaviour and its children. The shield,
// room, demon and signature bosses are handed on to their own builders.
BossMonsterAction* AddTowerBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY) {
    switch (behaviour) {
        case TowerBossBehaviour::DarkWoman: return root.addComponent<DarkWomanMonsterAction>();
        case TowerBossBehaviour::FireWizard:
            AddSpellPos(root, pivotY, "Sounds/SoundEffects/FireBallCast");
            return root.addComponent<FireWizardMonsterAction>();
        case TowerBossBehaviour::Druid: return root.addComponent<DruidMonsterAction>();
        case TowerBossBehaviour::FireWitch: return root.addComponent<FireWitchMonsterAction>();
        case TowerBossBehaviour::Warlock: {
            AddSpellPos(root, pivotY, "Sounds/SoundEffects/WarlockBallCast");
            // Two hands high, two low, on either side of the body.
            static constexpr rt::Vec2 kHands[WarlockMonsterAction::kHands] = {
                {-0.5f, 0.45f}, {0.5f, 0.45f}, {-0.55f, -0.05f}, {0.55f, -0.05f}};
            // The children are named "Hand0" to "Hand3" in table order. With a pivotY of 0.5, the
            // first pair stands at 0.95 and the second at 0.45. Raising the hand count without
            // extending the table would leave the new hands at offset (0, 0), on the pivot.
            for (int i = 0; i < WarlockMonsterAction::kHands; ++i) {
                const std::string name = "Hand" + std::to_string(i);
                const rt::Vec2 at = kHands[i];
                CreateChild(root, name.c_str(), {at.x, pivotY + at.y});
            }
            // A root without an animator still gets its hands and behaviour.
            if (auto* animator = root.getComponent<rt::Animator>())
                animator->setController(WarlockMonsterAction::WarlockAnimatorController());
            return root.addComponent<WarlockMonsterAction>();
        }
        case TowerBossBehaviour::DarkKnight:
        case TowerBossBehaviour::IceWizard:
        case TowerBossBehaviour::StormMage:
        case TowerBossBehaviour::RedHoodAxe:
        case TowerBossBehaviour::UnknownBeing: return AddShieldBossBehaviour(root, behaviour, pivotY);
        case TowerBossBehaviour::Necromancer:
        case TowerBossBehaviour::GuideOfDeath:
        case TowerBossBehaviour::Octopus:
        case TowerBossBehaviour::ReaperScythe:
        case TowerBossBehaviour::ReaperBow:
        case TowerBossBehaviour::ReaperStaff:
        case TowerBossBehaviour::StoneDevil: return AddRoomBossBehaviour(root, behaviour, pivotY);
        case TowerBossBehaviour::RealTowerBoss: return root.addComponent<RealTowerBossMonsterAction>();
        case TowerBossBehaviour::RealTowerBoss0: return AddRealTowerBoss0Behaviour(root);
        case TowerBossBehaviour::RealTowerBoss1: return AddRealTowerBoss1Behaviour(root);
        case TowerBossBehaviour::RealTowerBoss2: return AddRealTowerBoss2Behaviour(root);
        // Named here so that it goes straight to the shared ending without asking the signature
        // builder.
        case TowerBossBehaviour::HeavyArmor: break;
        default:
            // A null answer means the signature builder has no behaviour for this value, and the
            // boss then fights as a heavy armor. A new enumerator without a case of its own ends
            // up here too, with no compile error.
            if (BossMonsterAction* signature = AddSignatureBossBehaviour(root, behaviour, pivotY)) return signature;
            break;
    }
    return root.addComponent<HeavyArmorMonsterAction>();
}

void RegisterCasterBossProjectileTemplates() {
    // The spike template stands for the whole set: once it is registered, none of the six is
    // registered again.
    if (rt::Scene::hasTemplate(EnemySpikeGround::kTemplatePath)) return;
    rt::Scene::registerTemplate(EnemySpikeGround::kTemplatePath, [](rt::GameObject& root) {
        BuildHazard<EnemySpikeGround>(root, 0.8f, "Images/Effects/DarkSpikeGround", {0.9f, 1.6f}, "Sounds/SoundEffects/EnemySpikeGround");
    });
    rt::Scene::registerTemplate(EnemyGreenLazer::kTemplatePath, [](rt::GameObject& root) {
        // The template path doubles as the strike picture's name here, as it does for the
        // explosion floor and the fireballs; the spikes name separate art.
        BuildHazard<EnemyGreenLazer>(root, 0.9f, EnemyGreenLazer::kTemplatePath, {1.8f, 1.8f}, "Sounds/SoundEffects/EnemyGreenLazer");
    });
    rt::Scene::registerTemplate(EnemyExplosionFloor::kTemplatePath, [](rt::GameObject& root) {
        BuildHazard<EnemyExplosionFloor>(root, 1.2f, EnemyExplosionFloor::kTemplatePath, {2.4f, 2.4f},
                                         "Sounds/SoundEffects/EnemyExplosionFloor");
    });
    rt::Scene::registerTemplate(EnemyFireBall::kTemplatePath,
                                [](rt::GameObject& root) { BuildFireBall(root, EnemyFireBall::kTemplatePath, 0.0f); });
    rt::Scene::registerTemplate(EnemyFireBall::kWarlockTemplatePath,
                                [](rt::GameObject& root) { BuildFireBall(root, EnemyFireBall::kWarlockTemplatePath, 0.0f); });
    rt::Scene::registerTemplate(EnemyFireBall::kBlueTemplatePath,
                                [](rt::GameObject& root) { BuildFireBall(root, EnemyFireBall::kBlueTemplatePath, 1.0f); });
}

}  // namespace game
