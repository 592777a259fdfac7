/*
 * Builds doors, portals, braziers, torches, town NPCs and magic circles in code: the two Register
 * functions tie template paths to build functions, which fill a root object with children,
 * pictures, colliders and scripts. For many templates the path is also the path of the picture, so
 * one string travels from registration through the lambda into AddWorldSprite. Door portals, side
 * portals and other-world exits all go through BuildPortalParts. What is to appear later (portal
 * effects, NPC marks, torch mounts, flames) is built hidden or not playing, for other code to
 * switch on by child name. Scripts are added once the children or lights beside them exist.
 */
#include "dungeon/floor_furnishing_templates.h"

#include <functional>
#include <string_view>
#include <utility>

#include "common/world_sprites.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/magic_circle_heal.h"
#include "dungeon/portal_object_script.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/curve.h"
#include "platform/render/light2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "dungeon/quick_portal_manager.h"
#include "monsters/npc_supporter.h"
#include "progression/npc_conversation.h"
#include "settings/display/light2d_on_off.h"
#include "settings/display/light2d_twinkle.h"

namespace game {

namespace {

using Direc = DungeonGenerator::Direc;

// Below every character: the player's lowest picture (its aim arrow) is at order -1.
constexpr int kDoorOrder = -20;
// The orders from here to kFireOrder are consecutive, so a new layer between two of them means
// shifting the rest. Two pictures are placed relative to them: the magic circle at kDoorOrder - 2
// and the brazier's glow at kBrazierOrder - 1.
constexpr int kCurtainOrder = -19;
constexpr int kOffOrder = -18;
constexpr int kOnOrder = -17;
constexpr int kSparkOrder = -16;
constexpr int kBrazierOrder = -15;
constexpr int kFireOrder = -14;
// Town NPCs stand among the characters; their marks over every character.
constexpr int kTownNpcOrder = 0;
constexpr int kNpcMarkOrder = 40;

// The 2D lights of torches, skull braziers and closing portals (world units).
constexpr float kTorchLightIntensity = 1.0f;
constexpr float kTorchLightRadius = 4.5f;
constexpr float kSkullLightIntensity = 1.1f;
constexpr float kSkullLightRadius = 6.0f;
constexpr float kPortalLightIntensity = 1.2f;
constexpr float kPortalLightRadius = 3.5f;

// The portal's trigger: the player stands in it with room to spare.
constexpr rt::Vec2 kPortalTrigger{2.5f, 2.5f};
// How far into the room the floor portal stands from its door.
constexpr float kPortalInset = 2.2f;

constexpr rt::Color kPortalViolet{0.72f, 0.5f, 1.0f, 1.0f};
constexpr rt::Color kClearGold{1.0f, 0.86f, 0.4f, 1.0f};
constexpr rt::Color kSkullFlame{0.8f, 0.5f, 1.0f, 1.0f};

// Particles get the same sorting layer as the furnishing, so `order` alone decides what they
// cover.
rt::ParticleSystem2D* AddWorldParticles(rt::GameObject& go, int order) {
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

// Frame and portal lie on opposite sides of the door's position. For a left door the frame is at x
// = -0.9 and the portal at x = +2.2, 3.1 units apart. Curtains are spread along the wall, so the
// step is vertical for side walls and horizontal for top and bottom. The default case serves
// Direc::bottom.
DoorLayout LayoutOf(Direc side) {
    switch (side) {
        case Direc::left: return {{-0.9f, 0.0f}, {kPortalInset, 0.0f}, {0.0f, 1.0f}};
        case Direc::right: return {{0.9f, 0.0f}, {-kPortalInset, 0.0f}, {0.0f, 1.0f}};
        case Direc::top: return {{0.0f, 0.9f}, {0.0f, -kPortalInset}, {1.0f, 0.0f}};
        default: return {{0.0f, -0.9f}, {0.0f, kPortalInset}, {1.0f, 0.0f}};
    }
}

}  // namespace

// Used for a door's "FloorPortal" child and for portals that stand alone, so everything hangs on
// `portalObj` itself and nothing here relies on a door. The child names come from
// PortalObjectScript's constants; a child under another name would not match them.
void BuildPortalParts(rt::GameObject& portalObj) {
    auto* trigger = portalObj.addComponent<rt::BoxCollider2D>();
    trigger->setTrigger(true);
    trigger->setSize(kPortalTrigger);
    // Closed until the floor opens it: a boss door's portal must not be used before the clear.
    trigger->setEnabled(false);

    rt::GameObject* on = CreateChild(portalObj, PortalObjectScript::kOnEffect);
    on->transform().setLocalScale({1.6f, 1.6f});
    AddWorldSprite(*on, "Prefabs/System/FloorPortalSwirl", kOnOrder);
    // The sparks are a child of the swirl, so showing or hiding "OnEffect" switches both together.
    rt::GameObject* sparks = CreateChild(*on, "Sparks");
    rt::ParticleSystem2D* rise = AddWorldParticles(*sparks, kSparkOrder);
    rise->rateOverTime = 7.0f;
    rise->startLifetime = rt::FloatRange(0.8f, 1.3f);
    rise->startSpeed = rt::FloatRange(0.4f, 0.9f);
    rise->startSize = rt::FloatRange(0.1f, 0.2f);
    rise->shapeRadius = 0.6f;
    rise->arc = 50.0f;
    rise->startColor = kPortalViolet;
    // Both gradient keys are white and only alpha falls, so the violet comes from startColor alone
    // and the sparks fade without changing hue.
    rise->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    // At 7 sparks a second living at most 1.3 seconds, about 9 are alive at once, well under this
    // cap. A higher rate or longer life needs the cap checked again.
    rise->maxParticles = 24;
    on->setActive(false);

    rt::GameObject* off = CreateChild(portalObj, PortalObjectScript::kOffEffect);
    off->transform().setLocalScale({1.6f, 1.6f});
    AddWorldSprite(*off, "Prefabs/System/FloorPortalDimRing", kOffOrder);
    // The closing portal's light: flashed on and faded out as it closes.
    auto* offLight = off->addComponent<rt::Light2D>(rt::Light2D::Type::Point);
    offLight->color = kPortalViolet;
    offLight->intensity = kPortalLightIntensity;
    offLight->pointOuterRadius = kPortalLightRadius;
    // Goes on the object that holds the light, after the light; BuildTorch pairs the two in the
    // same way.
    off->addComponent<Light2dOnOff>();
    off->setActive(false);

    rt::GameObject* clear = CreateChild(portalObj, PortalObjectScript::kClearEffect);
    rt::ParticleSystem2D* burst = AddWorldParticles(*clear, kSparkOrder);
    burst->looping = false;
    burst->duration = 1.2f;
    burst->rateOverTime = 0.0f;
    // With the rate at zero this one burst of 48 at time 0 is the whole effect. It must stay
    // within maxParticles (64), and the longest life of 1.1 seconds ends inside the duration of
    // 1.2.
    burst->bursts = {{0.0f, 48}};
    burst->startLifetime = rt::FloatRange(0.6f, 1.1f);
    burst->startSpeed = rt::FloatRange(2.0f, 4.5f);
    burst->startSize = rt::FloatRange(0.18f, 0.36f);
    burst->drag = 2.5f;
    burst->startColor = kClearGold;
    burst->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    burst->maxParticles = 64;
    clear->setActive(false);

    // Added last, when the trigger and the three effect children named after its constants are
    // already in place.
    portalObj.addComponent<PortalObjectScript>();
}

namespace {

void BuildFloorPortal(rt::GameObject& door, rt::Vec2 at) { BuildPortalParts(*CreateChild(door, kFloorPortalChild, at)); }

// `path` is both the template's path and the frame's picture. The root stays at the door's
// position; frame, portal and curtains are children offset from it by the layout, so placing a
// door means placing only the root.
void BuildDoor(rt::GameObject& root, const std::string& path, Direc side) {
    const DoorLayout layout = LayoutOf(side);
    rt::GameObject* img = CreateChild(root, "Img", layout.frame);
    AddWorldSprite(*img, path, kDoorOrder);
    BuildFloorPortal(root, layout.portal);
    const bool sideWall = side == Direc::left || side == Direc::right;
    const float spread = sideWall ? 1.95f : 1.75f;
    // The curtains are centred on the frame, not on the door's position. For a left door they
    // stand at (-0.9, -1.95) and (-0.9, 1.95); for a top door at (-1.75, 0.9) and (1.75, 0.9).
    for (int i = 0; i < 2; ++i) {
        const float sign = i == 0 ? -1.0f : 1.0f;
        rt::GameObject* curtain = CreateChild(root, i == 0 ? "Curtain0" : "Curtain1",
                                        layout.frame + layout.curtainStep * (sign * spread));
        rt::SpriteRenderer* drape = AddWorldSprite(*curtain, "Prefabs/System/DoorCurtain", kCurtainOrder);
        // Both sides share one picture, and the second is mirrored so that the pair is
        // symmetrical.
        drape->flipX = i == 1;
        curtain->transform().setLocalScale(sideWall ? rt::Vec2{0.6f, 0.42f} : rt::Vec2{0.7f, 0.75f});
    }
}

void BuildSkullLight(rt::GameObject& root, const std::string& path) {
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.3f});
    img->transform().setLocalScale({1.3f, 1.3f});
    AddWorldSprite(*img, path, kBrazierOrder);

