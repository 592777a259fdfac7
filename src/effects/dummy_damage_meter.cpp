/*
 * Measures the hits reported on a dummy and shows the figures as floating text. Report finds or
 * makes the single meter and passes the hit to Accumulate, which opens or continues a run and adds
 * to its sums. lateUpdate then follows the dummy, recomputes the rate while the run is live, sets
 * the fade and rebuilds the text from the stored figures. The static handle s_instance links the
 * static calls to the meter, so making, clearing and destroying a meter must each keep it up to
 * date.
 */
#include "effects/dummy_damage_meter.h"

#include <algorithm>
#include <cstdint>

#include "hud/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"

namespace game {

namespace {

// The meter's rectangle on the world canvas, in world units, and its scale.
constexpr rt::Vec2 kRootSize{8.0f, 3.0f};
constexpr float kRootScale = 0.8f;
constexpr float kLineSpacing = 6.0f;
constexpr float kOutlineWidth = 0.22f;
constexpr rt::Color kOutlineColor = rt::Color::rgb8(8, 6, 4, 235);
// Below this alpha the meter counts as hidden and its text is emptied.
constexpr float kHiddenAlpha = 0.001f;
// dps10 values from this on are shown in the short number format.
constexpr std::int64_t kPlainDpsLimit = 100000;

// The step is clamped at the target, so it cannot overshoot: from 0.95 towards 1 with a step of
// 0.1 gives 1. Equal values come back unchanged.
float MoveTowards(float from, float to, float maxStep) {
    if (from < to) return std::min(to, from + maxStep);
    return std::max(to, from - maxStep);
}

// A dummy queued for destruction counts as gone at once, even while its handle still resolves.
bool Present(const rt::GameObject* obj) { return obj && obj->activeInHierarchy() && !obj->destroyQueued(); }

}  // namespace

void DummyDamageMeter::Report(rt::GameObject* dummy, const rt::BigInt& amount) {
    if (!dummy || amount.sign() <= 0) return;
    DummyDamageMeter* meter = s_instance.get();
    if (!meter) meter = Create(dummy->scene());
    if (!meter) return;
    meter->Accumulate(*dummy, amount);
}

DummyDamageMeter* DummyDamageMeter::Create(rt::Scene& scene) {
    rt::GameObject* canvas = scene.findIncludingInactive(kCanvasName);
    if (!canvas) return nullptr;
    rt::GameObject* root = rt::ui::createObject(*canvas, kObjectName);
    rt::RectTransform* rect = rt::ui::place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, kRootSize);
    rect->setLocalScale({kRootScale, kRootScale});
    auto* group = root->addComponent<rt::CanvasGroup>();
    // Starts invisible; lateUpdate fades it in after the hit that made it.
    group->setAlpha(0.0f);
    group->setBlocksRaycasts(false);
    group->setInteractable(false);

    rt::GameObject* textObj = rt::ui::createObject(*root, "Text");
    rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* text = textObj->addComponent<rt::Text>();
    text->setText("");
    text->setAlignment(rt::Alignment::LowerCenter);
    text->setFontSize(FontSize);
    text->setAutoSizeRange(FontSize, FontSize);
    text->setAutoSize(false);
    text->setBold(true);
    text->setColor(rt::Color::white());
    text->setRaycastTarget(false);
    text->setWrap(false);
    text->setRichText(true);
    text->setLineSpacing(kLineSpacing);
    text->setOutlineWidth(kOutlineWidth);
    text->setOutlineColor(kOutlineColor);

    auto* meter = root->addComponent<DummyDamageMeter>();
    meter->rootRT = rect;
    meter->cg = group;
    meter->tx = text;
    s_instance = meter;
    return meter;
}

void DummyDamageMeter::Accumulate(rt::GameObject& dummy, const rt::BigInt& amount) {
    const float now = rt::Time::time();
    if (!hasSession || target.get() != &dummy || now - lastHitTime >= ResetIdle) {
        total = 0;
        maxHit = 0;
        peakDps10 = 0;
        firstHitTime = now;
        hasSession = true;
    }
    target = &dummy;
    lastWorldPos = dummy.transform().position();
    lastHitTime = now;
    // Freezing takes the same idle time that makes the next hit open a new run, so a frozen run is
    // never continued, only replaced.
    frozen = false;
    deadAt = 0.0f;
    total += amount;
    lastHit = amount;
    if (amount > maxHit) maxHit = amount;
    Recompute(now);
    // Lets the next lateUpdate rebuild the text at once instead of waiting out Refresh.
    nextRefresh = 0.0f;
}

void DummyDamageMeter::Recompute(float now) {
    // The first hit of a run has an elapsed time of 0; with the floor, a lone hit of 1000 is
    // divided by 500 ms and reads 2000.0.
    const float seconds = std::max(now - firstHitTime, MinElapsed);
    const std::int64_t ms = std::max<std::int64_t>(static_cast<std::int64_t>(seconds * 1000.0f), 1);
    // The factor is 1000 ms per second times 10 for the tenth: a total of 5000 over 2500 ms gives
    // 20000, shown as 2000.0.
    dps10 = total * rt::BigInt(10000) / rt::BigInt(ms);
    // While the run is young the peak may also fall, so the inflated rate of an opening hit does
    // not stand as the peak for the whole run.
    if (now - firstHitTime < PeakMinElapsed || dps10 > peakDps10) peakDps10 = dps10;
}

