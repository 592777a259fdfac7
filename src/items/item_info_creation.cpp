// Creation of new items: option counts, weapon skills, the value formulas of every option kind
// and the weighted option tables per equipment type.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "hud/localization_manager.h"
#include "dungeon/stage_manager.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/data/random.h"
#include "skills/skill_manager.h"

namespace game {

using Op = ItemInfo::ItemOption;
using Skill = SkillManager::SkillName;

namespace {

// A double turned into a 64-bit value by truncation, kept inside the 64-bit range.
std::int64_t truncTo64(double v) {
    // NaN is the one double that differs from itself. It has to be caught first, because it fails
    // both range tests below and casting it to an integer is undefined behaviour.
    if (!(v == v)) return 0;
    // The limit sits a little under 2^63 (about 9.223e18), so every value that reaches the cast
    // fits. Anything from 9.2e18 up saturates instead of overflowing.
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

double levelValueAt(int level) {
    // Levels outside the table use its first or last entry, so the lookup stays in range for any
    // level.
    const int i = std::clamp(level, 0, MonsterInfo::kLevelValueCount - 1);
    return MonsterInfo::levelValue[static_cast<std::size_t>(i)];
}

// Grades 0 to 4 rise in steps of 0.025 up to the full value. Grade 5 has no entry: each formula
// handles it before calling here, with its own bonus. Any other grade counts like grade 2.
double gradeFactor(int g) {
    switch (g) {
        case 0: return 0.9;
        case 1: return 0.925;
        case 2: return 0.95;
        case 3: return 0.975;
        case 4: return 1.0;
        default: return 0.95;
    }
}

// The level steps above armour and head/shoes level 100.
double defenceLevelSteps(int L) {
    // Every threshold passed multiplies in a further factor, and the earlier ones keep growing.
    // Level 160 gives (1 + 0.013 * 60) * (1 + 0.021 * 10) = 1.78 * 1.21, about 2.15. Up to level
    // 100 the factor is 1.
    double f = 1.0;
    if (L > 100) f *= 1 + 0.013 * (L - 100);
    if (L > 150) f *= 1 + 0.021 * (L - 150);
    if (L > 200) f *= 1 + 0.033 * (L - 200);
    if (L > 250) f *= 1 + 0.003 * (L - 250);
    return f;
}

// One bend of a growth curve: above level t, each further level adds k to that step's factor.
struct Step {
    int t;
    double k;
};
template <std::size_t N>
double steps(int L, const Step (&s)[N]) {
    // The factors of all steps below L are multiplied together. With kHpSteps, level 250 passes
    // 100 and 200: (1 + 0.006 * 150) * (1 + 0.007 * 50) = 1.9 * 1.35 = 2.565.
    double f = 1.0;
    for (const Step& st : s) {
        if (L > st.t) f *= 1 + st.k * (L - st.t);
    }
    return f;
}

// Kinds 1000 to 1009 whose value in GetItemOptionNum does not depend on the grade; they are stored
// with grade 4 instead of a random one. DecreaseDamage lies in the same band but scales with its
// grade, so it is left out.
bool fixedGradeFour(Op kind) {
    const auto v = static_cast<std::int32_t>(kind);
    return v >= 1000 && v <= 1009 && kind != Op::DecreaseDamage;
}

// The integer draws here rely on an exclusive upper bound: 20 to 23 are FireSp to NormalSp, and 2
// to 19 in the next helper are Attack to DecreaseMP. Renumbering ItemOption would change what
// these draws return.
Op drawSp() { return static_cast<Op>(rt::Random::range(20, 24)); }
Op drawBasic2to19() { return static_cast<Op>(rt::Random::range(2, 20)); }
Op drawStealPercent() { return rt::Random::range(0, 2) == 0 ? Op::HpStealPercent : Op::MpStealPercent; }
// The tables that use this also handle a result equal to the top itself, hence their separate
// tests for R >= 100.
float drawReal(float top) { return rt::Random::range(0.0f, top); }

// Picks each array entry with equal chance, so a kind listed twice is twice as likely. The bound N
// must be exclusive, or the index would run past the array.
template <std::size_t N>
Op pickFrom(const Op (&list)[N]) {
    return list[static_cast<std::size_t>(rt::Random::range(0, static_cast<int>(N)))];
}

// Maps a weapon id to its one skill. Two ids may share a skill, as 102007 and 103000 do. The map
// is built on the first call and then reused, so the returned reference stays valid.
const std::unordered_map<int, Skill>& fixedWeaponSkills() {
    static const std::unordered_map<int, Skill> table = {
        {102000, Skill::DashAttack},        {102001, Skill::SpikeGroundJr},    {102002, Skill::FireSlashJr},
        {102003, Skill::IceSlashJr},        {102004, Skill::LightningAttackJr}, {102005, Skill::LightningDanceJr},
        {102006, Skill::FireWave},          {102007, Skill::DashPushAttack},   {103000, Skill::DashPushAttack},
        {102008, Skill::BlueExcalibur},     {102009, Skill::PowerGeomgi},      {102010, Skill::FireThreeTimesAttack},
        {102011, Skill::IceSpear},          {102012, Skill::DashLightning},    {103001, Skill::SpikeGround},
        {103002, Skill::FireSlash},         {103003, Skill::IceSlash},         {103004, Skill::LightningAttack},
        {103005, Skill::LightningDance},    {103006, Skill::FireFlower},       {103007, Skill::DashFire},
        {103008, Skill::YellowExcalibur},   {103009, Skill::PowerSlash},       {103010, Skill::SunBall},
        {103011, Skill::IceFlower},         {103012, Skill::MirrorAttack},     {103400, Skill::ChristmasGeomgi},
        {105000, Skill::ChristmasGeomgi},   {103500, Skill::FireSword},        {103501, Skill::LightningStorm},
        {103502, Skill::IceGeomgi},         {103503, Skill::BloodGeomgi},      {103504, Skill::PullAndSlash},
        {103900, Skill::PurpleWaveGeomgi},  {103901, Skill::ChThreeSlash},     {103902, Skill::RapidFlame},
    };
    return table;
}

// The two sword bands of 13 ids whose skill is rolled at creation. Every other weapon id takes its
// skill from the fixed table.
bool isOrdinarySword(int id) { return (id >= 100000 && id <= 100012) || (id >= 101000 && id <= 101012); }

}  // namespace

// --- Weapon skills ---

int ItemInfo::GetFixedBaseWeaponSkill(int id) {
    // Ids without an entry, bows among them, fall back to BigSwing, so a caller cannot tell a
    // missing entry from a real BigSwing.
    const auto& t = fixedWeaponSkills();
    if (auto it = t.find(id); it != t.end()) return static_cast<int>(it->second);
    return static_cast<int>(Skill::BigSwing);
}

std::string ItemInfo::GetFixedBaseWeaponSkillName(int id) {
    return std::string(SkillManager::SkillNameText(static_cast<Skill>(GetFixedBaseWeaponSkill(id))));
}

// Unlike GetFixedBaseWeaponSkill, an id without an entry gives the localized "Unknown" here and
// not the name of BigSwing. For 100000 the two name methods therefore disagree.
std::string ItemInfo::GetWeaponSkillName(int id) {
    const auto& t = fixedWeaponSkills();
    if (auto it = t.find(id); it != t.end())
        return LocalizationManager::GetLocalizedString("Skill", SkillManager::SkillNameText(it->second));
    return LocalizationManager::GetLocalizedString("ItemUsingItem", "Unknown");
}

int ItemInfo::RollWeaponSkill() const {
    // The last three digits act as a tier that sets the odds, so item must be set before this
    // call.
    const int t = id() % 1000;
    const bool rare = id() >= 101000;
    // f is the share of each of the four common skills; what is left of 100 goes to the second
    // draw. For 101004, f is 20, so R = 63 falls in 60 to 80 and gives Smash, and 20 percent of
    // draws move on. Below 101000 the four shares of 25 use up the whole range.
    const float f = !rare ? 25.0f : t < 3 ? 21.0f : t < 6 ? 20.0f : t < 9 ? 19.0f : 18.0f;
    const float R = drawReal(100.0f);
    if (R < f) return static_cast<int>(Skill::BigSwing);
    if (R < 2 * f) return static_cast<int>(Skill::Geomgi);
    if (R < 3 * f) return static_cast<int>(Skill::ThreeTimesSlash);
    if (R < 4 * f) return static_cast<int>(Skill::Smash);
    // A fresh draw splits the remainder among the tier's rarer skills. From tier 9 up, f is 18, so
    // 28 percent arrive here and each of the five skills gets about 5.6 percent overall.
    const float R2 = drawReal(100.0f);
    Skill s;
    if (t < 3) {
        s = R2 < 50 ? Skill::IceBlow : Skill::PurpleRandomAttack;
    } else if (t < 6) {
        s = R2 < 33 ? Skill::DashAttack : R2 < 66 ? Skill::IceBlow : Skill::PurpleRandomAttack;
    } else if (t < 9) {
        s = R2 < 25 ? Skill::LightningAttackJr : R2 < 50 ? Skill::DashAttack : R2 < 75 ? Skill::IceBlow
                                                                                      : Skill::PurpleRandomAttack;
    } else {
        s = R2 < 20   ? Skill::RedExcalibur
            : R2 < 40 ? Skill::LightningAttackJr
            : R2 < 60 ? Skill::DashAttack
            : R2 < 80 ? Skill::IceBlow
                      : Skill::PurpleRandomAttack;
    }
    return static_cast<int>(s);
}

// --- Option counts ---

int ItemInfo::OptionCountForRarity(int r) const {
    // Rarity 3 and 5 share a count. Weapons get one more because slot 0 holds the skill: a rarity
    // 3 weapon has Skill, Attack and three drawn options. The result depends on equipType, which
    // must be set first.
    int n;
    switch (r) {
        case 0: n = 1; break;
        case 1: n = 2; break;
        case 2: n = 3; break;
        case 3:
        case 5: n = 4; break;
        default: return -1;
    }
    return IsWeapon() ? n + 1 : n;
}

// --- Creation ---

void ItemInfo::SettingItem(int itemLv, int setItem, int num) {
    item = static_cast<Item>(setItem);
    // An id outside the scheme leaves the record typeless (a reused record must not keep the
    // kind of what it held before).
    if (!IsDefinedItem(setItem) || setItem == 0) itemType = ItemType::Unknown;
    // Runs after item is stored, since the branches below choose the layout from the resulting
    // itemType.
    SettingThisItemType();

    if (itemType == ItemType::Material || itemType == ItemType::UsingItem) {
        equipType = EquipmentType::None;
        itemOptionNum = 1;
        itemOptions = std::vector<Op>{Op::Number};
        // For a stack this array holds the count; for a weapon the same array holds the skill
        // number. Readers must check the kind before using it.
        itemOptionValues = std::vector<std::int32_t>{num};
        equipmentOptionValues.reset();
        itemOptionGrades = std::vector<std::int32_t>{0};
        gradeLocks = std::vector<std::int32_t>{0};
    } else if (itemType == ItemType::Equipment) {
        // Must come before OptionCountForRarity and the draws, which all branch on equipType.
        equipType = GetItemEquipmentType(id());
        itemLv = std::clamp(itemLv, 0, maxLevel);
        // Includes rarityUp as it stands on the record, so an upgraded rarity affects the option
        // count, the values and the odds.
        const int r = ThisItemRarity();
        // The stored level carries the rarity on top: level 120 at rarity 2 is stored as 122, and
        // GetItemLevel subtracts it again. Code that writes itemLevel has to keep that sum.
        itemLevel = itemLv + r;
        const int count = OptionCountForRarity(r);
        // A rarity without a count of its own (-1) leaves the previous itemOptionNum in place. The
        // max below keeps a negative count from turning into a huge array size.
        if (count >= 0) itemOptionNum = count;
        const auto n = static_cast<std::size_t>(std::max(0, itemOptionNum));
        // The four parallel arrays get the same length, so one index addresses the kind, value,
        // grade and lock of an option. The loop below writes them without further checks.
        itemOptions = std::vector<Op>(n, Op::Number);
        equipmentOptionValues = std::vector<std::int64_t>(n, 0);
        itemOptionGrades = std::vector<std::int32_t>(n, 0);
        gradeLocks = std::vector<std::int32_t>(n, 0);
        // Cleared before the switch, because the weapon case fills it again with the skill.
        itemOptionValues.reset();
        plusOptionNum = 0;
        plusOptions.reset();
        plusOptionValues.reset();
        plusOptionGrades.reset();

        auto& ops = *itemOptions;
        auto& vals = *equipmentOptionValues;
        auto& grades = *itemOptionGrades;
        int first = 0;
        switch (equipType) {
            case EquipmentType::Head:
            case EquipmentType::Shoes:
            case EquipmentType::Armor:
                // n can be 0 when the count was carried over from the record, so the main slot is
                // written only if it exists.
                if (n >= 1) {
                    ops[0] = Op::Defence;
                    grades[0] = rt::Random::range(0, gradeTypeNum);
                    vals[0] = equipType == EquipmentType::Armor
                                  ? GetItemOptionNumArmorDefence(itemLv, r, grades[0])
                                  : GetItemOptionNumHeadAndShoesDefence(itemLv, r, grades[0]);
                }
                first = 1;
                break;
            case EquipmentType::Weapon: {
                const bool rolled = isOrdinarySword(id());
                const int skill = rolled ? RollWeaponSkill() : GetFixedBaseWeaponSkill(id());
                // The skill number goes here, while equipmentOptionValues[0] stays 0 as a
                // placeholder that keeps Attack at index 1 in all arrays.
                itemOptionValues = std::vector<std::int32_t>{skill};
                if (n >= 1) {
                    ops[0] = Op::Skill;
                    grades[0] = rolled ? 2 : 0;
                }
                if (n >= 2) {
                    ops[1] = Op::Attack;
                    grades[1] = rt::Random::range(0, gradeTypeNum);
                    vals[1] = GetItemOptionNumWeaponAttack(itemLv, r, grades[1]);
                }
                first = 2;
                break;
            }
            default: first = 0; break;
        }
        // first is the slot after the main options: 2 for weapons, 1 for armour, head and shoes, 0
        // for accessories. Each kind is stored before the next draw, because the tables ask
        // CountSpecialOptions about this record. The -1 says that no existing slot is being
        // replaced.
        for (int i = first; i < itemOptionNum; ++i) {
            const Op kind = GetRandomBasicOption(i, -1);
            ops[i] = kind;
            grades[i] = RollNewGrade(kind);
            // Drawn options use itemLevel with the rarity included, while main options use the
            // plain itemLv: at level 100 and rarity 3, drawn values are computed for 103. The
            // first drawn slot passes subOption = false and so gets the larger value.
            // GetOptionMinAndMax must follow the same rules.
            vals[i] = GetItemOptionNum(kind, itemLevel, grades[i], i != first, false);
        }
    }
    ForceSetCost();
    isLock = false;
    versionNum = nowVersionNum;
}

// The draw covers grades 0 to 4, so a newly created item does not start with grade 5.
int ItemInfo::RollNewGrade(Op kind) const { return fixedGradeFour(kind) ? 4 : rt::Random::range(0, gradeTypeNum); }

namespace {
// Builds a starter weapon from constants with no random draw, so its options do not vary. The
// skill sits in itemOptionValues and the attack of 5 in slot 1, the same layout as in SettingItem.
// Its price is fixed here rather than computed.
void basicWeapon(ItemInfo& it, ItemInfo::Item id) {
    it.item = id;
    it.SettingThisItemType();
    it.itemOptionNum = 2;
    it.itemOptions = std::vector<Op>{Op::Skill, Op::Attack};
    it.itemOptionValues = std::vector<std::int32_t>{static_cast<std::int32_t>(Skill::BigSwing)};
    it.equipmentOptionValues = std::vector<std::int64_t>{0, 5};
    it.itemOptionGrades = std::vector<std::int32_t>{1, 0};
    it.gradeLocks = std::vector<std::int32_t>{0, 0};
    it.equipType = ItemInfo::EquipmentType::Weapon;
    it.isLock = false;
    it.costType = 0;
    it.costGold = 1;
    it.costZirl = 0;
}
}  // namespace

void ItemInfo::SettingBasicNormalSword() { basicWeapon(*this, Item::Sword0000); }
void ItemInfo::SettingBasicNormalBow() { basicWeapon(*this, Item::Bow0000); }

// --- Main options ---

double ItemInfo::TowerFactor(int level) {
    const StageManager::Tower pos = StageManager::GetTowerTypeWithItemLevel(level);
    // Numbers the towers in one sequence across difficulties, which is the index into the value
    // table. Positions before entry 1 have no predecessor to interpolate from and give 1.0.
    const int k = pos.difficult * StageManager::towerNum + pos.type;
    if (k < 1) return 1.0;
    const int kk = std::min(k, MonsterInfo::kTowerValueCount - 1);
    // a is the value of the previous tower and b that of the current one. The floor moves the
    // result from a towards b: with a = 2 and b = 3, half of the floors give 2.5 and the top floor
    // gives 3.
    const double a = MonsterInfo::towerValue[static_cast<std::size_t>(kk - 1)];
    const double b = MonsterInfo::towerValue[static_cast<std::size_t>(kk)];
    const int tower = std::clamp(pos.type, 0, StageManager::towerNum - 1);
    // Both sides are converted to float, since an integer division would give 0 for every floor
    // below the top.
    const float ratio = static_cast<float>(pos.floor) / static_cast<float>(StageManager::towerMaxFloor[tower]);
    return a + (b - a) * ratio;
}

// L is the level without the rarity, unlike in GetItemOptionNum. The base is scaled by tower,
// level table, late level steps, rarity and grade in turn. At level 260 the late steps give 1.12 *
// 1.03, about 1.154.
std::int64_t ItemInfo::GetItemOptionNumWeaponAttack(int L, int r, int g) const {
    double b = (12.0 * L + 40) * TowerFactor(L) * levelValueAt(L);
    if (L > 200) b *= 1 + 0.002 * (L - 200);
    if (L > 250) b *= 1 + 0.003 * (L - 250);
    if (L > 300) b *= 1 + 0.003 * (L - 300);
    // Smaller divisors mean stronger items, with rarity 3 and 5 equal. Any other rarity is divided
    // by 8, the weakest case.
    if (r == 1) b /= 7.4;
    else if (r == 2) b /= 4.6;
    else if (r == 3 || r == 5) b /= 4.2;
    else b *= 0.125;
    b *= g == 5 ? 1.06 : gradeFactor(g);
    // The 1 is added before truncation, so even a tiny positive result gives at least 1.
    return truncTo64(b + 1);
}

// At level 100, rarity 3, grade 4 and a tower factor of 1: 312 * 1.888 / 1.8 is about 327.25, plus
// 1 and truncated gives 328. The level steps have no effect yet, as they begin above 100.
std::int64_t ItemInfo::GetItemOptionNumArmorDefence(int L, int r, int g) const {
    double b = (12 + 3.0 * L) * (1 + 0.00888 * L) * TowerFactor(L);
    b *= defenceLevelSteps(L);
    // Indexed by rarity, which the next line checks first. Rarity 4 uses the weakest divisor, the
    // same as a rarity outside the table.
    static constexpr double kDiv[] = {5.2, 3.8, 2.4, 1.8, 5.6, 1.8};
    b /= (r >= 0 && r <= 5) ? kDiv[r] : 5.6;
    b *= g == 5 ? 1.08 : gradeFactor(g);
    return truncTo64(b + 1);
}

std::int64_t ItemInfo::GetItemOptionNumHeadAndShoesDefence(int L, int r, int g) const {
    double b = (11 + 2.55 * L) * (1 + 0.0088 * L) * TowerFactor(L);
    b *= defenceLevelSteps(L);
    static constexpr double kDiv[] = {5.8, 4.2, 2.6, 2.2, 6.0, 2.2};
    b /= (r >= 0 && r <= 5) ? kDiv[r] : 6.0;
    // Tests the record's own equipType and not an argument, so the same level, rarity and grade
    // give half as much on a necklace or earring.
    if (IsNecklaceOrEarring()) b *= 0.5;
    b *= g == 5 ? 1.08 : gradeFactor(g);
    // No 1 is added here, unlike the weapon and armour formulas, so a result below 1 becomes 0.
    return truncTo64(b);
}

// --- Option values ---

std::int64_t ItemInfo::GetItemOptionNum(Op op, int L, int g, bool subOption, bool plusOption) const {
    // The value is built in a fixed order: base for the level, grade, accessory reduction,
    // first-slot bonus, plus-option halving, lower bound, cap. Critical at level 100 and grade 4
    // is 6.5, stored as 6; in the first drawn slot of a weapon it is 9.75, stored as 9; in that of
    // a necklace 6.5 * 0.5 * 1.5 = 4.875, stored as 4.
    static constexpr Step kAttackSteps[] = {{50, 0.07}, {100, 0.07}, {150, 0.06}, {200, 0.04}, {250, 0.016}, {300, 0.008}};
    static constexpr Step kDefenceSteps[] = {{50, 0.06}, {100, 0.06}, {150, 0.045}, {200, 0.04}, {250, 0.015}, {300, 0.0075}};
    static constexpr Step kHpSteps[] = {{100, 0.006}, {200, 0.007}, {300, 0.007}, {400, 0.006}};
    const auto kind = static_cast<std::int32_t>(op);
    double v;
    bool grade = true;
    switch (op) {
        case Op::Attack:
            v = 1 + (L / 2.0) * (1 + 0.05 * L) * (1 + 0.0175 * L) * (1 + 0.005 * L) * steps(L, kAttackSteps);
            break;
        case Op::Defence:
            v = 1 + 0.4 * L * (1 + 0.04 * L) * (1 + 0.015 * L) * (1 + 0.003 * L) * steps(L, kDefenceSteps);
            break;
        case Op::HP: v = 3 + (L / 2.0) * (1 + 0.008 * L) * (1 + 0.004 * L) * steps(L, kHpSteps); break;
        case Op::MP: v = 2.5 + 0.4 * L * (1 + 0.008 * L) * (1 + 0.004 * L) * steps(L, kHpSteps); break;
        case Op::Evasion: v = std::min(4.0f, 1.0f + 0.0125f * static_cast<float>(L)); break;
        // The limits in these formulas bound the base alone, and later steps can go beyond them.
        // Critical reaches 10 at level 170, yet a grade 4 first drawn slot on a weapon then gives
        // 15.
        case Op::Critical: v = std::min(10.0, 1.5 + 0.05 * L); break;
        case Op::SkillDelay: v = std::min(7.0, 2 + 0.02 * L); break;
        case Op::HpStealChance:
        // The two lines meet at 3 for level 100, so the value does not jump there; it stops
        // growing at 4, from level 200.
        case Op::MpStealChance: v = std::min(4.0, L <= 100 ? 1 + 0.02 * L : 3 + 0.01 * (L - 100)); break;
        case Op::HpRecovery:
            // The level factor is applied after the limit. Level 200 gives 305 * 2 = 610.
            v = std::min(5000.0, 5 + 1.5 * L);
            if (L > 100) v *= 1 + 0.01 * (L - 100);
            break;
        case Op::MpRecovery:
            v = std::min(4000.0, 3.0 + L);
            if (L > 100) v *= 1 + 0.01 * (L - 100);
            break;
        case Op::AttackSpeed: v = std::min(7.0, 2 + 0.03 * L); break;
        case Op::MoveSpeed: v = std::min(11.0, 3.5 + 0.05 * L); break;
        case Op::ExpUp:
        case Op::GoldUp: v = std::min(60.0, 4 + 0.07 * L); break;
        case Op::NormalAttack: v = std::min(60.0, 5 + 0.06 * L); break;
        case Op::SkillAtacck: v = std::min(35.0, 3 + 0.04 * L); break;
        case Op::DecreaseMP: v = std::min(8.0, 3 + 0.01 * L); break;
        case Op::FireSp:
        case Op::LightningSp:
        case Op::IceSp:
        case Op::NormalSp: v = std::min(40.0, 5 + 0.05 * L); break;
        case Op::FireSkUp:
        case Op::LightningSkUp:
        case Op::IceSkUp:
        case Op::NormalSkUp:
        case Op::AllSkUp:
            v = std::min(7.0, 1 + 0.008 * L);
            // Without the grade step, every grade of these kinds has the same value, which is why
            // fixedGradeFour can store a constant grade for them.
            grade = false;
            break;
        case Op::DecreaseDamage: v = std::min(15.0, 6 + 0.015 * L); break;
        case Op::DontFrozen:
        case Op::RedCounterAttack:
        case Op::FireArmor:
        case Op::Resurrection:
        case Op::OverCritical:
        case Op::GoldExplosion:
        case Op::DashCooldownDown:
        case Op::CounterBuff:
        case Op::ChainLightning:
        case Op::Explosion:
        case Op::Vampire:
        case Op::HunterTalent:
        case Op::SoulSwordUp:
        case Op::Executioner:
            // The first-slot factor leaves these at 1, as 1.5 truncates to 1. As a plus option,
            // 0.5 is raised back to 1 by the lower bound below.
            v = 1;
            grade = false;
            break;
        case Op::DashCountUp:
            v = 2;
            grade = false;
            break;
        case Op::LuckyDrop:
            v = 15;
            grade = false;
            break;
        case Op::BleedingChance: v = std::min(4.0, 1 + L / 150.0); break;
        case Op::HpStealPercent:
        case Op::MpStealPercent:
            // L usually arrives with the rarity added, so a rarity 3 item gets the higher value
            // from item level 397.
            v = L < 400 ? 1 : 2;
            grade = false;
            break;
        default: return 0;  // Number, Skill, PerChainSpark and kinds without a rule
    }

    if (grade) {
        if (g == 5) {
            // The four kinds without an upper limit grow by 5 percent at grade 5, while the
            // limited ones gain a flat 1. Critical at level 100 goes from 6.5 at grade 4 to 7.5.
            const bool scaled = op == Op::Attack || op == Op::Defence || op == Op::HP || op == Op::MP;
            v = scaled ? v * 1.05 : v + 1;
        } else if (g >= 0 && g <= 4) {
            // A grade outside 0 to 5 skips this step and leaves the value unscaled, unlike the
            // main option formulas, which use 0.95 for it.
            v *= gradeFactor(g);
        }
    }
    if (IsNecklaceOrEarring()) {
        // Kinds that keep their full value on necklaces and earrings, mostly those with a small
        // fixed value. The skill kinds 1000 to 1004, DecreaseDamage and the steal percentages are
        // halved like ordinary options.
        const bool keep = kind == 1005 || (kind >= 1007 && kind <= 1009) || kind == 1100 || kind == 1101 ||
                          (kind >= 1200 && kind <= 1203) || kind == 1300 || kind == 1301 ||
                          (kind >= 1400 && kind <= 1403);
        if (op == Op::BleedingChance) v *= 0.75;
        else if (!keep) v *= 0.5;
    }
    if (!subOption) {
        // The first drawn slot adds a flat 1 to the skill kinds and half again to the others.
        // DontFrozen, RedCounterAttack, FireArmor and Resurrection get no bonus.
        if (kind >= 1000 && kind <= 1004) v += 1;
        else if (!(kind == 1005 || (kind >= 1007 && kind <= 1009))) v *= 1.5;
    }
    if (plusOption) v *= 0.5;
    if (v < 0) return 0;
    // Keeps a small positive option from being truncated to 0 after the halvings.
    if (v < 1) return 1;
    return CapAbsorptionChanceOption(op, truncTo64(v));
}

// --- Random basic options ---

ItemInfo::ItemOption ItemInfo::GetRandomBasicOption(int opNum, int replacedOptionIndex) const {
    // A record without a known equipment type gives End, for which GetItemOptionNum returns 0.
    switch (equipType) {
        case EquipmentType::Weapon: return GetWeaponRandomBasicOption(opNum, replacedOptionIndex);
        case EquipmentType::Armor: return GetArmorRandomBasicOption(opNum, replacedOptionIndex);
        case EquipmentType::Head: return GetHeadRandomBasicOption(opNum, replacedOptionIndex);
        case EquipmentType::Shoes: return GetShoesRandomBasicOption(opNum, replacedOptionIndex);
        case EquipmentType::Ring: return GetRingRandomBasicOption(opNum, replacedOptionIndex);
        case EquipmentType::Necklace: return GetNecklaceRandomBasicOption(opNum, replacedOptionIndex);
        case EquipmentType::Earring: return GetEarringRandomBasicOption(opNum, replacedOptionIndex);
        default: return Op::End;
    }
}

ItemInfo::ItemOption ItemInfo::GetWeaponRandomBasicOption(int /*opNum*/, int replacedOptionIndex) const {
    // The comparisons are cumulative, so each kind's chance is the gap to the previous bound: HP
    // has 10 points, DecreaseMP 4. The special band starts at 98, and rarities below 2 draw from a
    // span that ends there. The other equipment tables use the same scheme.
    const float R = drawReal(ThisItemRarity() < 2 ? 98.0f : 100.0f);
    if (R >= 100.0f) return Op::NormalAttack;
    if (R < 10) return Op::HP;
    if (R < 20) return Op::MP;
    if (R < 30) return Op::Critical;
    if (R < 40) return Op::ExpUp;
    if (R < 50) return Op::GoldUp;
    if (R < 60) return Op::HpStealChance;
    if (R < 70) return Op::MpStealChance;
    if (R < 80) return Op::AttackSpeed;
    if (R < 90) return Op::NormalAttack;
    if (R < 94) return Op::DecreaseMP;
    if (R < 98) return drawSp();
    // One special option per item: a second is refused, but the slot being replaced does not
    // count, so a special option can be re-drawn into another.
    if (CountSpecialOptions(replacedOptionIndex) < 1) {
        // Repeated entries are weights. FireSkUp takes 2 of 13 places and AllSkUp 1 of 13, within
        // a band of about 2 percent.
        static constexpr Op kList[] = {Op::FireSkUp, Op::FireSkUp, Op::LightningSkUp, Op::LightningSkUp,
                                       Op::IceSkUp,  Op::IceSkUp,  Op::NormalSkUp,    Op::NormalSkUp,
                                       Op::AllSkUp,  Op::CounterBuff, Op::OverCritical, Op::ChainLightning,
                                       Op::Explosion};
        return pickFrom(kList);
    }
    // Reached when the item already has a special option; a second draw gives an ordinary kind
    // instead.
    const float R2 = drawReal(100.0f);
    if (R2 < 10) return Op::HP;
    if (R2 < 20) return Op::MP;
    if (R2 < 35) return Op::Critical;
    if (R2 < 50) return drawSp();
    if (R2 < 65) return Op::AttackSpeed;
    if (R2 < 70) return Op::NormalAttack;
    if (R2 < 85) return Op::ExpUp;
    return Op::GoldUp;
}

ItemInfo::ItemOption ItemInfo::GetArmorRandomBasicOption(int /*opNum*/, int replacedOptionIndex) const {
    const float R = drawReal(ThisItemRarity() < 2 ? 98.0f : 100.0f);
    if (R >= 100.0f) return Op::MpRecovery;
    if (R < 15) return Op::HP;
    if (R < 30) return Op::MP;
    if (R < 40) return Op::HpRecovery;
    if (R < 50) return Op::MpRecovery;
    if (R < 55) return drawStealPercent();
    if (R < 65) return Op::ExpUp;
    if (R < 75) return Op::GoldUp;
    if (R < 83) return Op::MoveSpeed;
    // Defence can be drawn here although slot 0 already holds it. The drawn one gets its value
    // from GetItemOptionNum, not from the armour formula.
    if (R < 98) return Op::Defence;
    // One draw serves both tables below, since only one of them runs.
    const float R2 = drawReal(100.0f);
    if (CountSpecialOptions(replacedOptionIndex) < 1) {
        if (R2 < 20) return Op::RedCounterAttack;
        if (R2 < 40) return Op::FireArmor;
        if (R2 < 50) return Op::Resurrection;
        if (R2 < 65) return Op::DecreaseDamage;
        if (R2 < 80) return Op::DontFrozen;
        return Op::CounterBuff;
    }
    if (R2 < 15) return Op::HP;
    if (R2 < 30) return Op::MP;
    if (R2 < 40) return Op::HpRecovery;
    if (R2 < 50) return Op::MpRecovery;
    if (R2 < 55) return drawStealPercent();
    if (R2 < 65) return Op::Defence;
    if (R2 < 80) return Op::ExpUp;
    if (R2 < 95) return Op::GoldUp;
    return Op::MoveSpeed;
}

ItemInfo::ItemOption ItemInfo::GetHeadRandomBasicOption(int /*opNum*/, int replacedOptionIndex) const {
    const float R = drawReal(ThisItemRarity() < 2 ? 98.0f : 100.0f);
    if (R >= 100.0f) return Op::MpRecovery;
    if (R < 12.5f) return Op::HP;
    if (R < 25) return Op::MP;
    if (R < 35) return Op::HpRecovery;
    if (R < 45) return Op::MpRecovery;
    if (R < 50) return drawStealPercent();
    if (R < 60) return Op::MoveSpeed;
    if (R < 72.5f) return Op::ExpUp;
    if (R < 85) return Op::GoldUp;
    if (R < 87.5f) return Op::DecreaseMP;
    if (R < 90) return Op::SkillDelay;
    if (R < 92.5f) return Op::NormalAttack;
    // These 5.5 points are shared by four kinds, about 1.4 percent each.
    if (R < 98) return drawSp();
    if (CountSpecialOptions(replacedOptionIndex) < 1) {
        static constexpr Op kList[] = {Op::DontFrozen,    Op::DontFrozen,  Op::FireSkUp,   Op::FireSkUp,
                                       Op::LightningSkUp, Op::LightningSkUp, Op::IceSkUp,  Op::IceSkUp,
                                       Op::NormalSkUp,    Op::NormalSkUp,  Op::AllSkUp,    Op::CounterBuff,
                                       Op::RedCounterAttack, Op::FireArmor};
        return pickFrom(kList);
    }
    const float R2 = drawReal(100.0f);
    if (R2 < 15) return Op::HP;
    if (R2 < 30) return Op::MP;
    if (R2 < 40) return Op::HpRecovery;
    if (R2 < 50) return Op::MpRecovery;
    if (R2 < 55) return drawStealPercent();
    if (R2 < 67.5f) return Op::ExpUp;
    if (R2 < 80) return Op::GoldUp;
    if (R2 < 90) return drawSp();
    if (R2 < 95) return Op::DecreaseMP;
    return Op::SkillDelay;
}

ItemInfo::ItemOption ItemInfo::TryPickShoesSpecialOption(int /*opNum*/, int replacedOptionIndex) const {
    // End means that nothing was picked, and the caller then falls back to its ordinary table.
    if (CountSpecialOptions(replacedOptionIndex) >= 1) return Op::End;
    static constexpr Op kList[] = {Op::DontFrozen, Op::DashCooldownDown, Op::DashCountUp, Op::CounterBuff};
    return pickFrom(kList);
}

ItemInfo::ItemOption ItemInfo::GetShoesRandomBasicOption(int opNum, int replacedOptionIndex) const {
    const float R = drawReal(ThisItemRarity() < 2 ? 98.0f : 100.0f);
    if (R >= 100.0f) return Op::MoveSpeed;
    if (R < 15) return Op::HP;
    if (R < 30) return Op::MP;
    if (R < 40) return Op::HpRecovery;
    if (R < 50) return Op::MpRecovery;
    if (R < 65) return Op::ExpUp;
    if (R < 75) return Op::GoldUp;
    if (R < 98) return Op::MoveSpeed;
    if (const Op special = TryPickShoesSpecialOption(opNum, replacedOptionIndex); special != Op::End) return special;
    const float R2 = drawReal(100.0f);
    if (R2 < 15) return Op::HP;
    if (R2 < 30) return Op::MP;
    if (R2 < 40) return Op::HpRecovery;
    if (R2 < 50) return Op::MpRecovery;
    if (R2 < 60) return Op::ExpUp;
    if (R2 < 70) return Op::GoldUp;
    return Op::MoveSpeed;
}

ItemInfo::ItemOption ItemInfo::TryPickAccessorySpecialOption(int /*opNum*/, int part, int replacedOptionIndex) const {
    // Checked before any list is used, so a refused pick consumes no random number.
    if (CountSpecialOptions(replacedOptionIndex) >= 1) return Op::End;
    static constexpr Op kRing[] = {Op::FireSkUp,   Op::FireSkUp,   Op::LightningSkUp, Op::LightningSkUp,
                                   Op::IceSkUp,    Op::IceSkUp,    Op::NormalSkUp,    Op::NormalSkUp,
                                   Op::AllSkUp,    Op::OverCritical, Op::Vampire,     Op::Vampire,
                                   Op::SoulSwordUp, Op::SoulSwordUp, Op::Executioner, Op::Executioner};
    static constexpr Op kNecklace[] = {Op::FireSkUp,    Op::FireSkUp,    Op::LightningSkUp, Op::LightningSkUp,
                                       Op::IceSkUp,     Op::IceSkUp,     Op::NormalSkUp,    Op::NormalSkUp,
                                       Op::AllSkUp,     Op::OverCritical, Op::Vampire,      Op::Vampire,
                                       Op::SoulSwordUp, Op::SoulSwordUp, Op::Executioner,   Op::Executioner,
                                       Op::ChainLightning, Op::ChainLightning, Op::Explosion, Op::Explosion};
    static constexpr Op kEarring[] = {Op::FireSkUp,       Op::FireSkUp,       Op::LightningSkUp, Op::LightningSkUp,
                                      Op::IceSkUp,        Op::IceSkUp,        Op::NormalSkUp,    Op::NormalSkUp,
                                      Op::AllSkUp,        Op::Vampire,        Op::Vampire,       Op::ChainLightning,
                                      Op::ChainLightning, Op::Explosion,      Op::Explosion,     Op::DashCooldownDown,
                                      Op::DashCountUp,    Op::LuckyDrop,      Op::GoldExplosion};
    // part selects the list: 0 ring, 1 necklace, 2 earring. The list lengths differ (16, 20 and
    // 19), and so does the weight of one entry: Vampire is 2 of 16 on a ring and 2 of 19 on an
    // earring.
    switch (part) {
        case 0: return pickFrom(kRing);
        case 1: return pickFrom(kNecklace);
        case 2: return pickFrom(kEarring);
        default: return Op::End;
    }
}

namespace {

// The part of the accessory draws shared by rings, necklaces and earrings after the first-option
// rule: the bleeding pre-roll, the main draw and the special band with its fallback.
Op accessoryDraw(const ItemInfo& it, int opNum, int part, int replacedOptionIndex) {
    // Slots after the first have a 10 percent chance of bleeding before the main draw. For slot 0
    // the test stops at opNum, so no random number is used.
    if (opNum >= 1 && drawReal(100.0f) < 10) return Op::BleedingChance;
    const float R = drawReal(it.ThisItemRarity() < 2 ? 98.0f : 100.0f);
    if (part == 0 && R >= 100.0f) return Op::MoveSpeed;
    // All 18 kinds from Attack to DecreaseMP are equally likely here, unlike in the weighted
    // tables of the other equipment.
    if (R < 98) return drawBasic2to19();
    if (const Op special = it.TryPickAccessorySpecialOption(opNum, part, replacedOptionIndex); special != Op::End)
        return special;
    const int roll = rt::Random::range(0, 100);
    // The roll runs from 0 to 99, so an Sp kind comes up in 5 percent of cases on earrings and in
    // 10 percent on the others.
    const int spAbove = part == 2 ? 94 : 89;
    return roll > spAbove ? drawSp() : drawBasic2to19();
}

// The first option of a necklace (threshold 95) or earring (99) of an item without a special one.
Op firstAccessoryOption(const ItemInfo& it, int base, float threshold) {
    const float R2 = drawReal(100.0f);
    // The offset from the base id fixes the element. Necklace 313502 gives offset 2: IceSp for 95
    // percent of draws and IceSkUp for the rest. Ids outside the listed offsets, including those
    // below the base, get a plain basic option.
    const int n = it.id() - base;
    const bool high = R2 >= threshold;
    switch (n) {
        case 0: return high ? Op::FireSkUp : Op::FireSp;
        case 1: return high ? Op::LightningSkUp : Op::LightningSp;
        case 2: return high ? Op::IceSkUp : Op::IceSp;
        case 3: return high ? Op::NormalSkUp : Op::NormalSp;
        case 4:
        case 6:
        case 7:
        case 8:
        // The upper bound is exclusive, so this yields 1000 to 1004, FireSkUp to AllSkUp.
        case 9: return high ? static_cast<Op>(rt::Random::range(1000, 1005)) : drawSp();
        default: return drawBasic2to19();
    }
}

}  // namespace

ItemInfo::ItemOption ItemInfo::GetRingRandomBasicOption(int opNum, int replacedOptionIndex) const {
    return accessoryDraw(*this, opNum, 0, replacedOptionIndex);
}

ItemInfo::ItemOption ItemInfo::GetNecklaceRandomBasicOption(int opNum, int replacedOptionIndex) const {
    // The id-based first option applies while no other slot holds a special one. When slot 0 is
    // re-drawn beside a special option, the general draw is used, which then cannot add a second.
    if (opNum == 0 && CountSpecialOptions(replacedOptionIndex) < 1) return firstAccessoryOption(*this, 313500, 95.0f);
    return accessoryDraw(*this, opNum, 1, replacedOptionIndex);
}

ItemInfo::ItemOption ItemInfo::GetEarringRandomBasicOption(int opNum, int replacedOptionIndex) const {
    if (opNum == 0 && CountSpecialOptions(replacedOptionIndex) < 1) return firstAccessoryOption(*this, 323500, 99.0f);
    return accessoryDraw(*this, opNum, 2, replacedOptionIndex);
}

// --- Ranges shown by the item screens ---

Vector2Long ItemInfo::GetOptionMinAndMax(int opNum) const {
    // An index without an option, a record that is not equipment and a weapon's skill slot all
    // have no range and give {0, 0}.
    if (opNum < 0 || opNum >= itemOptionNum || !IsEquipment()) return {0, 0};
    if (IsWeapon() && opNum == 0) return {0, 0};
    const int r = ThisItemRarity();
    const int L = itemLevel;
    // Main options were computed without the rarity, so it is taken off for them, while drawn
    // options use the stored level unchanged.
    const int mainLevel = L - r;
    if (IsWeapon() && opNum == 1)
        return {GetItemOptionNumWeaponAttack(mainLevel, r, 0), GetItemOptionNumWeaponAttack(mainLevel, r, 5)};
    if (opNum == 0 && equipType == EquipmentType::Armor)
        return {GetItemOptionNumArmorDefence(mainLevel, r, 0), GetItemOptionNumArmorDefence(mainLevel, r, 5)};
    if (opNum == 0 && (equipType == EquipmentType::Head || equipType == EquipmentType::Shoes))
        return {GetItemOptionNumHeadAndShoesDefence(mainLevel, r, 0),
                GetItemOptionNumHeadAndShoesDefence(mainLevel, r, 5)};
    const Op op = GetItemOption(opNum);
    // This index must agree with first in SettingItem; otherwise the range would leave out or
    // wrongly add the first-slot bonus.
    const bool sub = opNum != GetInspectableOptionStartIndex();
    // Grade 0 gives the lower end and grade 5 the upper. Critical at stored level 100 in a later
    // weapon slot gives 5.85 and 7.5, so the range is 5 to 7. Kinds that ignore the grade have
    // equal ends.
    return {GetItemOptionNum(op, L, 0, sub, false), GetItemOptionNum(op, L, 5, sub, false)};
}

}  // namespace game
