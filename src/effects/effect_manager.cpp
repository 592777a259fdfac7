#include "effects/effect_manager.h"

#include "effects/monster_death_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

constexpr const char* kEffectsHost = "Effects";

constexpr const char* kEffectSortingLayer = "Effect";
constexpr const char* kDeathMonArt = "Images/Effects/DeathMonEffect";
constexpr const char* kDeathBigMonArt = "Images/Effects/DeathBigMonEffect";

// An object under "Effects" (the top of the scene without it) with a sprite of `art` drawn on the
// effect layer.
rt::GameObject* MakeEffectObject(rt::Scene& scene, const char* name, const char* art) {
    rt::GameObject* obj = scene.createObject(name, scene.find(kEffectsHost));
    if (!obj) return nullptr;
    auto* sr = obj->addComponent<rt::SpriteRenderer>(art);
    sr->setSortingLayerName(kEffectSortingLayer);
    return obj;
}

}  // namespace

void EffectManager::awake() {
    rt::Scene* sc = &scene();
    deathMonEffects = rt::ObjectPool([sc] {
        rt::GameObject* obj = MakeEffectObject(*sc, "DeathMonEffect", kDeathMonArt);
        if (obj) obj->addComponent<MonsterDeathEffect>();
        return obj;
    });
    deathBigMonEffects = rt::ObjectPool([sc] {
        rt::GameObject* obj = MakeEffectObject(*sc, "DeathBigMonEffect", kDeathBigMonArt);
        if (obj) obj->addComponent<MonsterDeathEffect>();
        return obj;
    });
}

// ---------------------------------------------------------------------------------------------
// Death effects

void EffectManager::PlayDeathEffect(rt::ObjectPool& pool, rt::Vec2 at, rt::Vec2 scale) {
    rt::GameObject* obj = pool.take();
    MonsterDeathEffect* puff = obj ? obj->getComponent<MonsterDeathEffect>() : nullptr;
    if (!puff) return;
    obj->setActive(true);
    puff->Play(at, scale);
}

void EffectManager::CreateDeathMonEffect(float x, float y, float /*z*/, float scale_x, float scale_y,
                                         float /*scale_z*/) {
    PlayDeathEffect(deathMonEffects, {x, y}, {scale_x, scale_y});
}

void EffectManager::CreateDeathBigMonEffect(rt::Vec2 position, rt::Vec2 scale) {
    PlayDeathEffect(deathBigMonEffects, position, scale);
}

void EffectManager::start() {
    PrepareBallPools();
    PrepareDropPools();
}

void EffectManager::CreateGoldExplosion(float /*x*/, float /*y*/, float /*z*/) {}

void EffectManager::AllDisableEffectsWithStageEnd() {
    StageEndBalls();
    StageEndDrops();
    for (rt::ObjectPool* pool : {&deathMonEffects, &deathBigMonEffects})
        for (const rt::Ref<rt::GameObject>& r : pool->objects())
            if (r) rt::ObjectPool::release(r.get());
    StageEndItemEffects();
}

}  // namespace game
