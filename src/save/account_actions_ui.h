// The account modal: the one dialog of the account decisions and of the cloud start-up's
// questions, cloned at run time from the cloud panel's "AccountDeletePanel" as
// "Canvas2"/"AccountActionsModal", drawn above everything, pausing the game while open, and
// existing at most once.
//
// - Confirmations (Show): a logout or an account deletion, carried out through
//   NimbusCloudSaveData::RunAccountTransitionAsync while "working" shows; a successful
//   transition reloads the scene (which destroys the modal), a failed one leaves the modal open
//   with the controller's error text and the confirm button relabelled.
// - Notices (OnSceneLoaded, after every scene load): "logout_done" / "delete_done" with "OK" and
//   no cancel; "reset_retry" with "Retry" while the device's reset is unfinished (the modal cannot
//   be closed then); the delete confirmation with "delete_pending" while a deletion is pending.
// - Questions (guest adoption, account load, backup restore): awaitables answered true by the
//   confirm button, false by any close; a question while the modal is open answers false at once.
//
// Closing restores the time scale of the modal's creation unless an account transition is busy
// or a reset journal is pending.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/core/task.h"
#include "platform/data/date_time.h"

namespace rt {
class Button;
class Text;
class GameObject;
class Scene;
}  // namespace rt

namespace game {

class NimbusCloudSaveData;

class AccountActionsUI : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "OptionPanel/CloudPanel/AccountDeletePanel";  // under "Canvas2"
    static constexpr const char* kModalName = "AccountActionsModal";
    static constexpr int kSortingOrder = 32000;

    // An instance exists.
    static inline bool IsOpen = false;
    static AccountActionsUI* Instance() { return instance_.get(); }

    // The open modal, or a new one from the template of the current scene; null without one.
    static AccountActionsUI* Create();
    // The delete (true) or logout confirmation for `cloud`; nothing while a modal is open or
    // without a controller.
    static void Show(NimbusCloudSaveData* cloud, bool deleting);
    static rt::Async<bool> ConfirmGuestToEmptyAccountAsync();
    static rt::Async<bool> ConfirmAccountLoadAsync(int level);
    static rt::Async<bool> ConfirmCloudRecoveryAsync(int level, rt::DateTime savedAtUtc);
    // The notices of a completed or unfinished account reset and of a pending deletion; run
    // after every scene load.
    static void OnSceneLoaded(rt::Scene& scene);

    // A modal object exists from its awake (the start panel's cursor stops meanwhile).
    void awake() override {
        if (!instance_.get()) instance_ = rt::Ref<AccountActionsUI>(this);
        IsOpen = true;
    }

    void Confirm();
    void Close();
    void RefreshRuntimeLocale();
    void onLanguageChanged() override { RefreshRuntimeLocale(); }
    void onDisable() override;
    void onDestroy() override;

    // What the modal shows (for tests and the digest).
    std::string HeadingText() const;
    std::string MessageText() const;
    std::string ConfirmLabel() const;
    std::string CancelLabel() const;
    bool CancelShown() const;
    bool ConfirmInteractable() const;
    bool CancelInteractable() const;
    rt::Button* ConfirmButton() const { return confirm.get(); }
    rt::Button* CancelButton() const { return cancel.get(); }
    rt::GameObject* DimmedBackground() const;
    enum class Question { None, GuestAdoption, AccountLoad, CloudRecovery };
    // The question the modal asks (None for a confirmation or a notice) and the level it names.
    Question AskedQuestion() const {
        if (!recoveryChoice) return Question::None;
        if (guestToEmptyChoice) return Question::GuestAdoption;
        return accountLoadChoice ? Question::AccountLoad : Question::CloudRecovery;
    }
    int QuestionLevel() const { return recoveryLevel; }

    bool deleting = false;
    bool working = false;
    bool notice = false;
    bool resetOnly = false;
    float previousTimeScale = 1.0f;

private:
    static AccountActionsUI* OpenQuestion();
    void SetMessage(const std::string& text);
    void SetHeading(const std::string& text);
    static void SetLabel(rt::Button* button, const std::string& label);
    void RefreshRecoveryText();
    void ReleasePresentation();
    void Answer(bool yes);
    void AfterWork();

    rt::Ref<NimbusCloudSaveData> owner;
    rt::Ref<rt::Text> heading;
    rt::Ref<rt::Text> message;
    rt::Ref<rt::Button> confirm;
    rt::Ref<rt::Button> cancel;
    bool presentationReleased = false;
    std::optional<rt::AsyncSource<bool>> recoveryChoice;
    int recoveryLevel = 0;
    std::string recoveryDate;
    bool accountLoadChoice = false;
    bool guestToEmptyChoice = false;

    static inline rt::Ref<AccountActionsUI> instance_;
    // The modal belongs to one scene; a reload destroys it.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("AccountActionsUI", rt::StaticSpan::Scene, IsOpen, instance_);
};

// The account texts of the built-in table.
class AccountActionText {
public:
    // RuntimeUiText::Get("account." + key): Get("retry") is the retry label.
    static std::string Get(std::string_view key);
};

}  // namespace game
