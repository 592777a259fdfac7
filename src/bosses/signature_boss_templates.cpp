/*
 * Equips the five signature bosses with the sounds, flames, blade and animator events they need,
 * and builds the templates of the projectiles and the illusion that go with them.
 * AddSignatureBossBehaviour hangs the extra children on the boss root, sets a controller where the
 * boss has its own, and adds the action last. The flame and the ice blade hang under "body/Img",
 * which must exist beforehand or they are left out. Templates are registered by a separate call,
 * which has to run before one of them can be spawned by path.
 */
#include "bosses/signature_boss_templates.h"

#include <memory>

#include "bosses/angel_of_death_monster_action.h"
#include "bosses/boss_template_body.h"
#include "bosses/crayfish_monster_action.h"
#include "bosses/ghost_warrior_monster_action.h"
#include "bosses/green_hammer_monster_action.h"
#include "bosses/skeleton_knight_monster_action.h"
#include "common/world_sprites.h"
#include "monsters/monster_attack.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

using boss_templates::AddBody;
using boss_templates::AddSound;
using boss_templates::kWarningArt;
using boss_templates::SetController;

constexpr const char* kMissileEndArt = "Images/Effects/MissileEndGlow";
constexpr const char* kStabArt = "Images/Effects/GreenSpikeStab";
constexpr const char* kBurnArt = "Images/Effects/BurningGround";
constexpr const char* kIceBladeArt = "Images/Effects/IceSlashBlade";
// The seconds into "SkillAni" of the skeleton knight's slash: just after its lunge direction
// is locked (1.8 s).
constexpr float kSlashEventSeconds = 1.85f;

using boss_templates::AddSparks;

// A flame with an animator of its own at `path` under the boss's "body"/"Img".
void AddFlame(rt::GameObject& root, const char* bodyChild, rt::Color colour) {
    // Built on the first call and shared by every flame afterwards. The controller is held as
    // const, so no single flame can alter it for the others.
    static const std::shared_ptr<const rt::AnimatorController> flameCtl = [] {
        auto c = std::make_shared<rt::AnimatorController>("BossFlame");
        c->addState("FlameAni", 0.6f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    rt::GameObject* img = root.find("body/Img");
    // Without "body/Img" the boss gets no flame and no error is raised, so the picture has to be
    // built before this runs.
    if (!img) return;
    rt::GameObject* body = img->find("Body");
    // "Body" is reused when present, which lets the flame and the ice blade share one node
    // whichever of them is added first.
    if (!body) body = CreateChild(*img, "Body");
    // A null bodyChild hangs the flame straight on "Body", giving body/Img/Body/Fire. With "Body2"
    // a new child goes in between, giving body/Img/Body/Body2/Fire. That child is created without
    // looking for an existing one, so a second call with the same name would add a twin.
    rt::GameObject* holder = bodyChild ? CreateChild(*body, bodyChild) : body;
    rt::GameObject* fire = CreateChild(*holder, "Fire", {0.0f, 0.45f});
    fire->addComponent<rt::Animator>()->setController(flameCtl);
    // This one is switched to play on awake, so the flame burns from the moment the boss appears.
    AddSparks(*fire, colour, 10, 0.8f, 0.15f, true)->playOnAwake = true;
}

std::shared_ptr<const rt::AnimatorController> AngelAnimatorController() {
    // The stop event sits at 0 s of "DeathAni", so it comes as the death animation begins and not
    // after it. The controller is made once and shared by all bosses of this kind.
    static const std::shared_ptr<const rt::AnimatorController> ctl = BossMonsterAction::MakeBossAnimatorController(
        "AngelOfDeath", {{"DeathAni", 0.0f, AngelOfDeathMonsterAction::kFireStopEvent, 0}});
    return ctl;
}

std::shared_ptr<const rt::AnimatorController> SkeletonKnightAnimatorController() {
    // Two events drive the fight code from the animation: the slash 1.85 s into "SkillAni", and
    // the fire stop at the very start of "DeathAni". The slash time has to stay behind the 1.8 s
    // at which the lunge direction is locked, or the blade would be released before its direction
    // is settled.
    static const std::shared_ptr<const rt::AnimatorController> ctl = BossMonsterAction::MakeBossAnimatorController(
        "SkeletonKnight", {{"SkillAni", kSlashEventSeconds, SkeletonKnightMonsterAction::kSlashEvent, 0},
                           {"DeathAni", 0.0f, SkeletonKnightMonsterAction::kFireStopEvent, 0}});
    return ctl;
}

// Builds the chain body/Img/Body/Hand2/Hand1/IceSlash/Fire. The nesting matters: a hand that moves
// or turns carries the blade and its hit box along. The sound sits on the blade, while the trigger
// box, the sparks and the picture belong to the fire below it.
void AddIceBlade(rt::GameObject& root, float pivotY) {
    rt::GameObject* img = root.find("body/Img");
    if (!img) return;
    rt::GameObject* body = img->find("Body");
    if (!body) body = CreateChild(*img, "Body");
    rt::GameObject* hand2 = CreateChild(*body, "Hand2", {-0.35f, pivotY - 0.3f});
    rt::GameObject* hand1 = CreateChild(*hand2, "Hand1");
    rt::GameObject* blade = CreateChild(*hand1, "IceSlash");
    AddSound(*blade, "Sounds/SoundEffects/IceSlash");
    // The name comes from EnemyIceSlash's own constant, so the builder and the blade's code cannot
    // disagree about it.
    rt::GameObject* fire = CreateChild(*blade, EnemyIceSlash::kFireName, {-0.6f, 0.0f});
    auto* col = fire->addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({1.8f, 1.2f});
    col->setEnabled(false);
    AddSparks(*fire, {0.6f, 0.9f, 1.0f, 0.95f}, 24, 4.0f, 0.22f, false);
    fire->addComponent<IceSlashFire>();
    rt::GameObject* look = CreateChild(*fire, "Img");
    AddWorldSprite(*look, kIceBladeArt, 4);
    look->transform().setLocalScale({1.8f, 0.7f});
    // The look starts hidden and the trigger box starts disabled, so between slashes the blade is
    // neither seen nor felt.
    look->setActive(false);
    // Comes last, once the fire child with its collider and its IceSlashFire component is
    // complete.
    blade->addComponent<EnemyIceSlash>();
}

void BuildImage(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 4.0f, 6.0f);
    // A small controller of two states: the "QuickAttack" trigger starts the swing from any state,
    // and the exit time leads back to idle without a second trigger. All illusions share this one
    // controller.
    static const std::shared_ptr<const rt::AnimatorController> imageCtl = [] {
        auto c = std::make_shared<rt::AnimatorController>("AngelImage");
        c->addState("IdleAni", 1.0f);
        c->addState("QuickAttackAni", 0.6f, false);
        c->addAnyStateTransition("QuickAttackAni").whenTrigger("QuickAttack");
        c->addTransition("QuickAttackAni", "IdleAni").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    root.addComponent<rt::Animator>()->setController(imageCtl);
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.55f});
    AddWorldSprite(*img, EnemyIlusionAngelOfDeath::kTemplatePath, 3);
    img->transform().setLocalScale({1.4f, 1.4f});
    // The swing's hit box is a child with its own MonsterAttack, sparks and sound, separate from
    // the body on the root. Its collider is off at first, so an illusion does no harm by merely
    // standing there.
    rt::GameObject* box = CreateChild(root, "AttackBox", {0.0f, 0.5f});
    auto* col = box->addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({1.3f, 1.3f});
    col->setEnabled(false);
    box->addComponent<MonsterAttack>()->damPer = 1.0f;
    AddSparks(*box, {0.8f, 0.7f, 1.0f, 0.9f}, 12, 3.0f, 0.2f, false);
    AddSound(*box, "Sounds/SoundEffects/BossSwing");
    root.addComponent<EnemyIlusionAngelOfDeath>();
}

