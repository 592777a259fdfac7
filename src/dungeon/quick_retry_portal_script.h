// The retry portal an other-world boss leaves behind in a ticket world when the player still
// holds a ticket for it ("Prefabs/System/QuickOtherRetryPortal"): standing in it shows
// "<color=#6BE0FF>" + the "Stage" text "ReEnter" + " (" + the tickets held when it was made +
// ")</color>" 1.4 above it and offers the portal button (kind 5); the portal key then uses it
// (QuickPortalManager::TryUseRetryPortal): one ticket is spent and the same world entered again,
// or, without a ticket, the error toast "Inventory"/"NotEnoughMaterial" and the portal stays.
#pragma once

#include <string>

#include "dungeon/stage_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Collider2D;
}  // namespace rt

namespace game {

class QuickRetryPortalScript : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/System/QuickOtherRetryPortal";
    static constexpr float kLabelRise = 1.4f;

    void SetRetryInfo(int item, int count, StageManager::OtherWorld otherInfo);
    std::string Label() const;
    // Spends one ticket and enters the world again; without one the error toast.
    bool UseRetryPortal();

    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;

    int requiredItem = 0;
    int currentItemCount = 0;
    StageManager::OtherWorld targetOtherWorld{};
};

}  // namespace game
