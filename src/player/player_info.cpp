/*
 * Prepares the player component and keeps its health and mana bars and texts in step with the
 * values behind them. awake gathers references and loads progress, start computes the maxima and
 * fills both values, and SetInfoWithCloud repeats the load and refill. Each bar shares three
 * fields between its coroutine and the setters: the shown share (past), the target share (now) and
 * a step count that is 0 while the bar is idle. SetChangedHp and SetChangedMp read that count to
 * decide whether to retarget a running easing or handle an idle bar afresh.
 */
#include "player/player_info.h"

#include "artifacts/artifact_manager.h"
#include "effects/auto_use_potion.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "effects/level_up_attack.h"
#include "input/keyboard_checker.h"
#include "items/equipment_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/render/material.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/change_long_to_short_string.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_death.h"
#include "player/player_info_helpers.h"
#include "screens/inventory_ui.h"
#include "settings/settings.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/mana_wave_char_skill.h"
#include "skills/red_counter_attack_skill.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

// Wraps the result of the child lookup without testing it, so awake checks the reference before it
// goes on to a component or a grandchild.
rt::Ref<rt::GameObject> ChildRef(rt::GameObject& parent, std::string_view path) {
    return rt::Ref<rt::GameObject>(parent.find(path));
}

using player_info_files::ShowSlider;
using player_info_files::ShowText;

}  // namespace

PlayerInfo::PlayerInfo() = default;

// ---------------------------------------------------------------------------------------------
// Creation, first frame, cloud re-read

