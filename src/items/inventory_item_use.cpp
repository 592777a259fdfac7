/*
 * Spends using items from the bag, by hand or automatically, and applies what they do. Both paths
 * make their checks first, then take the units through DeleteItem, start the cooldown, apply the
 * effect, and last report the units to DemonRealmRecoveryRule and refresh the displays. A refusal
 * before DeleteItem therefore costs nothing. EffectOf sorts an id into an effect and AmountsOf
 * turns it into health and mana, so a unit restores the same either way. Cooldowns are two end
 * times in game time, one for health and one for mana, and an elixir uses both.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "effects/auto_use_potion.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_file_helpers.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "player/duration_system.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "screens/inventory_ui.h"

namespace game {

namespace {

using Buff = DurationSystem::CheckType;
using Item = ItemInfo::Item;

using item_files::Id;

constexpr int kResurrectionPotion = Id(Item::ResurrectionPotion);
constexpr int kSwordEmblem = Id(Item::SwordEmblem);
constexpr int kOtherWorldItemFirst = Id(Item::OtherWorldItem00);
// Other-world items open a portal for the difficulties below this one: 0 to 8, every difficulty
// the goddess exchanges tokens of (an other world has its levels up to difficulty 8).
constexpr int kOtherWorldItemDifficulties = StageManager::DifficultLvMax;

// Indexed by tier; the array's size also tells EffectOf how many ids belong to the series. Tier 6
// restores 0.6 of the maximum health and mana.
constexpr std::array<float, 9> kElixirShare = {0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.6f, 0.7f, 0.9f};
// Shared by the health and the mana percent potions, so both series have five tiers.
constexpr std::array<float, 5> kPercentShare = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f};

// What one unit of a using item does.
enum class Effect {
    None,  // nothing: the use is refused and keeps its unit
    HpPotion,
    MpPotion,
    Elixir,
    HpPercent,
    MpPercent,
    BuffPotion,
    OtherWorldPortal,
    Resurrection,  // the death panel revives after the use
    SwordEmblem,
};

bool In(int id, int first, int last) { return id >= first && id <= last; }

// The tier (0 ..) of `id` in the series starting at `first` with `size` members; -1 outside it.
int TierIn(int id, Item first, std::size_t size) {
    const int t = id - Id(first);
    // With a size of 5, first + 4 gives tier 4 and first + 5 gives -1.
    return t >= 0 && static_cast<std::size_t>(t) < size ? t : -1;
}

// The buff a buff potion starts: the persisted type DurationSystem restarts with that item.
std::optional<Buff> BuffOf(int id) {
    // The two arrays are read in parallel: the id at position i starts the type at position i, so
    // their order must match.
    for (std::size_t i = 0; i < DurationSystem::potionItemIds.size(); ++i)
        if (DurationSystem::potionItemIds[i] == id) return DurationSystem::persistentPotionTypes[i];
    return std::nullopt;
}

// Decides both whether an item can be used and which table AmountsOf reads. An id that matches no
// test becomes None, which UseInventoryItem refuses before a unit is taken. A longer recovery
// table widens its series by itself.
Effect EffectOf(int id) {
    if (TierIn(id, Item::HpPotion0, InventoryManager::hpRecovery.size()) >= 0) return Effect::HpPotion;
    if (TierIn(id, Item::MpPotion0, InventoryManager::mpRecovery.size()) >= 0) return Effect::MpPotion;
    if (TierIn(id, Item::Elixir0, kElixirShare.size()) >= 0) return Effect::Elixir;
    if (TierIn(id, Item::HpPerPotion0, kPercentShare.size()) >= 0) return Effect::HpPercent;
    if (TierIn(id, Item::MpPerPotion0, kPercentShare.size()) >= 0) return Effect::MpPercent;
    if (BuffOf(id)) return Effect::BuffPotion;
    // A ticket at or above the limit falls through to the tests below instead of opening a portal.
    if (ItemInfo::IsOtherWorldTicket(id) && ItemInfo::OtherWorldTicketDifficulty(id) < kOtherWorldItemDifficulties)
        return Effect::OtherWorldPortal;
    if (id == kResurrectionPotion) return Effect::Resurrection;
    if (id == kSwordEmblem) return Effect::SwordEmblem;
    return Effect::None;
}

// floor(max x share) in single precision, truncated toward zero to 32 bits, saturating.
std::int32_t ShareOf(std::int64_t max, float share) {
    // A float holds whole numbers exactly up to 16777216, so the share of a larger maximum can be
    // off by some units.
    const float v = static_cast<float>(max) * share;
    // Has to come before the cast, because converting a float outside the 32-bit range is
    // undefined. A maximum of 10000000000 at 0.3 gives about 3000000000 and returns 2147483647.
    if (!(v < 2147483648.0f)) return std::numeric_limits<std::int32_t>::max();
    if (!(v > 0.0f)) return 0;
    return static_cast<std::int32_t>(v);
}

// Takes the 64-bit product of mana and units: 2000000 x 2000 is 4000000000 and becomes 2147483647;
// a negative value becomes 0.
std::int32_t SaturateToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

// What one unit restores (health, mana); both 0 for an item that is not a potion or elixir.
struct Amounts {
    std::int64_t hp = 0;
    std::int32_t mp = 0;
};

// The table positions need no check of their own, since EffectOf names a series only for ids
// inside it. Shares use the player's maxima at the time of the call.
Amounts AmountsOf(int id, const PlayerInfo& p) {
    switch (EffectOf(id)) {
        case Effect::HpPotion: return {InventoryManager::hpRecovery[static_cast<std::size_t>(id - Id(Item::HpPotion0))], 0};
        case Effect::MpPotion: return {0, InventoryManager::mpRecovery[static_cast<std::size_t>(id - Id(Item::MpPotion0))]};
        case Effect::Elixir: {
            const float f = kElixirShare[static_cast<std::size_t>(id - Id(Item::Elixir0))];
            return {ShareOf(p.GetMaxHP(), f), ShareOf(p.GetMaxMP(), f)};
        }
        case Effect::HpPercent:
            return {ShareOf(p.GetMaxHP(), kPercentShare[static_cast<std::size_t>(id - Id(Item::HpPerPotion0))]), 0};
        case Effect::MpPercent:
            return {0, ShareOf(p.GetMaxMP(), kPercentShare[static_cast<std::size_t>(id - Id(Item::MpPerPotion0))])};
        default: return {};
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Manual use

bool InventoryManager::UseInventoryItem(int item) {
    // The first entry with the id is the one used, even when a later stack is larger.
    const int index = GetItemFirstIndex(item);
    if (index >= 0) return UseInventoryItem(GetItemInfo(index));
    // An id the bag lacks still gets the realm's toast when the realm refuses it.
    const PlayerInfo* player = Player();
    // While the seal holds, the refusal stays silent, so this comes before the realm's toast.
    if (player && player->GetSealStatus(2) && item != kResurrectionPotion) return false;
    if (!DemonRealmRecoveryRule::CanUseItem(item, CachedSibling(*this, stageManager), 1)) ShowDemonRealmBlockedMessage(item);
    return false;
}

bool InventoryManager::UseInventoryItem(const Entry& itemInfo) {
    // The very entry must be in the bag, compared by address; an equal copy or an entry already
    // removed is refused.
    if (!itemInfo || IndexOf(itemInfo.get()) < 0) return false;
    PlayerInfo* player = Player();
    if (!player) return false;
    // Copied because `itemInfo` may refer to an element of the bag's own list, which DeleteItem
    // can erase; after the deletion only the id is used.
    const int id = itemInfo->id();
    if (player->GetSealStatus(2) && id != kResurrectionPotion) return false;
    if (itemInfo->GetItemType() != ItemInfo::ItemType::UsingItem) return false;
    StageManager* stage = CachedSibling(*this, stageManager);
    if (!DemonRealmRecoveryRule::CanUseItem(id, stage, 1)) {
        ShowDemonRealmBlockedMessage(id);
        return false;
    }
    const Effect effect = EffectOf(id);
    // The resurrection potion is for the dead only; every other item for the living.
    if (player->IsDead() != (effect == Effect::Resurrection)) return false;
    if (effect == Effect::None || IsPotionOnCooldown(id)) return false;
    // The mark is already set: a second emblem would change nothing.
    if (effect == Effect::SwordEmblem && rt::SecurePrefs::getInt(EquipmentManager::UsedSwordEmblemKey, 0) == 1)
        return false;
    DurationSystem* durations = CachedSibling(*this, durationSystem);
    DungeonGenerationSystem* dungeon = CachedSibling(*this, dungeonGenerationSystem);
    const std::optional<Buff> buff = BuffOf(id);
    // What an effect needs is checked before the unit is taken, so a missing system refuses the
    // use instead of wasting the item.
    if (buff && !durations) return false;
    if (effect == Effect::OtherWorldPortal && (!stage || !dungeon)) return false;

    const int count = GetEntryCount(*itemInfo);
    if (count < 1) return false;
    // A buff with more than RestartBuffAtOrBelow left is refused with a toast; at that value or
    // under it, the potion may be used again.
    if (buff && durations->GetValueDuration(*buff) > RestartBuffAtOrBelow) {
        Toast(AlreadyUsedPotionKey, 2);
        return false;
    }

    rt::SaveScope scope;
    // One unit; the emptied entry goes, and the bag is saved either way.
    if (!DeleteItem(itemInfo.get(), 1)) return false;
    // The end time is set outside cooldown zones too, though IsPotionOnCooldown ignores it there.
    // Entering a zone shortly after a use can therefore find the cooldown running.
    StartPotionCooldown(id);
    switch (effect) {
        case Effect::HpPotion:
        // Flat and percent potions share this call, as AmountsOf has already told them apart.
        case Effect::HpPercent: player->RecoveryHP(AmountsOf(id, *player).hp, true); break;
        case Effect::MpPotion:
        case Effect::MpPercent: player->RecoveryMP(AmountsOf(id, *player).mp, true); break;
        case Effect::Elixir: {
            const Amounts a = AmountsOf(id, *player);
            player->RecoveryBothHpMp(a.hp, a.mp);
            break;
        }
        // `buff` holds a value here, because EffectOf answers BuffPotion only when BuffOf found
        // one, and `durations` was checked above.
        case Effect::BuffPotion: durations->SetValueAndCheckDuration(*buff); break;
        case Effect::OtherWorldPortal: {
            // The distance from the first ticket holds two digits: the tens give the type and the
            // units the difficulty. Distance 37 becomes type 3, floor 1, difficulty 7.
            const int n = id - kOtherWorldItemFirst;
            const StageManager::OtherWorld target{n / 10, 1, n % 10};
            stage->SetOtherInfo(target);
            const rt::Vec2 at = player->gameObject().transform().position() + rt::Vec2{0.0f, OtherWorldPortalRise};
            dungeon->CreateOtherWorldPortal(at, target.type, target.floor, target.difficult);
            break;
        }
        case Effect::SwordEmblem:
            // The mark is stored before SetWeaponNumber, which has to count the weapon slots with
            // the emblem already used; the icons follow that count.
            rt::SecurePrefs::setInt(EquipmentManager::UsedSwordEmblemKey, 1);
            if (EquipmentManager* equipment = CachedSibling(*this, equipmentManager)) equipment->SetWeaponNumber();
            if (InventoryUI* ui = CachedSibling(*this, inventoryUI)) ui->SetWeaponIconNumber();
            break;
        case Effect::Resurrection:
        case Effect::None: break;
    }
    DemonRealmRecoveryRule::ConsumeItem(id, stage, 1);
    RefreshDemonRealmRecoveryUI();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Automatic use

bool InventoryManager::UseAutoUsePotion(int item, int recoveryType) {
    const int index = GetItemFirstIndex(item);
    return index >= 0 && UseAutoUsePotion(GetItemInfo(index), recoveryType);
}

bool InventoryManager::UseAutoUsePotion(const Entry& itemInfo, int recoveryType) {
    if (!itemInfo || IndexOf(itemInfo.get()) < 0 || (recoveryType != 0 && recoveryType != 1)) return false;
    PlayerInfo* player = Player();
    if (!player) return false;
    const int id = itemInfo->id();
    const int count = GetEntryCount(*itemInfo);
    // Unlike the manual use, the seal makes no exception for the resurrection potion here, and a
    // dead player is refused outright.
    if (count < 1 || player->IsDead() || player->GetSealStatus(2)) return false;
    if (itemInfo->GetItemType() != ItemInfo::ItemType::UsingItem) return false;
    StageManager* stage = CachedSibling(*this, stageManager);
    if (!DemonRealmRecoveryRule::CanUseItem(id, stage, 1) || IsPotionOnCooldown(id)) return false;

    const Amounts a = AmountsOf(id, *player);
    const AutoUsePotion* autoUse = CachedSibling(*this, autoUsePotion);
    std::int64_t perUnit = 0;
    // Stays negative when no auto-use settings are found, and the check below then refuses.
    std::int64_t deficit = -1;
    // 0 tops up health and 1 mana; other values were refused at the start.
    if (recoveryType == 0) {
        perUnit = a.hp;
        if (autoUse) deficit = autoUse->GetTargetHp() - player->GetCurHP();
    } else {
        perUnit = a.mp;
        if (autoUse) deficit = autoUse->GetTargetMp() - player->GetCurMP();
    }
    // Also turns away items that restore nothing of the wanted kind, and so keeps the division
    // below from dividing by zero.
    if (perUnit < 1 || deficit < 0) return false;
    // One unit more than the quotient, so the result passes the target. With target 1000, health
    // 400 and 250 per unit, 600 / 250 + 1 = 3 units. A deficit of exactly 500 also takes 3, and a
    // deficit of 0 takes 1, with the stack as the upper limit.
    std::int64_t units = std::min<std::int64_t>(deficit / perUnit + 1, count);
    units = DemonRealmRecoveryRule::ClampHpRecoveryUseCount(id, stage, static_cast<int>(units));
    if (units < 1) return false;
    const int n = static_cast<int>(units);

    rt::SaveScope scope;
    // Takes the units in one step; `n` is no larger than the stack unless the clamp raised it, and
    // DeleteItem refuses too large a number whole.
    if (!DeleteItem(itemInfo.get(), n)) return false;
    StartPotionCooldown(id);
    // An elixir restores both values whichever one asked for it; the number of units was worked
    // out from the asked one alone.
    if (EffectOf(id) == Effect::Elixir) {
        player->RecoveryBothHpMp(a.hp * n, SaturateToInt32(static_cast<std::int64_t>(a.mp) * n));
    } else if (recoveryType == 0) {
        player->RecoveryHP(a.hp * n, true);
    } else {
        player->RecoveryMP(SaturateToInt32(static_cast<std::int64_t>(a.mp) * n), true);
    }
    // Reports the same number that was deleted, after the clamp, so that the realm's account
    // matches the bag.
    DemonRealmRecoveryRule::ConsumeItem(id, stage, n);
    RefreshDemonRealmRecoveryUI();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The demon realm's displays

void InventoryManager::ShowDemonRealmBlockedMessage(int item) {
    // Health items are refused in the realm without a message.
    if (DemonRealmRecoveryRule::IsHpRecoveryItem(item)) return;
    if (MessagePopupUI* popup = CachedSibling(*this, messagePopupUI))
        popup->SetMessagePopup(DemonRealmRecoveryRule::GetBlockedMessage(item), 2);
}

void InventoryManager::RefreshDemonRealmRecoveryUI() {
    if (MainCenterUI* menu = CachedSibling(*this, mainCenterUI)) menu->RefreshDemonRealmRecoveryText();
    if (InventoryUI* ui = CachedSibling(*this, inventoryUI)) ui->RefreshQuickItemTexts();
}

// ---------------------------------------------------------------------------------------------
// Cooldowns (game time)

bool InventoryManager::IsHpCooldownPotion(int it) { return ItemInfo::IsPotionType(it) == 0; }
// Despite its name, IsPotionType gives a kind and not a yes or no: 0 for health, 1 for mana, 2 for
// an elixir.
bool InventoryManager::IsMpCooldownPotion(int it) { return ItemInfo::IsPotionType(it) == 1; }
bool InventoryManager::IsElixirCooldownItem(int it) { return ItemInfo::IsPotionType(it) == 2; }

// Cooldowns count in the demon realm and in other worlds, except for OtherWay and the slime worlds
// 00 to 09. Without a stage there is no zone.
bool InventoryManager::IsPotionCooldownZone() const {
    const StageManager* stage = CachedSibling(*this, stageManager);
    if (!stage) return false;
    if (DemonRealmRecoveryRule::IsDemonRealm(stage)) return true;
    if (!stage->nowStatusInOtherWorld) return false;
    using W = StageManager::OtherWorldType;
    const int type = stage->GetTowerType(true);
    return type != static_cast<int>(W::OtherWay) &&
           !In(type, static_cast<int>(W::SlimeWorld00), static_cast<int>(W::SlimeWorld09));
}

bool InventoryManager::IsPotionOnCooldown(int it) const {
    if (!IsPotionCooldownZone()) return false;
    const float now = rt::Time::time();
    // The comparison is strict, so the potion is free again at the end time itself.
    if (IsHpCooldownPotion(it)) return now < hpPotionCooldownUntil;
    if (IsMpCooldownPotion(it)) return now < mpPotionCooldownUntil;
    // An elixir waits for both times, since it restores both values.
    if (IsElixirCooldownItem(it)) return now < hpPotionCooldownUntil || now < mpPotionCooldownUntil;
    return false;
}

// An elixir moves both end times, which also holds back plain health and mana potions. If the wait
// were 5 seconds, an elixir used at time 100 would block both kinds until 105.
void InventoryManager::StartPotionCooldown(int it) {
    const float until = rt::Time::time() + potionCooldownTime;
    if (IsHpCooldownPotion(it) || IsElixirCooldownItem(it)) hpPotionCooldownUntil = until;
    if (IsMpCooldownPotion(it) || IsElixirCooldownItem(it)) mpPotionCooldownUntil = until;
}

// Gives the bare time left without asking for the zone, so it can be positive where
// IsPotionOnCooldown says no.
float InventoryManager::GetHpPotionCooldownRemain() const {
    return std::max(0.0f, hpPotionCooldownUntil - rt::Time::time());
}

float InventoryManager::GetMpPotionCooldownRemain() const {
    return std::max(0.0f, mpPotionCooldownUntil - rt::Time::time());
}

}  // namespace game
