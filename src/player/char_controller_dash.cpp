// CharController: the dash (charges and their recharge, the dash itself).
#include <algorithm>
#include <string>

#include "hud/char_control_ui.h"
#include "items/equipment_manager.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/format.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/player_body_math.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using body_math::IsZero;

// A null object or one without a particle system is skipped, so callers can pass dashObj.get()
// unchecked.
void PlayParticles(rt::GameObject* obj, bool on) {
    if (!obj) return;
    if (rt::ParticleSystem2D* ps = obj->getComponent<rt::ParticleSystem2D>()) {
        if (on) ps->play();
        else ps->stop();
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dash

void CharController::ShowDashTimer() {
    CharControlUI* ui = charControlUI.get();
    if (!ui) return;
    // dashCount runs down from dashTargetSec towards 0, so the label shows the seconds still to
    // wait.
    if (rt::Text* t = ui->dashTx.get()) t->setText(rt::Format::number(static_cast<double>(dashCount), "F1"));
    // The gauge empties with the wait: 3 seconds left of a target of 4 fill 0.75. The test keeps a
    // target of 0 out of the division.
    if (rt::Image* g = ui->dashGauge.get()) g->setFillAmount(dashTargetSec > 0.0f ? dashCount / dashTargetSec : 0.0f);
}

// No charge gives an empty label. A single charge is written even when the maximum is 1, unlike in
// ShowDashState, so DashDelay checks the maximum before it calls this.
void CharController::ShowDashCharges() {
    CharControlUI* ui = charControlUI.get();
    if (!ui) return;
    if (rt::Text* t = ui->dashAccumTx.get()) t->setText(dashHaveNum < 1 ? std::string() : std::to_string(dashHaveNum));
}

void CharController::ShowDashState() {
    CharControlUI* ui = charControlUI.get();
    if (!ui) return;
    if (dashHaveNum < dashAccumMax) {
        ShowDashTimer();
    } else {
        if (rt::Text* t = ui->dashTx.get()) t->setText("");
        if (rt::Image* g = ui->dashGauge.get()) g->setFillAmount(0.0f);
    }
    if (rt::Text* t = ui->dashAccumTx.get())
        t->setText(dashAccumMax > 1 && dashHaveNum >= 1 ? std::to_string(dashHaveNum) : std::string());
}

// The equipment's cut comes off the base wait, with minDashTargetSec as the floor: a base of 8, a
// cut of 5 and a floor of 4 give 4, not 3.
void CharController::SetDashTargetSec() {
    const EquipmentManager* eq = equipmentManager.get();
    const float cut = eq ? static_cast<float>(eq->dashCooldownDown) : 0.0f;
    dashTargetSec = std::max(minDashTargetSec, baseDashTargetSec - cut);
    // A shorter target also shortens a wait under way, which keeps the gauge's fill at 1 or less.
    if (dashCount > dashTargetSec) dashCount = dashTargetSec;
}

void CharController::SetDashMaxCount() {
    const EquipmentManager* eq = equipmentManager.get();
    dashAccumMax = baseDashAccumMax + (eq ? eq->dashCountUp : 0);
    if (dashHaveNum > dashAccumMax) dashHaveNum = dashAccumMax;
    // A running recharge picks up a raised maximum by itself, as its loop reads dashAccumMax on
    // each turn. Without the dashDelayOn test its half-done wait would be set back to full length
    // here.
    if (charControlUI && dashHaveNum < dashAccumMax && !dashDelayOn) {
        dashCount = dashTargetSec;
        ShowDashTimer();
        startRoutine("DashDelay", DashDelay());
    }
}

void CharController::SetDashInit() {
    CharControlUI* ui = charControlUI.get();
    if (!ui) return;
    if (rt::GameObject* bt = ui->dashBt.get()) bt->setActive(true);
    SetDashMaxCount();
    dashHaveNum = 0;
    SetDashTargetSec();
    dashDistance = 1.0f;
    // Has to follow SetDashTargetSec, which may just have changed the target.
    dashCount = dashTargetSec;
    if (rt::Text* t = ui->dashAccumTx.get()) t->setText("");
    if (rt::Text* t = ui->dashTx.get()) t->setText(rt::Format::number(static_cast<double>(dashCount), "F1"));
    if (rt::Image* g = ui->dashGauge.get()) g->setFillAmount(1.0f);
    PlayParticles(dashObj.get(), false);
    // SetDashMaxCount above may have started a recharge already, so it is stopped and one fresh
    // countdown begins.
    stopRoutine("DashDelay");
    startRoutine("DashDelay", DashDelay());
}

// Gives back one charge per countdown until the maximum is reached. Clearing dashDelayOn at the
// end is what lets UseDashFunc and SetDashMaxCount start it again.
rt::Routine CharController::DashDelay() {
    dashDelayOn = true;
    while (dashHaveNum < dashAccumMax) {
        co_await rt::WaitForFixedUpdate{};
        dashCount -= rt::Time::kFixedDeltaTime;
        // Repeated float subtraction can leave a tiny remainder; below 0.01 the wait counts as
        // over instead of lasting another step.
        if (dashCount < 0.01f) {
            dashCount = dashTargetSec;
            dashHaveNum += 1;
            if (dashHaveNum < dashAccumMax) {
                ShowDashTimer();
            } else if (CharControlUI* ui = charControlUI.get()) {
                if (rt::Text* t = ui->dashTx.get()) t->setText("");
                if (rt::Image* g = ui->dashGauge.get()) g->setFillAmount(0.0f);
            }
            if (dashAccumMax > 1) ShowDashCharges();
        } else {
            ShowDashTimer();
        }
    }
    dashDelayOn = false;
}

void CharController::UseDashFunc() {
    const PlayerInfo* p = pInfo.get();
    const bool divine = p && p->GetDivine();
    // A dash or skill blocks a new dash while the player is divine. Once that has ended, the tail
    // of a dash can be chained into the next one, and a skill can be cut short.
    if ((skillIng && divine) || frozenIng || (dashIng && divine)) return;
    if (dashHaveNum < 1) {
        if (CharControlUI* ui = charControlUI.get())
            if (rt::GameObject* bt = ui->dashBt.get())
                if (rt::Animator* anim = bt->getComponent<rt::Animator>()) anim->setTrigger("Fail");
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseFailUseSkillSound();
        return;
    }
    if (dashIng) stopRoutine("DashRoutine");
    dashHaveNum -= 1;
    TutorialManager::Raise(TutorialEvent::FirstDashUsed);
    if (skillIng) {
        // A stopped routine does not reach its own clean-up, so the skill's end time and flag are
        // reset by hand.
        stopRoutine("SkillDelayRoutine");
        skillDelayEndTime = 0.0;
        skillIng = false;
    }
    startRoutine("DashRoutine", DashRoutine());
    ShowDashCharges();
    // A second dash during a recharge keeps the countdown as it stands; a full wait begins only
    // when none was running.
    if (dashHaveNum < dashAccumMax && !dashDelayOn) {
        dashCount = dashTargetSec;
        ShowDashTimer();
        startRoutine("DashDelay", DashDelay());
    }
}

rt::Routine CharController::DashRoutine() {
    dashIng = true;
    if (attackIng) {
        // The swing is cut short with its hit box switched off, so the box does not stay armed.
        stopRoutine("AttackRoutine");
        ForceSetAttackBox(false);
        attackIng = false;
        attackStep = 0;
    }
    nextAttackSave = false;

    if (rt::Animator* anim = m_Anim.get()) anim->play("DashAvoid", 0.0f);
    if (PlayerInfo* p = pInfo.get()) p->SetDivine(true);
    PlayParticles(dashObj.get(), true);
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseDashSound();
    // The direction is read after this short wait, so it follows the input that update has stored
    // in moveVec meanwhile.
    co_await rt::WaitForSeconds(wait005);

    if (!IsZero(moveVec)) {
        dashDirec = moveVec.normalized();
    } else {
        dashDirec = WeaponDirection().normalized();
    }
    const float sx = FacingScale();
    // A positive facing scale looks left, so a dash to the right needs -1. A purely vertical dash
    // keeps the facing.
    if (dashDirec.x > 0.0f && sx > 0.0f) SetFacingScale(-1.0f);
    else if (dashDirec.x < 0.0f && sx < 0.0f) SetFacingScale(1.0f);

    moveSpeed = std::min(dashDirec.length(), 1.0f);
    // A fixed part of 9.2 plus a part that grows with move speed, where half of the bonus counts:
    // a moveMul of 1.4 enters as 1.2.
    const rt::Vec2 stride =
        dashDirec * 9.2f + dashDirec * (moveSpeed * 0.39f * mulMoveSpeed * ((moveMul - 1.0f) * 0.5f + 1.0f) * dashDistance);
    // Six fixed steps with the factors 1.5, 2, 2.5, 3, 3.5 and 3.5, so the dash speeds up and then
    // holds. The velocity is set anew before each step.
    for (int i = 0; i <= 5; ++i) {
        const float m = i < 5 ? 1.5f + 0.5f * static_cast<float>(i) : 3.5f;
        SetVelocity(stride * m);
        co_await rt::WaitForFixedUpdate{};
    }

    co_await rt::WaitForSeconds(0.07f);
    if (PlayerInfo* p = pInfo.get()) p->SetDivine(false);
    // Waits at most two more fixed steps for the body to slow below 0.15. dashIng still holds
    // here, which keeps update from setting a walking velocity.
    for (int k = 0; k < 2 && Velocity().length() >= 0.15f; ++k) co_await rt::WaitForFixedUpdate{};
    PlayParticles(dashObj.get(), false);
    dashIng = false;
}

}  // namespace game
