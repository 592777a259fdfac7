// The toasts: short messages shown above the play screen and the panels that go away by
// themselves, on the host object "GameManager". Type 0 normal, 1 special (success), 2 error.
//
// When created it also becomes the receiver of the save-integrity guard's local-write notices:
// a save file write that the guard refuses, or that fails, is told to the player as an error
// toast ("recovery_blocked" of the built-in texts), once per scope and reason.
//
// Still partial: the three slots under "Canvas2"/"Messages", their colours, the show-and-hide
// animation and the sounds are not built yet. A toast turns the slot rotation, is kept in
// `shownMessages` and written to the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace game {

class MessagePopupUI : public rt::Component {
public:
    struct ShownMessage {
        std::string text;
        int type = 0;
    };

    void awake() override;
    void onDestroy() override;

    // Shows `str` as a toast of kind `type`. Never fails for the caller.
    void SetMessagePopup(std::string_view str, int type);

    static constexpr int messageMaxNum = 3;
    // The slot used last; the first toast of a run goes to slot 1.
    int nowNum = 0;
    // Every toast shown, oldest first.
    std::vector<ShownMessage> shownMessages;
};

}  // namespace game
