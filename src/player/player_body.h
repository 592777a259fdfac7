// The player's body in the scene: the character model templates, the physics body and colliders
// of "Player", its hit box and monster radar, the movement reader and a camera that follows the
// player.
//
// The model templates ("Prefabs/CharacterModel/" + model name, one per model of the controller's
// table) each hold:
//   "Center"  the body's sprite (the player placeholder, sorting layer "Character")
//   "Weapon"/"CenterW" with "Img" (the weapon's sprite), "AttackBox" (the weapon's trigger box
//             with its PlayerAttack, off outside a swing's hit window, and its "Slash" look),
//             "DanceAttackBox" (the lightning dance's box) and "Trail" (the swing trail)
//   an Animator with the states "Idle", "Run", "DashAvoid", "Attack", "Attack2", "Attack4" and
//   "Attack5" defined in code.
#pragma once

#include <memory>

namespace rt {
class AnimatorController;
class Camera2D;
class GameObject;
class Scene;
}  // namespace rt

namespace game {

// Registers the character model templates (again on every call; the templates are the same).
void RegisterCharacterModels();
// The state machine every model shares.
std::shared_ptr<const rt::AnimatorController> CharacterModelController();

// Gives "Player" its body: a dynamic Rigidbody2D (mass 2, linear damping 32, no rotation) with a
// solid CircleCollider2D, the child "HitBox" (trigger tagged "PlayerHitBox"), the child
// "MonsterRadar" (PlayerRadar on a trigger circle of radius 7.5), the child "ItemRadar" (the
// pick-up radar on a trigger circle of radius 1.5), the aim arrow "Arrow" and the
// MoveInputReader; registers the model templates. Call before the CharController and PlayerInfo
// components are attached to the player (they find all of these when they are created).
void BuildPlayerBody(rt::Scene& scene, rt::GameObject& player);

// Makes the main camera follow the player with smoothing: the scene's main camera when there is
// one (an object tagged "MainCamera" with a Camera2D), else a new "Main Camera".
rt::Camera2D* BuildFollowCamera(rt::Scene& scene, rt::GameObject& player);

}  // namespace game
