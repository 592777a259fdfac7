// The moving skills' templates: the marching strikes, the sun ball, the dash strike, the four
// dashes, rapid flame (with its wind-up visual), the two lightning dances and the pull-and-slash,
// and the fire dash's burning spot. Each root is stored inactive (its behaviour finds its parts
// at its first cast); the roots whose own triggers strike carry a kinematic body (the sun ball a
// dynamic one that its forces drive), so their hit boxes meet every monster hit box. Pictures are
// rt::Art's shapes of "Prefabs/Skill/" + the name; sounds are "Sounds/SoundEffects/" + the name.
//
// Shapes point along the object's local x axis. The aimed objects (sun ball, pull-and-slash) face
// their local -x away from the player; the reversed ones (the dashes, the dash strike) their +x.
#include <functional>
#include <string>
#include <vector>

#include "common/world_sprites.h"
#include "effects/can_move_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/curve.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "skills/rapid_flame.h"
#include "skills/skill_dash_attack.h"
#include "skills/skill_dash_fire.h"
#include "skills/skill_lightning_dance.h"
#include "skills/skill_marching_strike.h"
#include "skills/skill_sun_ball.h"
#include "skills/skill_template_builders.h"
#include "skills/skill_templates.h"
#include "skills/sub_skill_fire_dot_spot.h"

