/*
 * Runs one floor portal: it switches the effect children and the trigger collider between open and
 * closed, and offers the portal to the player standing in it through a label and a HUD button.
 * OnPortal enables the collider, and from then on the trigger events drive the offer. Entering
 * sets playerInside_, and leaving, closing and disabling all end in HideOffer, which clears it.
 * The UI references are shared by all portals, so a portal may take down the label and button only
 * while its own playerInside_ is set.
 */
#include "dungeon/portal_object_script.h"

#include "dungeon/dungeon_file_helpers.h"
#include "platform/core/log.h"

#include "hud/localization_manager.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_visual.h"
#include "hud/char_control_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/world_view_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "settings/display/light2d_on_off.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

constexpr const char* kGameManager = "GameManager";

// Searches the scene only while the reference is empty, so what one portal found serves the next.
// A lookup that finds nothing leaves it empty, and the next call tries again.
template <class T>
void FillIfEmpty(rt::Ref<T>& ref, rt::Scene& scene) {
    if (!ref) ref = rt::findComponent<T>(scene, kGameManager, true);
}

using dungeon_files::Show;

// A missing object counts as hidden, so a portal without a "ClearEffect" child still announces the
// floor clear in OnPortal.
bool Shown(const rt::Ref<rt::GameObject>& obj) {
    const rt::GameObject* o = obj.get();
    return o && o->activeSelf();
}

}  // namespace

void PortalObjectScript::awake() {
    rt::Scene& s = scene();
    FillIfEmpty(worldVIewUI, s);
    FillIfEmpty(stageManager, s);
    FillIfEmpty(charControlUI, s);
    rt::GameObject& self = gameObject();
    onEffect = rt::Ref<rt::GameObject>(self.find(kOnEffect));
    offEffect = rt::Ref<rt::GameObject>(self.find(kOffEffect));
    clearEffect = rt::Ref<rt::GameObject>(self.find(kClearEffect));
    trigger_ = rt::Ref<rt::Collider2D>(self.getComponent<rt::Collider2D>());
}

rt::Collider2D* PortalObjectScript::Trigger() {
    // Repeats the lookup when awake has not run yet or found no collider, so OnPortal does not
    // depend on awake having come first.
    if (!trigger_) trigger_ = rt::Ref<rt::Collider2D>(gameObject().getComponent<rt::Collider2D>());
    return trigger_.get();
}

void PortalObjectScript::SetType(int t) {
    type = t;
    Show(onEffect, false);
    Show(offEffect, false);
    // The realm's return portal wears the demon gate's look while the encounter runs.
    DemonGateReturnVisual::Apply(gameObject(), t == 7 && DemonGateManager::EncounterBoss >= 0);
}

void PortalObjectScript::OnPortal(bool on, bool clear) {
    rt::Collider2D* trigger = Trigger();
    if (on) {
        if (trigger) trigger->setEnabled(true);
        Show(onEffect, true);
        Show(offEffect, false);
        if (!Shown(clearEffect) && clear) {
            Show(clearEffect, true);
            rt::Log::info("[Portal] " + gameObject().name() + ": the floor is clear, its portal is open");
            // awake does not fill this reference; the first clear opening does, and later portals
            // share the result.
            FillIfEmpty(messagePopupUI, scene());
            if (MessagePopupUI* toasts = messagePopupUI.get())
                toasts->SetMessagePopup(StageManager::StageText("FloorClear"), 1);
            startRoutine(kRaisePortalOpenedName, RaisePortalOpenedDelayed());
        } else {
            // Reached by an opening without a clear, and also by a second OnPortal(true, true)
            // while the effect is showing.
            Show(clearEffect, false);
        }
        return;
    }
    if (trigger) trigger->setEnabled(false);
    WithdrawOffer();
    Show(onEffect, false);
    // The closed look: shown once, its light flashes full and fades out.
    if (!Shown(offEffect)) {
        // Guarded by the hidden state, so closing an already closed portal does not flash the
        // light again.
        Show(offEffect, true);
        if (!offLight2DOnOff)
            if (rt::GameObject* off = offEffect.get()) offLight2DOnOff = rt::Ref<Light2dOnOff>(off->getComponent<Light2dOnOff>());
        if (Light2dOnOff* light = offLight2DOnOff.get()) {
            light->TurnOn(true);
            light->SmoothOn(false, kOffLightFadeStep);
        }
    }
    Show(clearEffect, false);
}

rt::Routine PortalObjectScript::RaisePortalOpenedDelayed() {
    co_await rt::WaitForSeconds(kPortalOpenedDelay);
    TutorialManager::Raise(TutorialEvent::PortalOpened);
}

std::string PortalObjectScript::GetPortalLabel() const {
    const StageManager* stage = stageManager.get();
    if (!stage) return {};
    // Kinds 2 and 3 fall to the default. An empty label makes onTriggerEnter2D skip the text,
    // while the HUD button is still switched on.
    switch (type) {
        case 0: return stage->GetDownFloorName();
        case 1: return stage->GetUpFloorName();
        case 4:
        case 6: return stage->GetStageName(true);
        case 5:
        case 8:
            // Uses this portal's own otherWorldInfo, so SetOtherWorldInfo has to be called before
            // the player enters a portal of kind 5 or 8.
            return "<color=#AD84FF>" +
                   StageManager::GetTowerName(static_cast<StageManager::OtherWorldType>(otherWorldInfo.type),
                                              otherWorldInfo.difficult, true) +
                   "</color>";
        case 7:
            if (DemonGateManager::EncounterBoss >= 0) return LocalizationManager::GetLocalizedString("GoddessUI", "GateReturn");
            return stage->GetStageName(true);
        default: return {};
    }
}

void PortalObjectScript::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(kPlayerTag)) return;
    if (WorldVIewUI* labels = worldVIewUI.get()) {
        const std::string label = GetPortalLabel();
        if (!label.empty()) {
            const rt::Vec2 at = transform().position();
            labels->SetPortalTextUI(at.x, at.y + kLabelRise, label);
        }
    }
    // Set even when no label was shown or the HUD is missing, so that a later close or disable
    // still withdraws whatever was offered.
    playerInside_ = true;
    if (CharControlUI* hud = charControlUI.get()) hud->SettingPortalBt(true, type);
}

void PortalObjectScript::onTriggerExit2D(rt::Collider2D& other) {
    if (other.compareTag(kPlayerTag)) HideOffer();
}

void PortalObjectScript::onDisable() { WithdrawOffer(); }

// The playerInside_ test matters because the label and button are shared: without it, closing a
// portal the player is not in would remove the offer of another one.
void PortalObjectScript::WithdrawOffer() {
    if (playerInside_) HideOffer();
}

void PortalObjectScript::HideOffer() {
    // Once cleared, a following WithdrawOffer does nothing: a close followed by onDisable takes
    // the offer down once.
    playerInside_ = false;
    if (WorldVIewUI* labels = worldVIewUI.get()) labels->DisablePortalTextUI();
    if (CharControlUI* hud = charControlUI.get()) hud->SettingPortalBt(false, 0);
}

}  // namespace game
