/*
 * Fills the weapon skill slots, casts from them and counts their cooldowns. SetSkill reads a
 * slot's skill number from the equipment, copies its row of the fixed table and builds a pool of
 * inactive copies; UseSkill takes a free one, activates it and hands it the scaled damage.
 * ResetSkillLevels turns level bonuses into an index shared by two growth tables, one for damage
 * and one for mana. A single routine counts down all slots and updates their text and gauges
 * through the references that KeyboardSet binds.
 */
#include "skills/skill_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "artifacts/artifact_manager.h"
#include "effects/effect_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "input/keyboard_checker.h"
#include "items/equipment_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_base.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using Info = SkillManager::SkillInfo;

// Rows 0..55: poolNum, delayBase, damageMul, neadsMp, attackCnt.
constexpr std::array<Info, SkillManager::skillMaxNum> kSkillTable{{
    {0, 0.0f, 0.0f, 0, 0},
    {9, 3.5f, 2.6f, 6, 1},       // BigSwing
    {9, 5.0f, 3.0f, 15, 2},      // Smash
    {9, 4.2f, 3.0f, 9, 1},       // Geomgi
    {9, 4.2f, 1.8f, 12, 3},      // ThreeTimesSlash
    {9, 6.5f, 7.7f, 28, 1},      // DashAttack
    {9, 8.0f, 12.5f, 42, 1},     // DashPushAttack
    {9, 8.0f, 11.75f, 45, 1},    // DashLightning
    {11, 9.0f, 9.4f, 46, 1},     // DashFire
    {9, 7.0f, 8.1f, 28, 1},      // FireSlashJr
    {9, 8.0f, 12.0f, 43, 1},     // FireSlash
    {9, 7.0f, 7.3f, 28, 1},      // IceSlashJr
    {9, 8.0f, 11.0f, 44, 1},     // IceSlash
    {9, 13.5f, 11.5f, 49, 1},    // IceFlower
    {9, 13.0f, 13.8f, 50, 1},    // FireFlower
    {9, 9.0f, 9.4f, 35, 1},      // FireWave
    {9, 16.0f, 3.6f, 50, 7},     // LightningDance
    {9, 12.0f, 3.6f, 44, 6},     // LightningDanceJr
    {9, 8.0f, 5.8f, 45, 2},      // BlueExcalibur
    {9, 10.0f, 6.8f, 50, 2},     // YellowExcalibur
    {9, 7.0f, 4.3f, 36, 2},      // RedExcalibur
    {9, 12.5f, 4.2f, 50, 5},     // SunBall
    {9, 7.5f, 2.8f, 40, 5},      // SpikeGround
    {9, 6.0f, 2.8f, 28, 3},      // SpikeGroundJr
    {9, 9.0f, 3.9f, 48, 5},      // LightningAttack
    {9, 7.0f, 3.9f, 34, 3},      // LightningAttackJr
    {9, 7.5f, 6.8f, 45, 2},      // IceSpear
    {9, 8.0f, 10.0f, 40, 1},     // PowerGeomgi
    {9, 9.0f, 12.2f, 45, 1},     // PowerSlash
    {9, 7.0f, 5.7f, 47, 3},      // FireThreeTimesAttack
    {9, 14.0f, 3.6f, 50, 4},     // MirrorAttack
    {9, 5.0f, 5.0f, 16, 1},      // PurpleRandomAttack
    {9, 5.0f, 6.0f, 20, 1},      // IceBlow
    {9, 16.0f, 4.6f, 48, 3},     // FireSword
    {9, 16.0f, 4.5f, 52, 3},     // LightningStorm
    {9, 16.0f, 3.3f, 50, 4},     // IceGeomgi
    {9, 18.0f, 3.3f, 52, 5},     // BloodGeomgi
    {9, 8.0f, 12.5f, 42, 1},     // DashPushAttackUp
    {9, 7.5f, 2.8f, 40, 5},      // SpikeGroundUp
    {9, 8.0f, 12.0f, 43, 1},     // FireSlashUp
    {9, 8.0f, 11.0f, 44, 1},     // IceSlashUp
    {9, 9.0f, 3.9f, 48, 5},      // LightningAttackUp
    {9, 16.0f, 3.6f, 50, 7},     // LightningDanceUp
    {9, 13.0f, 13.8f, 50, 1},    // FireFlowerUp
    {11, 9.0f, 9.4f, 46, 1},     // DashFireUp
    {9, 9.0f, 12.2f, 45, 1},     // PowerSlashUp
    {9, 10.0f, 6.8f, 50, 2},     // YellowExcaliburUp
    {9, 12.5f, 4.2f, 50, 5},     // SunBallUp
    {9, 13.5f, 11.5f, 49, 1},    // IceFlowerUp
    {9, 8.0f, 11.75f, 45, 1},    // DashLightningUp
    {9, 14.0f, 3.6f, 50, 4},     // MirrorAttackUp
    {9, 22.0f, 17.0f, 58, 1},    // PullAndSlash
    {12, 9.9f, 11.4f, 49, 1},    // ChristmasGeomgi
    {12, 12.0f, 13.8f, 60, 1},   // PurpleWaveGeomgi
    {9, 12.0f, 4.8f, 60, 4},     // ChThreeSlash
    {11, 12.0f, 16.8f, 60, 1},   // RapidFlame
}};