    rt::GameObject* fire = CreateChild(root, kFireEffectChild, {0.0f, 0.75f});
    rt::ParticleSystem2D* flame = AddWorldParticles(*fire, kFireOrder);
    // The flame needs an explicit start: showing the "FireEffect" object alone is not meant to
    // light it. The torch's flame is set the same way.
    flame->playOnAwake = false;
    flame->rateOverTime = 34.0f;
    flame->startLifetime = rt::FloatRange(0.4f, 0.75f);
    flame->startSpeed = rt::FloatRange(1.0f, 1.8f);
    flame->startSize = rt::FloatRange(0.45f, 0.7f);
    flame->shapeRadius = 0.22f;
    flame->arc = 35.0f;
    flame->startColor = kSkullFlame;
    // Each particle shrinks to a fifth of its starting size while it fades, so a flame particle
    // born at 0.7 ends at 0.14 and the flame tapers upwards.
    flame->sizeOverLifetime = rt::Curve::line(1.0f, 0.2f);
    flame->colorOverLifetime = rt::Gradient::twoKeys(rt::Color{1.0f, 0.92f, 1.0f, 1.0f}, rt::Color::white().withAlpha(0.0f));
    // 34 particles a second with a life of at most 0.75 seconds give about 26 at once, so the cap
    // does not thin the flame.
    flame->maxParticles = 48;
    // Here the child named by kFireLightChild carries a glow sprite, whereas in BuildTorch the
    // same name holds a real Light2D. Code that finds it by name must not assume which component
    // it has.
    rt::GameObject* glow = CreateChild(*fire, kFireLightChild);
    glow->transform().setLocalScale({3.2f, 3.2f});
    // One order below the brazier, so the glow lies behind both the bowl and the flame.
    rt::SpriteRenderer* light = AddWorldSprite(*glow, "Images/Effects/SkullLightGlow", kBrazierOrder - 1);
    light->color = kSkullFlame.withAlpha(0.6f);
    fire->setActive(false);

