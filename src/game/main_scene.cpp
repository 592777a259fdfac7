/*
 * Builds the game's main scene from two tables instead of one long run of calls. The function at
 * the end registers art paths and templates, creates the named host objects, then walks the step
 * table from top to bottom, handing each step the scene and the step's host name. A step finds or
 * makes its object by name and puts components or widgets on it, so names are the link between the
 * tables and the steps. The position of a row matters twice: it sets the order in which components
 * are called in a frame, and for canvas rows it sets which widget is drawn over which. Moving a
 * row therefore means checking the reason stored in it and the reasons of the rows that mention
 * it.
 */
#include "game/main_scene.h"

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "demonrealm/bosses/fire_projectile_templates.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_return_reactions.h"
#include "demonrealm/demon_realm_assets.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/portal_ui.h"
#include "dungeon/quick_portal_manager.h"
#include "dungeon/real_tower_reward_ui.h"
#include "dungeon/stage_manager.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/auto_use_potion.h"
#include "effects/auto_use_potion_ui.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "effects/level_up_attack.h"
#include "effects/neads_attack_ui.h"
#include "effects/shader_time.h"
#include "game/art_paths.h"
#include "game/floor_objects.h"
#include "game/test_room.h"
#include "hud/char_control_ui.h"
#include "hud/char_skill_ui.h"
#include "hud/information_ui.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "hud/pause_and_touch_start_ui.h"
#include "hud/player_hud.h"
#include "hud/room_map_hud.h"
#include "hud/world_view_ui.h"
#include "input/controller_setting_ui.h"
#include "input/floating_joy_stick.h"
#include "input/cursor_visibility_controller.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_changer.h"
#include "input/keyboard_checker.h"
#include "input/move_input_reader.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/monster_drop_item_info.h"
#include "items/storage_manager.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"
#include "items/equipment_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "navigation/inventory_navigation.h"
#include "navigation/cash_shop_navigation.h"
#include "navigation/panel_navigation.h"
#include "navigation/shop_navigation.h"
#include "navigation/portal_navigation.h"
#include "otherworld/goddess_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "platform/core/layers.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "player/char_controller.h"
#include "player/duration_hud.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_death.h"
#include "player/player_body.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "progression/title_panel_ui.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "screens/treasure_chest_ui.h"
#include "screens/upgrade_item_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/environment_set.h"
#include "settings/language_entry_button.h"
#include "settings/setting_ui.h"
#include "settings/settings_panel.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/display/adaptive_resolution.h"
#include "settings/display/display_components.h"
#include "settings/display/global_light_setting.h"
#include "settings/display/iphone_reposition_panel.h"
#include "shops/cash_shop_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_check_manager.h"
#include "shops/event_shop_ui.h"
#include "shops/in_app_purchase_manager.h"
#include "shops/server_time_manager.h"
#include "shops/shop_ui.h"
#include "skills/char_skill_manager.h"
#include "skills/char_skill_templates.h"
#include "skills/skill_manager.h"
#include "skills/skill_templates.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// The host objects, made first so that every step below finds them by name.
struct Host {
    // Steps reach the host by this exact string, through findIncludingInactive. A rename here has
    // to be repeated in the rows of kFrameOrder, in player() and in the lookups inside the step
    // lambdas, such as the one for "Canvas2" in the menu step, because the compiler does not check
    // that the strings agree.
    const char* name;
    // Null means the object gets no tag. Of the entries below, "Player" is the one that sets it.
    const char* tag;
};
// Objects are created in this order, left to right and row by row, before any step runs. Hosts
// that a step makes for itself ("InputManager", "GamepadManager", "GlobalLight", "Main Camera")
// stay out of this list: those steps call createObject, so an entry here would leave two objects
// with one name, and a search by name could reach the empty one.
constexpr Host kHosts[] = {
    {"GameManager", nullptr}, {"Player", "Player"}, {"FxManager", nullptr}, {"BgmManager", nullptr},
    {"Canvas", nullptr},      {"Canvas2", nullptr}, {"CanvasWorld", nullptr}, {"Monsters", nullptr},
    {"Effects", nullptr},     {"Numbers", nullptr}, {"Objects", nullptr},   {"Grid", nullptr},
};

