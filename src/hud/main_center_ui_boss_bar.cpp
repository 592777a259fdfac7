// The boss health bar of the menu hub component: its widgets (found, or built at the top centre
// of a 1920x1080 landscape reference), the red and trailing orange bars, the linger and fade,
// and the demon realm's colours, checkpoint ticks and potion line.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "bosses/boss_monster_info.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;

constexpr const char* kNormalPanelName = "NormalPanel";
constexpr const char* kOrangeName = "Slider_Orange";
constexpr const char* kRedName = "Slider_Red";
constexpr const char* kNamePath = "Boss_Text/Text_Boss";

// The orange bar's slide: the first step waits kFirstWait and then lerpTerm (which starts at
// kStartTerm and drops by kTermDrop while above kTermFloor); each step closes kStepShare of the
// gap, and within kNearShare of the target (or below kNearZero) it snaps to it.
constexpr float kFirstWait = 0.1f;
constexpr float kStartTerm = 0.05f;
constexpr float kTermDrop = 0.01f;
// The floor lies a little above 0.03 so that rounding in 0.05 - 0.01 - 0.01 cannot let a further
// drop through. The waits run 0.05, 0.04 and 0.03 seconds and then stay at 0.03.
constexpr float kTermFloor = 0.031f;
constexpr float kStepShare = 0.05f;
constexpr float kNearShare = 1.005f;
// kNearShare is relative and shrinks with the red bar: with red at 0.002 it would let the orange
// bar slide on until it is under 0.00201. This absolute limit ends such a slide earlier.
constexpr float kNearZero = 0.005f;
constexpr float kDeadBelow = 0.001f;

constexpr Color kDemonRed{0.86f, 0.08f, 0.16f, 1.0f};
constexpr Color kDemonOrange{1.0f, 0.44f, 0.08f, 1.0f};
constexpr Color kMarkerColor{1.0f, 0.82f, 0.32f, 0.42f};
constexpr float kMarkerShares[] = {0.25f, 0.5f, 0.75f};
constexpr Color kPotionNone{1.0f, 0.25f, 0.2f, 1.0f};
constexpr Color kPotionMany{1.0f, 0.88f, 0.55f, 1.0f};
constexpr Color kPotionFew{1.0f, 0.55f, 0.25f, 1.0f};
constexpr Color kPotionOutline{0.08f, 0.02f, 0.02f, 0.9f};
constexpr Color kPotionShadow{0.0f, 0.0f, 0.0f, 0.65f};

// The built bar's look.
constexpr Vec2 kBarPosition{0.0f, -160.0f};  // centred, below the HUD's top row (bars, menu button, currencies)
// The height of 78 holds the name strip of 36 at the top and the slider strip of 36 at the bottom,
// with 6 units between them, so a change to one of these heights has to keep that sum.
constexpr Vec2 kBarSize{560.0f, 78.0f};
constexpr float kNameHeight = 36.0f;
constexpr float kSliderHeight = 36.0f;
constexpr Color kBossBarBack = Color::rgb8(30, 12, 14, 230);
constexpr Color kBarRed = Color::rgb8(214, 40, 40);
constexpr Color kBarOrange = Color::rgb8(255, 140, 40);

void SetFill(const rt::Ref<rt::Slider>& slider, float v) {
    if (rt::Slider* s = slider.get()) s->setValueWithoutNotify(v);
}

void Show(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: find would match at every position and the loop would
// not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A display-only bar filling the bottom strip of the boss bar: optional background, a fill
// that follows the value, full at the start.
rt::Slider* BuildSlider(rt::GameObject& parent, std::string_view name, Color fill, const Color* back) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, kSliderHeight});
    // The red slider passes no background because it lies over the orange one, and a plate there
    // would cover the orange part that shows the lost health.
    if (back) {
        rt::Image* img = go->getOrAddComponent<rt::Image>();
        img->setColor(*back);
        img->setRaycastTarget(false);
    }
    rt::GameObject* fillObj = rt::ui::ensureChild(*go, "Fill");
    rt::ui::place(fillObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* fillImg = fillObj->getOrAddComponent<rt::Image>();
    fillImg->setColor(fill);
    fillImg->setRaycastTarget(false);
    rt::Slider* slider = go->getOrAddComponent<rt::Slider>();
    slider->setInteractable(false);
    slider->setTransition(rt::Selectable::Transition::None);
    slider->setFillRect(rt::rectOf(*fillObj));
    slider->setValueWithoutNotify(1.0f);
    return slider;
}

