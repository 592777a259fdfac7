// The slime dungeon's templates, in code (RegisterSlimeDungeonTemplates):
// - "Prefabs/System/SlimeDungeon/SlimeRegenManager": the run host, with SlimeMonsterRegenSystem
//   and SlimeDungeonResultUI.
// - "Prefabs/System/SlimeDungeon/Plus1sec", "Plus3sec", "Plus5sec", "Plus7sec": the time
//   pick-ups (PlusSecondItem with its seconds, tagged "PlusTime", a kinematic body with a
//   trigger circle, the picture, the children "Base" and "Hit" (particles) and "Light" (a glow).
// - "Prefabs/System/SlimeDungeon/SlimeWorld" + k + "_" + n (k 00 to 04, n 00 to 12): a floor
//   piece of 16 x 16 units under everything, its picture by the world pair k.
// - "Prefabs/System/SlimeDungeon/SlimeWorld" + k + "Obj_" + kind (kind 0 to 2): the scattered
//   decorations (jelly crystals and mounds), nothing solid.
#pragma once

#include <string>

namespace game {

inline constexpr int kSlimeWorldPairs = 5;
inline constexpr int kSlimeFloorPieceKinds = 13;
inline constexpr int kSlimeDecorationKinds = 3;
inline constexpr float kSlimeFloorPieceSize = 16.0f;

// "Prefabs/System/SlimeDungeon/SlimeWorld" + k + "_" + n, two digits each.
std::string SlimeFloorPiecePath(int pair, int piece);
// "Prefabs/System/SlimeDungeon/SlimeWorld" + k (two digits) + "Obj_" + kind.
std::string SlimeDecorationPath(int pair, int kind);
// Registers every template above (safe to call again).
void RegisterSlimeDungeonTemplates();

}  // namespace game
