// Building blocks shared by the code-drawn templates of the other worlds' great bosses and their
// summoned hazards: a placed picture, a named sound child, the triggered animator states that fall back to idle, and the components every
// such boss body ends with. The bosses' behaviours share their pools' switch-off and clean-up.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "bosses/boss_death_animation.h"
#include "bosses/boss_monster_info.h"
#include "common/world_sprites.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_body_parts.h"
#include "monsters/monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/path/seeker.h"
#include "platform/physics/collider2d.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

// A child `name` at `at` showing `art` at sorting order `order`, scaled and switched as asked.
inline rt::GameObject* AddPicture(rt::GameObject& parent, const char* name, const std::string& art, int order, rt::Vec2 at,
                                  rt::Vec2 scale, bool active = true) {
    rt::GameObject* obj = CreateChild(parent, name, at);
    AddWorldSprite(*obj, art, order);
    obj->transform().setLocalScale(scale);
    obj->setActive(active);
    return obj;
}

// A child `name` playing the baked sound `clip`.
inline void AddSoundChild(rt::GameObject& root, const char* name, const char* clip) {
    AddBakedSound(*CreateChild(root, name), clip);
}

// For each {trigger, state} a trigger that enters the state from any state (never itself again),
// and from each state of `backToIdle` the way back to "IdleAni" once it has played out.
template <std::size_t N>
void AddTriggeredStates(rt::AnimatorController& c, const char* const (&states)[N][2],
                        std::initializer_list<const char*> backToIdle) {
    for (const auto& s : states) {
        c.addTrigger(s[0]);
        c.addAnyStateTransition(s[1]).whenTrigger(s[0]).toSelf(false);
    }
    for (const char* once : backToIdle) c.addTransition(once, "IdleAni").withExitTime(1.0f);
}

// The components an other-world boss's body ends with: its info (of tower `tower`, also its
// name's number), the boss parts, the super armour, the path seeker, the death animation and its
// behaviour, facing left; the behaviour is returned for its distances.
template <class Info, class Action>
Action* AddOtherWorldBossBrain(rt::GameObject& root, int tower, float tall) {
    auto* info = root.addComponent<Info>();
    info->monType = 200;
    info->monTower = tower;
    info->monTall = tall;
    info->bossNameNum = tower;
    BossMonsterInfo::BuildBossParts(root);
    root.addComponent<SuperArmorHelper>();
    root.addComponent<rt::Seeker>();
    root.addComponent<BossDeathAnimation>();
    auto* action = root.addComponent<Action>();
    action->baseSpriteDirec = -1;
    return action;
}

// Switches `obj` off when it is on.
inline void HideIfShown(const rt::Ref<rt::GameObject>& obj) {
    if (rt::GameObject* o = obj.get(); o && o->activeSelf()) o->setActive(false);
}

// Switches `obj` on or off when it is not so already.
inline void SetOn(const rt::Ref<rt::GameObject>& obj, bool on) {
    if (rt::GameObject* o = obj.get(); o && o->activeSelf() != on) o->setActive(on);
}

// Switches every object of a pool off that is on.
inline void HidePool(std::vector<rt::Ref<rt::GameObject>>& pool) {
    for (auto& r : pool) HideIfShown(r);
}

// Destroys every object of a pool and empties it.
inline void DestroyPool(rt::Scene& scene, std::vector<rt::Ref<rt::GameObject>>& pool) {
    for (auto& r : pool)
        if (rt::GameObject* obj = r.get()) scene.destroy(obj);
    pool.clear();
}

}  // namespace game
