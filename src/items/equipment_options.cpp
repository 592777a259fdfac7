// EquipmentManager: the option totals of the current preset, the fields that hold them, the
// recompute of each option's readers, and the demon set counts with their refresh.
//
// A total is computed on demand over the current list (at most ten entries in play) plus the
// three demon set bonuses; nothing is cached but the fields, and the fields are rewritten only
// for the options a change touches (SetItemOption, CheckAndSetOptions) or that a set count can
// change (RefreshDemonSetBonuses). The refresh itself, run every frame, costs three set counts
// over the current list and allocates nothing.
#include <algorithm>
#include <limits>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_equipment_sets.h"
#include "items/equipment_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using Opt = ItemInfo::ItemOption;
using Slot = EquipmentManager::EquipmentSlot;

// Equipment and title shares add up instead of multiplying: 0.25 from equipment, 0.10 from the
// element's title bonus and 0.05 from the all-attribute bonus give 0.40. The title values are
// added unscaled, so they count in the same fraction unit as the fields. They are read on each
// call, so a title change needs no recompute of the fields.
double WithTitles(double equipment, TitleBonusType element) {
    return equipment + static_cast<double>(TitleManager::Bonus(element)) +
           static_cast<double>(TitleManager::Bonus(TitleBonusType::AllAttributeDamagePer));
}

// a + b for b >= 0, held at the largest value: an edited file can carry huge option values.
std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
    // The room left is tested before adding, since signed overflow is undefined behaviour. With a
    // at the maximum minus 5 and b = 10, a is above the maximum minus 10, so the maximum is
    // returned.
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
    // The mirror case for a negative b. Subtracting a negative b from the minimum moves it upward,
    // so this test cannot overflow itself.
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

// An item's sum of one option, a negative sum counting 0.
std::int64_t PositiveAmount(const EquipmentClass& e, Opt op) {
    // An empty slot holds no item and adds nothing, so callers can pass each entry without a test
    // of their own.
    if (!e.itemInfo) return 0;
    const std::int64_t v = e.itemInfo->GetAmountItemOptionValue(op);
    // The floor applies per item, before the entries are added: sums of 30, -10 and 5 give a total
    // of 35, not 25.
    return v > 0 ? v : 0;
}

// Maps a weapon index of 0 to 2 to its slot, so that GetEquipmentPower and GetWeaponSkill need not
// assume that the enum values are consecutive. The order of the entries is the index.
constexpr std::array<Slot, 3> kWeaponSlots{Slot::Weapon0, Slot::Weapon1, Slot::Weapon2};

}  // namespace

// ---------------------------------------------------------------------------------------------
// References

const EquipmentManager::Preset* EquipmentManager::WornList() const {
    // The range test guards the index below. Null means that no list is in use, and each caller in
    // this file tests for it. The pointer refers into equipItemInfos and owns nothing.
    if (nowPresetNum < 0 || nowPresetNum >= presetNum) return nullptr;
    return &equipItemInfos[static_cast<std::size_t>(nowPresetNum)];
}

// ---------------------------------------------------------------------------------------------
// Totals and queries

std::int64_t EquipmentManager::GetEquipmentOption(ItemInfo::ItemOption op) const {
    // With no valid preset the total is 0, and the set bonuses are left out too.
    const Preset* list = WornList();
    if (!list) return 0;
    std::int64_t total = 0;
    // All weapons in the list count here, whichever one is in hand; GetEquipmentPower is the
    // variant that counts a single weapon.
    for (const EquipmentClass& e : *list) total = AddClamped(total, PositiveAmount(e, op));
    // A set bonus goes in as returned, without the floor that PositiveAmount puts under an item's
    // sum; AddClamped handles either sign.
    for (int boss = 0; boss < DemonEquipmentSets::bossNum; ++boss)
        total = AddClamped(total, DemonEquipmentSets::Bonus(boss, GetDemonSetCount(boss), op));
    return total;
}

// The Attack total as seen from one weapon: the other weapons are left out and everything else
// worn still counts. With weapons of 100, 80 and 60 and a ring of 20, slot 1 gives 80 + 20 = 100.
// Demon set bonuses are not part of this figure, unlike in GetEquipmentOption. Any other option or
// an index outside 0 to 2 gives 0.
std::int64_t EquipmentManager::GetEquipmentPower(ItemInfo::ItemOption op, int slot) const {
    if (op != Opt::Attack || slot < 0 || slot > 2) return 0;
    // Until weaponNum reaches 3 the third weapon gives 0 as a whole, including the share of the
    // items that are not weapons.
    if (slot == 2 && weaponNum < 3) return 0;
    const Preset* list = WornList();
    if (!list) return 0;
    const int ownWeapon = static_cast<int>(kWeaponSlots[static_cast<std::size_t>(slot)]);
    std::int64_t total = 0;
    for (const EquipmentClass& e : *list) {
        // Only entries in another weapon slot are skipped; an entry that is not a weapon always
        // passes.
        if (IsWeaponSlot(e.equipSlot) && e.equipSlot != ownWeapon) continue;
        total = AddClamped(total, PositiveAmount(e, op));
    }
    return total;
}

