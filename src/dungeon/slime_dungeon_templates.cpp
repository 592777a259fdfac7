/*
 * Registers builder functions under path strings, so that the slime dungeon's run host, time
 * pick-ups, floor pieces and decorations can be instantiated by path without asset files. The path
 * helpers produce the keys used for registration, and the builders assemble each object from child
 * objects, sprites, particles and a trigger. Registration runs once: the host's own template,
 * added last, doubles as the mark that the whole set is present. The host fills its pick-up pools
 * while waking, which is why the pick-up templates have to come before it.
 */
#include "dungeon/slime_dungeon_templates.h"

#include "common/two_digits.h"
#include "common/world_sprites.h"
#include "dungeon/plus_second_item.h"
#include "dungeon/slime_dungeon_result_ui.h"
#include "dungeon/slime_monster_regen_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

constexpr const char* kRoot = "Prefabs/System/SlimeDungeon/";
// These values must match the cases of SlimeMonsterRegenSystem::PoolOf and the pools filled in its
// awake; a pool whose length is not listed here finds no template and stays empty.
constexpr int kSeconds[] = {1, 3, 5, 7};
// Floor pieces lie under every other floor picture; decorations above them, below characters.
constexpr int kFloorOrder = -40;
constexpr int kDecorationOrder = -12;

// One helper serves two effects. Looping gives a steady trickle of 5 particles a second, at most
// about 3 alive at once with lifetimes up to 0.6 s; otherwise a single burst of 12 fires at time
// 0. Both stay below the limit of 16, so no particle is dropped.
rt::ParticleSystem2D* AddPickupSparkles(rt::GameObject& go, rt::Color colour, bool looping, int order) {
    auto* ps = go.addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kWorldSortingLayer);
    ps->setSortingOrder(order);
    // Creating the pick-up must not set the effects off, because pooled pick-ups are built long
    // before they are offered.
    ps->playOnAwake = false;
    ps->looping = looping;
    ps->duration = looping ? 1.0f : 0.35f;
    ps->rateOverTime = looping ? 5.0f : 0.0f;
    if (!looping) ps->bursts = {{0.0f, 12}};
    ps->startLifetime = rt::FloatRange(0.3f, 0.6f);
    ps->startSpeed = rt::FloatRange(looping ? 0.3f : 1.5f, looping ? 0.8f : 3.0f);
    ps->startSize = rt::FloatRange(0.08f, 0.18f);
    ps->startColor = colour;
    ps->maxParticles = 16;
    return ps;
}

// The template path doubles as the sprite path, so a pick-up's picture is looked up under the same
// name as its template. Sorting orders layer the parts: glow and "Base" at 1, the picture at 2,
// the "Hit" burst at 3 in front.
void BuildTimePickup(rt::GameObject& root, int seconds, const std::string& path) {
    root.setTag(PlusSecondItem::kTag);
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    // Kinematic with a trigger circle: forces do not move the pick-up, and it reports overlaps
    // without blocking anyone.
    rb->setBodyType(rt::BodyType::Kinematic);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(0.45f);
    AddWorldSprite(root, path, 2);
    const rt::Color glow{0.45f, 1.0f, 0.55f, 0.9f};
    AddPickupSparkles(*CreateChild(root, "Base"), glow, true, 1);
    AddPickupSparkles(*CreateChild(root, "Hit"), rt::Color{1.0f, 1.0f, 0.7f, 1.0f}, false, 3);
    rt::GameObject* light = CreateChild(root, "Light");
    AddWorldSprite(*light, "Images/Effects/MonsterCasting", 1)->color = glow.withAlpha(0.5f);
    light->transform().setLocalScale({1.2f, 1.2f});
    root.addComponent<PlusSecondItem>()->seconds = seconds;
}

