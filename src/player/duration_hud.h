// The timed buffs' HUD, built in code below "Canvas"/"NormalPanel" (DurationSystem finds it in
// its awake):
//   DurationPanel/<kind name>        one timer per buff kind, hidden until its buff runs, laid out
//                                    in a row from the left under the health bars, showing the
//                                    kind's icon (BuffIconPath) with a label "Text" (the remaining
//                                    time) along its lower edge; "PetShield" also has the
//                                    filled image "Gauge" along its lower edge, "Bloodlust" the
//                                    label "StackText" (its stacks) at its upper right
//   BuffInfoBox                      the info box (hidden) with the labels "TitleTx" and
//                                    "ContentsTx", shown under the timer the pointer is on
// Objects that exist already are reused.
#pragma once

#include <string>
#include <vector>

#include "platform/render/art/art_paths.h"

namespace rt {
class GameObject;
}

namespace game {

void BuildDurationHud(rt::GameObject& canvas);

// The picture of a buff kind's timer: "Images/UI/Buff/" and the kind's name (DurationSystem's
// TypeName); "" for a value outside the kinds.
std::string BuffIconPath(int type);
// The path rules of those pictures: each kind its own mark and colour (potions in their
// potion's colour, the pets' buffs by element or pet, the rest by what they do).
std::vector<rt::ArtPathRule> BuffIconRules();

}  // namespace game
