#include "effects/bleeding_aura.h"

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

constexpr rt::Color kBloodColor{0.78f, 0.05f, 0.07f, 0.85f};

void BuildAura(rt::GameObject& root) {
    auto* ps = root.addComponent<rt::ParticleSystem2D>();
    ps->looping = true;
    ps->playOnAwake = false;
    ps->startLifetime = rt::FloatRange(0.45f, 0.7f);
    ps->startSpeed = rt::FloatRange(0.2f, 0.5f);
    ps->startSize = rt::FloatRange(0.08f, 0.14f);
    ps->startColor = kBloodColor;
    ps->gravity = {0.0f, -0.6f};
    ps->rateOverTime = 8.0f;
    ps->maxParticles = 64;
    root.addComponent<BleedingAura>();
}

}  // namespace

BleedingAura* BleedingAura::Get(MonsterInfo* ownerInfo, float size) {
    if (!ownerInfo || !ownerInfo->gameObject().activeInHierarchy()) return nullptr;
    if (pool.size() == 0) {
        // Made in the owner's scene, under "Effects"; the pool lives as long as that scene.
        rt::Scene* scene = &ownerInfo->scene();
        pool = rt::ObjectPool([scene] {
            if (!rt::Scene::hasTemplate(kTemplatePath)) rt::Scene::registerTemplate(kTemplatePath, BuildAura);
            return scene->instantiate(kTemplatePath, scene->find("Effects"));
        });
    }
    rt::GameObject* obj = pool.take();
    BleedingAura* aura = obj ? obj->getComponent<BleedingAura>() : nullptr;
    if (!aura) return nullptr;
    aura->Begin(*ownerInfo, size);
    return aura;
}

void BleedingAura::awake() { particles = gameObject().getComponent<rt::ParticleSystem2D>(); }

void BleedingAura::Begin(MonsterInfo& ownerInfo, float auraSize) {
    ownerObj = &ownerInfo.gameObject();
    size = auraSize;
    ending = false;
    puffCount = 0;
    gameObject().setActive(true);
    Follow();
    if (particles) {
        particles->shapeRadius = 0.3f * size;
        particles->clear();
        particles->play();
    }
    SetIntensity(1);
}

rt::Transform* BleedingAura::owner() const {
    rt::GameObject* o = ownerObj.get();
    return o ? &o->transform() : nullptr;
}

void BleedingAura::SetIntensity(int stacks) {
    rateMultiplier = 0.25f * static_cast<float>(stacks) + 0.6f;
    if (particles) particles->rateMultiplier = rateMultiplier;
}

void BleedingAura::Puff() {
    if (ending) return;
    ++puffCount;
    if (particles) particles->emit(kPuffParticles);
}

void BleedingAura::End() {
    if (ending) return;
    ending = true;
    ownerObj = {};
    if (particles) particles->stop();
}

void BleedingAura::Follow() {
    if (rt::Transform* t = owner()) transform().setPosition(t->position() + rt::Vec2{0.0f, 0.5f * size});
}

void BleedingAura::update() {
    if (!ending) {
        rt::GameObject* o = ownerObj.get();
        if (!o || !o->activeInHierarchy()) {
            End();
        } else {
            Follow();
            return;
        }
    }
    if (!particles || !particles->isAlive()) gameObject().setActive(false);
}

}  // namespace game