// "BossHealth" under `panel`, hidden: the name above, the orange bar with the red one over it,
// and the potion line's text (set up when the demon realm first needs it).
rt::GameObject* BuildBossHealth(rt::GameObject& panel) {
    rt::GameObject* bar = rt::ui::ensureChild(panel, MainCenterUI::kBossHealthName);
    rt::ui::place(bar, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, kBarPosition, kBarSize);

    rt::GameObject* nameBox = rt::ui::ensureChild(*bar, "Boss_Text");
    rt::ui::place(nameBox, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kNameHeight});
    rt::GameObject* nameObj = rt::ui::ensureChild(*nameBox, "Text_Boss");
    rt::ui::place(nameObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Text* name = nameObj->getOrAddComponent<rt::Text>();
    name->setFontSize(28.0f);
    name->setAutoSize(true);
    name->setAutoSizeRange(18.0f, 28.0f);
    name->setBold(true);
    name->setAlignment(rt::Alignment::MiddleCenter);
    name->setWrap(false);
    name->setOutlineWidth(0.12f);
    name->setOutlineColor(Color::black());
    name->setRaycastTarget(false);

    // Siblings are drawn in order, so orange has to be created before red; the other way round the
    // longer orange fill would hide the red one.
    BuildSlider(*bar, kOrangeName, kBarOrange, &kBossBarBack);
    BuildSlider(*bar, kRedName, kBarRed, nullptr);

    rt::GameObject* line = rt::ui::ensureChild(*bar, MainCenterUI::kBossPotionLineName);
    // The Text component is added now although it is styled later, because
    // EnsureDemonRealmRecoveryText gives up on a line without one.
    line->getOrAddComponent<rt::Text>();
    line->setActive(false);
    bar->setActive(false);
    return bar;
}

}  // namespace

bool MainCenterUI::BossHealthShowing() const {
    const rt::GameObject* bar = healthBar.get();
    return bar && bar->activeSelf();
}

StageManager* MainCenterUI::BossBarStage() {
    if (!bossBarStageManager) bossBarStageManager = rt::findComponent<StageManager>(scene(), "GameManager");
    return bossBarStageManager.get();
}

bool MainCenterUI::EnsureBossHealthBar() {
    // The handle reads empty once the bar object is destroyed, so the next call searches again and
    // renews the handles of the parts it finds.
    if (healthBar) return true;
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    if (!canvas) return false;
    rt::GameObject* panel = canvas->find(kNormalPanelName);
    if (!panel) {
        panel = rt::ui::ensureChild(*canvas, kNormalPanelName);
        rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    }
    rt::GameObject* bar = panel->find(kBossHealthName);
    if (!bar) bar = BuildBossHealth(*panel);
    healthBar = bar;
    if (rt::GameObject* red = bar->find(kRedName)) sliderHealthRed = red->getComponent<rt::Slider>();
    if (rt::GameObject* orange = bar->find(kOrangeName)) sliderHealthOrange = orange->getComponent<rt::Slider>();
    if (rt::GameObject* name = bar->find(kNamePath)) healthBarTx = name->getComponent<rt::Text>();
    if (rt::CanvasGroup* group = bar->getComponent<rt::CanvasGroup>()) healthBarCg = group;
    return true;
}

