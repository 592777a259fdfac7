/*
 * Shows one modal at a time for logging out, deleting an account, answering a save question or
 * reporting the result of a local reset. Create clones a dialog from the scene, freezes game time
 * and wires the buttons; the caller then fills in the texts and the state that Confirm uses to
 * choose its action. Questions hand back an async bool that Answer completes through the main
 * thread's queue, while account work keeps the dialog locked until it fails or the scene reloads.
 * Close, onDisable and onDestroy all lead to ReleasePresentation, which runs once per dialog and
 * gives back the time scale, the navigator entry and the shared instance.
 */
#include "save/account_actions_ui.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "hud/runtime_ui_text.h"
#include "platform/core/guarded_call.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "save/account_local_reset.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/legacy_option_modal_navigator.h"

namespace game {

namespace {

constexpr const char* kWorkRoutine = "AccountModalWork";

// Gives an async that is already complete, so a question that cannot be shown still returns
// something the caller can await without hanging.
rt::Async<bool> Answered(bool v) {
    rt::AsyncSource<bool> s;
    s.complete(v);
    return s.async();
}

// Finds a button's caption by its child named "Text". A missing button, child or component gives
// null, which the callers accept by leaving the caption alone.
rt::Text* LabelOf(rt::Button* button) {
    if (!button) return nullptr;
    rt::GameObject* go = button->gameObject().find("Text");
    return go ? go->getComponent<rt::Text>() : nullptr;
}

void FitText(rt::Text* text, float minimumSize) {
    if (!text) return;
    // The font size at the time of the call becomes the upper limit, so long translations shrink
    // toward minimumSize and short ones do not grow past that size.
    text->setAutoSizeRange(minimumSize, text->fontSize());
    text->setAutoSize(true);
    text->setWrap(true);
    text->setRaycastTarget(false);
}

// Changes only the horizontal position and the width; the vertical position and the height stay as
// they were. With buttons 360 wide at -215 and 215, the centres are 430 apart, which leaves a gap
// of 70 when both use the same pivot and scale.
void ArrangeButton(rt::Button* button, float x) {
    if (!button) return;
    if (rt::RectTransform* r = rt::rectOf(button->gameObject())) {
        r->setAnchoredPosition({x, r->anchoredPosition().y});
        r->setSizeDelta({360.0f, r->sizeDelta().y});
    }
    FitText(LabelOf(button), 24.0f);
}

// Rethrows the stored exception so that typeid can see its dynamic type through the reference. The
// pointer must not be null, since rethrowing a null exception_ptr is undefined. Only the type name
// is returned, so the exception's message does not reach the log.
std::string ErrorTypeName(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return rt::demangledTypeName(typeid(ex));
    } catch (...) {
        return "unknown";
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

AccountActionsUI* AccountActionsUI::Create() {
    // Returns the open dialog as it is, without resetting it. The callers in this file therefore
    // test instance_ first, so they do not overwrite a dialog that is serving another purpose.
    if (AccountActionsUI* open = instance_.get()) return open;
    rt::Scene* scene = rt::Scene::current();
    rt::GameObject* canvas2 = scene ? scene->findIncludingInactive("Canvas2") : nullptr;
    rt::GameObject* tmpl = canvas2 ? canvas2->find(kTemplatePath) : nullptr;
    if (!tmpl) {
        rt::Log::error("Account confirmation UI template is missing.");
        return nullptr;
    }
    rt::GameObject* clone = scene->clone(*tmpl, canvas2);
    // Inactive until the listeners and texts are wired. This happens before the component is
    // added, so its onDisable is not triggered by the setup.
    clone->setActive(false);
    clone->setName(kModalName);
    // The texts are set from code from here on, so the localisation components copied from the
    // template are switched off.
    for (rt::LocalizedText* binder : clone->getComponentsInChildren<rt::LocalizedText>(true)) binder->setEnabled(false);
    // Copied click handlers must go before the new ones are added below; clearing them later would
    // remove this dialog's own handlers too.
    for (rt::Button* b : clone->getComponentsInChildren<rt::Button>(true)) b->onClick().removeAllListeners();
    // Drawn above every panel of the canvas, the toasts included.
    clone->setAsLastSibling();
    clone->getOrAddComponent<rt::Canvas>()->setSortOrder(kSortingOrder);

    AccountActionsUI* ui = clone->addComponent<AccountActionsUI>();
    instance_ = rt::Ref<AccountActionsUI>(ui);
    IsOpen = true;
    // The old scale has to be read before time is stopped, because ReleasePresentation puts this
    // value back.
    ui->previousTimeScale = rt::Time::timeScale();
    rt::Time::setTimeScale(0.0f);

    rt::GameObject* popup = clone->find("Popup");
    auto textAt = [popup](const char* name) -> rt::Text* {
        rt::GameObject* go = popup ? popup->find(name) : nullptr;
        return go ? go->getComponent<rt::Text>() : nullptr;
    };
    auto buttonAt = [popup](const char* name) -> rt::Button* {
        rt::GameObject* go = popup ? popup->find(name) : nullptr;
        return go ? go->getComponent<rt::Button>() : nullptr;
    };
    ui->heading = textAt("Text_Title");
    ui->message = textAt("Text_Info");
    FitText(ui->heading.get(), 28.0f);
    FitText(ui->message.get(), 24.0f);
    ui->cancel = buttonAt("CancelBt");
    ui->confirm = buttonAt("DeleteBt");
    // The template holds a third button that this dialog gives no action, so it is hidden.
    if (rt::GameObject* nimbus = popup ? popup->find("DeleteNimbusIdBt") : nullptr) nimbus->setActive(false);
    ArrangeButton(ui->cancel.get(), -215.0f);
    ArrangeButton(ui->confirm.get(), 215.0f);

    // The handlers hold a Ref instead of a raw pointer and look it up on each click, so a click
    // arriving after the dialog is gone does nothing.
    rt::Ref<AccountActionsUI> ref(ui);
    if (rt::Button* b = ui->cancel.get()) b->onClick().addListener([ref] {
            if (AccountActionsUI* m = ref.get()) m->Close();
        });
    if (rt::Button* b = ui->confirm.get()) b->onClick().addListener([ref] {
            if (AccountActionsUI* m = ref.get()) m->Confirm();
        });
    if (rt::GameObject* dimmed = clone->find("ScreenDimmed"))
        if (rt::Button* b = dimmed->getComponent<rt::Button>()) b->onClick().addListener([ref] {
                if (AccountActionsUI* m = ref.get()) m->Close();
            });

    clone->setActive(true);
    // Registers the dialog with the navigator along with the action that closes it.
    // ReleasePresentation withdraws the entry using the same game object.
    LegacyOptionModalNavigator::SetActiveFor(clone, true, [ref] {
        if (AccountActionsUI* m = ref.get()) m->Close();
    });
    return ui;
}

void AccountActionsUI::Show(NimbusCloudSaveData* cloud, bool deleting) {
    // A request made while another dialog is open is dropped, not queued.
    if (instance_.get() || !cloud) return;
    AccountActionsUI* ui = Create();
    if (!ui) return;
    ui->owner = rt::Ref<NimbusCloudSaveData>(cloud);
    ui->deleting = deleting;
    const char* action = deleting ? "delete" : "logout";
    ui->SetHeading(AccountActionText::Get(action));
    ui->SetMessage(AccountActionText::Get(deleting ? "delete_confirm" : "logout_confirm"));
    SetLabel(ui->confirm.get(), AccountActionText::Get(action));
    SetLabel(ui->cancel.get(), AccountActionText::Get("cancel"));
}

// Opens a dialog whose result somebody awaits. The presence of recoveryChoice is what marks it as
// a question: Confirm, Answer and RefreshRuntimeLocale all branch on it, so it must be set before
// the dialog is used.
AccountActionsUI* AccountActionsUI::OpenQuestion() {
    if (instance_.get()) return nullptr;
    AccountActionsUI* ui = Create();
    if (ui) ui->recoveryChoice.emplace();
    return ui;
}

rt::Async<bool> AccountActionsUI::ConfirmGuestToEmptyAccountAsync() {
    AccountActionsUI* ui = OpenQuestion();
    // False is also what cancelling gives, so a caller cannot tell a refused dialog from a
    // declined one.
    if (!ui) return Answered(false);
    ui->guestToEmptyChoice = true;
    ui->RefreshRecoveryText();
    return ui->recoveryChoice->async();
}

rt::Async<bool> AccountActionsUI::ConfirmAccountLoadAsync(int level) {
    AccountActionsUI* ui = OpenQuestion();
    if (!ui) return Answered(false);
    // No date is set for this question, so recoveryDate is still empty when the message is
    // formatted.
    ui->recoveryLevel = level;
    ui->accountLoadChoice = true;
    ui->RefreshRecoveryText();
    return ui->recoveryChoice->async();
}

rt::Async<bool> AccountActionsUI::ConfirmCloudRecoveryAsync(int level, rt::DateTime savedAtUtc) {
    AccountActionsUI* ui = OpenQuestion();
    if (!ui) return Answered(false);
    ui->recoveryLevel = level;
    // The text is stored once with a literal UTC suffix and no conversion, so the argument must
    // already be in UTC. A later language change reuses the stored string.
    ui->recoveryDate = savedAtUtc.format("yyyy-MM-dd HH:mm 'UTC'");
    ui->RefreshRecoveryText();
    return ui->recoveryChoice->async();
}

void AccountActionsUI::OnSceneLoaded(rt::Scene& scene) {
    // Read before any branch, because the result decides between three cases: an unfinished local
    // reset or a completed action shows a notice, and only without either is a pending account
    // deletion offered again.
    const std::optional<std::string> completion = AccountLocalReset::ConsumeCompletion();
    const bool pending = AccountLocalReset::Pending;
    if (!pending && !completion && NimbusCloudSaveData::AccountDeletionPending()) {
        rt::GameObject* host = scene.findIncludingInactive("GameManager");
        NimbusCloudSaveData* cloud = host ? host->getComponent<NimbusCloudSaveData>() : nullptr;
        Show(cloud, true);
        // Show leaves an already open dialog untouched, so the owner is compared before the
        // message is replaced.
        if (AccountActionsUI* ui = instance_.get(); ui && ui->owner.get() == cloud) {
            ui->SetMessage(AccountActionText::Get("delete_pending"));
            rt::Log::info("[Account] Notice: delete_pending");
        }
        return;
    }
    if (!pending && !completion) return;
    if (instance_.get()) return;
    AccountActionsUI* ui = Create();
    if (!ui) return;
    // These two flags steer Confirm. A notice alone is simply dismissed, while a notice with
    // resetOnly runs the local reset again.
    ui->notice = true;
    ui->resetOnly = pending;
    const bool deletion = completion && *completion == "delete";
    ui->SetHeading(AccountActionText::Get(deletion ? "delete" : "logout"));
    ui->SetMessage(AccountActionText::Get(pending ? "reset_retry" : (deletion ? "delete_done" : "logout_done")));
    SetLabel(ui->confirm.get(), AccountActionText::Get(pending ? "retry" : "close"));
    if (rt::Button* c = ui->cancel.get()) c->gameObject().setActive(false);
    // The one button stands in the middle.
    ArrangeButton(ui->confirm.get(), 0.0f);
    rt::Log::info(std::string("[Account] Notice: ") + (pending ? "reset_retry" : (deletion ? "delete_done" : "logout_done")));
}

// ---------------------------------------------------------------------------------------------
// Texts

void AccountActionsUI::SetMessage(const std::string& text) {
    if (rt::Text* t = message.get()) t->setText(text);
}

void AccountActionsUI::SetHeading(const std::string& text) {
    if (rt::Text* t = heading.get()) t->setText(text);
}

void AccountActionsUI::SetLabel(rt::Button* button, const std::string& label) {
    if (rt::Text* t = LabelOf(button)) t->setText(label);
}

void AccountActionsUI::RefreshRecoveryText() {
    // The order matters: the guest question has fixed texts and is tested first, then
    // accountLoadChoice selects between the account-load and the cloud-recovery wording. Both of
    // those receive the same level and date arguments.
    if (guestToEmptyChoice) {
        SetHeading(RuntimeUiText::Get("cloud_guest_adopt_title"));
        SetMessage(RuntimeUiText::Get("cloud_guest_adopt_confirm"));
        SetLabel(confirm.get(), RuntimeUiText::Get("cloud_guest_adopt_action"));
    } else {
        SetHeading(RuntimeUiText::Get(accountLoadChoice ? "cloud_account_load_title" : "cloud_recovery_title"));
        SetMessage(RuntimeUiText::Format(accountLoadChoice ? "cloud_account_load_confirm" : "cloud_recovery_confirm",
                                         recoveryLevel, recoveryDate));
        SetLabel(confirm.get(),
                 RuntimeUiText::Get(accountLoadChoice ? "cloud_account_load_action" : "cloud_recovery_restore"));
    }
    SetLabel(cancel.get(), AccountActionText::Get("cancel"));
}

void AccountActionsUI::RefreshRuntimeLocale() {
    // A question can be rebuilt from its stored flags, level and date. Other dialogs do not record
    // which text they show, since it may have changed to a progress or error message, so their
    // current strings are handed to Relocalize.
    if (recoveryChoice) {
        RefreshRecoveryText();
        return;
    }
    for (rt::Text* t : {heading.get(), message.get(), LabelOf(confirm.get())})
        if (t) t->setText(RuntimeUiText::Relocalize(t->text()));
    SetLabel(cancel.get(), AccountActionText::Get("cancel"));
}

std::string AccountActionsUI::HeadingText() const {
    const rt::Text* t = heading.get();
    return t ? t->text() : std::string();
}
std::string AccountActionsUI::MessageText() const {
    const rt::Text* t = message.get();
    return t ? t->text() : std::string();
}
std::string AccountActionsUI::ConfirmLabel() const {
    const rt::Text* t = LabelOf(confirm.get());
    return t ? t->text() : std::string();
}
std::string AccountActionsUI::CancelLabel() const {
    const rt::Text* t = LabelOf(cancel.get());
    return t ? t->text() : std::string();
}
bool AccountActionsUI::CancelShown() const {
    const rt::Button* b = cancel.get();
    return b && b->gameObject().activeSelf();
}
bool AccountActionsUI::ConfirmInteractable() const {
    const rt::Button* b = confirm.get();
    return b && b->interactable();
}
bool AccountActionsUI::CancelInteractable() const {
    const rt::Button* b = cancel.get();
    return b && b->interactable();
}
rt::GameObject* AccountActionsUI::DimmedBackground() const { return gameObject().find("ScreenDimmed"); }

// ---------------------------------------------------------------------------------------------
// Actions

void AccountActionsUI::Answer(bool yes) {
    // Does nothing when there is no question or it has been answered, so the cleanup paths can all
    // call it without sending a second answer.
    if (!recoveryChoice) return;
    // Resumed outside the button handler: the waiting flow continues on the next turn of the
    // main thread's queue.
    rt::AsyncSource<bool> choice = *recoveryChoice;
    // Cleared before posting, so the Close that follows a confirmed question finds nothing left to
    // answer. The queued lambda owns a copy of the source and does not need the dialog to survive
    // until it runs.
    recoveryChoice.reset();
    rt::MainThreadQueue::post([choice, yes]() mutable { choice.complete(yes); });
}

void AccountActionsUI::Confirm() {
    if (working) return;
    if (recoveryChoice) {
        // Must come before Close, which answers false to any question still open.
        Answer(true);
        Close();
        return;
    }
    if (notice && !resetOnly) {
        Close();
        return;
    }
    // While this is set, Confirm, Close and onDisable return early, so the dialog can neither
    // start the work twice nor be dismissed halfway through it.
    working = true;
    if (rt::Button* b = confirm.get()) b->setInteractable(false);
    if (rt::Button* b = cancel.get()) b->setInteractable(false);
    SetMessage(AccountActionText::Get("working"));
    if (notice && resetOnly) {
        try {
            AccountLocalReset::Complete();
            // On success the lock stays on, and the buttons remain disabled until the reload
            // removes the dialog.
            if (rt::Scene* scene = rt::Scene::current()) scene->reload();
            return;
        } catch (...) {
            rt::Log::error("Account dialog stopped: " + ErrorTypeName(std::current_exception()));
            // The reset may have failed before or after its pending mark was cleared, so the mark
            // decides whether a retry is offered in the message.
            SetMessage(AccountActionText::Get(AccountLocalReset::Pending ? "reset_retry" : "save_failed"));
        }
        AfterWork();
        return;
    }
    // The owner is held by reference and may have been destroyed since the dialog opened; without
    // it the transition cannot start and the dialog is unlocked again.
    NimbusCloudSaveData* cloud = owner.get();
    if (!cloud) {
        SetMessage(AccountActionText::Get(deleting ? "delete_failed" : "save_failed"));
        AfterWork();
        return;
    }
    cloud->RunAccountTransitionAsync(deleting);
    // The transition reloads the scene after its task has ended; this routine belongs to the
    // modal, which the reload destroys.
    startRoutine(kWorkRoutine, [](AccountActionsUI* self) -> rt::Routine {
        // A refusal ends before any wait: the transition is busy only while its task runs.
        co_await rt::WaitWhile([] { return NimbusCloudSaveData::AccountTransitionBusy; });
        // The reload is requested after the busy flag drops, so one more frame is given for it to
        // appear before the outcome is judged.
        co_await rt::NextFrame{};
        // A pending reload means that the transition went through; the dialog stays locked and
        // leaves with the scene.
        if (rt::Scene* scene = rt::Scene::current(); scene && scene->reloadPending()) co_return;
        // The dialog comes in as a parameter, which is copied into the coroutine frame. A lambda
        // capture would live in the temporary lambda object and dangle after the first wait.
        NimbusCloudSaveData* c = self->owner.get();
        if (c && c->AccountTransitionError())
            self->SetMessage(*c->AccountTransitionError());
        else
            self->SetMessage(AccountActionText::Get(self->deleting ? "delete_failed" : "save_failed"));
        self->resetOnly = AccountLocalReset::Pending;
        SetLabel(self->confirm.get(),
                 AccountActionText::Get(self->resetOnly ? "retry" : (self->deleting ? "delete" : "logout")));
        // If the transition got as far as the local reset, the next press must repeat only that
        // step. Setting notice together with resetOnly sends Confirm to
        // AccountLocalReset::Complete instead of a second transition.
        if (self->resetOnly) self->notice = true;
        self->AfterWork();
    }(this));
}

// Unlocks the dialog after failed work. Cancel stays disabled while a local reset is pending,
// which matches Close refusing to act in that state.
void AccountActionsUI::AfterWork() {
    working = false;
    if (rt::Button* b = confirm.get()) b->setInteractable(true);
    if (rt::Button* b = cancel.get()) b->setInteractable(!AccountLocalReset::Pending);
}

void AccountActionsUI::Close() {
    if (working || AccountLocalReset::Pending) return;
    Answer(false);
    // Released before the destruction is requested, so another dialog can open as soon as Close
    // returns, whenever the object itself is removed.
    ReleasePresentation();
    if (rt::Scene* scene = rt::Scene::current()) scene->destroy(&gameObject());
}

void AccountActionsUI::ReleasePresentation() {
    // Closing can be followed by onDisable and onDestroy on the same dialog. Without this guard a
    // late second call could restart time after a newer dialog had stopped it.
    if (presentationReleased) return;
    presentationReleased = true;
    LegacyOptionModalNavigator::SetActiveFor(&gameObject(), false, nullptr);
    // Time stays stopped while a transition is running or a local reset is unfinished, even though
    // the dialog lets go of everything else.
    if (!NimbusCloudSaveData::AccountTransitionBusy && !AccountLocalReset::Pending)
        rt::Time::setTimeScale(previousTimeScale);
    // A newer dialog may already hold the shared reference, so it is cleared only when it still
    // points here.
    if (instance_.get() == this) {
        instance_ = rt::Ref<AccountActionsUI>();
        IsOpen = false;
    }
}

void AccountActionsUI::onDisable() {
    if (working) return;
    Answer(false);
    ReleasePresentation();
}

void AccountActionsUI::onDestroy() {
    // Answers even if the dialog is destroyed from outside, for instance by a scene change, so
    // that a flow awaiting the question resumes with false.
    Answer(false);
    if (!working) ReleasePresentation();
    // Covers a dialog destroyed during work, which skipped the release above. The reference may
    // already read as null for a dying object, and IsOpen still has to be reset then; a different
    // live dialog is left alone.
    if (instance_.get() == this || !instance_.get()) {
        instance_ = rt::Ref<AccountActionsUI>();
        IsOpen = false;
    }
}

// Prefixes the key with "account.", so callers pass the short form: "cancel" is looked up as
// "account.cancel".
std::string AccountActionText::Get(std::string_view key) {
    std::string full = "account.";
    full += key;
    return RuntimeUiText::Get(full);
}

}  // namespace game
