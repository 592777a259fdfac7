/*
 * Builds one ordered list of rules that maps asset paths to placeholder pictures, and installs it
 * in the runtime. Order carries the meaning: an earlier rule takes a path before a later one can,
 * so narrow rules stand ahead of broad ones and a catch-all comes last. The list is put together
 * from the rule sets of other folders and from the blocks written here, with small helpers filling
 * in looks that several rules share. A new rule has to be placed by what it overlaps, not by topic
 * alone.
 */
#include "game/art_paths.h"

#include <string>
#include <utility>

#include "demonrealm/bosses/fire_projectile_templates.h"
#include "demonrealm/demon_realm_assets.h"
#include "demonrealm/demon_set_art.h"
#include "items/item_icon_art.h"
#include "monsters/monster_art.h"
#include "player/duration_hud.h"
#include "platform/render/art/art.h"

namespace game {

namespace {

using F = rt::ArtFamily;
using Words = std::vector<std::string>;

// Every picture lives under one of these (or is "Player").
const Words kRoots = {"Images/", "Prefabs/", "Monster/", "Tiles/", "Effects/", "UI/"};
const Words kUi = {"Images/UI/", "UI/"};
const Words kSystem = {"Prefabs/System/"};
const Words kMonsters = {"Prefabs/Monster/", "Monster/"};
// "Prefabs/" also covers the system, monster, model and pet folders. Rules with these roots
// therefore have to follow the rules for those folders, or a word such as "attack" in a monster's
// name would turn it into a burst.
const Words kEffects = {"Prefabs/", "Images/Effects/", "Effects/"};
const Words kModels = {"Prefabs/CharacterModel/", "Images/Player"};

// The default player model is blue; other models get a hue of their own.
rt::ArtLook DefaultModel() {
    rt::ArtLook look;
    look.hue = 215.0f;
    return look;
}

// Sets the shape alone, so PetKind can add a colour on top and the fallback rule for other pets
// can use it as it is.
rt::ArtLook Pet() {
    rt::ArtLook look;
    look.shape = rt::ArtShape::Pet;
    return look;
}

// A pet kind in its own colour (the painter adds the kind's mark from its name).
rt::ArtPathRule PetKind(const char* name, float r, float g, float b) {
    rt::ArtPathRule rule{.family = F::Npc, .roots = {"Prefabs/Pet/"}, .names = {name}, .look = Pet()};
    rule.look.colour = rt::Color{r, g, b, 1.0f};
    return rule;
}

// Zirl is the blue-violet currency.
rt::ArtLook ZirlBall() {
    // Shared by the ball and its pick-up burst, so both change together with ZirlColour.
    rt::ArtLook look;
    look.colour = ZirlColour();
    return look;
}

rt::ArtLook Sack() {
    rt::ArtLook look;
    look.glyph = rt::ArtGlyph::Sack;
    return look;
}

// The glow under a dropped item, in its rarity's colour.
rt::ArtPathRule DropGlow(const char* name, int rarity) {
    // The colour is looked up by rarity instead of being written here, so the glow stays in step
    // with the colour RarityColor gives for that rarity.
    rt::ArtPathRule rule{.family = F::DropGlow, .roots = {"Prefabs/"}, .names = {name}};
    rule.look.colour = RarityColor(rarity);
    return rule;
}

// Adds the rules behind those already in the list and keeps their order, on which matching
// depends. The list is taken by value so that a returned vector and a braced list both fit and the
// rules can be moved out.
void Append(std::vector<rt::ArtPathRule>& to, std::vector<rt::ArtPathRule> rules) {
    for (rt::ArtPathRule& r : rules) to.push_back(std::move(r));
}

}  // namespace

std::vector<rt::ArtPathRule> ArtPathRules() {
    // These three sets go in first, so no general rule below can take a path that one of them
    // matches.
    std::vector<rt::ArtPathRule> rules = DemonSetArtRules();
    Append(rules, DemonRealmArtRules());
    Append(rules, FireProjectileArtRules());
    // The bare path "Player" has no root and needs an exact path rule. The two normal models get
    // the default look, and the rule after them leaves the other models without one. The number
    // and skill icon folders lie under "Images/UI/", so they must come before the interface rules,
    // whose last entry would make them plain icons. In the number folder a name with a dash is
    // tried first, then the rest are digits.
    Append(rules, {
        {.family = F::Player, .paths = {"Player"}, .look = DefaultModel()},
        {.family = F::Player, .roots = kRoots, .names = {"Player"}, .look = DefaultModel()},
        {.family = F::Player, .roots = kModels, .names = {"NormalModel", "NormalModelUI"}, .look = DefaultModel()},
        {.family = F::Player, .roots = kModels},
        {.family = F::DigitSuffix, .roots = {"Images/UI/Numbers/"}, .nameWords = {"-"}},
        {.family = F::Digits, .roots = {"Images/UI/Numbers/"}},
        {.family = F::SkillIcon, .roots = {"Images/UI/SkillIcon/"}},
    });
    Append(rules, BuffIconRules());
    Append(rules, EquipmentIconRules());
    Append(rules, ConsumableIconRules());
    // Within each group the special words come before the words they contain or share a name with.
    // For example, "Images/UI/SlimeUI/SlimeBack00" has no "boss", matches "slimeback" and becomes
    // a panel; with the "slime" rule first it would be a monster. In the same way "itemframe"
    // precedes "frame", the joystick's handle precedes the joystick, and "towerboss" precedes
    // "boss", which precedes the rule for all remaining monsters. The UiIcon rule has no words and
    // takes what is left under the interface roots, so a new interface rule must stand above it.
    Append(rules, {
        {.family = F::UnknownItem, .roots = {"Images/Unknown/", "Images/Unkwon/"}},
        // Interface pictures.
        {.family = F::UiCursor, .roots = kUi, .names = {"Cursor"}},
        {.family = F::ItemFrame, .roots = kUi, .nameWords = {"itemframe", "gradeframe", "lineframe"}, .read = ReadItemFrame},
        {.family = F::Boss, .roots = kUi, .nameWords = {"boss"}, .pathWords = {"SlimeUI/"}, .read = ReadMonsterLook},
        // The slime entry panel's world backdrops ("SlimeBack00") and its monsters ("Slime0000").
        {.family = F::UiPanel, .roots = kUi, .nameWords = {"slimeback"}, .pathWords = {"SlimeUI/"}},
        {.family = F::Monster, .roots = kUi, .nameWords = {"slime"}, .pathWords = {"SlimeUI/"}, .read = ReadMonsterLook},
        {.family = F::UiPanel, .roots = kUi, .pathWords = {"SlimeUI/"}},
        {.family = F::UiLock, .roots = kUi, .nameWords = {"lock"}},
        {.family = F::UiSwitch, .roots = kUi, .nameWords = {"toggle", "switch"}},
        // The room map's door shapes, named by a room's open sides ("UpLeft", "None", ...).
        {.family = F::UiRoomDoors,
         .roots = kUi,
         .nameWords = {"up", "down", "left", "right", "none"},
         .pathWords = {"DirecUI/"}},
        {.family = F::UiArrow, .roots = kUi, .pathWords = {"DirecUI/"}},
        {.family = F::UiArrow, .roots = kUi, .nameWords = {"arrow"}},
        {.family = F::UiJoystickHandle, .roots = kUi, .nameWords = {"handle", "knob", "lever"}},
        {.family = F::UiJoystick, .roots = kUi, .nameWords = {"joystick"}},
        {.family = F::UiGauge, .roots = kUi, .nameWords = {"gauge", "bar", "fill"}},
        {.family = F::UiButton, .roots = kUi, .nameWords = {"button", "btn"}},
        {.family = F::UiSlot, .roots = kUi, .nameWords = {"slot", "cell", "frame"}},
        {.family = F::UiPanel, .roots = kUi, .nameWords = {"panel", "popup", "window", "back", "bg", "board"}},
        {.family = F::UiIcon, .roots = kUi},
        {.family = F::UiSlot, .roots = {"Prefabs/UI/"}},
        // The world.
        {.family = F::Title, .roots = {"Images/StartTitle"}},
        {.family = F::Carpet, .roots = kRoots, .nameWords = {"carpet"}},  // also "Images/Carpet<style>"
        {.family = F::MagicCircle, .roots = kRoots, .nameWords = {"magiccircle"}},
        {.family = F::WallTile, .roots = {"Tiles/"}, .nameWords = {"wall", "top"}},
        {.family = F::GroundTile, .roots = {"Tiles/"}},
        {.family = F::TrainingDummy, .roots = kMonsters, .names = {"TrainingDummy"}},
        {.family = F::Boss, .roots = kMonsters, .nameWords = {"towerboss"}, .read = ReadTowerBossLook},
        {.family = F::Boss, .roots = kMonsters, .nameWords = {"boss"}, .read = ReadMonsterLook},
        {.family = F::Monster, .roots = kMonsters, .read = ReadMonsterLook},
        {.family = F::NpcMark, .roots = {"Images/NpcMark/"}},
        {.family = F::Npc, .roots = kSystem, .nameWords = {"npc"}},
        {.family = F::Portal, .roots = kSystem, .pathWords = {"portal", "gate"}},
        {.family = F::Brazier, .roots = kSystem, .nameWords = {"brazier", "torch", "skulllight"}},
        {.family = F::TimePickup, .roots = kSystem, .nameWords = {"plus"}, .alsoNameWords = {"sec"}},
        {.family = F::Door, .roots = kSystem, .names = {"Left", "Right", "Up", "Down", "Top", "Bottom"}},
        {.family = F::Door, .roots = kSystem, .nameWords = {"door"}},
        // The pets, before the effect words (a "LightningFairy" is no beam).
        PetKind("LittleAngel", 0.98f, 0.96f, 0.86f),
        PetKind("LittleDevil", 0.85f, 0.2f, 0.25f),
        PetKind("LittleGrimReaper", 0.3f, 0.26f, 0.36f),
        PetKind("SoulFairy", 0.72f, 0.55f, 1.0f),
        PetKind("FireFairy", 1.0f, 0.45f, 0.15f),
        PetKind("WaterFairy", 0.25f, 0.6f, 1.0f),
        PetKind("LightningFairy", 1.0f, 0.9f, 0.2f),
        PetKind("LittleDemonDragon", 0.55f, 0.15f, 0.55f),
        PetKind("TornadoFairy", 0.55f, 0.9f, 0.75f),
        PetKind("MerchantFairy", 0.95f, 0.75f, 0.3f),
        PetKind("ChristmasTreeFairy", 0.2f, 0.65f, 0.3f),
        PetKind("LittleRudolph", 0.6f, 0.4f, 0.22f),
        // Effects, projectiles and what else is spawned.
    });
    // Added between the two blocks so that the boss skills are matched ahead of the general effect
    // words, yet after the pets.
    Append(rules, BossSkillArtRules());
    // The flaming swords and the four soul-sword colours: a sword figure (blade toward the top right).
    for (const auto& [path, colour] : {std::pair{"Prefabs/Skill/FireSwordBlade", rt::Color{1.0f, 0.5f, 0.15f, 1}},
                                       std::pair{"Prefabs/CharSkill/SoulSwordBlue", rt::Color{0.4f, 0.7f, 1.0f, 1}},
                                       std::pair{"Prefabs/CharSkill/SoulSwordDark", rt::Color{0.45f, 0.2f, 0.6f, 1}},
                                       std::pair{"Prefabs/CharSkill/SoulSwordGold", rt::Color{1.0f, 0.82f, 0.25f, 1}},
                                       std::pair{"Prefabs/CharSkill/SoulSwordRed", rt::Color{0.95f, 0.2f, 0.2f, 1}}})
        rules.push_back({.family = F::Item, .paths = {path}, .look = {.colour = colour, .glyph = rt::ArtGlyph::Sword}});
    // A name may hold words of several groups, and then the order decides: one with both "ball"
    // and "explosion" becomes a ball, because that rule is tried before the burst rule. The boss
    // rule asks for "monster" and "boss" together, so it has to precede the one that asks for
    // "monster" alone. The later rules without words catch leftovers, first pets of no listed
    // kind, then the effect folders, then everything under the known roots.
    Append(rules, {
        DropGlow("ItemNormal", 0),
        DropGlow("ItemRare", 1),
        DropGlow("ItemEpicPurple", 2),
        DropGlow("ItemEpicOrange", 3),
        DropGlow("ItemEpicRed", 5),
        {.family = F::SoftDot, .roots = {"Images/Effects/"}, .nameWords = {"particle", "dot", "glow", "soft"}},
        {.family = F::Item, .roots = kEffects, .nameWords = {"dropitem"}, .look = Sack()},
        {.family = F::Ball, .roots = kEffects, .names = {"ZirlBall"}, .look = ZirlBall()},
        {.family = F::Burst, .roots = kEffects, .names = {"ZirlPickUpBurst"}, .look = ZirlBall()},
        {.family = F::Ball, .roots = kEffects, .nameWords = {"ball", "bullet", "orb", "missile", "sworb", "projectile"}},
        {.family = F::Beam, .roots = kEffects, .nameWords = {"lazer", "laser", "beam", "breath", "lightning"}},
        {.family = F::GroundEffect,
         .roots = kEffects,
         .nameWords = {"spike", "ground", "field", "floor", "spot", "aura", "zone", "wave", "shake"}},
        {.family = F::Burst,
         .roots = kEffects,
         .nameWords = {"hit", "explosion", "burst", "effect", "slash", "attack", "death", "summon", "buff",
                       "judgment"}},
        {.family = F::Npc, .roots = {"Prefabs/Pet/"}, .look = Pet()},
        {.family = F::Boss, .roots = kEffects, .nameWords = {"monster"}, .alsoNameWords = {"boss"}, .read = ReadMonsterLook},
        {.family = F::Monster, .roots = kEffects, .nameWords = {"monster"}, .read = ReadMonsterLook},
        {.family = F::Burst,
         .roots = {"Prefabs/Skill/", "Prefabs/CharSkill/", "Effects/", "Images/Effects/", "Prefabs/Enemy"}},
        // Anything else of the game: a badge with the name's initial.
        {.family = F::Generic, .roots = kRoots},
    });
    return rules;
}

// The test asks whether there are rules, not whose they are, so a list set earlier by other code
// also keeps this one out.
void RegisterArtPaths() {
    // Rules once given stay, so the drawn sprites stay cached through a scene reload.
    if (rt::Art::pathRules().empty()) rt::Art::setPathRules(ArtPathRules());
}

}  // namespace game
