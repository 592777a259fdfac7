#include "monsters/monster_templates.h"

#include <cstdio>

#include "bosses/bonus_monster_info.h"
#include "bosses/boss_death_animation.h"
#include "bosses/boss_monster_attack.h"
#include "bosses/boss_monster_info.h"
#include "bosses/event/christmas_boss_monster_action.h"
#include "bosses/event/christmas_boss_monster_info.h"
#include "bosses/event/christmas_monster_info.h"
#include "bosses/caster_boss_templates.h"
#include "bosses/heavy_armor_monster_action.h"
#include "bosses/red_grim_reaper_monster_info.h"
#include "bosses/room_boss_templates.h"
#include "bosses/special/middle_boss_monster_info.h"
#include "bosses/special/special_monster_templates.h"
#include "bosses/special/sp_shield_goblin_monster_action.h"
#include "common/world_sprites.h"
#include "monsters/monster_body_parts.h"
#include "monsters/secret_room_treasure_chest_info.h"
#include "bosses/secret_statue_action.h"
#include "bosses/secret_statue_info.h"
#include "monsters/special_treasure_chest_info.h"
#include "monsters/treasure_chest_info.h"
#include "effects/auto_disable_with_time.h"
#include "effects/drop_item_info.h"
#include "effects/npc_damage_action.h"
#include "effects/npc_damage_info.h"
#include "effects/super_armor_helper.h"
#include "monsters/caster_monster_actions.h"
#include "monsters/dashing_monster_actions.h"
#include "monsters/monster_action.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "monsters/slime_monster_actions.h"
#include "monsters/slime_world_monster_info.h"
#include "bosses/special/slime_boss_monster_action.h"
#include "monsters/super_armor_monster_action.h"
#include "otherworld/creation_object_monster_info.h"
#include "otherworld/darkdragon/dark_dragon_monster_action.h"
#include "otherworld/darklord/dark_lord_monster_action.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "demonrealm/bosses/real_tower_monster_action0.h"
#include "demonrealm/bosses/real_tower_monster_action1.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/path/seeker.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

// How the bodies move. Rigidbody2D::addForce hands the force to Box2D, which adds up every force
// given before a physics step and applies the sum over that one step (0.02 s) only, then clears
// it; a frame without a step carries its forces to the next step. So a force F changes the
// velocity once by F x 0.02 / mass, and the linear damping d then shrinks it by 1 / (1 + 0.02 d)
// every step: the body glides v0 / d units in all. Every force a monster gives itself is
// multiplied by its mass (mulMoveMass), and so are the knock-backs it takes, so the mass cancels
// out of the motion and only decides who gives way when bodies collide; the damping alone tunes
// the motion:
//   approach: 150 x mulMoveSpeed x aniSpeed^2 every 0.05 s is 60 x mulMoveSpeed x aniSpeed^2
//     units/s of speed gained per second, so the monster walks at 60 x mulMoveSpeed x
//     aniSpeed^2 / d units/s;
//   dash: six pushes of 385 x mulMoveSpeed x aniSpeed carry it 46.2 x mulMoveSpeed x aniSpeed /
//     d units;
//   knock-back: the player's swings push with 1600 to about 2600, which carries a monster 32 / d
//     to 52 / d units.
// The constants fix the ratio of walking speed to dash length (1.3 x aniSpeed per second), so
// the damping chooses one of them. With d = 17 a basic monster at the lowest difficulty
// (aniSpeed 1.1) dashes 3.0 units and walks 4.3 units/s (the player runs 8), a knock-back moves
// it 1.9 to 3.1 units (a room is 16 wide); faster animations at higher difficulties make
// monsters walk up to the player's pace.
constexpr float kLinearDamping = 17.0f;
// The placeholder pictures are symmetric; the templates declare them as facing left.
constexpr int kSpriteFacing = -1;

// The body of a template, in the root's local units (the root's scale applies on top).
struct Body {
    float scale;       // the root's scale
    float mass;        // the player weighs 2: a monster is not shoved aside easily
    float radius;      // the solid body circle
    float tall;        // damage numbers appear this far above the position (world units)
    float pivotY;      // "Pivot", "AttackBox" and "HitBox" stand this high
    float attackSize;  // the square attack box
    rt::Vec2 hitSize;
    float barY;        // the health bar's height
};

constexpr Body kNormalBody{1.0f, 2.5f, 0.35f, 1.1f, 0.25f, 1.1f, {0.8f, 1.0f}, 1.0f};
constexpr Body kSpecialBody{1.0f, 4.0f, 0.35f, 1.1f, 0.25f, 1.1f, {0.8f, 1.0f}, 1.0f};
// Bosses: their pictures are twice a monster's size, and the root is scaled up on top; heavier,
// so that the monsters around them give way.
constexpr Body kBossBody{1.4f, 8.0f, 0.5f, 2.4f, 0.5f, 1.4f, {1.2f, 1.6f}, 1.55f};
// A boss's armed attack box stands this far out along the swing (world units): its 1.96-unit
// square then covers from a third of a unit beyond the pivot to 2.3 units out, so that a player
// who stands anywhere within the melee reach (twice attackDist[0] from the boss's feet, also
// straight below, where the pivot is furthest away) is inside it when the swing lands.
constexpr float kBossSwingReach = 1.3f;
// The woken secret statue's strike reach (its skill reaches twice as far).
constexpr float kSecretStatueReach = 1.6f;
// A chest stands still: no mass or attack box; its body is its hit box's size.
constexpr Body kChestBody{1.0f, 0.0f, 0.0f, 1.0f, 0.3f, 0.0f, {1.0f, 0.8f}, 1.0f};
// The training dummy's picture is 1 x 2 units standing on its foot; the hit box covers the
// straw above the foot, the bar floats over the head.
constexpr Body kDummyBody{1.0f, 0.0f, 0.3f, 2.0f, 0.95f, 0.0f, {0.9f, 1.7f}, 2.25f};
constexpr float kDummyPivotY = 0.2f;

