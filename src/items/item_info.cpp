// Reads of the item record: kind, options, grades and locks, stack counts and unit prices.
#include "items/item_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hud/localization_manager.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "player/lifesteal_recovery_curve.h"

namespace game {

namespace {

// Tells whether index n can be read: the list must exist and be long enough. The option counts and
// the lists are separate fields, so a count alone does not prove that an entry is there.
template <class T>
bool has(const std::optional<std::vector<T>>& a, int n) {
    return n >= 0 && a && static_cast<std::size_t>(n) < a->size();
}

template <class T>
T at(const std::optional<std::vector<T>>& a, int n, T fallback) {
    return has(a, n) ? (*a)[static_cast<std::size_t>(n)] : fallback;
}

// Multiplies without wrapping: a product too large for 64 bits becomes the nearest limit, so a
// huge price stays huge instead of turning negative. Overflow needs two nonzero factors, so their
// signs alone give the sign of the limit.
std::int64_t saturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min()
                                    : std::numeric_limits<std::int64_t>::max();
    }
    return r;
}

bool isStealPercent(ItemInfo::ItemOption op) {
    return op == ItemInfo::ItemOption::HpStealPercent || op == ItemInfo::ItemOption::MpStealPercent;
}

}  // namespace

// --- Identity and kind ---

void ItemInfo::ItemGetOkInitSetting() {
    // Brings the record back to an empty item. The counts go to 0 together with the lists, since
    // the loops run to the counts. equipType is not touched here; SetItemEquipmentType derives it
    // from itemType.
    item = Item::None;
    itemType = ItemType::Unknown;
    itemLevel = 0;
    itemOptionNum = 0;
    plusOptionNum = 0;
    itemOptions.reset();
    itemOptionValues.reset();
    equipmentOptionValues.reset();
    itemOptionGrades.reset();
    gradeLocks.reset();
    plusOptions.reset();
    plusOptionValues.reset();
    plusOptionGrades.reset();
    costGold = 0;
    costZirl = 0;
    isLock = false;
    rarityUp = 0;
}

void ItemInfo::SettingThisItemType() {
    // An empty or undefined item keeps the itemType it had.
    if (item != Item::None && IsDefinedItem(id())) itemType = GetItemType(id());
}

// Uses itemType, so SettingThisItemType has to run first when the item has changed.
void ItemInfo::SetItemEquipmentType() {
    equipType = itemType == ItemType::Equipment ? GetItemEquipmentType(id()) : EquipmentType::None;
}

int ItemInfo::ReadHighLevel() { return rt::SecurePrefs::getInt("HighLevel", 0); }

// --- Options ---

ItemInfo::ItemOption ItemInfo::GetItemOption(int n) const {
    // One index runs over both lists, basic options first. With 3 basic and 2 plus options, n = 4
    // is plus option 1, and n = 5 gives End.
    if (n < 0) return ItemOption::End;
    if (n < itemOptionNum) return at(itemOptions, n, ItemOption::End);
    return GetPlusOption(n - itemOptionNum);
}

ItemInfo::ItemOption ItemInfo::GetPlusOption(int n) const {
    if (n < 0 || n >= plusOptionNum) return ItemOption::End;
    return at(plusOptions, n, ItemOption::End);
}

// Picks the list that holds the value: itemOptionValues for anything but equipment and for a
// weapon's option 0, equipmentOptionValues for the rest of the equipment's options. The other
// readers of basic values go through here, so the choice and the cap stay the same everywhere. A
// missing entry reads as 0.
std::int64_t ItemInfo::BasicValueAt(int n) const {
    if (n < 0 || n >= itemOptionNum) return 0;
    if (!IsEquipment()) return at(itemOptionValues, n, 0);
    if (IsWeapon() && n == 0) return at(itemOptionValues, 0, 0);
    if (!has(equipmentOptionValues, n)) return 0;
    return CapAbsorptionChanceOption(at(itemOptions, n, ItemOption::End), (*equipmentOptionValues)[n]);
}

std::int64_t ItemInfo::GetItemOptionValue(int n) const { return BasicValueAt(n); }

// Gives the value of the first basic option of this kind; a repeated kind is not added up, and
// plus options are not searched. GetAmountItemOptionValue is the one that sums both lists.
std::int64_t ItemInfo::GetItemOptionValue(ItemOption op) const {
    for (int i = 0; i < itemOptionNum; ++i) {
        if (has(itemOptions, i) && (*itemOptions)[i] == op) return BasicValueAt(i);
    }
    return 0;
}