    // The brazier's flickering light, put out until the boss room is lit.
    rt::GameObject* lightObj = CreateChild(root, Light2dTwinkle::kLightChild, {0.0f, 0.75f});
    auto* skullLight = lightObj->addComponent<rt::Light2D>(rt::Light2D::Type::Point);
    skullLight->color = kSkullFlame;
    skullLight->intensity = kSkullLightIntensity;
    skullLight->pointOuterRadius = kSkullLightRadius;
    skullLight->pointInnerRadius = 0.6f;
    // The light is a child of the root, not of the fire, so hiding the fire does not hide it. The
    // twinkle script sits on the root and is added after the child that bears its kLightChild
    // name.
    root.addComponent<Light2dTwinkle>();
}

constexpr Direc kDoorSides[] = {Direc::left, Direc::right, Direc::top, Direc::bottom};
// One difficulty of each door name (0..6; 7..9 share 6's name).
constexpr int kDoorDifficulties[] = {0, 1, 2, 3, 4, 5, 6};

}  // namespace

namespace {

// A town NPC: its picture, its talk area opening `conversationType`'s panel and its hidden mark.
void BuildTownNpc(rt::GameObject& root, const char* picture, int conversationType, const char* markName,
                  const char* markArt) {
    // The picture is raised by 0.8 so that the root's position marks the feet rather than the
    // middle of the figure.
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.8f});
    img->transform().setLocalScale({1.6f, 1.6f});
    AddWorldSprite(*img, picture, kTownNpcOrder);
    auto* area = root.addComponent<rt::CircleCollider2D>();
    area->setTrigger(true);
    area->setRadius(kTownNpcTalkRadius);
    // With a radius of 1.6 around a centre 0.6 up, the talk area reaches from 1.0 below the NPC's
    // position to 2.2 above it.
    area->setOffset({0.0f, 0.6f});
    root.addComponent<NpcConversation>()->conversationType = conversationType;
    rt::GameObject* mark = CreateChild(root, markName, {0.0f, 2.2f});
    mark->transform().setLocalScale({0.7f, 0.7f});
    AddWorldSprite(*mark, markArt, kNpcMarkOrder);
    mark->setActive(false);
}

