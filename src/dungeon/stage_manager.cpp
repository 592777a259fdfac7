/*
 * Keeps the player's place in the game, either a tower floor or another world, and moves the
 * player between places. The stored position is read and corrected at start, then SettingStage
 * builds the map, monsters, offers and drops from it. Counted deaths lower clearConditionMonNum;
 * at zero the floor clears, which opens the portal and rolls side content. Both ChangeStage
 * overloads record a target and run ChangeStageRoutine, which strips the old floor, makes the
 * target current and calls SettingStage again. The remaining functions turn positions into levels,
 * neighbouring floors, localized names and colours.
 */
#include "dungeon/stage_manager.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_monster_regen_system.h"
#include "hud/localization_manager.h"
#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_return_reactions.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "screens/inventory_ui.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/quick_portal_manager.h"
#include "effects/dummy_damage_meter.h"
#include "effects/effect_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/main_center_ui.h"
#include "hud/world_view_ui.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_signals.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"
#include "progression/title_manager.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/audio/background_music_manager.h"
#include "settings/display/global_light_setting.h"
#include "shops/dark_shop_ui.h"
#include "shops/shop_ui.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// Tower levels of difficulty d start from kBand * d, so a level divides into a difficulty and a
// place within the band. The extra 5 leaves room above the last tower's top floor.
constexpr int kBand = StageManager::towerDifficultMax + 5;  // stage levels of one difficulty

// Indexed by the tower type's number, with None last. The strings are lookup keys for StageText,
// not display text, so their order has to follow the enum.
constexpr std::string_view kTowerNames[] = {"Tower0", "Tower1", "Tower2", "Tower3",  "Tower4",
                                            "Tower5", "Tower6", "Tower7", "Tower8",  "Tower9",
                                            "Tower10", "Tower11", "Tower12", "None"};
constexpr std::string_view kOtherWorldNames[] = {
    "OtherWorld0",  "OtherWorld1",  "OtherWorld2",  "OtherWorld3",  "OtherWorld4",  "OtherWay",
    "OtherWorld6",  "OtherWorld7",  "OtherWorld8",  "OtherWorld9",  "OtherWorld10", "SlimeWorld00",
    "SlimeWorld01", "SlimeWorld02", "SlimeWorld03", "SlimeWorld04", "SlimeWorld05", "SlimeWorld06",
    "SlimeWorld07", "SlimeWorld08", "SlimeWorld09", "None"};
// Difficulties 6 to 9 share one key; GetDifficultString tells 7, 8 and 9 apart by adding a
// numeral.
constexpr std::string_view kDifficultKeys[] = {"Normal", "Nightmare", "Hell",  "Challenge", "Transcendence",
                                               "Hero",   "Mythic",    "Mythic", "Mythic",   "Mythic"};
// The goddess panel's table, which holds the demon gate's title.
constexpr const char* kGoddessTable = "GoddessUI";
constexpr std::string_view kMythicNumerals[] = {"II", "III", "IV"};  // difficulties 7, 8, 9

bool IsTowerType(int type) { return type >= 0 && type < StageManager::towerNum; }
// Accepts 0 to 20, the last slime world included, and so leaves out the None entry at 21.
bool IsOtherWorldType(int type) { return type >= 0 && type <= 20; }

// Difficulty 0 gets no suffix even when the caller asks for one, so a plain name means the lowest
// difficulty.
std::string WithDifficulty(std::string name, int dif, bool withDifficult) {
    if (dif != 0 && withDifficult) name += " (" + StageManager::GetDifficultString(dif) + ")";
    return name;
}

std::string Position(int type, int floor, int difficult) {
    // Appended rather than joined with +: GCC 12 at -O3 reports a false overlap inside
    // std::string for "literal" + string.
    return std::string("(")
        .append(std::to_string(type))
        .append(", ")
        .append(std::to_string(floor))
        .append(", ")
        .append(std::to_string(difficult))
        .append(")");
}

}  // namespace

// Puts every tower floor on one scale: floor, plus the levels below this tower, plus the bands of
// lower difficulties. Floor 7 of a tower with 30 levels below it is level 37 at difficulty 0 and
// 37 + 2 * kBand at difficulty 2. The type is clamped to a real tower, while floor and difficulty
// are used as given.
int StageManager::GetTowerLevel(int type, int floor, int difficult) {
    const int t = std::clamp(type, 0, towerNum - 1);
    return floor + towerAccumFloor[t] + difficult * kBand;
}

// Inverse of GetTowerLevel: finds the difficulty band first, then the first tower in it whose top
// reaches the level.
StageManager::Tower StageManager::GetTowerTypeWithItemLevel(int lv) {
    // The level is passed through as the floor, so a caller giving 0 or less gets a floor below 1
    // back.
    if (lv <= 0) return Tower{0, lv, 0};
    for (int d = 0; d < DifficultLvMax; ++d) {
        // A level equal to the band's end still belongs to this band: lv == kBand stays at
        // difficulty 0 and kBand + 1 moves to difficulty 1.
        if (kBand * (d + 1) < lv) continue;
        for (int t = 0; t < towerNum; ++t) {
            // Towers are tried from the lowest up, so the first one that reaches lv is the one
            // containing it. With 30 levels below a tower of 20 floors, level 42 fails the earlier
            // towers and comes out here as floor 12.
            if (kBand * d + towerAccumFloor[t] + towerMaxFloor[t] >= lv)
                return Tower{t, std::min(lv - kBand * d - towerAccumFloor[t], towerMaxFloor[t]), d};
        }
        // The five levels above the last tower's top floor.
        return Tower{12, std::min(lv - towerAccumFloor[12], towerMaxFloor[12]), d};
    }
    // Levels past the last band settle on the top floor of the last tower at the highest
    // difficulty.
    return Tower{12, towerMaxFloor[12], DifficultLvMax - 1};
}

