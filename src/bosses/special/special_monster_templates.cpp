/*
 * Puts together the special monsters and their projectiles in code. A table of 13 towers by 2
 * kinds picks a behaviour and variant; the root then gets the common parts, the children that
 * behaviour needs and, last, the behaviour component itself. Many child names come from constants
 * of the action classes, so builder and behaviour agree on them. The projectile builders run as
 * scene templates, and their template paths must be registered before a pool instantiates from
 * them. Hit colliders start disabled, so a new monster or projectile hits nothing until they are
 * enabled.
 */
#include "bosses/special/special_monster_templates.h"

#include <string>

#include "bosses/boss_template_body.h"
#include "bosses/special/enemy_bounce_ball.h"
#include "bosses/special/enemy_ice_dragon_breath.h"
#include "bosses/special/enemy_magic_missile.h"
#include "bosses/special/enemy_snow_ball.h"
#include "bosses/special/sp_charge_monster_actions.h"
#include "bosses/special/sp_lightning_theif_monster_action.h"
#include "bosses/special/sp_shield_goblin_monster_action.h"
#include "bosses/special/sp_shock_ground_monster_action.h"
#include "bosses/special/sp_snow_ball_monster_action.h"
#include "bosses/special/sp_summoner_monster_action.h"
#include "effects/can_move_checker.h"
#include "bosses/special/sp_around_swing_monster_action.h"
#include "bosses/special/sp_magic_missile_monster_action.h"
#include "bosses/special/sp_pooled_skill_monster_actions.h"
#include "common/world_sprites.h"
#include "effects/auto_disable_with_time.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_attack_out_direc.h"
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

using B = SpecialBehaviour;

// Tower by tower: kind 02, kind 03.
constexpr SpecialKindRow kSpecialKinds[13][2] = {
    {{B::MagicMissile, 101}, {B::BounceBall, 101}},
    {{B::AroundSwing, 101}, {B::Illusion, 101}},
    {{B::IceDragon, 101}, {B::TeleportAttack, 101}},
    {{B::Bouncing, 101}, {B::MagicMissile, 102}},
    {{B::ShieldGoblin, 101}, {B::BounceBall, 102}},
    {{B::Stamp, 101}, {B::IceDragon, 102}},
    {{B::Snowball, 101}, {B::Illusion, 102}},
    {{B::ThreeTimesAttack, 101}, {B::TeleportAttack, 102}},
    {{B::LightningThief, 101}, {B::AroundSwing, 102}},
    {{B::ShockGround, 101}, {B::MagicMissile, 103}},
    {{B::Summoner, 101}, {B::BounceBall, 103}},
    {{B::IceDragon, 103}, {B::TeleportAttack, 103}},
    {{B::Illusion, 103}, {B::AroundSwing, 103}},
};

// The special behaviours push themselves with forces about 1.5 times a plain monster's: with
// this damping a dash carries a special monster about 4 units and it walks at about 3.5
// units/s.
constexpr float kSpecialDamping = 28.0f;
// Height above the root's position at which the body-centred children hang: aura, swing ring,
// casting glow, shield and skill boxes. The illusion's hit box uses it as well, so changing it
// moves all of these together.
constexpr float kPivotY = 0.25f;
constexpr const char* kShieldArt = "Images/Effects/GoblinShield";

// The child carries the name constant of MiddleBossMonsterAction, the base that owns the skill
// aura. Its order of -1 draws it behind the body, unlike the shield and casting glow at 4.
void AddAura(rt::GameObject& root) {
    rt::GameObject* aura = CreateChild(root, MiddleBossMonsterAction::kSkillOnEffectName, {0.0f, kPivotY});
    AddWorldSprite(*aura, "Images/Effects/BossSkillAura", -1);
    aura->transform().setLocalScale({1.3f, 1.3f});
    aura->addComponent<AutoDisableWithTime>()->playTime = 2.0f;
    // Starts inactive, so no aura shows at spawn; it has to be activated for each skill.
    aura->setActive(false);
}

