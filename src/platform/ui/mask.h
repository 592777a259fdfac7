// Clipping: children of a RectMask2D or Mask are drawn only inside its rectangle (on screen, the
// rectangle's bounding box), and pointers outside it don't reach them.
#pragma once

#include "platform/core/component.h"

namespace rt {

class Clipper : public Component {
public:
    // Whether the clipping object's own graphic is drawn.
    virtual bool showsOwnGraphic() const { return true; }
    void onEnable() override;
    void onDisable() override;
};

class RectMask2D : public Clipper {
public:
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<RectMask2D>(); }
};

// Clips to its graphic's rectangle; the graphic itself can be hidden (showMaskGraphic false).
class Mask : public Clipper {
public:
    bool showMaskGraphic() const { return showGraphic_; }
    void setShowMaskGraphic(bool on) { showGraphic_ = on; }
    bool showsOwnGraphic() const override { return showGraphic_; }
    std::unique_ptr<Component> cloneComponent() const override;

private:
    bool showGraphic_ = true;
};

}  // namespace rt
