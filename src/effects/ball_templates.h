// The templates of the flying pick-ups, registered in code: "Prefabs/GoldBall" and
// "Prefabs/ZirlBall" (BallItem of type 0 and 1), "Prefabs/HealBall" (HealBall restoring health)
// and "Prefabs/BossDropHpHealBall" (DemonRealmLifeOrb). Each is stored active with a dynamic
// Rigidbody2D, a trigger CircleCollider2D and the child "BeAttackedEffect" (the pick-up burst,
// stored inactive); the currency balls also carry the child "BaseEffect", a particle glow.
#pragma once

namespace game {

// Registers the templates that are not registered yet (safe to call again).
void RegisterBallTemplates();

// The ball's physical set-up, which the forces of BallItem and HealBall assume.
inline constexpr float kBallMass = 1.0f;
inline constexpr float kBallLinearDamping = 2.0f;

}  // namespace game
