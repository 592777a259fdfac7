/*
 * Answers what a companion must know about a collider it touches: whether it is a hit box, whether
 * it was struck already and which live monster owns it. It also shows the hit effect there and
 * supplies small direction helpers. The struck lists belong to the callers; the only state kept
 * here is the shared effect manager handle.
 */
#include "skills/skill_companion_parts.h"

#include <cmath>

#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"

namespace game::companion {

EffectManager* Effects(const rt::Scene& scene) {
    // The search is repeated on each call for as long as no manager is found.
    if (!Shared::effectManager) Shared::effectManager = rt::findComponent<EffectManager>(scene, "GameManager");
    return Shared::effectManager.get();
}

bool IsHitBox(const rt::Collider2D& other) { return other.compareTag(MonsterInfo::kHitBoxTag); }

bool InList(const StruckList& list, const rt::Collider2D& other) {
    for (const auto& struck : list)
        if (struck == &other) return true;
    return false;
}

MonsterInfo* LiveMonsterAboveParent(const rt::Collider2D& hitBox) {
    // Starting at the parent leaves out a MonsterInfo on the hit box's own object; a hit box
    // without a parent gives none.
    const rt::GameObject* parent = hitBox.gameObject().parent();
    MonsterInfo* m = parent ? parent->getComponentInParent<MonsterInfo>() : nullptr;
    return m && m->IsAlive() ? m : nullptr;
}

MonsterInfo* LiveMonsterAbove(const rt::Collider2D& hitBox) {
    MonsterInfo* m = hitBox.gameObject().getComponentInParent<MonsterInfo>();
    return m && m->IsAlive() ? m : nullptr;
}

void HitEffect(const rt::Scene& scene, const rt::Collider2D& hitBox, int sn) {
    if (EffectManager* fx = Effects(scene)) {
        const rt::Vec2 p = hitBox.transform().position();
        fx->UseHitEffect(p.x, p.y, hitBox.transform().z(), sn);
    }
}

// The upper bound is excluded, so the draw is -1 or 0.
bool HalfChance() { return rt::Random::range(-1, 1) < 0; }

rt::Vec2 Unit(rt::Vec2 v) {
    const float len = v.length();
    // The threshold avoids dividing by zero: (3, 4) has length 5 and gives (0.6, 0.8), while (0,
    // 0) stays zero.
    return len > 0.00001f ? v * (1.0f / len) : rt::Vec2{};
}

rt::Vec2 UnitOfAngle(float degrees) {
    const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    return Unit({static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))});
}

}  // namespace game::companion