struct Kind {
    int monType;
    bool special;
    float baseScanDist;
    float mulMoveSpeed;
};

constexpr Kind kKinds[kNormalMonsterKinds + kSpecialMonsterKinds] = {
    {0, false, 7.0f, 1.0f},
    {0, false, 6.5f, 0.9f},
    {1, true, 8.0f, 0.9f},
    {2, true, 7.5f, 0.85f},
};

// The ordinary kinds' behaviours by tower, and every behaviour fights somewhere. The first tower
// fights in melee only (the base dash and the power dash): a new character with the starting
// sword pulls a few monsters at a time and strikes them down, where a room of missile casters
// would bring it down from beyond its reach. The teleporter and the wizard wait in the second
// tower.
using OB = OrdinaryBehaviour;
constexpr OB kOrdinaryBehaviours[kMonsterTowerCount][kNormalMonsterKinds] = {
    {OB::Basic, OB::Straight},     {OB::Teleport, OB::Wizard},    {OB::Straight, OB::IceWizard},
    {OB::Summoner, OB::Basic},     {OB::Wizard, OB::Teleport},    {OB::BigWizard, OB::Straight},
    {OB::IceWizard, OB::Summoner}, {OB::Teleport, OB::BigWizard}, {OB::Straight, OB::Wizard},
    {OB::Summoner, OB::IceWizard}, {OB::BigWizard, OB::Teleport}, {OB::Straight, OB::Summoner},
    {OB::Wizard, OB::BigWizard},
};

// The casting effect "CastingEffect" of the teleporter and the summoner: a glow around the body,
// hidden until a cast restarts it.
void AddCastingEffect(rt::GameObject& root, const Body& b) {
    rt::GameObject* glow = CreateChild(root, "CastingEffect", {0.0f, b.pivotY});
    AddWorldSprite(*glow, "Images/Effects/MonsterCasting", 1);
    glow->transform().setLocalScale({1.4f, 1.4f});
    glow->setActive(false);
}

MonsterAction* AddOrdinaryBehaviour(rt::GameObject& root, int tower, int kind, const Body& b) {
    switch (OrdinaryBehaviourOf(tower, kind)) {
        case OB::Straight: return root.addComponent<StraightMonsterAction>();
        case OB::Teleport: AddCastingEffect(root, b); return root.addComponent<TeleportAndStraightMonsterAction>();
        case OB::Summoner: AddCastingEffect(root, b); return root.addComponent<SummonWizardMonsterAction>();
        case OB::Wizard: return root.addComponent<WizardMonsterAction>();
        case OB::IceWizard: {
            auto* w = root.addComponent<WizardMonsterAction>();
            w->iceBullet = true;
            return w;
        }
        case OB::BigWizard: return root.addComponent<BigWizardMonsterAction>();
        case OB::Basic: break;
    }
    return root.addComponent<MonsterAction>();
}

// Kinds 00 and 01 are the middle bosses (gatekeepers below the top floor), kind 02 the lord.
constexpr Kind kBossKinds[kTowerBossKinds] = {
    {100, true, 9.0f, 0.85f},
    {101, true, 9.0f, 0.85f},
    {200, true, 10.0f, 0.8f},
};