// ---------------------------------------------------------------- stored position

StageManager::StoredPosition StageManager::ReadStoredPosition(PositionRead when) {
    // A missing floor reads as 1 at start-up, so a new player gets no warning. On a cloud reload
    // it reads as 0, which the clamp below lifts to 1 and reports as a correction.
    const int missingFloor = when == PositionRead::StartUp ? 1 : 0;
    const int type = rt::SecurePrefs::getInt(TowerTypeKey, 0);
    const int floor = rt::SecurePrefs::getInt(TowerFloorKey, missingFloor);
    const int difficult = rt::SecurePrefs::getInt(TowerDifficultKey, 0);
    const int high = rt::SecurePrefs::getInt(HighLevelKey, 0);

    StoredPosition out;
    // A bad type or difficulty discards the whole position, since the floor has no meaning without
    // its tower. A bad floor alone keeps the tower and is pulled into its range.
    if (!IsTowerType(type) || difficult < 0 || difficult >= DifficultLvMax) {
        out.tower = Tower{0, 1, 0};
        out.corrections.push_back("[StageManager] stored position " + Position(type, floor, difficult) +
                                  " names no tower; using (0, 1, 0)");
    } else {
        // For a tower of 20 floors, a stored 0 becomes 1 and a stored 25 becomes 20. Indexing by
        // type is valid here because the branch above has turned away types outside the tables.
        const int kept = std::clamp(floor, 1, towerMaxFloor[static_cast<std::size_t>(type)]);
        out.tower = Tower{type, kept, difficult};
        if (kept != floor)
            out.corrections.push_back("[StageManager] stored floor " + std::to_string(floor) + " of tower " +
                                      std::to_string(type) + " is outside 1.." +
                                      std::to_string(towerMaxFloor[static_cast<std::size_t>(type)]) +
                                      "; using " + std::to_string(kept));
    }
    out.highLevel = std::clamp(high, 0, highLevelMax);
    if (out.highLevel != high)
        out.corrections.push_back("[StageManager] stored HighLevel " + std::to_string(high) + " is outside 0.." +
                                  std::to_string(highLevelMax) + "; using " + std::to_string(out.highLevel));
    for (const std::string& line : out.corrections) rt::Log::warning(line);
    return out;
}

// Replaces both fields with corrected values. The stored keys are not rewritten here; the position
// is written back when a tower change completes.
void StageManager::LoadStoredPosition(PositionRead when) {
    const StoredPosition stored = ReadStoredPosition(when);
    tower = stored.tower;
    highLevel = stored.highLevel;
}