// Builds a one-shot effect: no steady rate, just `count` particles at time 0. `speed` and `size`
// are the upper ends of random ranges whose lower ends are 0.5 and 0.6 of them, so speed 7 and
// size 0.25 give 3.5 to 7 and 0.15 to 0.25. The system is returned so that a caller can turn it
// into a loop.
rt::ParticleSystem2D* AddBurst(rt::GameObject& obj, rt::Color colour, int count, float speed, float size) {
    auto* ps = obj.addComponent<rt::ParticleSystem2D>();
    // Without this the burst would fire as soon as the object wakes, before any skill is used.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, count}};
    ps->startLifetime = rt::FloatRange(0.2f, 0.4f);
    ps->startSpeed = rt::FloatRange(speed * 0.5f, speed);
    ps->startSize = rt::FloatRange(size * 0.6f, size);
    ps->startColor = colour;
    // The cap leaves room for one full burst and 4 more. Particles live up to 0.4 s, so a replay
    // sooner than that may be cut short: with a count of 24 the cap is 28.
    ps->maxParticles = count + 4;
    return ps;
}

// The ring hit box around the body: a trigger circle that pushes away from the monster.
void AddAroundSwing(rt::GameObject& root) {
    // The ring is centred at body height, not at the root's position, so its 1.6 radius reaches
    // equally far above and below the body's middle.
    rt::GameObject* swing = CreateChild(root, SpAroundSwingMonsterAction::kSwingName, {0.0f, kPivotY});
    auto* col = swing->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(1.6f);
    // Disabled, not inactive: the object stays on, so its sound and particles can be used apart
    // from the hit box.
    col->setEnabled(false);
    auto* box = swing->addComponent<MonsterAttackOutDirec>();
    box->damPer = 1.3f;
    AddBakedSound(*swing, "Sounds/SoundEffects/BossSwing");
    AddBurst(*swing, {0.9f, 0.85f, 1.0f, 0.9f}, 24, 7.0f, 0.25f);
}

// Shared by the teleport and lightning thief behaviours. Glow, sound and timer sit on one child,
// so activating that child starts a complete cast effect. Its name is a literal here, so a rename
// must be matched wherever the effect is looked up.
void AddCastingEffect(rt::GameObject& root) {
    rt::GameObject* cast = CreateChild(root, "CastingEffect", {0.0f, kPivotY});
    AddWorldSprite(*cast, "Images/Effects/TeleportCastingGlow", 4);
    cast->transform().setLocalScale({1.6f, 1.6f});
    AddBakedSound(*cast, "Sounds/SoundEffects/MonsterTeleport");
    // The glow is timed to 0.6 s per activation, against 2 s for the skill aura.
    cast->addComponent<AutoDisableWithTime>()->playTime = 0.6f;
    cast->setActive(false);
}

// A skill hit box on the body: a trigger circle with its MonsterAttack and a burst.
rt::GameObject* AddSkillBox(rt::GameObject& root, const char* name, float radius, float damPer, rt::Color colour) {
    // The name is the caller's, taken from its action class, while the burst is the same for all
    // but for the colour. Radius and damPer are what set one skill's box apart from another's.
    rt::GameObject* box = CreateChild(root, name, {0.0f, kPivotY});
    auto* col = box->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(radius);
    col->setEnabled(false);
    box->addComponent<MonsterAttack>()->damPer = damPer;
    AddBurst(*box, colour, 18, 5.0f, 0.22f);
    return box;
}

rt::AudioSource* AddSound(rt::GameObject& obj, const char* clip) {
    return AddBakedSound(obj, clip);
}

// A looping glow of particles around the body (the shield, the charge's smoke).
rt::ParticleSystem2D* AddLoopingGlow(rt::GameObject& obj, rt::Color colour, float speed, float size) {
    // Starts from a burst of 6 and makes it continuous. Each 0.2 s loop emits the 6 again plus 40
    // * 0.2 = 8, about 70 particles a second. With lives of at most 0.4 s, around 28 are alive at
    // once.
    auto* ps = AddBurst(obj, colour, 6, speed, size);
    ps->looping = true;
    ps->duration = 0.2f;
    ps->rateOverTime = 40.0f;
    // Replaces the cap of 6 + 4 = 10 left by AddBurst, which would choke the stream; 40 stays
    // above the 28 or so alive.
    ps->maxParticles = 40;
    return ps;
}