// The tower bosses' behaviours and their values, by tower and kind. The approach pushes with
// 460 to 520 x mulMoveSpeed x mass every 0.04 s, so a boss walks at about 250 x mulMoveSpeed /
// damping units/s: the damping of 52 gives the lord 4 units/s (the player runs 8); the heavy
// armor's swing of five impulses of 900 carries it about 1.2 units and its wave's lunge about 0.9.
// The casters (the fire wizard, druid, fire witch and warlock) cast from farther away than the
// swingers reach.
using TB = TowerBossBehaviour;
struct BossValues {
    TB behaviour;
    float melee;          // attackDist[0]: swings (casts) within twice this distance
    float skill;          // attackDist[1]: far from twice this distance
    float damping;
    float damPer;         // the swing's damage factor (strong from 1.5)
    bool forcePush;
    float frozenTime;     // -1: the swing freezes nobody
};
constexpr bool IsCaster(TB b) {
    return b == TB::FireWizard || b == TB::Druid || b == TB::FireWitch || b == TB::Warlock || b == TB::IceWizard ||
           b == TB::StormMage;
}
// A gatekeeper (kinds 00 and 01) and a lord (kind 02) of a behaviour.
constexpr BossValues Gate(TB b) {
    return IsCaster(b) ? BossValues{b, 2.5f, 3.5f, 48.0f, 1.2f, false, -1.0f} : BossValues{b, 1.1f, 3.0f, 48.0f, 1.2f, false, -1.0f};
}
constexpr BossValues Lord(TB b) {
    return IsCaster(b) ? BossValues{b, 2.6f, 4.0f, 52.0f, 1.5f, true, -1.0f} : BossValues{b, 1.2f, 3.5f, 52.0f, 1.5f, true, -1.0f};
}
constexpr BossValues kBossValues[kMonsterTowerCount][kTowerBossKinds] = {
    {Gate(TB::FireWizard), Gate(TB::DarkWoman), Lord(TB::HeavyArmor)},
    {Gate(TB::StormMage), Gate(TB::Druid), Lord(TB::FireWizard)},
    {Gate(TB::GhostWarrior), Gate(TB::FireWitch), Lord(TB::DarkWoman)},
    {Gate(TB::DarkKnight), Gate(TB::Warlock), Lord(TB::Druid)},
    {Gate(TB::GreenHammer), Gate(TB::HeavyArmor), Lord(TB::FireWitch)},
    {Gate(TB::HeavyArmor), Gate(TB::AngelOfDeath), Lord(TB::Warlock)},
    {Gate(TB::Crayfish), Gate(TB::SkeletonKnight), Lord(TB::HeavyArmor)},
    {Gate(TB::IceWizard), Gate(TB::Necromancer), Lord(TB::FireWizard)},
    {Gate(TB::RedHoodAxe), Gate(TB::Octopus), Lord(TB::DarkWoman)},
    {Gate(TB::UnknownBeing), Gate(TB::FireWizard), Lord(TB::Druid)},
    {Gate(TB::Warlock), Gate(TB::DarkWoman), Lord(TB::FireWitch)},
    {Gate(TB::GuideOfDeath), Gate(TB::Druid), Lord(TB::Warlock)},
    {Gate(TB::DarkWoman), Gate(TB::FireWitch), Lord(TB::HeavyArmor)},
};
// The bonus boss ("Prefabs/Monster/BonusBoss0000"): a gatekeeper's body, kind and values with the
// druid's lasers, of tower 0.
constexpr BossValues kBonusBossValues = Gate(TB::Druid);
// The other worlds' bosses: a lord's values with the heavy armor boss's behaviour, until each
// world's boss has its own.
constexpr BossValues kOtherWorldBossValues = Lord(TB::HeavyArmor);
// The stone world's boss (world 6): it never walks or swings and sees the whole room.
constexpr BossValues kStoneDevilValues{TB::StoneDevil, 1.2f, 3.5f, 60.0f, 1.0f, true, -1.0f};
constexpr float kStoneDevilScanDist = 40.0f;
constexpr BossValues kRealTowerBossValues = Lord(TB::RealTowerBoss);
constexpr BossValues kRealTowerBoss0Values = Lord(TB::RealTowerBoss0);
constexpr BossValues kRealTowerBoss1Values = Lord(TB::RealTowerBoss1);
// Demon boss 2 keeps a caster's reach: it throws its flames from a few steps away.
constexpr BossValues kRealTowerBoss2Values{TB::RealTowerBoss2, 2.6f, 4.0f, 52.0f, 1.5f, true, -1.0f};
// The death room's reapers (world 8, kinds 0 to 2): the scythe, the bow and the staff, who keeps
// its distance.
constexpr BossValues kReaperValues[3] = {
    {TB::ReaperScythe, 1.2f, 3.5f, 52.0f, 1.3f, true, -1.0f},
    {TB::ReaperBow, 1.3f, 3.5f, 52.0f, 1.2f, true, -1.0f},
    {TB::ReaperStaff, 2.5f, 4.0f, 48.0f, 1.0f, false, -1.0f},
};

// The hit box ("HitBox", a trigger tagged "MonsterHitBox") and the health bar ("HealthBar" with
// "Gauge" and its picture on "Fill"; inactive until the model shows it).
void AddHitBoxAndBar(rt::GameObject& root, const Body& b) {
    AddMonsterHitBox<rt::BoxCollider2D>(root, {0.0f, b.pivotY})->setSize(b.hitSize);
    AddHiddenHealthBar(root, {0.0f, b.barY}, {0.94f, 0.7f}, {1.3f, 1.4f});
}

// The swing's dust on the boss's attack box, played by the attack box routine.
void AddSwingEffect(rt::GameObject& attackBox) {
    auto* ps = attackBox.addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 10}};
    ps->startLifetime = rt::FloatRange(0.2f, 0.35f);
    ps->startSpeed = rt::FloatRange(1.5f, 3.0f);
    ps->startSize = rt::FloatRange(0.12f, 0.22f);
    ps->startColor = rt::Color{0.95f, 0.9f, 0.75f, 0.9f};
    ps->maxParticles = 16;
}

// The skill aura "SkillOnEffect": inactive until a skill restarts it, gone by itself once the
// skill is over.
void AddSkillAura(rt::GameObject& root, const Body& b) {
    rt::GameObject* aura = CreateChild(root, "SkillOnEffect", {0.0f, b.pivotY});
    AddWorldSprite(*aura, "Images/Effects/BossSkillAura", -1);
    aura->transform().setLocalScale({1.6f, 1.6f});
    aura->addComponent<AutoDisableWithTime>()->playTime = 2.8f;
    aura->setActive(false);
}

// The body every walking monster shares: tag and scale, a dynamic body without gravity or
// turning, its solid circle (without friction when asked), the "Pivot", the "body"/"Img"
// picture and the "AttackBox" trigger, switched off. Gives the attack box, for the caller's
// attack component.
rt::GameObject* BuildMonsterBody(rt::GameObject& root, const std::string& art, const Body& b, float damping,
                                 bool frictionless) {
    root.setTag("Monster");
    root.transform().setLocalScale({b.scale, b.scale});
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setMass(b.mass);
    rb->setLinearDamping(damping);
    auto* solid = root.addComponent<rt::CircleCollider2D>();
    solid->setRadius(b.radius);
    if (frictionless) solid->setMaterial(rt::PhysicsMaterial2D{0.0f, 0.0f});
    CreateChild(root, "Pivot", {0.0f, b.pivotY});
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.3f});
    AddWorldSprite(*img, art, 0);
    rt::GameObject* attackBox = CreateChild(root, "AttackBox", {0.0f, b.pivotY});
    auto* attackCol = attackBox->addComponent<rt::BoxCollider2D>();
    attackCol->setTrigger(true);
    attackCol->setSize({b.attackSize, b.attackSize});
    attackCol->setEnabled(false);
    return attackBox;
}

