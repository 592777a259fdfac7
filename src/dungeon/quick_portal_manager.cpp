/*
 * Moves the player between paired quick portals and runs the retry portal that the player stands
 * in. A quick portal's trigger writes its type into the manager's quickPortalType and turns on the
 * HUD button. UseQuickPortal later reads that type, asks the dungeon system for the partner's
 * spot, moves the player and sets the type back to -1. The retry portal works the same way through
 * readyRetryPortal, which is set on entering and consumed by TryUseRetryPortal.
 */
#include "dungeon/quick_portal_manager.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/quick_retry_portal_script.h"
#include "hud/char_control_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

std::string OneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

}  // namespace

void QuickPortalManager::awake() {
    dungeonGenerationSystem = rt::Ref<DungeonGenerationSystem>(gameObject().getComponent<DungeonGenerationSystem>());
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true);
}

void QuickPortalManager::UseQuickPortal() {
    if (quickPortalType == -1) return;
    if (!dungeonGenerationSystem)
        dungeonGenerationSystem = rt::Ref<DungeonGenerationSystem>(gameObject().getComponent<DungeonGenerationSystem>());
    DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    // Without a dungeon system the target is the zero vector, the same value that marks a hidden
    // partner, so both cases end in the log line below and leave the player in place.
    const rt::Vec2 to = dungeon ? dungeon->GetQuickPortalPositionAndPlayOnParticle(quickPortalType) : rt::Vec2{};
    if (to == rt::Vec2{}) {
        rt::Log::info("[QuickPortal] the partner of quick portal " + std::to_string(quickPortalType) +
                      " is not open: nobody moves");
    } else if (rt::GameObject* player = scene().find("Player")) {
        player->transform().setPosition(to);
        // The body gets the same spot as the transform, so the two agree when physics next runs.
        if (auto* body = player->getComponent<rt::Rigidbody2D>()) body->setPosition(to);
        ++moveCount;
        rt::Log::info("[QuickPortal] quick portal " + std::to_string(quickPortalType) + " takes the player to (" +
                      OneDecimal(to.x) + ", " + OneDecimal(to.y) + ")");
    }
    // The type is consumed even when nobody moved, so another press does nothing until a portal's
    // trigger sets it again.
    quickPortalType = -1;
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true);
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseQuickPortalSound();
}

void QuickPortalManager::SetReadyRetryPortal(QuickRetryPortalScript* portal) {
    readyRetryPortal = rt::Ref<QuickRetryPortalScript>(portal);
}

bool QuickPortalManager::TryUseRetryPortal() {
    QuickRetryPortalScript* portal = readyRetryPortal.get();
    if (!portal) return false;
    // Dropped before the use, because a successful use destroys the portal. The result is true
    // even when the portal refuses for want of a ticket: it tells the caller that a portal was
    // there, not that the stage changed.
    readyRetryPortal.reset();
    portal->UseRetryPortal();
    return true;
}

void QuickPortalManager::ClearAllRetryPortals() {
    std::vector<QuickRetryPortalScript*> portals;
    portals = scene().findObjectsOfType<QuickRetryPortalScript>(true);
    for (QuickRetryPortalScript* p : portals) scene().destroy(&p->gameObject());
    readyRetryPortal.reset();
}

// ---------------------------------------------------------------- the portal

void QuickPortalObjectScript::awake() {
    if (!charControlUI) charControlUI = rt::findComponent<CharControlUI>(scene(), "GameManager", true);
    if (!quickPortalManager) quickPortalManager = rt::findComponent<QuickPortalManager>(scene(), "GameManager", true);
}

void QuickPortalObjectScript::onTriggerEnter2D(rt::Collider2D& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    if (CharControlUI* hud = charControlUI.get()) hud->SettingQuickPortalBt(true, type);
    if (QuickPortalManager* manager = quickPortalManager.get()) manager->quickPortalType = type;
}

void QuickPortalObjectScript::onTriggerExit2D(rt::Collider2D& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    const QuickPortalManager* manager = quickPortalManager.get();
    const int now = manager ? manager->quickPortalType : -1;
    // Where portals 0 and 1 overlap, entering 1 before leaving 0 makes the manager's type 1, so
    // the exit from 0 sees 1 and keeps the button. After a use the type is -1 and the exit hides
    // it; a missing manager counts as -1 too.
    if (now == -1 || now == type)
        if (CharControlUI* hud = charControlUI.get()) hud->SettingQuickPortalBt(false, 0);
}

}  // namespace game