// The shield's particles and switch-on sound sit on the parent, its picture on a child. That lets
// the picture be hidden while the parent stays active.
void AddShieldParts(rt::GameObject& root) {
    rt::GameObject* shield = CreateChild(root, SpShieldGoblinMonsterAction::kShieldName, {0.0f, kPivotY});
    rt::GameObject* img = CreateChild(*shield, "Img");
    AddWorldSprite(*img, kShieldArt, 4);
    img->transform().setLocalScale({1.6f, 1.6f});
    img->setActive(false);
    AddLoopingGlow(*shield, {0.55f, 0.8f, 1.0f, 0.9f}, 1.5f, 0.3f);
    AddSound(*shield, "Sounds/SoundEffects/ShieldOn");
    // The guard sound has its own object and so its own audio source, apart from the switch-on
    // sound on the shield.
    AddSound(*CreateChild(root, SpShieldGoblinMonsterAction::kGuardSoundName), "Sounds/SoundEffects/ShieldGuard");
    AddSkillBox(root, SpShieldGoblinMonsterAction::kSkillBoxName, 0.9f, 1.2f, {1.0f, 0.9f, 0.4f, 0.9f});
}

// The body circle of the bouncing monster sits 0.4 above its position, where its wall
// reflection measures contacts from: a side wall touches it level with that point.
constexpr float kBounceBodyY = 0.4f;

void AddBounceParts(rt::GameObject& root) {
    // The solid circle must already be on the root, since the template's body is built first.
    // Without a circle collider the offset is skipped and nothing else changes.
    if (auto* solid = root.getComponent<rt::CircleCollider2D>()) solid->setOffset({0.0f, kBounceBodyY});
    // The smoke sits at the root's position, not at body height, and carries the dash sound, so
    // both belong to the same child.
    rt::GameObject* smoke = CreateChild(root, SpBounceMonsterAction::kSmokeName, {0.0f, 0.0f});
    AddLoopingGlow(*smoke, {0.8f, 0.8f, 0.75f, 0.7f}, 1.0f, 0.35f);
    AddSound(*smoke, "Sounds/SoundEffects/BounceDash");
    AddSkillBox(root, SpBounceMonsterAction::kSkillBoxName, 0.9f, 1.3f, {1.0f, 0.8f, 0.5f, 0.9f});
}

void AddStampParts(rt::GameObject& root) {
    // Centred on the root's position, not on the pivot height, so the 2.6 radius is measured from
    // where the monster stands. It is not made with AddSkillBox because it needs the
    // outward-pushing attack and a larger burst.
    rt::GameObject* stamp = CreateChild(root, SpStampMonsterAction::kStampName, {0.0f, 0.0f});
    auto* col = stamp->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(2.6f);
    col->setEnabled(false);
    stamp->addComponent<MonsterAttackOutDirec>()->damPer = 1.5f;
    AddBurst(*stamp, {0.85f, 0.7f, 0.45f, 0.95f}, 36, 8.0f, 0.4f);
    AddSound(*stamp, "Sounds/SoundEffects/Stamp");
}

void AddThreeTimesParts(rt::GameObject& root) {
    AddSkillBox(root, SpThreeTimesAttackMonsterAction::kSkillBoxName, 0.9f, 1.3f, {1.0f, 0.55f, 0.35f, 0.9f});
}

// Makes the probes named kProbeName plus 0 to kProbes - 1, then the strike box. The behaviour must
// build the same names to find them, so the prefix and the numbering from 0 belong together.
void AddLightningParts(rt::GameObject& root) {
    for (int i = 0; i < SpLightningTheifMonsterAction::kProbes; ++i) {
        rt::GameObject* probe =
            CreateChild(root, (std::string(SpLightningTheifMonsterAction::kProbeName) + std::to_string(i)).c_str());
        auto* body = probe->addComponent<rt::Rigidbody2D>();
        // A kinematic body is not moved by forces or gravity, so a probe stays where it is put.
        body->setBodyType(rt::BodyType::Kinematic);
        auto* box = probe->addComponent<rt::BoxCollider2D>();
        box->setSize({0.8f, 0.8f});
        // As a trigger the probe reports overlaps without pushing anything or being stopped by it.
        box->setTrigger(true);
        probe->addComponent<CanMoveCheckBox>();
        // Probes stay inactive until needed, so they take no part in physics while the monster is
        // not using its skill.
        probe->setActive(false);
    }
    AddSkillBox(root, SpLightningTheifMonsterAction::kSkillBoxName, 0.8f, 1.3f, {1.0f, 1.0f, 0.4f, 0.95f});
}

// variantType is written once addComponent has returned, so nothing the component does while being
// added can rely on it.
template <class Action>
Action* AddAction(rt::GameObject& root, int variant) {
    auto* a = root.addComponent<Action>();
    a->variantType = variant;
    return a;
}

