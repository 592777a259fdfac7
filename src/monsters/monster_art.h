// How monsters look in the placeholder art: the tower and kind coded in a monster's name
// ("TowerMon0305" is tower 3, kind 5), the body each kind gets and the colour of each tower. The
// runtime gets them as the readers of the monster path rules (game/art_paths.cpp). The tower
// bosses ("TowerBoss0302") get bodies no tower monster has: a knight, a mage or a shade for the
// two middle bosses by the behaviour the boss table gives them, a dragon for the lord, in a deeper shade of their tower's colour (the boss
// painter draws them twice a monster's size, crowned); their skill's wave and aura are drawn
// here too.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/art/art_paths.h"

namespace game {

// Tower number and kind from "TowerMon0305"-style names (at least four trailing digits: the last
// two are the kind, the others the tower); otherwise from the name's hash.
void MonsterNumbers(std::string_view name, int& tower, int& kind);
// The body and colour of a monster picture from its name.
void ReadMonsterLook(std::string_view path, std::string_view name, rt::ArtLook& look);
// The body and colour of a tower boss picture ("TowerBoss" + tower + kind).
void ReadTowerBossLook(std::string_view path, std::string_view name, rt::ArtLook& look);
// The pictures of the tower bosses' skill: the push wave "Prefabs/EnemyPushAttack" (a ground
// ring, drawn across its direction of travel) and the skill aura "Images/Effects/BossSkillAura"
// (a soft glow), the special monsters' projectiles, shield and shock line, and the caster
// bosses' hazards (the red warning circle, the dark spikes, the green laser, the floor explosion)
// and fireballs, the signature bosses' images, missiles, sword, burning spike and ice blade, and
// the dark lord's projectiles (the runes and the shield sources are crystals by name). They go
// before the game's general effect rules.
std::vector<rt::ArtPathRule> BossSkillArtRules();

}  // namespace game
