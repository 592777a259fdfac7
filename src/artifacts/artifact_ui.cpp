#include "artifacts/artifact_ui.h"

#include "artifacts/artifact_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {

constexpr const char* kArtifactSlotPath = "Canvas/OptionPanel/InvenPanel/Panel/Left_Panel/Artifact";
// The slot's colours while no main artifact is worn.
constexpr rt::Color kEmptyBack{0.1568628f, 0.1411765f, 0.1137255f, 1.0f};
constexpr rt::Color kEmptyIcon{0.6132076f, 0.6132076f, 0.6132076f, 1.0f};

void Show(rt::GameObject& slot, const char* child, bool on) {
    if (rt::GameObject* go = slot.find(child)) go->setActive(on);
}

}  // namespace

void ArtifactUI::SetInventoryArtifactIcon() {
    ++setInventoryArtifactIconCalls;
    rt::GameObject* slot = scene().findIncludingInactive(kArtifactSlotPath);
    if (!slot) return;
    // No artifact can be owned yet: the main artifact is always none.
    if (rt::Image* back = slot->getComponent<rt::Image>()) back->setColor(kEmptyBack);
    Show(*slot, "ItemIcon", false);
    Show(*slot, "Icon", true);
    if (rt::GameObject* icon = slot->find("Icon"))
        if (rt::Image* img = icon->getComponent<rt::Image>()) img->setColor(kEmptyIcon);
}

}  // namespace game
