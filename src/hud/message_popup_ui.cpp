#include "hud/message_popup_ui.h"

#include "hud/runtime_ui_text.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "save/save_data_integrity_guard.h"

namespace game {

void MessagePopupUI::awake() {
    rt::Ref<MessagePopupUI> self(this);
    SaveDataIntegrityGuard::SetLocalWriteListener([self](const SaveDataIntegrityGuard::LocalWriteNotice& notice) {
        rt::Log::warning(std::string("[Save] local write ") +
                         (notice.kind == SaveDataIntegrityGuard::LocalWriteNotice::Kind::Blocked ? "refused"
                                                                                                : "failed") +
                         " for " + notice.scope + ": " + notice.reason);
        if (MessagePopupUI* popup = self.get()) popup->SetMessagePopup(RuntimeUiText::Get("recovery_blocked"), 2);
    });
}

void MessagePopupUI::onDestroy() { SaveDataIntegrityGuard::SetLocalWriteListener({}); }

void MessagePopupUI::SetMessagePopup(std::string_view str, int type) {
    nowNum = (nowNum + 1) % messageMaxNum;
    shownMessages.push_back({std::string(str), type});
    rt::Log::info("[Toast] (" + std::to_string(type) + ") " + std::string(str));
}

}  // namespace game