void PlayerInfo::awake() {
    rt::GameObject& host = gameObject();
    rt::Scene& sc = scene();

    // Freeze end effects; the looks; the own controller.
    frozenEndEffect[0] = ChildRef(host, "FrozenEndEffect0");
    frozenEndEffect[1] = ChildRef(host, "FrozenEndEffect1");
    UrpMat = rt::Material::load(UrpMatPath);
    HitMat = rt::Material::load(HitMatPath);
    FrozenMat = rt::Material::load(FrozenMatPath);
    charController = rt::Ref<CharController>(host.getComponent<CharController>());

    // HUD widgets below "Canvas".
    rt::GameObject* canvas = sc.find("Canvas");
    sliderHealthOrange = rt::findComponent<rt::Slider>(canvas, "NormalPanel/UserInfo/Slider_Orange");
    sliderHealthRed = rt::findComponent<rt::Slider>(canvas, "NormalPanel/UserInfo/Slider_Red");
    sliderMana = rt::findComponent<rt::Slider>(canvas, "NormalPanel/UserInfo/Slider_Blue");
    healthTx = rt::findComponent<rt::Text>(canvas, "NormalPanel/UserInfo/Slider_Red/Tx");
    manaTx = rt::findComponent<rt::Text>(canvas, "NormalPanel/UserInfo/Slider_Blue/Tx");
    levelTx = rt::findComponent<rt::Text>(canvas, "NormalPanel/UserInfo/Level/Text");
    goldsTx = rt::findComponent<rt::Text>(canvas, "NormalPanel/TopBar/Status_All/StatusGold/Text");
    zirlsTx = rt::findComponent<rt::Text>(canvas, "NormalPanel/TopBar/Status_All/StatusZirl/Text");
    // find is a member call on canvas, so the null test has to come first; the lookups above hand
    // the pointer itself to findComponent.
    expTf = rt::Ref<rt::GameObject>(canvas ? canvas->find("NormalPanel/ExpFill") : nullptr);
    expTx = rt::findComponent<rt::Text>(canvas, "NormalPanel/ExpBox/Text");

    // Managers.
    effectManager = rt::findComponent<EffectManager>(sc, "GameManager");
    equipmentManager = rt::findComponent<EquipmentManager>(sc, "GameManager");
    charSkillManager = rt::findComponent<CharSkillManager>(sc, "GameManager");
    playerDeath = rt::findComponent<PlayerDeath>(sc, "GameManager");
    autoUsePotion = rt::findComponent<AutoUsePotion>(sc, "GameManager");
    inventoryUI = rt::findComponent<InventoryUI>(sc, "GameManager");
    durationSystem = rt::findComponent<DurationSystem>(sc, "GameManager");
    inAppPurchaseManager = rt::findComponent<InAppPurchaseManager>(sc, "GameManager");
    dExpress = rt::findComponent<DamageExpression>(sc, "GameManager");
    artifactManager = rt::findComponent<ArtifactManager>(sc, "GameManager");
    petManager = rt::findComponent<PetManager>(sc, "GameManager");
    skillManager = rt::findComponent<SkillManager>(sc, "GameManager");
    soundEffectManager = rt::findComponent<SoundEffectManager>(sc, "FxManager");

    // Mana waves, red counters, fire armour.
    for (int j = 0; j < manaWaveMaxNum; ++j) {
        manaWaveObj[j] = ChildRef(host, "ManaWave" + std::to_string(j));
        manaWaveCharSkill[j] =
            rt::Ref<ManaWaveCharSkill>(manaWaveObj[j] ? manaWaveObj[j]->getComponent<ManaWaveCharSkill>() : nullptr);
    }
    for (int i = 0; i < redCounterAttackMaxNum; ++i) {
        redCounterAttackObj[i] = ChildRef(host, "RedCounterAttack" + std::to_string(i));
        redCounterAttackSkill[i] = rt::Ref<RedCounterAttackSkill>(
            redCounterAttackObj[i] ? redCounterAttackObj[i]->getComponent<RedCounterAttackSkill>() : nullptr);
    }
    fireArmorObj = ChildRef(host, "FireArmor");

    // Heal effects.
    for (int k = 0; k < 3; ++k) {
        hpHealEffect[k] = ChildRef(host, "HpHeal" + std::to_string(k));
        mpHealEffect[k] = ChildRef(host, "MpHeal" + std::to_string(k));
        bothHealEffect[k] = ChildRef(host, "BothHeal" + std::to_string(k));
    }

    // Revival, level-up wave, pet shield.
    resurrectionEff = ChildRef(host, "ResurrectionEffect");
    levelUpAttackObj = ChildRef(host, "LevelUpEffect");
    levelUpAttack = rt::Ref<LevelUpAttack>(levelUpAttackObj ? levelUpAttackObj->getComponent<LevelUpAttack>() : nullptr);
    petDivineShield = ChildRef(host, "PetDivineShield");
    if (petDivineShield) {
        petDivineOnEffect[0] = ChildRef(*petDivineShield, "OnEffect0");
        petDivineOnEffect[1] = ChildRef(*petDivineShield, "OnEffect1");
    }

    // Stored progress: gold, Zirl, level, experience and their texts.
    LoadStoredProgress();
}

void PlayerInfo::start() {
    // Each maximum is computed before the current value is copied from it; in the other order
    // curHP and curMP would take the old maximum, 0 on a fresh component.
    SetAmountHP();
    curHP = maxHP;
    SetAmountMP();
    curMP = maxMP;
    charPower = CharPowerForLevel(level);
    SetAmountPower();
    // The bars start full; an easing begun by a maximum recomputed before this start (the
    // equipment's start runs first) has nothing left to show.
    for (const char* lerp : {"HpLerp", "MpLerp", "HpOrangeLerp"}) stopRoutine(lerp);
    // A stopped routine never reaches the line that clears its count. Left above 0, the count
    // would make later changes retarget an easing that no longer runs, and the bar would stand
    // still.
    hpLerpCnt = mpLerpCnt = hpOrangeLerpCnt = 0;
    nowHpLerp = pastHpLerp = nowMpLerp = pastMpLerp = nowHpOrangeLerp = pastHpOrangeLerp = 1.0f;
    ShowSlider(sliderHealthRed, 1.0f);
    ShowSlider(sliderHealthOrange, 1.0f);
    ShowSlider(sliderMana, 1.0f);
    RefreshHpMpText();
    RecoverySet();
    curResurrectionCnt = 0;
    curResurrectionEquipmentCnt = 0;
    startRoutine("DivineCheckRoutine", DivineCheckRoutine());
    // The automatic potions' thresholds default to half of the maxima known from here on.
    if (AutoUsePotion* autoPotion = autoUsePotion.get()) autoPotion->TrySetAutoUsePotion();
}

