// The dark dragon's template "Prefabs/Monster/OtherBoss0900", built in code: a great body standing
// on the right of its room with the children its behaviour looks up (the glow lights of face,
// chin and hands, the kneel and closed eyes, the cast glow, the shout and howl effects, the
// phase-one burst with its hit box, the floor quake, the hit box, the five sounds), the boss
// parts, and the summon flash "Prefabs/DragonDunSummonEffect". Its pictures are drawn in
// monsters/monster_art.cpp.
#include <memory>
#include <string>

#include "bosses/boss_death_animation.h"
#include "bosses/boss_monster_attack.h"
#include "common/world_sprites.h"
#include "effects/auto_disable_with_time.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_attack.h"
#include "otherworld/darkdragon/dark_dragon_monster_action.h"
#include "otherworld/darkdragon/dark_dragon_monster_info.h"
#include "otherworld/darkdragon/dragon_crystal.h"
#include "otherworld/darkdragon/dragon_hazards.h"
#include "otherworld/darklord/dark_rune.h"
#include "otherworld/other_world_boss_parts.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/path/seeker.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/light2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

constexpr const char* kPath = "Prefabs/Monster/OtherBoss0900";
// The body's picture: a crowned dragon in the boss painter.
constexpr const char* kBodyArt = "Prefabs/Monster/DarkDragonBoss";
constexpr float kTall = 7.5f;
// The body's middle, where the hit box, the shout and the quake stand.
constexpr rt::Vec2 kMiddle{-1.0f, 5.0f};

// Walks the path one name at a time, reusing a child that already exists and creating the missing
// ones, then hangs an inactive "PlusLight" on the last. Only a child created directly under the
// parent is placed at `at`; deeper ones sit at their own parent's origin. For
// "Left/Hand/Arm/HandMagic0", Left lands at (-0.25, -0.2) while Hand, Arm and HandMagic0 get zero
// offsets. An empty path adds nothing.
void Light(rt::GameObject& parent, const char* path, rt::Vec2 at, rt::Color colour) {
    rt::GameObject* node = &parent;
    std::string rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        rt::GameObject* next = node->find(part);
        if (!next) next = CreateChild(*node, part.c_str(), node == &parent ? at : rt::Vec2{});
        node = next;
        // With no slash left the rest must become empty to end the walk: npos + 1 wraps to 0, so a
        // plain substr would return the same name again and the loop would never finish.
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    if (node == &parent) return;
    rt::GameObject* light = CreateChild(*node, "PlusLight");
    auto* l = light->addComponent<rt::Light2D>(rt::Light2D::Type::Point);
    l->color = colour;
    l->intensity = 1.2f;
    l->pointOuterRadius = 3.0f;
    AddWorldSprite(*light, "Images/Effects/DragonGlow", 4);
    light->transform().setLocalScale({1.2f, 1.2f});
    light->setActive(false);
}

