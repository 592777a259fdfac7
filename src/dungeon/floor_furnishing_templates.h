// The templates of a floor's furnishing, in code:
// - "Prefabs/System/" + door name + style (0 to 8), for every name of
//   DungeonGenerationSystem::DoorName: a door frame standing against the wall of its side (the
//   picture of its own path, in the wall, facing into the room) with the children
//   - "FloorPortal": PortalObjectScript with a trigger box of 2.5 x 2.5 units (disabled until the
//     portal opens), standing in the room 2.2 units from the door, with "OnEffect" (a glowing
//     swirl with rising sparks), "OffEffect" (a dim ring) and "ClearEffect" (a burst of sparks
//     that plays each time it is shown), all three hidden;
//   - "Curtain0", "Curtain1": drapes on either side of the frame.
// - "Prefabs/System/SkullLightObject" + style (0 to 8): a skull brazier, unlit, with the child
//   "FireEffect" (hidden until lit: a flame of particles, not playing, and its glow "Light 2D").
// Everything is drawn on the monsters' sorting layer "Character" below every character (orders
// -20 to -14), and nothing of it is solid: the player walks past a door.
//
// The town's NPCs (RegisterTownNpcTemplates):
// - "Prefabs/System/BlacksmithNPC": the blacksmith ("Img", drawn at the characters' order 0,
//   1.6 units tall), standing on its position, with NpcConversation of type 3 on a trigger circle
//   of kTownNpcTalkRadius around its body (the upgrade panel's talk area; not solid, so nobody
//   is stopped by it) and the mark "Exclamation" (a gold "!" card over its head, hidden).
// - "Prefabs/System/ShopNPC": the stage merchant, built the same way with NpcConversation of
//   type 1 (the stage shop) and the mark "Speech" (a speech bubble over its head, hidden).
#pragma once

#include <string>

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

inline constexpr const char* kSystemPrefabRoot = "Prefabs/System/";
inline constexpr const char* kSkullLightPrefix = "Prefabs/System/SkullLightObject";
inline constexpr const char* kFloorPortalChild = "FloorPortal";
inline constexpr const char* kFireEffectChild = "FireEffect";
inline constexpr const char* kFireLightChild = "Light 2D";
inline constexpr int kFurnishingStyles = 9;
inline constexpr const char* kBlacksmithNpcPath = "Prefabs/System/BlacksmithNPC";
inline constexpr const char* kExclamationMark = "Exclamation";
inline constexpr const char* kExclamationArt = "Images/NpcMark/Exclamation";
inline constexpr float kTownNpcTalkRadius = 1.6f;
inline constexpr const char* kShopNpcPath = "Prefabs/System/ShopNPC";
inline constexpr const char* kSpeechMark = "Speech";
inline constexpr const char* kSpeechArt = "Images/NpcMark/Speech";

// "Prefabs/System/SkullLightObject" + style.
std::string SkullLightTemplatePath(int style);
// Makes `portal` a floor portal like a door's "FloorPortal": the closed trigger box, the three
// effect children and its PortalObjectScript (the portal that an other-world item opens is one).
void BuildPortalParts(rt::GameObject& portal);
// Registers every door and skull brazier template (safe to call again).
void RegisterFurnishingTemplates();
// Registers the town NPCs' templates (safe to call again).
void RegisterTownNpcTemplates();

}  // namespace game