std::int64_t ItemInfo::GetAmountItemOptionValue(ItemOption op) const {
    std::int64_t sum = 0;
    for (int i = 0; i < itemOptionNum; ++i) {
        if (has(itemOptions, i) && (*itemOptions)[i] == op) sum += BasicValueAt(i);
    }
    for (int j = 0; j < plusOptionNum; ++j) {
        if (GetPlusOption(j) == op) sum += GetPlusOptionValue(j);
    }
    return sum;
}

std::int64_t ItemInfo::GetPlusOptionValue(int n) const {
    if (n < 0 || n >= plusOptionNum) return 0;
    return at(plusOptionValues, n, std::int64_t{0});
}

std::int64_t ItemInfo::GetPlusOptionValue(ItemOption op) const {
    for (int j = 0; j < plusOptionNum; ++j) {
        if (GetPlusOption(j) == op) return GetPlusOptionValue(j);
    }
    return 0;
}

// Limits the two steal chances to 4 on weapons and rings: a stored 7 reads as 4 on a ring but
// stays 7 on armor. Only the value read is limited; the stored one is unchanged.
std::int64_t ItemInfo::CapAbsorptionChanceOption(ItemOption op, std::int64_t value) const {
    const bool capped = equipType == EquipmentType::Weapon || equipType == EquipmentType::Ring;
    if (capped && (op == ItemOption::HpStealChance || op == ItemOption::MpStealChance)) return std::min<std::int64_t>(value, 4);
    return value;
}

// True for the first place a kind appears, over basic and plus options together. With kinds A, B,
// A the answers are true, true, false, so a caller that shows the summed amount can list each kind
// once.
bool ItemInfo::FirstOptionCheck(int n) const {
    if (n < 0 || n >= itemOptionNum + plusOptionNum) return false;
    const ItemOption kind = GetItemOption(n);
    for (int i = 0; i < n; ++i) {
        if (GetItemOption(i) == kind) return false;
    }
    return true;
}

namespace {
// Converts each option through the curve and then adds the percentages. Adding the raw values
// first could give another result, because the curve need not be linear.
float stealPercent(const ItemInfo& it, ItemInfo::ItemOption op) {
    float sum = 0.0f;
    for (int i = 0; i < it.itemOptionNum; ++i) {
        if (it.GetItemOption(i) == op) sum += LifestealRecoveryCurve::ItemPercent(it.GetItemOptionValue(i));
    }
    for (int j = 0; j < it.plusOptionNum; ++j) {
        if (it.GetPlusOption(j) == op) sum += LifestealRecoveryCurve::ItemPercent(it.GetPlusOptionValue(j));
    }
    return sum;
}
}  // namespace

float ItemInfo::GetHpStealRecoveryPercent() const { return stealPercent(*this, ItemOption::HpStealPercent); }
float ItemInfo::GetMpStealRecoveryPercent() const { return stealPercent(*this, ItemOption::MpStealPercent); }

// Steal percentages are compared in half-percent steps so that they fit an integer: 3.5 becomes 7.
// In the default rounding mode ties go to the even number, so 1.25 becomes 2.5 and then 2. Other
// options use their plain sum.
std::int64_t ItemInfo::GetOptionComparisonValue(ItemOption op) const {
    if (op == ItemOption::HpStealPercent)
        return static_cast<std::int64_t>(std::nearbyint(2.0 * static_cast<double>(GetHpStealRecoveryPercent())));
    if (op == ItemOption::MpStealPercent)
        return static_cast<std::int64_t>(std::nearbyint(2.0 * static_cast<double>(GetMpStealRecoveryPercent())));
    return GetAmountItemOptionValue(op);
}

// Undoes the doubling of GetOptionComparisonValue: 7 is shown as "3.5" and 4 as "2". The two must
// change together.
std::string ItemInfo::GetOptionComparisonText(std::int64_t value, ItemOption op) {
    if (isStealPercent(op)) return rt::Format::number(static_cast<double>(value) * 0.5, "0.#");
    return std::to_string(value);
}

bool ItemInfo::IsSpecialOption(ItemOption op) {
    const auto v = static_cast<std::int32_t>(op);
    return v >= specialOptionStart && v <= specialOptionEnd;
}

