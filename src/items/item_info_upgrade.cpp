// Changes to equipment after creation: the blacksmith's upgrade and its preview, the grade
// reroll, the option jewels, the rarity jewel, and the repair and migration of loaded records.
#include <algorithm>

#include "dungeon/stage_manager.h"
#include "items/item_info.h"
#include "platform/core/log.h"
#include "platform/data/random.h"

namespace game {

using Op = ItemInfo::ItemOption;

namespace {

// Number of levels above the player's mark that an upgrade may reach, by difficulty: 0 gives 3, 1
// gives 5, 2 to 10 give 10, and anything else, negatives included, gives 3.
int upgradeMargin(int d) {
    if (d == 0) return 3;
    if (d == 1) return 5;
    if (d >= 2 && d <= 10) return 10;
    return 3;
}

// The grade reroll: 23.5 % Lowest, 20 % each Low, Mid and High, 1.5 % Legend, 15 % Highest.
int rerollGrade() { return ItemInfo::GradeFromRerollDraw(rt::Random::range(0, 1000)); }

// The stored value of these kinds is replaced from level and grade in ForceSetVersionAbilitys even
// when the record's version is current.
bool recomputedEveryLoad(Op kind) {
    return kind == Op::GoldExplosion || kind == Op::DashCooldownDown || kind == Op::DashCountUp ||
           kind == Op::LuckyDrop;
}

// A plus option's new grade and kind (grade first).
std::pair<int, Op> drawPlusOption(const ItemInfo& it) {
    // Integer draws exclude the upper bound, so the kind below falls between 2 and 23. Existing
    // plus options are not looked at, so the same kind can occur twice.
    const int grade = rt::Random::range(0, ItemInfo::gradeTypeNum);
    const auto e = it.equipType;
    const bool accessory = e == ItemInfo::EquipmentType::Ring || e == ItemInfo::EquipmentType::Necklace ||
                           e == ItemInfo::EquipmentType::Earring;
    // About one accessory draw in ten gives BleedingChance. The equipment test comes first, so
    // other pieces do not consume the extra random number.
    if (accessory && rt::Random::range(0.0f, 100.0f) < 10) return {grade, Op::BleedingChance};
    return {grade, static_cast<Op>(rt::Random::range(2, 24))};
}

}  // namespace

// --- Shared steps ---

int ItemInfo::ForceOptionCount() const {
    // Option count for equipment stored without one. It follows the rarity of the id, and a weapon
    // gets one more because its slot 0 holds the skill. A rarity 2 weapon with a rarity step has 4
    // + 1 = 5.
    int n;
    switch (ItemRarity(id())) {
        case 1: n = 2; break;
        case 2: n = rarityUp == 1 ? 4 : 3; break;
        case 3: n = 4; break;
        default: n = 1; break;
    }
    return IsWeapon() ? n + 1 : n;
}

// Lengthens the parallel lists to itemOptionNum and keeps the entries already there. New grades,
// locks and values start at 0, so callers have to recompute values afterwards. An absent
// equipmentOptionValues stays absent, because that absence is what tells ForceSetAbilitys to
// rebuild.
void ItemInfo::PadBasicArrays() {
    // The lower bound of 0 keeps a negative count from becoming a huge size in the cast.
    const auto n = static_cast<std::size_t>(std::max(0, itemOptionNum));
    if (!itemOptions) itemOptions.emplace();
    if (!itemOptionGrades) itemOptionGrades.emplace();
    if (!gradeLocks) gradeLocks.emplace();
    const std::size_t had = itemOptions->size();
    if (had < n) {
        rt::Log::warning("[Item] record " + std::to_string(id()) + " holds " + std::to_string(had) + " of " +
                         std::to_string(n) + " options; the missing ones are rebuilt");
        itemOptions->resize(n, Op::Number);
        for (std::size_t i = had; i < n; ++i) {
            Op kind;
            // Some slots have a fixed kind: Skill then Attack on a weapon, Defence first on armor,
            // head and shoes. The rest are drawn. A weapon holding 1 of 4 options gets Attack in
            // slot 1 and random kinds in slots 2 and 3.
            if (IsWeapon() && i == 0) kind = Op::Skill;
            else if (IsWeapon() && i == 1) kind = Op::Attack;
            else if (i == 0 && (equipType == EquipmentType::Armor || equipType == EquipmentType::Head ||
                                equipType == EquipmentType::Shoes))
                kind = Op::Defence;
            else kind = GetRandomBasicOption(static_cast<int>(i), -1);
            (*itemOptions)[i] = kind;
        }
    }
    if (itemOptionGrades->size() < n) itemOptionGrades->resize(n, 0);
    if (gradeLocks->size() < n) gradeLocks->resize(n, 0);
    if (equipmentOptionValues && equipmentOptionValues->size() < n) equipmentOptionValues->resize(n, 0);
}

// The formulas take level, rarity, grade, while this method takes grade, level, rarity; all are
// integers, so a swapped argument would compile unnoticed. Equipment without a main option gives
// 0.
std::int64_t ItemInfo::MainOptionValue(int grade, int level, int rarity) const {
    switch (equipType) {
        case EquipmentType::Weapon: return GetItemOptionNumWeaponAttack(level, rarity, grade);
        case EquipmentType::Armor: return GetItemOptionNumArmorDefence(level, rarity, grade);
        case EquipmentType::Head:
        case EquipmentType::Shoes: return GetItemOptionNumHeadAndShoesDefence(level, rarity, grade);
        default: return 0;
    }
}

// The main option sits in slot 1 on a weapon and in slot 0 on armor, head and shoes. It is
// computed from level and rarity separately, unlike RecomputeOption, which passes the raw
// itemLevel. If the slot is missing or holds another kind, the value is left as it was.
void ItemInfo::RecomputeMainOption() {
    if (!equipmentOptionValues || !itemOptions || !itemOptionGrades) return;
    const int main = IsWeapon() ? 1 : 0;
    const Op mainKind = IsWeapon() ? Op::Attack : Op::Defence;
    const bool hasMain = IsWeapon() || equipType == EquipmentType::Armor || equipType == EquipmentType::Head ||
                         equipType == EquipmentType::Shoes;
    if (!hasMain || main >= itemOptionNum) return;
    const auto m = static_cast<std::size_t>(main);
    if (m >= itemOptions->size() || m >= itemOptionGrades->size() || m >= equipmentOptionValues->size()) return;
    if ((*itemOptions)[m] != mainKind) return;
    (*equipmentOptionValues)[m] = MainOptionValue((*itemOptionGrades)[m], GetItemLevel(), ThisItemRarity());
}

// Derives the value from the slot's current kind and grade, so both must be written before the
// call. An index out of range or a missing list makes it do nothing.
void ItemInfo::RecomputeOption(int i) {
    if (i < 0 || i >= itemOptionNum || !equipmentOptionValues || !itemOptions || !itemOptionGrades) return;
    const auto k = static_cast<std::size_t>(i);
    if (k >= itemOptions->size() || k >= itemOptionGrades->size() || k >= equipmentOptionValues->size()) return;
    // The first inspectable slot is computed as a main entry and the others as sub options.
    const bool sub = i != GetInspectableOptionStartIndex();
    (*equipmentOptionValues)[k] = GetItemOptionNum((*itemOptions)[k], itemLevel, (*itemOptionGrades)[k], sub, false);
}

// Stops at the first index that one of the three lists lacks; values before it have already been
// refreshed.
void ItemInfo::RecomputePlusOptions() {
    if (!plusOptions || !plusOptionValues || !plusOptionGrades) return;
    for (int j = 0; j < plusOptionNum; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (k >= plusOptions->size() || k >= plusOptionValues->size() || k >= plusOptionGrades->size()) return;
        (*plusOptionValues)[k] = GetItemOptionNum((*plusOptions)[k], itemLevel, (*plusOptionGrades)[k], true, true);
    }
}

void ItemInfo::ApplyLevelStep() {
    // The level is raised first because the recomputations below read it. No limit is tested here;
    // UpgradeThisItem does that before calling.
    itemLevel += 1;
    RecomputeMainOption();
    for (int i = GetInspectableOptionStartIndex(); i < itemOptionNum; ++i) RecomputeOption(i);
    RecomputePlusOptions();
    costGold = GetSettingCostGold(id());
    costZirl = GetSettingCostZirl(id());
}

namespace {
// Equipment about to change: a sound shape, and its values (rebuilt when it has none).
void prepareEquipment(ItemInfo& it) {
    // The order matters: RepairShape turns an empty value list into an absent one when there are
    // options, and only an absent list is rebuilt. Callers test IsEquipment() beforehand and may
    // dereference the value list afterwards.
    it.RepairShape();
    if (!it.equipmentOptionValues) it.ForceSetAbilitys();
}
}  // namespace

// --- Upgrade ---

std::optional<ItemInfo> ItemInfo::GetUpgradeThisItemInfo() const {
    if (!IsEquipment()) return std::nullopt;
    // All work happens on a copy, so even the shape repair does not touch this record. The upgrade
    // conditions are not tested, so a preview is returned also where UpgradeThisItem would refuse.
    ItemInfo preview = *this;
    prepareEquipment(preview);
    preview.ApplyLevelStep();
    preview.isLock = false;
    preview.versionNum = 0;
    return preview;
}

// Raises the piece by one level if lv is its current level and the player's progress allows it.
// When it returns false the level is unchanged, but repairs made by prepareEquipment remain.
bool ItemInfo::UpgradeThisItem(int lv) {
    if (!IsEquipment()) return false;
    prepareEquipment(*this);
    // The clamp bounds a stored mark before it is used in sums, so H + 2 cannot overflow.
    const int H = std::clamp(ReadHighLevel(), 0, 1000000);
    const StageManager::Tower pos = StageManager::GetTowerTypeWithItemLevel(H + 2);
    int d = pos.difficult;
    if (pos.type == 12 && StageManager::towerAccumFloor[12] + StageManager::towerMaxFloor[12] +
                                  d * (StageManager::towerDifficultMax + 5) <
                              H + 2)
        d = std::min(d + 1, StageManager::DifficultLvMax - 1);
    // Rarity 2 and 3 get 6 more levels. With d = 2 and rarity 3 the margin is 10 + 6 = 16, so a
    // mark of 40 admits levels below 56.
    int m = upgradeMargin(d);
    const int r = ThisItemRarity();
    if (r == 2 || r == 3) m += 6;

    // The caller names the level it wants to raise, so a request made with an outdated level
    // changes nothing.
    if (lv != GetItemLevel()) return false;
    // Written as a refusal. Read the other way round, the upgrade is allowed when d is 3 or more
    // and lv is below maxLevel, when d is below 3 and lv is below H + m, or when lv runs from 200
    // to just below maxLevel. With d = 1, rarity 1 and H = 40, m is 5: level 44 passes and 45 is
    // refused.
    if ((lv >= maxLevel || d < 3) && (lv >= H + m || d >= 3) && (lv < 200 || lv >= maxLevel)) return false;
    ApplyLevelStep();
    return true;
}

// --- Grade reroll ---

bool ItemInfo::ChangeGradeAndOptions() {
    if (!IsEquipment()) return false;
    prepareEquipment(*this);
    // The loop reads a lock for each option, while RepairShape only shortens that list, so the
    // locks are handled before the first access.
    RepairGradeLocks();
    const int first = GetInspectableOptionStartIndex();
    const int main = IsWeapon() ? 1 : 0;
    const bool hasMain = IsWeapon() || equipType == EquipmentType::Armor || equipType == EquipmentType::Head ||
                         equipType == EquipmentType::Shoes;
    for (int i = 0; i < itemOptionNum; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A locked slot keeps both grade and value and consumes no random number.
        if ((*gradeLocks)[k] == 1) continue;
        (*itemOptionGrades)[k] = rerollGrade();
        if (IsWeapon() && i == 0) continue;  // the skill keeps its value
        // The main option has its own formula. The continue keeps RecomputeOption from overwriting
        // the result with the general one.
        if (hasMain && i == main) {
            const Op mainKind = IsWeapon() ? Op::Attack : Op::Defence;
            if ((*itemOptions)[k] == mainKind)
                (*equipmentOptionValues)[k] = MainOptionValue((*itemOptionGrades)[k], GetItemLevel(), ThisItemRarity());
            continue;
        }
        if (i >= first) RecomputeOption(i);
    }
    return true;
}

// Expects a draw from 0 to 999. The order is not ascending at the end: 835 to 849 give grade 5,
// the rarest with 15 chances in 1000, and 850 to 999 give grade 4.
int ItemInfo::GradeFromRerollDraw(int draw) {
    if (draw < 235) return 0;
    if (draw < 435) return 1;
    if (draw < 635) return 2;
    if (draw < 835) return 3;
    if (draw < 850) return 5;
    return 4;
}

// --- Option jewels ---

int ItemInfo::SetPlusOptionOne() {
    if (!IsEquipment()) return 0;
    // The repair trims the plus lists to plusOptionNum, and to empty if one of them is missing.
    // The push_back calls below therefore land at the same index in all three.
    RepairShape();
    if (plusOptionNum >= maxPlusOptionNum || ThisItemRarity() <= 1) return 0;
    if (!plusOptions) plusOptions.emplace();
    if (!plusOptionValues) plusOptionValues.emplace();
    if (!plusOptionGrades) plusOptionGrades.emplace();
    const auto [grade, kind] = drawPlusOption(*this);
    plusOptions->push_back(kind);
    plusOptionGrades->push_back(grade);
    plusOptionValues->push_back(GetItemOptionNum(kind, itemLevel, grade, true, true));
    const int old = plusOptionNum;
    plusOptionNum = old + 1;
    // The result is a position in the basic options followed by the plus options: with 4 basic and
    // 1 earlier plus option, the new one is at 5. A refusal returns 0.
    return itemOptionNum + old;
}

int ItemInfo::ChangePlusOptionOne() {
    if (!IsEquipment()) return 0;
    RepairShape();
    // The count test also keeps the draw below from getting an empty range.
    if (plusOptionNum < 1 || ThisItemRarity() <= 1) return 0;
    // After RepairShape a count of at least 1 means all three lists hold that many entries, so the
    // index needs no further check.
    const int j = rt::Random::range(0, plusOptionNum);
    const auto k = static_cast<std::size_t>(j);
    const auto [grade, kind] = drawPlusOption(*this);
    (*plusOptions)[k] = kind;
    (*plusOptionGrades)[k] = grade;
    (*plusOptionValues)[k] = GetItemOptionNum(kind, itemLevel, grade, true, true);
    return itemOptionNum + j;
}

// Redraws kind and grade of one random basic option and returns its slot. A refusal is -1 here,
// not the 0 used by the plus option methods.
int ItemInfo::ChangeBasicOptionOne() {
    if (!IsEquipment()) return -1;
    prepareEquipment(*this);
    const auto e = static_cast<std::int32_t>(equipType);
    if (itemOptionNum < 1 || ThisItemRarity() <= 1 || e < 1 || e > 7) return -1;
    const int first = GetInspectableOptionStartIndex();
    // Slots before the first inspectable one are never picked, and this test ensures that the
    // range for the draw is not empty.
    if (first >= itemOptionNum) return -1;
    const int i = rt::Random::range(first, itemOptionNum);
    const auto k = static_cast<std::size_t>(i);
    const Op kind = GetRandomBasicOption(itemOptionNum, i);
    (*itemOptions)[k] = kind;
    (*itemOptionGrades)[k] = rt::Random::range(0, gradeTypeNum);
    // Has to follow both writes above, since the value is computed from the new kind and grade.
    RecomputeOption(i);
    return i;
}

// --- Rarity jewel ---

int ItemInfo::UpgradeItemRarity(int nowRarity, int opNum, int plusNum) {
    if (!IsEquipment()) return -1;
    prepareEquipment(*this);
    // The caller passes the rarity and counts it last saw; if the piece has changed since, nothing
    // is raised. The rarityUp test allows the step once per piece.
    if (nowRarity != ThisItemRarity() || opNum != itemOptionNum || plusNum != plusOptionNum || rarityUp != 0)
        return -1;
    // Only unique pieces rise to legend strength; any other rarity would leave the tables.
    if (ItemRarity(id()) != 2) return -1;
    rarityUp = 1;
    // Balances the rarity step, so the level itself stays the same. At level 50 with rarity 2,
    // itemLevel goes from 52 to 53, and 53 - 2 - 1 is still 50.
    itemLevel += 1;
    const int old = itemOptionNum;
    // The larger of the two counts is used, so a piece that already has more options than its
    // rarity calls for loses none.
    const int count = std::max(old, OptionCountForRarity(ThisItemRarity()));
    const auto n = static_cast<std::size_t>(count);
    itemOptions->resize(n, Op::Number);
    itemOptionGrades->resize(n, 0);
    equipmentOptionValues->resize(n, 0);
    RepairGradeLocks();
    gradeLocks->resize(n, 0);
    // Raised before the recomputation, which skips a main slot at or beyond itemOptionNum.
    itemOptionNum = count;
    RecomputeMainOption();
    // Only added slots get a drawn kind and grade; the existing ones keep theirs.
    for (int i = old; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Op kind = GetRandomBasicOption(i, -1);
        (*itemOptions)[k] = kind;
        (*itemOptionGrades)[k] = RollNewGrade(kind);
        (*equipmentOptionValues)[k] = GetItemOptionNum(kind, itemLevel, (*itemOptionGrades)[k], true, false);
    }
    // The prices follow the new rarity at once.
    ForceSetCost();
    // On success this is the new number of basic options, not a slot index.
    return count;
}

// --- Repair and migration of loaded records ---

void ItemInfo::ForceSetAbilitys() {
    // Present values mean there is nothing to rebuild, so calling this again has no effect. A
    // rebuild does not restore the old grades: it sets 4 on the main and inspectable options and 2
    // on a weapon's skill.
    if (equipmentOptionValues) return;
    if (!IsEquipment()) {
        if (itemOptionNum == 0) itemOptionNum = 1;
        return;
    }
    if (itemOptionNum == 0) itemOptionNum = ForceOptionCount();
    PadBasicArrays();
    const auto n = static_cast<std::size_t>(itemOptionNum);
    equipmentOptionValues = std::vector<std::int64_t>(n, 0);
    // These references need all three lists to exist: PadBasicArrays creates the first two and the
    // assignment above the third.
    auto& ops = *itemOptions;
    auto& grades = *itemOptionGrades;
    auto& vals = *equipmentOptionValues;
    const int r = ThisItemRarity();
    const int L = GetItemLevel();
    switch (equipType) {
        case EquipmentType::Head:
        case EquipmentType::Shoes:
        case EquipmentType::Armor:
            itemOptionValues.reset();
            if (n >= 1 && ops[0] == Op::Defence) {
                grades[0] = 4;
                vals[0] = MainOptionValue(4, L, r);
            }
            break;
        case EquipmentType::Weapon: {
            std::int32_t skill = 0;
            // A stored skill is kept and the list is cut down to that one entry; the fixed skill
            // is used only when none was saved.
            if (itemOptionValues && !itemOptionValues->empty()) {
                skill = (*itemOptionValues)[0];
            } else {
                skill = GetFixedBaseWeaponSkill(id());
                rt::Log::warning("[Item] weapon " + std::to_string(id()) + " had no skill; it gets " +
                                 GetFixedBaseWeaponSkillName(id()));
            }
            itemOptionValues = std::vector<std::int32_t>{skill};
            if (n >= 1) grades[0] = 2;
            if (n >= 2 && ops[1] == Op::Attack) {
                grades[1] = 4;
                vals[1] = MainOptionValue(4, L, r);
            }
            break;
        }
        default: itemOptionValues.reset(); break;
    }
    for (int i = GetInspectableOptionStartIndex(); i < itemOptionNum; ++i) {
        grades[static_cast<std::size_t>(i)] = 4;
        RecomputeOption(i);
    }
}

// Works in two parts: a refresh of certain values on each call, then a migration that runs only
// when versionNum differs from nowVersionNum.
void ItemInfo::ForceSetVersionAbilitys() {
    // Equipment that arrives here without values (a storage page runs only the last two load
    // steps) gets them rebuilt first, instead of reading as zero for good.
    if (IsEquipment() && !equipmentOptionValues) ForceSetAbilitys();

    const int first = GetInspectableOptionStartIndex();
    if (IsEquipment() && equipmentOptionValues && itemOptions && itemOptionNum > 0) {
        for (int i = 0; i < itemOptionNum; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (k >= equipmentOptionValues->size() || k >= itemOptions->size()) break;
            const Op kind = (*itemOptions)[k];
            (*equipmentOptionValues)[k] = CapAbsorptionChanceOption(kind, (*equipmentOptionValues)[k]);
            // The cap above applies to all kinds, and for these few the result is then replaced. A
            // missing grade counts as 0.
            if (recomputedEveryLoad(kind)) {
                const int grade = itemOptionGrades && k < itemOptionGrades->size() ? (*itemOptionGrades)[k] : 0;
                (*equipmentOptionValues)[k] = GetItemOptionNum(kind, itemLevel, grade, i != first, false);
            }
        }
    }
    // Once migrated, a record stops here on later loads, so options are not redrawn a second time.
    if (versionNum == nowVersionNum) return;

    if (itemOptionNum == 0) {
        if (!IsEquipment()) {
            itemOptionNum = 1;
            versionNum = nowVersionNum;
            return;
        }
        // Equipment without options is rebuilt like a record saved without values.
        equipmentOptionValues.reset();
        // This depends on the reset just before it, because ForceSetAbilitys returns at once when
        // a value list is present.
        ForceSetAbilitys();
    } else if (!IsEquipment()) {
        versionNum = nowVersionNum;
        return;
    }

    if (equipmentOptionValues) {
        PadBasicArrays();
        RecomputeMainOption();
        int specials = 0;
        for (int i = first; i < itemOptionNum; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Records of version 9 or lower keep their first special option, and each further one
            // is replaced by a drawn kind and grade. With special kinds in slots 2, 3 and 4, slot
            // 2 stays while 3 and 4 change. The counter moves only for special kinds, as the
            // conditions are evaluated in order.
            if (versionNum <= 9 && IsSpecialOption((*itemOptions)[k]) && ++specials >= 2) {
                const Op kind = GetRandomBasicOption(i, -1);
                (*itemOptions)[k] = kind;
                (*itemOptionGrades)[k] = RollNewGrade(kind);
            }
            // Runs for replaced and kept options alike, so each value matches its slot's current
            // kind and grade.
            RecomputeOption(i);
        }
        RecomputePlusOptions();
    }
    // Set last, since the version test in the loop needs the old number.
    versionNum = nowVersionNum;
}

// Missing values are rebuilt first, so the version step finds a complete list to refresh and
// migrate.
void ItemInfo::NormaliseLoaded() {
    ForceSetAbilitys();
    ForceSetCost();
    ForceSetVersionAbilitys();
}

}  // namespace game
