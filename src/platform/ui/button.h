// A push button: a click (a tap released over it, submit while selected, or click() from code)
// runs its onClick listeners when the button is active and interactable.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rt {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    UiEvent<>& onClick() { return onClick_; }

    // A click from code, as a tap would do it: nothing (false) when the button is inactive or
    // not interactable.
    bool click();

    void onPointerClick(PointerData& e) override;
    void onSubmit(BaseEventData& e) override;

    // The copy keeps the listeners.
    std::unique_ptr<Component> cloneComponent() const override;

private:
    UiEvent<> onClick_;
};

}  // namespace rt