// How far a monster looks and how fast it walks, and the way its picture faces.
void SetScanAndPace(MonsterAction& action, float scanDist, float mulMoveSpeed) {
    action.baseScanDist = scanDist;
    action.scanDist = scanDist;
    action.mulMoveSpeed = mulMoveSpeed;
    action.baseSpriteDirec = kSpriteFacing;
}

template <class Info>
void BuildMonster(rt::GameObject& root, const std::string& path, int tower, const Kind& kind, const Body& b,
                  const BossValues* boss = nullptr, int kindIndex = 0) {
    // A boss steers at a waypoint up to 3 units ahead, often past a wall's corner: without
    // friction it slides along the wall round the corner instead of sticking to it.
    rt::GameObject* attackBox =
        BuildMonsterBody(root, path, b, boss ? boss->damping : kLinearDamping, /*frictionless=*/boss != nullptr);
    if (boss) {
        auto* box = attackBox->addComponent<BossMonsterAttack>();
        box->damPer = boss->damPer;
        box->forcePush = boss->forcePush;
        box->frozenTime = boss->frozenTime;
        box->swingReach = kBossSwingReach;
        AddBakedSound(*attackBox, "Sounds/SoundEffects/BossSwing");
        AddSwingEffect(*attackBox);
        AddSkillAura(root, b);
    } else {
        attackBox->addComponent<MonsterAttack>();
    }

    AddHitBoxAndBar(root, b);

    root.addComponent<rt::Animator>()->setController(boss ? BossMonsterAction::BossAnimatorController()
                                                          : MonsterAnimatorController());

    auto* info = root.addComponent<Info>();
    info->monType = kind.monType;
    info->monTower = tower;
    info->monTall = b.tall;

    MonsterAction* action = nullptr;
    if (boss) {
        root.addComponent<SuperArmorHelper>();
        root.addComponent<rt::Seeker>();
        root.addComponent<BossDeathAnimation>();
        BossMonsterAction* bossAction = AddTowerBossBehaviour(root, boss->behaviour, b.pivotY);
        bossAction->attackDist = {boss->melee, boss->skill};
        action = bossAction;
    } else if (kind.special) {
        action = AddSpecialMonsterParts(root, tower, kindIndex - kNormalMonsterKinds);
    } else {
        action = AddOrdinaryBehaviour(root, tower, kindIndex, b);
    }
    SetScanAndPace(*action, kind.baseScanDist, kind.mulMoveSpeed);
}

// The radius of a chest's pick-up trigger: the item radar reaches it from beside the chest.
constexpr float kChestPickUpRadius = 0.5f;

// A treasure chest (the floor's, other world 8's or a secret room's): a static body that only
// takes hits (no attack box, a behaviour that decides nothing), and the child "DropItemInfo", a
// trigger tagged "Item" that carries the floor chest's pick-up item.
template <class Info = TreasureChestInfo>
void BuildTreasureChest(rt::GameObject& root, const std::string& path, int tower) {
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Static);
    root.addComponent<rt::BoxCollider2D>()->setSize(kChestBody.hitSize);
    CreateChild(root, "Pivot", {0.0f, kChestBody.pivotY});
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.3f});
    AddWorldSprite(*img, path, 0);
    AddHitBoxAndBar(root, kChestBody);
    rt::GameObject* pickUp = CreateChild(root, TreasureChestInfo::kPickUpChildName, {0.0f, kChestBody.pivotY});
    pickUp->setTag(DropItemInfo::kTag);
    auto* pickUpCol = pickUp->addComponent<rt::CircleCollider2D>();
    pickUpCol->setTrigger(true);
    pickUpCol->setRadius(kChestPickUpRadius);
    pickUpCol->setEnabled(false);  // on only while the chest offers its pick-up item
    pickUp->addComponent<DropItemInfo>();
    root.addComponent<rt::Animator>()->setController(MonsterAnimatorController());
    auto* info = root.addComponent<Info>();
    info->monTower = tower;
    info->monTall = kChestBody.tall;
    root.addComponent<TreasureChestAction>();
}

// The secret door's sword statue: a chest's static stone (the "Statue" picture) with a fighting
// "body" hidden until a mimic wakes, a boss's attack box, swing and aura, and its behaviour.
void BuildSecretStatue(rt::GameObject& root) {
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Static);
    rb->setGravityScale(0.0f);
    root.addComponent<rt::BoxCollider2D>()->setSize(kChestBody.hitSize);
    CreateChild(root, "Pivot", {0.0f, kChestBody.pivotY});
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.3f});
    AddWorldSprite(*img, kSecretStatuePath, 0);
    body->setActive(false);
    AddHitBoxAndBar(root, kChestBody);
    rt::GameObject* stone = CreateChild(root, "Statue");
    rt::GameObject* stoneImg = CreateChild(*stone, "Img", {0.0f, 0.3f});
    AddWorldSprite(*stoneImg, kSecretStatuePath, 0);
    rt::GameObject* attackBox = CreateChild(root, "AttackBox", {0.0f, kChestBody.pivotY});
    auto* attackCol = attackBox->addComponent<rt::BoxCollider2D>();
    attackCol->setTrigger(true);
    attackCol->setSize({kBossBody.attackSize, kBossBody.attackSize});
    attackCol->setEnabled(false);
    auto* box = attackBox->addComponent<BossMonsterAttack>();
    box->swingReach = kBossSwingReach;
    AddBakedSound(*attackBox, "Sounds/SoundEffects/BossSwing");
    AddSwingEffect(*attackBox);
    AddSkillAura(root, kChestBody);
    root.addComponent<rt::Animator>()->setController(BossMonsterAction::BossAnimatorController());
    auto* info = root.addComponent<SecretStatueInfo>();
    info->monTower = 0;
    info->monTall = kChestBody.tall;
    root.addComponent<SuperArmorHelper>();
    root.addComponent<rt::Seeker>();
    auto* action = root.addComponent<SecretStatueAction>();
    action->attackDist = {kSecretStatueReach, kSecretStatueReach * 2.0f};
    SetScanAndPace(*action, 12.0f, 1.0f);
    BossMonsterInfo::BuildBossParts(root);
}