// The load comes first because the refill derives power from the level just read.
void PlayerInfo::SetInfoWithCloud() {
    LoadStoredProgress();
    RefillAfterLoad();
}

// Fills both values like start, but leaves the revival counters and DivineCheckRoutine as they
// are.
void PlayerInfo::RefillAfterLoad() {
    SetAmountHP();
    curHP = maxHP;
    SetAmountMP();
    curMP = maxMP;
    charPower = CharPowerForLevel(level);
    SetAmountPower();
    ShowSlider(sliderHealthOrange, 1.0f);
    ShowSlider(sliderHealthRed, 1.0f);
    ShowSlider(sliderMana, 1.0f);
    RefreshHpMpText();
    RecoverySet();
}

// ---------------------------------------------------------------------------------------------
// HP and MP texts, changes of the maxima

void PlayerInfo::RefreshHpMpText() {
    ShowText(healthTx, FormatHpMpValue(curHP) + " / " + FormatHpMpValue(maxHP));
    ShowText(manaTx, FormatHpMpValue(curMP) + " / " + FormatHpMpValue(maxMP));
}

std::string PlayerInfo::FormatHpMpValue(std::int64_t value) const {
    if (Settings::HpMpDisplayFormat() == 1) return ChangeLongToShortString::GetFiveDigitUnitString(value);
    return std::to_string(value);
}

// Ignores the display format setting that FormatHpMpValue follows: 1234 of 5000 gives "1,234 /
// 5,000".
std::string PlayerInfo::GetHpString() const {
    return rt::Format::number(curHP, "N0") + " / " + rt::Format::number(maxHP, "N0");
}

std::string PlayerInfo::GetMpString() const {
    return rt::Format::number(curMP, "N0") + " / " + rt::Format::number(maxMP, "N0");
}

float PlayerInfo::HpRatio() const {
    // The casts prevent integer division, which would give 0 for 250 of 1000 instead of 0.25. A
    // maximum of 0, as before the first SetAmountHP, yields an empty bar rather than a division by
    // zero.
    return maxHP > 0 ? static_cast<float>(curHP) / static_cast<float>(maxHP) : 0.0f;
}

float PlayerInfo::MpRatio() const {
    return maxMP > 0 ? static_cast<float>(curMP) / static_cast<float>(maxMP) : 0.0f;
}

void PlayerInfo::SetChangedHp() {
    const std::int64_t oldMax = maxHP;
    SetAmountHP();
    // A lowered maximum pulls health down with it, while a raised one adds none: 800 of 1000
    // becomes 600 of 600, or 800 of 1200.
    if (maxHP < curHP) curHP = maxHP;
    if (maxHP == oldMax) return;
    EaseHpBarToNewValue();
    nowHpOrangeLerp = HpRatio();
    // With no easing under way the orange bar jumps straight to the new share, so it does not
    // trail behind a mere change of the maximum.
    if (hpOrangeLerpCnt == 0) {
        pastHpOrangeLerp = nowHpOrangeLerp;
        ShowSlider(sliderHealthOrange, pastHpOrangeLerp);
    } else if (hpOrangeLerpCnt > 10) {
        // Going back 10 steps gives the running easing time to reach the moved target: at count 25
        // of 31, 16 steps remain instead of 6. The test above keeps the count at 1 or more, since
        // 0 means idle.
        hpOrangeLerpCnt -= 10;
    }
}