// One builder serves both missiles: `up` only picks the behaviour component, and `path` is both
// the template's key and its sprite.
void BuildMissile(rt::GameObject& root, const char* path, bool up) {
    AddBody(root, rt::BodyType::Dynamic, 4.0f, 1.0f);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(0.3f);
    col->setEnabled(false);
    rt::GameObject* img = CreateChild(root, "Img");
    AddWorldSprite(*img, path, 4);
    img->transform().setLocalScale({1.5f, 1.5f});
    rt::GameObject* end = CreateChild(root, "EndEffect");
    AddWorldSprite(*end, "Images/Effects/MissileEndGlow", 5);
    // The end glow is built with the missile and hidden, so showing it at the end of a flight
    // needs no new object.
    end->setActive(false);
    // The behaviour is added last, here as in the other projectile builders, so the collider and
    // children it works with exist by then.
    if (up) root.addComponent<EnemyMagicMissileUp>();
    else root.addComponent<EnemyMagicMissile>();
}

// The ball has two triggers: the one on the root, sized by the behaviour's own flight radius, and
// a separate one on "WallChk". Keeping them apart lets the wall test keep its size whatever the
// hit radius is.
void BuildBounceBall(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 1.0f, 0.0f);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(EnemyBounceBall::kFlightRadius);
    col->setEnabled(false);
    rt::GameObject* chk = CreateChild(root, "WallChk");
    auto* wall = chk->addComponent<rt::CircleCollider2D>();
    wall->setTrigger(true);
    wall->setRadius(0.35f);
    wall->setEnabled(false);
    rt::GameObject* img = CreateChild(root, "Img");
    AddWorldSprite(*img, EnemyBounceBall::kTemplatePath, 4);
    img->transform().setLocalScale({2.4f, 2.4f});
    const rt::Color energy{0.55f, 1.0f, 0.45f, 0.9f};
    // Only the looping flag changes here and the rate stays 0, so this effect pulses with 8
    // particles every 0.3 s instead of streaming as AddLoopingGlow does.
    AddBurst(*CreateChild(root, "StaticEffect"), energy, 8, 1.0f, 0.2f)->looping = true;
    AddBurst(*CreateChild(root, "StartEffect"), energy, 12, 3.0f, 0.2f);
    AddBurst(*CreateChild(root, "ExplosionEffect"), {0.7f, 0.95f, 1.0f, 0.95f}, 40, 9.0f, 0.4f);
    AddBakedSound(root, "Sounds/SoundEffects/BounceBall");
    root.addComponent<EnemyBounceBall>();
}

// The breath lies along the local negative x axis.
void BuildBreath(rt::GameObject& root) {
    // Kinematic, because the breath is placed and turned by its behaviour and not pushed by
    // physics.
    AddBody(root, rt::BodyType::Kinematic);
    auto* col = root.addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({3.2f, 1.6f});
    // Half the width, so the box covers x from -3.2 to 0 and ends at the root. Rotating the root
    // then swings the breath about its source. Width, offset and the picture's position have to
    // change together.
    col->setOffset({-1.6f, 0.0f});
    col->setEnabled(false);
    rt::GameObject* img = CreateChild(root, "Img", {-1.6f, 0.0f});
    AddWorldSprite(*img, EnemyIceDragonBreath::kTemplatePath, 4);
    img->transform().setLocalScale({1.0f, 1.4f});
    AddBakedSound(root, "Sounds/SoundEffects/IceBreath");
    root.addComponent<EnemyIceDragonBreath>();
}

// The hit box is lifted by the pivot height: 1.0 tall around 0.25, it covers y from -0.25 to 0.75.
// The picture sits higher, at 0.55, and does not follow the box.
void BuildIllusion(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    auto* col = root.addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({0.8f, 1.0f});
    col->setOffset({0.0f, kPivotY});
    col->setEnabled(false);
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.55f});
    AddWorldSprite(*img, EnemyIllusionAttack::kTemplatePath, 3);
    AddBakedSound(root, "Sounds/SoundEffects/Illusion");
    root.addComponent<EnemyIllusionAttack>()->imgScaleBase = {1.0f, 1.0f};
}