std::shared_ptr<const rt::AnimatorController> DragonAnimatorController() {
    // Built on the first call and kept, so the dragons made from the template share one
    // controller.
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("DarkDragon");
        c->addState("IdleAni", 1.6f);
        c->addState("HitAni", 0.3f, false);
        c->addState("SummonAni", 3.0f, false);
        c->addState("HandUpAndDown1Ani", 3.6f, false);
        c->addState("HandUpAndDown2Ani", 7.0f, false);
        c->addState("HandShockAni", 3.5f, false);
        c->addState("ShoutAni", 4.0f, false);
        c->addState("TwoHandShakeAni", 5.5f, false);
        c->addState("Phase1Ani", 3.1f, false);
        // Both events fall inside the 1.5 s pose: the kneel at 0.8 s comes before the death effect
        // the death sequence shows at 1 s, the closed eyes at 1.2 s after it.
        c->addState("DeathAni", 1.5f, false).addEvent(0.8f, "SetKneel").addEvent(1.2f, "SetCloseEyes");
        c->setDefaultState("IdleAni");
        static constexpr const char* kStates[][2] = {
            {"Idle", "IdleAni"},         {"Hit", "HitAni"},       {"Summon", "SummonAni"},
            {"HandUpAndDown1", "HandUpAndDown1Ani"}, {"HandUpAndDown2", "HandUpAndDown2Ani"},
            {"HandShock", "HandShockAni"}, {"Shout", "ShoutAni"}, {"TwoHandShake", "TwoHandShakeAni"},
            {"Phase1", "Phase1Ani"},     {"Death", "DeathAni"}};
        // The last list names the one-shot states except DeathAni, which stays out of it. A new
        // one-shot state needs its row in kStates and, unless it is final like the death, its name
        // here too.
        AddTriggeredStates(*c, kStates,
                           {"HitAni", "SummonAni", "HandUpAndDown1Ani", "HandUpAndDown2Ani", "HandShockAni", "ShoutAni",
                            "TwoHandShakeAni", "Phase1Ani"});
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

rt::ParticleSystem2D* Sparks(rt::GameObject& obj, rt::Color colour, int count) {
    auto* ps = obj.addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.4f;
    // The whole burst leaves at time 0, and maxParticles below equals the same count, so none of
    // it is cut. With playOnAwake off, the sparks have to be started explicitly.
    ps->bursts = {{0.0f, count}};
    ps->startLifetime = rt::FloatRange(0.3f, 0.7f);
    ps->startSpeed = rt::FloatRange(2.0f, 6.0f);
    ps->startSize = rt::FloatRange(0.15f, 0.35f);
    ps->startColor = colour;
    ps->maxParticles = count;
    return ps;
}

void BuildDarkDragon(rt::GameObject& root) {
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
    auto* solid = root.addComponent<rt::BoxCollider2D>();
    // Together with the offset the box covers x from -3 to 2 and y from 0 to 3 around the root,
    // the lower part of the body. The box that takes hits is a separate child, added further down.
    solid->setSize({5.0f, 3.0f});
    solid->setOffset({-0.5f, 1.5f});
    CreateChild(root, "Pivot", kMiddle);

    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img");
    rt::GameObject* body1 = CreateChild(*img, "Body1", {1.5f, 3.5f});
    AddWorldSprite(*body1, kBodyArt, 0);
    // The painter draws the dragon facing right; the template faces left (baseSpriteDirec -1).
    body1->transform().setLocalScale({-3.5f, 3.5f});
    // Positions under Body1 are in its mirrored, 3.5-fold space, so a positive x points left in
    // the room. The face light at (0.16, 0.15) ends up 0.56 to the left of and 0.525 above Body1,
    // at about (0.94, 4.03) from the root.
    rt::GameObject* head1 = CreateChild(*body1, "Head1", {0.1f, 0.2f});
    rt::GameObject* head = CreateChild(*head1, "Head");
    AddPicture(*head, "CloseEyes", "Images/Effects/DarkLordCloseEyes", 3, {}, {0.08f, 0.02f}, false);
    CreateChild(*body1, "LowBody");
    AddPicture(*body1, "Kneel", "Images/Effects/DarkLordKneel", 1, {0.0f, -0.35f}, {0.5f, 0.12f}, false);
    const rt::Color violet{0.75f, 0.35f, 1.0f, 1.0f};
    Light(*body1, "Face/EyeOn", {0.16f, 0.15f}, rt::Color{1.0f, 0.3f, 0.3f, 1.0f});
    Light(*body1, "Chin/Magic", {0.25f, 0.05f}, violet);
    Light(*body1, "Left/Hand/Arm/HandMagic0", {-0.25f, -0.2f}, violet);
    Light(*body1, "Right/Hand/Arm/HandMagic0", {0.2f, -0.25f}, violet);

    // The (unused) swing box, the cast glow, the shout's and the howl's effects.
    rt::GameObject* attackBox = CreateChild(root, "AttackBox", kMiddle);
    auto* attackCol = attackBox->addComponent<rt::BoxCollider2D>();
    attackCol->setTrigger(true);
    attackCol->setSize({4.0f, 4.0f});
    attackCol->setEnabled(false);
    attackBox->addComponent<BossMonsterAttack>()->damPer = 1.5f;
    rt::GameObject* aura = AddPicture(root, "SkillOnEffect", "Images/Effects/BossSkillAura", -1, kMiddle, {7.0f, 7.0f});
    aura->addComponent<AutoDisableWithTime>()->playTime = 2.8f;
    aura->setActive(false);
    rt::GameObject* shout = AddPicture(root, "ShoutEffect", "Images/Effects/DarkDragonShoutMouth", 6, {-3.0f, 6.5f}, {3.0f, 3.0f});
    // Unlike the cast glow and the howl, this one carries no AutoDisableWithTime, so nothing built
    // here ends it; whoever shows it must also hide it.
    shout->setActive(false);
    rt::GameObject* howl = AddPicture(root, "SummonHowlEffect", "Images/Effects/DarkDragonHowl", 6, {-3.0f, 6.5f}, {4.0f, 4.0f});
    howl->addComponent<AutoDisableWithTime>()->playTime = 1.0f;
    howl->setActive(false);

    // The phase-one burst: a ring hit box of the dragon.
    rt::GameObject* phase = CreateChild(root, "PhaseEffect", kMiddle);
    // The picture's scale of 12 goes with the collider's radius of 6, a diameter of 12. Change
    // both together, or the ring seen and the area that hits drift apart.
    AddPicture(*phase, "Img", "Images/Effects/DarkLordShockRing", -2, {}, {12.0f, 12.0f});
    auto* phaseCol = phase->addComponent<rt::CircleCollider2D>();
    phaseCol->setTrigger(true);
    phaseCol->setRadius(6.0f);
    // Starts disabled on top of the inactive object, so showing the burst does not hit by itself;
    // the collider has to be enabled as a separate step.
    phaseCol->setEnabled(false);
    auto* burst = phase->addComponent<MonsterAttack>();
    burst->damPer = 1.0f;
    Sparks(*phase, violet, 40);
    phase->setActive(false);

    // The floor quake.
    rt::GameObject* shake = CreateChild(root, "ShakeEffect", {kMiddle.x, 1.0f});
    // Adds the quake's own kinematic body, ring picture, collider and script to this child, so the
    // quake belongs to the dragon and is switched on in place instead of being spawned from a
    // template.
    BuildDragonShakeFloor(*shake);
    shake->setActive(false);

    // The hit box and the (unused) bar over the head.
    AddMonsterHitBox<rt::BoxCollider2D>(root, kMiddle)->setSize({5.0f, 7.0f});
    AddHiddenHealthBar(root, {0.0f, 9.0f});

    AddSoundChild(root, "HowlSound", "Sounds/SoundEffects/DarkDragonHowl");
    AddSoundChild(root, "ShoutSound", "Sounds/SoundEffects/DarkDragonShout");
    AddSoundChild(root, "HandShockSound", "Sounds/SoundEffects/DarkDragonHandShock");
    AddSoundChild(root, "HandDownSound", "Sounds/SoundEffects/DarkDragonHandDown");
    AddSoundChild(root, "ShakeSound", "Sounds/SoundEffects/DarkDragonShake");

    root.addComponent<rt::Animator>()->setController(DragonAnimatorController());
    // The 9 is the same number as the info's bossNameNum, which completes the boss's name key;
    // keep the two equal.
    auto* action = AddOtherWorldBossBrain<DarkDragonMonsterInfo, DarkDragonMonsterAction>(root, 9, kTall);
    action->attackDist = {3.0f, 30.0f};
    action->baseScanDist = 40.0f;
    action->scanDist = 40.0f;
    // A zero multiplier goes with a boss that stands in its place; its reach comes from the
    // distances above, with the scan distance of 40 lying beyond the attack limit of 30.
    action->mulMoveSpeed = 0.0f;
}

void BuildSummonEffect(rt::GameObject& root) {
    // The one path names both the picture drawn here and the template registered below.
    AddWorldSprite(root, DarkDragonMonsterAction::kSummonEffectPath, -2);
    root.transform().setLocalScale({2.0f, 2.0f});
    root.addComponent<AutoDisableWithTime>()->playTime = 0.6f;
}

}  // namespace

void RegisterDarkDragonTemplate() {
    RegisterDarkRuneTemplates();
    RegisterDragonHazardTemplates();
    RegisterDragonCrystalTemplates();
    // The calls above come before this test, so they run on each call; the hazard and crystal ones
    // return early when already registered. One lookup stands for both templates below because
    // they are registered together, so a new template belongs after this line too.
    if (rt::Scene::hasTemplate(kPath)) return;
    rt::Scene::registerTemplate(kPath, BuildDarkDragon);
    rt::Scene::registerTemplate(DarkDragonMonsterAction::kSummonEffectPath, BuildSummonEffect);
}

}  // namespace game
