/*
 * Offers re-entry to an other world while the player stands in the portal. Entering puts up the
 * label and the portal button and registers this portal with QuickPortalManager; leaving undoes
 * all three. UseRetryPortal, reached through the manager, pays with one item, clears the label and
 * button, starts the stage change and destroys the portal. SetRetryInfo has to run before the
 * player enters, since the label and the payment read what it stores.
 */
#include "dungeon/quick_retry_portal_script.h"

#include "dungeon/quick_portal_manager.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/world_view_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

template <class T>
T* OnGameManager(rt::Scene& scene) {
    return rt::findComponent<T>(scene, "GameManager", true);
}

}  // namespace

void QuickRetryPortalScript::SetRetryInfo(int item, int count, StageManager::OtherWorld otherInfo) {
    requiredItem = item;
    currentItemCount = count;
    targetOtherWorld = otherInfo;
}

// The count is the one handed to SetRetryInfo, not a fresh look at the inventory: a stored 3 shows
// as "(3)" for as long as the portal stands.
std::string QuickRetryPortalScript::Label() const {
    return "<color=#6BE0FF>" + StageManager::StageText("ReEnter") + " (" + std::to_string(currentItemCount) + ")</color>";
}

void QuickRetryPortalScript::onTriggerEnter2D(rt::Collider2D& other) {
    if (other.gameObject().tag() != "Player") return;
    rt::Scene& sc = scene();
    const rt::Vec2 at = transform().position();
    if (WorldVIewUI* labels = OnGameManager<WorldVIewUI>(sc)) labels->SetPortalTextUI(at.x, at.y + kLabelRise, Label());
    if (CharControlUI* hud = OnGameManager<CharControlUI>(sc)) hud->SettingPortalBt(true, 5);
    if (QuickPortalManager* manager = OnGameManager<QuickPortalManager>(sc)) manager->SetReadyRetryPortal(this);
}

void QuickRetryPortalScript::onTriggerExit2D(rt::Collider2D& other) {
    if (other.gameObject().tag() != "Player") return;
    rt::Scene& sc = scene();
    if (WorldVIewUI* labels = OnGameManager<WorldVIewUI>(sc)) labels->DisablePortalTextUI();
    if (CharControlUI* hud = OnGameManager<CharControlUI>(sc)) hud->SettingPortalBt(false, 0);
    if (QuickPortalManager* manager = OnGameManager<QuickPortalManager>(sc)) manager->SetReadyRetryPortal(nullptr);
}

bool QuickRetryPortalScript::UseRetryPortal() {
    rt::Scene& sc = scene();
    InventoryManager* bag = OnGameManager<InventoryManager>(sc);
    // A missing inventory is treated like a missing ticket. This test comes before any other
    // effect, so a refusal leaves the label, the button and the portal as they were.
    if (!bag || !bag->UseInventoryItem(requiredItem)) {
        if (MessagePopupUI* toast = OnGameManager<MessagePopupUI>(sc))
            toast->SetMessagePopup(LocalizationManager::GetLocalizedString("Inventory", "NotEnoughMaterial"), 2);
        return false;
    }
    // The label and button are taken down here rather than left to onTriggerExit2D, as the portal
    // is about to go.
    if (WorldVIewUI* labels = OnGameManager<WorldVIewUI>(sc)) labels->DisablePortalTextUI();
    if (CharControlUI* hud = OnGameManager<CharControlUI>(sc)) hud->SettingPortalBt(false, 0);
    if (StageManager* stage = OnGameManager<StageManager>(sc)) {
        // The target is stored before ChangeStage runs, so code reached from that call already
        // finds it set.
        stage->changeTargetOtherWorld = targetOtherWorld;
        stage->ChangeStage(targetOtherWorld);
    }
    if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(sc, "FxManager", true))
        sound->UseQuickPortalSound();
    // Destruction is requested last, after the members above have been read.
    sc.destroy(&gameObject());
    return true;
}

}  // namespace game
