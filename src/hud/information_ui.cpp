/*
 * Fills and, when needed, builds the information panel. SetInfoPanel makes sure the widgets exist,
 * has every figure turned into text, writes the texts into the rows and only then shows the panel.
 * kRows ties the steps together: the build names and places the rows by it, the texts are produced
 * in its order, and the fill pairs the two by index. Without the player each row shows "-"; other
 * absent owners count as zero or leave "-" in their own rows.
 */
#include "hud/information_ui.h"

#include <cmath>
#include <cstdint>

#include "artifacts/artifact_manager.h"
#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "progression/title_panel_ui.h"
#include "settings/environment_set.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"

namespace game {

namespace {

// The nearest integer, halves to the even neighbour (the default rounding mode).
std::int64_t Rounded(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

std::string Percent(double v) { return std::to_string(Rounded(v)) + "%"; }

// "+N" for a level bonus of 1 or more, else "0".
std::string PlusLevel(std::int64_t n) {
    // Negative sums end here too, so a text such as "+-1" cannot appear.
    if (n < 1) return "0";
    std::string out = "+";  // appended: GCC 12 warns falsely (-Wrestrict) on "+" + std::string at -O3
    out += std::to_string(n);
    return out;
}

std::string Grouped(std::int64_t n) { return rt::Format::number(n, "N0"); }

}  // namespace

// The references taken here are a first attempt: each one that stays empty is looked up again
// where it is used, so the order in which the scene's objects appear does not matter.
void InformationUI::awake() {
    pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    charController = rt::findComponent<CharController>(scene(), "Player");
    inAppPurchaseManager = getComponent<InAppPurchaseManager>();
    titlePanel = getComponent<TitlePanelUI>();
    if (!titlePanel) titlePanel = gameObject().addComponent<TitlePanelUI>();
    // The panel is hidden while the tab is closed, hence the search that includes inactive
    // objects.
    if (rt::GameObject* panel = scene().findIncludingInactive(kPanelPath)) infoPanelObj = panel;
}

// Runs at each opening, so the labels are written again every time and follow a language chosen
// since the last one.
bool InformationUI::EnsureWidgets() {
    if (!infoPanelObj) {
        rt::GameObject* panel = scene().findIncludingInactive(kPanelPath);
        if (!panel) return false;
        infoPanelObj = panel;
    }
    rt::GameObject* panel = infoPanelObj.get();
    // "Contents" is the mark of a built panel. The build creates this path, so the find that
    // follows has a result and infoParent can be dereferenced in the loop. Rows missing below an
    // existing "Contents" are not added; the lookups pass over them.
    if (!panel->find("Panel/ScrollRect/Contents")) BuildInformationPanel(*panel);
    infoParent = panel->find("Panel/ScrollRect/Contents");
    // The labels, in the current language.
    for (std::string_view row : kRows)
        if (rt::Text* label = rt::findComponent<rt::Text>(*infoParent, std::string(row) + "/Label"))
            label->setText(LocalizationManager::GetLocalizedString(kTextTable, row));
    return true;
}

// Opening an open panel is allowed: it refreshes the texts and notifies the title panel again.
void InformationUI::SetInfoPanel(bool on) {
    if (!on) {
        if (rt::GameObject* panel = infoPanelObj.get(); panel && panel->activeSelf()) panel->setActive(false);
        return;
    }
    if (!EnsureWidgets()) return;
    // Filled while the panel is still hidden, so the figures of the previous opening are not seen.
    SetInfos();
    rt::GameObject* panel = infoPanelObj.get();
    if (!panel->activeSelf()) panel->setActive(true);
    if (!titlePanel) titlePanel = getComponent<TitlePanelUI>();
    if (TitlePanelUI* titles = titlePanel.get()) titles->OnInfoPanelOpen(panel);
}

// Can be called without SetInfoPanel: if the rows' parent is not known yet, EnsureWidgets finds or
// builds it, and nothing is written only when the panel itself is absent.
void InformationUI::SetInfos() {
    rt::GameObject* rows = infoParent.get();
    if (!rows && EnsureWidgets()) rows = infoParent.get();
    if (!rows) return;
    const std::array<std::string, kRowCount> texts = InfoTexts();
    for (int i = 0; i < kRowCount; ++i) {
        // The same index picks the row's name and its text. A row without a "Value" is passed over
        // without shifting the others.
        const std::string path = std::string(kRows[static_cast<std::size_t>(i)]) + "/Value";
        if (rt::Text* value = rt::findComponent<rt::Text>(*rows, path)) value->setText(texts[static_cast<std::size_t>(i)]);
    }
}

// With the potion, both optional costumes, an artifact fraction of 0.05 and no title bonus the
// result is 40 + 20 + 20 + 10 + 5 = 95.
int InformationUI::DropBonusPercent() {
    const DurationSystem* buffs = getComponent<DurationSystem>();
    const ArtifactManager* artifacts = getComponent<ArtifactManager>();
    if (!inAppPurchaseManager) inAppPurchaseManager = getComponent<InAppPurchaseManager>();
    const InAppPurchaseManager* costumes = inAppPurchaseManager.get();
    std::int64_t sum = 15 + 25;  // the first holy knight and gold knight costumes: every player's
    if (buffs && buffs->GetValueDuration(DurationSystem::CheckType::DropPotion) >= 1) sum += 20;
    if (costumes && costumes->haveHolyKnight1) sum += 20;
    if (costumes && costumes->haveSantaKnight) sum += 10;
    // Artifacts and titles are fractions and are rounded separately: 0.004 from each adds 0 + 0,
    // not 1.
    if (artifacts) sum += Rounded(artifacts->amountDropPlusPer * 100.0f);
    sum += Rounded(TitleManager::Bonus(TitleBonusType::DropPer) * 100.0f);
    return static_cast<int>(sum);
}

// Works in two stages: fetch the owners, then call put once per row. Every value is read afresh,
// so the result is a snapshot of the moment of the call.
std::array<std::string, InformationUI::kRowCount> InformationUI::InfoTexts() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!charController) charController = rt::findComponent<CharController>(scene(), "Player");
    if (!inAppPurchaseManager) inAppPurchaseManager = getComponent<InAppPurchaseManager>();
    const PlayerInfo* p = pInfo.get();
    const CharController* c = charController.get();
    const InAppPurchaseManager* costumes = inAppPurchaseManager.get();
    // Looked up at each fill; a missing one gives nothing.
    const ArtifactManager* artifacts = getComponent<ArtifactManager>();
    const PetManager* pets = getComponent<PetManager>();
    const EquipmentManager* eq = getComponent<EquipmentManager>();
    const CharSkillManager* skills = getComponent<CharSkillManager>();
    // These four helpers take a pointer to a member, which keeps the null check of each owner in
    // one place; an absent owner yields zero.
    const auto art = [artifacts](float ArtifactManager::*field) { return artifacts ? artifacts->*field : 0.0f; };
    const auto pet = [pets](float (PetManager::*query)() const) { return pets ? (pets->*query)() : 0.0f; };
    const auto equip = [eq](double (EquipmentManager::*query)() const) { return eq ? (eq->*query)() : 0.0; };
    const auto skUp = [eq](int EquipmentManager::*field) { return eq ? eq->*field : 0; };
    const std::string sec = LocalizationManager::GetLocalizedString(kTextTable, kSecKey);