// The shock line's hazard: a red warning under the fighters, then the strike over them.
void BuildShockGround(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Kinematic);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(0.9f);
    // Collider, warning and strike all start off, so a pooled hazard neither shows nor hurts until
    // its behaviour steps through them.
    col->setEnabled(false);
    AddSound(root, "Sounds/SoundEffects/ShockGround");
    rt::GameObject* warn = CreateChild(root, EnemyGroundHazard::kWarnName);
    // Order -2 puts the warning even below the skill aura at -1, so it never covers a monster's
    // aura.
    AddWorldSprite(*warn, "Images/Effects/ShockGroundWarn", -2);
    warn->transform().setLocalScale({1.8f, 1.8f});
    warn->setActive(false);
    rt::GameObject* strike = CreateChild(root, EnemyGroundHazard::kStrikeName);
    AddWorldSprite(*strike, EnemyShockGround::kTemplatePath, 3);
    strike->transform().setLocalScale({1.6f, 2.0f});
    strike->setActive(false);
    root.addComponent<EnemyShockGround>();
}

// Laid out like the bounce ball, with a roll trigger on the root and a wall trigger of 0.5 on a
// child. The glow and the explosion are separate children, so one can stop as the other starts.
void BuildSnowBall(rt::GameObject& root) {
    AddBody(root, rt::BodyType::Dynamic, 1.0f, 1.5f);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(EnemySnowBall::kRollRadius);
    col->setEnabled(false);
    rt::GameObject* chk = CreateChild(root, "WallChk");
    auto* wall = chk->addComponent<rt::CircleCollider2D>();
    wall->setTrigger(true);
    wall->setRadius(0.5f);
    wall->setEnabled(false);
    rt::GameObject* img = CreateChild(root, "Img");
    AddWorldSprite(*img, EnemySnowBall::kTemplatePath, 4);
    img->transform().setLocalScale({2.0f, 2.0f});
    rt::GameObject* ball = CreateChild(root, "Ball");
    AddLoopingGlow(*ball, {0.9f, 0.95f, 1.0f, 0.9f}, 1.5f, 0.25f);
    rt::GameObject* burst = CreateChild(root, "Explosion");
    AddBurst(*burst, {0.85f, 0.95f, 1.0f, 0.95f}, 40, 8.0f, 0.4f);
    // The burst sound belongs to the explosion child and the throw sound to the root, so each has
    // its own source.
    AddSound(*burst, "Sounds/SoundEffects/SnowBallBurst");
    AddSound(root, "Sounds/SoundEffects/SnowBallThrow");
    root.addComponent<EnemySnowBall>();
}

}  // namespace

// Tower and kind are checked separately. Tower 20 with kind 1 reads tower 0's second entry,
// BounceBall 101, while tower 5 with kind 7 reads tower 5's first, Stamp 101.
SpecialKindRow SpecialKindOf(int tower, int specialKind) {
    if (tower < 0 || tower >= 13) tower = 0;
    if (specialKind < 0 || specialKind > 1) specialKind = 0;
    return kSpecialKinds[tower][specialKind];
}

// Built on the first call and then shared by every special monster; the static keeps it alive for
// the rest of the program. It is handed out as const because a change would show on all of them.
std::shared_ptr<const rt::AnimatorController> SpecialMonsterAnimatorController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("SpecialMonster");
        c->addState("IdleAni", 1.0f);
        c->addState("HitAni", 0.3f, false);
        c->addState("AttackAni", 1.42f, false);
        // As long as the long-delay dash at the animation speed 1.
        c->addState("LongDelayAttackAni", 1.17f, false);
        c->addState("SkillAni", 1.0f);
        // The skills' own states: the shield's counter, the stamp, the bouncing and triple
        // charges.
        c->addState("BodyCounterAni", 0.3f, false);
        c->addState("StampAttackAni", 2.4f, false);
        // This state and the triple charge loop and have no way back to idle below, so the
        // behaviour must leave them itself.
        c->addState("BounceDashAttackAni", 1.0f);
        c->addState("ThreeTimesAttackAni", 1.0f);
        // Plays once, but is left out of the list below on purpose: a dead monster must not return
        // to idle.
        c->addState("DeathAni", 0.8f, false);
        c->addState("FrozenAni", 1.0f);
        c->addState("FrozenShakeAni", 0.8f, false);
        // Each of these falls back to idle once it has played to its end (exit time 1.0). A new
        // play-once state needs an entry here, or it stays on its last frame.
        for (const char* once : {"HitAni", "AttackAni", "LongDelayAttackAni", "FrozenShakeAni", "BodyCounterAni", "StampAttackAni"})
            c->addTransition(once, "IdleAni").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