void MainCenterUI::SetBossHealthBar(float per, float origin, rt::GameObject* obj) {
    if (!EnsureBossHealthBar()) return;
    origin = std::max(origin, 0.0f);
    if (!obj || pastObj.get() != obj) {
        pastObj = obj;
        const BossMonsterInfo* boss = obj ? obj->getComponent<BossMonsterInfo>() : nullptr;
        if (rt::Text* name = healthBarTx.get()) name->setText(boss ? boss->bossName : std::string("???"));
        pastHpLerp = origin;
        SetFill(sliderHealthOrange, origin);
    } else if (origin > pastHpLerp) {
        // Example: orange rests at 0.4, the boss heals to 0.6 and is hit down to 0.5, so orange is
        // lifted to 0.6 and slides from there. With quick hits orange may still be at 0.9 when
        // origin is 0.8; it is then left alone and slides on from 0.9.
        pastHpLerp = origin;
        SetFill(sliderHealthOrange, origin);
    }
    nowHpLerp = std::max(per, 0.0f);

    // The refresh below sets the style too, but it returns before that when the stage manager is
    // absent; this call covers that case.
    ApplyDemonRealmBossHealthStyle(DemonRealmRecoveryRule::IsDemonRealm(BossBarStage()));
    RefreshDemonRealmRecoveryText();

    // Stopped whether or not the bar shows, so that only one slide ever runs.
    stopRoutine(kBossHpLerpRoutine);
    Show(healthBar.get(), true);
    // The stopped routine may have been in its fade, which leaves the group partly transparent.
    if (rt::CanvasGroup* group = healthBarCg.get()) group->setAlpha(1.0f);
    startRoutine(kBossHpLerpRoutine, HpLerp());
}

// One named routine carries the bar from the hit to hiding: red jumps, orange follows after a
// short wait, then come linger, fade and hide. SetBossHealthBar writes nowHpLerp and restarts the
// routine, so a hit in the middle of a slide begins the whole sequence again with the new target.
rt::Routine MainCenterUI::HpLerp() {
    SetFill(sliderHealthRed, nowHpLerp);
    lerpTerm = kStartTerm;
    co_await rt::WaitForSeconds(kFirstWait);
    // A killing hit skips the slide: orange drops to red after 0.1 s, and with 1 s of linger and
    // 0.4 s of fade the bar is gone after about 1.5 s.
    if (nowHpLerp <= kDeadBelow) {
        pastHpLerp = nowHpLerp;
        SetFill(sliderHealthOrange, pastHpLerp);
        co_await rt::WaitForSeconds(BOSS_HP_BAR_LINGER_DEATH);
    } else {
        co_await rt::WaitForSeconds(lerpTerm);
        while (true) {
            // From 0.8 towards 0.5 the first two steps give 0.785 and 0.77075. The gap shrinks by
            // 5 % a step and would not close in a reasonable time by itself, hence the snap below.
            pastHpLerp += (nowHpLerp - pastHpLerp) * kStepShare;
            SetFill(sliderHealthOrange, pastHpLerp);
            // For red at 0.5 the snap comes once orange is below 0.5025. The test also holds when
            // red is at or above orange, and orange then jumps up to it.
            if (nowHpLerp * kNearShare > pastHpLerp || pastHpLerp < kNearZero) {
                // The orange fraction is kept where it is shown, so the next hit on this boss
                // slides on from the red bar's place.
                pastHpLerp = nowHpLerp;
                SetFill(sliderHealthOrange, nowHpLerp);
                co_await rt::WaitForSeconds(BOSS_HP_BAR_LINGER_DEFAULT);
                break;
            }
            if (lerpTerm > kTermFloor) lerpTerm -= kTermDrop;
            co_await rt::WaitForSeconds(lerpTerm);
        }
    }
    co_await FadeOutBossHealthBar(BOSS_HP_BAR_FADE_SEC);
    Show(healthBar.get(), false);
}