namespace game {

namespace {

using skill_templates::AddBody;
using skill_templates::AddHitBox;
using skill_templates::AddPicture;
using skill_templates::AddSound;
using skill_templates::AddSparks;
using skill_templates::Finish;
using skill_templates::Register;
using skill_templates::kSoul;

using skill_templates::kSortingLayer;
using skill_templates::kPrefix;

using skill_templates::kFire;
constexpr rt::Color kStrikeLightning{1.0f, 0.95f, 0.45f, 1.0f};
constexpr rt::Color kEarth{0.85f, 0.75f, 0.6f, 1.0f};

// Sparks: a burst of `burst` when played, and `rate` a second while `looping`.
rt::ParticleSystem2D* AddStrikeSparks(rt::GameObject& go, rt::Color colour, float radius, int burst, float rate,
                                   bool looping, bool playOnAwake = false) {
    // Lives end by 0.6 s, so the densest use below, 70 a second plus a burst of 8, keeps about 50
    // sparks alive, under the cap of 96 set in AddSparks. The uses that pass playOnAwake sit on
    // children stored inactive; the others wait for a play call.
    return AddSparks(go, colour, radius, burst, rate, looping, playOnAwake, rt::FloatRange(0.3f, 0.6f),
                     rt::FloatRange(0.15f, 0.4f));
}

// --- Marching strikes ---

template <class Behaviour>
void BuildMarching(rt::GameObject& root, const std::string& name, const std::string& art, int count, rt::Vec2 box,
                   rt::Color colour) {
    // The children get hit boxes but no bodies, so their contacts belong to this one body and
    // reach the behaviour on the root.
    AddBody(root);
    for (int i = 0; i < count; ++i) {
        rt::GameObject* obj = CreateChild(root, ("Obj" + std::to_string(i)).c_str());
        AddHitBox<rt::BoxCollider2D>(*obj)->setSize(box);
        // The picture's scale follows the box: 2.2 x 2.0 gives 2.42 x 2.2, and the sparks start
        // within 0.88 of the centre.
        AddPicture(*obj, art, {box.x * 1.1f, box.y * 1.1f}, colour.withAlpha(0.9f));
        AddStrikeSparks(*obj, colour, box.x * 0.4f, 12, 0.0f, false, true);
        AddSound(*obj, name);
        // Waking the root does not show a strike: its child must be activated, and its hit box,
        // added switched off, enabled as well.
        obj->setActive(false);
    }
    Finish<Behaviour>(root);
}

// --- Sun ball and dash strike ---

void BuildSunBall(rt::GameObject& root) {
    // Not AddBody: a kinematic body ignores forces, and this ball is launched, driven and braked
    // by them.
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    // A light body answers strongly: a steady force of 8.7 on a mass of 0.2 gives an acceleration
    // of 43.5, while the damping below eats into the speed.
    rb->setMass(0.2f);
    rb->setLinearDamping(1.0f);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(0.9f);
    AddPicture(root, "SunBall", {1.9f, 1.9f}, rt::Color::white());
    AddStrikeSparks(root, kFire, 0.6f, 10, 40.0f, true);
    AddSound(root, "SunBall");
    Finish<SkillSunBall>(root);
}

void BuildPurpleRandomAttack(rt::GameObject& root) {
    AddBody(root);
    // Shifted ahead: the box runs from 0.5 behind the object's origin to 1.3 in front of it along
    // local x, and 0.8 to either side.
    AddHitBox<rt::BoxCollider2D>(root, {0.4f, 0.0f})->setSize({1.8f, 1.6f});
    AddPicture(root, "PurpleRandomAttack", {1.8f, 1.4f}, kSoul.withAlpha(0.8f));
    AddStrikeSparks(root, kSoul, 0.5f, 8, 60.0f, true);
    AddSound(root, "PurpleRandomAttack");
    Finish<SkillPurpleRandomAttack>(root);
}

// --- Dashes ---

template <class Behaviour>
void BuildDash(rt::GameObject& root, const std::string& name, rt::Color colour) {
    // The four dashes differ only in behaviour, colour and name, and the name picks both the
    // picture and the sound clip.
    AddBody(root);
    AddHitBox<rt::BoxCollider2D>(root)->setSize({1.6f, 1.6f});
    AddPicture(root, name, {1.6f, 1.3f}, colour.withAlpha(0.8f));
    AddStrikeSparks(root, colour, 0.5f, 8, 70.0f, true);
    AddSound(root, name);
    Finish<Behaviour>(root);
}

// --- Rapid flame ---

rt::ParticleSystem2D* AddTrailEmitter(rt::GameObject& root, const char* child, rt::Color colour, float size,
                                      float life) {
    // The emitter has no rate, no bursts and no start of its own, so it stays empty until
    // particles are emitted through it; BuildRapidFlame hands it to the behaviour.
    rt::GameObject* obj = CreateChild(root, child);
    auto* ps = obj->addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kSortingLayer);
    ps->setSortingOrder(11);
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = life;
    ps->rateOverTime = 0.0f;
    // Particles stay where they were born when the object moves on, which is what leaves a trail.
    ps->worldSpace = true;
    ps->startLifetime = rt::FloatRange(life * 0.6f, life);
    ps->startSize = rt::FloatRange(size * 0.6f, size);
    ps->startColor = colour;
    ps->drag = 1.5f;
    ps->maxParticles = 256;
    ps->sizeOverLifetime = rt::Curve::line(1.0f, 0.3f);
    ps->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    return ps;
}

// Used both to register the visual and as castPrefab, so the two cannot drift apart. It is the
// full path, because it goes to registerTemplate directly and not through Register, which would
// put the prefix on again.
constexpr const char* kRapidFlameCast = "Prefabs/Skill/RapidFlameCast";

void BuildRapidFlame(rt::GameObject& root) {
    auto* lineP = AddTrailEmitter(root, "Line", kFire, 0.55f, 0.35f);
    auto* spark = AddTrailEmitter(root, "Sparks", rt::Color{1.0f, 0.85f, 0.4f, 1.0f}, 0.12f, 0.3f);
    auto* ember = AddTrailEmitter(root, "Embers", rt::Color{0.9f, 0.25f, 0.05f, 1.0f}, 0.18f, 0.6f);
    AddSound(root, "RapidFlame");
    auto* flame = root.addComponent<RapidFlame>();
    flame->lineEmitter = lineP;
    flame->sparkEmitter = spark;
    flame->emberEmitter = ember;
    flame->castPrefab = kRapidFlameCast;
    root.setActive(false);
}

// A visual only, with no body, hit box or sound; its 16 sparks do not start by themselves.
void BuildRapidFlameCast(rt::GameObject& root) {
    AddPicture(root, "RapidFlameCast", {1.6f, 1.6f}, kFire.withAlpha(0.85f));
    AddStrikeSparks(root, kFire, 0.5f, 16, 0.0f, false);
    root.addComponent<RapidFlameVfxLifetime>();
    root.setActive(false);
}

// --- Lightning dances and pull-and-slash ---

template <class Behaviour>
void BuildLightningDance(rt::GameObject& root, const std::string& name, float reach) {
    AddBody(root);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(reach);
    AddStrikeSparks(root, kStrikeLightning, 0.6f, 20, 0.0f, false);
    rt::GameObject* checkerObj = CreateChild(root, "CanMoveChecker");
    auto* checker = checkerObj->addComponent<CanMoveChecker>();
    // The probe list is filled before CacheProbes is called; keep that order when adding probes.
    for (rt::GameObject* probe : CanMoveChecker::BuildProbes(*checkerObj)) checker->checkObjs.emplace_back(probe);
    checker->CacheProbes();
    rt::GameObject* past = CreateChild(root, "PastPosEffect");
    AddPicture(*past, "DancePastBurst", {1.4f, 1.4f}, kStrikeLightning.withAlpha(0.5f));
    AddStrikeSparks(*past, kStrikeLightning, 0.4f, 14, 0.0f, false, true);
    past->setActive(false);
    // Two copies, each with its own sparks and sound, so that one landing can still fade while the
    // other is shown.
    for (int i = 0; i < 2; ++i) {
        rt::GameObject* eff = CreateChild(root, ("TargetPosEffect" + std::to_string(i)).c_str());
        AddPicture(*eff, "DanceLandingBurst", {1.5f, 1.5f}, kStrikeLightning.withAlpha(0.6f), 2);
        AddStrikeSparks(*eff, kStrikeLightning, 0.5f, 18, 0.0f, false, true);
        AddSound(*eff, name);
        eff->setActive(false);
    }
    Finish<Behaviour>(root);
}

void BuildPullAndSlash(rt::GameObject& root) {
    AddBody(root);
    AddSound(root, "PullAndSlash");
    // Four bands along the aim, one after another (the object stands 3.7 ahead of the player;
    // its local +x points back at the player).
    rt::GameObject* pull = CreateChild(root, "Pull");
    // Seen from the player, at 3.7 - x, the bands cover 1.1 to 2.9 (index 2), 2.9 to 4.5 (index
    // 0), 4.5 to 6.3 (index 1) and 6.2 to 8.0 (index 3), so index order is not order along the
    // aim. Moving one opens a gap or an overlap.
    const rt::Vec2 at[4] = {{0.0f, 0.0f}, {-1.7f, 0.0f}, {1.7f, 0.0f}, {-3.4f, 0.0f}};
    const rt::Vec2 size[4] = {{1.6f, 3.0f}, {1.8f, 3.4f}, {1.8f, 3.4f}, {1.8f, 3.8f}};
    for (int i = 0; i < 4; ++i) {
        rt::GameObject* band = CreateChild(*pull, std::to_string(i).c_str(), at[i]);
        AddHitBox<rt::BoxCollider2D>(*band)->setSize(size[i]);
    }
    AddPicture(*pull, "PullAndSlashField", {6.8f, 3.6f}, kSoul.withAlpha(0.45f));
    // One switch for all four bands, but each band's collider also starts disabled and needs
    // enabling by itself.
    pull->setActive(false);
    rt::GameObject* slash = CreateChild(root, "Slash");
    // Centred on the object, so it covers 1.2 to 6.2 ahead of the player; the farthest pull band
    // lies beyond it.
    AddHitBox<rt::BoxCollider2D>(*slash)->setSize({5.0f, 3.6f});
    AddPicture(*slash, "PullAndSlash", {5.0f, 3.6f}, kSoul.withAlpha(0.9f), 2);
    AddStrikeSparks(*slash, kSoul, 1.5f, 24, 0.0f, false, true);
    slash->setActive(false);
    Finish<SkillPullAndSlash>(root);
}


}  // namespace

