// The stage shop's neighbours, its toasts and its real-time clock.
#include <string>

#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "player/player_lookup.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "dungeon/stage_manager.h"
#include "shops/shop_ui.h"

namespace game {

// These getters hand CachedSibling the matching member as the cache for the component found, which
// is why they can stay const for callers.
InventoryManager* ShopUI::Bag() const { return CachedSibling(*this, inventoryManager); }
InventoryUI* ShopUI::Inventory() const { return CachedSibling(*this, inventoryUI); }
EquipmentManager* ShopUI::Equipment() const { return CachedSibling(*this, equipmentManager); }
StageManager* ShopUI::Stage() const { return CachedSibling(*this, stageManager); }
QuestManager* ShopUI::Quests() const { return CachedSibling(*this, questManager); }
PlayerInfo* ShopUI::Player() const { return FindPlayerInfo(scene(), pInfo); }
SoundEffectManager* ShopUI::Sounds() const {
    // Searched by object name on first use, and again on later calls for as long as the handle is
    // empty. The result can still be null.
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    return soundEffectManager.get();
}

// A clock set in realClock takes the place of the platform's real time.
double ShopUI::RealNow() const { return realClock ? realClock() : rt::Time::realtimeAsDouble(); }

void ShopUI::Toast(const char* table, const char* key, int type, const std::string& target0) {
    std::string text = LocalizationManager::GetLocalizedString(table, key);
    if (!target0.empty()) {
        // Replaces every "TARGET0", 7 characters long. The search resumes behind the inserted
        // text, so a name that itself contains the marker can't loop forever: "Sword" put in at 0
        // continues from 5.
        for (std::size_t at = text.find("TARGET0"); at != std::string::npos; at = text.find("TARGET0", at + target0.size()))
            text.replace(at, 7, target0);
    }
    // Without a popup component on this object the text goes to the log, and the type is dropped.
    if (MessagePopupUI* popup = gameObject().getComponent<MessagePopupUI>()) popup->SetMessagePopup(text, type);
    else rt::Log::info("[Shop] " + text);
}

}  // namespace game