// The training dummy: a static body that only takes hits, with a solid foot the player walks
// around.
void BuildTrainingDummy(rt::GameObject& root) {
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Static);
    root.addComponent<rt::CircleCollider2D>()->setRadius(kDummyBody.radius);
    CreateChild(root, "Pivot", {0.0f, kDummyPivotY});
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 1.0f});
    AddWorldSprite(*img, kTrainingDummyPath, 0);
    AddHitBoxAndBar(root, kDummyBody);
    auto* info = root.addComponent<NpcDamageInfo>();
    info->monTall = kDummyBody.tall;
    root.addComponent<NpcDamageAction>();
}

// A particle effect on a child of its own, stopped until played.
rt::ParticleSystem2D* AddBurst(rt::GameObject& root, const char* name, rt::Color colour, bool looping) {
    rt::GameObject* child = CreateChild(root, name, {0.0f, kNormalBody.pivotY});
    auto* ps = child->addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = looping;
    ps->looping = looping;
    ps->duration = looping ? 1.0f : 0.3f;
    ps->rateOverTime = looping ? 6.0f : 0.0f;
    if (!looping) ps->bursts = {{0.0f, 10}};
    ps->startLifetime = rt::FloatRange(0.25f, 0.5f);
    ps->startSpeed = rt::FloatRange(0.8f, 2.0f);
    ps->startSize = rt::FloatRange(0.1f, 0.2f);
    ps->startColor = colour;
    ps->maxParticles = 16;
    return ps;
}

// The purple turret: a static body that never moves; it shoots from its hit box.
void BuildPurpleShooter(rt::GameObject& root) {
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Static);
    root.addComponent<rt::CircleCollider2D>()->setRadius(kNormalBody.radius);
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.3f});
    AddWorldSprite(*img, kPurpleShooterPath, 0);
    AddHitBoxAndBar(root, kNormalBody);
    const rt::Color purple{0.7f, 0.4f, 1.0f, 1.0f};
    AddBurst(root, PurpleShooterMonsterAction::kAttackEffectName, purple, false);
    AddBurst(root, PurpleShooterMonsterInfo::kHitEffectName, rt::Color{1.0f, 0.85f, 1.0f, 1.0f}, false);
    AddBurst(root, PurpleShooterMonsterInfo::kNormalEffectName, purple.withAlpha(0.6f), true);
    auto* info = root.addComponent<PurpleShooterMonsterInfo>();
    info->monType = 1;
    info->monTall = kNormalBody.tall;
    auto* action = root.addComponent<PurpleShooterMonsterAction>();
    action->baseScanDist = 12.0f;
    action->scanDist = 12.0f;
    action->baseSpriteDirec = kSpriteFacing;
}

// The Christmas boss: a treasure boss on a gatekeeper's body that keeps away from the player
// (reach 2.2: it walks off inside 7.3 units and blinks away inside 2.2), with the teleport
// effects of its blink.
constexpr float kChristmasBossReach = 2.2f;
constexpr float kChristmasBossDamping = 40.0f;
void BuildChristmasBoss(rt::GameObject& root) {
    rt::GameObject* attackBox = BuildMonsterBody(root, kChristmasBossPath, kBossBody, kChristmasBossDamping, true);
    auto* box = attackBox->addComponent<BossMonsterAttack>();
    box->swingReach = kBossSwingReach;
    AddBakedSound(*attackBox, "Sounds/SoundEffects/BossSwing");
    AddSwingEffect(*attackBox);
    AddSkillAura(root, kBossBody);
    AddBurst(root, "TeleportEffect", rt::Color{0.85f, 0.95f, 1.0f, 1.0f}, false);
    AddBurst(root, "TeleportStickEffect", rt::Color{1.0f, 0.3f, 0.3f, 1.0f}, false);
    AddHitBoxAndBar(root, kBossBody);
    root.addComponent<rt::Animator>()->setController(BossMonsterAction::BossAnimatorController());
    auto* info = root.addComponent<ChristmasBossMonsterInfo>();
    info->monType = kBossKinds[0].monType;
    info->monTower = 0;
    info->monTall = kBossBody.tall;
    root.addComponent<SuperArmorHelper>();
    root.addComponent<rt::Seeker>();
    root.addComponent<BossDeathAnimation>();
    auto* action = root.addComponent<ChristmasBossMonsterAction>();
    action->attackDist = {kChristmasBossReach, kChristmasBossReach};
    SetScanAndPace(*action, 12.0f, 1.0f);
    BossMonsterInfo::BuildBossParts(root);
}

