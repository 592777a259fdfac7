// The menu's information tab (tab 0 of MainCenterUI), on "GameManager": the player's level,
// experience, health and mana and every derived combat and economy figure, one row each, read
// from their owners (the player, the equipment, artifacts, pets, buffs, titles, the skill tree,
// the costume flags) each time the tab opens; nothing is computed here beyond combining and
// formatting them. The figures do not change while the tab stays open.
//
// Widgets, under "Canvas"/"OptionPanel"/"InformationPanel" (built by the first opening when the
// scene lacks them): "Panel"/"ScrollRect"/"Contents" holds one row per figure, named after it,
// with its label "Label" (the row's name as key of the "Informations" table) and its "Value".
//
// Rounded figures go to the nearest integer, halves to the even neighbour; "Sec" is the
// "Informations" text of that key.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class PlayerInfo;
class CharController;
class InAppPurchaseManager;
class TitlePanelUI;

class InformationUI : public rt::Component {
public:
    static constexpr const char* kPanelPath = "Canvas/OptionPanel/InformationPanel";
    static constexpr const char* kTextTable = "Informations";
    static constexpr const char* kSecKey = "Sec";
    static constexpr int kRowCount = 38;
    // The rows in the order they are written (and shown).
    static constexpr std::array<std::string_view, kRowCount> kRows = {
        "Level",           "Exp",
        "Hp",              "Mp",
        "Attack",          "NormalAttackDamage",
        "Defence",         "DecreaseDamage",
        "CriticalPer",     "CriticalMul",
        "AttackSpeed",     "MoveSpeed",
        "Evasion",         "ExpUp",
        "MagicResistance", "SkillDelayDown",
        "SkillDamageUp",   "NormalSkillDamageUp",
        "FireSkillDamageUp", "IceSkillDamageUp",
        "LightningSkillDamageUp", "AllSkUp",
        "NormalSkUp",      "FireSkUp",
        "IceSkUp",         "LightningSkUp",
        "DecreaseMP",      "HpRecovery",
        "MpRecovery",      "HpStealChance",
        "MpStealChance",   "HpStealPercent",
        "MpStealPercent",  "GoldUp",
        "DropUp",          "PlayTime",
        "KilledMonster",   "UseSkillNumber",
    };

    void awake() override;

    // With false hides the panel; with true fills every row, shows the panel and hands it to the
    // title panel (TitlePanelUI::OnInfoPanelOpen).
    void SetInfoPanel(bool on);
    // Writes every row's "Value".
    void SetInfos();
    // The texts SetInfos writes, in the order of kRows.
    std::array<std::string, kRowCount> InfoTexts();
    // The drop bonus in percent: 40 (the two costumes every player owns) plus the drop potion,
    // the second holy knight and santa knight costumes, the artifacts and the titles.
    int DropBonusPercent();

    rt::Ref<rt::GameObject> infoPanelObj;
    rt::Ref<rt::GameObject> infoParent;

private:
    // Finds the panel and the rows' parent, building the missing widgets first; false without
    // the panel.
    bool EnsureWidgets();

    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<CharController> charController;
    rt::Ref<InAppPurchaseManager> inAppPurchaseManager;
    rt::Ref<TitlePanelUI> titlePanel;
};

// Builds the rows inside `screen` (the menu's "InformationPanel"); parts that exist are kept.
// Laid out on the 1920 x 1080 reference of the canvas: three columns of label and value.
void BuildInformationPanel(rt::GameObject& screen);

}  // namespace game