// An index out of range falls back to the first weapon instead of giving 0, so a 0 from the
// missing-item path means that the chosen slot is empty.
int EquipmentManager::GetWeaponSkill(int slot) const {
    if (slot < 0 || slot >= 3) slot = 0;
    const ItemInfo* weapon = GetItemInfoWithEquipSlot(kWeaponSlots[static_cast<std::size_t>(slot)]);
    if (!weapon) return 0;
    return NarrowCount(weapon->GetItemOptionValue(ItemInfo::ItemOption::Skill));
}

// A plain sum over the worn items, without the demon set bonuses and without the per-item floor
// that the option totals use. No list or only empty slots give 0.
float EquipmentManager::GetHpStealRecoveryPercent() const {
    const Preset* list = WornList();
    float sum = 0.0f;
    if (list)
        for (const EquipmentClass& e : *list)
            if (e.itemInfo) sum += e.itemInfo->GetHpStealRecoveryPercent();
    return sum;
}

// Works as GetHpStealRecoveryPercent does, on the MP figures.
float EquipmentManager::GetMpStealRecoveryPercent() const {
    const Preset* list = WornList();
    float sum = 0.0f;
    if (list)
        for (const EquipmentClass& e : *list)
            if (e.itemInfo) sum += e.itemInfo->GetMpStealRecoveryPercent();
    return sum;
}

// Goes through every preset, not just the current one, so an item held by two lists counts twice.
// An item counts only when its rarity is above 2 and CheckSpecialOption gives an index of 0 or
// more.
int EquipmentManager::GetSpecialLegendaryCount() const {
    int count = 0;
    for (const Preset& list : equipItemInfos)
        for (const EquipmentClass& e : list)
            if (e.itemInfo && e.itemInfo->ThisItemRarity() > 2 && e.itemInfo->CheckSpecialOption() >= 0) ++count;
    return count;
}

// Computed anew from the current list and the main artifact. RefreshDemonSetBonuses relies on this
// to notice a change of either without being told.
int EquipmentManager::GetDemonSetCount(int boss) const {
    const Preset* list = WornList();
    if (!list) return 0;
    const ArtifactManager* artifacts = Artifacts();
    // Without an artifact manager the main artifact is passed on as -1.
    const int mainArtifact = artifacts ? artifacts->GetMainArtifactNum() : -1;
    // True only when the main artifact is one of the bossNum indices starting at
    // firstRelicArtifact and has a level above 0. The range tests come first, so the level is
    // asked for only when the index is in that range.
    const bool crafted = artifacts && mainArtifact >= DemonEquipmentSets::firstRelicArtifact &&
                         mainArtifact < DemonEquipmentSets::firstRelicArtifact + DemonEquipmentSets::bossNum &&
                         artifacts->GetArtifactLevel(mainArtifact) > 0;
    return DemonEquipmentSets::Count(list, boss, mainArtifact, crafted);
}

// ---------------------------------------------------------------------------------------------
// Recomputes

void EquipmentManager::RefreshDemonSetBonuses() {
    // Nothing is compared or stored before demonSetsReady is set.
    if (!demonSetsReady) return;
    bool changed = false;
    for (int boss = 0; boss < DemonEquipmentSets::bossNum; ++boss) {
        const int count = GetDemonSetCount(boss);
        // A reference, so the assignment below writes into lastDemonSetCounts itself.
        int& last = lastDemonSetCounts[static_cast<std::size_t>(boss)];
        if (count != last) changed = true;
        // The loop does not stop at the first difference: each count must be stored, or a second
        // set changed in the same pass would trigger another full recompute on the next call.
        last = count;
    }
    if (!changed) return;
    // Runs after a rise and after a fall, so a lost bonus is taken out as well. One pass covers
    // changes in several sets, because each total counts all sets again.
    for (ItemInfo::ItemOption op : DemonEquipmentSets::AffectedOptions) ForceResetOption(op);
}