// A mark over an NPC's head, hidden.
void AddMark(rt::GameObject& root, const char* markName, const char* markArt) {
    // Same offset and size as the mark made by BuildTownNpc. The quest NPC has both, one over the
    // other, so only one of them should be shown at a time.
    rt::GameObject* mark = CreateChild(root, markName, {0.0f, 2.2f});
    mark->transform().setLocalScale({0.7f, 0.7f});
    AddWorldSprite(*mark, markArt, kNpcMarkOrder);
    mark->setActive(false);
}

// A guard knight: a figure at its post that fights the monsters coming near (the allied
// fighter's parts), with nothing to say.
void BuildKnight(rt::GameObject& root) {
    rt::GameObject* img = CreateChild(root, "Img", {0.0f, 0.8f});
    img->transform().setLocalScale({1.6f, 1.6f});
    AddWorldSprite(*img, kKnightNpcPath, kTownNpcOrder);
    BuildNpcSupporterParts(root);
}

// A magic circle flat on the floor, under every character and door.
// Its heal (MagicCircleHeal) works on a circle as wide as the picture: the red and the yellow
// circle heal health, the blue one mana.
void BuildMagicCircle(rt::GameObject& root, const char* path) {
    rt::GameObject* img = CreateChild(root, "Img");
    img->transform().setLocalScale({4.0f, 4.0f});
    // This gives order -22, two below the door frames, so the circle never covers a door, curtain
    // or portal effect.
    AddWorldSprite(*img, path, kDoorOrder - 2)->color = rt::Color::white().withAlpha(0.8f);
    auto* heal = root.addComponent<MagicCircleHeal>();
    // The string_view makes this a comparison of the text; comparing the two `const char*`
    // directly would compare addresses. The red and yellow paths both end up with type 0.
    heal->type = std::string_view(path) == kBlueMagicCirclePath ? 1 : 0;
    heal->radius = kMagicCircleHealRadius;
}

// A quick portal: its picture, its trigger and the burst it plays when someone arrives.
void BuildQuickPortal(rt::GameObject& root, const std::string& path) {
    rt::GameObject* img = CreateChild(root, "Img");
    img->transform().setLocalScale({1.3f, 1.3f});
    AddWorldSprite(*img, path, kOnOrder);
    auto* area = root.addComponent<rt::CircleCollider2D>();
    // Left enabled, unlike the trigger of a floor portal, which starts closed.
    area->setTrigger(true);
    area->setRadius(0.9f);
    rt::GameObject* on = CreateChild(root, PortalObjectScript::kOnEffect);
    rt::ParticleSystem2D* burst = AddWorldParticles(*on, kSparkOrder);
    // "OnEffect" stays active here but silent, so the burst has to be started by a play call; in a
    // floor portal the child of the same name is hidden instead.
    burst->playOnAwake = false;
    burst->looping = false;
    burst->duration = 0.8f;
    burst->rateOverTime = 0.0f;
    burst->bursts = {{0.0f, 30}};
    burst->startLifetime = rt::FloatRange(0.4f, 0.8f);
    burst->startSpeed = rt::FloatRange(1.5f, 3.0f);
    burst->startSize = rt::FloatRange(0.15f, 0.3f);
    burst->startColor = rt::Color{0.45f, 0.75f, 1.0f, 1.0f};
    burst->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    burst->maxParticles = 40;
    root.addComponent<QuickPortalObjectScript>();
}

