#include "save/account_actions_ui.h"

#include "hud/runtime_ui_text.h"

namespace game {

std::string AccountActionText::Get(std::string_view key) {
    std::string full = "account.";
    full += key;
    return RuntimeUiText::Get(full);
}

}  // namespace game