rt::Routine MainCenterUI::FadeOutBossHealthBar(float dur) {
    rt::GameObject* bar = healthBar.get();
    if (!bar) co_return;
    if (!healthBarCg) healthBarCg = bar->getOrAddComponent<rt::CanvasGroup>();
    float t = 0.0f;
    while (t < dur) {
        t += rt::Time::deltaTime();
        const float a = std::clamp(t / dur, 0.0f, 1.0f);
        // Smoothstep easing: a quarter of the way through the opacity is 0.84375, halfway it is
        // 0.5. The group is fetched again in each frame because it can be destroyed between two of
        // them.
        if (rt::CanvasGroup* group = healthBarCg.get()) group->setAlpha(1.0f - (3.0f * a * a - 2.0f * a * a * a));
        co_await rt::NextFrame{};
    }
    if (rt::CanvasGroup* group = healthBarCg.get()) group->setAlpha(0.0f);
}

void MainCenterUI::ForceDisableBossHealth() {
    if (!BossHealthShowing()) return;
    stopRoutine(kBossHpLerpRoutine);
    // The fade may have been cut off halfway, so full opacity is restored for the next showing.
    // pastObj and pastHpLerp stay, and a later hit on the same boss goes on from them.
    if (rt::CanvasGroup* group = healthBarCg.get()) group->setAlpha(1.0f);
    Show(healthBar.get(), false);
    if (rt::Text* line = demonRealmPotionLimitTx.get()) Show(&line->gameObject(), false);
    Show(demonRealmHpMarkerRoot.get(), false);
}

// ---------------------------------------------------------------- demon realm

void MainCenterUI::EnsureBossHealthFillImages() {
    if (bossHealthFillColorCached) return;
    // Set before the lookup, so the defaults are read a single time. That has to happen before the
    // first demon colour is applied, or that colour would be stored as the normal one;
    // ApplyDemonRealmBossHealthStyle therefore calls this method first.
    bossHealthFillColorCached = true;
    const auto fillImage = [](const rt::Ref<rt::Slider>& slider) -> rt::Image* {
        const rt::Slider* s = slider.get();
        const rt::RectTransform* fill = s ? s->fillRect() : nullptr;
        return fill ? fill->gameObject().getComponent<rt::Image>() : nullptr;
    };
    if (rt::Image* red = fillImage(sliderHealthRed)) {
        bossHealthRedFillImage = red;
        bossHealthRedDefaultColor = red->color();
    }
    if (rt::Image* orange = fillImage(sliderHealthOrange)) {
        bossHealthOrangeFillImage = orange;
        bossHealthOrangeDefaultColor = orange->color();
    }
}

void MainCenterUI::ApplyDemonRealmBossHealthStyle(bool on) {
    EnsureBossHealthFillImages();
    // Both branches start from the stored default and not from the current colour, so the repeated
    // calls during one hit give the same result. The demon colours take the default's alpha in
    // place of their own.
    if (rt::Image* red = bossHealthRedFillImage.get())
        red->setColor(on ? kDemonRed.withAlpha(bossHealthRedDefaultColor.a) : bossHealthRedDefaultColor);
    if (rt::Image* orange = bossHealthOrangeFillImage.get())
        orange->setColor(on ? kDemonOrange.withAlpha(bossHealthOrangeDefaultColor.a) : bossHealthOrangeDefaultColor);
    if (on) EnsureDemonRealmHpMarkers();
    Show(demonRealmHpMarkerRoot.get(), on);
}

void MainCenterUI::EnsureDemonRealmHpMarkers() {
    if (demonRealmHpMarkerRoot) return;
    rt::GameObject* bar = healthBar.get();
    if (!bar) return;
    EnsureBossHealthFillImages();
    rt::GameObject* parent = bar;
    // The ticks go next to the red fill inside its slider, so their shares measure the slider
    // strip and not the whole bar with the name. Without a red fill they span the bar.
    if (const rt::Image* redFill = bossHealthRedFillImage.get())
        if (rt::GameObject* above = redFill->gameObject().parent()) parent = above;
    rt::GameObject* root = rt::ui::ensureChild(*parent, kBossMarkerRootName);
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    root->setAsLastSibling();
    demonRealmHpMarkerRoot = root;
    for (const float share : kMarkerShares) CreateDemonRealmHpMarker(*rt::rectOf(*root), share);
}

