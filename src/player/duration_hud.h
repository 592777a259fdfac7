// The timed buffs' HUD, built in code below "Canvas"/"NormalPanel" (DurationSystem finds it in
// its awake):
//   DurationPanel/<kind name>        one timer per buff kind, hidden until its buff runs, laid out
//                                    in a row from the left under the health bars, each with a
//                                    label "Text" (the remaining time); "PetShield" also has the
//                                    filled image "Gauge" along its lower edge, "Bloodlust" the
//                                    label "StackText" (its stacks) at its upper right
//   BuffInfoBox                      the info box (hidden) with the labels "TitleTx" and
//                                    "ContentsTx", shown under the timer the pointer is on
// Objects that exist already are reused.
#pragma once

namespace rt {
class GameObject;
}

namespace game {

void BuildDurationHud(rt::GameObject& canvas);

}  // namespace game
