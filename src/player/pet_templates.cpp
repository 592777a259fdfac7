// The pet templates, built in code: "Prefabs/Pet/" + each kind's name, the buff effects
// "Prefabs/Pet/Buff" + name, the little devil's "DevilLaser" and the grim reaper's
// "DeathSlashEffect". Pictures come from rt::Art by the same paths.
//
// A pet: a dynamic body without gravity or solid shape (it flies over walls), damped so that
// the follow's force (distance x speedMul) settles it at its slot within about half a second;
// its sprite; the follower; the item triggers "Magnet" (the pull circle, radius set by the
// manager) and "ItemDrop" (the collecting circle) with PetDropSystemSupporter holding both.
#include <string>

#include "common/world_sprites.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "player/pet_attackers.h"
#include "player/pet_follower.h"
#include "player/pet_item_pickup.h"
#include "player/pet_manager.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

constexpr float kPetScale = 0.9f;
constexpr float kPetDamping = 8.0f;
constexpr float kPetSpeedMul = 80.0f;
constexpr float kItemDropRadius = 0.6f;
constexpr float kBuffScale = 0.6f;
constexpr float kSlashScale = 1.6f;
// Pets sort above the monsters and the player.
constexpr int kPetOrder = 30;
constexpr const char* kEffectLayer = "Skill";

rt::CircleCollider2D* AddTriggerCircle(rt::GameObject& obj, float radius) {
    auto* c = obj.addComponent<rt::CircleCollider2D>();
    c->setTrigger(true);
    c->setRadius(radius);
    return c;
}

rt::SpriteRenderer* AddEffectSprite(rt::GameObject& obj, const std::string& art) {
    auto* sr = obj.addComponent<rt::SpriteRenderer>(art);
    sr->setSortingLayerName(kEffectLayer);
    return sr;
}

void BuildPet(rt::GameObject& root, int kind) {
    const std::string path = std::string(PetManager::kTemplateRoot) + std::string(PetManager::KindName(kind));
    AddWorldSprite(root, path, kPetOrder);
    root.transform().setLocalScale({kPetScale, kPetScale});
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setLinearDamping(kPetDamping);
    rb->setMass(1.0f);
    root.addComponent<PlayerFollower>()->speedMul = kPetSpeedMul;

    // The triggers are sized in world units, so they undo the pet's scale.
    rt::GameObject* magnet = CreateChild(root, "Magnet");
    magnet->transform().setLocalScale({1.0f / kPetScale, 1.0f / kPetScale});
    AddTriggerCircle(*magnet, PetManager::MagnetRadius(1, -1));
    magnet->addComponent<PetMagnetItemRadar>();
    magnet->setActive(false);  // the manager shows the magnet pet's
    rt::GameObject* itemDrop = CreateChild(root, "ItemDrop");
    itemDrop->transform().setLocalScale({1.0f / kPetScale, 1.0f / kPetScale});
    AddTriggerCircle(*itemDrop, kItemDropRadius);
    itemDrop->addComponent<NearItemDropHelper>();
    auto* supporter = root.addComponent<PetDropSystemSupporter>();
    supporter->magnet = magnet;
    supporter->itemDrop = itemDrop;

    if (kind == static_cast<int>(PetManager::PetType::LittleDevil)) {
        CreateChild(root, "CenterEffect", {0.0f, 0.1f});
        root.addComponent<PetDevil>();
    } else if (kind == static_cast<int>(PetManager::PetType::LittleGrimReaper)) {
        rt::GameObject* on = CreateChild(root, "OnEffect");
        AddEffectSprite(*on, "Prefabs/Pet/ReaperOnEffect");
        root.addComponent<PetGrimReaper>();
    }
}

void BuildBuff(rt::GameObject& root, int kind) {
    AddEffectSprite(root, std::string(PetManager::kTemplateRoot) + "Buff" + std::string(PetManager::KindName(kind)));
    root.transform().setLocalScale({kBuffScale, kBuffScale});
}

// The laser starts at its object and reaches kLength along the local -y axis, where the
// manager's turn puts the monster.
void BuildLaser(rt::GameObject& root) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    auto* box = root.addComponent<rt::BoxCollider2D>();
    box->setTrigger(true);
    box->setSize({DevilLaser::kWidth, DevilLaser::kLength});
    box->setOffset({0.0f, -DevilLaser::kLength * 0.5f});
    box->setEnabled(false);
    AddBakedSound(root, "Sounds/SoundEffects/DevilLaser");
    rt::GameObject* beam = CreateChild(root, "Beam", {0.0f, -DevilLaser::kLength * 0.5f});
    AddEffectSprite(*beam, PetManager::kLaserTemplate);
    beam->transform().setLocalRotation(-90.0f);
    // The beam picture is 2 units long and half a unit thick.
    beam->transform().setLocalScale({DevilLaser::kLength * 0.5f, DevilLaser::kWidth * 2.0f});
    root.addComponent<DevilLaser>();
}

void BuildSlash(rt::GameObject& root) {
    AddEffectSprite(root, PetManager::kSlashTemplate);
    root.transform().setLocalScale({kSlashScale, kSlashScale});
}

void RegisterOnce(const std::string& path, rt::TemplateBuilder builder) {
    if (!rt::Scene::hasTemplate(path)) rt::Scene::registerTemplate(path, std::move(builder));
}

}  // namespace

void PetManager::RegisterTemplates() {
    for (int kind = 0; kind < maxPetNum; ++kind) {
        const std::string name(KindName(kind));
        RegisterOnce(kTemplateRoot + name, [kind](rt::GameObject& root) { BuildPet(root, kind); });
        RegisterOnce(kTemplateRoot + std::string("Buff") + name, [kind](rt::GameObject& root) { BuildBuff(root, kind); });
    }
    RegisterOnce(kLaserTemplate, BuildLaser);
    RegisterOnce(kSlashTemplate, BuildSlash);
}

}  // namespace game
