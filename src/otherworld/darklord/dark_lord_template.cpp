// The dark lord's template "Prefabs/Monster/OtherBoss0700", built in code: a heavy boss body with
// the children its behaviour looks up (hands, horns, wings, kneel, closed eyes, the long-sword
// box, the shock rings, the dodge flashes, the dash trail and its sounds), the boss parts, and
// the rune summon effect "Prefabs/RuneSummonEffect". Its pictures are drawn in
// monsters/monster_art.cpp.
#include <memory>
#include <string>

#include "bosses/boss_death_animation.h"
#include "bosses/boss_monster_attack.h"
#include "common/world_sprites.h"
#include "effects/auto_disable_with_time.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_attack.h"
#include "otherworld/darklord/dark_lord_monster_action.h"
#include "otherworld/darklord/dark_lord_monster_info.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "otherworld/darklord/dark_rune.h"
#include "otherworld/other_world_boss_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/path/seeker.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

// The same string is the template's name and the key of the body picture set on Body1, so changing
// it moves both.
constexpr const char* kPath = "Prefabs/Monster/OtherBoss0700";
constexpr float kScale = 1.6f;
constexpr float kMass = 10.0f;
constexpr float kDamping = 52.0f;
constexpr float kRadius = 0.5f;
constexpr float kTall = 2.6f;
constexpr float kPivotY = 0.55f;
constexpr float kMelee = 1.3f;
constexpr float kScanDist = 14.0f;

// One helper for two kinds of effect. A looping system emits count particles a second; the other
// kind throws them in one burst at time 0. Lifetimes end by 0.45 s, so a looping count of 30 keeps
// about 14 alive, well under the cap of 60. Nothing plays on awake, so showing the object is not
// enough: the system has to be told to play.
rt::ParticleSystem2D* AddSparks(rt::GameObject& obj, rt::Color colour, int count, bool looping) {
    auto* ps = obj.addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = looping;
    ps->duration = looping ? 1.0f : 0.3f;
    ps->rateOverTime = looping ? static_cast<float>(count) : 0.0f;
    if (!looping) ps->bursts = {{0.0f, count}};
    ps->startLifetime = rt::FloatRange(0.2f, 0.45f);
    ps->startSpeed = rt::FloatRange(0.8f, 2.4f);
    ps->startSize = rt::FloatRange(0.1f, 0.22f);
    ps->startColor = colour;
    ps->maxParticles = count * 2;
    return ps;
}

// A shock ring: a circular hit box of the boss on a hidden effect object.
rt::GameObject* Ring(rt::GameObject& root, const char* name, float order) {
    rt::GameObject* ring = CreateChild(root, name, {0.0f, kPivotY});
    AddWorldSprite(*ring, "Images/Effects/DarkLordShockRing", static_cast<int>(order));
    // The local scale multiplies the root's 1.6, so the circle of radius 0.6 reaches 0.6 x 2.6 x
    // 1.6, about 2.5 world units.
    ring->transform().setLocalScale({2.6f, 2.6f});
    auto* col = ring->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(0.6f);
    // The ring is off twice over, by its collider here and by its object below. Both have to be
    // switched on before it can hit.
    col->setEnabled(false);
    auto* attack = ring->addComponent<MonsterAttack>();
    attack->damPer = 1.0f;
    ring->setActive(false);
    return ring;
}

