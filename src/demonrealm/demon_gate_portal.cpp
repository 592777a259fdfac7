/*
 * Keeps track of the one gate the player stands in through the static pointer Nearby. The trigger
 * callbacks set it and raise the portal button and label, leaving or disabling clears it and
 * removes both, and TryUse acts only on that gate, once it is ready and a manager exists.
 */
#include "demonrealm/demon_gate_portal.h"

#include <cmath>

#include "demonrealm/demon_gate_manager.h"
#include "hud/char_control_ui.h"
#include "hud/world_view_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"

namespace game {

namespace {

constexpr float kVisualRaise = 1.44f;
constexpr float kVisualExtra = 0.2f;
constexpr float kPlainRaise = 2.65f;

}  // namespace

bool DemonGatePortal::TryUse() {
    DemonGatePortal* p = Nearby;
    DemonGateManager* m = DemonGateManager::Instance;
    if (!p || !p->ready || !m) return false;
    return m->ShowEntrance();
}

rt::Vec2 DemonGatePortal::NameAnchor() const {
    // At scale 1 the anchor is 1.44 + 0.2 = 1.64 above the Visual; the absolute value keeps it
    // above when the visual is flipped.
    if (const rt::GameObject* visual = gameObject().find("Visual")) {
        const rt::Vec2 at = visual->transform().position();
        return {at.x, at.y + std::abs(visual->transform().lossyScale().y) * kVisualRaise + kVisualExtra};
    }
    const rt::Vec2 at = transform().position();
    return {at.x, at.y + kPlainRaise};
}

void DemonGatePortal::onTriggerEnter2D(rt::Collider2D& other) {
    if (!ready || !other.compareTag(kPlayerTag)) return;
    Nearby = this;
    if (auto* hud = rt::findComponent<CharControlUI>(scene(), "GameManager")) hud->SettingPortalBt(true, kPortalKind);
    if (auto* labels = rt::findComponent<WorldVIewUI>(scene(), "GameManager")) {
        const int boss = DemonGateManager::Instance ? DemonGateManager::Instance->PortalBoss : 0;
        const rt::Vec2 at = NameAnchor();
        labels->SetPortalTextUI(at.x, at.y - 1.0f, DemonGateManager::L("GateDestination" + std::to_string(boss)));
    }
}

void DemonGatePortal::onTriggerStay2D(rt::Collider2D& other) {
    // Once Nearby is this gate the call is skipped, so the button and label are not set again on
    // every physics step.
    if (Nearby != this) onTriggerEnter2D(other);
}

void DemonGatePortal::onTriggerExit2D(rt::Collider2D& other) {
    if (other.compareTag(kPlayerTag)) Leave();
}

void DemonGatePortal::onDisable() { Leave(); }

void DemonGatePortal::Leave() {
    // Disabling a gate the player is not in must not take away another gate's button.
    if (Nearby != this) return;
    Nearby = nullptr;
    if (auto* hud = rt::findComponent<CharControlUI>(scene(), "GameManager")) hud->SettingPortalBt(false, 0);
    if (auto* labels = rt::findComponent<WorldVIewUI>(scene(), "GameManager")) labels->DisablePortalTextUI();
}

}  // namespace game
