// The stone devil's parts and the templates of its soldiers, their summon effect and the stone
// world's statues, drawn in code.
#include <memory>
#include <string>

#include "bosses/boss_template_body.h"
#include "bosses/enemy_illusion_soldier.h"
#include "bosses/room_boss_templates.h"
#include "bosses/stone_devil_monster_action.h"
#include "common/world_sprites.h"
#include "effects/auto_disable_with_time.h"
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

using boss_templates::AddSparks;

constexpr const char* kSummonArt = "Images/Effects/StoneSummonCircle";
constexpr const char* kSlashArt = "Images/Effects/IllusionSlash";
constexpr const char* kWeaponArt = "Images/Effects/IllusionWeapon";
// A soldier's body: a spear lunge (3600 down to 800) carries it about eight units, from its wall
// to the middle of the room; a sword lunge about five.
constexpr float kSoldierMass = 5.0f;
constexpr float kSoldierDamping = 16.0f;
constexpr float kSoldierReach = 0.8f;
// The collider, weapon, slash and launch point are all placed from this one height, so changing it
// moves them together and keeps them lined up.
constexpr float kSoldierPivotY = 0.6f;
constexpr float kSummonSeconds = 0.8f;

// The soldiers' animator: "Attack" plays "AttackAni", which aims (0.45 s) and lunges (0.5 s).
std::shared_ptr<const rt::AnimatorController> SoldierAnimatorController() {
    // Built on the first call and then shared by every soldier, so a state or event added here
    // reaches all three kinds.
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("IllusionSoldier");
        c->addState("IdleAni", 1.0f);
        // The event names are the soldier script's own constants, so the two cannot drift apart.
        // The aim event comes 0.05 s before the attack box event.
        c->addState("AttackAni", 1.0f, false)
            .addEvent(0.45f, EnemyIllusionSoldier::kRotationEvent)
            .addEvent(0.5f, EnemyIllusionSoldier::kAttackBoxEvent);
        c->addAnyStateTransition("AttackAni").whenTrigger("Attack");
        // The only way back to IdleAni: no trigger leads there, so without it a soldier would stay
        // in AttackAni.
        c->addTransition("AttackAni", "IdleAni").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

// The stone devil's animator: the tower bosses' states with its three summoning casts.
std::shared_ptr<const rt::AnimatorController> StoneDevilAnimatorController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("StoneDevil");
        c->addState("IdleAni", 1.0f);
        c->addState("HitAni", 0.3f, false);
        c->addState("AttackAni", 1.7f, false);
        for (const char* s : {"SwordAni", "SpearAni", "StaffAni"}) c->addState(s, 1.4f, false);
        c->addState("DeathAni", 0.8f, false);
        // No transition of this controller leads into FrozenAni or FrozenShakeAni, so they have to
        // be entered by playing the state directly. FrozenAni has no timed exit either and holds
        // until a trigger or another direct play.
        c->addState("FrozenAni", 1.0f);
        c->addState("FrozenShakeAni", 0.8f, false);
        // toSelf(false) keeps a second "Death" trigger from restarting the animation while it is
        // already playing.
        c->addAnyStateTransition("DeathAni").whenTrigger("Death").toSelf(false);
        c->addAnyStateTransition("IdleAni").whenTrigger("Idle");
        c->addAnyStateTransition("HitAni").whenTrigger("Hit");
        c->addAnyStateTransition("AttackAni").whenTrigger("Attack");
        c->addAnyStateTransition("SwordAni").whenTrigger("Sword");
        c->addAnyStateTransition("SpearAni").whenTrigger("Spear");
        c->addAnyStateTransition("StaffAni").whenTrigger("Staff");
        // One-shot states fall back to IdleAni when played through. DeathAni is left out on
        // purpose of its role: it has no timed exit, so the boss does not stand up again by
        // itself.
        for (const char* once : {"HitAni", "AttackAni", "SwordAni", "SpearAni", "StaffAni", "FrozenShakeAni"})
            c->addTransition(once, "IdleAni").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

// Assembles what the soldier kinds have in common and ends with the script given as Soldier. The
// flags add the optional children: slash the attack box with its picture, launchPoint the empty
// child that marks where a shot starts. Both use the script's name constants, so a lookup by those
// names finds them.
template <class Soldier>
void BuildSoldier(rt::GameObject& root, const char* path, rt::Color colour, bool slash, bool launchPoint) {
    boss_templates::AddBody(root, rt::BodyType::Dynamic, kSoldierMass, kSoldierDamping);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(kSoldierReach);
    col->setOffset({0.0f, kSoldierPivotY});
    // Starts off, so a soldier that has just appeared touches nothing until its collider is
    // enabled.
    col->setEnabled(false);
    AddSparks(root, colour, 16, 4.0f, 0.2f, false);
    AddBakedSound(root, "Sounds/SoundEffects/IllusionSoldierAttack");
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.3f});
    AddWorldSprite(*img, path, 2);
    // An empty pivot with the picture 0.6 to its left: turning the pivot carries the weapon around
    // the body. Unturned, the picture sits at (-0.6, 0.6) from the root.
    rt::GameObject* weapon = CreateChild(root, EnemyIllusionSoldier::kWeaponName, {0.0f, kSoldierPivotY});
    rt::GameObject* weaponImg = CreateChild(*weapon, "Img", {-0.6f, 0.0f});
    AddWorldSprite(*weaponImg, kWeaponArt, 3);
    weaponImg->transform().setLocalScale({1.0f, 0.25f});
    if (slash) {
        rt::GameObject* box = CreateChild(root, EnemyIllusionSoldier::kAttackBoxName, {0.0f, kSoldierPivotY});
        rt::GameObject* look = CreateChild(*box, "Img", {0.0f, 0.6f});
        AddWorldSprite(*look, kSlashArt, 3);
        look->transform().setLocalScale({0.5f, 1.4f});
    }
    if (launchPoint) CreateChild(root, EnemyIllusionSoldier::kAttackPosName, {0.0f, kSoldierPivotY + 0.4f});
    root.addComponent<rt::Animator>()->setController(SoldierAnimatorController());
    // The script goes on last, when the collider, the named children and the animator it works
    // with are already in place.
    root.addComponent<Soldier>();
}