void MainCenterUI::CreateDemonRealmHpMarker(rt::RectTransform& parent, float hpPer) {
    const int percent = static_cast<int>(std::nearbyint(hpPer * 100.0f));
    rt::GameObject* marker = rt::ui::ensureChild(parent.gameObject(), kBossMarkerPrefix + std::to_string(percent));
    // Both x anchors sit at the share, so the tick follows any bar width: 0.25 of 560 units puts
    // it 140 from the left. It is 2 units wide and covers the middle 76 % of the height.
    rt::ui::place(marker, {hpPer, 0.12f}, {hpPer, 0.88f}, {0.5f, 0.5f}, {}, {2.0f, 0.0f});
    rt::Image* img = marker->getOrAddComponent<rt::Image>();
    img->setColor(kMarkerColor);
    img->setRaycastTarget(false);
}

void MainCenterUI::EnsureDemonRealmRecoveryText() {
    if (demonRealmPotionLineSetUp) return;
    rt::GameObject* bar = healthBar.get();
    rt::GameObject* lineObj = bar ? bar->find(kBossPotionLineName) : nullptr;
    rt::Text* line = lineObj ? lineObj->getComponent<rt::Text>() : nullptr;
    // The flag is still unset here, so a later refresh tries again; once the line is styled the
    // method returns at its first test.
    if (!line) return;
    demonRealmPotionLineSetUp = true;
    demonRealmPotionLimitTx = line;
    rt::ui::place(lineObj, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {620.0f, 30.0f});
    line->setAlignment(rt::Alignment::MiddleCenter);
    line->setFontSize(18.0f);
    line->setAutoSize(true);
    line->setAutoSizeRange(13.0f, 18.0f);
    line->setBold(true);
    line->setWrap(false);
    line->setRaycastTarget(false);
    line->setOutlineWidth(0.18f);
    line->setOutlineColor(kPotionOutline);
    rt::Shadow* shadow = lineObj->getOrAddComponent<rt::Shadow>();
    shadow->setEffectColor(kPotionShadow);
    shadow->setEffectDistance({1.3f, -1.3f});
}

void MainCenterUI::RefreshDemonRealmRecoveryText() {
    if (!healthBar) return;
    const StageManager* stage = BossBarStage();
    if (!stage) return;
    if (!DemonRealmRecoveryRule::IsDemonRealm(stage)) {
        if (rt::Text* line = demonRealmPotionLimitTx.get()) Show(&line->gameObject(), false);
        ApplyDemonRealmBossHealthStyle(false);
        return;
    }
    EnsureDemonRealmRecoveryText();
    // Applied before the potion numbers are looked at, so the colours and ticks show even when the
    // line is missing or hidden.
    ApplyDemonRealmBossHealthStyle(true);
    const int limit = DemonRealmRecoveryRule::GetHpPotionLimit(stage);
    const int remain = DemonRealmRecoveryRule::GetHpPotionRemain(stage);
    rt::Text* line = demonRealmPotionLimitTx.get();
    if (!line) return;
    if (limit < 1 || remain < 0) {
        Show(&line->gameObject(), false);
        return;
    }
    std::string text = DemonGateManager::L(kBossRecoveryStatusKey);
    text = ReplaceAll(std::move(text), "TARGET0", std::to_string(remain));
    text = ReplaceAll(std::move(text), "TARGET1", std::to_string(limit));
    line->setText(text);
    // The division drops the remainder: with a limit of 7 the bound is 2, so 3 and more are pale,
    // 1 and 2 orange and 0 red. With a limit of 1 or 2 the bound is 0 and orange does not occur.
    line->setColor(remain < 1 ? kPotionNone : remain > limit / 3 ? kPotionMany : kPotionFew);
    Show(&line->gameObject(), true);
}

}  // namespace game