    // (artifacts' + pets' bonus) x 100 + equipment's bonus x 100, rounded.
    const auto skillDamage = [](float artifact, float pet, double equipment) {
        // Rounded once, after adding, so fractions of a percent from different sources still count
        // together. Artifact 0.1, pet 0.05 and equipment 0.25 give 15 + 25, shown as "40%".
        return Percent(static_cast<double>((artifact + pet) * 100.0f) + equipment * 100.0);
    };
    // Formatted by the caller's pattern instead of going through Percent, which would round small
    // chances to whole numbers.
    const auto steal = [](float fraction, std::string_view format) {
        return rt::Format::number(fraction * 100.0f, format) + "%";
    };

    std::array<std::string, kRowCount> t;
    std::size_t i = 0;
    // Each call fills the next slot, with no range check. The calls must therefore stay in the
    // order of kRows and number exactly kRowCount; one inserted or left out moves all later
    // figures to the wrong label.
    const auto put = [&](std::string text) { t[i++] = std::move(text); };
    if (!p) {
        t.fill("-");
        return t;
    }
    put(std::to_string(p->GetLevel()));
    put(p->GetExpPerString());
    put(p->GetHpString());
    put(p->GetMpString());
    put(ChangeLongToShortString::GetString(p->GetAmountPower(0)));
    // Mixed units: the artifact and title bonuses are fractions and are scaled by 100, while the
    // equipment option is added as it is, in percent. 0.2, 15 and 0.05 give 20 + 15 + 5, shown as
    // "40%".
    put(Percent(static_cast<double>(art(&ArtifactManager::amountNormalAttackPlusPer) * 100.0f) +
                static_cast<double>(eq ? eq->GetEquipmentOption(ItemInfo::ItemOption::NormalAttack) : 0) +
                static_cast<double>(TitleManager::Bonus(TitleBonusType::NormalAttackDamagePer) * 100.0f)));
    put(ChangeLongToShortString::GetString(p->GetAmountDefence()));
    // Here both parts are fractions, so they are added first and scaled together: 0.1 + 0.05 gives
    // "15%".
    put(Percent((static_cast<double>(art(&ArtifactManager::amountDecreaseDamagePlusPer)) + (eq ? eq->decreaseDamagePer : 0.0)) * 100.0));
    put(Percent(p->GetCriticalPer() * 100.0f));
    put(Percent(p->GetCriticalMul() * 100.0f));
    // Only the two speeds come from the controller; without it they alone show "-".
    put(c ? c->GetAttackSpeedString() : "-");
    put(c ? c->GetMoveSpeedMulString() : "-");
    put(p->GetEvasionString());
    put(p->GetMulExpString());
    // The costume adds a flat 10 points after the scaling, not a tenth of the artifact bonus.
    put(Percent(art(&ArtifactManager::amountMagicResistanceIgnorePlusPer) * 100.0f + (costumes && costumes->haveSkeletonKnight ? 10.0f : 0.0f)));
    put(Percent(p->GetAmountSkillDelayDown() * 100.0f));
    put(p->GetSkillUpPer());
    put(skillDamage(art(&ArtifactManager::amountNormalSpDamagePlusPer), pet(&PetManager::GetSoulSpDamagePlusPer),
                    equip(&EquipmentManager::GetNormalSpDamagePlusPer)));
    put(skillDamage(art(&ArtifactManager::amountFireSpDamagePlusPer), pet(&PetManager::GetFireSpDamagePlusPer),
                    equip(&EquipmentManager::GetFireSpDamagePlusPer)));
    put(skillDamage(art(&ArtifactManager::amountIceSpDamagePlusPer), pet(&PetManager::GetIceSpDamagePlusPer),
                    equip(&EquipmentManager::GetIceSpDamagePlusPer)));
    put(skillDamage(art(&ArtifactManager::amountLightningSpDamagePlusPer), pet(&PetManager::GetLightningSpDamagePlusPer),
                    equip(&EquipmentManager::GetLightningSpDamagePlusPer)));
    // Levels from three owners are added: 1 from equipment, 2 from artifacts and 3 from the skill
    // tree show as "+6". The four rows after this one show the equipment's own bonus and do not
    // include this sum.
    put(PlusLevel(static_cast<std::int64_t>(skUp(&EquipmentManager::allSkUp)) + (artifacts ? artifacts->GetAmountPlusAllSkillLevel() : 0) +
                  (skills ? skills->GetCharSkillLv(CharSkillManager::CharSkill::AllSkillUp) : 0)));
    put(PlusLevel(skUp(&EquipmentManager::normalSkUp)));
    put(PlusLevel(skUp(&EquipmentManager::fireSkUp)));
    put(PlusLevel(skUp(&EquipmentManager::iceSkUp)));
    put(PlusLevel(skUp(&EquipmentManager::lightningSkUp)));
    put(Percent(p->GetDecreaseSkillMp() * 100.0f));
    // The "Sec" text follows the 3 directly, so any space between them has to be part of that
    // text.
    put(std::to_string(p->GetHpRecovery()) + " / 3" + sec);
    put(std::to_string(p->GetMpRecovery()) + " / 3" + sec);
    put(steal(p->GetAmountHpStealChancePer(), "0.##"));
    put(steal(p->GetAmountMpStealChancePer(), "0.##"));
    put(steal(p->GetAmountHpStealPercent(), "0.#"));
    put(steal(p->GetAmountMpStealPercent(), "0.#"));
    put(p->GetMulGoldString());
    put(std::to_string(DropBonusPercent()) + "%");
    // Printed as one number before the "Sec" text, not split into hours and minutes.
    put(Grouped(EnvironmentSet::GetPlayTime()) + sec);
    put(Grouped(MonsterInfo::KilledMonsterTotal()));
    put(Grouped(rt::SecurePrefs::getInt("UseSkillNumber", 0)));
    return t;
}

