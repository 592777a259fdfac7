/*
 * Turns the name of a monster or tower boss into a body shape and a colour, and lists the fixed
 * looks of the skill effects. Both look readers first split the name into a tower and a kind
 * number; the tower picks the hue and the kind picks a body where nothing more specific applies.
 * Words in an ordinary monster's name go before its numbers, and a tower caster's robe goes before
 * both. Nothing is stored between calls, so the same name gives the same look each time. The
 * effect rules are a separate table that does not use the name parsing.
 */
#include "monsters/monster_art.h"

#include <cstdint>

#include "monsters/monster_templates.h"
#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"

namespace game {

namespace {

using rt::ArtShape;
using rt::art::anyCi;

// A body named in the monster's name, else one of eight by kind.
ArtShape MonsterShapeFor(std::string_view name, int kind) {
    // The Christmas boss is a big snowman of a golem.
    if (anyCi(name, {"christmasboss"})) return ArtShape::Golem;
    // The stone world's boss is a golem of stone.
    if (anyCi(name, {"otherboss06"})) return ArtShape::Golem;
    // From here down the first matching line wins, so the order ranks the words when a name
    // carries several. "skeletonknight" becomes a Knight because the sword line stands above the
    // bone line, and "crystalgolem" becomes a Crystal. Moving a line changes the body of such
    // mixed names.
    if (anyCi(name, {"slime", "jelly"})) return ArtShape::Slime;
    if (anyCi(name, {"statue"})) return ArtShape::Statue;
    if (anyCi(name, {"chest"})) return ArtShape::Chest;
    if (anyCi(name, {"crystal", "rune"})) return ArtShape::Crystal;
    if (anyCi(name, {"dragon"})) return ArtShape::Dragon;
    // Stands above the sword and bone lines, so a name such as "skeletonmage" gets the robe and
    // not the bones.
    if (anyCi(name, {"shooter", "warlock", "mage", "witch", "wizard"})) return ArtShape::Mage;
    if (anyCi(name, {"swordman", "knight", "sword"})) return ArtShape::Knight;
    if (anyCi(name, {"skull", "skeleton", "bone"})) return ArtShape::Skeleton;
    if (anyCi(name, {"bat"})) return ArtShape::Bat;
    if (anyCi(name, {"ghost", "spirit"})) return ArtShape::Ghost;
    if (anyCi(name, {"spider"})) return ArtShape::Spider;
    // The general golem word comes late; the two bosses at the top need their own lines because
    // their names do not contain it and would otherwise fall through to the cycle by kind.
    if (anyCi(name, {"golem"})) return ArtShape::Golem;
    if (anyCi(name, {"eye"})) return ArtShape::Eye;
    // Reached only when no word matched. Goblin has no word line above, so this table is the one
    // way to that body here. Reordering the entries gives every unnamed monster another body.
    static constexpr ArtShape kCycle[] = {ArtShape::Slime, ArtShape::Bat,   ArtShape::Skeleton, ArtShape::Golem,
                                          ArtShape::Ghost, ArtShape::Spider, ArtShape::Goblin,  ArtShape::Eye};
    // The 8 must equal the number of entries in kCycle. Kind 11 gives 11 % 8 = 3, a Golem. The
    // cast to unsigned keeps the index within 0 to 7 even for a negative kind, where a signed
    // remainder could be negative.
    return kCycle[static_cast<unsigned>(kind) % 8u];
}

// Neighbouring towers lie 47 apart in hue, far enough to tell them apart: tower 0 gets 100, tower
// 1 gets 147. From tower 6 on the number exceeds a full turn (100 + 6 * 47 = 382), so this counts
// on hsv accepting hues above 360.
rt::Color TowerColor(int tower) { return rt::art::hsv(100.0f + tower * 47.0f, 0.65f, 0.85f); }

}  // namespace

// Splits a name into tower and kind by the digits at its end, and falls back on a hash for
// whatever the digits do not supply. Each branch sets both results, so the values the caller
// passes in do not matter.
void MonsterNumbers(std::string_view name, int& tower, int& kind) {
    using rt::art::toInt;
    const std::string_view digits = rt::art::trailingDigits(name);
    // Taken over the whole name, digits included, so two names that differ only in a short number
    // can land on different towers and thus different colours. The hash depends on nothing but the
    // characters, which keeps a monster's look the same from run to run.
    const std::uint32_t h = rt::art::fnv1a(name);
    if (digits.size() >= 4) {
        // The last two digits are the kind and all digits before them the tower: "1214" is tower
        // 12, kind 14, and "10512" is tower 105, kind 12. Four digits are the least that leave two
        // for each part.
        tower = toInt(digits.substr(0, digits.size() - 2), 0);
        kind = toInt(digits.substr(digits.size() - 2), 0);
    } else if (!digits.empty()) {
        // One to three digits are too few to hold a tower, so they are all read as the kind and
        // the tower comes from the hash, 0 to 12. "slime7" has kind 7.
        tower = static_cast<int>(h % 13);
        kind = toInt(digits, 0);
    } else {
        // Without digits both numbers come from the hash. The kind uses the bits above the lowest
        // eight, so that it does not simply follow the tower, and its range 0 to 7 covers the
        // eight bodies of the cycle. A hash of 2565 gives tower 2565 % 13 = 4 and kind (2565 >> 8)
        // % 8 = 10 % 8 = 2.
        tower = static_cast<int>(h % 13);
        kind = static_cast<int>((h >> 8) % 8);
    }
}

// Sets only the shape and colour of look and leaves its other fields as the caller had them. The
// first argument is not used; the name alone decides.
void ReadMonsterLook(std::string_view, std::string_view name, rt::ArtLook& look) {
    int tower = 0, kind = 0;
    MonsterNumbers(name, tower, kind);
    // Must come before the caster check below, which replaces this shape; the other way round the
    // robe would be lost.
    look.shape = MonsterShapeFor(name, kind);
    // The casters of the towers' ordinary kinds wear robes.
    if (anyCi(name, {"towermon"}) && kind < kNormalMonsterKinds) {
        // Asked only for kinds below kNormalMonsterKinds. The behaviour comes from the same tower
        // and kind that were read from the name, so the look follows how the monster fights; other
        // behaviours keep the shape chosen above.
        const OrdinaryBehaviour b = OrdinaryBehaviourOf(tower, kind);
        if (b == OrdinaryBehaviour::Wizard || b == OrdinaryBehaviour::IceWizard || b == OrdinaryBehaviour::BigWizard)
            look.shape = ArtShape::Mage;
    }
    rt::Color col = TowerColor(tower);
    // Unlike the body words, here the last match wins, since each line overwrites the one before.
    // A name with both "dark" and "purple" ends with the purple of the last line, and a name with
    // none of the words keeps its tower's colour.
    if (anyCi(name, {"christmas"})) col = {0.9f, 0.2f, 0.2f, 1};
    if (anyCi(name, {"dark", "demon"})) col = {0.5f, 0.2f, 0.6f, 1};
    if (anyCi(name, {"purple"})) col = {0.62f, 0.3f, 0.9f, 1};
    look.colour = col;
}

// Like the reader above it sets only shape and colour, but the words in the name play no part: the
// numbers alone decide, and the colour is always the tower's.
void ReadTowerBossLook(std::string_view, std::string_view name, rt::ArtLook& look) {
    int tower = 0, kind = 0;
    MonsterNumbers(name, tower, kind);
    static constexpr ArtShape kBossShapes[] = {ArtShape::Knight, ArtShape::Mage, ArtShape::Dragon};
    // This choice lasts only for kinds from kTowerBossKinds - 1 upward; the block below replaces
    // it for every lower one. At or past that bound, kind 5 would give 5 % 3 = 2, a Dragon. The 3
    // must match the length of the table.
    look.shape = kBossShapes[static_cast<unsigned>(kind) % 3u];
    // The gatekeepers wear what they fight with: a robe for the casters, a shade for the dark
    // woman, armour for the heavy armor boss.
    if (kind < kTowerBossKinds - 1) {
        // The caster test comes first, so a boss for which both tests hold wears the robe. Knight
        // is the fallback for every remaining gatekeeper.
        if (TowerBossIsCaster(tower, kind)) look.shape = ArtShape::Mage;
        else if (TowerBossIsDarkWoman(tower, kind)) look.shape = ArtShape::Ghost;
        else look.shape = ArtShape::Knight;
    }
    // The same hue formula as TowerColor with more saturation and less brightness, so a boss
    // matches its tower's monsters yet stands out from them. Change the two formulas together or
    // the hues drift apart.
    look.colour = rt::art::hsv(100.0f + tower * 47.0f, 0.85f, 0.7f);
}

// Builds the table anew on each call and hands it to the caller. A rule ties one or more paths to
// an art family; paths in one rule share its look, and a rule without a look keeps the default
// one. Only the Monster rules name a shape, and their alpha is below 1 because they draw
// illusions. Some paths begin with another rule's whole path, as EnemyMagicMissileUp does with
// EnemyMagicMissile, yet have their own colour. The initializers must keep the order family,
// paths, look, and within a look colour before shape, as the language demands declaration order.
std::vector<rt::ArtPathRule> BossSkillArtRules() {
    return {
        {.family = rt::ArtFamily::GroundEffect, .paths = {"Prefabs/EnemyPushAttack"}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/BossSkillAura"}},
        // The special monsters' projectiles.
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/EnemyMagicMissile"}, .look = {.colour = rt::Color{0.75f, 0.35f, 1.0f, 1}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/EnemyMagicMissileUp"}, .look = {.colour = rt::Color{1.0f, 0.3f, 0.6f, 1}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/BounceBall"}, .look = {.colour = rt::Color{0.45f, 1.0f, 0.4f, 1}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Prefabs/IceDragonBreath"}},
        {.family = rt::ArtFamily::Monster, .paths = {"Prefabs/IllusionAttack"},
         .look = {.colour = rt::Color{0.6f, 0.5f, 1.0f, 0.55f}, .shape = rt::ArtShape::Ghost}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/MissileEndGlow", "Images/Effects/TeleportCastingGlow"}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/MonsterCasting"}},
        // The shield goblin's shield, the shock line (a yellow warning, then the lightning
        // strike) and the rolling snowball.
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/GoblinShield"},
         .look = {.colour = rt::Color{0.5f, 0.8f, 1.0f, 0.75f}}},
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/ShockGroundWarn"},
         .look = {.colour = rt::Color{1.0f, 0.9f, 0.3f, 0.8f}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Prefabs/ShockGround"}, .look = {.colour = rt::Color{1.0f, 0.95f, 0.35f, 1}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/SnowBall"}, .look = {.colour = rt::Color{0.92f, 0.97f, 1.0f, 1}}},
        // The caster bosses' hazards (a red warning circle, then the strike) and fireballs.
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/RedHazardMagicCircle"}},
        {.family = rt::ArtFamily::GroundEffect, .paths = {"Images/Effects/DarkSpikeGround"}},
        {.family = rt::ArtFamily::Burst, .paths = {"Prefabs/EnemyGreenLazer"}, .look = {.colour = rt::Color{0.4f, 1.0f, 0.45f, 1}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Prefabs/EnemyExplosionFloor"}, .look = {.colour = rt::Color{1.0f, 0.45f, 0.1f, 1}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/EnemyFireBall"}, .look = {.colour = rt::Color{1.0f, 0.5f, 0.12f, 1}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/EnemyWarlockBall"}, .look = {.colour = rt::Color{0.85f, 0.25f, 0.55f, 1}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/EnemyBlueFireBall"}, .look = {.colour = rt::Color{0.4f, 0.65f, 1.0f, 1}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Images/Effects/FireBallBurst"}, .look = {.colour = rt::Color{1.0f, 0.6f, 0.2f, 0.85f}}},
        // The signature bosses' projectiles: the angel's images and falling missiles, the ghost
        // warrior's sword, the green hammer's stab and burning ground, the skeleton knight's ice.
        {.family = rt::ArtFamily::Monster, .paths = {"Prefabs/EnemyIlusionAngelOfDeath"},
         .look = {.colour = rt::Color{0.75f, 0.55f, 1.0f, 0.6f}, .shape = rt::ArtShape::Ghost}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/EnemyMagicMissileWithDirec"}, .look = {.colour = rt::Color{0.9f, 0.45f, 1.0f, 1}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Prefabs/EnemyExcalibur"}, .look = {.colour = rt::Color{0.7f, 0.95f, 1.0f, 0.9f}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Images/Effects/GreenSpikeStab"}, .look = {.colour = rt::Color{0.45f, 1.0f, 0.35f, 1}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/BurningGround"}, .look = {.colour = rt::Color{1.0f, 0.45f, 0.1f, 0.8f}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Images/Effects/IceSlashBlade"}, .look = {.colour = rt::Color{0.55f, 0.85f, 1.0f, 0.95f}}},
        // The dark lord's projectiles: dark balls, the whirl ball with its orb, the spear and the
        // falling arrow, each with its end burst.
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/DarkLordBullet"}, .look = {.colour = rt::Color{0.55f, 0.2f, 0.75f, 1}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/DarkLordWhirlBall"}, .look = {.colour = rt::Color{0.35f, 0.1f, 0.55f, 0.8f}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/DarkLordWhirlOrb", "Images/Effects/DarkLordSpearGlow"},
         .look = {.colour = rt::Color{0.75f, 0.45f, 1.0f, 0.8f}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Prefabs/DarkLordSpear"}, .look = {.colour = rt::Color{0.6f, 0.25f, 0.9f, 1}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Prefabs/DarkLordArrow"}, .look = {.colour = rt::Color{0.85f, 0.3f, 0.6f, 1}}},
        // The dark lord's own look: its shock rings and rune summons, horns, wings, the kneel's
        // shadow, its closed eyes and the dodge's flash.
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/DarkLordShockRing", "Prefabs/RuneSummonEffect"},
         .look = {.colour = rt::Color{0.6f, 0.2f, 0.95f, 0.7f}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Images/Effects/DarkLordHorn"}, .look = {.colour = rt::Color{0.85f, 0.1f, 0.2f, 1}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/DarkLordWing"}, .look = {.colour = rt::Color{0.25f, 0.05f, 0.35f, 0.9f}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/DarkLordKneel", "Images/Effects/DarkLordCloseEyes"},
         .look = {.colour = rt::Color{0.1f, 0.05f, 0.15f, 0.8f}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Images/Effects/DarkLordDodge"}, .look = {.colour = rt::Color{0.7f, 0.35f, 1.0f, 0.85f}}},
        {.family = rt::ArtFamily::Burst,
         .paths = {"Images/Effects/DarkLordBulletEnd", "Images/Effects/DarkLordSpearEnd", "Images/Effects/DarkLordArrowEnd"},
         .look = {.colour = rt::Color{0.7f, 0.35f, 1.0f, 0.85f}}},
        // The dark dragon (its body is a crowned dragon by its name): the summon flash, the shout's wall, the quake's ring, the
        // swords with their warning marks and bursts, the glow lights and the seal icons.
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Prefabs/DragonDunSummonEffect"}, .look = {.colour = rt::Color{0.7f, 0.25f, 1.0f, 0.8f}}},
        {.family = rt::ArtFamily::GroundEffect, .paths = {"Images/Effects/DarkDragonShout"}, .look = {.colour = rt::Color{0.8f, 0.5f, 1.0f, 0.45f}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Images/Effects/DarkDragonShoutMouth", "Images/Effects/DarkDragonHowl"},
         .look = {.colour = rt::Color{0.85f, 0.55f, 1.0f, 0.8f}}},
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/DragonQuakeRing"}, .look = {.colour = rt::Color{0.85f, 0.45f, 0.2f, 0.55f}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Images/Effects/DragonSword", "Images/Effects/DragonSwordHalf", "Images/Effects/DragonBigSword",
                                                  "Images/Effects/DragonBigSwordImpact", "Images/Effects/DragonBigSwordHalf"},
         .look = {.colour = rt::Color{0.78f, 0.82f, 0.95f, 1}}},
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/DragonSwordMark"}, .look = {.colour = rt::Color{1.0f, 0.2f, 0.25f, 0.6f}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Images/Effects/DragonSwordBurst", "Images/Effects/DragonCrystalBreak"},
         .look = {.colour = rt::Color{0.8f, 0.45f, 1.0f, 0.9f}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/DragonGlow"}, .look = {.colour = rt::Color{1.0f, 0.4f, 0.9f, 0.85f}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/DragonSealSkill"}, .look = {.colour = rt::Color{0.3f, 0.6f, 1.0f, 0.95f}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/DragonSealPotion"}, .look = {.colour = rt::Color{1.0f, 0.3f, 0.35f, 0.95f}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/DragonSealAll"}, .look = {.colour = rt::Color{1.0f, 0.85f, 0.2f, 0.95f}}},
        // The shield-gated bosses' projectiles: fire swords with their aim lines, ice waves and
        // the snow field, lightning bolts and the storm's range, red orbs and their bursts, the
        // purple shock.
        {.family = rt::ArtFamily::Beam, .paths = {"Prefabs/EnemyFireSword"}, .look = {.colour = rt::Color{1.0f, 0.45f, 0.1f, 1}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Images/Effects/FireSwordTargetLine"}, .look = {.colour = rt::Color{1.0f, 0.2f, 0.15f, 0.55f}}},
        {.family = rt::ArtFamily::GroundEffect, .paths = {"Prefabs/EnemyIceGeomgi"}, .look = {.colour = rt::Color{0.55f, 0.85f, 1.0f, 0.9f}}},
        {.family = rt::ArtFamily::GroundEffect, .paths = {"Prefabs/EnemyStatueGeomgi"}, .look = {.colour = rt::Color{0.7f, 0.4f, 1.0f, 0.9f}}},
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Prefabs/EnemySnowField"}, .look = {.colour = rt::Color{0.85f, 0.95f, 1.0f, 0.6f}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Prefabs/EnemyLightning"}, .look = {.colour = rt::Color{1.0f, 0.95f, 0.35f, 1}}},
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/LightningSkillRange"}, .look = {.colour = rt::Color{1.0f, 0.9f, 0.3f, 0.35f}}},
        {.family = rt::ArtFamily::Ball, .paths = {"Prefabs/EnemyRedFallower"}, .look = {.colour = rt::Color{0.95f, 0.1f, 0.15f, 1}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Prefabs/EnemyRedExplosion"}, .look = {.colour = rt::Color{1.0f, 0.2f, 0.2f, 0.9f}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Prefabs/EnemyPurpleShake"}, .look = {.colour = rt::Color{0.65f, 0.3f, 0.95f, 0.8f}}},
        // The guide of death's portals and their beams, the reapers' heal glow.
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/PortalLazerGate"}, .look = {.colour = rt::Color{0.6f, 0.2f, 0.95f, 0.9f}}},
        {.family = rt::ArtFamily::Beam, .paths = {"Images/Effects/PortalLazerBeam"}, .look = {.colour = rt::Color{1.0f, 0.25f, 0.4f, 1}}},
        {.family = rt::ArtFamily::SoftDot, .paths = {"Images/Effects/BossHealGlow"}, .look = {.colour = rt::Color{0.45f, 1.0f, 0.5f, 0.85f}}},
        // The stone devil's pale illusion soldiers, their weapons and slashes, the summon circle.
        {.family = rt::ArtFamily::Monster, .paths = {"Prefabs/EnemyIllusionSwordMan", "Prefabs/EnemyIllusionSpearMan"},
         .look = {.colour = rt::Color{0.75f, 0.8f, 0.95f, 0.7f}, .shape = rt::ArtShape::Knight}},
        {.family = rt::ArtFamily::Monster, .paths = {"Prefabs/EnemyIllusionWizard"},
         .look = {.colour = rt::Color{0.6f, 0.65f, 1.0f, 0.7f}, .shape = rt::ArtShape::Mage}},
        {.family = rt::ArtFamily::Beam, .paths = {"Images/Effects/IllusionWeapon"}, .look = {.colour = rt::Color{0.85f, 0.9f, 1.0f, 0.9f}}},
        {.family = rt::ArtFamily::Burst, .paths = {"Images/Effects/IllusionSlash"}, .look = {.colour = rt::Color{0.8f, 0.85f, 1.0f, 0.6f}}},
        {.family = rt::ArtFamily::MagicCircle, .paths = {"Images/Effects/StoneSummonCircle"}, .look = {.colour = rt::Color{0.75f, 0.7f, 0.6f, 0.8f}}},
    };
}

}  // namespace game
