// The templates of dropped items and their rarity glows, in code:
// - "Prefabs/DropItem": an object tagged "Item" with a trigger circle of radius 0.35, the drop
//   animation (DropItemInfo::DropController), DropItemInfo, and the child "Pivot" (scale 0.6)
//   holding "Img" (the item's picture) and "Shadow" (the same picture, dark, flattened and a
//   little lower). Both pictures draw on the sorting layer "Object", the shadow under the picture.
// - the glows "Prefabs/ItemNormal", "Prefabs/ItemRare", "Prefabs/ItemEpicPurple",
//   "Prefabs/ItemEpicOrange", "Prefabs/ItemEpicRed": the picture of the template's own path, a
//   flat light in the rarity's colour lying on the floor, drawn on "Object" under every item
//   picture, with an EnableObjectChecker that lets the glow go once its item has gone.
#pragma once

namespace game {

inline constexpr const char* kDropItemTemplate = "Prefabs/DropItem";
inline constexpr const char* kItemNormalTemplate = "Prefabs/ItemNormal";
inline constexpr const char* kItemRareTemplate = "Prefabs/ItemRare";
inline constexpr const char* kItemEpicPurpleTemplate = "Prefabs/ItemEpicPurple";
inline constexpr const char* kItemEpicOrangeTemplate = "Prefabs/ItemEpicOrange";
inline constexpr const char* kItemEpicRedTemplate = "Prefabs/ItemEpicRed";

// The sorting orders on "Object": glow, shadow, picture.
inline constexpr int kDropGlowOrder = -2;
inline constexpr int kDropShadowOrder = -1;
inline constexpr int kDropPictureOrder = 0;

// Registers the drop and glow templates (safe to call again).
void RegisterDropItemTemplates();

}  // namespace game
