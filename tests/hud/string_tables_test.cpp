// The shipped string tables against the code that reads them: every (table, key) the game looks
// up has a text in each of the nine locales, and every translation keeps the placeholders, rich
// text tags and line breaks of its Korean text, so a lookup never shows the missing-entry notice,
// a blank, or a template whose placeholder can no longer be replaced.
//
// The looked-up keys: the literal keys listed below, the literal lookups that a scan of the
// game folders of src/ finds (each of them must be listed too), and the keys the code builds at
// run time, enumerated through the game's own naming functions. A new lookup, tower, option
// kind or weapon skill without its texts fails here.

// GCC 12's optimiser warns falsely (-Wmaybe-uninitialized) inside std::function as std::regex
// instantiates it under the sanitizer build; the setting covers the whole file, as the templates
// are instantiated at its end.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dungeon/stage_manager.h"
#include "effects/dummy_damage_meter.h"
#include "hud/char_skill_ui.h"
#include "hud/information_ui.h"
#include "hud/main_center_ui.h"
#include "input/controller_setting_ui.h"
#include "items/item_info.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "player/duration_system.h"
#include "progression/quest_manager.h"
#include "progression/title_text.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_ui.h"
#include "settings/language_entry_button.h"
#include "settings/setting_ui.h"
#include "settings/settings_localization.h"
#include "settings/settings_rows.h"
#include "shops/cash_shop_ui.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"
#include "support/case_name.h"
#include "tutorial/tutorial_step_definition.h"
#include "support/source_dir.h"

