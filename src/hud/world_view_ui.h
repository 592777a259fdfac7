// The world-space labels of the play screen: the portal label over the floor portal the player
// stands in (shown at once, fading out when the player leaves it).
//
// Widgets (built by BuildWorldViewUi, below "CanvasWorld", a world-space canvas at the origin
// with unit scale): "PortalTextUI", a label plate with a canvas group (its fade), hidden until
// shown, with the rich-text label "Text" (the text may carry colour tags). The plate is scaled
// to 1/100, so its 600 x 80 units cover 6 x 0.8 world units.
//
// The fade-out runs in real time: the label finishes fading when the game is paused as the
// player steps off a portal (the portal panel sets the time scale to 0).
//
// Still partial: only the portal label exists; the nearest-item label is not built yet.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace rt

namespace game {

class WorldVIewUI : public rt::Component {
public:
    // The fade-out's length in real seconds, and the routine's name.
    static constexpr float kPortalTextFadeSeconds = 0.5f;
    static constexpr const char* PortalTextFadeName = "PortalTextFadeOut";

    // Takes the label "CanvasWorld"/"PortalTextUI" with its "Text" and canvas group.
    void awake() override;

    // Shows the portal label with `text` at (x, y + 1), cancelling a running fade-out.
    void SetPortalTextUI(float x, float y, const std::string& text);
    // Starts the fade-out of the portal label when it is shown (a running fade goes on).
    void DisablePortalTextUI();
    // Hides the labels at once, stopping their fade-outs and restoring full opacity.
    void ForceDisableAllText();

    // Whether the portal label's fade-out is running.
    bool portalTextFading = false;

    rt::Ref<rt::GameObject> portalTextObj;
    rt::Ref<rt::Text> portalText;
    rt::Ref<rt::CanvasGroup> portalTextGroup;

private:
    static rt::Routine PortalTextFadeOut(WorldVIewUI* self);
    // Stops a running fade-out and restores the label's full opacity.
    void StopFade();
};

// Creates the world labels below `canvasWorld` (objects that exist already are reused). Call
// before the "GameManager" components are created: WorldVIewUI finds the widgets then.
void BuildWorldViewUi(rt::GameObject& canvasWorld);

}  // namespace game