// One step of the build: where it attaches, what (in order), and why it stands where it does.
struct Step {
    // Handed back to build as its second argument. In an attach row it names an object that must
    // already exist; in an ownHost, "GlobalLight" or first "Main Camera" row it becomes the name
    // of a new object. Where the lambda leaves its parameter unnamed, as in "Canvas, Canvas2,
    // CanvasWorld", it is a label for the reader and no lookup uses it.
    const char* host;
    // A plain function pointer, so that the table can be constexpr and needs no allocation. A
    // lambda converts to it as long as it captures nothing; whatever a step needs has to come from
    // the scene, the host name, a template argument or a constant.
    void (*build)(rt::Scene& scene, const char* host);
    // No code in the build loop reads this text; it is kept in the row so that the reason moves
    // with the step. When a row changes place or gains a component, the text has to be brought up
    // to date by hand.
    const char* why;
};

// Makes a step that adds the listed components to one existing host. The comma fold runs left to
// right, so the order of the template arguments is the order of attachment:
// attach<InventoryManager, StorageManager> adds InventoryManager first, and its awake comes first
// too. Each component is added without constructor arguments; one that needs an argument or a
// setting afterwards gets a row with its own lambda, as the global light and the music source do.
template <class... Components>
constexpr Step attach(const char* host, const char* why) {
    // The host name is stored in the Step and is not captured by the lambda, since a capture would
    // stop the conversion to a function pointer. It comes back as the name parameter when
    // buildMainScene calls step.build(scene, step.host).
    return Step{host,
                [](rt::Scene& scene, const char* name) {
                    // Looked up when the step runs, not when the table is made, and once for the
                    // whole list, so the components share one object. The pointer is used at once,
                    // which makes it a precondition that the host comes from kHosts or from an
                    // earlier row.
                    rt::GameObject* h = scene.findIncludingInactive(name);
                    (h->addComponent<Components>(), ...);
                },
                why};
}

// Searches by name on every call and keeps nothing between calls, so a rebuilt scene gives its own
// player. It may be called from inside a step, when kHosts has been created, but not earlier. The
// steps for the level-up waves, the skill objects, the body and the follow camera use it to pass
// the player on.
rt::GameObject& player(rt::Scene& scene) { return *scene.findIncludingInactive("Player"); }

// A component on its own new host object. The input layer's hosts survive reloads: the copy a
// later build makes destroys its own host in its awake.
template <class Component>
constexpr Step ownHost(const char* host, const char* why) {
    // Unlike attach, this creates the object each time the step runs, with the row's host as its
    // name. Two ownHost rows with the same host would therefore give two objects and not one
    // object with two components; a second component for such a host belongs in a later attach
    // row.
    return Step{host, [](rt::Scene& scene, const char* name) { scene.createObject(name)->addComponent<Component>(); },
                why};
}

