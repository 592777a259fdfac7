// The monster's health bar: found once, shown and refilled on every hit and heal, hidden after
// 5 s without one, faded out at death.
#include <algorithm>

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

// Looks the bar and its gauge up by name. If either is missing its pointer stays null and the
// methods below skip it. Only the x of healthBarSize changes later.
void MonsterInfo::SetHealthBarInfo() {
    rt::GameObject* bar = gameObject().find(kHealthBarName);
    healthBar = bar;
    healthBarTf = bar ? &bar->transform() : nullptr;
    rt::GameObject* gauge = bar ? bar->find(kHealthBarGaugeName) : nullptr;
    healthBarGaugeTf = gauge ? &gauge->transform() : nullptr;
    healthBarSize = {1.0f, 1.0f};
}

bool MonsterInfo::HealthBarShowing() const {
    const rt::GameObject* bar = healthBar.get();
    return bar && bar->activeSelf();
}

// The child search runs again only when the bar object differs from the cached one. The colour
// list is resized together with the renderers, so one index serves both.
const std::vector<rt::SpriteRenderer*>& MonsterInfo::HealthBarRenderers() {
    rt::GameObject* bar = healthBar.get();
    if (!bar || cachedHealthBar.get() != bar) {
        cachedHealthBar = bar;
        healthBarRenderers = bar ? bar->getComponentsInChildren<rt::SpriteRenderer>(true)
                                 : std::vector<rt::SpriteRenderer*>{};
        healthBarOriginalColors.assign(healthBarRenderers.size(), rt::Color::white());
    }
    return healthBarRenderers;
}

void MonsterInfo::SetHealthBar() {
    rt::GameObject* bar = healthBar.get();
    if (!bar || !gameObject().activeInHierarchy()) return;
    if (bar->activeSelf()) {
        // Restarts the wait: a hit 4 s after the last one hides the bar at 9 s, not at 5 s.
        stopRoutine("HealthBarCount");
    } else {
        // Brings back the opacity that an interrupted fade left lowered.
        for (rt::SpriteRenderer* r : HealthBarRenderers())
            if (r->color.a < 0.999f) r->color.a = 1.0f;
        bar->setActive(true);
    }
    // A dead monster's health is below 1: the gauge stops at empty instead of turning over.
    healthBarSize.x = static_cast<float>(std::max(0.0, GetCurHpPercent()));
    // The value is used directly as the x scale, so 0.25 shows a quarter of the gauge.
    if (healthBarGaugeTf) healthBarGaugeTf->setLocalScale(healthBarSize);
    startRoutine("HealthBarCount", HealthBarCount());
}

rt::Routine MonsterInfo::HealthBarCount() {
    co_await rt::WaitForSeconds(healthBarHideWait);
    if (rt::GameObject* bar = healthBar.get()) bar->setActive(false);
}

void MonsterInfo::FadeOutHealthBar(float duration) {
    // Two fades at once would both write the same alphas, so an earlier one is stopped.
    stopRoutine("HealthBarFadeRoutine");
    startRoutine("HealthBarFadeRoutine", HealthBarFadeRoutine(duration));
}

rt::Routine MonsterInfo::HealthBarFadeRoutine(float duration) {
    rt::GameObject* bar = healthBar.get();
    if (!bar) co_return;
    const std::vector<rt::SpriteRenderer*>& renderers = HealthBarRenderers();
    // Without renderers or a positive duration there is nothing to fade, and the division by
    // `duration` below is avoided.
    if (renderers.empty() || !(duration > 0.0f)) {
        bar->setActive(false);
        co_return;
    }
    // The fade scales each part's own alpha, so parts that were half transparent stay in
    // proportion.
    for (std::size_t i = 0; i < renderers.size(); ++i) healthBarOriginalColors[i] = renderers[i]->color;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await rt::NextFrame{};
        elapsed += rt::Time::deltaTime();
        const float x = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases in and out: at a quarter of the time s is 0.15625, which leaves about 84% of the
        // alpha, and at half the time exactly 50%.
        const float s = 3.0f * x * x - 2.0f * x * x * x;
        for (std::size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->color.a = healthBarOriginalColors[i].a * (1.0f - s);
    }
    // The colours are restored in the same step that hides the bar, so the next showing starts
    // with full colours.
    for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->color = healthBarOriginalColors[i];
    if (rt::GameObject* b = healthBar.get()) b->setActive(false);
}

}  // namespace game