// The controller is built on the first call and kept in a function static, so later bosses share
// one object. It is handed out as const because a change through one boss would reach the others.
std::shared_ptr<const rt::AnimatorController> DarkLordAnimatorController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("DarkLord");
        c->addState("IdleAni", 1.0f);
        c->addState("RunAni", 0.6f);
        c->addState("HitAni", 0.3f, false);
        // Animation events name their handlers by string. Renaming a handler without changing the
        // name here breaks the link with no compile error.
        c->addState("AttackAni", 1.4f, false).addEvent(0.55f, "SetAttackBox");
        c->addState("DashAni", 1.0f);
        c->addState("QuickAttackAni", 0.7f, false).addEvent(0.1f, "SetAttackBox");
        c->addState("DodgeAni", 0.5f, false);
        c->addState("Phase0Ani", 2.9f, false);
        c->addState("Phase1Ani", 2.5f, false);
        c->addState("Phase2Ani", 6.0f, false);
        c->addState("ManyBallAni", 2.5f, false);
        c->addState("ThrowSpearAni", 4.5f, false);
        c->addState("WingSkyRainAni", 8.0f, false);
        c->addState("SummonAroundBallAni", 2.0f, false);
        // The box event fires twice in one play, at 0.5 and at 1.2, so a single use of this state
        // makes two separate strikes.
        c->addState("DoubleLongSwordsAni", 1.8f, false)
            .addEvent(0.5f, "SetLongSwordAttackBox")
            .addEvent(1.2f, "SetLongSwordAttackBox");
        c->addState("DeathAni", 1.0f, false).addEvent(0.6f, "SetKneel").addEvent(0.8f, "SetCloseEyes");
        c->setDefaultState("IdleAni");
        // Pairs a trigger name with the state it belongs to. A new state needs an addState call
        // above as well as a row here.
        static constexpr const char* kStates[][2] = {
            {"Idle", "IdleAni"}, {"Run", "RunAni"}, {"Hit", "HitAni"}, {"Attack", "AttackAni"}, {"Dash", "DashAni"},
            {"QuickAttack", "QuickAttackAni"}, {"Dodge", "DodgeAni"}, {"Phase0", "Phase0Ani"}, {"Phase1", "Phase1Ani"},
            {"Phase2", "Phase2Ani"}, {"ManyBall", "ManyBallAni"}, {"ThrowSpear", "ThrowSpearAni"},
            {"WingSkyRain", "WingSkyRainAni"}, {"SummonAroundBall", "SummonAroundBallAni"},
            {"DoubleLongSwords", "DoubleLongSwordsAni"}, {"Death", "DeathAni"}};
        // The last list repeats the states added with a false third argument, except DeathAni.
        // Leaving death out keeps the boss from being treated like an attack that has run its
        // course.
        AddTriggeredStates(*c, kStates,
                           {"HitAni", "AttackAni", "QuickAttackAni", "DodgeAni", "Phase0Ani", "Phase1Ani", "Phase2Ani",
                            "ManyBallAni", "ThrowSpearAni", "WingSkyRainAni", "SummonAroundBallAni", "DoubleLongSwordsAni"});
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