// Looks up the partners once and keeps them in handles. The code that uses them tests for null
// first, so a scene without one of them skips that step; without the dungeon generator
// SettingStage does nothing at all.
void StageManager::awake() {
    monsterManager = gameObject().getComponent<MonsterManager>();
    dungeonGenerationSystem = gameObject().getComponent<DungeonGenerationSystem>();
    mapCheckManager = gameObject().getComponent<MapCheckManager>();
    playerObj = scene().find("Player");
    if (rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2"))
        changeStagePanel = canvas2->find("ChangeStagePanel");
    backgroundMusicManager = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager", true);
    globalLightSetting = rt::findComponent<GlobalLightSetting>(scene(), "GlobalLight", true);
}

void StageManager::onLowMemory() { IconCacheManager::ClearCache(); }

// The position has to be loaded before SettingStage, which builds from it, and the buff check
// comes after the stage is set.
void StageManager::start() {
    LoadStoredPosition(PositionRead::StartUp);
    SettingStage();
    if (DurationSystem* d = gameObject().getComponent<DurationSystem>()) d->CheckHighLevelBuff(this);
}

// Builds the stage for the current position, so tower or other and nowStatusInOtherWorld must be
// up to date before the call. It runs at start and in the middle of each stage change.
void StageManager::SettingStage() {
    DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    if (!dungeon) return;
    // An entry routine still waiting from the previous floor would place its portal and restock
    // the shops on the new one.
    stopRoutine(OneSecondLaterName);
    // Lets the new floor be cleared once; left true, its clear would open no portal.
    floorCleared = false;
    MonsterManager* monsters = monsterManager.get();
    // The tower's style also serves the other way; `tower` holds a position inside the tables
    // (the stored one comes through its reader, tower changes ignore None).
    const auto t = static_cast<std::size_t>(std::clamp(tower.type, 0, towerNum - 1));
    if (nowStatusInOtherWorld) {
        const auto k = static_cast<std::size_t>(std::clamp(other.type, 0, 20));
        const bool otherWay = other.type == static_cast<int>(OtherWorldType::OtherWay);
        // World 9 is built as a boss encounter only while a boss index is set, and index 0 counts
        // as set. Otherwise it is built like the other worlds.
        const bool demonEncounter =
            other.type == static_cast<int>(OtherWorldType::OtherWorld9) && DemonGateManager::EncounterBoss >= 0;
        const int n = otherRoomNum[k];
        // The other way borrows the current tower's style unchanged. The other worlds pass their
        // own style raised by 100, so style 3 arrives as 103.
        dungeon->SettingMap(n, n, otherRoomSize[k], otherWay ? towerStyle[t] : otherStyle[k] + 100, true,
                            demonEncounter);
        if (monsters) {
            monsters->SetRoomMonster(other.type, otherNormalMonNum[k], otherSpecialMonNum[k], true);
            if (otherWay) monsters->RaiseTutorialForRoomEntry({0, 0});
        }
    } else {
        const int n = towerRoomNum[t];
        const int size = towerRoomSize[t];
        dungeon->SettingMap(n, n, {size, size}, towerStyle[t], false, false);
        if (monsters)
            monsters->SetRoomMonster(static_cast<int>(t), towerNormalMonNum[t], towerSpecialMonNum[t], false);
        dungeon->SpawnSecretDoorGimmicks();
        // Offers name the tower floor being built; other worlds keep the ones they found.
        if (QuestManager* quests = gameObject().getComponent<QuestManager>()) quests->SetAllQuestReadyList();
    }
    startRoutine(OneSecondLaterName, OneSecondLater(this));
    if (EffectManager* effects = gameObject().getComponent<EffectManager>()) {
        effects->SetRoomDropItemList();
        effects->SetRoomDropItemEffectList();
    }
    if (GlobalLightSetting* light = globalLightSetting.get()) light->ChangeLightIntensity();
    // A realm stage starts with its full potion allowance, which the quick slots show.
    DemonRealmRecoveryRule::ResetForStage(this);
    if (InventoryUI* quickSlots = gameObject().getComponent<InventoryUI>()) quickSlots->RefreshQuickItemTexts();
}

// Delayed second half of entering a floor: the entry portal, then the shop stock. Other worlds
// apart from the other way end here at once, without portal or stock.
rt::Routine StageManager::OneSecondLater(StageManager* self) {
    if (self->nowStatusInOtherWorld && self->other.type != static_cast<int>(OtherWorldType::OtherWay)) co_return;
    co_await rt::WaitForSeconds(entryPortalDelay);
    if (DungeonGenerationSystem* dungeon = self->dungeonGenerationSystem.get()) dungeon->SettingPortal(0);
    // The other way opens its portal only: the stock and buy-back list of the last tower floor stay.
    if (self->nowStatusInOtherWorld) co_return;
    // The stage shop, then the dark shop (itself a ShopUI).
    for (ShopUI* shop : self->gameObject().getComponents<ShopUI>()) {
        // The dark shop turns up in this list as well, so the panel name picks out the stage shop.
        if (std::string_view(shop->PanelName()) != "ShopPanel") continue;
        shop->SetStageShopItemsPlusSet();
        shop->SetStageShopItems();
        break;
    }
    if (DarkShopUI* dark = self->gameObject().getComponent<DarkShopUI>()) {
        dark->SetStageShopItemsPlusSet();
        dark->SetStageShopItems();
    }
}

// Adds n deaths to what the floor still needs. Other condition types are ignored, matching
// ClearConditionMinusAndCheck, which counts down for type 0 alone.
void StageManager::UpTargetClearCondition(int type, int n) {
    if (type == 0) clearConditionMonNum += n;
}

// For type 0 this records one death and tells whether the condition is now met; for another type
// it reports the state without counting. With 2 remaining, the first call returns false, the
// second clears the floor and returns true, and a third returns true without clearing again.
bool StageManager::ClearConditionMinusAndCheck(int type) {
    if (type != 0) return clearConditionMonNum <= 0;
    --clearConditionMonNum;
    if (clearConditionMonNum > 0) return false;
    // Once per floor: a later counted death must not open the portal, roll the side content or
    // raise the secret-room chance again.
    if (!floorCleared) {
        floorCleared = true;
        FloorClear();
    }
    return true;
}

// World 8 answers a clear with its treasure chest, the other way with an exit portal, and a tower
// floor with the full clear. The remaining worlds do nothing here except leave the boss music.
void StageManager::FloorClear() {
    DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    if (nowStatusInOtherWorld) {
        if (other.type == static_cast<int>(OtherWorldType::OtherWorld8)) {
            if (MonsterManager* monsters = monsterManager.get()) monsters->SetSpecialTreasureChest();
        } else if (other.type == static_cast<int>(OtherWorldType::OtherWay)) {
            if (dungeon) dungeon->SettingPortal(1);
        }
    } else {
        TowerFloorClear();
    }
    if (BackgroundMusicManager* music = backgroundMusicManager.get()) music->SetChangeBossBgm(false);
}

void StageManager::TowerFloorClear() {
    DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    if (dungeon) dungeon->SettingPortal(1);

    // FloorClear comes here only outside other worlds, so this is the level of the tower floor
    // just cleared.
    int level = GetStageLevel();
    if (level > highLevel) {
        // The top floor of the last tower also counts the five spare levels of its band. That
        // lifts the record to the band's end, where GetHighDifficultLv starts to report the next
        // difficulty. Clearing the same floor again gives the lower plain level, so the record
        // stays put.
        if (tower.type == 12 && IsTopFloor()) level += 5;
        highLevel = level;
        rt::SecurePrefs::setInt(HighLevelKey, highLevel);
    }

    // Each counter holds the clears since its content last appeared. They live in the preferences,
    // so the rising chances carry on after a restart.
    const SideCounters before{rt::SecurePrefs::getInt(SlimeDungeonPerKey, 0), rt::SecurePrefs::getInt(OtherWayPerKey, 0),
                              rt::SecurePrefs::getInt(DarkShopPerKey, 0)};
    const SideRoll roll = RollSideContent(before);
    lastSideContent = roll.content;
    const rt::Vec2 bossCenter = dungeon ? dungeon->GetBossPosCenter() : rt::Vec2{};
    switch (roll.content) {
        case SideContent::SlimePortal: {
            // The result is an offset from SlimeWorld00, whose type number is 11: an index of 3
            // gives type 14.
            const int s = RollSlimeWorldIndex(tower.type, tower.difficult);
            const OtherWorld slimeWorld{static_cast<int>(OtherWorldType::SlimeWorld00) + s, 1, tower.difficult};
            if (dungeon) dungeon->CreateSlimeDungeonPortal(bossCenter, slimeWorld.type, 1, tower.difficult);
            if (SlimeDungeonPopupUI* popup = gameObject().getComponent<SlimeDungeonPopupUI>())
                popup->FirstSetSlimeDungeonNum(slimeWorld);
            break;
        }
        case SideContent::OtherWayPortal:
            // Recording the target is what makes the portal usable, because ChangeStage for other
            // worlds refuses a target that was not prepared here first. Floor 1 marks it as
            // prepared.
            changeTargetOtherWorld = OtherWorld{static_cast<int>(OtherWorldType::OtherWay), 1, tower.difficult};
            if (dungeon)
                dungeon->CreateOtherWayPortal(bossCenter, changeTargetOtherWorld.type, 1, changeTargetOtherWorld.difficult);
            break;
        case SideContent::DarkMerchant:
            if (dungeon) dungeon->DarkShopNpcOn(true);
            break;
        case SideContent::Nothing: break;
    }
    rt::SecurePrefs::setInt(SlimeDungeonPerKey, roll.after.slime);
    rt::SecurePrefs::setInt(OtherWayPerKey, roll.after.otherWay);
    rt::SecurePrefs::setInt(DarkShopPerKey, roll.after.darkShop);

    const int rooms = towerRoomNum[static_cast<std::size_t>(std::clamp(tower.type, 0, towerNum - 1))];
    const int secret = rt::SecurePrefs::getInt(SecretRoomPerKey, 0);
    // Maps wider than 3 by 3 rooms add 10 and smaller ones 7. From a stored 40, a 4 by 4 map gives
    // 50 and a 3 by 3 map 47. The sum is not capped here.
    const int step = rooms > 3 ? 10 : 7;
    rt::SecurePrefs::setInt(SecretRoomPerKey, secret + step);
    // Standing in the boss room at the clear: its quick portal pair comes on at once.
    if (const MapCheckManager* map = mapCheckManager.get(); map && dungeon && map->CheckMapInStatus(dungeon->bossPos))
        dungeon->CheckAndSetBossRoomActiveQuickHomePortal(dungeon->bossPos);
    rt::Log::info("<color=cyan>[비밀방 누적확률] 맵: " + std::to_string(rooms) + "x" + std::to_string(rooms) +
                  ", SecretRoomPer: " + std::to_string(secret) + " -> " + std::to_string(secret + step) + " (+" +
                  std::to_string(step) + "%)</color>");
}

// Picks at most one extra for a cleared floor and returns the new counters without storing them.
// Chances grow with each miss, in the order slime portal, other way, dark merchant. The rolls
// field counts the random draws: none for a guaranteed other way, one for a slime portal, two for
// a rolled other way, three when the merchant is tried.
StageManager::SideRoll StageManager::RollSideContent(SideCounters before) {
    SideRoll out;
    out.after = before;
    const int slimeChance = kSlimePortalChancePerMiss * (before.slime + 1);
    const int otherWayChance = kOtherWayChancePerMiss * (before.otherWay + 1);
    auto roll = [&out] {
        ++out.rolls;
        return rt::Random::range(0, 100);
    };
    // Once the other way is certain it is given without a draw, unless the slime portal is certain
    // too. Then the slime portal wins, and the other way's counter goes on rising, so its
    // guarantee is kept for a later clear.
    bool otherWay = slimeChance <= 99 && otherWayChance >= 100;
    bool slime = false;
    if (!otherWay) {
        slime = roll() < slimeChance;
        if (!slime) otherWay = roll() < otherWayChance;
    }
    if (slime) {
        out.content = SideContent::SlimePortal;
        // The winner restarts at 0 and the other two count a miss, even the merchant, which was
        // not rolled. From {4, 2, 7} a slime portal leaves {0, 3, 8} and an other way {5, 0, 8}.
        out.after = {0, before.otherWay + 1, before.darkShop + 1};
    } else if (otherWay) {
        out.content = SideContent::OtherWayPortal;
        out.after = {before.slime + 1, 0, before.darkShop + 1};
    } else {
        out.after.slime = before.slime + 1;
        out.after.otherWay = before.otherWay + 1;
        // Reached when both portals missed, whose counters have already grown. From {4, 2, 7} a
        // merchant leaves {5, 3, 0}, and no content at all leaves {5, 3, 8}.
        if (roll() < kDarkShopChancePerMiss * (before.darkShop + 1)) {
            out.content = SideContent::DarkMerchant;
            out.after.darkShop = 0;
        } else {
            out.after.darkShop = before.darkShop + 1;
        }
    }
    return out;
}

// Chooses a slime world index from 0 up to the difficulty, capped at 8, leaning towards a pair of
// indices that suits the tower's style or type.
int StageManager::RollSlimeWorldIndex(int towerType, int difficult) {
    const int m = std::min(difficult, 8);
    int lo = -1, hi = -1;
    const int style = IsTowerType(towerType) ? towerStyle[static_cast<std::size_t>(towerType)] : -1;
    if (style == 2) lo = 2, hi = 3;
    else if (style == 1) lo = 4, hi = 5;
    else if (towerType == 4 || towerType == 5) lo = 6, hi = 7;
    else if (style == 4) lo = 8, hi = 9;
    // Without a preferred pair, or when the difficulty is too low to reach it, each index from 0
    // to m is equally likely. The upper bound of range is exclusive, hence the + 1.
    if (lo < 0 || difficult < lo) return rt::Random::range(0, m + 1);
    // Six times in ten the draw stays in the preferred pair, otherwise it comes from the rest. At
    // difficulty 3 with style 2, m is 3: 60% falls on 2 or 3 and 40% on 0 or 1. At difficulty 2
    // the pair shrinks to 2 alone.
    if (rt::Random::value() < 0.6f) return rt::Random::range(lo, std::min(hi, m) + 1);
    std::vector<int> outside;
    for (int s = 0; s <= m; ++s)
        if (s < lo || s > hi) outside.push_back(s);
    if (outside.empty()) return rt::Random::range(lo, std::min(hi, m) + 1);
    return outside[static_cast<std::size_t>(rt::Random::range(0, static_cast<int>(outside.size())))];
}

// Reloads the position after a cloud load and re-enters that floor through a normal stage change.
// Passing false stops that change from saving to the cloud, and the flag must be set before
// ChangeStage because the routine reads it.
void StageManager::ChangeStageInfoWithCloud(bool cloudSave) {
    cloudAutoSave = cloudSave;
    LoadStoredPosition(PositionRead::CloudReload);
    ChangeStage(tower);
}

// Starts a move to a tower floor. The target is held in changeTarget, and tower keeps the old
// floor until the routine has cleaned up.
void StageManager::ChangeStage(Tower target) {
    if (target.type == static_cast<int>(TowerType::None)) return;
    // Leaving the realm prepares the town's return lines (with whether the player fell) before
    // the encounter ends; any tower change ends it.
    if (nowStatusInOtherWorld && DemonGateManager::EncounterBoss >= 0)
        if (auto* reactions = gameObject().getComponent<DemonGateReturnReactions>()) {
            const rt::GameObject* player = playerObj.get();
            const PlayerInfo* p = player ? player->getComponent<PlayerInfo>() : nullptr;
            reactions->PrepareReturn(p && p->IsDead());
        }
    DemonGateManager::ClearEncounter();
    changeTarget = target;
    nowStatusInOtherWorld = false;
    // A change that is still waiting would hide the cover mid-change and end a second time.
    stopRoutine(ChangeStageRoutineName);
    startRoutine(ChangeStageRoutineName, ChangeStageRoutine(this));
}

// Starts a move to another world. Type and difficulty must match the prepared target, and the
// routine then takes its position from that prepared target, not from this argument.
void StageManager::ChangeStage(OtherWorld target) {
    // Only the target prepared just before is entered (floor 1 marks one; none is {0, 0, 0},
    // which would otherwise read as ticket world 0 at difficulty 0).
    if (changeTargetOtherWorld.floor < 1) return;
    if (target.type != changeTargetOtherWorld.type || target.difficult != changeTargetOtherWorld.difficult) return;
    // Only world 9 is the realm; a change to any other world ends an encounter.
    if (target.type != static_cast<int>(OtherWorldType::OtherWorld9)) DemonGateManager::ClearEncounter();
    nowStatusInOtherWorld = true;
    if (target.type == static_cast<int>(OtherWorldType::OtherWorld6))
        if (TitleManager* titles = TitleManager::Instance()) titles->OnAncientRoomEntered();
    stopRoutine(ChangeStageRoutineName);
    startRoutine(ChangeStageRoutineName, ChangeStageRoutine(this));
}

// Carries out a change of stage: cover up, old floor stripped, position switched, new floor built,
// then a wait before the cover drops. During the clean-up nowStatusInOtherWorld already describes
// the destination, while tower and other still hold the place being left.
rt::Routine StageManager::ChangeStageRoutine(StageManager* self) {
    // The cover, its appearance restarted.
    if (rt::GameObject* cover = self->changeStagePanel.get()) {
        if (cover->activeSelf()) cover->setActive(false);
        cover->setActive(true);
    }
    // The room map's rooms and quest marks; the old floor's monsters; its effects and drops.
    if (MapCheckManager* map = self->mapCheckManager.get()) {
        map->AllRoomCheckerRemove();
        map->ClearQuestMonsterData();
    }
    if (MonsterManager* monsters = self->monsterManager.get()) monsters->AllDisableMonstersWithStageEnd();
    if (EffectManager* effects = self->gameObject().getComponent<EffectManager>()) effects->AllDisableEffectsWithStageEnd();
    // A fire bind's burn and its effect on the player end with the floor; the root runs out alone.
    RealTowerFireBindProjectile::ClearActivePlayerBinding();
    // The training dummy's meter goes with the floor; the next hit on a dummy makes a new one.
    DummyDamageMeter::ClearForStageChange();
    // Every speech bubble goes free; each speaker finds it no longer holds one.
    NpcChatterBubblePool::ReleaseAll();
    // The old floor's boss bar goes at once.
    if (MainCenterUI* menu = self->gameObject().getComponent<MainCenterUI>()) menu->ForceDisableBossHealth();
    // The world labels go at once.
    if (WorldVIewUI* labels = self->gameObject().getComponent<WorldVIewUI>()) labels->ForceDisableAllText();
    // The player's per-floor state, mana orb first.
    if (rt::GameObject* player = self->playerObj.get()) {
        if (CharController* c = player->getComponent<CharController>()) c->ResetManaOrb();
        if (PlayerInfo* p = player->getComponent<PlayerInfo>()) {
            p->ResetUsedResurrection();
            p->ResetStageDamageFlag();
            p->ResurrectionCharSkillSet();
            p->ResurrectionEquipmentSet();
            p->SetDivine(false);
            p->ResetSealCnt();
            p->ResetResurrectionCnt();
        }
    }
    // The skills of the old floor end.
    if (SkillManager* skills = self->gameObject().getComponent<SkillManager>()) skills->StageChangeDisableSkills();
    // Retry portals stay in the world they were left in.
    if (QuickPortalManager* quick = self->gameObject().getComponent<QuickPortalManager>()) quick->ClearAllRetryPortals();
    // The target becomes the position (a tower position is stored, then saved to the cloud
    // unless this change skips it).
    if (self->nowStatusInOtherWorld) {
        self->other = self->changeTargetOtherWorld;
        // Using up the target sets its floor to 0, so a second request for the same world is
        // turned away until another is prepared.
        self->changeTargetOtherWorld = OtherWorld{0, 0, 0};
    } else {
        if (self->changeTarget.type != static_cast<int>(TowerType::None)) {
            self->tower = self->changeTarget;
            rt::SecurePrefs::setInt(TowerTypeKey, self->tower.type);
            rt::SecurePrefs::setInt(TowerFloorKey, self->tower.floor);
            rt::SecurePrefs::setInt(TowerDifficultKey, self->tower.difficult);
        }
        if (self->cloudAutoSave) {
            if (NimbusCloudSaveData* cloud = self->gameObject().getComponent<NimbusCloudSaveData>()) cloud->SaveDatas();
        } else {
            // Skipping the save lasts for one change; later tower changes save again.
            self->cloudAutoSave = true;
        }
        // A slime run left before its end stops with its counter hidden.
        if (auto* run = rt::findComponent<SlimeMonsterRegenSystem>(self->scene(), SlimeMonsterRegenSystem::kObjectName))
            run->ForceExitRegen();
    }
    // The new floor, the pets' change effect and the high-level buff.
    self->SettingStage();
    if (PetManager* pets = self->gameObject().getComponent<PetManager>()) pets->ChangeStageEffect();
    if (DurationSystem* d = self->gameObject().getComponent<DurationSystem>()) d->CheckHighLevelBuff(self);
    // The quest rows colour their goals for the new tower.
    if (QuestUI* quests = self->gameObject().getComponent<QuestUI>()) quests->ChangeQuickQuestInfoWithStage();
    // Real time: a paused game still ends its change.
    co_await rt::WaitForSecondsRealtime(changeCoverSeconds);
    // The cover goes, the change ends; the music, the tutorial and the NPCs hear of it.
    if (rt::GameObject* cover = self->changeStagePanel.get()) cover->setActive(false);
    // Marks that no tower change is pending.
    self->changeTarget.type = static_cast<int>(TowerType::None);
    if (BackgroundMusicManager* music = self->backgroundMusicManager.get()) music->SetChangeStage();
    TutorialManager::Raise(TutorialEvent::StageChanged);
    NpcChatterSignals::FloorEntered();
}

// ---------------------------------------------------------------- position getters

int StageManager::GetOtherWorldLevel(int otherWorldType, int difficult) const {
    // Starts at the last tower floor of the difficulty; kBand is 5 more. World 8 at difficulty 2
    // is therefore towerDifficultMax + 2 * kBand + 5, exactly 3 * kBand, while worlds 7, 9 and 10
    // reach into the levels of the next band.
    const int base = towerDifficultMax + kBand * difficult;
    switch (otherWorldType) {
        case 0: case 1: case 2: case 3: case 4: case 6: return base + 2;
        case 7: return base + 10;
        case 8: return base + 5;
        case 9: return base + 20;
        case 10: return base + 40;
        default:
            // Slime worlds take the level of the tower floor the player came from, so their own
            // difficulty argument is not used.
            if (otherWorldType >= 11 && otherWorldType <= 20)
                return GetTowerLevel(tower.type, tower.floor, tower.difficult);
            return kBand * difficult + 12;
    }
}

// The other way counts as the tower floor it was entered from, since tower keeps its value while
// the player is in another world.
int StageManager::GetStageLevel() const {
    if (nowStatusInOtherWorld && other.type != static_cast<int>(OtherWorldType::OtherWay))
        return GetOtherWorldLevel(other.type, other.difficult);
    return GetTowerLevel(tower.type, tower.floor, tower.difficult);
}

bool StageManager::IsTopFloor() const {
    const int t = std::clamp(tower.type, 0, towerNum - 1);
    return tower.floor >= towerMaxFloor[t];
}

// Steps down one floor, crossing to the top of the tower below and then to the last tower of the
// easier difficulty. Floor 1 of tower 3 gives the top floor of tower 2. The very first floor
// returns itself, so callers must test for the bottom themselves.
StageManager::Tower StageManager::GetPastStage() const {
    const Tower& t = tower;
    if (t.floor > 1) return Tower{t.type, t.floor - 1, t.difficult};
    if (t.type > 0) {
        // A type above None has no tower below it.
        if (t.type > towerNum) return t;
        return Tower{t.type - 1, towerMaxFloor[static_cast<std::size_t>(t.type - 1)], t.difficult};
    }
    if (t.difficult >= 1) return Tower{12, towerMaxFloor[12], t.difficult - 1};
    return t;
}

// Steps up one floor, crossing to floor 1 of the next tower and, after tower 12, to tower 0 of the
// next difficulty. The last floor of all returns itself, as does a type outside the towers.
StageManager::Tower StageManager::GetNextStage() const {
    const Tower& t = tower;
    if (!IsTowerType(t.type)) return t;
    if (t.floor < towerMaxFloor[static_cast<std::size_t>(t.type)]) return Tower{t.type, t.floor + 1, t.difficult};
    if (t.type < 12) return Tower{t.type + 1, 1, t.difficult};
    if (t.difficult < DifficultLvMax - 1) return Tower{0, 1, t.difficult + 1};
    return t;
}

// Works from the stored record, not the highLevel field. The comparison is strict: kBand - 1 gives
// 0 and exactly kBand gives 1. Records past the last band stay at the highest difficulty.
int StageManager::GetHighDifficultLv() {
    const int high = rt::SecurePrefs::getInt(HighLevelKey, 0);
    for (int d = 0; d < DifficultLvMax; ++d)
        if (high < kBand * (d + 1)) return d;
    return DifficultLvMax - 1;
}

int StageManager::GetTargetOtherWorldType() const {
    return changeTargetOtherWorld.floor < 1 ? static_cast<int>(OtherWorldType::None) : changeTargetOtherWorld.type;
}

// Gives the item id for the current world, or 0 when the player is in a tower or in a world above
// type 4.
int StageManager::GetRequiredOtherWorldItem() const {
    if (!nowStatusInOtherWorld || other.type < 0 || other.type > 4) return 0;
    // The tens step with the world and the units with the difficulty: world 3 at difficulty 2
    // gives 22532.
    return 22500 + 10 * other.type + other.difficult;
}

// ---------------------------------------------------------------- names

std::string_view StageManager::TowerTypeName(int type) {
    return type >= 0 && type <= static_cast<int>(TowerType::None) ? kTowerNames[type] : std::string_view{};
}

std::string_view StageManager::OtherWorldTypeName(int type) {
    return type >= 0 && type <= static_cast<int>(OtherWorldType::None) ? kOtherWorldNames[type] : std::string_view{};
}

std::string_view StageManager::DifficultKey(int dif) {
    return dif >= 0 && dif <= 9 ? kDifficultKeys[dif] : std::string_view{};
}

std::string StageManager::GetTowerName(TowerType type, int dif, bool withDifficult) const {
    const int t = static_cast<int>(type);
    if (!IsTowerType(t)) return "???";
    return WithDifficulty(StageText(TowerTypeName(t)), dif, withDifficult);
}

// World 9 goes by the demon gate's title while an encounter is set and by its ordinary stage name
// otherwise, so the same type can give two names.
std::string StageManager::GetTowerName(OtherWorldType type, int dif, bool withDifficult) {
    const int t = static_cast<int>(type);
    if (!IsOtherWorldType(t)) return "???";
    std::string name = type == OtherWorldType::OtherWorld9 && DemonGateManager::EncounterBoss >= 0
                           ? LocalizationManager::GetLocalizedString(kGoddessTable, "GateTitle")
                           : StageText(OtherWorldTypeName(t));
    return WithDifficulty(std::move(name), dif, withDifficult);
}

std::string StageManager::StageText(std::string_view key) {
    return LocalizationManager::GetLocalizedString(StageTable, key);
}

// Fills the first placeholder only; a text without one comes back unchanged.
std::string StageManager::ReplaceTarget0(std::string text, std::string_view value) {
    constexpr std::string_view placeholder = "TARGET0";
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

std::string StageManager::GetDifficultString(int dif) {
    const std::string_view key = DifficultKey(dif);
    if (key.empty()) return "???";
    std::string text = StageText(key);
    // The numeral follows the text directly, without a space: difficulty 8 adds III. DifficultKey
    // returns an empty key above 9, so the index stays within 0 to 2.
    if (dif >= 7) text += kMythicNumerals[dif - 7];
    return text;
}

// Builds one of two layouts. For floor 3 of 20, strType 0 gives the name, the localized floor text
// and the difficulty in brackets; other values give the name, (3/20) and the difficulty without
// brackets. Difficulty 0 is left out of both, and a floor below 1 gives the bare name.
std::string StageManager::TowerFullName(int type, int floor, int dif, int strType) const {
    // A type outside the towers (the None marker above all) names the world map.
    if (!IsTowerType(type)) return StageText("WorldMap");
    const std::string name = GetTowerName(static_cast<TowerType>(type), dif, false);
    if (floor < 1) return name;
    if (strType == 0) {
        std::string out = name + " " + ReplaceTarget0(StageText("Floor"), std::to_string(floor));
        if (dif != 0) out += " (" + GetDifficultString(dif) + ")";
        return out;
    }
    std::string out = name + " (" + std::to_string(floor) + "/" +
                      std::to_string(towerMaxFloor[static_cast<std::size_t>(type)]);
    out += dif != 0 ? ") " + GetDifficultString(dif) : ")";
    return out;
}

// The name is fetched without its difficulty so that the suffix is added once. A negative type
// passes the check here and comes back as question marks from GetTowerName.
std::string StageManager::OtherFullName(int type, int /*floor*/, int dif, int /*strType*/) const {
    if (type > 20) return StageText("WorldMap");
    return WithDifficulty(GetTowerName(static_cast<OtherWorldType>(type), dif, false), dif, true);
}

// With nowOriginTower set, a player in another world gets the name of the tower floor they left.
std::string StageManager::GetStageName(bool nowOriginTower) const {
    if (nowOriginTower || !nowStatusInOtherWorld) return TowerFullName(tower.type, tower.floor, tower.difficult, 1);
    return OtherFullName(other.type, 0, other.difficult, 1);
}

// The lowest floor has to be caught first, because GetPastStage returns it unchanged and the label
// would name the floor the player is already on.
std::string StageManager::GetDownFloorName() const {
    if (tower.type == 0 && tower.floor < 2 && tower.difficult == 0) return StageText("WorldMap");
    const Tower past = GetPastStage();
    return TowerFullName(past.type, past.floor, past.difficult, 0);
}

std::string StageManager::GetUpFloorName() const {
    if (IsTopFloor()) {
        // The same guard at the upper end: above the last floor of the highest difficulty the
        // label is the world map, where GetNextStage would repeat the current floor.
        if (tower.type == 12 && tower.difficult == DifficultLvMax - 1) return StageText("WorldMap");
        const Tower next = GetNextStage();
        return TowerFullName(next.type, next.floor, next.difficult, 0);
    }
    return TowerFullName(tower.type, tower.floor + 1, tower.difficult, 0);
}

// ---------------------------------------------------------------- colours

rt::Color StageManager::GetDifficultColorPortalUI(int dif) {
    switch (dif) {
        case 1: return {0.6313726f, 0.2670052f, 0.1607843f, 1.0f};
        case 2: return {0.6226415f, 0.1390174f, 0.1390174f, 1.0f};
        case 3: return {0.6073341f, 0.1058823f, 0.6313726f, 1.0f};
        case 4: return {0.1490196f, 0.2078431f, 0.9686275f, 1.0f};
        case 5: return {0.8941177f, 0.7960784f, 0.08235294f, 1.0f};
        case 6: case 7: case 8: case 9: return {0.6226415f, 0.1390174f, 0.1390174f, 1.0f};
        // Difficulty 0 and any value outside 1 to 9 share this colour.
        default: return {0.2901961f, 0.1607843f, 0.6313726f, 1.0f};
    }
}

// Wraps the text in a rich-text colour tag for its difficulty. Difficulty 0 returns it untagged,
// so it keeps the colour of the label showing it.
std::string StageManager::GetDifficultColorTxPortalUI(int dif, std::string_view str) {
    if (dif == 0) return std::string(str);
    // Stays in force for difficulty 1 and for values the switch does not list.
    std::string_view tag = "<color=#EE7749>";
    switch (dif) {
        case 2: case 6: case 7: case 8: case 9: tag = "<color=#E93939>"; break;
        case 3: tag = "<color=#AF27EA>"; break;
        case 4: tag = "<color=#3B68FF>"; break;
        case 5: tag = "<color=#E4CB15>"; break;
        default: break;
    }
    std::string out(tag);
    out += str;
    out += "</color>";
    return out;
}

}  // namespace game