void BuildMissile(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 4.0f, 3.0f);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(0.3f);
    col->setEnabled(false);
    AddSparks(root, {0.75f, 0.4f, 1.0f, 0.8f}, 10, 0.6f, 0.15f, true);
    rt::GameObject* img = CreateChild(root, "Img");
    AddWorldSprite(*img, EnemyMagicMissileWithDirec::kTemplatePath, 4);
    img->transform().setLocalScale({1.3f, 1.3f});
    // The end glow is part of the template but inactive, so it stays out of sight while the
    // missile flies and needs no spawn of its own.
    rt::GameObject* end = CreateChild(root, "EndEffect");
    AddWorldSprite(*end, kMissileEndArt, 5);
    end->setActive(false);
    root.addComponent<EnemyMagicMissileWithDirec>();
}

// The blade lies along the local negative x axis.
void BuildSword(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    auto* col = root.addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({3.2f, 0.7f});
    // The box is 3.2 wide and centred at -1.6, so it covers x from -3.2 to 0. The root thus sits
    // at one end of the blade, and turning the root swings the whole blade around that end. The
    // picture below uses the same centre; move both together.
    col->setOffset({-1.6f, 0.0f});
    col->setEnabled(false);
    AddSound(root, "Sounds/SoundEffects/EnemyExcalibur");
    rt::GameObject* img = CreateChild(root, "Img", {-1.6f, 0.0f});
    AddWorldSprite(*img, EnemyExcalibur::kTemplatePath, 4);
    img->transform().setLocalScale({1.0f, 0.6f});
    root.addComponent<EnemyExcalibur>();
}