namespace game {
namespace {

using TextKey = std::pair<std::string, std::string>;  // (table, key)

// ---------------------------------------------------------------- what the code looks up

// Keys the code passes as literals, directly or through a helper: StageManager::StageText,
// DemonGateManager::L, the inventory's toasts, the grade words of ItemInfo::GetGradeString,
// "Mythic", the difficulty word that the mythic labels show, the rebinding popup's duplicate-key
// toast, the skeleton knight's refusal and the boss's clear toasts, the start panel's button
// labels, and the labels of the automatic selling and potion panels (bound to their entries by
// rt::LocalizedText) with the pet page's "Auto".
const std::vector<TextKey>& LiteralKeys() {
    static const std::vector<TextKey> keys = {
        {"Stage", "Owner"},
        {"Stage", "BonusBoss"},
        {"Stage", "ChristmasBoss"},
        {"Stage", "Floor"},
        {"Stage", "WorldMap"},
        {"Stage", "FloorClear"},
        {"Stage", "BerserkMimic"},
        {"Informations", "SecretDoorStatueReward"},
        {"Informations", "SecretDoorMimicReward"},
        {"Informations", "SecretDoorBerserkReward"},
        {"Stage", "MoveToTower"},
        {"Stage", "MoveToTowerMent"},
        {"Stage", "ReEnter"},
        // The special-portal chance panel, and the attack hint's label (an rt::LocalizedText).
        {"Stage", "ClearPortalTitle"},
        {"Stage", "ClearPortalLine"},
        {"Stage", "ClearNpcLine"},
        {"Stage", "SlimeDungeon"},
        {"Stage", "OtherWay"},
        {"Stage", "DarkShop"},
        {"Stage", "NeadsAttackHint"},
        // The demon tower's reward popup, and its three weapons' names.
        {"Stage", "RealRewardTitle"},
        {"Stage", "RealRewardDropped"},
        {"Stage", "RealRewardMissed"},
        {"Stage", "RealRewardProgress"},
        {"Stage", "RealRewardRules"},
        {"ItemEquipment", "N900"},
        {"ItemEquipment", "N901"},
        {"ItemEquipment", "N902"},
        // The slime dungeon's toasts, entry panel and result panel.
        {"Stage", "SlimeWorldFinish"},
        {"Stage", "SlimeEnterBt"},
        {"Stage", "SlimeCloseBt"},
        // The slime dungeon's panels and the portal panel's drop popups (the option lines are
        // "Slime" + the option's name).
        {"Stage", "SlimeDropTitle"},
        {"Stage", "SlimePickerTitle"},
        {"Stage", "SlimeConfirmBt"},
        {"Stage", "SlimeNoItem"},
        {"Stage", "SlimeExp"},
        {"Stage", "SlimeGold"},
        {"Stage", "SlimeDrop"},
        {"Stage", "SlimeTime"},
        {"Stage", "SlimeZirl"},
        {"Stage", "Tower"},
        {"Stage", "PortalInfoMain"},
        {"Stage", "PortalInfoUnique"},
        {"Stage", "PortalInfoLegend"},
        {"Informations", "OptionsNumber"},
        {"Informations", "SlimeGraceCollectItems"},
        {"Informations", "Sec"},
        {"Informations", "Exp"},
        {"Informations", "Gold"},
        {"Informations", "Gem"},
        {"Stage", "MonsterLevel"},
        {"Stage", "MagicResistance"},
        // The portal panel's monster strength by difficulty.
        {"Stage", "Normal"},
        {"Stage", "Strong"},
        {"Stage", "VeryStrong"},
        {"Stage", "VeryVeryStrong"},
        {"Stage", "Transcendence"},
        {"Stage", "Hero"},
        {"Inventory", "NotEnoughMaterial"},
        // The goddess's token exchange confirms with it.
        {"Inventory", "Confirm"},
        {"Stage", "OK"},
        {"Stage", "Cancel"},
        {"Stage", "Mythic"},
        {"Stage", "Hell"},
        {"Stage", "NeadsClearDifficult"},
        {"Stage", "ClearAllBoss"},
        {"Stage", "ClearNormal"},
        {"Stage", "ClearNightmare"},
        {"Stage", "ClearHell"},
        {"Stage", "ClearChallenge"},
        {"Stage", "ClearTranscendence"},
        {"Stage", "ClearHero"},
        {"GoddessUI", "GateTitle"},
        {"GoddessUI", "GateReturn"},
        {"GoddessUI", "BossRecoveryStatus"},
        {"GoddessUI", "GateInvocation"},
        {"GoddessUI", "GateMaintain"},
        {"GoddessUI", "GateDestination0"},
        {"GoddessUI", "GateDestination1"},
        {"GoddessUI", "GateDestination2"},
        {"GoddessUI", "GateBoss0"},
        {"GoddessUI", "GateBoss1"},
        {"GoddessUI", "GateBoss2"},
        {"GoddessUI", "GateRecoveryHint"},
        {"GoddessUI", "GateSummon"},
        {"GoddessUI", "GateReturnRetreatGoddess"},
        {"GoddessUI", "GateReturnRetreatSmith"},
        {"GoddessUI", "GateReturnRetreatGuard"},
        {"GoddessUI", "GateReturnVictoryGoddess"},
        {"GoddessUI", "GateReturnVictorySmith"},
        {"GoddessUI", "GateReturnVictoryGuard"},
        {"GoddessUI", "GateReturnDefeatGoddess"},
        {"GoddessUI", "GateReturnDefeatSmith"},
        {"GoddessUI", "GateReturnDefeatGuard"},
        {"GoddessUI", "ManualRevivalBlocked"},
        // The jewel exchange's sentence and toast.
        {"GoddessUI", "UpgradeTokenMent"},
        {"GoddessUI", "ExchangeSuccess"},
        // The goddess panel's labels (GoddessText) and its exchange button's target.
        {"GoddessUI", "Exchange"},
        {"GoddessUI", "Move"},
        {"GoddessUI", "ReEnter"},
        {"GoddessUI", "Exit"},
        {"GoddessUI", "DropItemTitle"},
        // The option filter's popup.
        {"Inventory", "EquipFilterTitle"},
        {"Inventory", "FilterOptionCount"},
        {"ItemUsingItem", "OtherWorldItem"},
        // The other-world bosses' names ("OtherWorldBoss" + bossNameNum).
        {"Stage", "OtherWorldBoss0"},
        {"Stage", "OtherWorldBoss1"},
        {"Stage", "OtherWorldBoss2"},
        {"Stage", "OtherWorldBoss3"},
        {"Stage", "OtherWorldBoss4"},
        {"Stage", "OtherWorldBoss6"},
        {"Stage", "OtherWorldBoss7"},
        {"Stage", "OtherWorldBoss8"},
        {"Stage", "OtherWorldBoss9"},
        {"Inventory", "Lowest"},
        {"Inventory", "Low"},
        {"Inventory", "Mid"},
        {"Inventory", "High"},
        {"Inventory", "Highest"},
        {"Inventory", "Legend"},
        {"Inventory", "ExpansionInventoryOk"},
        {"Inventory", "ExpansionInventoryFail"},
        {"Inventory", "NotEnoughGem"},
        {"Inventory", "AlreadyUsedPotion"},
        // The detail popup's action toasts (InventoryUI::kImpossibleUseKey and its neighbours).
        {"Inventory", "ImpossibleUse"},
        {"Inventory", "InventoryIsFull"},
        {"Inventory", "ImpossibleDropLockItem"},
        // The equipment panel's preset labels and the HUD's quick preset button.
        {"Inventory", "EquipPresetTitle"},
        // The layout editor's weapon-skill previews ("Magic" followed by the number).
        {"MenuTitle", "Magic"},
        // The artifact tab's buttons, level line and main label (ArtifactUI, BuildArtifactPanel).
        {"Inventory", "Create"},
        {"Inventory", "Main"},
        {"Inventory", "Equip"},
        {"Inventory", "Release"},
        {"UpgradeUI", "Upgrade"},
        {"Artifacts", "HighestLv"},
        // The artifact tab's filters, information popup and notification switches.
        {"Artifacts", "Filter_All"},
        {"Artifacts", "Filter_Normal"},
        {"Artifacts", "Filter_Boss"},
        {"Artifacts", "Filter_Slime"},
        {"Artifacts", "InfoTitle"},
        {"Artifacts", "InfoText"},
        {"Artifacts", "AllNotification"},
        {"Artifacts", "NotifyOn"},
        {"Artifacts", "NotifyOff"},
        {"ItemUsingItem", "Unknown"},
        {"CashShop", "FailedAutoReUseBuff"},
        // The deal purchases and the in-game unlocks.
        {"CashShop", "HotDealSoldOut"},
        {"CashShop", "WeeklyShopSoldOut"},
        {"CashShop", "DealItemBuyComplete"},
        {"CashShop", "NeadsHaveSnowflake"},
        // The Geomsung knight unlock before the fifth kill of the dark lord.
        {"CashShop", "GeomsungConditionMent"},
        {"CashShop", "NeadsChristmasEventDate"},
        {"CashShop", "CostumeBuyComplete"},
        {"CashShop", "ChristmasTreeFairyPetTitle"},
        {"CashShop", "LittleRudolphPetTitle"},
        {"ShopUI", "Shop"},
        // The storage panel, its page offer and the chest panel.
        {"ShopUI", "StorageTitle"},
        {"ShopUI", "StorageExpansion"},
        {"ShopUI", "StorageSave"},
        {"ShopUI", "StorageLoad"},
        {"ShopUI", "StorageIsFull"},
        {"ShopUI", "StorageSelectStore"},
        {"ShopUI", "StorageSelectLoad"},
        {"ShopUI", "StorageSelectAll"},
        {"ShopUI", "StorageSelectKind"},
        {"ShopUI", "StorageKindWeapon"},
        {"ShopUI", "Buy"},
        {"ShopUI", "Cancel"},
        {"CashShop", "BuyCompleteMent"},
        {"Inventory", "InventoryIsFull"},
        {"TreasureChest", "AllRewardBt"},
        {"TreasureChest", "TreasureChestTitle"},
        {"TreasureChest", "BonusReward"},
        {"Settings", "AlreadyKeyError"},
        // The start panel's button labels (BuildStartPanel binds them).
        {"CloudTable", "StartGuestLogin"},
        {"CloudTable", "StartNimbusLogin"},
        {"CloudTable", "StartPlayGameLogin"},
        {"CloudTable", "NeadsLogin"},
        // The cloud save's toasts, looked up through its toast helper.
        {"CloudTable", "RequestFailedErrorCode"},
        {"CloudTable", "LoginFailedErrorCode"},
        {"CloudTable", "AccountAlreadyLinked"},
        {"CloudTable", "AccountLinkLimitExceeded"},
        {"CloudTable", "BannedUser"},
        {"CloudTable", "FailConnectCloud"},
        // The cloud panel's save button (SaveDatasButton).
        {"CloudTable", "IdLinkError"},
        {"CloudTable", "AlreadyError"},
        {"CloudTable", "StartCloudSaveMent"},
        {"CloudTable", "FailSaveCloud"},
        {"CloudTable", "SuccessSaveCloud"},
        // The cloud load's status popups (NimbusCloudSaveData::CloudPopup).
        {"CloudTable", "TryLoad"},
        {"CloudTable", "SuccessLoad"},
        {"CloudTable", "FailLoad"},
        // The older saved game's import and deletion (PlayCloudDataManager) and its sub-panels.
        {"CloudTable", "ProccessTryAgain"},
        {"CloudTable", "PrivateCloudDataLoadError"},
        {"CloudTable", "NoDataError"},
        {"CloudTable", "PlayTimeError"},
        {"CloudTable", "UnknownSocialID"},
        {"CloudTable", "PrivateCloudDataLoadSuccess"},
        {"CloudTable", "PrivateCloudDataDeleteSuccess"},
        {"CloudTable", "PrivateCloudDataDeleteFail"},
        {"CloudTable", "LoadDataTryMent"},
        {"CloudTable", "FailLogStatus"},
        {"CloudTable", "PrivateCloudLoadAndDeleteMent"},
        {"CloudTable", "PrivateCloudLoadBt"},
        {"CloudTable", "PrivateCloudDeleteCheckMent"},
        {"CloudTable", "PlayGames"},
        {"CloudTable", "NeedLinkMent"},
        {"Settings", "PrivacyPolicy"},
        {"ShopUI", "Auto"},
        {"ShopUI", "DiscountFormat"},
        {"Settings", "AutoSellRating"},
        {"Settings", "RarityNormal"},
        {"Settings", "RarityRare"},
        {"Settings", "RarityUnique"},
        {"Settings", "RarityLegend"},
        {"Settings", "AutoUsePotion"},
        {"Settings", "AutoUsePotionHp"},
        {"Settings", "AutoUsePotionMp"},
        {"Settings", "AutoUseActive"},
        {"Settings", "AutoReUseBuffOk"},
        {"Settings", "AutoStartUseBuffOk"},
        // The words of a weapon skill's description (SkillManager::GetSkillContents).
        {"Informations", "ATK"},
        {"Skill", "UseMP"},
        {"Skill", "Cooldown"},
        {"Skill", "MaxTimes"},
        {"Skill", "FireDot"},
        // The death panel's texts (its labels are bound by BuildDeathPanel) and the gatekeeper's title.
        {"DeathUI", "AdsRessurecttionShort"},
        {"DeathUI", "DeathMent1"},
        {"DeathUI", "DeathMent2"},
        {"DeathUI", "Retry"},
        {"DeathUI", "SelectTower"},
        {"DeathUI", "ResurrectionPotionMent"},
        {"DeathUI", "AdsResurrectionMent"},
        {"DeathUI", "Use"},
        {"DeathUI", "Cancel"},
        {"DeathUI", "Close"},
        {"Stage", "Gatekeeper"},
        {"Inventory", "AllItem"},
        {"Inventory", "NotEnoughGold"},
        {"Inventory", "NotEnoughMaterial"},
        {"UpgradeUI", "UpgradeFail"},
        {"UpgradeUI", "UpgradePossibleTower"},
        {"UpgradeUI", "UpgradeMax"},
        {"UpgradeUI", "UpgradeImppossible"},
        {"UpgradeUI", "UpgradeOk"},
        {"UpgradeUI", "UpgradeButton"},
        // The lesson window's button labels.
        {"TutorialTable", "Common_Next"},
        {"TutorialTable", "Common_Got"},
        {"TutorialTable", "Intro_Title_V2"},
        {"TutorialTable", "Intro_Body_Mob_V2"},
        {"TutorialTable", "Intro_Body_PC"},
        {"TutorialTable", "Intro_Move_Arrows"},
        {"TutorialTable", "A1_Move_PickArrows"},
        {"TutorialTable", "A1_Move_PickWASD"},
        {"TutorialTable", "Common_StartTutorial"},
        // The first run's hints, praises and markers, and the guidance flows' marker.
        {"TutorialTable", "Nudge_Marker_Here"},
        {"TutorialTable", "Scenario_Opening_Title"},
        {"TutorialTable", "Scenario_Opening_Subtitle"},
        {"TutorialTable", "Scenario_Move_Mob_V3"},
        {"TutorialTable", "Scenario_Move_Pad_Right_V1"},
        {"TutorialTable", "Scenario_Move_Pad_Left_V1"},
        {"TutorialTable", "Scenario_Move_PC_WASD_V3"},
        {"TutorialTable", "Scenario_Move_PC_Arrows_V3"},
        {"TutorialTable", "Scenario_Practice_PC_V3"},
        {"TutorialTable", "Scenario_Practice_Pad_V1"},
        {"TutorialTable", "Scenario_Practice_Mob_V3"},
        {"TutorialTable", "Scenario_UseSkill_InitialPad"},
        {"TutorialTable", "Scenario_UseSkill_InitialMob"},
        {"TutorialTable", "Scenario_UseSkill_InitialPC"},
        {"TutorialTable", "Scenario_UseDash_InitialPad"},
        {"TutorialTable", "Scenario_UseDash_InitialMob"},
        {"TutorialTable", "Scenario_UseDash_InitialPC"},
        {"TutorialTable", "Scenario_ClearRoom_V2"},
        {"TutorialTable", "Scenario_EquipArmor_Pickup_V5"},
        {"TutorialTable", "Scenario_EquipArmor_Marker"},
        {"TutorialTable", "Scenario_EquipArmor_SelectEquip_V6"},
        {"TutorialTable", "Scenario_EquipArmor_WrapTitle_V5"},
        {"TutorialTable", "Scenario_EquipArmor_WrapBody_V6"},
        {"TutorialTable", "Scenario_EquipArmor_ExploreTitle_V5"},
        {"TutorialTable", "Scenario_EquipArmor_ExploreBody_V6"},
        {"TutorialTable", "Scenario_ReturnHome"},
        {"TutorialTable", "Scenario_OpenMenu_PC"},
        {"TutorialTable", "Scenario_OpenMenu_Pad"},
        {"TutorialTable", "Scenario_OpenMenu_Mob"},
        {"TutorialTable", "Scenario_CloseMenu_PC"},
        {"TutorialTable", "Scenario_CloseMenu_Pad"},
        {"TutorialTable", "Scenario_CloseMenu_Mob"},
        // The first run's lesson pages and praises, the guidance flows' lessons and the shop
        // lesson, whose keys are passed on before they are looked up.
        {"TutorialTable", "Scenario_UseSkill_P1_Title"},
        {"TutorialTable", "Scenario_UseSkill_P1_Body"},
        {"TutorialTable", "Scenario_UseSkill_P2_Title"},
        {"TutorialTable", "Scenario_UseSkill_P2_Body"},
        {"TutorialTable", "Scenario_UseSkill_P3_Title"},
        {"TutorialTable", "Scenario_UseSkill_P3_Body"},
        {"TutorialTable", "Scenario_UseSkill_GoodJob_V5"},
        {"TutorialTable", "Scenario_UseDash_P1_Title"},
        {"TutorialTable", "Scenario_UseDash_P1_Body"},
        {"TutorialTable", "Scenario_UseDash_P2_Title"},
        {"TutorialTable", "Scenario_UseDash_P2_Body"},
        {"TutorialTable", "Scenario_UseDash_GoodJob_V1"},
        {"TutorialTable", "Artifact_Title"},
        {"TutorialTable", "Artifact_PanelOpen_Body"},
        {"TutorialTable", "Artifact_BuyButton_Title"},
        {"TutorialTable", "Artifact_BuyButton_Body"},
        {"TutorialTable", "Artifact_ConfirmCraft_Title"},
        {"TutorialTable", "Artifact_ConfirmCraft_Body"},
        {"TutorialTable", "Artifact_SetMain_Title"},
        {"TutorialTable", "Artifact_SetMain_Body"},
        {"TutorialTable", "Artifact_MainEffect_Title"},
        {"TutorialTable", "Artifact_MainEffect_Body"},
        {"TutorialTable", "Upgrade_Title"},
        {"TutorialTable", "Upgrade_Try_Body"},
        {"TutorialTable", "Upgrade_NoUpgradable_Body"},
        {"TutorialTable", "Upgrade_Success_Title"},
        {"TutorialTable", "Upgrade_Success_Body"},
        {"TutorialTable", "Nudge_Quest_Hint"},
        {"TutorialTable", "Nudge_Blacksmith_Hint"},
        {"TutorialTable", "D2_Shop_Title"},
        {"TutorialTable", "D2_Shop_Body_PC"},
        {"TutorialTable", "D2_Shop_Body_Mob"},
        // The quest panel.
        {"QuestUI", "Accept"},
        {"QuestUI", "Proceeding"},
        {"QuestUI", "GetRewarded"},
        {"QuestUI", "QuestGiveUp"},
        {"QuestUI", "QuestGiveUpQuestion"},
        {"QuestUI", "QuestComplete"},
        {"QuestUI", "QuestCompleteQuestion"},
        {"QuestUI", "QuestImpossible"},
        {"QuestUI", "QuestImpossibleQuestion"},
        {"QuestUI", "MoveToTower"},
    };
    return keys;
}

std::vector<TextKey> TowerAndWorldNames() {
    std::vector<TextKey> keys;
    for (int t = 0; t < StageManager::towerNum; ++t)
        keys.emplace_back(StageManager::StageTable, std::string(StageManager::TowerTypeName(t)));
    for (int t = 0; t < static_cast<int>(StageManager::OtherWorldType::None); ++t)
        keys.emplace_back(StageManager::StageTable, std::string(StageManager::OtherWorldTypeName(t)));
    return keys;
}

std::vector<TextKey> DifficultyNames() {
    std::set<std::string> names;  // the mythic difficulties share one key
    for (int d = 0; !StageManager::DifficultKey(d).empty(); ++d) names.insert(std::string(StageManager::DifficultKey(d)));
    std::vector<TextKey> keys;
    for (const std::string& n : names) keys.emplace_back(StageManager::StageTable, n);
    return keys;
}

// The "_Desc" key of every option kind that has a description (ItemInfo::GetOptionDetailString)
// and the name key the option info box shows above it.
std::vector<TextKey> OptionDescriptions() {
    using Op = ItemInfo::ItemOption;
    std::vector<TextKey> keys;
    for (int v = 0; v < static_cast<int>(Op::End); ++v) {
        const Op op = static_cast<Op>(v);
        const std::string name = ItemInfo::GetItemOptionEnumName(op);
        if (name == std::to_string(v)) continue;  // a number between the kinds
        if (!ItemInfo::HasOptionDetail(op)) continue;
        keys.emplace_back("Informations", name + "_Desc");
        keys.emplace_back("Informations", name);  // the option info box's title
    }
    return keys;
}

// Every weapon skill's name (ItemInfo::GetWeaponSkillName).
std::vector<TextKey> WeaponSkillNames() {
    using Skill = SkillManager::SkillName;
    std::vector<TextKey> keys;
    for (int v = 1; v < static_cast<int>(Skill::End); ++v) {
        const std::string_view name = SkillManager::SkillNameText(static_cast<Skill>(v));
        if (!name.empty()) keys.emplace_back("Skill", std::string(name));
    }
    return keys;
}

// The title of every menu tab (MainCenterUI::TabTitleKey), on its tab and its screen.
std::vector<TextKey> MenuTabTitles() {
    std::vector<TextKey> keys;
    for (int n = 0; n < MainCenterUI::kTabCount; ++n) keys.emplace_back(MainCenterUI::kTextTable, MainCenterUI::TabTitleKey(n));
    return keys;
}

// Every fixed text of the title panel and the title texts: category, bonus and hint labels,
// buttons, headers and the banner (TitleText::ShownTextKeys), and the MP steal label.
std::vector<TextKey> TitlePanelTexts() {
    std::vector<TextKey> keys;
    for (const std::string& key : TitleText::ShownTextKeys()) keys.emplace_back(std::string(TitleText::kTable), key);
    keys.emplace_back("Informations", "MpStealChance");
    return keys;
}

// Every text of the controller settings panel: its title, buttons, row labels and the entry
// button of the settings screen, fallback keys included (ControllerSettingUI::ShownTextKeys).
std::vector<TextKey> ControllerPanelTexts() {
    std::vector<TextKey> keys;
    for (std::string_view key : ControllerSettingUI::ShownTextKeys())
        keys.emplace_back(ControllerSettingUI::kTextTable, std::string(key));
    return keys;
}

// The settings rows' switch labels and the settings screen's language button.
std::vector<TextKey> SettingsRowTexts() {
    return {{SettingsLocalization::kTable, SettingsToggleRow::kOnTextKey},
            {SettingsLocalization::kTable, SettingsToggleRow::kOffTextKey},
            {SettingsLocalization::kTable, LanguageEntryButton::kLabelKey}};
}

// Every character skill's title and description (CharSkillManager::GetCharSkillTitle and
// GetCharSkillMent) and the skill tab's own labels and reset toast.
std::vector<TextKey> CharSkillTexts() {
    std::vector<TextKey> keys;
    for (int v = 0; v < CharSkillManager::charSkillTypeNum; ++v) {
        const std::string name(CharSkillManager::CharSkillName(static_cast<CharSkillManager::CharSkill>(v)));
        keys.emplace_back(CharSkillManager::kTitleTable, name);
        keys.emplace_back(CharSkillManager::kContentsTable, name);
    }
    for (const char* key : {CharSkillUI::kResetToastKey, CharSkillUI::kPointLabelKey, CharSkillUI::kPresetLabelKey,
                            CharSkillUI::kResetLabelKey})
        keys.emplace_back(CharSkillUI::kTextTable, key);
    return keys;
}

// The information tab's row labels (each row's name) and its seconds word.
std::vector<TextKey> InformationRowTexts() {
    std::vector<TextKey> keys;
    for (std::string_view row : InformationUI::kRows) keys.emplace_back(InformationUI::kTextTable, std::string(row));
    keys.emplace_back(InformationUI::kTextTable, InformationUI::kSecKey);
    return keys;
}

// The training dummy meter's three labels.
std::vector<TextKey> DummyMeterTexts() {
    std::vector<TextKey> keys;
    for (const char* key : {DummyDamageMeter::kDamageKey, DummyDamageMeter::kDpsKey, DummyDamageMeter::kTotalKey})
        keys.emplace_back(DummyDamageMeter::kLabelTable, key);
    return keys;
}

// The inventory tab's labels: the three sort orders' names, filter tab 0's label, the detail
// popup's button labels and grade words, and the grade panel's and the jewel popup's texts.
std::vector<TextKey> InventoryTabTexts() {
    std::vector<TextKey> keys;
    for (int order = 0; order < InventoryUI::kOrderTypeNum; ++order)
        keys.emplace_back(InventoryUI::kTextTable, InventoryUI::OrderTextKey(order));
    keys.emplace_back(InventoryUI::kTextTable, InventoryUI::kAllTabKey);
    for (const std::string& key : InventoryUI::DetailTextKeys()) keys.emplace_back(InventoryUI::kTextTable, key);
    for (const auto& key : InventoryUI::GradeAndJewelTextKeys()) keys.push_back(key);
    // The bag expansion popup and the option filter's popup: its buttons, tabs and option boxes.
    keys.emplace_back("Inventory", "ExpansionInventory");
    keys.emplace_back("Inventory", "Confirm");
    keys.emplace_back("Inventory", "Cancel");
    for (const char* word : {"Sword", "Head", "Armor", "Shoes", "Ring", "Earring", "Necklace"})
        keys.emplace_back("ItemEquipment", word);
    for (const EquipmentsFilterUI::OptionBox& box : EquipmentsFilterUI::OptionBoxes()) keys.emplace_back(box.table, box.key);
    // The goddess drop list's info box.
    for (const char* key : {"ItemNameNoOption", "SpItemNameNoOption"}) keys.emplace_back("ItemEquipment", key);
    for (const char* key : {"Skill", "ATK", "DEF", "OptionsNumber"}) keys.emplace_back("Informations", key);
    return keys;
}

// The timed buffs' info box: each kind's title and description (DurationSystem::InfoTitleKey
// and InfoDescKey).
std::vector<TextKey> BuffInfoTexts() {
    std::vector<TextKey> keys;
    for (int t = 0; t < DurationSystem::kTypeCount; ++t) {
        for (const auto& [table, key] : {DurationSystem::InfoTitleKey(t), DurationSystem::InfoDescKey(t)})
            keys.emplace_back(std::string(table), key);
    }
    return keys;
}

// The Zirl shop screen's texts: its labels, the costumes' and pets' titles, contents and
// conditions (CashShopUI::ShownTextKeys), looked up through its bracketed fallback.
std::vector<TextKey> CashShopTexts() {
    std::vector<TextKey> keys;
    for (const auto& key : CashShopUI::ShownTextKeys()) keys.push_back(key);
    return keys;
}

// ---------------------------------------------------------------- the source scan

std::string ReadFile(const std::filesystem::path& p) { return rt::Files::readText(p); }

// The text with its comments blanked (string literals are kept whole), so examples in comments
// are not read as lookups.
std::string WithoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto identifierChar = [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '_';
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool afterIdentifier = i > 0 && identifierChar(text[i - 1]);
        if (c == 'R' && !afterIdentifier && i + 1 < text.size() && text[i + 1] == '"') {
            const std::size_t open = text.find('(', i + 2);
            // Built by appends: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
            std::string close(1, ')');
            close.append(text, i + 2, open - (i + 2)).push_back('"');
            const std::size_t end = open == std::string::npos ? std::string::npos : text.find(close, open);
            const std::size_t stop = end == std::string::npos ? text.size() : end + close.size();
            out.append(text, i, stop - i);
            i = stop - 1;
        } else if (c == '"' || (c == '\'' && !afterIdentifier)) {  // a ' after a digit separates digits
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            out.append(text, start, i - start + 1);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Names under which the game code passes a table to GetLocalizedString.
const std::map<std::string, std::string, std::less<>>& TableConstants() {
    static const std::map<std::string, std::string, std::less<>> constants = {
        {"StageManager::StageTable", "Stage"},
        {"StageTable", "Stage"},
        {"kGoddessTable", "GoddessUI"},
        {"UpgradeItemUI::kInventoryTable", "Inventory"},
        {"UpgradeItemUI::kTextTable", "UpgradeUI"},
        {"TreasureChestUI::kTextTable", "TreasureChest"},
        {"StorageUI::kTextTable", "ShopUI"},
        {"StorageUI::kInventoryTable", "Inventory"},
    };
    return constants;
}

struct ScanResult {
    std::vector<TextKey> keys;
    std::vector<std::string> unknownTables;  // "file: name" of a table named by an unlisted constant
};

// Literal lookups in the game folders of src/ (the runtime's own folder holds only examples):
// GetLocalizedString(table, "Key") with a literal or a listed constant table,
// rt::Localization::get/find("Table", "Key", ...), StageManager::StageText("Key"), the
// inventory's Toast("Key", type), and the tutorial's ResolveKey("Key") in "TutorialTable".
ScanResult ScanSources() {
    static const std::regex localized(
        R"re(GetLocalizedString\(\s*(?:"([^"]*)"|([A-Za-z_][A-Za-z0-9_:]*))\s*,\s*"([^"]*)"\s*\))re");
    static const std::regex runtime(R"re(Localization::(?:get|find)\(\s*"([^"]*)"\s*,\s*"([^"]*)")re");
    static const std::regex stageText(R"re(\bStageText\(\s*"([^"]*)"\s*\))re");
    static const std::regex toast(R"re(\bToast\(\s*"([^"]*)")re");
    static const std::regex tutorialKey(R"re(\bResolveKey\(\s*"([^"]*)"\s*\))re");
    // The tutorial's lookups with a fallback and its direct table reads, in "TutorialTable".
    static const std::regex tutorialLoc(R"re(\b(?:Loc|LocWith|LocFallback|TableLookup)\(\s*"([^"]*)"\s*,)re");
    const std::filesystem::path src = std::filesystem::path(GAME_SOURCE_DIR) / "src";
    ScanResult result;
    std::set<TextKey> seen;
    auto add = [&](std::string table, std::string key) {
        TextKey k{std::move(table), std::move(key)};
        if (seen.insert(k).second) result.keys.push_back(std::move(k));
    };
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        const auto& p = e.path();
        if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        if (p.lexically_relative(src).begin()->string() == "platform") continue;
        files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        const std::string raw = ReadFile(p);
        if (raw.find("GetLocalizedString") == std::string::npos && raw.find("Localization::") == std::string::npos &&
            raw.find("StageText") == std::string::npos && raw.find("Toast") == std::string::npos &&
            raw.find("ResolveKey") == std::string::npos && raw.find("Loc(") == std::string::npos &&
            raw.find("TableLookup(") == std::string::npos)
            continue;
        const std::string text = WithoutComments(raw);
        const std::string rel = p.lexically_relative(src).generic_string();
        for (std::sregex_iterator m(text.begin(), text.end(), localized), end; m != end; ++m) {
            if ((*m)[1].matched) {
                add((*m)[1].str(), (*m)[3].str());
            } else if (const auto c = TableConstants().find((*m)[2].str()); c != TableConstants().end()) {
                add(c->second, (*m)[3].str());
            } else {
                result.unknownTables.push_back(rel + ": " + (*m)[2].str());
            }
        }
        for (std::sregex_iterator m(text.begin(), text.end(), runtime), end; m != end; ++m)
            add((*m)[1].str(), (*m)[2].str());
        for (std::sregex_iterator m(text.begin(), text.end(), stageText), end; m != end; ++m)
            add(StageManager::StageTable, (*m)[1].str());
        for (std::sregex_iterator m(text.begin(), text.end(), tutorialKey), end; m != end; ++m)
            add("TutorialTable", (*m)[1].str());
        if (rel.starts_with("tutorial/"))
            for (std::sregex_iterator m(text.begin(), text.end(), tutorialLoc), end; m != end; ++m)
                add("TutorialTable", (*m)[1].str());
        if (rel == "items/inventory_manager.cpp")
            for (std::sregex_iterator m(text.begin(), text.end(), toast), end; m != end; ++m)
                add("Inventory", (*m)[1].str());
    }
    return result;
}

std::vector<TextKey> LookupsFoundInTheSources() { return ScanSources().keys; }

std::vector<TextKey> QuestTexts() {
    std::vector<TextKey> keys;
    for (auto& [table, key] : game::QuestManager::LookedUpTexts()) keys.emplace_back(table, key);
    return keys;
}

// The older option panel's popups and its movement-key toast (looked up with a fallback).
std::vector<TextKey> OptionPanelTexts() {
    std::vector<TextKey> keys;
    for (const auto& [key, fallback] : game::SettingUI::LookedUpTexts()) keys.emplace_back("Settings", key);
    return keys;
}

// The title and body keys of every shipped lesson asset.
std::vector<TextKey> LessonTexts() {
    std::vector<TextKey> keys;
    for (const auto& def : game::LoadTutorialSteps()) {
        if (!def) continue;
        for (const std::string* k : {&def->titleKey, &def->bodyKey, &def->bodyKeyPC, &def->bodyKeyMob})
            if (!k->empty()) keys.emplace_back("TutorialTable", *k);
    }
    return keys;
}

// ---------------------------------------------------------------- placeholders

// The tokens a translation must keep: {…} placeholders, the word placeholders (TARGET0,
// NUMBER, ...; wherever they stand, as the lookups replace them, so "(MythicNUM)" holds "NUM")
// and rich text tags, sorted.
std::vector<std::string> Tokens(const std::string& text) {
    static const std::regex token(
        R"re(\{[^{}]*\}|TARGET[0-9]*|NUMBER|RARITY|ITEMTYPE|NUM|</?(?:color|b|i|u|s|size)(?:=[^>]*)?>)re");
    std::vector<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), token), end; m != end; ++m) out.push_back(m->str());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
    return "[" + out + "]";
}

// Empty when `translation` keeps the tokens and the line-break count of `korean`, else why not.
std::string PlaceholderMismatch(const std::string& korean, const std::string& translation) {
    const auto want = Tokens(korean);
    const auto got = Tokens(translation);
    if (want != got) return "tokens " + Joined(got) + ", Korean has " + Joined(want);
    const auto breaks = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    if (breaks(korean) != breaks(translation))
        return std::to_string(breaks(translation)) + " line breaks, Korean has " + std::to_string(breaks(korean));
    return {};
}

struct MismatchCase {
    const char* name;
    const char* korean;
    const char* translation;
    bool kept;
};

class PlaceholderCheck : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(PlaceholderCheck, TellsAKeptTemplateFromABrokenOne) {
    const MismatchCase& c = GetParam();
    const std::string why = PlaceholderMismatch(c.korean, c.translation);
    EXPECT_EQ(why.empty(), c.kept) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaceholderCheck,
    ::testing::Values(
        MismatchCase{"WordPlaceholderInsideKoreanText", "TARGET0층", "Floor TARGET0", true},
        MismatchCase{"WordPlaceholderDropped", "TARGET0층", "Floor", false},
        MismatchCase{"WordPlaceholderRenumbered", "TARGET0의 주인", "Lord of TARGET1", false},
        MismatchCase{"BracePlaceholdersReordered", "{0}일 {1}", "{1} {0}d", true},
        MismatchCase{"BracePlaceholderRenamed", "{PER} 확률", "{PERCENT} chance", false},
        MismatchCase{"ColourTagKept", "<color=#FF0000>{NAME}</color> 획득", "Got <color=#FF0000>{NAME}</color>", true},
        MismatchCase{"ColourCloseTagLost", "<color=#FF0000>{NAME}</color>", "<color=#FF0000>{NAME}", false},
        MismatchCase{"ColourValueChanged", "<color=#FF0000>경고</color>", "<color=#00FF00>Warning</color>", false},
        MismatchCase{"LineBreakKept", "첫 줄\n둘째 줄", "First line\nSecond line", true},
        MismatchCase{"LineBreakAdded", "한 줄", "One\nline", false},
        MismatchCase{"LineBreakLost", "첫 줄\n둘째 줄", "First line, second line", false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the shipped tables

class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Localization::reset();
        const auto report = rt::Localization::loadTables(rt::Assets::textFolder());
        ASSERT_TRUE(report.failed.empty()) << "a table file did not load: " << report.failed.front();
    }
    void TearDown() override { rt::Localization::reset(); }

    static void ExpectTextInEveryLocale(const std::vector<TextKey>& keys) {
        ASSERT_FALSE(keys.empty()) << "the source gave no key at all";
        for (const auto& [table, key] : keys)
            for (const rt::Locale& locale : rt::Localization::locales()) {
                const std::optional<std::string> text = rt::Localization::find(table, key, &locale);
                const bool shown = text && !text->empty() && !text->starts_with("No translation");
                EXPECT_TRUE(shown) << table << "/" << key << " has no text in " << locale.code;
            }
    }
};

struct KeySource {
    const char* name;
    std::vector<TextKey> (*keys)();
};

class LookedUpTexts : public ShippedTables, public ::testing::WithParamInterface<KeySource> {};

TEST_P(LookedUpTexts, ExistInEveryLocale) { ExpectTextInEveryLocale(GetParam().keys()); }

INSTANTIATE_TEST_SUITE_P(
    Table, LookedUpTexts,
    ::testing::Values(KeySource{"LiteralKeys", [] { return LiteralKeys(); }},
                      KeySource{"TowerAndWorldNames", TowerAndWorldNames},
                      KeySource{"OptionPanelTexts", OptionPanelTexts},
                      KeySource{"DifficultyNames", DifficultyNames},
                      KeySource{"OptionDescriptions", OptionDescriptions},
                      KeySource{"WeaponSkillNames", WeaponSkillNames},
                      KeySource{"MenuTabTitles", MenuTabTitles},
                      KeySource{"ControllerPanelTexts", ControllerPanelTexts},
                      KeySource{"TitlePanelTexts", TitlePanelTexts},
                      KeySource{"SettingsRowTexts", SettingsRowTexts},
                      KeySource{"CharSkillTexts", CharSkillTexts},
                      KeySource{"InformationRowTexts", InformationRowTexts},
                      KeySource{"DummyMeterTexts", DummyMeterTexts},
                      KeySource{"BuffInfoTexts", BuffInfoTexts},
                      KeySource{"CashShopTexts", CashShopTexts},
                      KeySource{"InventoryTabTexts", InventoryTabTexts},
                      KeySource{"LookupsFoundInTheSources", LookupsFoundInTheSources},
                      KeySource{"QuestTexts", QuestTexts}, KeySource{"LessonTexts", LessonTexts}),
    test_support::CaseName{});

TEST(StringTableSourceScan, ReadsEveryFormOfLiteralLookupAndKnowsEveryTableConstant) {
    const ScanResult scan = ScanSources();
    EXPECT_TRUE(scan.unknownTables.empty())
        << "a table passed by a constant the scan does not know (add it to TableConstants): "
        << scan.unknownTables.front();
    struct Form {
        const char* how;
        TextKey key;
    };
    const std::vector<Form> forms = {
        {"a literal table", {"ItemUsingItem", "Unknown"}},
        {"the Stage table constant", {"Stage", "Owner"}},
        {"the goddess table constant", {"GoddessUI", "GateTitle"}},
        {"StageManager::StageText", {"Stage", "MoveToTower"}},
        {"the inventory's toast", {"Inventory", "NotEnoughGem"}},
        {"the tutorial's ResolveKey", {"TutorialTable", "Common_Got"}},
    };
    const auto contains = [](const std::vector<TextKey>& keys, const TextKey& k) {
        return std::find(keys.begin(), keys.end(), k) != keys.end();
    };
    for (const Form& f : forms)
        EXPECT_TRUE(contains(scan.keys, f.key))
            << "the scan missed " << f.how << ": " << f.key.first << "/" << f.key.second;
    // Each literal lookup of the code is listed with the literal keys above.
    for (const TextKey& k : scan.keys)
        EXPECT_TRUE(contains(LiteralKeys(), k))
            << k.first << "/" << k.second << " is looked up in src/ but not listed in LiteralKeys";
}

std::vector<std::filesystem::path> TableFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(rt::Assets::textFolder()))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(StringTableFiles, EveryFileParsesAndEveryEntryHasExactlyTheNineLocales) {
    const auto files = TableFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string table = file.stem().string();
        rt::Json root;
        try {
            root = rt::json::parseStrictObject(ReadFile(file));
        } catch (const std::exception& e) {
            ADD_FAILURE() << table << ": " << e.what();
            continue;
        }
        for (auto entry = root.begin(); entry != root.end(); ++entry) {
            const std::string where = table + "/" + entry.key();
            if (!entry->is_object()) {
                ADD_FAILURE() << where << " is not an object of texts";
                continue;
            }
            std::multiset<int> found;
            for (auto text = entry->begin(); text != entry->end(); ++text) {
                const rt::Locale* locale = rt::Localization::findLocale(text.key());
                if (!locale) {
                    ADD_FAILURE() << where << " has a text in \"" << text.key() << "\", which is no locale";
                    continue;
                }
                found.insert(locale->index);
                EXPECT_TRUE(text->is_string() && !text->get<std::string>().empty())
                    << where << " has an empty or non-text value in " << locale->code;
            }
            for (const rt::Locale& locale : rt::Localization::locales())
                EXPECT_EQ(found.count(locale.index), 1u) << where << " in " << locale.code;
            EXPECT_EQ(found.size(), rt::Localization::locales().size()) << where;
        }
    }
}

TEST_F(ShippedTables, EveryTranslationKeepsTheKoreanPlaceholdersTagsAndLineBreaks) {
    const rt::Locale* korean = rt::Localization::findLocale("ko");
    ASSERT_NE(korean, nullptr);
    for (const auto& file : TableFiles()) {
        const std::string table = file.stem().string();
        const rt::Json root = rt::json::parseStrictObject(ReadFile(file));
        for (auto entry = root.begin(); entry != root.end(); ++entry) {
            const std::string ko = rt::Localization::find(table, entry.key(), korean).value_or("");
            for (const rt::Locale& locale : rt::Localization::locales()) {
                const std::string text = rt::Localization::find(table, entry.key(), &locale).value_or("");
                const std::string why = PlaceholderMismatch(ko, text);
                EXPECT_TRUE(why.empty()) << table << "/" << entry.key() << " in " << locale.code << ": " << why;
            }
        }
    }
}

}  // namespace
}  // namespace game

