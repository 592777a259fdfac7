// A magic circle on the floor that heals whoever stands on it (the red, blue and yellow circles
// of the floor set-up; see floor_furnishing_templates.h).
//
// `type` 0 heals health, 1 mana, any other value both. Standing on the circle heals once on
// stepping on and then once per pulse while one stays: every kPulseSeconds of game time the list
// of what was healed in this pulse is emptied and everything still on the circle counts as
// stepping on again. Re-enabling the circle restarts the pulse from the beginning.
//
// What stands on it is read by an overlap query of the circle's area (radius) every physics step,
// not by a trigger collider of its own: a new body in the physics world would reorder the
// world's contacts and so change every fight on the floor, healed or not.
//
// The player (tag "Player") gets 0.1 of its maximum health or mana (truncated; nothing when that
// is below 1) with the potion sound; a player already full on what the circle heals hears the
// circle's own sound and gains nothing. A monster or an allied fighter (tag "Monster" or "NPC")
// that is alive is healed by 0.1 of its maximum health on a health or double circle, not at all on
// a mana circle, and in every case shows the first idle one of the circle's kEffectNum heal
// effects; with all of them playing it gets none. A body without a live MonsterInfo is not
// counted and can be healed once it has one.
//
// The player and the sound manager are shared by all circles and looked up again once gone (a
// scene reload leaves them stale).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class PlayerInfo;
class SoundEffectManager;

class MagicCircleHeal : public rt::Component {
public:
    static constexpr const char* kHealRoutine = "MagicHealRoutine";
    static constexpr const char* kHpHealEffect = "Prefabs/MonsterHpHeal";
    static constexpr const char* kMpHealEffect = "Prefabs/MonsterMpHeal";
    static constexpr const char* kBothHealEffect = "Prefabs/MonsterBothHeal";
    static constexpr float kPulseSeconds = 2.0f;
    static constexpr float kHealShare = 0.1f;

    // The heal effect template of a circle type.
    static const char* EffectPath(int type);
    // Registers the three heal effects (self-ending sprites; safe to call again).
    static void RegisterEffectTemplates();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    // A body's collider comes onto the circle (or is still on it at a pulse).
    void OnContact(rt::Collider2D& other);

    int type = 0;
    int effectNum = 30;
    std::vector<rt::Ref<rt::GameObject>> monHealEffects;
    float radius = 1.8f;
    // The colliders healed in the current pulse (by identity).
    std::vector<const rt::Collider2D*> attackedColList;
    bool healling = false;

    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<SoundEffectManager> soundEffectManager;

private:
    rt::Routine MagicHealRoutine();
    PlayerInfo* Player();
    SoundEffectManager* Sounds();
    void HealPlayer(PlayerInfo& player);
    void ShowMonsterEffect(rt::Vec2 at);

    // The colliders on the circle at the last physics step, and the query's reused result.
    std::vector<rt::Ref<rt::Collider2D>> inside_;
    std::vector<rt::Collider2D*> found_;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("MagicCircleHeal", rt::StaticSpan::Scene, pInfo, soundEffectManager);
};

}  // namespace game
