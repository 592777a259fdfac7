// The special-portal chance info: a small panel "ClearPortalPercent" under "NormalPanel" that
// shows, while the pointer rests on the map title or the map box, the chances that the next
// floor clear opens the slime dungeon portal or the other way, or calls the dark merchant. The
// chances are those the floor clear rolls (StageManager's per-miss factors times the misses
// plus one, capped at 100), read afresh from the miss counters at every showing. In another
// world nothing is shown.
//
// Init (by the map manager when it is created) adds a ClearPortalPercentTrigger to each hover
// target; a target without a drawable gets a fully transparent image, and a drawable that does
// not catch the pointer is made to, so the pointer is seen on it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/event_handlers.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt

namespace game {

class StageManager;

class ClearPortalPercentUI : public rt::Component {
public:
    static constexpr const char* kObjectName = "ClearPortalPercent";
    static constexpr const char* kTextName = "Text";

    void Init(rt::GameObject* mapTitle, rt::GameObject* mapInfo, StageManager* sm);
    void ShowPanel();
    void HidePanel();

    // The panel's text for the three miss counters (slime, other way, dark merchant).
    static std::string PanelText(int slimeMisses, int otherWayMisses, int darkShopMisses);
    // A shown chance in percent: factor x (misses + 1), at most 100.
    static int ShownChance(int factor, int misses);

private:
    void AddTrigger(rt::GameObject* target);

    rt::Ref<rt::GameObject> panel;
    rt::Ref<rt::RectTransform> panelRT;
    rt::Ref<rt::Text> infoText;
    rt::Ref<rt::RectTransform> mapInfoRT;
    rt::Ref<StageManager> stageManager;
};

class ClearPortalPercentTrigger : public rt::Component,
                                  public rt::PointerEnterHandler,
                                  public rt::PointerExitHandler {
public:
    void Init(ClearPortalPercentUI* target) { ui = rt::Ref<ClearPortalPercentUI>(target); }
    void onPointerEnter(rt::PointerData& e) override;
    void onPointerExit(rt::PointerData& e) override;

private:
    rt::Ref<ClearPortalPercentUI> ui;
};

// The hidden panel with its "Text", under the map box (the room map's HUD builds it).
void BuildClearPortalPercentPanel(rt::GameObject& normalPanel);

}  // namespace game