std::string PathOf(const char* prefix, int tower, int kind) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d%02d", tower, kind);
    return std::string(prefix) + digits;
}

}  // namespace

OrdinaryBehaviour OrdinaryBehaviourOf(int tower, int kind) {
    if (tower < 0 || tower >= kMonsterTowerCount || kind < 0 || kind >= kNormalMonsterKinds) return OrdinaryBehaviour::Basic;
    return kOrdinaryBehaviours[tower][kind];
}

bool TowerBossIsCaster(int tower, int kind) {
    if (tower < 0 || tower >= kMonsterTowerCount || kind < 0 || kind >= kTowerBossKinds) return false;
    return IsCaster(kBossValues[tower][kind].behaviour);
}

bool TowerBossIsDarkWoman(int tower, int kind) {
    if (tower < 0 || tower >= kMonsterTowerCount || kind < 0 || kind >= kTowerBossKinds) return false;
    return kBossValues[tower][kind].behaviour == TB::DarkWoman;
}

std::string TowerMonsterTemplatePath(int tower, int kind) { return PathOf(kTowerMonsterPrefix, tower, kind); }

std::string TowerBossTemplatePath(int tower, int kind) { return PathOf(kTowerBossPrefix, tower, kind); }

std::string TreasureChestTemplatePath(int tower) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", tower);
    return std::string(kTreasureChestPrefix) + digits;
}

std::shared_ptr<const rt::AnimatorController> MonsterAnimatorController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("Monster");
        c->addState("IdleAni", 1.0f);
        c->addState("HitAni", 0.3f, false);
        // As long as the dash attack at the animation speed 1.
        c->addState("AttackAni", 1.42f, false);
        c->addState("DeathAni", 0.8f, false);
        c->addState("FrozenAni", 1.0f);
        c->addState("FrozenShakeAni", 0.8f, false);
        // The teleporter's cast.
        c->addState("SkillAni", 0.82f, false);
        for (const char* once : {"HitAni", "AttackAni", "FrozenShakeAni", "SkillAni"})
            c->addTransition(once, "IdleAni").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

void RegisterTrainingDummyTemplate() {
    rt::Scene::registerTemplate(kTrainingDummyPath, [](rt::GameObject& root) { BuildTrainingDummy(root); });
    // The town's puppet is the same dummy.
    rt::Scene::registerTemplate(kPuppetNpcPath, [](rt::GameObject& root) { BuildTrainingDummy(root); });
}

