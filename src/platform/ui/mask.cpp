/*
 * Registers a clipper with its object's RectTransform on enable and removes it on disable,
 * creating the RectTransform first if the object has none.
 */
#include "platform/ui/mask.h"

#include "platform/ui/rect_transform.h"

namespace rt {

void Clipper::onEnable() {
    RectTransform* r = rectOf(gameObject());
    if (!r) r = gameObject().addComponent<RectTransform>();
    r->registerClipper(this);
}

void Clipper::onDisable() {
    if (RectTransform* r = rectOf(gameObject())) r->unregisterClipper(this);
}

std::unique_ptr<Component> Mask::cloneComponent() const {
    auto c = std::make_unique<Mask>();
    c->showGraphic_ = showGraphic_;
    return c;
}

}  // namespace rt
