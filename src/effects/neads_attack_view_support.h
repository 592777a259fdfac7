// A zone that wants the attack hint: a trigger on an object that the player should strike. When
// a collider tagged "Player" enters, the label "NeadsAttackUI" under "CanvasWorld" is switched
// on, placed at the zone plus posGap and shown for this zone; when it leaves while the label is
// on, the label hides (if this zone showed it). ForceOffNormalAttackUI ends the zone for good.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace game {

class NeadsAttackUI;

class NeadsAttackViewSupport : public rt::Component {
public:
    static constexpr const char* kCanvasWorld = "CanvasWorld";

    rt::Vec2 posGap{0.0f, 1.5f};

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;

    // Hides the label if it is on and switches this zone's object off.
    void ForceOffNormalAttackUI();

private:
    rt::Ref<rt::GameObject> txObj;
    rt::Ref<NeadsAttackUI> neadsAttackUI;
};

}  // namespace game
