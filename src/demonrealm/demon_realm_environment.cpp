/*
 * Turns a room size into a set of placed decorations and ties their lifetime to the floor's object
 * tree. Populate clears what an earlier call left, binds a new root to a new owner, then sends
 * each row of Arrangement through TemplateOf and Place. Place works in a fixed order: it scales
 * the instance first, because the collider and its offset are derived from the final scale. The
 * owner's callbacks at the end pass enabling, disabling and destruction on to the root, which gets
 * none of them from the floor because it is not a child of it.
 */
#include "demonrealm/demon_realm_environment.h"

#include <cmath>

#include "demonrealm/demon_realm_environment_owner.h"
#include "effects/pos_z_order_one_time.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

constexpr const char* kRootName = "DemonRealmEnvironment";
constexpr const char* kOwnerName = "DemonRealmEnvironmentOwner";

// The last segment of a template path: the placed object's name.
std::string TemplateName(const std::string& path) {
    // "A/B/Torch" gives "Torch"; a path without a slash is returned whole.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::array<DemonRealmEnvironment::Placement, DemonRealmEnvironment::kPlacementCount>
DemonRealmEnvironment::Arrangement(rt::Vec2i tileSize) {
    // Positions are measured from a rectangle two tiles smaller than the given size. Pieces
    // written with W or H keep their distance to the right or top edge when the room grows, those
    // with CX stay centred, and those with a factor such as H * 0.61f move in proportion.
    const float W = static_cast<float>(tileSize.x - 2);
    const float H = static_cast<float>(tileSize.y - 2);
    const float CX = W / 2.0f;
    constexpr rt::Vec2 kNone{0.0f, 0.0f};
    constexpr rt::Vec2 kBannerFoot{1.05f, 0.7f};
    constexpr rt::Vec2 kTowerFoot{0.9f, 0.75f};
    return {{
        {Piece::Throne, {CX, H - 7.6f}, 5.4f, {4.6f, 3.4f}, 1.7f, false},
        {Piece::Banner, {CX - 6.3f, H - 5.4f}, 1.82f, kBannerFoot, 0.35f, false},
        {Piece::Banner, {CX + 6.3f, H - 5.4f}, 1.82f, kBannerFoot, 0.35f, false},
        {Piece::Remains, {5.1f, H - 7.8f}, 1.55f, kNone, 0.0f, false},
        {Piece::Remains, {W - 5.7f, H * 0.61f}, 1.45f, kNone, 0.0f, true},
        {Piece::Remains, {4.8f, 5.4f}, 1.0f, kNone, 0.0f, false},
        {Piece::Remains, {W - 7.2f, 4.4f}, 1.25f, kNone, 0.0f, false},
        {Piece::LightTower, {CX - 4.2f, H - 7.0f}, 1.18f, kTowerFoot, 0.45f, false},
        {Piece::LightTower, {CX + 4.2f, H - 7.0f}, 1.18f, kTowerFoot, 0.45f, false},
        {Piece::LightTower, {4.2f, H * 0.31f}, 1.18f, kTowerFoot, 0.45f, false},
        {Piece::LightTower, {W - 4.2f, H * 0.46f}, 1.18f, kTowerFoot, 0.45f, false},
        {Piece::LightTower, {CX - 4.8f, 3.2f}, 1.18f, kTowerFoot, 0.45f, false},
        {Piece::LightTower, {CX + 4.8f, 3.2f}, 1.18f, kTowerFoot, 0.45f, false},
    }};
}

const std::string& DemonRealmEnvironment::TemplateOf(Piece piece) const {
    switch (piece) {
        case Piece::Throne: return throne;
        case Piece::Banner: return banner;
        case Piece::Remains: return remains;
        // Leaves the switch so that the return below also serves as the fallback, and a valid
        // reference comes back for any value.
        case Piece::LightTower: break;
    }
    return lightTower;
}

rt::GameObject* DemonRealmEnvironment::Populate(rt::GameObject& parent, rt::Vec2i tileSize) const {
    rt::Scene& scene = parent.scene();
    // Every earlier owner (and a root left under the parent) goes: its decorations at once, the
    // owner itself at the end of the frame (it may be inside a destruction of the floor already).
    for (rt::GameObject* child : parent.children()) {
        // Matches by name, so other children of the floor stay untouched. The new owner has the
        // same name and must therefore be created after this loop.
        if (child->name() != kOwnerName && child->name() != kRootName) continue;
        if (const auto* owner = child->getComponent<DemonRealmEnvironmentOwner>())
            if (rt::GameObject* oldRoot = owner->WorldRoot()) scene.destroyImmediate(oldRoot);
        child->setActive(false);
        scene.destroy(child);
    }
    // At the top of the scene, not under the floor's tree: the owner carries it along.
    rt::GameObject* root = scene.createObject(kRootName);
    rt::GameObject* ownerObject = scene.createObject(kOwnerName, &parent);
    // Binding comes before the pieces are placed, so the root already follows the owner's activity
    // while it is being filled.
    ownerObject->addComponent<DemonRealmEnvironmentOwner>()->Initialize(root);
    for (const Placement& p : Arrangement(tileSize))
        Place(TemplateOf(p.piece), *root, p.position, p.width, p.footprint, p.footprintCenterY, p.flip);
    return root;
}

rt::GameObject* DemonRealmEnvironment::Place(const std::string& templatePath, rt::GameObject& parent,
                                             rt::Vec2 position, float width, rt::Vec2 footprint,
                                             float footprintCenterY, bool flip) {
    rt::GameObject* object = parent.scene().instantiate(templatePath, &parent);
    if (!object) return nullptr;
    object->setName(TemplateName(templatePath));
    rt::Transform& tf = object->transform();
    tf.setPosition(position);
    // A tiny depth step by height: a piece at y = 20 gets z = 0.002.
    tf.setZ(position.y * 0.0001f);

    rt::SpriteRenderer* sprite = object->getComponentInChildren<rt::SpriteRenderer>(true);
    if (sprite) {
        // The width is measured on the fresh instance at its template scale, so the factor
        // multiplies that scale rather than replacing it. A sprite drawn 2.7 wide with a wanted
        // width of 5.4 gives k = 2. A zero width on either side keeps the template's scale.
        const float drawn = sprite->bounds().width;
        if (drawn > 0.0f && width > 0.0f) {
            const float k = width / drawn;
            const rt::Vec2 s = tf.localScale();
            tf.setLocalScale({s.x * k, s.y * k});
        }
        sprite->flipX = flip;
    }

    // An exact comparison with zero is enough here, because flat pieces pass the literal kNone.
    const bool blocks = footprint.x != 0.0f || footprint.y != 0.0f;
    if (!blocks) {
        if (sprite) {
            sprite->setSortingLayerName("Object");
            sprite->setSortingOrder(1);
        }
        // Flat pieces must not stop anyone, so colliders that came with the template are removed,
        // including those on children.
        for (rt::Collider2D* c : object->getComponentsInChildren<rt::Collider2D>(true)) object->scene().destroy(c);
    } else {
        // The layer is changed only if the name is known; a negative index would not be a valid
        // layer.
        if (const int layer = rt::Layers::nameToLayer("Background"); layer >= 0) object->setLayer(layer);
        rt::SortingGroup* group = object->getOrAddComponent<rt::SortingGroup>();
        group->setSortingLayerName("Character");
        group->setSortingOrder(0);
        if (sprite) {
            sprite->setSortingLayerName("Character");
            sprite->setSortingOrder(0);
        }
        // The footprint is in world units but the box is sized in local ones, so the scale is
        // divided out. With a scale of 2, a footprint 4.6 wide becomes a box of 2.3. This has to
        // follow the scaling above. Absolute values keep the size positive under a mirrored
        // parent, and a zero scale counts as 1 to avoid dividing by zero.
        const rt::Vec2 scale = tf.lossyScale();
        const float sx = std::abs(scale.x) > 0.0f ? std::abs(scale.x) : 1.0f;
        const float sy = std::abs(scale.y) > 0.0f ? std::abs(scale.y) : 1.0f;
        rt::BoxCollider2D* box = object->getOrAddComponent<rt::BoxCollider2D>();
        box->setTrigger(false);
        box->setSize({footprint.x / sx, footprint.y / sy});
        box->setOffset({0.0f, footprintCenterY / sy});
        object->getOrAddComponent<PosZOrderOneTime>();
    }

    for (rt::ParticleSystem2D* particles : object->getComponentsInChildren<rt::ParticleSystem2D>(true)) {
        particles->setSortingLayerName("Character");
        // Orders -1 and 1 lie on either side of the 0 given to blocking sprites, so a "Glow" is
        // drawn behind the piece and other particles in front.
        particles->setSortingOrder(particles->gameObject().name() == "Glow" ? -1 : 1);
        particles->play(false);
    }
    return object;
}

// --- The owner ---

void DemonRealmEnvironmentOwner::Initialize(rt::GameObject* root) {
    worldRoot = rt::Ref<rt::GameObject>(root);
    // The owner may be bound while its floor is inactive; without this the decorations would show
    // until the next enable or disable.
    if (root) root->setActive(isActiveAndEnabled());
}

void DemonRealmEnvironmentOwner::onEnable() {
    if (rt::GameObject* root = worldRoot.get()) root->setActive(true);
}

void DemonRealmEnvironmentOwner::onDisable() {
    if (rt::GameObject* root = worldRoot.get()) root->setActive(false);
}

void DemonRealmEnvironmentOwner::onDestroy() {
    if (rt::GameObject* root = worldRoot.get()) {
        // During shutdown the scene is torn down anyway, so no further destruction is queued.
        if (!rt::Application::isQuitting()) scene().destroy(root);
    }
    worldRoot = {};
}

}  // namespace game
