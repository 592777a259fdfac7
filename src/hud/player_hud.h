// The player's part of the play-time HUD below "Canvas"/"NormalPanel": the level, the health
// bars (red with the trailing orange bar), the mana bar, gold and Zirl in the top bar, and the
// experience bar with its percentage box. Laid out for a landscape phone screen on a 1920x1080
// reference.
//
// Widget names (paths from "Canvas"), as PlayerInfo finds them:
//   NormalPanel/UserInfo/Level/Text
//   NormalPanel/UserInfo/Slider_Orange, Slider_Red (+ /Tx), Slider_Blue (+ /Tx)
//   NormalPanel/TopBar/Status_All/StatusGold/Text, StatusZirl/Text
//   NormalPanel/ExpFill (its horizontal scale is the fill), NormalPanel/ExpBox/Text
#pragma once

namespace rt {
class GameObject;
}

namespace game {

// Creates the player's HUD widgets below `canvas` (objects that exist already are reused) and
// makes `canvas` an overlay canvas scaled for the reference resolution when it is not one yet.
// Call before the "Player" host's components are created: PlayerInfo finds the widgets then.
void BuildPlayerHud(rt::GameObject& canvas);

}  // namespace game
