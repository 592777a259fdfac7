// The account dialog (sign out, delete the account, switch accounts) and its texts.
//
// Still partial: only the dialog's presence flag exists (IsOpen, which the start panel's cursor
// reads) and the text accessor; the dialog's widgets and actions are not built yet.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/static_resets.h"

namespace game {

// A component on the dialog's own object: IsOpen is true from its awake until it is destroyed.
class AccountActionsUI : public rt::Component {
public:
    // The dialog's single instance exists.
    static inline bool IsOpen = false;

    void awake() override { IsOpen = true; }
    void onDestroy() override { IsOpen = false; }

private:
    // The dialog belongs to one scene; a reload destroys it.
    static inline const bool staticResets_ = rt::StaticResets::keep("AccountActionsUI", rt::StaticSpan::Scene, IsOpen);
};

// The account texts of the built-in table.
class AccountActionText {
public:
    // RuntimeUiText::Get("account." + key): Get("retry") is the retry label.
    static std::string Get(std::string_view key);
};

}  // namespace game
