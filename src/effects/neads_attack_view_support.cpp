/*
 * Ties a trigger zone to the shared label. Enter and exit events of the player's collider become
 * SetViewTx calls that pass this zone's object as the key, and the label's controller decides
 * whether the zone still holds it.
 */
#include "effects/neads_attack_view_support.h"

#include "effects/neads_attack_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/rect_transform.h"

namespace game {

// Looked up once: if the canvas or the label is absent now, the references stay empty and the zone
// does nothing.
void NeadsAttackViewSupport::awake() {
    rt::GameObject* canvas = scene().findIncludingInactive(kCanvasWorld);
    rt::GameObject* label = canvas ? canvas->find(NeadsAttackUI::kObjectName) : nullptr;
    txObj = rt::Ref<rt::GameObject>(label);
    neadsAttackUI = rt::Ref<NeadsAttackUI>(label ? label->getComponent<NeadsAttackUI>() : nullptr);
}

void NeadsAttackViewSupport::onTriggerEnter2D(rt::Collider2D& other) {
    rt::GameObject* label = txObj.get();
    NeadsAttackUI* ui = neadsAttackUI.get();
    if (!other.compareTag("Player") || !label || !ui) return;
    label->setActive(true);
    const rt::Vec2 at = transform().position() + posGap;
    // The world canvas's children are placed by anchored positions from the canvas's origin.
    rt::Vec2 origin{};
    if (const rt::GameObject* parent = label->parent()) origin = parent->transform().position();
    // A zone at (4, 1) with the default gap gives (4, 2.5); with the canvas at (1, 0) the anchored
    // position is (3, 2.5).
    if (rt::RectTransform* r = rt::rectOf(*label)) r->setAnchoredPosition(at - origin);
    else label->transform().setPosition(at);
    ui->SetViewTx(true, &gameObject());
}

void NeadsAttackViewSupport::onTriggerExit2D(rt::Collider2D& other) {
    rt::GameObject* label = txObj.get();
    NeadsAttackUI* ui = neadsAttackUI.get();
    if (!other.compareTag("Player") || !label || !ui || !label->activeSelf()) return;
    ui->SetViewTx(false, &gameObject());
}

void NeadsAttackViewSupport::ForceOffNormalAttackUI() {
    rt::GameObject* label = txObj.get();
    if (!label || !label->activeSelf()) return;
    // The fade runs on the label's own object, so switching this zone off next doesn't cut it
    // short.
    if (NeadsAttackUI* ui = neadsAttackUI.get()) ui->SetViewTx(false, &gameObject());
    gameObject().setActive(false);
}

}  // namespace game