// Unlike the template builders above, draws on the root itself, so the 1.2 scale lies on the
// root's transform and not on a child "Img", and it leaves the root active. A burst of 0 adds no
// burst, leaving 24 sparks a second once played.
void BuildSubFireDotSpotCopy(rt::GameObject& root, const std::string& path) {
    auto* sr = root.addComponent<rt::SpriteRenderer>(path);
    sr->setSortingLayerName(kSortingLayer);
    sr->color = kFire.withAlpha(0.8f);
    root.transform().setLocalScale({1.2f, 1.2f});
    AddBody(root);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(0.8f);
    AddStrikeSparks(root, kFire, 0.6f, 0, 24.0f, true);
    root.addComponent<SubSkillFireDotSpot>();
}

// Hands each builder over under its skill name, to which Register adds the "Prefabs/Skill/"
// prefix. The behaviour's class name may differ from it: DashPushAttack builds SkillDashPush.
void RegisterMovingSkillTemplates() {
    Register("SpikeGround", [](rt::GameObject& r) {
        BuildMarching<SkillSpikeGround>(r, "SpikeGround", "SpikeGround", 5, {2.2f, 2.0f}, kEarth);
    });
    Register("SpikeGroundJr", [](rt::GameObject& r) {
        // The Jr kinds march with three strikes instead of five, each a little smaller.
        BuildMarching<SkillSpikeGroundJr>(r, "SpikeGroundJr", "SpikeGroundJr", 3, {2.0f, 1.8f}, kEarth);
    });
    Register("LightningAttack", [](rt::GameObject& r) {
        BuildMarching<SkillLightningAttack>(r, "LightningAttack", "LightningAttack", 5, {1.8f, 2.2f}, kStrikeLightning);
    });
    Register("LightningAttackJr", [](rt::GameObject& r) {
        BuildMarching<SkillLightningAttackJr>(r, "LightningAttackJr", "LightningAttackJr", 3, {1.6f, 2.0f}, kStrikeLightning);
    });
    Register("SunBall", BuildSunBall);
    Register("PurpleRandomAttack", BuildPurpleRandomAttack);
    Register("DashAttack", [](rt::GameObject& r) { BuildDash<SkillDashAttack>(r, "DashAttack", kSoul); });
    Register("DashPushAttack", [](rt::GameObject& r) { BuildDash<SkillDashPush>(r, "DashPushAttack", kSoul); });
    Register("DashLightning",
             [](rt::GameObject& r) { BuildDash<SkillDashLightning>(r, "DashLightning", kStrikeLightning); });
    Register("DashFire", [](rt::GameObject& r) { BuildDash<SkillDashFire>(r, "DashFire", kFire); });
    Register("RapidFlame", BuildRapidFlame);
    rt::Scene::registerTemplate(kRapidFlameCast, BuildRapidFlameCast);
    Register("LightningDance",
             [](rt::GameObject& r) { BuildLightningDance<SkillLightningDance>(r, "LightningDance", 7.0f); });
    Register("LightningDanceJr",
             [](rt::GameObject& r) { BuildLightningDance<SkillLightningDanceJr>(r, "LightningDanceJr", 6.0f); });
    Register("PullAndSlash", BuildPullAndSlash);
}

}  // namespace game
