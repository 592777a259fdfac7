#include "game/main_scene.h"

#include "artifacts/artifact_manager.h"
#include "dungeon/stage_manager.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/auto_use_potion.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "effects/level_up_attack.h"
#include "game/art_paths.h"
#include "game/test_room.h"
#include "hud/char_control_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "hud/player_hud.h"
#include "input/move_input_reader.h"
#include "dungeon/dungeon_generation_system.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "progression/quest_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_death.h"
#include "player/player_body.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "screens/inventory_ui.h"
#include "screens/treasure_chest_ui.h"
#include "settings/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

void buildMainScene(rt::Scene& scene) {
    RegisterArtPaths();  // the pictures of the game's paths
    // Everything below is created first; the components' creation calls run once the whole
    // scene exists (the scene loads in one batch), in the order they were attached.
    rt::GameObject* gameManager = scene.createObject("GameManager");
    rt::GameObject* player = scene.createObject("Player");
    player->setTag("Player");
    rt::GameObject* fxManager = scene.createObject("FxManager");
    scene.createObject("BgmManager");
    rt::GameObject* canvas = scene.createObject("Canvas");
    scene.createObject("Canvas2");
    scene.createObject("CanvasWorld");
    for (const char* name : {"Monsters", "Effects", "Numbers", "Objects", "Grid"}) scene.createObject(name);

    // The toasts listen first, so a refused save during start-up is shown.
    gameManager->addComponent<MessagePopupUI>();
    gameManager->addComponent<StageManager>();
    gameManager->addComponent<EffectManager>();
    gameManager->addComponent<NotifyManager>();
    gameManager->addComponent<QuestManager>();
    gameManager->addComponent<DamageExpression>();
    gameManager->addComponent<AutoUsePotion>();
    gameManager->addComponent<EquipmentManager>();
    gameManager->addComponent<CharSkillManager>();
    gameManager->addComponent<SkillManager>();
    gameManager->addComponent<ArtifactManager>();
    gameManager->addComponent<PetManager>();
    gameManager->addComponent<PlayerDeath>();
    gameManager->addComponent<InventoryUI>();
    gameManager->addComponent<DungeonGenerationSystem>();
    gameManager->addComponent<DurationSystem>();
    gameManager->addComponent<InAppPurchaseManager>();
    gameManager->addComponent<TitleManager>();
    gameManager->addComponent<TutorialManager>();
    gameManager->addComponent<InventoryManager>();
    gameManager->addComponent<StorageManager>();
    gameManager->addComponent<TreasureChestUI>();
    gameManager->addComponent<AutoSellRatingUI>();
    gameManager->addComponent<CharControlUI>();

    fxManager->addComponent<SoundEffectManager>();

    rt::GameObject* cameraObj = scene.createObject("Main Camera");
    cameraObj->setTag("MainCamera");
    auto* camera = cameraObj->addComponent<rt::Camera2D>();
    camera->setOrthographicSize(6.0f);

    SetUpCanvases(scene);
    BuildPlayerHud(*canvas);
    BuildTestRoom(scene);
    BuildCharControlHud(*canvas);
    MoveInputReader::touchStickDirection = &TouchStick::Direction;

    rt::GameObject* levelUp = scene.createObject("LevelUpEffect", player);
    levelUp->addComponent<LevelUpAttack>();
    levelUp->setActive(false);
    BuildPlayerBody(scene, *player);
    player->addComponent<CharController>();
    player->addComponent<PlayerInfo>();
    BuildFollowCamera(scene, *player);
    // The view stays inside the test room's walls.
    if (auto* follow = cameraObj->getComponent<rt::FollowCamera>()) follow->setLimits(-12.0f, -7.0f, 12.0f, 7.0f);
    PlaceTrainingTargets(scene, *player);
}

}  // namespace game