void RegisterMonsterTemplates() {
    for (int tower = 0; tower < kMonsterTowerCount; ++tower) {
        for (int k = 0; k < kNormalMonsterKinds + kSpecialMonsterKinds; ++k) {
            const std::string path = TowerMonsterTemplatePath(tower, k);
            const Kind kind = kKinds[k];
            rt::Scene::registerTemplate(path, [path, tower, kind, k](rt::GameObject& root) {
                if (kind.special && SpecialKindOf(tower, k - kNormalMonsterKinds).behaviour == SpecialBehaviour::ShieldGoblin)
                    BuildMonster<SpShieldGoblinMonsterInfo>(root, path, tower, kind, kSpecialBody, nullptr, k);
                else if (kind.special)
                    BuildMonster<MiddleBossMonsterInfo>(root, path, tower, kind, kSpecialBody, nullptr, k);
                else
                    BuildMonster<MonsterInfo>(root, path, tower, kind, kNormalBody, nullptr, k);
            });
        }
        for (int k = 0; k < kTowerBossKinds; ++k) {
            const std::string path = TowerBossTemplatePath(tower, k);
            const Kind kind = kBossKinds[k];
            const BossValues* values = &kBossValues[tower][k];
            rt::Scene::registerTemplate(path, [path, tower, kind, values](rt::GameObject& root) {
                BuildMonster<BossMonsterInfo>(root, path, tower, kind, kBossBody, values);
                BossMonsterInfo::BuildBossParts(root);
            });
        }
        const std::string chest = TreasureChestTemplatePath(tower);
        rt::Scene::registerTemplate(chest, [chest, tower](rt::GameObject& root) { BuildTreasureChest(root, chest, tower); });
    }
    // Other world 8's chest carries the last tower; the secret room's takes the floor's tower.
    rt::Scene::registerTemplate(kSpecialTreasureChestPath, [](rt::GameObject& root) {
        BuildTreasureChest<SpecialTreasureChestInfo>(root, kSpecialTreasureChestPath, kMonsterTowerCount - 1);
    });
    rt::Scene::registerTemplate(kSecretRoomTreasureChestPath, [](rt::GameObject& root) {
        BuildTreasureChest<SecretRoomTreasureChestInfo>(root, kSecretRoomTreasureChestPath, 0);
    });
    // The secret door's sword statue; its floor mark is a flat sprite.
    rt::Scene::registerTemplate(kSecretStatuePath, [](rt::GameObject& root) { BuildSecretStatue(root); });
    rt::Scene::registerTemplate(kSecretFloorPath, [](rt::GameObject& root) { AddWorldSprite(root, kSecretFloorPath, -1); });
    rt::Scene::registerTemplate(kBonusBossPath, [](rt::GameObject& root) {
        BuildMonster<BonusMonsterInfo>(root, kBonusBossPath, 0, kBossKinds[0], kBossBody, &kBonusBossValues);
        BossMonsterInfo::BuildBossParts(root);
    });
    rt::Scene::registerTemplate(kChristmasBossPath, [](rt::GameObject& root) { BuildChristmasBoss(root); });
    // The event monsters fight as the first tower's plain and straight dashers (tower 1's kinds).
    for (int k = 0; k < kChristmasMonsterKinds; ++k) {
        const std::string path = kChristmasMonsterPrefix + std::string(k == 0 ? "00" : "01");
        rt::Scene::registerTemplate(path, [path, k](rt::GameObject& root) {
            BuildMonster<ChristmasMonsterInfo>(root, path, 1, kKinds[k], kNormalBody, nullptr, k);
        });
    }
    RegisterTrainingDummyTemplate();
    RegisterEnemyPushAttackTemplate();
    RegisterCasterBossProjectileTemplates();
    RegisterDemonBoss0Templates();
    RegisterDemonBoss1Templates();
    RegisterSpecialProjectileTemplates();
    rt::Scene::registerTemplate(kPurpleShooterPath, [](rt::GameObject& root) { BuildPurpleShooter(root); });
    // The other-world bosses of the ticket worlds (0-4): the heavy armor boss on the other-world
    // boss layer until each has its own behaviour; the stone dungeon's (6) is the stone devil.
    for (int world : {0, 1, 2, 3, 4, 6}) {
        const std::string path = PathOf("Prefabs/Monster/OtherBoss", world, 0);
        rt::Scene::registerTemplate(path, [path, world](rt::GameObject& root) {
            BuildMonster<OtherWorldBossMonsterInfo>(root, path, world > 4 ? 0 : world, kBossKinds[2], kBossBody,
                                                    world == 6 ? &kStoneDevilValues : &kOtherWorldBossValues);
            if (world == 6) {
                if (auto* action = root.getComponent<MonsterAction>()) SetScanAndPace(*action, kStoneDevilScanDist, 1.0f);
                // Nothing moves it: neither a hit's push nor the player walking into it.
                if (auto* body = root.getComponent<rt::Rigidbody2D>()) body->setBodyType(rt::BodyType::Kinematic);
            }
            BossMonsterInfo::BuildBossParts(root);
            OtherWorldBossMonsterInfo::BuildShieldParts(root);
            auto* info = root.getComponent<OtherWorldBossMonsterInfo>();
            info->bossNameNum = world;
            info->monTower = world;
        });
    }
    // The demon bosses 0..2 of the realm, one template per boss type index of the floor, each with
    // its own behaviour (the shared demon behaviour base stays for any other boss number).
    for (int boss = 0; boss < 3; ++boss)
        for (int i = 0; i < kTowerBossKinds; ++i) {
            const std::string path = PathOf("Prefabs/Monster/RealTowerBoss", boss, i);
            rt::Scene::registerTemplate(path, [path, boss](rt::GameObject& root) {
                BuildMonster<RealTowerBossMonsterInfo>(root, path, 0, kBossKinds[2], kBossBody,
                                                       boss == 0   ? &kRealTowerBoss0Values
                                                       : boss == 1 ? &kRealTowerBoss1Values
                                                       : boss == 2 ? &kRealTowerBoss2Values
                                                                   : &kRealTowerBossValues);
                BossMonsterInfo::BuildBossParts(root);
                root.getComponent<RealTowerBossMonsterInfo>()->bossNameNum = boss;
            });
        }
    // The death room's three reapers, each multiplying into its own kind.
    for (int k = 0; k < 3; ++k) {
        const std::string path = PathOf(kOtherBossPrefix, 8, k);
        rt::Scene::registerTemplate(path, [path, k](rt::GameObject& root) {
            BuildMonster<RedGrimReaperMonsterInfo>(root, path, 8, kBossKinds[2], kBossBody, &kReaperValues[k]);
            BossMonsterInfo::BuildBossParts(root);
            auto* info = root.getComponent<RedGrimReaperMonsterInfo>();
            info->bossNameNum = 8;
            info->girmReaperType = k;
        });
    }
    // The ticket worlds' monsters: the kinds of the tower of the same number under the world's
    // name, and their shield source (kind 04); world 9's, which the dark dragon summons, likewise.
    for (int world : {0, 1, 2, 3, 4, 9}) {
        for (int k = 0; k < kNormalMonsterKinds + kSpecialMonsterKinds; ++k) {
            const std::string path = PathOf(kOtherMonsterPrefix, world, k);
            const Kind kind = kKinds[k];
            rt::Scene::registerTemplate(path, [path, world, kind, k](rt::GameObject& root) {
                if (kind.special) BuildMonster<MiddleBossMonsterInfo>(root, path, world, kind, kSpecialBody, nullptr, k);
                else BuildMonster<MonsterInfo>(root, path, world, kind, kNormalBody, nullptr, k);
            });
        }
    }
    RegisterShieldSourceTemplates();
    // The stone world's statues and the stone devil's soldiers.
    RegisterStoneDevilTemplates();
    RegisterSlimeMonsterTemplates();
    // The dark lord of world 7.
    RegisterDarkLordTemplate();
    // The dark dragon of world 9.
    RegisterDarkDragonTemplate();
}

// ---------------------------------------------------------------------------------------------
// The slime worlds' monsters