// Brings everything that depends on one option up to date. Options without a field here only make
// the player or controller recompute. For the others the field is rewritten first and the reader
// is called after it, so that the reader cannot pick up the old value. When the player, controller
// or skill manager is absent, its call is skipped but the field is still written. An option
// without a case does nothing.
void EquipmentManager::ForceResetOption(ItemInfo::ItemOption op) {
    switch (op) {
        case Opt::Attack:
        case Opt::NormalAttack:
        case Opt::SkillAtacck:
            if (PlayerInfo* p = Player()) p->SetAmountPower();
            break;
        case Opt::Defence:
            if (PlayerInfo* p = Player()) p->SetAmountDefence();
            break;
        case Opt::HP:
            if (PlayerInfo* p = Player()) p->SetChangedHp();
            break;
        case Opt::MP:
            if (PlayerInfo* p = Player()) p->SetChangedMp();
            break;
        case Opt::Evasion:
            if (PlayerInfo* p = Player()) p->SetAmountEvasion();
            break;
        case Opt::Critical:
            if (PlayerInfo* p = Player()) p->SetAmountCritical();
            break;
        case Opt::SkillDelay:
            if (PlayerInfo* p = Player()) p->SetAmountSkillDelayDown();
            break;
        // A change in the steal chance refreshes the steal percent too, while HpStealPercent below
        // refreshes only itself. The MP pair follows the same pattern.
        case Opt::HpStealChance:
            if (PlayerInfo* p = Player()) {
                p->SetAmountHpStealChancePer();
                p->SetAmountHpStealPercent();
            }
            break;
        case Opt::HpStealPercent:
            if (PlayerInfo* p = Player()) p->SetAmountHpStealPercent();
            break;
        case Opt::MpStealChance:
            if (PlayerInfo* p = Player()) {
                p->SetAmountMpStealChancePer();
                p->SetAmountMpStealPercent();
            }
            break;
        case Opt::MpStealPercent:
            if (PlayerInfo* p = Player()) p->SetAmountMpStealPercent();
            break;
        case Opt::HpRecovery:
        case Opt::MpRecovery:
            if (PlayerInfo* p = Player()) p->RecoverySet();
            break;
        case Opt::AttackSpeed:
            if (CharController* c = Controller()) c->SetSpeedAttackEquipment();
            break;
        case Opt::MoveSpeed:
            if (CharController* c = Controller()) c->SetMoveSpeedMul();
            break;
        case Opt::ExpUp:
            if (PlayerInfo* p = Player()) p->SetMulExp();
            break;
        case Opt::GoldUp:
            if (PlayerInfo* p = Player()) p->SetMulGold();
            break;
        case Opt::DecreaseMP:
            if (PlayerInfo* p = Player()) p->SetDecreaseSkillMp();
            break;
        case Opt::FireSp:
            SetFireSpDamagePlusPer();
            break;
        case Opt::LightningSp:
            SetLightningSpDamagePlusPer();
            break;
        case Opt::IceSp:
            SetIceSpDamagePlusPer();
            break;
        case Opt::NormalSp:
            SetNormalSpDamagePlusPer();
            break;
        case Opt::FireSkUp:
        case Opt::LightningSkUp:
        case Opt::IceSkUp:
        case Opt::NormalSkUp:
        case Opt::AllSkUp:
            // Only the field of the changed option is rewritten; the shared reset of the skill
            // levels then follows for all five.
            if (op == Opt::FireSkUp) SetFireSkUp();
            else if (op == Opt::LightningSkUp) SetLightningSkUp();
            else if (op == Opt::IceSkUp) SetIceSkUp();
            else if (op == Opt::NormalSkUp) SetNormalSkUp();
            else SetAllSkUp();
            if (SkillManager* s = Skills()) s->AllResetSkillLevels();
            break;
        case Opt::DontFrozen:
            SetDontFrozen();
            if (PlayerInfo* p = Player()) p->FrozenPlayer(false, 0.0f, true, true);
            break;
        case Opt::DecreaseDamage:
            SetDecreaseDamagePer();
            if (PlayerInfo* p = Player()) p->SetAmountDecreaseDamagePer();
            break;
        case Opt::RedCounterAttack:
            SetRedCounterAttack();
            break;
        case Opt::FireArmor:
            SetFireArmor();
            if (PlayerInfo* p = Player()) p->SetFireArmor();
            break;
        case Opt::Resurrection:
            SetResurrection();
            if (PlayerInfo* p = Player()) p->ResurrectionEquipmentSet();
            break;
        case Opt::OverCritical:
            SetOverCritical();
            break;
        case Opt::GoldExplosion:
            SetGoldExplosion();
            break;
        case Opt::DashCooldownDown:
            SetDashCooldownDown();
            if (CharController* c = Controller()) c->SetDashTargetSec();
            break;
        case Opt::DashCountUp:
            SetDashCountUp();
            if (CharController* c = Controller()) c->SetDashMaxCount();
            break;
        case Opt::LuckyDrop:
            SetLuckyDrop();
            break;
        case Opt::CounterBuff:
            SetCounterBuff();
            break;
        // No reader call is needed here, because SetChainLightning, like SetExplosion, notifies
        // the player itself.
        case Opt::ChainLightning:
            SetChainLightning();
            break;
        case Opt::Explosion:
            SetExplosion();
            break;
        // Besides its own field this option refreshes the same two steal figures as HpStealChance.
        case Opt::Vampire:
            SetVampire();
            if (PlayerInfo* p = Player()) {
                p->SetAmountHpStealChancePer();
                p->SetAmountHpStealPercent();
            }
            break;
        case Opt::HunterTalent:
            SetHunterTalent();
            break;
        case Opt::SoulSwordUp:
            SetSoulSwordUp();
            if (CharController* c = Controller()) c->RefreshSoulSwordSystem();
            break;
        case Opt::BleedingChance:
            if (PlayerInfo* p = Player()) p->SetBleedingProc();
            break;
        // Read live (Executioner) or carried by no statistic.
        case Opt::Number:
        case Opt::Skill:
        case Opt::PerChainSpark:
        case Opt::Executioner:
        case Opt::End:
            break;
    }
}

