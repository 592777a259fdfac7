// A floor portal: the way out of a floor standing by one of its doors, of a kind that names where
// it leads (the portal kinds shared with the HUD's portal button and the portal panel):
//
//   kind  leads to                                         label over it
//   0     the previous floor (entry door of a tower floor)  StageManager::GetDownFloorName()
//   1     the next floor (boss door)                       StageManager::GetUpFloorName()
//   4     back to the tower position                       StageManager::GetStageName(true)
//   5, 8  the prepared other world, a slime world          "<color=#AD84FF>" + the world's name
//                                                          with its difficulty + "</color>"
//   6     the boss door of tower 12's top floor            StageManager::GetStageName(true)
//   7     the way out of other worlds 6 to 9               StageManager::GetStageName(true); during
//                                                          a demon encounter "GoddessUI"/"GateReturn"
//   other no label
//
// Children: "OnEffect" (shown while open), "OffEffect" (shown once it closes) and "ClearEffect"
// (shown when it opens on a floor clear, which is also told on screen as the special toast
// "Stage"/"FloorClear": the floor is clear and its portal open); its own trigger collider is
// enabled only while open.
// The player (an object tagged "Player") entering the trigger sees the label at the portal's
// position raised by 2.2 (WorldVIewUI::SetPortalTextUI, skipped without a WorldVIewUI) and the
// HUD's portal button for the kind (CharControlUI::SettingPortalBt(true, kind)); leaving fades
// the label and hides the button.
//
// The references to "GameManager"'s WorldVIewUI, StageManager and CharControlUI are class-wide: the first portal made fills those that are still empty, and every portal shares
// them.
//
// Closing shows "OffEffect" (the dim ring) when it is hidden, with its light (Light2dOnOff)
// switched on at full and faded out at once by 0.025 a step.
//
// Still partial: no demon-gate look exists for kind 7 during a demon encounter.
#pragma once

#include <string>

#include "dungeon/stage_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class CharControlUI;
class Light2dOnOff;
class MessagePopupUI;
class WorldVIewUI;

class PortalObjectScript : public rt::Component {
public:
    static constexpr const char* kOnEffect = "OnEffect";
    static constexpr const char* kOffEffect = "OffEffect";
    static constexpr const char* kClearEffect = "ClearEffect";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kRaisePortalOpenedName = "RaisePortalOpenedDelayed";
    // The label stands this far above the portal's position.
    static constexpr float kLabelRise = 2.2f;
    // Game time from a clear opening to the tutorial's PortalOpened.
    static constexpr float kPortalOpenedDelay = 0.5f;
    // The closing light's fade step.
    static constexpr float kOffLightFadeStep = 0.025f;

    // Fills the class-wide references that are still empty and finds the effect children.
    void awake() override;

    // type <- t; "OnEffect" and "OffEffect" hidden.
    void SetType(int t);
    void SetOtherWorldInfo(StageManager::OtherWorld other) { otherWorldInfo = other; }
    int GetPortalType() const { return type; }
    // on: the trigger enabled, "OnEffect" shown, "OffEffect" hidden; a hidden "ClearEffect" is
    // shown when `clear` (with the floor-clear toast, and 0.5 s of game time later the tutorial
    // hears PortalOpened), and any
    // other time it is hidden. off: the trigger disabled, "OnEffect" hidden, "OffEffect" shown,
    // "ClearEffect" hidden.
    void OnPortal(bool on, bool clear);
    // The label of this portal's kind (see the table above); "" for a kind without one.
    std::string GetPortalLabel() const;

    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;
    // A portal closed, hidden or removed while the player stands in it sends no leave event:
    // it withdraws its label and the HUD's portal button itself, so that no offer of it
    // outlives it (a stage change would otherwise leave the next floor offered on a floor not
    // yet cleared).
    void onDisable() override;

    rt::Ref<rt::GameObject> onEffect;
    rt::Ref<rt::GameObject> offEffect;
    rt::Ref<rt::GameObject> clearEffect;
    rt::Ref<Light2dOnOff> offLight2DOnOff;
    int type = 0;
    StageManager::OtherWorld otherWorldInfo{};

    static inline rt::Ref<WorldVIewUI> worldVIewUI;
    static inline rt::Ref<StageManager> stageManager;
    static inline rt::Ref<CharControlUI> charControlUI;
    static inline rt::Ref<MessagePopupUI> messagePopupUI;

private:
    static rt::Routine RaisePortalOpenedDelayed();
    rt::Collider2D* Trigger();

    // While the player is inside: HideOffer.
    void WithdrawOffer();
    // The label fades, the HUD's portal button hides, and the player counts as outside.
    void HideOffer();

    rt::Ref<rt::Collider2D> trigger_;
    bool playerInside_ = false;

    static inline const bool staticResets_ = rt::StaticResets::keep("PortalObjectScript", rt::StaticSpan::Scene,
                                                                     worldVIewUI, stageManager, charControlUI,
                                                                     messagePopupUI);
};

}  // namespace game