// The element of each row: F fire, I ice, L lightning, S soul.
constexpr std::string_view kElements = "-SSSSSSLFFFIIIFFLLISSFSSLLISSFSSIFLIS" "SSFILLFFSSFILS" "SISSF";
// Letters and table rows are matched by position, so a new skill needs its letter at the same
// index as its row. This checks only the number of letters, not their order.
static_assert(kElements.size() == SkillManager::skillMaxNum);

// The element index of skill `sk` read from kElements: Fire 0, Ice 1, Lightning 2, and Soul 3
// (also outside 7..55 and for any other letter).
constexpr int ElementIndex(int sk) {
    // The range test comes before the lookup, so a negative or too large number can't index the
    // string. Rows 1 to 6 hold S and would give 3 anyway.
    if (sk < 7 || sk >= SkillManager::skillMaxNum) return 3;
    switch (kElements[static_cast<std::size_t>(sk)]) {
        case 'F': return 0;
        case 'I': return 1;
        case 'L': return 2;
        default: return 3;
    }
}
// Probes one row of each element (DashFire, IceSlashJr, DashLightning, BigSwing), which catches a
// letter string that has shifted near its start.
static_assert(ElementIndex(8) == 0 && ElementIndex(11) == 1 && ElementIndex(7) == 2 && ElementIndex(1) == 3);

constexpr const char* kButtonsPc = "NormalPanel/RightBottom/Pc/Buttons";
constexpr const char* kButtonsMob = "NormalPanel/RightBottom/Mob/Buttons";
constexpr const char* kIconFolder = "Images/UI/SkillIcon/WeaponSkill/";
// A cooldown below this many seconds counts as finished and is set to exactly 0 by the counter.
constexpr float kReady = 0.01f;

bool ValidSlot(int sk) { return sk >= 0 && sk < SkillManager::slotNum; }

// Nearest integer, halves to even (the default rounding mode).
double RoundHalfEven(double v) { return std::nearbyint(v); }

// An integer with a comma between each group of three digits.
std::string WithThousands(long long v) {
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come are a multiple of three: 1234567 has 6
        // left at index 1 and 3 left at index 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return v < 0 ? "-" + out : out;
}

