/*
 * Opens a secret door in one of two ways: SecretDoorController waits until its statues are
 * cleared, SecretDoorGimmick for a touch, an interaction or hits. Setup gives either one its
 * dungeon system, room and direction and resets its progress, so it comes before any other call.
 * Both end in OpenSecretDoor on that system and then destroy their own object, with a flag that
 * lets this happen once. Only the controller also reports to the tutorial and the titles and shows
 * a reward message.
 */
#include "dungeon/secret_door_controller.h"

#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "progression/title_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

void SecretDoorController::Setup(DungeonGenerationSystem* system, rt::Vec2i pos, Direc dir) {
    dungeonSystem = system;
    roomPos = pos;
    doorDir = dir;
    remainingStatues = kStatues;
    opened_ = false;
}

void SecretDoorController::OnStatueCleared() {
    // Further reports push the count below zero and still reach OpenDoor, where opened_ stops
    // them.
    --remainingStatues;
    if (remainingStatues <= 0) OpenDoor();
}

void SecretDoorController::SetUpgradedRoom(bool berserk) {
    DungeonGenerationSystem* system = dungeonSystem.get();
    if (!system || !system->map.Contains(roomPos)) return;
    DungeonGenerator::Room* room = system->map.Find(GetSecretRoomPos(roomPos, doorDir));
    if (!room) return;
    // A berserk room carries both flags. They have to be set before the door opens, because
    // OpenDoor picks its message from them.
    room->isUpgradedSecret = true;
    if (berserk) room->isBerserkSecret = true;
}

void SecretDoorController::OpenDoor() {
    // A controller opens its door once, however many statues report.
    if (opened_) return;
    opened_ = true;
    TutorialManager::Raise(TutorialEvent::SecretRoomEntered);
    if (TitleManager* titles = TitleManager::Instance()) titles->OnSecretRoomFound();
    DungeonGenerationSystem* system = dungeonSystem.get();
    // If the dungeon system is gone, the tutorial and title reports above have still been made;
    // the message and the door are skipped and the controller is removed.
    if (system) {
        const DungeonGenerator::Room* secret = system->map.Find(GetSecretRoomPos(roomPos, doorDir));
        MessagePopupUI* toast = system->gameObject().getComponent<MessagePopupUI>();
        if (secret && toast) {
            // Berserk is tested first: such a room is also marked as upgraded and would otherwise
            // get the mimic text.
            const char* key = secret->isBerserkSecret    ? "SecretDoorBerserkReward"
                              : secret->isUpgradedSecret ? "SecretDoorMimicReward"
                                                         : "SecretDoorStatueReward";
            toast->SetMessagePopup(LocalizationManager::GetLocalizedString("Informations", key), 1);
        }
        system->OpenSecretDoor(roomPos, doorDir);
    }
    scene().destroy(&gameObject());
}

void SecretDoorGimmick::Setup(DungeonGenerationSystem* system, rt::Vec2i pos, Direc dir) {
    dungeonSystem = system;
    roomPos = pos;
    doorDir = dir;
    currentHits = 0;
    activated_ = false;
}

void SecretDoorGimmick::OnInteractPressed() {
    if (triggerType == GimmickTriggerType::Interact) Activate();
}

void SecretDoorGimmick::onTriggerEnter2D(rt::Collider2D& other) {
    // The tag and the trigger type must match: the player's body works only a Touch gimmick, an
    // attack only the two hit types. Other combinations do nothing.
    if (other.tag() == "Player") {
        if (triggerType == GimmickTriggerType::Touch) Activate();
    } else if (other.tag() == "PlayerAttack") {
        if (triggerType == GimmickTriggerType::HitOnce) {
            Activate();
        } else if (triggerType == GimmickTriggerType::HitMultiple) {
            // With requiredHits at 3, the first two hits only count and the third activates.
            ++currentHits;
            if (currentHits >= requiredHits) Activate();
        }
    }
}

void SecretDoorGimmick::Activate() {
    // Several colliders can enter before the object is really gone; the flag keeps the door from
    // being opened again.
    if (activated_) return;
    activated_ = true;
    if (DungeonGenerationSystem* system = dungeonSystem.get()) system->OpenSecretDoor(roomPos, doorDir);
    scene().destroy(&gameObject());
}

}  // namespace game
