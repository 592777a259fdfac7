// The name plates over the world, on "GameManager": the item plate over a dropped item (for the
// pick-up radar's nearest item; nothing shows it yet), and the portal plate over the portal the
// player stands in. The callers finish the texts (an item's name and count, a floor's name, a
// caption).
//
// Widgets (built by BuildWorldViewUi, below "CanvasWorld", a world-space canvas at the origin
// with unit scale): "DropItemNameUI" and "PortalNameUI", each a plate image drawn white at full
// opacity, hidden until shown, with the rich-text label "Text" (its colour is the plate's
// design; the text may carry colour tags). A plate is scaled to 1/100, so its 600 x 80 units
// cover 6 x 0.8 world units. Code changes only the opacity of a plate and of its text.
//
// A plate is hidden, shown or fading:
// - showing it (SetDropItemTextUI, SetPortalTextUI) puts it one unit above the given point with
//   the text and makes it shown at once, stopping a fade;
// - a fade-out request (DisableDropItemTextUI, DisablePortalTextUI) for a shown or fading plate
//   (re)starts its fade from full opacity, the routine "DropItemDisableRoutine" or
//   "PortalDisableRoutine": 25 steps, each after 0.02 s of game time, each setting the opacity of
//   the plate and its text to twice the time left of 0.5 s; then the plate is hidden with full
//   opacity restored for its next showing. A request for a hidden plate does nothing;
// - ForceDisableAllText hides both at once, stopping their fades and restoring full opacity (the
//   stage change calls it).
// The fade waits in game time, so it halts while the game is paused and resumes with it.
//
// The portal plate stands where it is asked unless part of it would be off the main camera's
// view or under the HUD's corners there: it then moves, by as little as it takes, into the part
// of the view that the HUD leaves free (PlaceClearOfHud), so that it is read whole. A plate whose
// point lies outside the view stays where it is asked.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class GameObject;
class RectTransform;
class Text;
}  // namespace rt

namespace game {

class WorldVIewUI : public rt::Component {
public:
    // The fade: kFadeSteps steps of kFadeStepSeconds of game time (0.5 s in all).
    static constexpr float kFadeStepSeconds = 0.02f;
    static constexpr int kFadeSteps = 25;
    static constexpr const char* DropItemDisableRoutine = "DropItemDisableRoutine";
    static constexpr const char* PortalDisableRoutine = "PortalDisableRoutine";

    // Takes "CanvasWorld", its plates, their placements and texts, and the texts' design colours.
    void awake() override;

    // Shows the item plate with `str` at (pos_x, pos_y + 1).
    void SetDropItemTextUI(float pos_x, float pos_y, const std::string& str);
    // Fades the item plate out when it is shown or fading.
    void DisableDropItemTextUI();
    // Shows the portal plate with `str` at (pos_x, pos_y + 1).
    void SetPortalTextUI(float pos_x, float pos_y, const std::string& str);
    // Fades the portal plate out when it exists and is shown or fading.
    void DisablePortalTextUI();
    // Hides both plates at once, stopping their fades and restoring full opacity.
    void ForceDisableAllText();

    // The HUD's corners, in the HUD canvas's reference units (1920 x 1080, scaled by the smaller
    // of the screen's width and height shares, so by the height on 16:9 and wider screens), each
    // with 16 units of air: the plate keeps kHudLeft from the view's left edge (the HUD's own edge
    // margin); below the top band of the level, bars and buff icons (down to 260), kHudTop high;
    // right of the touch stick in the lower left (up to 450 across, 440 high), kHudStickRight
    // across up to kHudStickTop; left of the room map (280 wide, down to 400), kHudRight wide down
    // to kHudMapBottom; and left of the button group in the lower right (617 wide, 597 high with
    // the dash button's key box), kHudButtonsWidth wide up to kHudButtonsTop.
    static constexpr float kHudLeft = 40.0f;
    static constexpr float kHudTop = 276.0f;
    static constexpr float kHudStickRight = 466.0f;
    static constexpr float kHudStickTop = 456.0f;
    static constexpr float kHudRight = 296.0f;
    static constexpr float kHudMapBottom = 416.0f;
    static constexpr float kHudButtonsWidth = 633.0f;
    static constexpr float kHudButtonsTop = 613.0f;
    // `units` of the HUD canvas in world units of the rectangle `view` (which spans the screen).
    static float HudExtent(float units, const rt::Rect& view);
    // Where a plate of `size` (world units) centred at `at` stands clear of the HUD in the world
    // rectangle `view`: `at` itself when it is clear, else the nearest centre inside the free part
    // of the view (moving right of the touch stick, or left of the room map or the buttons, where it would
    // stand beside them);
    // `at` when it lies outside the view.
    static rt::Vec2 PlaceClearOfHud(rt::Vec2 at, rt::Vec2 size, const rt::Rect& view);

    rt::Ref<rt::GameObject> dropItemTextBoxObj;
    rt::Ref<rt::RectTransform> dropItemTextBoxRT;
    rt::Ref<rt::Text> dropItemTextBoxTx;
    rt::Ref<rt::GameObject> portalTextBoxObj;
    rt::Ref<rt::RectTransform> portalTextBoxRT;
    rt::Ref<rt::Text> portalTextBoxTx;
    rt::Ref<rt::GameObject> parentTf;
    // Whether the plate is fading out.
    bool itemDisableIng = false;
    bool portalDisableIng = false;

private:
    enum class Plate { DropItem, Portal };
    struct Parts {
        rt::GameObject* obj;
        rt::RectTransform* rect;
        rt::Text* text;
        bool& fading;
        rt::Color textColor;
        const char* routine;
    };
    Parts PartsOf(Plate plate);

    void Show(Plate plate, float x, float y, const std::string& str);
    void Fade(Plate plate);
    // Stops the plate's fade, clears its flag and restores full opacity.
    void StopFade(Plate plate);
    // Sets the opacity of the plate (white) and of its text (its design colour).
    void SetOpacity(Plate plate, float alpha);
    static rt::Routine DisableRoutine(WorldVIewUI* self, Plate plate);

    rt::Color dropItemTextColor = rt::Color::black();
    rt::Color portalTextColor = rt::Color::black();
};

// Creates the world plates below `canvasWorld` (objects that exist already are reused). Call
// within the scene's build: WorldVIewUI's awake finds them.
void BuildWorldViewUi(rt::GameObject& canvasWorld);

}  // namespace game
