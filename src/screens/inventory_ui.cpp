#include "screens/inventory_ui.h"

#include "input/keyboard_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

void InventoryUI::KeyboardSet() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    nowPlatformRightBottomTf =
        rt::Ref<rt::GameObject>(canvas ? canvas->find(KeyboardChecker::keyboardOn ? "NormalPanel/RightBottom/Pc"
                                                                                  : "NormalPanel/RightBottom/Mob")
                                       : nullptr);
}

}  // namespace game
