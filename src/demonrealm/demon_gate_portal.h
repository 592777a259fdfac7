// The trigger on an opened demon gate. Once the gate has opened (SetReady), the player standing
// in it gets the portal button (portal kind 5) and, over the gate, the destination of its boss;
// the button's use (TryUse, from the portal key) opens the gate's entrance in the goddess panel.
// Leaving the gate, or the gate going away, takes both back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
class Collider2D;
}  // namespace rt

namespace game {

class DemonGatePortal : public rt::Component {
public:
    static constexpr int kPortalKind = 5;
    static constexpr const char* kPlayerTag = "Player";

    // Opens the entrance of the gate the player stands in; false when there is none.
    static bool TryUse();

    void SetReady(bool on) { ready = on; }
    bool Ready() const { return ready; }
    // The point the destination label hangs from: above the "Visual" child by its height, or
    // 2.65 above the gate.
    rt::Vec2 NameAnchor() const;

    void onTriggerEnter2D(rt::Collider2D& other) override;
    // A player already standing in the gate when it opens gets the button too.
    void onTriggerStay2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;
    void onDisable() override;

    static inline DemonGatePortal* Nearby = nullptr;
    bool ready = false;

private:
    void Leave();

    static inline const bool staticResets_ = rt::StaticResets::keep("DemonGatePortal", rt::StaticSpan::Scene, Nearby);
};

}  // namespace game
