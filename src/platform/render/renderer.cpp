/*
 * Links renderers and sorting groups to the scene's RenderSystem as they are enabled and disabled,
 * and looks after their sorting layer and material. The system reads layerIndex_ and order_ when
 * it sorts, and writes drawnFrame_ back for isVisible.
 */
#include "platform/render/renderer.h"

#include <set>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/render_log.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_layers.h"

namespace rt {

namespace {
int layerIndexFor(std::string_view name) {
    const int i = SortingLayers::indexOf(name);
    if (i >= 0) return i;
    static std::set<std::string, std::less<>> warned;
    // The set is shared by renderers and groups, so a missing name is logged once in all, not once
    // per object.
    if (warned.insert(std::string(name)).second)
        detail::renderLog("no sorting layer \"%.*s\"; drawing on \"Default\"", static_cast<int>(name.size()), name.data());
    return 0;
}
}  // namespace

Renderer2D::~Renderer2D() {
    if (system_) system_->removeRenderer(this);
}

void Renderer2D::setSortingLayerName(std::string_view name) {
    // The name is kept even if unknown. The index is looked up only here, so later changes to the
    // layers do not reach it.
    layerName_ = std::string(name);
    layerIndex_ = layerIndexFor(name);
}

Material& Renderer2D::material() {
    // ownMaterial_ makes later calls return the same copy until setMaterial clears it.
    if (!ownMaterial_) {
        material_ = material_ ? material_->clone() : std::make_shared<Material>("Sprites/Default");
        ownMaterial_ = true;
    }
    return *material_;
}

bool Renderer2D::isVisible() const { return system_ && drawnFrame_ == system_->frameNumber(); }

void Renderer2D::onEnable() {
    if (auto* rs = scene().system<RenderSystem>()) rs->addRenderer(this);
}

void Renderer2D::onDisable() {
    if (system_) system_->removeRenderer(this);
}

void Renderer2D::copyRendererSettings(const Renderer2D& from) {
    layerName_ = from.layerName_;
    layerIndex_ = from.layerIndex_;
    order_ = from.order_;
    // An own material is cloned so that changes to one renderer do not show on the other; a shared
    // one stays shared.
    material_ = from.ownMaterial_ && from.material_ ? from.material_->clone() : from.material_;
    ownMaterial_ = from.ownMaterial_;
}

void SortingGroup::setSortingLayerName(std::string_view name) {
    layerName_ = std::string(name);
    layerIndex_ = layerIndexFor(name);
}

void SortingGroup::onEnable() {
    // Keeps groups_ right: each group adds one at most and onDisable takes back only what was
    // added.
    if (system_) return;
    if (auto* rs = scene().system<RenderSystem>()) {
        system_ = rs;
        rs->groupEnabled(+1);
    }
}

void SortingGroup::onDisable() {
    if (system_) system_->groupEnabled(-1);
    system_ = nullptr;
}

std::unique_ptr<Component> SortingGroup::cloneComponent() const {
    auto g = std::make_unique<SortingGroup>();
    g->layerName_ = layerName_;
    g->layerIndex_ = layerIndex_;
    g->order_ = order_;
    return g;
}

}  // namespace rt