// Counts special options in both lists but leaves out one basic option by its index; a negative
// index leaves out none. Plus options are always counted.
int ItemInfo::CountSpecialOptions(int ignoredBasicOption) const {
    int count = 0;
    for (int i = 0; i < itemOptionNum; ++i) {
        if (i != ignoredBasicOption && has(itemOptions, i) && IsSpecialOption((*itemOptions)[i])) ++count;
    }
    for (int j = 0; j < plusOptionNum; ++j) {
        if (has(plusOptions, j) && IsSpecialOption((*plusOptions)[j])) ++count;
    }
    return count;
}

// The result is the combined index that GetItemOption takes, so a value of itemOptionNum or more
// means a plus option.
int ItemInfo::CheckSpecialOption() const {
    for (int n = 0; n < itemOptionNum + plusOptionNum; ++n) {
        if (IsSpecialOption(GetItemOption(n))) return n;
    }
    return -1;
}

bool ItemInfo::HasOptionDetail(ItemOption op) {
    const auto v = static_cast<std::int32_t>(op);
    // 1102 is the single gap between the two ranges.
    return (v >= 1000 && v <= 1101) || (v >= 1103 && v <= 1403);
}

std::string ItemInfo::GetOptionDetailString(ItemOption op) {
    return LocalizationManager::GetLocalizedString("Informations", GetItemOptionEnumName(op) + "_Desc");
}

// Where the listing of options starts: a weapon skips its first two, the three armor pieces skip
// one, and the others show all.
int ItemInfo::GetInspectableOptionStartIndex() const {
    switch (equipType) {
        case EquipmentType::Weapon: return 2;
        case EquipmentType::Armor:
        case EquipmentType::Head:
        case EquipmentType::Shoes: return 1;
        default: return 0;
    }
}

// --- Grades and grade locks ---

int ItemInfo::GetGrade(int n) const {
    if (n < 0 || n >= itemOptionNum) return -1;
    // -1 stands for no grade, both for a bad index and for a grade list that is missing or too
    // short.
    return at(itemOptionGrades, n, -1);
}

std::string ItemInfo::GetGradeString(int n) const {
    if (n < 0 || n >= itemOptionNum) return "?????";
    struct Look {
        const char* color;
        const char* key;
    };
    static constexpr Look kLooks[] = {{"<color=#8C3B3D>", "Lowest"}, {"<color=#AC2C2E>", "Low"},
                                      {"<color=#BD161C>", "Mid"},    {"<color=#D4141A>", "High"},
                                      {"<color=#DE1119>", "Highest"}, {"<color=#FF961A>", "Legend"}};
    const int g = GetGrade(n);
    if (g < 0 || g > 5) return "???";
    return std::string(kLooks[g].color) + LocalizationManager::GetLocalizedString("Inventory", kLooks[g].key) +
           "</color>";
}

rt::Color ItemInfo::GetGradeColor(int n) const {
    if (n < 0 || n >= itemOptionNum) return rt::Color::white();
    switch (GetGrade(n)) {
        case 0: return {0.8f, 0.8f, 0.8f, 1.0f};
        case 1: return {0.9f, 0.9f, 0.9f, 1.0f};
        case 2:
        case 3: return {1.0f, 1.0f, 1.0f, 1.0f};
        case 4: return {1.0f, 0.9f, 0.9f, 1.0f};
        case 5: return {1.0f, 0.9760132f, 0.7893081f, 1.0f};
        default: return rt::Color::white();
    }
}

// Makes sure there is a lock for each basic option before one is read or written. A short list is
// replaced, not extended: 2 locks for 4 options become four zeros. A longer list is kept.
void ItemInfo::RepairGradeLocks() {
    const auto n = static_cast<std::size_t>(std::max(0, itemOptionNum));
    if (!gradeLocks || gradeLocks->size() < n) gradeLocks = std::vector<std::int32_t>(n, 0);
}

// Not const, because reading may first create the lock list.
bool ItemInfo::GetGradeLock(int n) {
    if (n < 0 || n >= itemOptionNum) return false;
    RepairGradeLocks();
    return (*gradeLocks)[n] != 0;
}

void ItemInfo::SetGradeLock(int n, bool set) {
    if (n < 0 || n >= itemOptionNum) return;
    RepairGradeLocks();
    (*gradeLocks)[n] = set ? 1 : 0;
}