// ---------------------------------------------------------------- building the widgets

namespace {

using rt::Color;

// Rows run down a column before the next one starts; this also sets the height of "Contents".
constexpr int kPerColumn = 13;
constexpr float kRowHeight = 50.0f;
constexpr float kColumnGap = 30.0f;
constexpr float kSide = 30.0f;
// Below the screen's title.
constexpr float kTop = 112.0f;
constexpr Color kRowPlate = Color::rgb8(40, 43, 64, 255);
constexpr Color kRowPlateAlt = Color::rgb8(34, 36, 54, 255);
constexpr Color kLabelColour = Color::rgb8(205, 210, 235, 255);
constexpr Color kValueColour = Color::rgb8(255, 228, 150, 255);

// The size may shrink from 30 to 18, which lets longer translations fit the same row.
rt::Text* RowText(rt::GameObject& row, std::string_view name, rt::Alignment align, Color colour) {
    rt::Text* t = rt::ui::label(row, name, 30.0f, align);
    t->setAutoSize(true);
    t->setAutoSizeRange(18.0f, 30.0f);
    t->setColor(colour);
    return t;
}

}  // namespace

// Existing objects are reused, but their placement and colours are set again, so changes made to
// them in the scene do not survive a build.
void BuildInformationPanel(rt::GameObject& screen) {
    rt::GameObject* panel = rt::ui::ensureChild(screen, "Panel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* scroll = rt::ui::ensureChild(*panel, "ScrollRect");
    rt::ui::place(scroll, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::RectTransform* sr = rt::rectOf(*scroll);
    sr->setOffsetMin({kSide, kSide});
    sr->setOffsetMax({-kSide, -kTop});
    rt::GameObject* contents = rt::ui::ensureChild(*scroll, "Contents");
    // Hangs from the top edge, 13 x 50 = 650 units high, so the rows can be placed by negative
    // offsets from the top.
    rt::ui::place(contents, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kPerColumn * kRowHeight});
    rt::ScrollRect* scrollRect = scroll->getOrAddComponent<rt::ScrollRect>();
    scrollRect->setContent(rt::rectOf(*contents));
    scrollRect->setHorizontal(false);
    scrollRect->setMovementType(rt::ScrollRect::MovementType::Clamped);

    // Rounds up: (38 + 12) / 13 = 3 columns, holding 13, 13 and 12 rows.
    constexpr int columns = (InformationUI::kRowCount + kPerColumn - 1) / kPerColumn;
    for (int i = 0; i < InformationUI::kRowCount; ++i) {
        const int column = i / kPerColumn;
        const int line = i % kPerColumn;
        // The name given here is the path by which EnsureWidgets and SetInfos find the row again.
        rt::GameObject* row = rt::ui::ensureChild(*contents, InformationUI::kRows[static_cast<std::size_t>(i)]);
        // Each column a third of the width, less the gaps between them.
        const float share = 1.0f / static_cast<float>(columns);
        rt::ui::place(row, {share * static_cast<float>(column), 1.0f}, {share * static_cast<float>(column + 1), 1.0f},
                      {0.5f, 1.0f}, {0.0f, -kRowHeight * static_cast<float>(line)}, {-kColumnGap, kRowHeight - 6.0f});
        rt::ui::plate(*row, line % 2 == 0 ? kRowPlate : kRowPlateAlt, false);
        rt::Text* label = RowText(*row, "Label", rt::Alignment::MiddleLeft, kLabelColour);
        rt::RectTransform* lr = rt::rectOf(label->gameObject());
        // The label ends at 58 % of the width and the value starts there. Change both numbers
        // together, or the texts overlap or leave a hole.
        lr->setAnchorMax({0.58f, 1.0f});
        lr->setOffsetMin({16.0f, 0.0f});
        lr->setOffsetMax({0.0f, 0.0f});
        rt::Text* value = RowText(*row, "Value", rt::Alignment::MiddleRight, kValueColour);
        rt::RectTransform* vr = rt::rectOf(value->gameObject());
        vr->setAnchorMin({0.58f, 0.0f});
        vr->setOffsetMin({8.0f, 0.0f});
        vr->setOffsetMax({-16.0f, 0.0f});
    }
}

}  // namespace game