// Children are created before the animator and the brain go on at the end, so a lookup by name
// made from that point on already finds them. The names are the contract with the behaviour and
// must not change alone.
void BuildDarkLord(rt::GameObject& root) {
    root.setTag("Monster");
    root.transform().setLocalScale({kScale, kScale});
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    // The world is seen from above, so gravity must not pull the boss down the screen; frozen
    // rotation keeps collisions from tipping the figure over.
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setMass(kMass);
    // Strong damping makes a push die out quickly, so the boss does not drift on after being
    // shoved.
    rb->setLinearDamping(kDamping);
    // The solid circle is 0.5 x 1.6 = 0.8 world units in radius, narrower than the hit box of 1.2
    // by 1.7 set further down, which becomes 1.92 by 2.72. The boss can be struck where it does
    // not block movement.
    auto* solid = root.addComponent<rt::CircleCollider2D>();
    solid->setRadius(kRadius);
    solid->setMaterial(rt::PhysicsMaterial2D{0.0f, 0.0f});
    CreateChild(root, "Pivot", {0.0f, kPivotY});

    // The body: the figure, its hands (where the dark balls appear), horns, wings, eyes, legs.
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.3f});
    rt::GameObject* body1 = CreateChild(*img, "Body1");
    AddWorldSprite(*body1, kPath, 0);
    rt::GameObject* head1 = CreateChild(*body1, "Head1", {0.0f, 0.85f});
    rt::GameObject* head = CreateChild(*head1, "Head");
    AddPicture(*head, "Horn1", "Images/Effects/DarkLordHorn", 2, {-0.28f, 0.25f}, {0.22f, 0.4f}, false);
    AddPicture(*head, "Horn2", "Images/Effects/DarkLordHorn", 2, {0.28f, 0.25f}, {0.22f, 0.4f}, false);
    AddPicture(*head, "CloseEyes", "Images/Effects/DarkLordCloseEyes", 3, {0.0f, 0.0f}, {0.4f, 0.08f}, false);
    // Side is -1 for the first arm and +1 for the second. Shoulder and hand offsets add up, so
    // Hand1 rests at x -0.45 - 0.15 = -0.6 and Hand2 at +0.6, both at y 0.45 - 0.3 = 0.15 from
    // Body1.
    for (int i = 1; i <= 2; ++i) {
        const float side = i == 1 ? -1.0f : 1.0f;
        rt::GameObject* shoulder = CreateChild(*body1, ("Shoulder" + std::to_string(i)).c_str(), {0.45f * side, 0.45f});
        rt::GameObject* hand = CreateChild(*shoulder, ("Hand" + std::to_string(i)).c_str(), {0.15f * side, -0.3f});
        CreateChild(*hand, "Pos");
    }
    AddPicture(*body1, "Fly1-1", "Images/Effects/DarkLordWing", -1, {-0.7f, 0.5f}, {0.9f, 1.1f}, false);
    AddPicture(*body1, "Fly2-1", "Images/Effects/DarkLordWing", -1, {0.7f, 0.5f}, {0.9f, 1.1f}, false);
    CreateChild(*body1, "LowBody");
    AddPicture(*body1, "Kneel", "Images/Effects/DarkLordKneel", 1, {0.0f, -0.4f}, {0.9f, 0.3f}, false);

    // The melee box with its dust and sound, the skill aura.
    rt::GameObject* attackBox = CreateChild(root, "AttackBox", {0.0f, kPivotY});
    auto* attackCol = attackBox->addComponent<rt::BoxCollider2D>();
    attackCol->setTrigger(true);
    attackCol->setSize({1.4f, 1.4f});
    // The box starts disabled, so merely standing beside the boss does not hurt; the collider has
    // to be enabled for a swing.
    attackCol->setEnabled(false);
    auto* box = attackBox->addComponent<BossMonsterAttack>();
    box->damPer = 1.5f;
    box->forcePush = true;
    // The reach has the same value as kMelee but is its own literal, so changing the melee
    // distance does not change it.
    box->swingReach = 1.3f;
    AddBakedSound(*attackBox, "Sounds/SoundEffects/BossSwing");
    AddSparks(*attackBox, rt::Color{0.7f, 0.4f, 1.0f, 0.9f}, 10, false);
    rt::GameObject* aura = AddPicture(root, "SkillOnEffect", "Images/Effects/BossSkillAura", -1, {0.0f, kPivotY}, {1.8f, 1.8f});
    aura->addComponent<AutoDisableWithTime>()->playTime = 2.8f;
    aura->setActive(false);

    // The hit box and the (unused) bar over the head.
    AddMonsterHitBox<rt::BoxCollider2D>(root, {0.0f, kPivotY})->setSize({1.2f, 1.7f});
    AddHiddenHealthBar(root, {0.0f, 1.7f});

    // The long swords' box in front of the boss, its slash and sound.
    rt::GameObject* sword = CreateChild(root, "LongSwordAttack", {0.0f, kPivotY});
    auto* swordCol = sword->addComponent<rt::CircleCollider2D>();
    swordCol->setTrigger(true);
    // At the root's scale the circle reaches 2.2 x 1.6 = 3.52 world units, just past the second
    // attack distance of 3.5 given to the behaviour below. Shrinking one without the other would
    // let the boss swing at targets it cannot reach.
    swordCol->setRadius(2.2f);
    swordCol->setEnabled(false);
    auto* swordAttack = sword->addComponent<MonsterAttack>();
    swordAttack->damPer = 1.8f;
    AddBakedSound(*sword, "Sounds/SoundEffects/BossSwing");
    AddSparks(*sword, rt::Color{0.8f, 0.3f, 1.0f, 1.0f}, 24, false);

    // Phase rings, the glow of a phase change, the dodge flashes and the dash trail.
    Ring(root, "PhaseEffect", -2);
    Ring(root, "PhaseTwoEffect", -2);
    rt::GameObject* ing = CreateChild(root, "PhaseIngEffect", {0.0f, kPivotY});
    AddSparks(*ing, rt::Color{0.55f, 0.2f, 0.85f, 0.9f}, 18, true);
    ing->setActive(false);
    // Two identical flashes allow a second dodge to show its own while the first is still visible.
    for (const char* name : {"DodgeEffect0", "DodgeEffect1"}) {
        rt::GameObject* flash = AddPicture(root, name, "Images/Effects/DarkLordDodge", 4, {0.0f, kPivotY}, {1.6f, 1.6f});
        flash->addComponent<AutoDisableWithTime>()->playTime = 0.5f;
        flash->setActive(false);
    }
    rt::GameObject* trail = CreateChild(root, "MoveLineEffect", {0.0f, kPivotY});
    // Unlike the phase glow, this object stays active. The trail is therefore controlled through
    // its particle system, which does not start by itself.
    AddSparks(*trail, rt::Color{0.45f, 0.15f, 0.7f, 0.8f}, 30, true);

    AddSoundChild(root, "RainSound", "Sounds/SoundEffects/DarkLordRain");
    // Three sources hold the same sound, so shots in quick succession can overlap instead of
    // sharing one source.
    for (int i = 0; i < 3; ++i) AddSoundChild(root, ("DarkBulletSound" + std::to_string(i)).c_str(), "Sounds/SoundEffects/DarkLordBullet");
    AddSoundChild(root, "CreateSpearSound", "Sounds/SoundEffects/DarkLordCreateSpear");
    AddSoundChild(root, "ThrowSpearSound", "Sounds/SoundEffects/DarkLordThrowSpear");
    AddSoundChild(root, "QuickMoveSound", "Sounds/SoundEffects/DarkLordQuickMove");

    root.addComponent<rt::Animator>()->setController(DarkLordAnimatorController());
    auto* action = AddOtherWorldBossBrain<DarkLordMonsterInfo, DarkLordMonsterAction>(root, 7, kTall);
    action->attackDist = {kMelee, 3.5f};
    // The base and the current scan distance start equal; set both when changing the range.
    action->baseScanDist = kScanDist;
    action->scanDist = kScanDist;
    action->mulMoveSpeed = 1.0f;
}

void BuildRuneSummonEffect(rt::GameObject& root) {
    AddWorldSprite(root, DarkLordMonsterAction::kRuneSummonEffectPath, -2);
    root.transform().setLocalScale({1.4f, 1.4f});
    root.addComponent<AutoDisableWithTime>()->playTime = 0.6f;
}

}  // namespace

// The two calls at the top run every time this is called. The check on kPath then stands for both
// templates below it, which works because they are registered together.
void RegisterDarkLordTemplate() {
    RegisterDarkLordProjectileTemplates();
    RegisterDarkRuneTemplates();
    if (rt::Scene::hasTemplate(kPath)) return;
    rt::Scene::registerTemplate(kPath, BuildDarkLord);
    rt::Scene::registerTemplate(DarkLordMonsterAction::kRuneSummonEffectPath, BuildRuneSummonEffect);
}

}  // namespace game