namespace {

// Slimes are small and light; the special one is a bigger, heavier jelly; the boss a great one.
constexpr Body kSlimeBody{0.9f, 2.0f, 0.32f, 1.0f, 0.22f, 1.0f, {0.75f, 0.8f}, 0.95f};
constexpr Body kBigSlimeBody{1.25f, 4.0f, 0.35f, 1.2f, 0.25f, 1.1f, {0.8f, 0.9f}, 1.0f};
constexpr float kSlimeBossDamping = 48.0f;
constexpr float kSlimeSpecialDamping = 28.0f;

// The slimes' kinds: two crawlers (the plain and the dashing one) and the special dasher.
struct SlimeKind {
    int monType;
    bool straight;
    const Body* body;
    float baseScanDist;
    float mulMoveSpeed;
};
constexpr SlimeKind kSlimeKinds[kSlimeNormalKinds + kSlimeSpecialKinds] = {
    {0, false, &kSlimeBody, 8.0f, 1.0f},
    {0, true, &kSlimeBody, 8.0f, 0.95f},
    {1, true, &kBigSlimeBody, 9.0f, 0.9f},
};

std::shared_ptr<const rt::AnimatorController> SlimeBossAnimatorController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("SlimeBoss");
        c->addState("IdleAni", 1.0f);
        c->addState("HitAni", 0.3f, false);
        c->addState("AttackAni", 1.42f, false);
        c->addState("LongDelayAttackAni", 1.17f, false);
        c->addState("BounceDashAttackAni", 2.3f, false);
        c->addState("SkillAni", 1.0f);
        c->addState("DeathAni", 0.8f, false);
        c->addState("FrozenAni", 1.0f);
        c->addState("FrozenShakeAni", 0.8f, false);
        for (const char* once : {"HitAni", "AttackAni", "LongDelayAttackAni", "BounceDashAttackAni", "FrozenShakeAni"})
            c->addTransition(once, "IdleAni").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

// The common body of a slime: as a tower monster's, with a slime's picture.
void BuildSlimeBody(rt::GameObject& root, const std::string& art, const Body& b, float damping, bool frictionless) {
    rt::GameObject* attackBox = BuildMonsterBody(root, art, b, damping, frictionless);
    attackBox->addComponent<MonsterAttack>();
    AddHitBoxAndBar(root, b);
}

void BuildSlime(rt::GameObject& root, int world, int k) {
    const SlimeKind& kind = kSlimeKinds[k];
    BuildSlimeBody(root, SlimeMonsterArtPath(world, k), *kind.body, kind.monType == 0 ? kLinearDamping : kSlimeSpecialDamping,
                   /*frictionless=*/false);
    root.addComponent<rt::Animator>()->setController(MonsterAnimatorController());
    auto* info = root.addComponent<SlimeWorldMonsterInfo>();
    info->monType = kind.monType;
    info->monTower = world;
    info->monTall = kind.body->tall;
    MonsterAction* action = kind.straight ? static_cast<MonsterAction*>(root.addComponent<SlimeStraightMonsterAction>())
                                          : root.addComponent<SlimeMonsterAction>();
    SetScanAndPace(*action, kind.baseScanDist, kind.mulMoveSpeed);
}

void BuildSlimeBoss(rt::GameObject& root, int world, int variant) {
    BuildSlimeBody(root, SlimeBossArtPath(world, variant), kBossBody, kSlimeBossDamping, /*frictionless=*/true);
    // The bounce's hit box, a little larger than the body, and its smoke.
    rt::GameObject* skillBox = CreateChild(root, SlimeBossMonsterAction::kSkillBoxName, {0.0f, kBossBody.pivotY});
    auto* skillCol = skillBox->addComponent<rt::CircleCollider2D>();
    skillCol->setTrigger(true);
    skillCol->setRadius(0.9f);
    skillCol->setEnabled(false);
    skillBox->addComponent<MonsterAttack>();
    rt::GameObject* smoke = CreateChild(root, SlimeBossMonsterAction::kSmokeName, {0.0f, 0.1f});
    auto* ps = smoke->addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->duration = 1.0f;
    ps->rateOverTime = 24.0f;
    ps->startLifetime = rt::FloatRange(0.3f, 0.6f);
    ps->startSpeed = rt::FloatRange(0.5f, 1.5f);
    ps->startSize = rt::FloatRange(0.2f, 0.4f);
    ps->startColor = rt::Color{0.6f, 0.95f, 0.6f, 0.7f};
    ps->maxParticles = 40;
    AddBakedSound(*smoke, "Sounds/SoundEffects/BossSwing");
    AddSkillAura(root, kBossBody);
    root.addComponent<rt::Animator>()->setController(SlimeBossAnimatorController());
    root.addComponent<SuperArmorHelper>();
    auto* info = root.addComponent<SlimeWorldMonsterInfo>();
    info->monType = SlimeWorldMonsterInfo::kBossType;
    info->monTower = world;
    info->monTall = kBossBody.tall;
    info->slimeNum = variant;
    auto* action = root.addComponent<SlimeBossMonsterAction>();
    SetScanAndPace(*action, 12.0f, 0.85f);
}

}  // namespace

std::string SlimeMonsterArtPath(int world, int kind) { return PathOf("Prefabs/Monster/Slime", world, kind); }

std::string SlimeBossArtPath(int world, int variant) { return PathOf("Prefabs/Monster/SlimeBoss", world, variant); }

void RegisterSlimeMonsterTemplates() {
    for (int world = kFirstSlimeWorldType; world < kFirstSlimeWorldType + kSlimeWorldCount; ++world) {
        for (int k = 0; k < kSlimeNormalKinds + kSlimeSpecialKinds; ++k)
            rt::Scene::registerTemplate(PathOf(kOtherMonsterPrefix, world, k),
                                        [world, k](rt::GameObject& root) { BuildSlime(root, world, k); });
        for (int v = 0; v < kSlimeBossKinds; ++v)
            rt::Scene::registerTemplate(PathOf(kOtherBossPrefix, world, v),
                                        [world, v](rt::GameObject& root) { BuildSlimeBoss(root, world, v); });
    }
}

}  // namespace game
