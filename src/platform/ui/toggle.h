// A toggle (check box, radio button in a ToggleGroup). Its graphic (the check mark) shows while
// it is on.
#pragma once

#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rt {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    bool isOn() const { return isOn_; }
    // Sets the value and runs onValueChanged when it changed. In a group that does not allow
    // all off, the last toggle that is on stays on.
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    // The check mark.
    Graphic* graphic() const { return graphic_.get(*this); }
    void setGraphic(Graphic* g);

    ToggleGroup* group() const { return group_.get(*this); }
    void setGroup(ToggleGroup* g);

    void onPointerClick(PointerData& e) override;
    void onSubmit(BaseEventData& e) override;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = true;
    WidgetRef<Graphic> graphic_;
    WidgetRef<ToggleGroup> group_;
    UiEvent<bool> onValueChanged_;
};

// At most one of its toggles is on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool notify = true);

    void onDestroy() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void toggleTurnedOn(Toggle* on, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace rt
