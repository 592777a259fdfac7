// The templates of a floor's furnishing, in code:
// - "Prefabs/System/" + door name + style (0 to 8), for every name of
//   DungeonGenerationSystem::DoorName: a door frame standing against the wall of its side (the
//   picture of its own path, in the wall, facing into the room) with the children
//   - "FloorPortal": PortalObjectScript with a trigger box of 2.5 x 2.5 units (disabled until the
//     portal opens), standing in the room 2.2 units from the door, with "OnEffect" (a glowing
//     swirl with rising sparks), "OffEffect" (a dim ring with its closing light under
//     Light2dOnOff) and "ClearEffect" (a burst of sparks
//     that plays each time it is shown), all three hidden;
//   - "Curtain0", "Curtain1": drapes on either side of the frame.
// - "Prefabs/System/SkullLightObject" + style (0 to 8): a skull brazier, unlit, with the child
//   "FireEffect" (hidden until lit: a flame of particles, not playing, and its glow "Light 2D")
//   and its flickering light (Light2dTwinkle, the point light on the child "Light", out).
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
// - "Prefabs/System/QuestNPC" (type 2, the quest panel; marks "Question" and "Exclamation"),
//   "Prefabs/System/DarkShopNPC" (type 4, the dark shop; "Speech"), "Prefabs/System/StorageBoxNPC"
//   (type 5, the storage panel) and "Prefabs/System/GoddessNPC" (type 6, the goddess panel;
//   "Exclamation"); "Prefabs/System/KnightNPC": a guard standing at its post, with no talk area.
// - "Prefabs/System/RedMagicCircle", "BlueMagicCircle", "YellowMagicCircle": a circle drawn on
//   the floor under everyone, healing health (red, yellow) or mana (blue) (MagicCircleHeal types
//   0 and 1) within kMagicCircleHealRadius.
// - "Prefabs/System/QuickHomePortal" + slot (0 to 4): a quick portal (QuickPortalObjectScript on
//   a trigger circle) with its arrival burst "OnEffect".
// - "Prefabs/System/SlimeDungeonPortal", "Prefabs/System/OtherWayPortal": side portals built like
//   a door's floor portal.
// - The torches ("TorchObj0".."TorchObj4", the difficulty torches and the other worlds' torches,
//   see TorchTemplateNames): the mounts "Top" (a bracket under the wall's top) and "Right" (a
//   bracket on a side wall, drawn for the right wall), both hidden, and "FireEffect" (a flame of
//   particles, not playing, rising by default) with its light "Light 2D" (a point light in the
//   flame's colour under Light2dOnOff).
#pragma once

#include <string>
#include <vector>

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
inline constexpr const char* kQuestionMark = "Question";
inline constexpr const char* kQuestionArt = "Images/NpcMark/Question";
inline constexpr const char* kQuestNpcPath = "Prefabs/System/QuestNPC";
inline constexpr const char* kDarkShopNpcPath = "Prefabs/System/DarkShopNPC";
inline constexpr const char* kStorageBoxNpcPath = "Prefabs/System/StorageBoxNPC";
inline constexpr const char* kGoddessNpcPath = "Prefabs/System/GoddessNPC";
inline constexpr const char* kKnightNpcPath = "Prefabs/System/KnightNPC";
inline constexpr const char* kRedMagicCirclePath = "Prefabs/System/RedMagicCircle";
inline constexpr const char* kBlueMagicCirclePath = "Prefabs/System/BlueMagicCircle";
inline constexpr const char* kYellowMagicCirclePath = "Prefabs/System/YellowMagicCircle";
inline constexpr float kMagicCircleHealRadius = 1.8f;
inline constexpr const char* kTorchTopMount = "Top";
inline constexpr const char* kTorchSideMount = "Right";

// "Prefabs/System/QuickHomePortal" + slot.
std::string QuickHomePortalPath(int slot);
// Every torch template's name (below "Prefabs/System/").
const std::vector<std::string>& TorchTemplateNames();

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
