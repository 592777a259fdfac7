#include "dungeon/floor_furnishing_templates.h"

#include "common/world_sprites.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/portal_object_script.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/curve.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "progression/npc_conversation.h"

namespace game {

namespace {

using Direc = DungeonGenerator::Direc;

// Below every character: the player's lowest picture (its aim arrow) is at order -1.
constexpr int kDoorOrder = -20;
constexpr int kCurtainOrder = -19;
constexpr int kOffOrder = -18;
constexpr int kOnOrder = -17;
constexpr int kSparkOrder = -16;
constexpr int kBrazierOrder = -15;
constexpr int kFireOrder = -14;
// Town NPCs stand among the characters; their marks over every character.
constexpr int kTownNpcOrder = 0;
constexpr int kNpcMarkOrder = 40;

// The portal's trigger: the player stands in it with room to spare.
constexpr rt::Vec2 kPortalTrigger{2.5f, 2.5f};
// How far into the room the floor portal stands from its door.
constexpr float kPortalInset = 2.2f;

constexpr rt::Color kPortalViolet{0.72f, 0.5f, 1.0f, 1.0f};
constexpr rt::Color kClearGold{1.0f, 0.86f, 0.4f, 1.0f};
constexpr rt::Color kSkullFlame{0.8f, 0.5f, 1.0f, 1.0f};

rt::ParticleSystem2D* AddParticles(rt::GameObject& go, int order) {
    auto* ps = go.addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kWorldSortingLayer);
    ps->setSortingOrder(order);
    return ps;
}

// Where the frame's picture stands from the door's position (it leans into the wall), where the
// portal stands (in the room), and the unit step from one curtain to the other.
struct DoorLayout {
    rt::Vec2 frame;
    rt::Vec2 portal;
    rt::Vec2 curtainStep;
};

DoorLayout LayoutOf(Direc side) {
    switch (side) {
        case Direc::left: return {{-0.9f, 0.0f}, {kPortalInset, 0.0f}, {0.0f, 1.0f}};
        case Direc::right: return {{0.9f, 0.0f}, {-kPortalInset, 0.0f}, {0.0f, 1.0f}};
        case Direc::top: return {{0.0f, 0.9f}, {0.0f, -kPortalInset}, {1.0f, 0.0f}};
        default: return {{0.0f, -0.9f}, {0.0f, kPortalInset}, {1.0f, 0.0f}};
    }
}

}  // namespace

void BuildPortalParts(rt::GameObject& portalObj) {
    auto* trigger = portalObj.addComponent<rt::BoxCollider2D>();
    trigger->setTrigger(true);
    trigger->setSize(kPortalTrigger);
    // Closed until the floor opens it: a boss door's portal must not be used before the clear.
    trigger->setEnabled(false);

    rt::GameObject* on = CreateChild(portalObj, PortalObjectScript::kOnEffect);
    on->transform().setLocalScale({1.6f, 1.6f});
    AddWorldSprite(*on, "Prefabs/System/FloorPortalSwirl", kOnOrder);
    rt::GameObject* sparks = CreateChild(*on, "Sparks");
    rt::ParticleSystem2D* rise = AddParticles(*sparks, kSparkOrder);
    rise->rateOverTime = 7.0f;
    rise->startLifetime = rt::FloatRange(0.8f, 1.3f);
    rise->startSpeed = rt::FloatRange(0.4f, 0.9f);
    rise->startSize = rt::FloatRange(0.1f, 0.2f);
    rise->shapeRadius = 0.6f;
    rise->arc = 50.0f;
    rise->startColor = kPortalViolet;
    rise->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    rise->maxParticles = 24;
    on->setActive(false);

    rt::GameObject* off = CreateChild(portalObj, PortalObjectScript::kOffEffect);
    off->transform().setLocalScale({1.6f, 1.6f});
    AddWorldSprite(*off, "Prefabs/System/FloorPortalDimRing", kOffOrder);
    off->setActive(false);

    rt::GameObject* clear = CreateChild(portalObj, PortalObjectScript::kClearEffect);
    rt::ParticleSystem2D* burst = AddParticles(*clear, kSparkOrder);
    burst->looping = false;
    burst->duration = 1.2f;
    burst->rateOverTime = 0.0f;
    burst->bursts = {{0.0f, 48}};
    burst->startLifetime = rt::FloatRange(0.6f, 1.1f);
    burst->startSpeed = rt::FloatRange(2.0f, 4.5f);
    burst->startSize = rt::FloatRange(0.18f, 0.36f);
    burst->drag = 2.5f;
    burst->startColor = kClearGold;
    burst->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    burst->maxParticles = 64;
    clear->setActive(false);

    portalObj.addComponent<PortalObjectScript>();
}