// Counts the options still open to a grade change. Skill options are left out here and in
// GetImpossibleOptionGrade, so the two counts together give the number of basic options that are
// not Skill.
int ItemInfo::GetChangeableOptionGrade() {
    RepairGradeLocks();
    int count = 0;
    for (int i = 0; i < itemOptionNum; ++i) {
        if (GetItemOption(i) != ItemOption::Skill && (*gradeLocks)[i] != 1) ++count;
    }
    return count;
}

int ItemInfo::GetImpossibleOptionGrade() {
    RepairGradeLocks();
    int count = 0;
    for (int i = 0; i < itemOptionNum; ++i) {
        if (GetItemOption(i) != ItemOption::Skill && (*gradeLocks)[i] == 1) ++count;
    }
    return count;
}

// False as soon as a grade 5 option is unlocked. Grades 5 and 2 with only the second locked give
// false; with only the first locked they give true.
bool ItemInfo::CheckLegendOptionLockNoploblem() {
    RepairGradeLocks();
    for (int i = 0; i < itemOptionNum; ++i) {
        if (GetItemOption(i) != ItemOption::Skill && (*gradeLocks)[i] == 0 && GetGrade(i) == 5) return false;
    }
    return true;
}

int ItemInfo::GetBaseOptionGrade() const {
    if (!IsEquipment()) return -1;
    // A weapon's main option is its second one; other equipment has it first.
    const int main = IsWeapon() ? 1 : 0;
    return main < itemOptionNum ? GetGrade(main) : -1;
}

// --- Stack counts, potions and unit prices ---

void ItemInfo::PlusItemNumber(int nowNum, int getNum) {
    if (IsEquipment()) return;
    for (int i = 0; i < itemOptionNum; ++i) {
        if (GetItemOption(i) != ItemOption::Number || !has(itemOptionValues, i)) continue;
        auto& v = (*itemOptionValues)[i];
        // nowNum must match the stored count, so a call with an outdated count changes nothing.
        if (v != nowNum) continue;
        // Added in 64 bits and then clamped: 2147483000 plus 1000 stays at 2147483647 instead of
        // wrapping below zero.
        const std::int64_t sum = static_cast<std::int64_t>(v) + getNum;
        v = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
        return;
    }
}

// Takes useNum off the stack and tells whether it did. The stored count must equal nowNum, as in
// PlusItemNumber. Using 5 of 5 succeeds and leaves a count of 0; the item itself is not cleared
// here.
bool ItemInfo::UseItemNumber(int nowNum, int useNum) {
    if (nowNum < useNum || IsEquipment()) return false;
    for (int i = 0; i < itemOptionNum; ++i) {
        if (GetItemOption(i) != ItemOption::Number || !has(itemOptionValues, i)) continue;
        auto& v = (*itemOptionValues)[i];
        if (v != nowNum) continue;
        v = static_cast<std::int32_t>(static_cast<std::int64_t>(v) - useNum);
        return true;
    }
    return false;
}

// Sorts by id range: 0, 1 and 2 are the listed groups, 3 is any other usable item, and 4 is an
// item that is not usable at all.
int ItemInfo::IsPotionType(int id) {
    if (GetItemType(id) != ItemType::UsingItem) return 4;
    if ((id >= 20000 && id <= 20008) || (id >= 21200 && id <= 21204)) return 0;
    if ((id >= 20100 && id <= 20108) || (id >= 21300 && id <= 21304)) return 1;
    if (id >= 21000 && id <= 21008) return 2;
    return 3;
}

// A positive n prices that many; otherwise the stack's own count is used. With costGold 50 and a
// stack of 3, n = 2 gives 100 and n = 0 gives 150. An item without a count costs one unit price.
std::int64_t ItemInfo::GetCostGold(int n) const {
    if (n > 0) return saturatingMul(n, costGold);
    const std::int64_t count = GetItemOptionValue(ItemOption::Number);
    return count < 1 ? costGold : saturatingMul(costGold, count);
}

std::int64_t ItemInfo::GetCostZirl(int n) const {
    std::int64_t times = n;
    if (n <= 0) {
        times = GetItemOptionValue(ItemOption::Number);
        if (times < 1) return costZirl;
    }
    // The product is also held to the 32-bit maximum: 1000000 times 3000 gives 2147483647.
    return std::min<std::int64_t>(saturatingMul(costZirl, times), std::numeric_limits<std::int32_t>::max());
}

}  // namespace game