// Recomputes every option the item carries. Each recompute starts from the whole total instead of
// adding a difference, so an option listed twice on the item is not counted double by the repeat.
// A null item, as from an empty slot, is ignored.
void EquipmentManager::SetItemOption(const ItemInfo* item) {
    if (!item) return;
    // Each count is floored on its own, so -1 and 2 give 2 rather than 1, and the sum is taken in
    // 64 bits so that two large counts cannot overflow.
    const std::int64_t count = std::int64_t{std::max(0, item->GetItemHaveOptionNum())} +
                               std::max(0, item->GetPlusHaveOptionNum());
    // One index runs over the item's own options and then the plus options: with 3 and 2 of them
    // it goes from 0 to 4.
    for (std::int64_t i = 0; i < count; ++i) ForceResetOption(item->GetItemOption(static_cast<int>(i)));
}

// For an item whose options have changed while it may be worn. Items outside the current list
// leave the fields alone, since they have no part in the totals.
void EquipmentManager::CheckAndSetOptions(const ItemInfo* item, ItemInfo::ItemOption beforeOption) {
    const Preset* list = WornList();
    if (!item || !list) return;
    bool worn = false;
    // Compares the object itself, not its contents, so an equal copy of a worn item does not count
    // as worn.
    for (const EquipmentClass& e : *list) worn = worn || e.itemInfo.get() == item;
    if (!worn) return;
    SetItemOption(item);
    // The replaced option may no longer be on the item, in which case SetItemOption does not reach
    // it and its old total would stay in place. Number and End stand for no previous option.
    if (beforeOption != Opt::Number && beforeOption != Opt::End) ForceResetOption(beforeOption);
}

// Covers the options found on items in the current list; options carried only by another list are
// outside its reach. Call it once nowPresetNum and the list hold their new values, as the totals
// are read from them.
void EquipmentManager::ResetChangeEquipmentOptions() {
    const Preset* list = WornList();
    if (!list) return;
    // Entries with an unknown slot value are passed over here, though GetEquipmentOption still
    // adds their items to the totals.
    for (const EquipmentClass& e : *list)
        if (IsKnownSlot(e.equipSlot)) SetItemOption(e.itemInfo.get());
}

// ---------------------------------------------------------------------------------------------
// The fields

