/*
 * Assembles the player from code: a template for each character model, the physics body with its
 * trigger children, and the camera that follows it. BuildPlayerBody registers the templates first,
 * and BuildModel later fills a model's root object whenever a template is used. The models share
 * one state machine, while colliders, sprites and trail belong to each model. The weapon boxes,
 * the slash and the trail start switched off, so a fresh model neither hits nor draws a swing
 * until other code turns them on.
 */
#include "player/player_body.h"

#include <string>
#include <utility>

#include "common/game_layers.h"
#include "common/world_sprites.h"
#include "effects/item_radar.h"
#include "input/move_input_reader.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/art/art.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "player/char_controller.h"
#include "player/player_attack.h"
#include "player/player_radar.h"
#include "settings/environment_set.h"
#include "skills/lightning_dance_attack.h"

namespace game {

namespace {

constexpr float kPlayerMass = 2.0f;
constexpr float kPlayerDamping = 32.0f;
constexpr float kBodyRadius = 0.3f;
constexpr float kHitBoxRadius = 0.35f;

// Fills one model's root. Everything that has to turn with the weapon hangs under CenterW, so
// rotating that one object moves the picture, both hit boxes and the trail together.
void BuildModel(rt::GameObject& root, const std::string& modelName) {
    rt::Animator* anim = root.addComponent<rt::Animator>();
    anim->setController(CharacterModelController());

    rt::GameObject* center = CreateChild(root, "Center");
    rt::SpriteRenderer* body = AddWorldSprite(*center, CharController::kModelPrefix + modelName, 0);
    body->flipX = true;  // the placeholder looks right; an unmirrored model faces left

    rt::GameObject* weapon = CreateChild(root, "Weapon", {0.0f, -0.05f});
    rt::GameObject* centerW = CreateChild(*weapon, "CenterW");
    rt::GameObject* img = CreateChild(*centerW, "Img", {-0.38f, 0.0f});
    // The picture's own direction is 45 degrees, and 45 + 135 = 180 lays the blade along negative
    // x, where the boxes and the trail sit.
    img->transform().setLocalRotation(135.0f);  // the sword picture points up and right
    img->transform().setLocalScale({0.7f, 0.7f});
    AddWorldSprite(*img, "Images/Equipment/Weapon/Sword0000", 1);

    // The blade points along the weapon's negative x axis.
    rt::GameObject* box = CreateChild(*centerW, "AttackBox", {-0.75f, 0.0f});
    auto* boxCol = box->addComponent<rt::BoxCollider2D>();
    boxCol->setTrigger(true);
    // Centred at x = -0.75 with a width of 1.1, the box reaches from -1.3 to -0.2, so it begins a
    // little in front of the weapon's pivot.
    boxCol->setSize({1.1f, 1.2f});
    // A collider left enabled would report contacts outside a swing, with no hit window to limit
    // them.
    boxCol->setEnabled(false);
    box->addComponent<PlayerAttack>();
    rt::GameObject* slash = CreateChild(*box, "Slash");
    slash->transform().setLocalScale({1.1f, 1.1f});
    AddWorldSprite(*slash, "Prefabs/Skill/SwordSlashEffect", 2)->setEnabled(false);

    rt::GameObject* dance = CreateChild(*centerW, "DanceAttackBox", {-0.75f, 0.0f});
    auto* danceCol = dance->addComponent<rt::BoxCollider2D>();
    danceCol->setTrigger(true);
    danceCol->setSize({1.6f, 1.6f});
    danceCol->setEnabled(false);
    dance->addComponent<LightningDanceAttack>();

    rt::GameObject* trailObj = CreateChild(*centerW, "Trail", {-0.9f, 0.0f});
    auto* trail = trailObj->addComponent<rt::TrailRenderer>();
    trail->time = 0.12f;
    trail->minVertexDistance = 0.05f;
    // The trail narrows from 0.25 to nothing while its colour fades from 0.8 alpha to 0, so its
    // old end vanishes softly.
    trail->setWidth(0.25f, 0.0f);
    trail->setColors(rt::Color{1.0f, 1.0f, 1.0f, 0.8f}, rt::Color{1.0f, 1.0f, 1.0f, 0.0f});
    trail->setSortingLayerName(kWorldSortingLayer);
    trail->setSortingOrder(2);
    trail->emitting = false;
}

}  // namespace

std::shared_ptr<const rt::AnimatorController> CharacterModelController() {
    // Built on the first call and kept for the whole run, so later calls and other models get the
    // same controller.
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("CharacterModel");
        c->addState("Idle", 1.0f);
        c->addState("Run", 0.6f);
        c->addState("DashAvoid", 0.3f, false);
        for (const char* attack : {"Attack", "Attack2", "Attack4", "Attack5"}) {
            c->addState(attack, 0.3f, false);
            // Exit time 1 lets the swing play to its end before it falls back to Idle; without the
            // transition the model would stay in the attack state.
            c->addTransition(attack, "Idle").withExitTime(1.0f);
        }
        // The weapon skills' swings (their skill delays hold the body at least this long).
        const std::pair<const char*, float> skillSwings[] = {
            {"QuickAttack", 0.3f},         {"Attack3", 0.4f},           {"SlashSkillAttack", 0.5f},
            {"BigSkillPointAttack", 0.6f}, {"BigSkillSwordUpAttack", 0.6f}, {"ExcaliburAttack", 0.8f},
            {"Attack-NoTrail", 0.3f},      {"DashPointSword", 0.4f},    {"DashSwordUp", 0.4f},
            {"QuickAttack2", 0.3f},        {"BigSkillCommandAttack", 0.6f},
        };
        for (const auto& [swing, seconds] : skillSwings) {
            c->addState(swing, seconds, false);
            c->addTransition(swing, "Idle").withExitTime(1.0f);
        }
        c->addTransition("DashAvoid", "Idle").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

void RegisterCharacterModels() {
    // Both ends count, so model numbers 0 to 11 give twelve templates.
    for (int n = 0; n <= 11; ++n) {
        const std::string name(CharController::ModelName(n));
        // The name is captured by value because the builder runs after this loop has moved on and
        // its local string is gone.
        rt::Scene::registerTemplate(CharController::kModelPrefix + name,
                                    [name](rt::GameObject& root) { BuildModel(root, name); });
    }
}

void BuildPlayerBody(rt::Scene& scene, rt::GameObject& player) {
    RegisterCharacterModels();
    scene.beginBatch();
    player.setLayer(kPlayerLayer);
    auto* rb = player.getOrAddComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setMass(kPlayerMass);
    rb->setLinearDamping(kPlayerDamping);
    // Collisions may push the body but not turn it, which would also turn the children attached
    // below.
    rb->setFreezeRotation(true);
    // Without gravity the body moves only by the velocity and pushes it is given, and the strong
    // damping soon brings it to rest.
    rb->setGravityScale(0.0f);
    // The radius is set only on a collider created here; one that is already on the player keeps
    // its own.
    if (!player.getComponent<rt::CircleCollider2D>()) player.addComponent<rt::CircleCollider2D>()->setRadius(kBodyRadius);

    // The point monsters move to, aim at and measure distances from.
    CreateChild(player, "Pivot");

    rt::GameObject* hitBox = CreateChild(player, "HitBox");
    hitBox->setTag("PlayerHitBox");
    auto* hitCol = hitBox->addComponent<rt::CircleCollider2D>();
    hitCol->setTrigger(true);
    // Slightly wider than the solid body (0.35 against 0.3), so an attack can reach the hit box
    // before it reaches the body's edge.
    hitCol->setRadius(kHitBoxRadius);

    rt::GameObject* radarObj = CreateChild(player, "MonsterRadar");
    auto* radarCol = radarObj->addComponent<rt::CircleCollider2D>();
    radarCol->setTrigger(true);
    radarCol->setRadius(PlayerRadar::kRadius);
    // The radar sits on a child object, so it is handed the player explicitly; the item radar
    // below is wired the same way.
    radarObj->addComponent<PlayerRadar>()->myTf = rt::Ref<rt::GameObject>(&player);

    rt::GameObject* itemRadarObj = CreateChild(player, "ItemRadar");
    auto* itemRadarCol = itemRadarObj->addComponent<rt::CircleCollider2D>();
    itemRadarCol->setTrigger(true);
    itemRadarCol->setRadius(ItemRadar::kRadius);
    itemRadarObj->addComponent<ItemRadar>()->playerTf = rt::Ref<rt::GameObject>(&player);

    rt::GameObject* arrow = CreateChild(player, "Arrow");
    AddWorldSprite(*arrow, "Images/UI/DirecUI/Arrow", -1);
    arrow->transform().setLocalScale({0.6f, 0.6f});
    // The setting is read once, when the body is built; this function does not follow later
    // changes to it.
    arrow->setActive(EnvironmentSet::viewArrow() == 1);

    if (!player.getComponent<MoveInputReader>()) player.addComponent<MoveInputReader>();
    scene.endBatch();
}

rt::Camera2D* BuildFollowCamera(rt::Scene& scene, rt::GameObject& player) {
    // Looked up by tag: while the scene is being built no camera is enabled yet.
    rt::Camera2D* cam = nullptr;
    // The assignment inside the condition keeps the first tagged object that has a camera. If none
    // has one, cam ends up null and a new camera is made below.
    for (rt::GameObject* obj : scene.findWithTag("MainCamera"))
        if ((cam = obj->getComponent<rt::Camera2D>())) break;
    if (!cam) {
        rt::GameObject* camObj = scene.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<rt::Camera2D>();
        // Only a camera created here gets this size; one found in the scene keeps its own view.
        cam->setOrthographicSize(6.0f);
    }
    rt::GameObject& camObj = cam->gameObject();
    rt::FollowCamera* follow = camObj.getOrAddComponent<rt::FollowCamera>();
    follow->setTarget(&player);
    // Jumping to the player at once spares the first frames a glide from wherever the camera
    // stood.
    follow->moveInstantly(player.transform().position());
    return cam;
}

}  // namespace game