// A side portal: a floor portal standing alone, with its own picture.
void BuildSidePortal(rt::GameObject& root, const char* path) {
    // The shared parts come first because the picture is then swapped on the "OnEffect" child they
    // made; sparks, dim ring and closed trigger stay as in any floor portal.
    BuildPortalParts(root);
    if (rt::GameObject* on = root.find(PortalObjectScript::kOnEffect))
        if (auto* swirl = on->getComponent<rt::SpriteRenderer>()) swirl->setSprite(path);
}

// A wall torch: the two mounts, the flame and its glow; dark.
void BuildTorch(rt::GameObject& root, const std::string& name) {
    // Both mounts are built because the template does not know its wall; whoever places the torch
    // shows the one that fits.
    rt::GameObject* top = CreateChild(root, kTorchTopMount);
    AddWorldSprite(*top, "Prefabs/System/TorchMountTop", kBrazierOrder);
    top->setActive(false);
    rt::GameObject* side = CreateChild(root, kTorchSideMount);
    AddWorldSprite(*side, "Prefabs/System/TorchMountSide", kBrazierOrder);
    side->setActive(false);

    // The colour is read from the template's name, case-sensitively, and the first match wins.
    // "RedFlameTorchObj" turns red, "SnowTorchObj" blue, while "TorchObj0" and "FlameTorchObj"
    // match nothing and keep this orange. Renaming a torch can therefore change its flame and its
    // light.
    rt::Color flameColour{1.0f, 0.62f, 0.2f, 1.0f};
    if (name.find("Blue") != std::string::npos || name.find("Snow") != std::string::npos) flameColour = {0.4f, 0.7f, 1.0f, 1.0f};
    else if (name.find("Purple") != std::string::npos) flameColour = {0.75f, 0.45f, 1.0f, 1.0f};
    else if (name.find("Red") != std::string::npos) flameColour = {1.0f, 0.3f, 0.2f, 1.0f};
    else if (name.find("Lightning") != std::string::npos) flameColour = {1.0f, 0.95f, 0.45f, 1.0f};
    rt::GameObject* fire = CreateChild(root, kFireEffectChild, {0.0f, 0.35f});
    rt::ParticleSystem2D* flame = AddWorldParticles(*fire, kFireOrder);
    flame->playOnAwake = false;
    flame->rateOverTime = 22.0f;
    flame->startLifetime = rt::FloatRange(0.3f, 0.55f);
    flame->startSpeed = rt::FloatRange(0.8f, 1.4f);
    flame->startSize = rt::FloatRange(0.3f, 0.5f);
    flame->shapeRadius = 0.12f;
    flame->arc = 30.0f;
    flame->startColor = flameColour;
    flame->sizeOverLifetime = rt::Curve::line(1.0f, 0.2f);
    flame->colorOverLifetime = rt::Gradient::twoKeys(rt::Color{1.0f, 0.95f, 0.8f, 1.0f}, rt::Color::white().withAlpha(0.0f));
    flame->maxParticles = 28;
    // The torch's light, switched and faded with its room.
    rt::GameObject* glow = CreateChild(*fire, kFireLightChild);
    auto* light = glow->addComponent<rt::Light2D>(rt::Light2D::Type::Point);
    light->color = flameColour;
    light->intensity = kTorchLightIntensity;
    light->pointOuterRadius = kTorchLightRadius;
    light->pointInnerRadius = 0.4f;
    glow->addComponent<Light2dOnOff>();
}

}  // namespace

std::string QuickHomePortalPath(int slot) { return "Prefabs/System/QuickHomePortal" + std::to_string(slot); }