std::string WithOneDecimal(float v) {
    char buf[48];
    // The largest float has 39 digits before the point; with sign, point, one decimal and the
    // terminator that is 43 characters, so 48 are enough.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

std::string WithAllReplaced(std::string text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that contains the placeholder
    // isn't replaced again. The placeholder must not be empty, as an empty one is found at every
    // position.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// Entry i is base to the power i, worked out in double and then narrowed, so entry 0 is 1. A
// negative length gives an empty table.
std::vector<float> SkillLevelPowerTable(double base, int length) {
    std::vector<float> t;
    t.reserve(static_cast<std::size_t>(std::max(length, 0)));
    for (int i = 0; i < length; ++i) t.push_back(static_cast<float>(std::pow(base, i)));
    return t;
}

namespace {

struct FixedLevelRow {
    int index;
    float value;
};

// Rows of the level tables whose stored values are fixed; the descriptions (attack percent and
// mana cost) at those levels read exactly these.
constexpr std::array<FixedLevelRow, 9> kFixedDamageRows{{{0, 1.0f},
                                                         {1, 1.06f},
                                                         {2, 1.1236f},
                                                         {3, 1.191016f},
                                                         {4, 1.262477f},
                                                         {10, 1.790847f},
                                                         {49, 17.37745f},
                                                         {99, 320.0945f},
                                                         {169, 18910.28f}}};
constexpr std::array<FixedLevelRow, 9> kFixedManaRows{{{0, 1.0f},
                                                       {1, 1.09f},
                                                       {2, 1.1881f},
                                                       {3, 1.295f},
                                                       {4, 1.4116f},
                                                       {10, 2.3674f},
                                                       {49, 68.218f},
                                                       {99, 5072.53f},
                                                       {169, 2113879.0f}}};

// Computes the whole table, then writes the fixed rows over it: 1.09 cubed is 1.295029, but mana
// row 3 reads 1.295. Rows beyond the table's end are skipped.
std::vector<float> LevelTableWithFixedRows(double base, const std::array<FixedLevelRow, 9>& fixed) {
    std::vector<float> t = SkillLevelPowerTable(base, SkillManager::levelTableLength);
    for (const FixedLevelRow& row : fixed)
        if (row.index >= 0 && static_cast<std::size_t>(row.index) < t.size()) t[static_cast<std::size_t>(row.index)] = row.value;
    return t;
}

}  // namespace

// Damage grows by 6 percent a level and mana cost by 9, so the cost outruns the damage: at index
// 10 the factors are about 1.79 and 2.37.
std::vector<float> SkillDamageLevelTable() { return LevelTableWithFixedRows(1.06, kFixedDamageRows); }
std::vector<float> SkillManaLevelTable() { return LevelTableWithFixedRows(1.09, kFixedManaRows); }

const std::array<SkillManager::SkillInfo, SkillManager::skillMaxNum>& SkillManager::SkillTable() { return kSkillTable; }

// Removes each "Up" from the name, so DashFireUp becomes DashFire and shares its template, icon
// and displayed name. A new skill with "Up" elsewhere in its name would lose those letters too. A
// number that is no skill gives an empty string.
std::string SkillManager::BaseSkillName(int sk) {
    if (!IsSkill(sk)) return {};
    std::string name(SkillNameText(static_cast<SkillName>(sk)));
    for (std::size_t at = name.find("Up"); at != std::string::npos; at = name.find("Up", at)) name.erase(at, 2);
    return name;
}

// The shorter table sets the upper end, so one index serves both. The inner max keeps the bounds
// in order for std::clamp when a table is empty.
int SkillManager::ClampSkillLevelIndex(int index) {
    const int last = static_cast<int>(std::min(skillLvMul.size(), skillLvMpMul.size())) - 1;
    return std::clamp(index, 0, std::max(last, 0));
}

// ---------------------------------------------------------------------------------------------
// References

rt::GameObject* SkillManager::EffectParent() {
    // This getter and the ones below look their object up on first use and keep it. While nothing
    // is found they search again on the next call, and they can return null, so callers test the
    // result.
    if (!effectParent) effectParent = rt::Ref<rt::GameObject>(scene().find("Effects"));
    return effectParent.get();
}
EquipmentManager* SkillManager::Equipment() {
    if (!equipmentManager) equipmentManager = rt::findComponent<EquipmentManager>(scene(), "GameManager");
    return equipmentManager.get();
}
EffectManager* SkillManager::Effects() {
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    return effectManager.get();
}
ArtifactManager* SkillManager::Artifacts() {
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(scene(), "GameManager");
    return artifactManager.get();
}
CharSkillManager* SkillManager::CharSkills() {
    if (!charSkillManager) charSkillManager = rt::findComponent<CharSkillManager>(scene(), "GameManager");
    return charSkillManager.get();
}
PlayerInfo* SkillManager::Player() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return pInfo.get();
}
CharController* SkillManager::Controller() {
    if (!charController) charController = rt::findComponent<CharController>(scene(), "Player");
    return charController.get();
}
SoundEffectManager* SkillManager::Sounds() {
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    return soundEffectManager.get();
}

void SkillManager::awake() { KeyboardSet(); }

// ---------------------------------------------------------------------------------------------
// Slots

void SkillManager::SetSkill(int sk) {
    if (!ValidSlot(sk)) return;
    SkillSet& s = skillSet[static_cast<std::size_t>(sk)];
    // Read before the slot is emptied, because UnsetSkillAndEffects puts the whole slot back to
    // its defaults.
    const int before = s.nowSkillNum;
    UnsetSkillAndEffects(sk, false);

    EquipmentManager* eq = Equipment();
    int value = eq ? eq->GetWeaponSkill(sk) : 0;
    if (value != 0 && !IsSkill(value)) {
        rt::Log::warning("[Skill] weapon slot " + std::to_string(sk) + " names no weapon skill (" +
                         std::to_string(value) + "); the slot stays empty");
        value = 0;
    }
    s.nowSkill = s.nowSkillNum = value;
    // Raised when a filled slot changes or becomes empty, but not when an empty slot gets its
    // first skill or the same skill is set again.
    if (before > 0 && before != value) TutorialManager::Raise(TutorialEvent::WeaponSkillChanged);

    // An empty slot takes row 0, whose pool size and delay are 0, so the loop below makes no
    // copies.
    const SkillInfo& row = kSkillTable[static_cast<std::size_t>(value)];
    s.skillPoolNum = row.poolNum;
    s.skillDelayBase = row.delayBase;
    // Needs nowSkill, which was set above; with no skill in the slot it returns without doing
    // anything.
    ResetSkillLevels(sk);
    // A newly set skill starts on its full delay, so changing weapons doesn't give a skill that is
    // ready at once.
    s.skillDelayCount = FullDelay(s);

    s.skills.emplace();
    s.skills->reserve(static_cast<std::size_t>(s.skillPoolNum));
    const std::string path = value > 0 ? skillTemplateFolder + BaseSkillName(value) : std::string();
    const bool hasTemplate = value > 0 && rt::Scene::hasTemplate(path);
    if (value > 0 && !hasTemplate) rt::Log::warning("[Skill] no template at \"" + path + "\"; the slot cannot cast");
    for (int i = 0; i < s.skillPoolNum; ++i) {
        Skill copy;
        if (rt::GameObject* obj = hasTemplate ? scene().instantiate(path, EffectParent()) : nullptr) {
            copy.obj = rt::Ref<rt::GameObject>(obj);
            copy.script = rt::Ref<SkillBase>(obj->getComponent<SkillBase>());
            // Being inactive is what marks a copy as free for FreeCopy.
            obj->setActive(false);
        }
        // A copy without an object is stored too, so the list keeps the table's pool size;
        // SkillUsable and FreeCopy pass over such entries.
        s.skills->push_back(copy);
    }
    // A skill that cannot be cast has nothing to cool down: its greyed button shows no countdown
    // and a press meets the refusal at once.
    if (!SkillUsable(sk)) s.skillDelayCount = 0.0f;
    if (value > 0)
        if (EffectManager* fx = Effects()) fx->CreateHitEffectPool(value);
    SetSkillImage(sk);
    if (s.skillDelayCount > kReady) StartCooldownView(sk);
}

// One copy with both its object and its script is enough, whether or not it is busy. Cooldown and
// mana play no part here; UseSkill checks those.
bool SkillManager::SkillUsable(int sk) const {
    if (!ValidSlot(sk)) return false;
    const SkillSet& s = skillSet[static_cast<std::size_t>(sk)];
    if (s.nowSkill < 1 || !s.skills) return false;
    for (const Skill& copy : *s.skills)
        if (copy.obj && copy.script) return true;
    return false;
}

// Destroys the slot's copies and hit effects and clears the slot, its cooldown included. SetSkill
// passes false for imgSet because it sets the button itself once the new skill is in place.
void SkillManager::UnsetSkillAndEffects(int sk, bool imgSet) {
    if (!ValidSlot(sk)) return;
    SkillSet& s = skillSet[static_cast<std::size_t>(sk)];
    if (!s.skills) return;
    for (Skill& copy : *s.skills) {
        if (rt::GameObject* obj = copy.obj.get()) scene().destroy(obj);
        copy.obj = {};
        copy.script = {};
    }
    // Must run before the reset on the next line, which wipes the skill number it needs.
    if (EffectManager* fx = Effects()) fx->DestroyHitEffectPool(s.nowSkill);
    s = SkillSet{};
    if (imgSet) SetSkillImage(sk);
}

// Works out the slot's level index, mana cost and damage factor again from the current bonuses. If
// the slot has no skill or its weapon item isn't found, the earlier values stay.
void SkillManager::ResetSkillLevels(int i) {
    if (!ValidSlot(i)) return;
    SkillSet& s = skillSet[static_cast<std::size_t>(i)];
    if (s.nowSkill < 1) return;
    using Slot = EquipmentManager::EquipmentSlot;
    static constexpr std::array<Slot, slotNum> kWeaponSlots{Slot::Weapon0, Slot::Weapon1, Slot::Weapon2};
    EquipmentManager* eq = Equipment();
    const ItemInfo* weapon = eq ? eq->GetItemInfoWithEquipSlot(kWeaponSlots[static_cast<std::size_t>(i)]) : nullptr;
    if (!weapon) return;
    const CharSkillManager* cs = CharSkills();
    const ArtifactManager* art = Artifacts();
    // The weapon adds one level for each ten item levels: at item level 47 it gives 4, which with
    // 2 from character skills, 1 from artifacts and 3 from equipment makes index 10.
    const long long sum = static_cast<long long>(cs ? cs->GetCharSkillLv(CharSkillManager::CharSkill::AllSkillUp) : 0) +
                          (art ? art->GetAmountPlusAllSkillLevel() : 0) + GetEquipmentSkUpWithElemental(s.nowSkill) +
                          weapon->GetItemLevel() / 10;
    // The sum is limited while still a long long, so a huge bonus can't wrap when it is narrowed
    // to int; the inner call then fits it to the tables.
    const int lv = ClampSkillLevelIndex(static_cast<int>(std::clamp<long long>(sum, -1, levelTableLength)));
    s.finalLvIndex = lv;
    const SkillInfo& row = kSkillTable[static_cast<std::size_t>(s.nowSkill)];
    const float mp = skillLvMpMul[static_cast<std::size_t>(lv)] * static_cast<float>(row.neadsMp);
    // BigSwing costs 6 mana, so at index 10 it needs 6 * 2.3674 = 14.2, rounded to 14.
    // GetSkillContents uses the same product and rounding, so the text shows the cost that is
    // charged.
    s.neadsMp = static_cast<std::int32_t>(RoundHalfEven(mp));
    s.damageMul = row.damageMul * skillLvMul[static_cast<std::size_t>(lv)];
}

void SkillManager::AllResetSkillLevels() {
    for (int i = 0; i < slotNum; ++i) ResetSkillLevels(i);
}

// An empty slot hides its button. A skill that can't be cast keeps its button, but with a darker
// icon and the "Unusable" cover switched on.
void SkillManager::SetSkillImage(int sk) {
    if (!ValidSlot(sk)) return;
    rt::GameObject* bt = skillBtObj[static_cast<std::size_t>(sk)].get();
    if (!bt) return;
    const SkillSet& s = skillSet[static_cast<std::size_t>(sk)];
    if (!s.skills || s.nowSkill < 1) {
        bt->setActive(false);
        return;
    }
    bt->setActive(true);
    const bool usable = SkillUsable(sk);
    if (rt::Image* img = rt::findComponent<rt::Image>(bt, "Mask/Img")) {
        img->setSprite(IconCacheManager::GetIcon(kIconFolder + BaseSkillName(s.nowSkill)));
        const float shade = usable ? 1.0f : kUnusableIconShade;
        img->setColor(rt::Color{shade, shade, shade, 1.0f});
    }
    if (rt::GameObject* cover = bt->find("Unusable")) cover->setActive(!usable);
}

// ---------------------------------------------------------------------------------------------
// Names, elements, descriptions

std::string SkillManager::GetSkillName(int sk) const {
    if (!IsSkill(sk)) return "???";
    return LocalizationManager::GetLocalizedString("Skill", BaseSkillName(sk));
}

std::string_view SkillManager::GetSkillElemental(int sk) {
    // The order must match the numbers of ElementIndex and ElementStringToIndex.
    constexpr std::string_view kNames[] = {"Fire", "Ice", "Lightning", "Soul"};
    return kNames[ElementIndex(sk)];
}

// Unlike ElementIndex, which falls back to Soul, an unknown text gives -1 here.
int SkillManager::ElementStringToIndex(std::string_view el) {
    if (el == "Fire") return 0;
    if (el == "Ice") return 1;
    if (el == "Lightning") return 2;
    if (el == "Soul") return 3;
    return -1;
}

// Adds the general bonus to the one of the skill's element: with allSkUp 2 and fireSkUp 3,
// DashFire gets 5. A number that is no skill gets the general bonus alone, and normalSkUp belongs
// to Soul.
int SkillManager::GetEquipmentSkUpWithElemental(int sk) {
    const EquipmentManager* eq = Equipment();
    if (!eq) return 0;
    if (!IsSkill(sk)) return eq->allSkUp;
    switch (ElementIndex(sk)) {
        case 0: return eq->allSkUp + eq->fireSkUp;
        case 1: return eq->allSkUp + eq->iceSkUp;
        case 2: return eq->allSkUp + eq->lightningSkUp;
        default: return eq->allSkUp + eq->normalSkUp;
    }
}

// skillLv is an index into the level tables, not a level counted from 1. For BigSwing at index 0
// the text shows 260%, 6 mana and a cooldown of 3.5. The cooldown is the table's base value,
// without the player's reduction. A number that is no skill shows the zeros of row 0.
std::string SkillManager::GetSkillContents(int sk, int skillLv) const {
    const int lv = ClampSkillLevelIndex(skillLv);
    const SkillInfo& row = kSkillTable[static_cast<std::size_t>(IsSkill(sk) ? sk : 0)];
    const float percent = row.damageMul * skillLvMul[static_cast<std::size_t>(lv)] * 100.0f;
    const std::string p = WithThousands(static_cast<long long>(RoundHalfEven(percent)));
    const float mp = skillLvMpMul[static_cast<std::size_t>(lv)] * static_cast<float>(row.neadsMp);
    const std::string m = std::to_string(static_cast<long long>(RoundHalfEven(mp)));
    const std::string c = WithOneDecimal(row.delayBase);
    const std::string atk = LocalizationManager::GetLocalizedString("Informations", "ATK");
    const std::string useMp = LocalizationManager::GetLocalizedString("Skill", "UseMP");
    const std::string cooldown = LocalizationManager::GetLocalizedString("Skill", "Cooldown");
    const std::string rest = "\n" + useMp + " : " + m + "\n" + cooldown + " : " + c;
    // Only DashFire itself names its burning trail; DashFireUp takes the plain form.
    if (sk == static_cast<int>(SkillName::DashFire))
        return atk + " : " + p + "% + " + LocalizationManager::GetLocalizedString("Skill", "FireDot") + rest;
    if (row.attackCnt > 1) {
        // The translated text holds the placeholder TARGET0, which becomes the strike count, 7 for
        // LightningDance.
        const std::string times = WithAllReplaced(LocalizationManager::GetLocalizedString("Skill", "MaxTimes"), "TARGET0",
                                             std::to_string(row.attackCnt));
        return atk + " : " + p + "% x " + times + rest;
    }
    return atk + " : " + p + "%" + rest;
}

// ---------------------------------------------------------------------------------------------
// Casting

void SkillManager::Fail(int slot) {
    // The slot is used as an index without a check; UseSkill has tested it before calling.
    if (rt::GameObject* bt = skillBtObj[static_cast<std::size_t>(slot)].get())
        if (rt::Animator* anim = bt->getComponent<rt::Animator>()) anim->setTrigger("Fail");
    if (SoundEffectManager* snd = Sounds()) snd->UseFailUseSkillSound();
}

// Gives the first inactive copy that has both object and script, or -1 when the pool is empty or
// all of its copies are in use.
int SkillManager::FreeCopy(const SkillSet& s) const {
    if (!s.skills) return -1;
    for (std::size_t i = 0; i < s.skills->size(); ++i) {
        const Skill& copy = (*s.skills)[i];
        const rt::GameObject* obj = copy.obj.get();
        if (obj && copy.script && !obj->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}

// A press is refused in two stages: first the state of player, slot and cooldown, then the free
// copy and the mana. Each refusal of a valid slot plays the fail signal and leaves the cooldown as
// it was.
void SkillManager::UseSkill(int slot) {
    if (!ValidSlot(slot)) return;
    SkillSet& s = skillSet[static_cast<std::size_t>(slot)];
    PlayerInfo* player = Player();
    CharController* body = Controller();
    if (!player || player->IsDead() || s.nowSkillNum == 0 || s.skillDelayCount > 0.0001f || !body ||
        !body->PossibleUseSkill() || player->GetSealStatus(1)) {
        Fail(slot);
        return;
    }
    const int free = FreeCopy(s);
    // The copy is tested first, so a press that finds none free costs no mana. UseMana must stay
    // the last test, since the cast goes ahead once it succeeds.
    if (free < 0 || !player->UseMana(s.neadsMp)) {
        Fail(slot);
        return;
    }
    const Skill& copy = (*s.skills)[static_cast<std::size_t>(free)];
    // Set before the on-hit roll and the strike, so code they run reads this cast's element and
    // not the previous one's.
    LastSkillElementIndex = ElementIndex(s.nowSkill);
    player->RollOnHitEffect();
    body->SetSkill(slot);
    // The copy is switched on before SetAttack, which starts the routine that runs on it.
    if (rt::GameObject* obj = copy.obj.get()) obj->setActive(true);
    TutorialManager::Raise(TutorialEvent::FirstSkillFired);
    if (SkillBase* script = copy.script.get())
        script->SetAttack(SkillBase::ScaleDamage(player->GetAmountSkillPower(slot), static_cast<double>(s.damageMul)));
    // Comes after the skill power was read for the strike, so using up the buff can't change the
    // damage of this cast.
    player->TryConsumeCounterBuff();
    s.skillDelayCount = FullDelay(s);
    if (s.skillDelayCount > kReady) StartCooldownView(slot);
}

// ---------------------------------------------------------------------------------------------
// Cooldowns

void SkillManager::StartCooldownView(int sk) {
    SetSkillDelayText(sk, skillSet[static_cast<std::size_t>(sk)].skillDelayCount);
    SetGauge(sk, 1.0f);
    // One routine serves all slots. A second one running beside it would take the frame time off
    // twice, so the flag keeps it from starting.
    if (!skillDelayCounterOn && gameObject().activeInHierarchy() && enabled())
        startRoutine("SkillDelayCounter", SkillDelayCounter());
}

// Runs until all slots are ready in the same frame, then ends; the next StartCooldownView starts
// it again. Waiting one frame first keeps the frame of the cast from being taken off the new
// cooldown.
rt::Routine SkillManager::SkillDelayCounter() {
    skillDelayCounterOn = true;
    co_await rt::NextFrame{};
    while (true) {
        int ready = 0;
        for (int i = 0; i < slotNum; ++i) {
            SkillSet& s = skillSet[static_cast<std::size_t>(i)];
            s.skillDelayCount -= rt::Time::deltaTime();
            // With 0.02 s left and a frame of 0.016 s, 0.004 remains, which is below the limit and
            // becomes 0. Empty slots pass through here too and are brought back to 0 each frame.
            if (s.skillDelayCount < kReady) {
                s.skillDelayCount = 0.0f;
                ClearSkillDelayText(i);
                SetGauge(i, 0.0f);
                ++ready;
            } else {
                SetSkillDelayText(i, s.skillDelayCount);
                // Asked for anew each frame, so the gauge follows a delay reduction that changes
                // during the cooldown. With 1 s left of 4 s it stands at 0.25.
                const float full = FullDelay(s);
                SetGauge(i, full > 0.0f ? s.skillDelayCount / full : 0.0f);
            }
        }
        if (ready == slotNum) break;
        co_await rt::NextFrame{};
    }
    skillDelayCounterOn = false;
}

// Running cooldowns are only shortened: if the new full delay is 3.5 s, a slot with 4.2 s left
// drops to 3.5 s and one with 2 s left keeps its 2 s. Without a player the earlier reduction stays
// in use.
void SkillManager::SetDecreaseSkillDelay() {
    if (PlayerInfo* info = Player()) decreaseSkillDelay = std::clamp(info->GetAmountSkillDelayDown(), 0.0f, 1.0f);
    for (int i = 0; i < slotNum; ++i) {
        SkillSet& s = skillSet[static_cast<std::size_t>(i)];
        const float full = FullDelay(s);
        if (s.skillDelayCount <= full) continue;
        s.skillDelayCount = full;
        if (full < kReady) {
            ClearSkillDelayText(i);
            SetGauge(i, 0.0f);
        } else {
            SetSkillDelayText(i, full);
            SetGauge(i, 1.0f);
        }
    }
}

// Tells whether the printed text differs from the last one: 3.46 and 3.52 both print 3.5, so the
// second returns false. The characters point into formatBuffer and hold only until the next call.
bool SkillManager::CooldownTextCache::TryGetChangedText(float value, const char*& characters, int& length) {
    int n = std::snprintf(formatBuffer.data(), formatBuffer.size(), "%.1f", static_cast<double>(value));
    // snprintf returns the length the text needs without its terminator, so a result equal to the
    // buffer size also means it was cut off. The buffer must start with at least one byte, since
    // doubling zero doesn't make it grow.
    while (n >= 0 && static_cast<std::size_t>(n) >= formatBuffer.size()) {
        formatBuffer.resize(formatBuffer.size() * 2);
        n = std::snprintf(formatBuffer.data(), formatBuffer.size(), "%.1f", static_cast<double>(value));
    }
    if (n < 0) n = 0;
    characters = formatBuffer.data();
    length = n;
    // The lengths are compared first, so memcmp reads no further than the text stored in both
    // buffers.
    if (n == previousLength && std::memcmp(previousBuffer.data(), formatBuffer.data(), static_cast<std::size_t>(n)) == 0)
        return false;
    if (previousBuffer.size() < formatBuffer.size()) previousBuffer.resize(formatBuffer.size());
    std::memcpy(previousBuffer.data(), formatBuffer.data(), static_cast<std::size_t>(n));
    previousLength = n;
    return true;
}

void SkillManager::SetSkillDelayText(int slot, float value) {
    const char* chars = nullptr;
    int length = 0;
    CooldownTextCache& cache = skillDelayTextCaches[static_cast<std::size_t>(slot)];
    // The counter calls this each frame, but the label is written only when its shown tenth
    // changes; skillDelayTextWrites counts those writes.
    if (!cache.TryGetChangedText(value, chars, length)) return;
    if (rt::Text* tx = skillDelayTx[static_cast<std::size_t>(slot)].get()) {
        tx->setText(std::string_view(chars, static_cast<std::size_t>(length)));
        ++skillDelayTextWrites[static_cast<std::size_t>(slot)];
    }
}

void SkillManager::ClearSkillDelayText(int slot) {
    if (rt::Text* tx = skillDelayTx[static_cast<std::size_t>(slot)].get()) tx->setText("");
    // The label is now blank, so the cache has to forget its last text; otherwise the same number
    // coming next would count as unchanged and not be shown.
    skillDelayTextCaches[static_cast<std::size_t>(slot)].Invalidate();
}

void SkillManager::SetGauge(int slot, float fill) {
    if (rt::Image* gauge = skillDelayImg[static_cast<std::size_t>(slot)].get()) gauge->setFillAmount(fill);
}

// Switches off the active copies and also ends the cooldowns, so the skills are ready afterwards.
// A running counter finds these slots at 0 on its next frame.
void SkillManager::DisableSkills() {
    for (int i = 0; i < slotNum; ++i) {
        SkillSet& s = skillSet[static_cast<std::size_t>(i)];
        if (!s.skills) continue;
        for (const Skill& copy : *s.skills)
            if (rt::GameObject* obj = copy.obj.get(); obj && obj->activeSelf()) obj->setActive(false);
        s.skillDelayCount = 0.0f;
        ClearSkillDelayText(i);
        SetGauge(i, 0.0f);
    }
}

// Switches off the active copies but leaves cooldowns, texts and gauges as they are, unlike
// DisableSkills.
void SkillManager::StageChangeDisableSkills() {
    for (const SkillSet& s : skillSet) {
        if (!s.skills) continue;
        for (const Skill& copy : *s.skills)
            if (rt::GameObject* obj = copy.obj.get(); obj && obj->activeSelf()) obj->setActive(false);
    }
}

// Binds buttons, texts and gauges to the PC or the mobile layout, and can be called again after
// isPC changes. The slots themselves are left alone.
void SkillManager::KeyboardSet() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* buttons = canvas ? canvas->find(KeyboardChecker::isPC ? kButtonsPc : kButtonsMob) : nullptr;
    for (int i = 0; i < slotNum; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rt::GameObject* bt = buttons ? buttons->find("WeaponSkillBt" + std::to_string(i)) : nullptr;
        skillBtObj[k] = rt::Ref<rt::GameObject>(bt);
        skillDelayTx[k] = rt::findComponent<rt::Text>(bt, "Text");
        skillDelayImg[k] = rt::findComponent<rt::Image>(bt, "Gauge");
        // Also resets the text cache, so the next number is written to the newly bound label even
        // if the old label showed the same one.
        ClearSkillDelayText(i);
        SetGauge(i, 0.0f);
        // Reads the button reference stored above, so it has to follow that assignment.
        SetSkillImage(i);
    }
}

}  // namespace game