// The order of the game's components within a frame. The scene is built in one batch, so every
// object exists before the first awake; then each call (awake, onEnable and start at creation;
// fixedUpdate, update and lateUpdate every frame) reaches the components in the order they were
// attached, which is the order of this table. A component's reason says whom it must run before
// or after, and why; "free" says that no call of it depends on its place.
constexpr Step kFrameOrder[] = {
    attach<MessagePopupUI>(
        "GameManager",
        "first: its awake gives the save guard the toast listener, so that a write refused while "
        "InventoryManager, StorageManager and PlayerInfo load in their awake is shown"),
    attach<LocalizationManager>(
        "GameManager",
        "right after MessagePopupUI and before every component that fills texts: its awake selects "
        "the start-up language (stored keys, device language) at once, so the floor's name, the "
        "portals' labels and the HUD's texts are written in that language from their first "
        "filling, and stores it within the build's one commit; it takes the language panel built "
        "below and QuestManager, MapCheckManager and MonsterManager from this host (the whole "
        "scene exists before any awake)"),
    ownHost<InputManager>(
        "InputManager",
        "before the gamepad layer, whose awake loads the pad buttons from its current pad preset, "
        "and before KeyboardChecker and CharControlUI, whose key loading reads its key preset; its "
        "start switches the movement reader to its schemes"),
    ownHost<GamepadManager>(
        "GamepadManager",
        "after InputManager (see there); its awake starts the pad detection, which runs in real time "
        "and has no per-frame call"),
    {"CursorVisibilityController",
     [](rt::Scene& scene, const char*) { CursorVisibilityController::Bootstrap(scene); },
     "free: made once per run (a reload keeps it); its once-a-second check reads only the input "
     "system and the keyboard flags"},
    attach<StageManager, EffectManager, NotifyManager, QuestManager, DamageExpression,
           EquipmentManager, CharSkillManager, SkillManager, ArtifactManager, PetManager, PlayerDeath,
           InventoryUI, DungeonGenerationSystem, MapCheckManager, EventCheckManager, MonsterManager, ServerTimeManager,
           DurationSystem, EnvironmentSet, InAppPurchaseManager, TitleManager, TutorialManager, NimbusCloudSaveData>(
        "GameManager",
        "free: no per-frame calls, and the whole scene is built before any awake; the components "
        "below keep references to them from their awake. MonsterManager's awake takes StageManager, "
        "DungeonGenerationSystem, MapCheckManager and EventCheckManager (the seasonal event switch "
        "its seasonal boss pool asks) from this host: as the whole scene is built before any awake, "
        "their places in this list only keep them together. StageManager's start builds the stored "
        "floor before the first frame's steps, before any start of the components below. DurationSystem "
        "takes the (unsynchronised) ServerTimeManager from this host in its awake; EnvironmentSet's play-time "
        "counter is a real-time routine of its own"),
    attach<PauseAndTouchStartUI, CloudUI>(
        "GameManager",
        "after NimbusCloudSaveData, which it takes in awake: its awake pauses the game behind the "
        "start panel built below (time scale 0 before any start or frame) and adds the panel's "
        "cursor, StartPanelNavigation, which is created after CharControlUI and so reads the keys "
        "after it: a key that starts play is not also a confirm on the panel's buttons"),
    {"Grid", [](rt::Scene& scene, const char*) { BuildFloorObjects(scene); },
     "after DungeonGenerationSystem, which is handed the carpet here and finds the tile map in its "
     "awake; the map's collider listens from its onEnable, before StageManager's start paints it"},
    attach<InventoryManager, StorageManager>(
        "GameManager", "after MessagePopupUI: the bag and the boxes load their files in awake"),
    attach<TreasureChestUI, AutoSellRatingUI, MainCenterUI, UpgradeItemUI, ArtifactUI, TitlePanelUI, CashShopUI>(
        "GameManager", "free: references only"),
    attach<CharSkillUI, InformationUI>(
        "GameManager",
        "free: no per-frame calls; the menu hub opens them as its skill and information tabs and "
        "their first opening builds the screens' widgets"),
    attach<AutoUsePotion, AutoUsePotionUI>(
        "GameManager",
        "free: AutoUsePotion's update tests the thresholds at most every 0.2 s of game time, so whether "
        "this frame's damage came before it does not matter; PlayerInfo's start loads its thresholds "
        "once the maxima are known; AutoUsePotionUI has references only (AutoUsePotion beside it)"),
    attach<WorldVIewUI, PortalUI>(
        "GameManager",
        "free: no per-frame calls (the plates' fades are routines); their awake finds the widgets "
        "built below, and PortalUI's the StageManager above and CharControlUI below (the whole "
        "scene exists before any awake)"),
    attach<ShopUI, DarkShopUI, QuestUI, StorageUI, GoddessUI, QuickPortalManager>(
        "GameManager", "free: the panels the HUD's talk action opens; CharControlUI keeps them from its awake"),
    attach<DemonGateManager, DemonGateReturnReactions>(
        "GameManager",
        "after GoddessUI and StageManager: the gate's awake keeps both from this host; its upkeep and the "
        "return lines run on their own clocks (every 0.25 s), so their place among the updates does not matter"),
    attach<RealTowerRewardUI>(
        "GameManager",
        "free: its update only closes its own open popup on cancel, and the HUD's input router ignores "
        "the frame while the popup blocks input; its popup is copied from the portal panel's on first use"),
    attach<EventShopUI, SlimeDungeonPopupUI, EquipmentsFilterUI, SettingUI, SettingsPanel>(
        "GameManager", "free: panels of the HUD's input router; CharControlUI keeps them from its awake"),
    attach<MonsterDropItemInfo>(
        "GameManager",
        "free: no per-frame calls; the goddess panel and the slime dungeon popup ask it for their "
        "drop previews, and its awake takes StageManager and SlimeDungeonPopupUI from this host"),
    attach<PortalNavigation, PlayerDeathNavigation, ShopNavigation, GoddessNavigation, UpgradeItemNavigation,
           StorageNavigation, QuestNavigation, TreasureChestNavigation, SlimeDungeonNavigation,
           EquipmentsFilterNavigation, CashShopNavigation, InventoryNavigation, SkillNavigation, ArtifactNavigation>(
        "GameManager",
        "free: no per-frame calls of their own; the HUD's input router calls the open panel's "
        "navigator from its update and keeps them from its awake"),
    attach<KeyboardChecker>(
        "GameManager",
        "before CharControlUI: its awake decides the keyboard flags that CharControlUI's awake lays "
        "the HUD out by, and lays out the SkillManager and InventoryUI above and the player's group; "
        "after InputManager (its key preset)"),
    attach<KeyChanger>(
        "GameManager",
        "free: no per-frame calls (the HUD's input router hands a running capture its key or pad "
        "button); its awake finds the rebinding popup built below and CharControlUI"),
    attach<ControllerSettingUI>(
        "GameManager",
        "before CharControlUI: its update walks the key popup and takes the frame's cancel first "
        "(recording its frame), so the router leaves that cancel alone; its awake finds the "
        "controller settings panel built below, KeyChanger above and CharControlUI below and places "
        "the HUD's pick-up panel (the whole scene exists before any awake)"),
    attach<CharControlUI>(
        "GameManager",
        "before the Player's CharController: its update hands this frame's attack, dash and pick-up "
        "presses to the controller (an attack or dash routine runs its first step at once), so the "
        "controller's update in the same frame already holds the move"),
    {"FxManager",
     [](rt::Scene& scene, const char* name) {
         // The host is needed first because it is the parent of the sources made below. The sound
         // manager is handed no list of them: it looks among its children in awake, so the parent
         // and the child names are the whole agreement between this step and SoundEffectManager.
         // Stems and sizes are taken from that class's own constants, which keeps both sides in
         // step when a pool grows.
         rt::GameObject* host = scene.findIncludingInactive(name);
         // The pooled sources of the sound effects, one child each.
         const std::pair<const char*, int> pools[] = {
             {SoundEffectManager::kGeneralStem, SoundEffectManager::kGeneralSize},
             {SoundEffectManager::kHitStem, SoundEffectManager::kHitSize},
             {SoundEffectManager::kGoldStem, SoundEffectManager::kGoldSize},
             {SoundEffectManager::kZirlStem, SoundEffectManager::kZirlSize},
         };
         // Children are numbered from 0 within each pool: a stem S with size 3 gives S0, S1 and
         // S2, and the next pool starts again at 0 under its own stem. Two pools must not share a
         // stem, or their names would collide.
         for (const auto& [stem, count] : pools)
             for (int i = 0; i < count; ++i)
                 scene.createObject(stem + std::to_string(i), host)->addComponent<rt::AudioSource>();
         host->addComponent<SoundEffectManager>();
     },
     "free: references only; the pooled sources are its children before its awake looks"},
    {"GlobalLight",
     [](rt::Scene& scene, const char* name) {
         // Created here and not found, as "GlobalLight" is no entry of kHosts.
         rt::GameObject* host = scene.createObject(name);
         // The light's type is a constructor argument, which attach cannot pass; that is why this
         // row has its own lambda.
         host->addComponent<rt::Light2D>(rt::Light2D::Type::Global);
         host->addComponent<GlobalLightSetting>();
     },
     "free: no per-frame calls; StageManager's awake takes it and each floor's set-up sets the light"},
    attach<AdaptiveResolution, IPhoneRePositionPanel, IPhoneResetExpTxPosition, ScreenManager, FrameRateManager,
           GameStartTitleSetting>(
        "GameManager",
        "free: the governor steps on the real frame time whatever runs before it; the HUD's wide-screen "
        "shift and the experience box's place are set once in start, on the HUD built below"),
    {"BgmManager",
     [](rt::Scene& scene, const char* name) {
         // This host comes from kHosts, so it is found, not created. The row is a lambda and not
         // an attach because the loop flag has to be set on the source that addComponent returns.
         rt::GameObject* host = scene.findIncludingInactive(name);
         // The one source of all music: every track loops.
         host->addComponent<rt::AudioSource>()->setLoop(true);
         host->addComponent<BackgroundMusicManager>();
     },
     "free: StageManager's awake takes it; its source is on the host before its awake looks"},
    {"Main Camera",
     [](rt::Scene& scene, const char* name) {
         // The object is made in this row and gets its follow component much later, from the
         // second "Main Camera" row, which stands after the Player. The two rows are apart on
         // purpose: widgets and canvases come after the camera exists, while the follow has to be
         // attached behind the player's components.
         rt::GameObject* cameraObj = scene.createObject(name);
         cameraObj->setTag("MainCamera");
         auto* cam = cameraObj->addComponent<rt::Camera2D>();
         // A starting value, given to both cameras alike so that the world and the interface drawn
         // over it have the same scale. A change here has to be made to uiCam as well.
         cam->setOrthographicSize(6.0f);
         // The two culling masks are complements: this one clears the bit of the interface layer
         // and keeps the others, while uiCam below keeps that one bit. Each layer is thus drawn by
         // exactly one camera. With the bit set here as well, plates and labels would be drawn
         // twice, the first time under the world's lights.
         cam->cullingMask = ~rt::Layers::mask(rt::Layers::kUi);
         // The camera of the world-space interface: a child, so it moves, shakes and zooms with
         // the follow camera; it draws the "UI" layer over the world, without lights.
         auto* uiCam = scene.createObject("WorldUICam", cameraObj)->addComponent<rt::Camera2D>();
         uiCam->setOrthographicSize(6.0f);
         uiCam->cullingMask = rt::Layers::mask(rt::Layers::kUi);
         // This camera draws on top of the picture that the main camera has just made. Clearing
         // first would wipe the world and leave the plates and labels alone on the screen.
         uiCam->clearFlags = rt::Camera2D::ClearFlags::Nothing;
         // The global light is set anew for each floor. With lights off here, a dark or tinted
         // floor does not change the colours of the plates and labels.
         uiCam->useLights = false;
         // Depth sets the order between cameras. It has to stay above the main camera's depth,
         // which this step leaves at its default, because a camera that clears nothing must come
         // second.
         uiCam->depth = 1.0f;
     },
     "before BuildFollowCamera, which finds the camera by its tag and adds the follow to it (without "
     "one it would make a second camera); EnvironmentSet's awake sets both cameras' size"},
    {"Canvas, Canvas2, CanvasWorld", [](rt::Scene& scene, const char*) { SetUpCanvases(scene); },
     "before any widget: the two overlays (sorted 0 and 10) and the world canvas that the widgets below "
     "are placed on"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildPlayerHud(*scene.findIncludingInactive(name)); },
     "the HUD's \"NormalPanel\" is the canvas's first child: drawn under, and so hit after, what the "
     "canvas gets next"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildDurationHud(*scene.findIncludingInactive(name)); },
     "after BuildPlayerHud: the buff timers' row stands in its \"NormalPanel\" under the bars; within this "
     "build, so that DurationSystem's awake finds the timers and the info box"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildRoomMapHud(*scene.findIncludingInactive(name)); },
     "after BuildPlayerHud, below its currencies; within this build, so that MapCheckManager's awake "
     "finds the icon grid and the floor's name"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildFloatingJoyStick(*scene.findIncludingInactive(name)); },
     "after BuildPlayerHud: the stick's touch area is the first child of its \"NormalPanel\", drawn under "
     "and so hit after the HUD's buttons; within this build, so that KeyboardChecker's awake finds it"},
    {"Canvas2", [](rt::Scene& scene, const char* name) { BuildStartPanel(*scene.findIncludingInactive(name)); },
     "first on the canvas, and before the overlay option panels (language, "
     "account dialog), which open over it; within this build, so that LocalizationManager's awake "
     "finds its title and PauseAndTouchStartUI's its message line"},
    {"Canvas2", [](rt::Scene& scene, const char* name) { BuildLocalizationPanel(*scene.findIncludingInactive(name)); },
     "after the start panel and before the stage change's cover: the overlay option panels "
     "(\"OptionPanel\") draw over the first and under the second; within this build, so that "
     "LocalizationManager's awake finds the language panel"},
    {"Canvas2",
     [](rt::Scene& scene, const char* name) { BuildControllerSettingPanel(*scene.findIncludingInactive(name)); },
     "after the overlay option panels and before the stage change's cover and the toasts, which draw "
     "over it (a refused key's toast shows over the popup); closed; within this build, so that "
     "KeyChanger's and ControllerSettingUI's awake find the popup"},
    {"Canvas2", [](rt::Scene& scene, const char* name) { BuildItemDetailPopup(*scene.findIncludingInactive(name)); },
     "after the overlay option panels and the controller settings, before the stage change's cover and the "
     "toasts: the item detail popup opens over the menu's screens; within this build, so that "
     "InventoryUI finds it"},
    {"Canvas2",
     [](rt::Scene& scene, const char* name) {
         // The stage change's cover: closed, over the whole screen, above every panel of the canvas.
         rt::GameObject* cover = rt::ui::createObject(*scene.findIncludingInactive(name), "ChangeStagePanel");
         // The two pairs are the lower and upper corners as fractions of the parent, so the cover
         // spans the canvas at any resolution and needs no pixel size.
         rt::ui::place(cover, {0.0f, 0.0f}, {1.0f, 1.0f});
         // Black at full alpha, so nothing beneath the cover shows through while a floor is being
         // replaced.
         cover->addComponent<rt::Image>()->setColor(rt::Color{0.0f, 0.0f, 0.0f, 1.0f});
         // Closed as the last act of the step. Left active, it would lie over the start panel, an
         // earlier child of the same canvas, from the first frame. Code that looks for the cover
         // by name has to use a search that includes inactive objects.
         cover->setActive(false);
     },
     "after the overlay panels, so that it is drawn over them; StageManager's awake takes it"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildCharControlHud(*scene.findIncludingInactive(name)); },
     "after BuildPlayerHud: the buttons join its \"NormalPanel\" as its last children, drawn over the "
     "bars; within this build, so that CharControlUI's awake finds them"},
    {"Canvas",
     [](rt::Scene& scene, const char* name) {
         // One pointer serves the whole step, so the panels below become children of the same
         // canvas in the order of the calls, and a later child is drawn over an earlier one.
         // Reordering the calls changes what covers what, even though nothing fails to build.
         rt::GameObject* canvas = scene.findIncludingInactive(name);
         BuildShopPanel(*canvas);
         BuildDarkShopPanel(*canvas);
         BuildEventShopPanel(*canvas);
         // Has to come before the lines below that search the canvas for "OptionPanel": this call
         // makes that object, and their result is used at once. It also has to come after the
         // three shop panels, so that the menu opens over them.
         BuildMainCenterMenu(*canvas);
         // The artifact tab fills the hub's "ArtifactPanel" on its first opening; its
         // create/upgrade popup opens over the menu on Canvas2, under the toasts built last.
         BuildArtifactPanelShell(*scene.findIncludingInactive("Canvas2"));
         // The search starts from this canvas and not from the scene because the name is not
         // unique: the overlay option panels on Canvas2 are also called "OptionPanel". A search of
         // the whole scene could return that one and put the model panel on the wrong canvas.
         EquipmentManager::BuildInventoryModelPanel(*canvas->find("OptionPanel"));
         // The tab's "Panel" is placed over the menu's screen area first; the equipment panel
         // finds it and builds "Left_Panel" inside.
         BuildInventoryTabPanel(*canvas->find("OptionPanel"));
         // Takes the canvas and not the hub, and finds the tab's panel itself, so it depends on
         // the call just above having placed that panel.
         InventoryUI::BuildEquipmentPanel(*canvas);
         // This button and the language button after it join the settings screen inside the menu
         // hub, so both need BuildMainCenterMenu to have run.
         BuildKeySettingEntryButton(*canvas);
         BuildLanguageEntryButton(*canvas);
         BuildSettingsPanel(*canvas);
     },
     "after the HUD's buttons: the stage shop, the dark shop and then the menu hub (\"OptionPanel\", full screen, over the "
     "shop it can be opened from) draw over the HUD, and the hub's \"Button_Menu\" joins the HUD's top "
     "bar, the key-setting and language buttons its settings screen; within this build, so that MainCenterUI's, "
     "NotifyManager's and CashShopUI's awake find them, and EquipmentManager's start the inventory "
     "panel that holds the model copy"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildDeathPanel(*scene.findIncludingInactive(name)); },
     "after the HUD, the menu hub and the touch stick, which it covers, and before the portal panel, "
     "which its tower select opens over it; within this build, so that PlayerDeath's awake finds it"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildPortalPanel(*scene.findIncludingInactive(name)); },
     "after the HUD and the touch stick: the panel is the canvas's last child, drawn over "
     "them and hit first while open; within this build, so that PortalUI's awake finds it"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildQuestPanel(*scene.findIncludingInactive(name)); },
     "after the HUD (its rows join \"NormalPanel\") and the portal panel; within this build, so that "
     "QuestUI's awake finds them"},
    {"Canvas", [](rt::Scene& scene, const char* name) { BuildGoddessPanel(*scene.findIncludingInactive(name)); },
     "after the portal panel, which hands the ticket and exit portals over to it: drawn over it; "
     "within this build, so that GoddessUI's awake finds it"},
    {"CanvasWorld", [](rt::Scene& scene, const char* name) { BuildWorldViewUi(*scene.findIncludingInactive(name)); },
     "after SetUpCanvases made the world canvas; within this build, so that WorldVIewUI's awake "
     "finds the plates"},
    {"CanvasWorld", [](rt::Scene& scene, const char* name) { BuildNeadsAttackUi(*scene.findIncludingInactive(name)); },
     "after SetUpCanvases made the world canvas; within this build, so that the attack-hint zones of "
     "the statues that the first floor places find the label"},
    {"Canvas2", [](rt::Scene& scene, const char* name) { BuildMessagePopups(*scene.findIncludingInactive(name)); },
     "after every other child of Canvas2 (the start panel, the stage change's cover; a panel "
     "added to the canvas is built before this step): the toasts tell of refusals made on its "
     "panels and during the cover, so they are drawn over them; within this build, so that "
     "MessagePopupUI's awake finds the slots; the slots' motion only follows their animators in "
     "lateUpdate"},
    {"Player", [](rt::Scene& scene, const char*) { BuildLevelUpWaves(scene, player(scene)); },
     "free: the inactive level-up and revival waves, which PlayerInfo finds by name in awake"},
    {"Player", [](rt::Scene& scene, const char*) { BuildCharSkillObjects(scene, player(scene)); },
     "free: the inactive mana waves, red counter-attacks and fire aura, which PlayerInfo finds by "
     "name in awake"},
    {"Player", [](rt::Scene& scene, const char*) { BuildPlayerBody(scene, player(scene)); },
     "free: the body, colliders, radars, arrow and movement reader that CharController and PlayerInfo "
     "take in awake"},
    attach<CharController>(
        "Player",
        "after CharControlUI (see there); its awake makes the character model and hands PlayerInfo the "
        "model's pictures"),
    attach<PlayerInfo>("Player", "free: its start fills health and mana from the managers above"),
    attach<GlobalShaderTime>("GameManager", "free: it only publishes the unscaled time to the materials"),
    {"Main Camera", [](rt::Scene& scene, const char*) { BuildFollowCamera(scene, player(scene)); },
     "after the Player: its lateUpdate follows the player after every update, wherever it stands; "
     "the floor builder sets its limits and puts it on the start point"},
    attach<TestRoomTargets>(
        "Monsters",
        "last: its start places the drops around the player's start point, "
        "so it runs after StageManager's start has built the floor and put the player there; the "
        "drops go through EffectManager, awake by then"),
};

}  // namespace