// Expects the root's body and model to be there already. A missing animator or rigid body is
// passed over, and the rest is still added.
MonsterAction* AddSpecialMonsterParts(rt::GameObject& root, int tower, int specialKind) {
    const SpecialKindRow row = SpecialKindOf(tower, specialKind);
    root.addComponent<SuperArmorHelper>();
    if (auto* anim = root.getComponent<rt::Animator>()) anim->setController(SpecialMonsterAnimatorController());
    AddAura(root);
    // Replaces the damping set when the body was built; the special behaviours' forces are tuned
    // to this value.
    if (auto* rb = root.getComponent<rt::Rigidbody2D>()) rb->setLinearDamping(kSpecialDamping);
    // In each case the parts come before the action, so the children exist when the behaviour is
    // added. Cases without a parts call need only the common parts on the root.
    switch (row.behaviour) {
        case B::AroundSwing:
            AddAroundSwing(root);
            return AddAction<SpAroundSwingMonsterAction>(root, row.variant);
        case B::MagicMissile:
            return AddAction<SpMagicMissileMonsterAction>(root, row.variant);
        case B::TeleportAttack:
            AddCastingEffect(root);
            return AddAction<SpTeleportAttackMonsterAction>(root, row.variant);
        case B::BounceBall:
            return AddAction<SpBounceBallMonsterAction>(root, row.variant);
        case B::IceDragon:
            return AddAction<SpIceDragonMonsterAction>(root, row.variant);
        case B::Illusion:
            return AddAction<SpIllusionMonsterAction>(root, row.variant);
        case B::Bouncing:
            AddBounceParts(root);
            return AddAction<SpBounceMonsterAction>(root, row.variant);
        case B::LightningThief:
            // The thief uses the same casting effect as the teleport, besides its own probes and
            // strike box.
            AddCastingEffect(root);
            AddLightningParts(root);
            return AddAction<SpLightningTheifMonsterAction>(root, row.variant);
        case B::ShieldGoblin:
            AddShieldParts(root);
            return AddAction<SpShieldGoblinMonsterAction>(root, row.variant);
        case B::ShockGround:
            return AddAction<SpShockGroundMonsterAction>(root, row.variant);
        case B::Snowball:
            return AddAction<SpSnowBallMonsterAction>(root, row.variant);
        case B::Stamp:
            AddStampParts(root);
            return AddAction<SpStampMonsterAction>(root, row.variant);
        case B::Summoner:
            return AddAction<SpSummonerMonsterAction>(root, row.variant);
        case B::ThreeTimesAttack:
            AddThreeTimesParts(root);
            return AddAction<SpThreeTimesAttackMonsterAction>(root, row.variant);
    }
    // Reached only for a value outside the enum's present entries, as each has a case above. The
    // caller then still gets a usable action and not null.
    return root.addComponent<SuperArmorMonsterAction>();
}

void RegisterSpecialProjectileTemplates() {
    // The first path stands for the whole set: if it is registered, all the others are taken to be
    // so too. Register new templates in this function, not elsewhere, so that they stay covered by
    // this check.
    if (rt::Scene::hasTemplate(EnemyMagicMissile::kTemplatePath)) return;
    rt::Scene::registerTemplate(EnemyMagicMissile::kTemplatePath,
                                [](rt::GameObject& root) { BuildMissile(root, EnemyMagicMissile::kTemplatePath, false); });
    rt::Scene::registerTemplate(EnemyMagicMissileUp::kTemplatePath, [](rt::GameObject& root) {
        BuildMissile(root, EnemyMagicMissileUp::kTemplatePath, true);
    });
    rt::Scene::registerTemplate(EnemyBounceBall::kTemplatePath, [](rt::GameObject& root) { BuildBounceBall(root); });
    rt::Scene::registerTemplate(EnemyIceDragonBreath::kTemplatePath, [](rt::GameObject& root) { BuildBreath(root); });
    rt::Scene::registerTemplate(EnemyIllusionAttack::kTemplatePath, [](rt::GameObject& root) { BuildIllusion(root); });
    rt::Scene::registerTemplate(EnemyShockGround::kTemplatePath, [](rt::GameObject& root) { BuildShockGround(root); });
    rt::Scene::registerTemplate(EnemySnowBall::kTemplatePath, [](rt::GameObject& root) { BuildSnowBall(root); });
}

}  // namespace game