void EquipmentManager::SetNormalSpDamagePlusPer() {
    // The total is in whole percent and the field holds a fraction: 25 becomes 0.25. The field is
    // overwritten, not added to, so repeated calls give the same result. The title share is left
    // out and joins only in the getter.
    normalSpPlusPer = 0.01 * static_cast<double>(GetEquipmentOption(Opt::NormalSp));
}
void EquipmentManager::SetFireSpDamagePlusPer() {
    fireSpPlusPer = 0.01 * static_cast<double>(GetEquipmentOption(Opt::FireSp));
}
void EquipmentManager::SetIceSpDamagePlusPer() {
    iceSpPlusPer = 0.01 * static_cast<double>(GetEquipmentOption(Opt::IceSp));
}
void EquipmentManager::SetLightningSpDamagePlusPer() {
    lightningSpPlusPer = 0.01 * static_cast<double>(GetEquipmentOption(Opt::LightningSp));
}
// Writes only the field; the player's own figure follows in ForceResetOption, so a direct call
// here leaves that figure as it was.
void EquipmentManager::SetDecreaseDamagePer() {
    decreaseDamagePer = 0.01 * static_cast<double>(GetEquipmentOption(Opt::DecreaseDamage));
}
// The count fields keep the total unscaled, narrowed from 64 bits to the int they are stored in.
void EquipmentManager::SetNormalSkUp() { normalSkUp = NarrowCount(GetEquipmentOption(Opt::NormalSkUp)); }
void EquipmentManager::SetFireSkUp() { fireSkUp = NarrowCount(GetEquipmentOption(Opt::FireSkUp)); }
void EquipmentManager::SetIceSkUp() { iceSkUp = NarrowCount(GetEquipmentOption(Opt::IceSkUp)); }
void EquipmentManager::SetLightningSkUp() { lightningSkUp = NarrowCount(GetEquipmentOption(Opt::LightningSkUp)); }
void EquipmentManager::SetAllSkUp() { allSkUp = NarrowCount(GetEquipmentOption(Opt::AllSkUp)); }
void EquipmentManager::SetDontFrozen() { dontFrozen = NarrowCount(GetEquipmentOption(Opt::DontFrozen)); }
void EquipmentManager::SetRedCounterAttack() {
    redCounterAttack = NarrowCount(GetEquipmentOption(Opt::RedCounterAttack));
}
void EquipmentManager::SetFireArmor() { fireArmor = NarrowCount(GetEquipmentOption(Opt::FireArmor)); }
void EquipmentManager::SetResurrection() { resurrection = NarrowCount(GetEquipmentOption(Opt::Resurrection)); }
void EquipmentManager::SetOverCritical() { overCritical = NarrowCount(GetEquipmentOption(Opt::OverCritical)); }
void EquipmentManager::SetGoldExplosion() { goldExplosion = NarrowCount(GetEquipmentOption(Opt::GoldExplosion)); }
// Like SetDashCountUp, it leaves the controller's dash values to ForceResetOption, which updates
// them after the field.
void EquipmentManager::SetDashCooldownDown() {
    dashCooldownDown = NarrowCount(GetEquipmentOption(Opt::DashCooldownDown));
}
void EquipmentManager::SetDashCountUp() { dashCountUp = NarrowCount(GetEquipmentOption(Opt::DashCountUp)); }
void EquipmentManager::SetLuckyDrop() { luckyDrop = NarrowCount(GetEquipmentOption(Opt::LuckyDrop)); }
void EquipmentManager::SetCounterBuff() { counterBuff = NarrowCount(GetEquipmentOption(Opt::CounterBuff)); }
void EquipmentManager::SetChainLightning() {
    chainLightning = NarrowCount(GetEquipmentOption(Opt::ChainLightning));
    // Must follow the assignment, so that the refresh works with the new count.
    if (PlayerInfo* p = Player()) p->RefreshPendingTraitProcs();
}
void EquipmentManager::SetExplosion() {
    explosion = NarrowCount(GetEquipmentOption(Opt::Explosion));
    if (PlayerInfo* p = Player()) p->RefreshPendingTraitProcs();
}
// The steal figures that depend on this option are refreshed by ForceResetOption, not here.
void EquipmentManager::SetVampire() { vampire = NarrowCount(GetEquipmentOption(Opt::Vampire)); }
void EquipmentManager::SetHunterTalent() { hunterTalent = NarrowCount(GetEquipmentOption(Opt::HunterTalent)); }
void EquipmentManager::SetSoulSwordUp() { soulSwordUp = NarrowCount(GetEquipmentOption(Opt::SoulSwordUp)); }

// ---------------------------------------------------------------------------------------------
// Element damage with the titles

double EquipmentManager::GetNormalSpDamagePlusPer() const {
    // The normal element takes its title share from the soul damage bonus; the other three use the
    // bonus of their own name.
    return WithTitles(normalSpPlusPer, TitleBonusType::SoulDamagePer);
}
double EquipmentManager::GetFireSpDamagePlusPer() const {
    return WithTitles(fireSpPlusPer, TitleBonusType::FireDamagePer);
}
double EquipmentManager::GetIceSpDamagePlusPer() const {
    return WithTitles(iceSpPlusPer, TitleBonusType::IceDamagePer);
}
double EquipmentManager::GetLightningSpDamagePlusPer() const {
    return WithTitles(lightningSpPlusPer, TitleBonusType::LightningDamagePer);
}

}  // namespace game