// Handed to the platform layer as config.buildScene in main. It works in three phases that cannot
// change places: registrations, hosts, steps. It only puts objects and components in place; their
// awake and start calls follow once the batch is complete, which is why a step may attach a
// component whose awake looks for widgets that a later row builds. A reload builds the scene
// again, so the registrations below are repeated and have to bear that.
void buildMainScene(rt::Scene& scene) {
    RegisterArtPaths();  // the pictures of the game's paths, before any sprite is made
    // The registrations from here on come after the art paths, since a sprite made for a template
    // needs its path to be known, and before the hosts, so that each step and each awake can
    // already rely on the templates.
    RegisterMonsterTemplates();
    RegisterSkillTemplates();
    RegisterRoomIconTemplate();
    // Called on the class, as no MapCheckManager exists yet; the component is attached to
    // "GameManager" further on, by a row of kFrameOrder.
    MapCheckManager::RegisterRoomCheckerTemplate();
    InstallDemonRealmAssets();
    RegisterFireProjectileTemplates();
    // Finished in full before the first step, because a step may reach for a host other than its
    // own: the menu step runs for "Canvas" and also looks up "Canvas2".
    for (const Host& h : kHosts) {
        rt::GameObject* obj = scene.createObject(h.name);
        // The test keeps a null pointer from reaching setTag, as most hosts carry no tag.
        if (h.tag) obj->setTag(h.tag);
    }
    // Table order counts across hosts, not host by host. CharControlUI on "GameManager", then
    // CharController on "Player", then GlobalShaderTime on "GameManager" again are attached, and
    // so called, in just that sequence. Sorting the rows by host would look tidier but would break
    // the input hand-over from CharControlUI to the controller within a frame.
    for (const Step& step : kFrameOrder) step.build(scene, step.host);
}

}  // namespace game
