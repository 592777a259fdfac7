/*
 * Keeps one table of effect templates and registers a builder for each with the scene. The table
 * is put together on first use: a row for each distinct hit path, then the fixed list. When the
 * scene makes a copy, Build either hands the root to the row's own builder or gives it a sprite, a
 * scale and, where set, a timer and a component. The play-time and path queries read the same
 * table, so a row added to the list shows up in them too.
 */
#include "effects/effect_templates.h"

#include <algorithm>

#include "effects/auto_disable_with_time.h"
#include "effects/bullet_script.h"
#include "effects/effect_manager.h"
#include "effects/ice_bullet_script.h"
#include "effects/monster_death_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "skills/char_skill_templates.h"
#include "skills/skill_templates.h"

namespace game {

namespace {

constexpr const char* kEffectSortingLayer = "Skill";

using AddComponent = void (*)(rt::GameObject&);
// Builds the whole copy instead of the plain look (the root's sprite and scale).
using BuildCopy = void (*)(rt::GameObject&, const std::string& path);

// With build set, Build calls only that and ignores scale, playTime and add, though
// EffectTemplatePlayTime still reports the stored playTime. Without it the copy gets a sprite
// drawn from path, then the timer and add if present.
struct EffectTemplate {
    std::string path;
    float playTime;  // 0: no AutoDisableWithTime (the component ends the effect itself)
    float scale;
    AddComponent add;
    BuildCopy build = nullptr;
};

template <class T>
void Add(rt::GameObject& root) {
    root.addComponent<T>();
}

rt::CircleCollider2D* AddTrigger(rt::GameObject& obj, float radius) {
    auto* c = obj.addComponent<rt::CircleCollider2D>();
    c->setTrigger(true);
    c->setRadius(radius);
    c->setEnabled(false);  // a shot switches it on
    return c;
}

rt::SpriteRenderer* AddLook(rt::GameObject& obj, const std::string& artPath, float scale) {
    auto* sr = obj.addComponent<rt::SpriteRenderer>(artPath);
    sr->setSortingLayerName(kEffectSortingLayer);
    obj.transform().setLocalScale({scale, scale});
    return sr;
}

// A bullet: a kinematic body moved by its velocity, the hit circle on the root and the smaller
// wall check, both triggers; the flying look is the template path's ball, the impact look a
// burst of the same colour ("<path>/EndEffect"), hidden until the bullet bursts.
constexpr float kBulletHitRadius = 0.25f;
constexpr float kBulletWallRadius = 0.15f;
constexpr float kBulletLookScale = 0.4f;
constexpr float kBulletBurstScale = 0.9f;

// Leaves out the script, so the bullet builders can share it and add theirs last, once the body,
// the triggers and the child looks exist.
void BuildBulletBody(rt::GameObject& root, const std::string& path) {
    rt::Scene& scene = root.scene();
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    AddTrigger(root, kBulletHitRadius);
    AddTrigger(*scene.createObject(BulletScript::kWallCheckChild, &root), kBulletWallRadius);
    rt::GameObject* effect = scene.createObject("Effect", &root);
    // The 0.4 scale sits on this child, not on the root, so it shrinks the look without shrinking
    // the root's hit circle.
    AddLook(*scene.createObject("StaticEff", effect), path, kBulletLookScale);
    rt::GameObject* end = scene.createObject(BulletScript::kImpactLookChild, &root);
    AddLook(*end, path + "/" + BulletScript::kImpactLookChild, kBulletBurstScale);
    end->setActive(false);
}

template <class T>
void BuildBullet(rt::GameObject& root, const std::string& path) {
    BuildBulletBody(root, path);
    root.addComponent<T>();
}

// The ice bullet freezes a struck player for this long.
constexpr float kIceBulletFrozenTime = 1.0f;
// The purple bullet is the ordinary bullet, faster.
constexpr float kPurpleBulletMulSpeed = 1.2f;

void BuildIceBullet(rt::GameObject& root, const std::string& path) {
    BuildBulletBody(root, path);
    root.addComponent<IceBulletScript>()->frozenTime = kIceBulletFrozenTime;
}

void BuildPurpleBullet(rt::GameObject& root, const std::string& path) {
    BuildBulletBody(root, path);
    root.addComponent<BulletScript>()->mulSpeed = kPurpleBulletMulSpeed;
}

// The pools' own templates; the hit templates are added by Templates().
const std::vector<EffectTemplate>& ListTemplates() {
    // Rows with a build function or a component to add have play time 0, as they get no timer
    // here; the plain ones, such as the summon effect at 0.8 s, are switched off by it.
    static const std::vector<EffectTemplate> kList = {
        {EffectManager::kPlayerHitPath, 0.3f, 0.8f, nullptr},
        {EffectManager::kPlayerArmorHitPath, 0.3f, 0.8f, nullptr},
        // The procs end themselves (their hit windows and ends are their own).
        {"Prefabs/GoldExplosion", 0.0f, 1.0f, nullptr, &BuildGoldExplosionCopy},
        {"Prefabs/ChainLightning", 0.0f, 1.0f, nullptr, &BuildChainLightningCopy},
        {"Prefabs/Explosion", 0.0f, 1.0f, nullptr, &BuildExplosionCopy},
        {"Prefabs/DeathMonsterEffect", 0.0f, 1.0f, &Add<MonsterDeathEffect>},
        {"Prefabs/DeathBigMonsterEffect", 0.0f, 1.0f, &Add<MonsterDeathEffect>},
        {"Prefabs/DeathBigBigMonsterEffect", 0.0f, 1.0f, &Add<MonsterDeathEffect>},
        {"Prefabs/Bullet", 0.0f, 1.0f, nullptr, &BuildBullet<BulletScript>},
        {"Prefabs/IceBullet", 0.0f, 1.0f, nullptr, &BuildIceBullet},
        {"Prefabs/PurpleBullet", 0.0f, 1.0f, nullptr, &BuildPurpleBullet},
        {"Prefabs/SummonMonsterEffect", 0.8f, 1.2f, nullptr},
        {"Prefabs/CharSkill/ManaVestige", 0.0f, 1.0f, nullptr, &BuildManaVestigeCopy},
        {"Prefabs/CharSkill/LevelUpHitEffect", 0.4f, 0.8f, nullptr},
        {"Prefabs/BleedJudgment", 0.5f, 0.9f, nullptr},
        {"Prefabs/Skill/SubFireDotSpot", 0.0f, 1.2f, nullptr, &BuildSubFireDotSpotCopy},
    };
    return kList;
}

// A weapon skill's hit flash.
constexpr float kHitPlayTime = 0.3f;
constexpr float kHitScale = 0.6f;

const std::vector<EffectTemplate>& Templates() {
    static const std::vector<EffectTemplate> kAll = [] {
        std::vector<EffectTemplate> all;
        for (int skill = 0; skill < EffectManager::hitEffectLength; ++skill) {
            std::string path = EffectManager::HitEffectPath(skill);
            // Several skills may share one hit path; only the first makes a row, or the same path
            // would be listed twice.
            const bool seen =
                std::any_of(all.begin(), all.end(), [&](const EffectTemplate& t) { return t.path == path; });
            // The path is moved from here, so the search above must stay before it.
            if (!seen) all.push_back({std::move(path), kHitPlayTime, kHitScale, nullptr});
        }
        const auto& list = ListTemplates();
        // The list follows the hit rows unchecked; if a path stood in both, EffectTemplatePlayTime
        // would return the hit row's 0.3 s, as the first match wins.
        all.insert(all.end(), list.begin(), list.end());
        return all;
    }();
    return kAll;
}

void Build(rt::GameObject& root, const EffectTemplate& t) {
    if (t.build) {
        t.build(root, t.path);
        return;
    }
    auto* sr = root.addComponent<rt::SpriteRenderer>(t.path);
    sr->setSortingLayerName(kEffectSortingLayer);
    root.transform().setLocalScale({t.scale, t.scale});
    // A play time of 0 adds no timer: the death effects rely on MonsterDeathEffect, added below,
    // to end them.
    if (t.playTime > 0.0f) root.addComponent<AutoDisableWithTime>()->playTime = t.playTime;
    if (t.add) t.add(root);
}

}  // namespace

// 0 also comes back for a path with no template, so it does not prove the path exists.
float EffectTemplatePlayTime(const std::string& path) {
    for (const EffectTemplate& t : Templates())
        if (t.path == path) return t.playTime;
    return 0.0f;
}

std::vector<std::string> EffectTemplatePaths() {
    std::vector<std::string> paths;
    for (const EffectTemplate& t : Templates()) paths.push_back(t.path);
    return paths;
}

void RegisterEffectTemplates() {
    RegisterCharSkillTemplates();
    for (const EffectTemplate& t : Templates()) {
        if (rt::Scene::hasTemplate(t.path)) continue;
        // The builder keeps a reference to its row and may run long after this loop. That holds
        // because Templates() returns a static table that is not changed once built; a reference
        // into a local copy would dangle.
        rt::Scene::registerTemplate(t.path, [&t](rt::GameObject& root) { Build(root, t); });
    }
}

}  // namespace game