void BuildFloorPiece(rt::GameObject& root, int pair, int piece) {
    // A ground tile picture of one unit, stretched over the piece; the world pair picks its
    // colour (green or blue slime), the piece number its pattern.
    rt::GameObject* img = CreateChild(root, "Img", {kSlimeFloorPieceSize / 2, kSlimeFloorPieceSize / 2});
    // The scale equals the piece size and the offset is half of it (8 of 16 units), so changing
    // kSlimeFloorPieceSize keeps both in step.
    img->transform().setLocalScale({kSlimeFloorPieceSize, kSlimeFloorPieceSize});
    // Pairs 0, 2 and 4 use picture 7, pairs 1 and 3 use picture 8. Pair 3, piece 4 gives
    // "Tiles/Slime04Ground8".
    AddWorldSprite(*img, "Tiles/Slime" + TwoDigits(piece) + "Ground" + std::to_string(7 + pair % 2), kFloorOrder);
}

void BuildDecoration(rt::GameObject& root, int pair, int kind) {
    // Crystals of jelly and mounds of slime, tinted by the world pair.
    static constexpr const char* kLooks[] = {"Prefabs/Monster/Crystal", "Prefabs/Monster/Slime",
                                             "Prefabs/Monster/Crystal"};
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.4f});
    const float size = kind == 2 ? 1.6f : 1.0f;
    img->transform().setLocalScale({size, size});
    // The picture number is 11 + 2 * pair, so pairs 0 to 4 use 11, 13, 15, 17 and 19. Pair 2, kind
    // 1 gives "Prefabs/Monster/Slime1501". Kinds 0 and 2 share a look but differ in the last
    // digits and in size.
    AddWorldSprite(*img, std::string(kLooks[kind % 3]) + TwoDigits(11 + 2 * pair) + TwoDigits(kind), kDecorationOrder)->setAlpha(0.85f);
}

}  // namespace

std::string SlimeFloorPiecePath(int pair, int piece) {
    return std::string(kRoot) + "SlimeWorld" + TwoDigits(pair) + "_" + TwoDigits(piece);
}

// Unlike the pair, the kind is not padded: pair 3, kind 2 ends in "SlimeWorld03Obj_2".
// Registration uses this same function, so a change of format here reaches the template keys too.
std::string SlimeDecorationPath(int pair, int kind) {
    return std::string(kRoot) + "SlimeWorld" + TwoDigits(pair) + "Obj_" + std::to_string(kind);
}

void RegisterSlimeDungeonTemplates() {
    // The host's template is registered at the very end, so finding it means that the others are
    // already there.
    if (rt::Scene::hasTemplate(SlimeMonsterRegenSystem::kTemplatePath)) return;
    for (int s : kSeconds) {
        const std::string path = SlimeMonsterRegenSystem::PlusTemplatePath(s);
        // The lambda runs later, on each instantiation, so it must hold copies of the seconds and
        // the path; references would dangle once the loop has moved on.
        rt::Scene::registerTemplate(path, [s, path](rt::GameObject& root) { BuildTimePickup(root, s, path); });
    }
    // Registers 5 x 13 = 65 floor pieces and 5 x 3 = 15 decorations.
    for (int k = 0; k < kSlimeWorldPairs; ++k) {
        for (int n = 0; n < kSlimeFloorPieceKinds; ++n)
            rt::Scene::registerTemplate(SlimeFloorPiecePath(k, n),
                                        [k, n](rt::GameObject& root) { BuildFloorPiece(root, k, n); });
        for (int kind = 0; kind < kSlimeDecorationKinds; ++kind)
            rt::Scene::registerTemplate(SlimeDecorationPath(k, kind),
                                        [k, kind](rt::GameObject& root) { BuildDecoration(root, k, kind); });
    }
    // Registered last: the pick-ups must exist when the host fills its pools.
    rt::Scene::registerTemplate(SlimeMonsterRegenSystem::kTemplatePath, [](rt::GameObject& root) {
        // Both components sit on one object because EndSlimeDungeon looks for the result panel on
        // its own game object.
        root.addComponent<SlimeMonsterRegenSystem>();
        root.addComponent<SlimeDungeonResultUI>();
    });
}

}  // namespace game
