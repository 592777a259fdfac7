// Base of the interactive widgets (Button, Toggle, Slider): interactable flag (together with the
// canvas groups above), colour feedback on a target graphic, selection and explicit navigation.
//
// Colour feedback multiplies the target graphic's renderer colour by the colour of the state:
// disabled (not interactable), pressed (held with the pointer over it), selected, highlighted
// (pointer over it) or normal; changes fade over fadeDuration seconds of real time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widget_ref.h"

namespace rt {

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class EventSystem;
class Selectable;

struct Navigation {
    enum class Mode { None, Explicit };
    Mode mode = Mode::Explicit;
    Ref<Selectable> up, down, left, right;
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The own flag and every canvas group above.
    bool isInteractable() const;

    // The graphic that shows the colour feedback (the graphic on the same object by default).
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void setTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c);

    const Navigation& navigation() const { return navigation_; }
    void setNavigation(const Navigation& n) { navigation_ = n; }
    void setNeighbours(Selectable* up, Selectable* down, Selectable* left, Selectable* right);
    // The neighbour in a direction (nullptr: none or navigation off).
    Selectable* findSelectable(MoveDirection dir) const;

    // Makes this the event system's selection.
    void select();
    bool isSelected() const;
    State currentState() const;

    void onPointerDown(PointerData& e) override;
    void onPointerUp(PointerData& e) override;
    void onPointerEnter(PointerData& e) override;
    void onPointerExit(PointerData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;
    void onMove(AxisEventData& e) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

protected:
    // The event system of this widget's scene.
    EventSystem* events() const;
    void copySelectableTo(Selectable& other) const;
    // Applies the state's colour (instantly or starting a fade).
    void refreshTransition(bool instant);
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool hasSelection_ = false;

private:
    Color stateColor(State s) const;

    bool interactable_ = true;
    WidgetRef<Graphic> target_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Navigation navigation_;

    State shown_ = State::Normal;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeTime_ = 0.0f;
    bool fading_ = false;
};

}  // namespace rt