void BuildSpike(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    // One radius sets the hit circle, the warning mark and the burning ground, so they change size
    // together. At 1.1 the warning is scaled to 2.2 by 2.2 and the ground to 2.2 by 1.76, a little
    // flattened.
    constexpr float kRadius = 1.1f;
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(kRadius);
    col->setEnabled(false);
    AddSound(root, "Sounds/SoundEffects/EnemySpikeAndBurn");
    rt::GameObject* warn = CreateChild(root, "Warn");
    AddWorldSprite(*warn, kWarningArt, -2);
    warn->transform().setLocalScale({kRadius * 2.0f, kRadius * 2.0f});
    // The warning and the stab both start hidden, which leaves their order and timing to the
    // behaviour. The ground and the "OverEffect" child are left active.
    warn->setActive(false);
    rt::GameObject* stab = CreateChild(root, EnemySpikeAndBurn::kStabName);
    AddWorldSprite(*stab, kStabArt, 3);
    stab->transform().setLocalScale({1.4f, 1.8f});
    stab->setActive(false);
    rt::GameObject* ground = CreateChild(root, "GroundFire");
    AddWorldSprite(*ground, kBurnArt, -1);
    ground->transform().setLocalScale({kRadius * 2.0f, kRadius * 1.6f});
    AddSparks(*ground, {1.0f, 0.55f, 0.15f, 0.85f}, 18, 1.0f, 0.2f, true);
    rt::GameObject* over = CreateChild(root, "OverEffect", {0.0f, 0.4f});
    AddSparks(*over, {0.55f, 1.0f, 0.3f, 0.8f}, 14, 1.8f, 0.25f, true);
    root.addComponent<EnemySpikeAndBurn>();
}

}  // namespace

// Must name the same behaviours as the switch in AddSignatureBossBehaviour, since that one answers
// null for a value it does not handle.
bool IsSignatureBoss(TowerBossBehaviour behaviour) {
    switch (behaviour) {
        case TowerBossBehaviour::AngelOfDeath:
        case TowerBossBehaviour::Crayfish:
        case TowerBossBehaviour::GhostWarrior:
        case TowerBossBehaviour::GreenHammer:
        case TowerBossBehaviour::SkeletonKnight: return true;
        default: return false;
    }
}

// Returns the action it added, owned by the root, or null for a behaviour of another family. It
// does not register the projectile templates.
BossMonsterAction* AddSignatureBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY) {
    switch (behaviour) {
        case TowerBossBehaviour::AngelOfDeath:
            // Each sound gets a child object of its own, so the illusion and the rain can be
            // played and stopped independently.
            AddSound(*CreateChild(root, "IllusionSound", {0.0f, pivotY}), "Sounds/SoundEffects/AngelIllusion");
            AddSound(*CreateChild(root, "RainSound", {0.0f, pivotY}), "Sounds/SoundEffects/AngelRain");
            AddFlame(root, nullptr, {0.7f, 0.5f, 1.0f, 0.85f});
            SetController(root, AngelAnimatorController());
            return root.addComponent<AngelOfDeathMonsterAction>();
        case TowerBossBehaviour::Crayfish:
            // "SkillPos" stands 0.6 to the left of the pivot and also carries the shot's sound.
            AddSound(*CreateChild(root, "SkillPos", {-0.6f, pivotY}), "Sounds/SoundEffects/CrayfishShot");
            return root.addComponent<CrayfishMonsterAction>();
        // This boss and the green hammer need no extra children and keep the controller the root
        // already has.
        case TowerBossBehaviour::GhostWarrior: return root.addComponent<GhostWarriorMonsterAction>();
        case TowerBossBehaviour::GreenHammer: return root.addComponent<GreenHammerMonsterAction>();
        case TowerBossBehaviour::SkeletonKnight:
            // Runs before the flame, so it is the blade that creates "Body" if the picture has
            // none, and the flame then finds it.
            AddIceBlade(root, pivotY);
            AddFlame(root, "Body2", {0.45f, 0.8f, 1.0f, 0.85f});
            SetController(root, SkeletonKnightAnimatorController());
            return root.addComponent<SkeletonKnightMonsterAction>();
        default: return nullptr;
    }
}

void RegisterSignatureBossProjectileTemplates() {
    // The illusion's path answers for all four templates: if it is already known, the rest are
    // taken as registered too. This makes a repeated call harmless, but a template added below is
    // reached only on the first run.
    if (rt::Scene::hasTemplate(EnemyIlusionAngelOfDeath::kTemplatePath)) return;
    rt::Scene::registerTemplate(EnemyIlusionAngelOfDeath::kTemplatePath, [](rt::GameObject& root) { BuildImage(root); });
    rt::Scene::registerTemplate(EnemyMagicMissileWithDirec::kTemplatePath, [](rt::GameObject& root) { BuildMissile(root); });
    rt::Scene::registerTemplate(EnemyExcalibur::kTemplatePath, [](rt::GameObject& root) { BuildSword(root); });
    rt::Scene::registerTemplate(EnemySpikeAndBurn::kTemplatePath, [](rt::GameObject& root) { BuildSpike(root); });
}

}  // namespace game
