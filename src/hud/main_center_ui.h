// The menu hub: the six-tab menu over the play screen.
//
// Still partial: only the open flag exists, and the hub never opens yet (its tabs, badges, top
// bar and boss bar are not built). Movement input reads the flag: while the hub is open every
// move event gives no direction.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace rt

namespace game {

class StageManager;

class MainCenterUI : public rt::Component {
public:
    bool panelOn = false;

    // ---------------------------------------------------------------- boss health bar
    // (main_center_ui_boss_bar.cpp) One bar for the boss being fought, "Canvas/NormalPanel/
    // BossHealth": the boss's name, a red bar at its health and an orange bar behind it that
    // starts at the health before the hit and slides down to the red one. The bar lingers 5 s
    // after the last hit (1 s after a killing one), then fades out over 0.4 s and hides. In the
    // demon realm it takes darker colours, checkpoint ticks at 25, 50 and 75 % and a line with the
    // health potions left. Everything runs in game time, so a paused game freezes the bar.
    //
    // The widgets are looked up on first use; a scene without them gets them built at the top
    // centre of the screen, as do the ticks and the fading group the first time they are needed.
    // The boss is held by a handle that reads empty once its object is destroyed, so a destroyed
    // boss is never compared or read.
public:
    static constexpr float BOSS_HP_BAR_LINGER_DEFAULT = 5.0f;
    static constexpr float BOSS_HP_BAR_LINGER_DEATH = 1.0f;
    static constexpr float BOSS_HP_BAR_FADE_SEC = 0.4f;
    static constexpr const char* kBossHpLerpRoutine = "HpLerp";
    static constexpr const char* kBossHealthName = "BossHealth";
    static constexpr const char* kBossPotionLineName = "DemonRealmPotionLimitText";
    static constexpr const char* kBossMarkerRootName = "DemonRealmHpCheckpointMarkers";
    static constexpr const char* kBossMarkerPrefix = "HpCheckpoint_";
    // The potion line's text in the "GoddessUI" table: TARGET0 the potions left, TARGET1 the limit.
    static constexpr const char* kBossRecoveryStatusKey = "BossRecoveryStatus";

    // A boss took damage: per = its health / maximum, origin = its health before the hit /
    // maximum (below 0 counts as 0), obj = its object. A boss other than the one shown resets
    // the name (its BossMonsterInfo name, "???" without one) and the orange bar to origin; the
    // same boss raises the orange bar only when origin is above it (a heal). The red bar goes
    // to per (at least 0), the demon-realm style and the potion line are refreshed, the bar is
    // shown at full opacity and its slide restarts, so the linger counts from the last hit.
    void SetBossHealthBar(float per, float origin, rt::GameObject* obj);
    // Hides a shown bar at once, with its potion line and ticks (the stage change calls it).
    void ForceDisableBossHealth();
    // The potion line: hidden outside the demon realm (normal colours); in it "BossRecoveryStatus"
    // with the potions left and the limit, red at none left, pale above a third of the limit,
    // orange otherwise; hidden for a limit below 1 or a negative count. Nothing before the bar
    // exists or without the stage manager.
    void RefreshDemonRealmRecoveryText();
    // The bar is showing (it may be fading).
    bool BossHealthShowing() const;

    rt::Ref<rt::GameObject> healthBar;
    rt::Ref<rt::Slider> sliderHealthRed;
    rt::Ref<rt::Slider> sliderHealthOrange;
    rt::Ref<rt::Text> healthBarTx;
    // The bar's fading group, added on the first fade.
    rt::Ref<rt::CanvasGroup> healthBarCg;
    // The boss the bar shows now (kept while the bar is hidden).
    rt::Ref<rt::GameObject> pastObj;
    // The red bar's fraction, the orange bar's fraction, the orange slide's current step time.
    float nowHpLerp = 1.0f;
    float pastHpLerp = 1.0f;
    float lerpTerm = 0.05f;
    // The tower position, for the demon-realm test; looked up on "GameManager" on first use.
    rt::Ref<StageManager> bossBarStageManager;
    rt::Ref<rt::Text> demonRealmPotionLimitTx;
    rt::Ref<rt::GameObject> demonRealmHpMarkerRoot;
    rt::Ref<rt::Image> bossHealthRedFillImage;
    rt::Ref<rt::Image> bossHealthOrangeFillImage;
    rt::Color bossHealthRedDefaultColor = rt::Color::white();
    rt::Color bossHealthOrangeDefaultColor = rt::Color::white();
    bool bossHealthFillColorCached = false;

private:
    // Finds (or builds) the bar and its parts; false when there is no "Canvas" to put it on.
    bool EnsureBossHealthBar();
    void ApplyDemonRealmBossHealthStyle(bool on);
    void EnsureBossHealthFillImages();
    void EnsureDemonRealmRecoveryText();
    void EnsureDemonRealmHpMarkers();
    void CreateDemonRealmHpMarker(rt::RectTransform& parent, float hpPer);
    StageManager* BossBarStage();
    rt::Routine HpLerp();
    rt::Routine FadeOutBossHealthBar(float dur);
    bool demonRealmPotionLineSetUp = false;
    // ---------------------------------------------------------------- end of boss health bar
};

}  // namespace game