void DummyDamageMeter::lateUpdate() {
    rt::RectTransform* rect = rootRT.get();
    rt::CanvasGroup* group = cg.get();
    rt::Text* text = tx.get();
    if (!hasSession || !rect || !group || !text) return;
    const float now = rt::Time::time();

    if (rt::GameObject* dummy = target.get(); Present(dummy)) {
        lastWorldPos = dummy->transform().position();
        deadAt = 0.0f;
    } else if (deadAt <= 0.0f) {
        // Stamped once, on the first frame without the dummy, so DeadHold counts from there. A
        // dummy that comes back clears the stamp above.
        deadAt = now;
    }
    rect->setAnchoredPosition({lastWorldPos.x, lastWorldPos.y + HeadYOffset});

    float wanted = 1.0f;
    // Once frozen, Recompute is no longer called, so dps10 keeps the value of the last live frame
    // instead of sinking on.
    if (frozen) {
        wanted = now - frozenAt < FrozenHold ? 1.0f : 0.0f;
    } else if (now - lastHitTime >= ResetIdle) {
        frozen = true;
        frozenAt = now;
    } else {
        Recompute(now);
    }
    // Tested last so that a missing dummy overrides both the live and the frozen state.
    if (deadAt > 0.0f && now - deadAt >= DeadHold) wanted = 0.0f;

    const float alpha = group->alpha();
    const float speed = wanted > alpha ? FadeInSpeed : FadeOutSpeed;
    // A full fade-out takes 1 / 1.4, about 0.7 s, and a full fade-in 1 / 6, about 0.17 s.
    group->setAlpha(MoveTowards(alpha, wanted, speed * rt::Time::unscaledDeltaTime()));

    if (group->alpha() <= kHiddenAlpha) {
        if (!text->text().empty()) text->setText("");
    } else if (now >= nextRefresh) {
        nextRefresh = now + Refresh;
        text->setText(BuildText());
    }
}

void DummyDamageMeter::onDestroy() {
    // The comparison keeps an old meter that is destroyed late from wiping the handle of a newer
    // one.
    if (s_instance.get() == this) s_instance.reset();
}

void DummyDamageMeter::ClearForStageChange() {
    DummyDamageMeter* meter = s_instance.get();
    // The handle is dropped before the object goes, so a hit reported from now on makes a new
    // meter.
    s_instance.reset();
    if (!meter) return;
    rt::GameObject& obj = meter->gameObject();
    obj.setActive(false);
    obj.scene().destroy(&obj);
}

std::string DummyDamageMeter::BuildText() {
    EnsureLabels();
    return lbDamage + " : " + Pair(Num(lastHit), Num(maxHit)) + "\n" + lbDps + " : " + Pair(Dps(dps10), Dps(peakDps10)) +
           "\n" + lbTotal + " : <color=" + CurColor + ">" + Num(total) + "</color>";
}

void DummyDamageMeter::EnsureLabels() {
    const rt::Locale* locale = rt::Localization::selectedLocale();
    const std::string code = locale ? locale->code : std::string();
    // The empty test forces the first fetch even with no locale selected, when the code and
    // cachedLocale are both empty.
    if (!lbDamage.empty() && code == cachedLocale) return;
    cachedLocale = code;
    lbDamage = Loc(kDamageKey, kDamageFallback);
    lbDps = Loc(kDpsKey, kDpsFallback);
    lbTotal = Loc(kTotalKey, kTotalFallback);
}

std::string DummyDamageMeter::Loc(const char* key, const char* fallback) {
    std::string s = LocalizationManager::GetLocalizedString(kLabelTable, key);
    if (rt::Localization::isMissing(s, key) || s.find("No translation") != std::string::npos) return fallback;
    return s;
}

std::string DummyDamageMeter::Num(const rt::BigInt& v) { return ChangeLongToShortString::GetString(v); }

std::string DummyDamageMeter::Pair(const std::string& cur, const std::string& max) {
    return std::string("<color=") + CurColor + ">" + cur + "</color>/<color=" + MaxColor + ">" + max + "</color>";
}

std::string DummyDamageMeter::Dps(const rt::BigInt& x10) {
    if (x10 < rt::BigInt(kPlainDpsLimit)) {
        // Below the limit the value fits 64 bits: 12345 becomes 1234 and 5, "1234.5". From the
        // limit on the tenth is cut, so 123456 goes to Num as 12345.
        const std::int64_t x = x10.toInt64();
        return std::to_string(x / 10) + "." + std::to_string(x % 10);
    }
    return Num(x10 / rt::BigInt(10));
}

}  // namespace game
