#include "shops/in_app_purchase_manager.h"

#include <string>

#include "dungeon/stage_manager.h"
#include "hud/message_popup_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "settings/sound_effect_manager.h"

namespace game {

void InAppPurchaseManager::awake() {
    if (rt::SecurePrefs::getInt(HaveSkeletonKnightKey, 0) == skeletonKnightOwnedMarker) haveSkeletonKnight = true;
}

void InAppPurchaseManager::BuySkeletonKnight() {
    constexpr int kM = StageManager::towerDifficultMax;
    const int highLevel = rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0);
    const int lastClear = rt::SecurePrefs::getInt("LastClearTowerBoss", 0);
    SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (highLevel > 3 * kM + 14 && lastClear > 3 * StageManager::towerNum - 4) {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(HaveSkeletonKnightKey, skeletonKnightOwnedMarker);
        haveSkeletonKnight = true;
        if (sound) sound->UseMissionClearSound();
        return;
    }
    if (highLevel / (kM + 5) >= 2) {
        if (MessagePopupUI* toast = rt::findComponent<MessagePopupUI>(scene(), "GameManager")) {
            std::string text = StageManager::StageText("NeadsClearDifficult");
            constexpr std::string_view kTarget = "{TARGET}";
            if (const auto at = text.find(kTarget); at != std::string::npos)
                text.replace(at, kTarget.size(), StageManager::StageText("Hell"));
            toast->SetMessagePopup(text, 2);
            return;
        }
    }
    if (sound) sound->UseErrorSound();
}

}  // namespace game
