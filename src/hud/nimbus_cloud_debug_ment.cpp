/*
 * Looks up a debug label once in awake and later writes given text to it, dropping the text when
 * no label is there.
 */
#include "hud/nimbus_cloud_debug_ment.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

void NimbusCloudDebugMent::awake() {
    if (rt::GameObject* tx = scene().findIncludingInactive("Canvas2/DebugPanel/DebugTx"))
        debugTx = tx->getComponent<rt::Text>();
}

void NimbusCloudDebugMent::SetDebugMent(std::string_view str) {
    if (rt::Text* text = debugTx.get()) text->setText(str);
}

}  // namespace game