void BuildSummonEffect(rt::GameObject& root) {
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.2f});
    AddWorldSprite(*img, kSummonArt, 1);
    img->transform().setLocalScale({1.4f, 0.7f});
    // Nothing else added here starts the burst, so it has to start by itself.
    AddSparks(root, {0.75f, 0.7f, 0.6f, 0.9f}, 18, 2.0f, 0.22f, false)->playOnAwake = true;
    root.addComponent<AutoDisableWithTime>()->playTime = kSummonSeconds;
}

// kind is 0 sword, 1 spear or 2 wizard and indexes kArt without a check; the registration loop
// passes just these. A statue gets a sprite and no collider, body or script.
void BuildStatue(rt::GameObject& root, int kind) {
    static constexpr const char* kArt[3] = {"Prefabs/Monster/StoneStatueSword", "Prefabs/Monster/StoneStatueSpear",
                                            "Prefabs/Monster/StoneStatueWizard"};
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.3f});
    AddWorldSprite(*img, kArt[kind], 0);
}

}  // namespace

// Kind 2 gives "Prefabs/Monster/OtherMon0602". Whoever places statues should build the path here,
// so that it matches the registered one.
std::string StoneStatueTemplatePath(int kind) { return "Prefabs/Monster/OtherMon060" + std::to_string(kind); }

// Expects the root's animator to be there already and swaps its controller; without an animator
// that step is skipped. The returned action belongs to root.
BossMonsterAction* AddStoneDevilParts(rt::GameObject& root, float pivotY) {
    if (auto* ani = root.getComponent<rt::Animator>()) ani->setController(StoneDevilAnimatorController());
    rt::GameObject* col = CreateChild(root, StoneDevilMonsterAction::kColliderName, {0.0f, pivotY});
    auto* box = col->addComponent<rt::CircleCollider2D>();
    box->setRadius(1.0f);
    return root.addComponent<StoneDevilMonsterAction>();
}

void RegisterStoneDevilTemplates() {
    // One path stands for the whole set: all templates are registered together, so a repeated call
    // does nothing. Registering this path elsewhere first would leave the soldiers and statues
    // out.
    if (rt::Scene::hasTemplate(StoneDevilMonsterAction::kSummonEffectPath)) return;
    rt::Scene::registerTemplate(EnemyIllusionBowMan::kTemplatePath, [](rt::GameObject& root) {
        BuildSoldier<EnemyIllusionBowMan>(root, EnemyIllusionBowMan::kTemplatePath, {0.8f, 0.8f, 0.9f, 0.9f}, true, false);
    });
    rt::Scene::registerTemplate(EnemyIllusionSpearMan::kTemplatePath, [](rt::GameObject& root) {
        BuildSoldier<EnemyIllusionSpearMan>(root, EnemyIllusionSpearMan::kTemplatePath, {0.7f, 0.85f, 1.0f, 0.9f}, false, false);
    });
    rt::Scene::registerTemplate(EnemyIllusionWizard::kTemplatePath, [](rt::GameObject& root) {
        BuildSoldier<EnemyIllusionWizard>(root, EnemyIllusionWizard::kTemplatePath, {0.5f, 0.6f, 1.0f, 0.9f}, true, true);
    });
    rt::Scene::registerTemplate(StoneDevilMonsterAction::kSummonEffectPath, [](rt::GameObject& root) { BuildSummonEffect(root); });
    // kind is captured by value because the builder is kept and run after the loop variable is
    // gone.
    for (int kind = 0; kind < 3; ++kind)
        rt::Scene::registerTemplate(StoneStatueTemplatePath(kind), [kind](rt::GameObject& root) { BuildStatue(root, kind); });
}

}  // namespace game
