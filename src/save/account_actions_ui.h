// The account dialog (sign out, delete the account, switch accounts) and its texts.
//
// Still partial: only the dialog's presence flag exists (IsOpen, which the start panel's cursor
// reads), the text accessor and the three questions (guest adoption, loading the account's save
// over a guest's progress, restoring a cloud backup) as hooks that answer no until something
// answers them; the dialog's widgets and actions are not built yet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/data/date_time.h"
#include "platform/core/static_resets.h"
#include "platform/core/task.h"

namespace game {

// A component on the dialog's own object: IsOpen is true from its awake until it is destroyed.
class AccountActionsUI : public rt::Component {
public:
    // The dialog's single instance exists.
    static inline bool IsOpen = false;

    void awake() override { IsOpen = true; }
    void onDestroy() override { IsOpen = false; }

    // Asks whether the device's guest progress becomes the signed-in empty account's; true for
    // yes. Without a dialog to ask it (no GuestQuestion set) the answer is no at once.
    static rt::Async<bool> ConfirmGuestToEmptyAccountAsync() {
        if (GuestQuestion) return GuestQuestion();
        rt::AsyncSource<bool> no;
        no.complete(false);
        return no.async();
    }
    // Who answers the guest-adoption question (a test; the dialog once it exists).
    static inline std::function<rt::Async<bool>()> GuestQuestion;

    // Asks whether the signed-in account's save of level `level` replaces the device's guest
    // progress ("cloud_account_load_confirm"); no at once without an answerer.
    static rt::Async<bool> ConfirmAccountLoadAsync(int level) {
        if (AccountLoadQuestion) return AccountLoadQuestion(level);
        return No();
    }
    static inline std::function<rt::Async<bool>(int)> AccountLoadQuestion;
    // Asks whether the verified cloud backup of level `level`, saved at `savedAtUtc`, replaces the cloud copy that cannot be loaded ("cloud_recovery_confirm");
    // no at once without an answerer.
    static rt::Async<bool> ConfirmCloudRecoveryAsync(int level, rt::DateTime savedAtUtc) {
        if (RecoveryQuestion) return RecoveryQuestion(level, savedAtUtc);
        return No();
    }
    static inline std::function<rt::Async<bool>(int, rt::DateTime)> RecoveryQuestion;

private:
    static rt::Async<bool> No() {
        rt::AsyncSource<bool> no;
        no.complete(false);
        return no.async();
    }
    // The dialog belongs to one scene; a reload destroys it.
    static inline const bool staticResets_ = rt::StaticResets::keep("AccountActionsUI", rt::StaticSpan::Scene, IsOpen);
    // The answerer stays through reloads.
    static inline const bool staticResetsQuestion_ =
        rt::StaticResets::keep("AccountActionsUI.GuestQuestion", rt::StaticSpan::Program, GuestQuestion);
    static inline const bool staticResetsLoadQuestions_ = rt::StaticResets::keep(
        "AccountActionsUI.LoadQuestions", rt::StaticSpan::Program, AccountLoadQuestion, RecoveryQuestion);
};

// The account texts of the built-in table.
class AccountActionText {
public:
    // RuntimeUiText::Get("account." + key): Get("retry") is the retry label.
    static std::string Get(std::string_view key);
};

}  // namespace game