const std::vector<std::string>& TorchTemplateNames() {
    // Built on the first call and kept for the program's life, so callers may hold the returned
    // reference. A name added here is registered by RegisterTownNpcTemplates without further
    // changes.
    static const std::vector<std::string> names = {
        "TorchObj0", "TorchObj1", "TorchObj2", "TorchObj3", "TorchObj4", "RedTorchObjNightmare", "BlueTorchObjNightmare",
        "RedTorchObjHell", "BlueTorchObjHell", "RedTorchObjChallenge", "BlueTorchObjChallenge", "RedTorchObj",
        "LightningTorchObj", "SnowTorchObj", "FlameTorchObj", "RedFlameTorchObj", "PurpleFlameTorchObj",
        "PurpleCircleTorch"};
    return names;
}

namespace {

// The first registration of a path wins and later ones are ignored. `build` is handed on to the
// scene and can outlive the caller's loop, so lambdas passed here must capture what they need by
// value.
void RegisterOnce(const std::string& path, std::function<void(rt::GameObject&)> build) {
    if (!rt::Scene::hasTemplate(path)) rt::Scene::registerTemplate(path, std::move(build));
}

}  // namespace

void RegisterTownNpcTemplates() {
    RegisterOnce(kQuestNpcPath, [](rt::GameObject& root) {
        BuildTownNpc(root, kQuestNpcPath, 2, kQuestionMark, kQuestionArt);
        AddMark(root, kExclamationMark, kExclamationArt);
    });
    RegisterOnce(kDarkShopNpcPath,
                 [](rt::GameObject& root) { BuildTownNpc(root, kDarkShopNpcPath, 4, kSpeechMark, kSpeechArt); });
    RegisterOnce(kStorageBoxNpcPath, [](rt::GameObject& root) {
        BuildTownNpc(root, kStorageBoxNpcPath, 5, kSpeechMark, kSpeechArt);
    });
    RegisterOnce(kGoddessNpcPath, [](rt::GameObject& root) {
        BuildTownNpc(root, kGoddessNpcPath, 6, kExclamationMark, kExclamationArt);
    });
    RegisterOnce(kKnightNpcPath, [](rt::GameObject& root) { BuildKnight(root); });
    // Belongs with the circles: MagicCircleHeal::awake instantiates these effects by path.
    MagicCircleHeal::RegisterEffectTemplates();
    // Capturing the bare pointer is enough, as it points to a string constant; the portal path
    // below is a local string and has to be copied into its lambda.
    for (const char* circle : {kRedMagicCirclePath, kBlueMagicCirclePath, kYellowMagicCirclePath})
        RegisterOnce(circle, [circle](rt::GameObject& root) { BuildMagicCircle(root, circle); });
    for (int i = 0; i < DungeonGenerationSystem::kQuickPortalSlots; ++i) {
        const std::string path = QuickHomePortalPath(i);
        RegisterOnce(path, [path](rt::GameObject& root) { BuildQuickPortal(root, path); });
    }
    for (const char* portal : {DungeonGenerationSystem::kSlimeDungeonPortalPath, DungeonGenerationSystem::kOtherWayPortalPath})
        RegisterOnce(portal, [portal](rt::GameObject& root) { BuildSidePortal(root, portal); });
    for (const std::string& name : TorchTemplateNames()) {
        // The path is only the registration key; BuildTorch takes the bare name, since its mounts
        // have fixed pictures and only the colour depends on the name.
        const std::string path = kSystemPrefabRoot + name;
        RegisterOnce(path, [name](rt::GameObject& root) { BuildTorch(root, name); });
    }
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
    // An other world's exit portal: a floor portal's parts, typed and opened where it is placed.
    RegisterOnce(DungeonGenerationSystem::OtherDungeonPortalTemplate,
                 [](rt::GameObject& root) { BuildPortalParts(root); });
    // The brazier of the last style is the last template registered below, so finding it means the
    // whole loop has already run. The loop registers without checks of its own, so if its order
    // changes this test must look for the new last path.
    if (rt::Scene::hasTemplate(SkullLightTemplatePath(kFurnishingStyles - 1))) return;
    for (int style = 0; style < kFurnishingStyles; ++style) {
        // Four sides, seven difficulties and nine styles make 252 door templates, plus one brazier
        // for each style.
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