void PlayerInfo::SetChangedMp() {
    const std::int32_t oldMax = maxMP;
    SetAmountMP();
    if (maxMP < curMP) curMP = maxMP;
    if (maxMP == oldMax) return;
    if (mpLerpCnt != 0) {
        // Same rewind as for health, by 5 steps: 12 becomes 7, and 6 becomes 1 but never 0.
        if (mpLerpCnt > 5) mpLerpCnt -= 5;
        RefreshHpMpText();
        nowMpLerp = MpRatio();
    } else {
        StartMpLerp();
    }
}

void PlayerInfo::KeyboardSet() {
    rt::GameObject* canvas = scene().find("Canvas");
    rt::GameObject* group = canvas ? canvas->find("NormalPanel/RightBottom") : nullptr;
    // The input mode is read only at this moment, so a later change of keyboardOn takes effect
    // with the next call.
    nowPlatformRightBottomTf =
        rt::Ref<rt::GameObject>(group ? group->find(KeyboardChecker::keyboardOn ? "Pc" : "Mob") : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Bar routines

void PlayerInfo::StartHpLerp() {
    // Two easings at once would both advance the same shown share and count, so the old one ends
    // first. The new one continues from wherever the bar stands, because pastHpLerp is kept.
    stopRoutine("HpLerp");
    startRoutine("HpLerp", HpLerp());
}

void PlayerInfo::EaseHpBarToNewValue() {
    if (hpLerpCnt != 0) {
        // An easing under way is moved on and aims at the new share.
        if (hpLerpCnt > 5) hpLerpCnt -= 5;
        RefreshHpMpText();
        // The running BarLerp holds a reference to this field and picks up the new target at its
        // next step.
        nowHpLerp = HpRatio();
    } else {
        StartHpLerp();
    }
}

void PlayerInfo::StartMpLerp() {
    stopRoutine("MpLerp");
    startRoutine("MpLerp", MpLerp());
}

// The reference arguments must be long-lived fields, since the coroutine keeps using them after
// each wait; a temporary passed as now would dangle. From 1.0 towards 0.5 at rate 0.18 the bar
// shows 0.91, then 0.836.
rt::Routine PlayerInfo::BarLerp(rt::Ref<rt::Slider>& slider, float& past, const float& now, int& count, float rate,
                                int steps, float interval) {
    co_await rt::WaitForSeconds(interval);
    while (true) {
        past += (now - past) * rate;
        ShowSlider(slider, past);
        count += 1;
        if (count >= steps) {
            // Each step covers only a fraction of the gap, so the easing alone never quite
            // arrives. After 20 steps at 0.18 about 2% of the gap is left, and this closes it.
            past = now;
            ShowSlider(slider, now);
            count = 0;
            co_return;
        }
        co_await rt::WaitForSeconds(interval);
    }
}

rt::Routine PlayerInfo::HpLerp() {
    // Starting at 1 marks the bar as busy and leaves 20 steps up to 21, about 0.6 s at 0.03 s
    // each.
    hpLerpCnt = 1;
    RefreshHpMpText();
    nowHpLerp = HpRatio();
    co_await BarLerp(sliderHealthRed, pastHpLerp, nowHpLerp, hpLerpCnt, 0.18f, 21, 0.03f);
}

rt::Routine PlayerInfo::HpOrangeLerp() {
    hpOrangeLerpCnt = 1;
    nowHpOrangeLerp = HpRatio();
    // The delay and the slower rate let the orange bar lag behind the red one: 0.1 s plus 30 steps
    // of 0.04 s, about 1.3 s. The count is already 1 here, so SetChangedHp can move the target
    // even during this wait.
    co_await rt::WaitForSeconds(0.1f);
    co_await BarLerp(sliderHealthOrange, pastHpOrangeLerp, nowHpOrangeLerp, hpOrangeLerpCnt, 0.1f, 31, 0.04f);
}

rt::Routine PlayerInfo::MpLerp() {
    mpLerpCnt = 1;
    RefreshHpMpText();
    nowMpLerp = MpRatio();
    co_await BarLerp(sliderMana, pastMpLerp, nowMpLerp, mpLerpCnt, 0.18f, 21, 0.03f);
}

}  // namespace game