namespace {

void BuildFloorPortal(rt::GameObject& door, rt::Vec2 at) { BuildPortalParts(*CreateChild(door, kFloorPortalChild, at)); }

void BuildDoor(rt::GameObject& root, const std::string& path, Direc side) {
    const DoorLayout layout = LayoutOf(side);
    rt::GameObject* img = CreateChild(root, "Img", layout.frame);
    AddWorldSprite(*img, path, kDoorOrder);
    BuildFloorPortal(root, layout.portal);
    const bool sideWall = side == Direc::left || side == Direc::right;
    const float spread = sideWall ? 1.95f : 1.75f;
    for (int i = 0; i < 2; ++i) {
        const float sign = i == 0 ? -1.0f : 1.0f;
        rt::GameObject* curtain = CreateChild(root, i == 0 ? "Curtain0" : "Curtain1",
                                        layout.frame + layout.curtainStep * (sign * spread));
        rt::SpriteRenderer* drape = AddWorldSprite(*curtain, "Prefabs/System/DoorCurtain", kCurtainOrder);
        drape->flipX = i == 1;
        curtain->transform().setLocalScale(sideWall ? rt::Vec2{0.6f, 0.42f} : rt::Vec2{0.7f, 0.75f});
    }
}

void BuildSkullLight(rt::GameObject& root, const std::string& path) {
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.3f});
    img->transform().setLocalScale({1.3f, 1.3f});
    AddWorldSprite(*img, path, kBrazierOrder);

    rt::GameObject* fire = CreateChild(root, kFireEffectChild, {0.0f, 0.75f});
    rt::ParticleSystem2D* flame = AddParticles(*fire, kFireOrder);
    flame->playOnAwake = false;
    flame->rateOverTime = 34.0f;
    flame->startLifetime = rt::FloatRange(0.4f, 0.75f);
    flame->startSpeed = rt::FloatRange(1.0f, 1.8f);
    flame->startSize = rt::FloatRange(0.45f, 0.7f);
    flame->shapeRadius = 0.22f;
    flame->arc = 35.0f;
    flame->startColor = kSkullFlame;
    flame->sizeOverLifetime = rt::Curve::line(1.0f, 0.2f);
    flame->colorOverLifetime = rt::Gradient::twoKeys(rt::Color{1.0f, 0.92f, 1.0f, 1.0f}, rt::Color::white().withAlpha(0.0f));
    flame->maxParticles = 48;
    rt::GameObject* glow = CreateChild(*fire, kFireLightChild);
    glow->transform().setLocalScale({3.2f, 3.2f});
    rt::SpriteRenderer* light = AddWorldSprite(*glow, "Images/Effects/SkullLightGlow", kBrazierOrder - 1);
    light->color = kSkullFlame.withAlpha(0.6f);
    fire->setActive(false);
}

constexpr Direc kDoorSides[] = {Direc::left, Direc::right, Direc::top, Direc::bottom};
// One difficulty of each door name (0..6; 7..9 share 6's name).
constexpr int kDoorDifficulties[] = {0, 1, 2, 3, 4, 5, 6};

}  // namespace

namespace {

// A town NPC: its picture, its talk area opening `conversationType`'s panel and its hidden mark.
void BuildTownNpc(rt::GameObject& root, const char* picture, int conversationType, const char* markName,
                  const char* markArt) {
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.8f});
    img->transform().setLocalScale({1.6f, 1.6f});
    AddWorldSprite(*img, picture, kTownNpcOrder);
    auto* area = root.addComponent<rt::CircleCollider2D>();
    area->setTrigger(true);
    area->setRadius(kTownNpcTalkRadius);
    area->setOffset({0.0f, 0.6f});
    root.addComponent<NpcConversation>()->conversationType = conversationType;
    rt::GameObject* mark = CreateChild(root, markName, {0.0f, 2.2f});
    mark->transform().setLocalScale({0.7f, 0.7f});
    AddWorldSprite(*mark, markArt, kNpcMarkOrder);
    mark->setActive(false);
}

}  // namespace

void RegisterTownNpcTemplates() {
    if (!rt::Scene::hasTemplate(kBlacksmithNpcPath))
        rt::Scene::registerTemplate(kBlacksmithNpcPath, [](rt::GameObject& root) {
            BuildTownNpc(root, kBlacksmithNpcPath, NpcConversation::kUpgradeType, kExclamationMark, kExclamationArt);
        });
    if (!rt::Scene::hasTemplate(kShopNpcPath))
        rt::Scene::registerTemplate(kShopNpcPath, [](rt::GameObject& root) {
            BuildTownNpc(root, kShopNpcPath, NpcConversation::kShopType, kSpeechMark, kSpeechArt);
        });
}

std::string SkullLightTemplatePath(int style) { return std::string(kSkullLightPrefix) + std::to_string(style); }

void RegisterFurnishingTemplates() {
    if (rt::Scene::hasTemplate(SkullLightTemplatePath(kFurnishingStyles - 1))) return;
    for (int style = 0; style < kFurnishingStyles; ++style) {
        for (Direc side : kDoorSides)
            for (int difficulty : kDoorDifficulties) {
                const std::string path =
                    kSystemPrefabRoot + DungeonGenerationSystem::DoorName(side, difficulty) + std::to_string(style);
                rt::Scene::registerTemplate(path, [path, side](rt::GameObject& root) { BuildDoor(root, path, side); });
            }
        const std::string skull = SkullLightTemplatePath(style);
        rt::Scene::registerTemplate(skull, [skull](rt::GameObject& root) { BuildSkullLight(root, skull); });
    }
}

}  // namespace game
