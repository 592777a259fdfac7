// The room map's widgets in the play-time HUD, all of them built here: below
// "Canvas"/"NormalPanel", at the top right under the currencies,
//   MapTitle/Text   the floor's name
//   MapInfo         the icon grid (a grid layout of 240 x 240 units, filled row by row from its
//                   upper left corner) on an opaque dark plate, hidden until a floor of more than
//                   one room is shown
//   MinimapPanel/MinimapOpenWorld   the open-world minimap (a raw image with MinimapOpenWorld)
//                   in the same place, on the same plate, shown only in other worlds
// and the room icon template "Prefabs/UI/RoomIconUI": an image (the door shape, tinted by the
// room's state) with the child image "PlusIcon" (the room's mark, hidden until set).
#pragma once

namespace rt {
class GameObject;
}

namespace game {

// Creates the room map's widgets below `canvas` (objects that exist already are reused). Call
// after BuildPlayerHud and before the "GameManager" components are created: MapCheckManager
// finds the widgets in its awake.
void BuildRoomMapHud(rt::GameObject& canvas);

// Registers the room icon template.
void RegisterRoomIconTemplate();

}  // namespace game
