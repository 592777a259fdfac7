// The attack hint: one label "NeadsAttackUI" under the world canvas "CanvasWorld" that tells the
// player to strike the object in front of them. Zones (NeadsAttackViewSupport) place it and call
// SetViewTx: shown for a zone, it plays "On", waits 5 s of game time ("OnDelay") and hides
// ("OffRoutine": plays "Off", 0.3 s of game time later the label is switched off); leaving the
// zone that showed it starts the hiding at once; another zone takes it over and restarts the
// wait, and leaving an earlier zone then changes nothing. The waits are game time, so a paused
// game keeps the label where it is.
//
// The label is built in code (BuildNeadsAttackUi): a plate with the "Stage" text
// "NeadsAttackHint", an animator whose "On" and "Off" fade it in and out, and this controller.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class Animator;
class CanvasGroup;
}  // namespace rt

namespace game {

class NeadsAttackUI : public rt::Component {
public:
    static constexpr const char* kObjectName = "NeadsAttackUI";
    static constexpr const char* kTable = "Stage";
    static constexpr const char* kTextKey = "NeadsAttackHint";
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kHideSeconds = 0.3f;

    void awake() override;
    void onDisable() override;
    void lateUpdate() override;

    void SetViewTx(bool on, rt::GameObject* tf);

    rt::GameObject* LastOnTf() const { return lastOnTf.get(); }
    bool OnIng() const { return onIng; }
    bool OffIng() const { return offIng; }

private:
    rt::Routine OnDelay();
    rt::Routine OffRoutine();

    rt::Ref<rt::Animator> ani;
    rt::Ref<rt::CanvasGroup> group;
    rt::Ref<rt::GameObject> lastOnTf;
    bool onIng = false;
    bool offIng = false;
};

// Builds the hidden label under the world canvas (once; an existing one is kept).
void BuildNeadsAttackUi(rt::GameObject& canvasWorld);

}  // namespace game
