/*
 * Keeps the kind, the pet object and the buff effect of a slot in parallel arrays indexed by slot.
 * awake loads ownership and the stored kinds, and start then creates the objects through SetPet.
 * Equipping ends in SetPetFrom, which empties the slot, records the new kind, creates the copy,
 * stores the slot, starts the kind's effects and hands out the magnet again. UnsetPet destroys the
 * objects, ends the effects and remembers the pet for the quick swap. The kind array is what the
 * bonuses are computed from, so it is changed before effects are started or ended.
 */
#include "player/pet_manager.h"

#include <optional>
#include <string>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_follower.h"
#include "player/pet_item_pickup.h"
#include "player/pet_ownership.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using Prefs = rt::SecurePrefs;
using Kind = PetManager::PetType;
using Buff = DurationSystem::CheckType;

constexpr const char* kQuickShopPaths[] = {"NormalPanel/RightBottom/Mob/Buttons/QuickShopBt",
                                           "NormalPanel/RightBottom/Pc/Buttons/QuickShopBt"};
constexpr float kLoneTreeFairyRadius = 4.5f;

bool IsKind(int n) { return n >= 0 && n < PetManager::maxPetNum; }
bool IsSlot(int slot) { return slot >= 0 && slot < PetManager::maxSetNum; }
// Pulls a stored or passed slot into range: -2 becomes 0 and 7 becomes 3. The 3 is the last slot,
// so it has to follow maxSetNum.
int ClampSlot(int slot) { return slot < 0 ? 0 : (slot > 3 ? 3 : slot); }
std::string SlotKey(int slot) { return PetManager::kSlotKey + std::to_string(slot); }

// The timed buff a kind starts while it is set, none for kinds without one.
std::optional<Buff> BuffOf(int kind) {
    switch (static_cast<Kind>(kind)) {
        case Kind::SoulFairy: return Buff::PetSoulDamageUp;
        case Kind::FireFairy: return Buff::PetFireDamageUp;
        case Kind::WaterFairy: return Buff::PetWaterDamageUp;
        case Kind::LightningFairy: return Buff::PetLightningDamageUp;
        case Kind::LittleDemonDragon: return Buff::PetBossDamageUp;
        case Kind::TornadoFairy: return Buff::PetMoveSpeedUp;
        case Kind::LittleRudolph: return Buff::PetChristmasMoveSpeedUp;
        default: return std::nullopt;
    }
}

bool IsSpeedPet(int kind) { return kind == static_cast<int>(Kind::TornadoFairy) || kind == static_cast<int>(Kind::LittleRudolph); }

}  // namespace

std::string_view PetManager::KindName(int kind) { return PetOwnership::KindName(kind); }

int PetManager::GetHavePetValue(int petIndex) { return PetOwnership::HaveValue(petIndex); }

// The pull grows with the number of set pets: one gives 8, two give 10, four give 14. A
// Christmas-tree fairy gets its smaller circle only while alone; with a second pet set it pulls at
// 10 like the others.
float PetManager::MagnetRadius(int occupied, int magnetKind) {
    if (occupied == 1 && magnetKind == static_cast<int>(Kind::ChristmasTreeFairy)) return kLoneTreeFairyRadius;
    return 2.0f * static_cast<float>(occupied) + 6.0f;
}

// ---------------------------------------------------------------------------------------------
// Creation

void PetManager::awake() {
    RegisterTemplates();
    playerTf = rt::Ref<rt::GameObject>(scene().find("Player"));
    // Must run before ReadStoredSlots, which asks GetHavePet: with the table still unfilled every
    // stored kind would count as not owned and be overwritten with -1.
    CheckAndSetHavePet();
    rt::SaveScope scope;
    // Moves the single-slot value before the slots are read. Deleting the old key makes this run
    // once; otherwise it would overwrite slot 0 at every start.
    if (Prefs::hasKey(kSlotKey)) {
        Prefs::setInt(SlotKey(0), Prefs::getInt(kSlotKey, -1));
        Prefs::deleteKey(kSlotKey);
    }
    nowSetPetNum = ReadStoredSlots(false);
    // A damaged value is no latest pet: the swap button would show for a swap that cannot happen.
    latestSetPetNum = Prefs::getInt(kLatestKey, -1);
    if (!IsKind(latestSetPetNum)) latestSetPetNum = -1;
    latestSetPetSlotNum = ClampSlot(Prefs::getInt(kLatestSlotKey, 3));
}

void PetManager::start() {
    rt::SaveScope scope;
    SetQuickShopButtons(false);
    // nowSetPetNum already holds these kinds from awake, so SetPet sees the same kind as before
    // and raises no tutorial event. The loop reads a copy because SetPet clears and rewrites the
    // array as it goes.
    const std::array<int, maxSetNum> stored = nowSetPetNum;
    for (int slot = 0; slot < maxSetNum; ++slot)
        if (IsKind(stored[static_cast<std::size_t>(slot)])) SetPet(stored[static_cast<std::size_t>(slot)], slot);
}

// Only the objects go. The kinds stay in the store, so the same pets are set again at the next
// start.
void PetManager::onDestroy() {
    for (int slot = 0; slot < maxSetNum; ++slot) DestroySlotObjects(slot);
}

// Caches the stored markers. A marker written later is not seen by GetHavePet until this runs
// again.
void PetManager::CheckAndSetHavePet() {
    for (int k = 0; k < maxPetNum; ++k) pets[static_cast<std::size_t>(k)].havePet = PetOwnership::IsOwned(k);
}

bool PetManager::GetHavePet(int n) const { return IsKind(n) && pets[static_cast<std::size_t>(n)].havePet; }

std::array<int, PetManager::maxSetNum> PetManager::ReadStoredSlots(bool clearInvalid) {
    std::array<int, maxSetNum> slots{-1, -1, -1, -1};
    for (int slot = 0; slot < maxSetNum; ++slot) {
        const int kind = Prefs::getInt(SlotKey(slot), -1);
        bool duplicate = false;
        // Compares with the slots accepted so far, not with the raw stored values. For stored 4,
        // 4, -1, 20 with kind 4 owned, slot 0 keeps 4, slot 1 is a duplicate and is stored as -1,
        // and slot 3 reads as empty, its 20 being overwritten only with clearInvalid. A kind not
        // owned is never accepted, so naming it twice gives no duplicate warning.
        for (int earlier = 0; earlier < slot; ++earlier)
            if (IsKind(kind) && slots[static_cast<std::size_t>(earlier)] == kind) duplicate = true;
        const bool usable = IsKind(kind) && GetHavePet(kind) && !duplicate;
        if (usable) {
            slots[static_cast<std::size_t>(slot)] = kind;
            continue;
        }
        if (duplicate)
            rt::Log::warning("[Pet] slot " + std::to_string(slot) + " named " + std::string(KindName(kind)) +
                             " again; it is kept in its first slot only");
        // Values outside the kinds equip nothing; at start-up they stay in the store.
        if ((IsKind(kind) || clearInvalid) && kind != -1) Prefs::setInt(SlotKey(slot), -1);
    }
    return slots;
}

// ---------------------------------------------------------------------------------------------
// Slots

rt::GameObject* PetManager::GetNowSetPet(int slot) const {
    return IsSlot(slot) ? nowSetPet[static_cast<std::size_t>(slot)].get() : nullptr;
}
rt::GameObject* PetManager::GetPetEffect(int slot) const {
    return IsSlot(slot) ? petEffect[static_cast<std::size_t>(slot)].get() : nullptr;
}

// The first empty slot, or, when all are full, the slot a pet was last taken out of; setting a pet
// there replaces the one it holds.
int PetManager::GetNowPossibleSlot() const {
    for (int slot = 0; slot < maxSetNum; ++slot)
        if (nowSetPetNum[static_cast<std::size_t>(slot)] == -1) return slot;
    return ClampSlot(latestSetPetSlotNum);
}

void PetManager::SetPet(int n, int slot) {
    if (!IsSlot(slot)) return;
    SetPetFrom(n, slot, nowSetPetNum[static_cast<std::size_t>(slot)]);
}

void PetManager::SetPetFrom(int n, int slot, int before) {
    rt::SaveScope scope;
    const std::size_t s = static_cast<std::size_t>(slot);
    // What the slot holds now is taken out first; a kind read from the store has no object yet
    // and simply gives way.
    const auto takeOutCurrent = [&] {
        const int current = nowSetPetNum[s];
        if (!IsKind(current)) return;
        if (nowSetPet[s]) {
            UnsetPet(current);
        } else {
            // Reached when the slot names a kind without an object, as at start-up. The effects
            // are ended only for a different kind, since the same kind is about to start them
            // again.
            nowSetPetNum[s] = -1;
            if (current != n) EndKindEffects(current);
        }
    };

    // A kind out of range or not owned empties the slot, so SetPet(-1, 2) takes out whatever slot
    // 2 holds.
    if (!IsKind(n) || !GetHavePet(n)) {
        takeOutCurrent();
        StoreSlot(slot);
        return;
    }
    // A kind sits in one slot at most. The check comes before takeOutCurrent so that a refused
    // call leaves this slot and its stored value as they were.
    for (int other = 0; other < maxSetNum; ++other)
        if (other != slot && nowSetPetNum[static_cast<std::size_t>(other)] == n) return;
    takeOutCurrent();

    nowSetPetNum[s] = n;
    rt::GameObject* pet = scene().instantiate(std::string(kTemplateRoot) + std::string(KindName(n)));
    if (pet) {
        // Inactive while it is moved, so the pet first becomes active at its slot's place and
        // already mirrored.
        pet->setActive(false);
        PlaceAtSlot(*pet, slot);
        pet->setActive(true);
        nowSetPet[s] = rt::Ref<rt::GameObject>(pet);
        if (PlayerFollower* follower = pet->getComponent<PlayerFollower>()) follower->SetFollow(slot);
    } else {
        // The slot still counts as set without a template: the kind is stored, its bonuses apply
        // and its effects start, but no object follows the player.
        rt::Log::warning("[Pet] no template for " + std::string(KindName(n)));
    }

    StoreSlot(slot);
    if (n != before) {
        TutorialManager::Raise(TutorialEvent::PetAcquired);
        if (n == static_cast<int>(Kind::MerchantFairy)) TutorialManager::Raise(TutorialEvent::MerchantPetEquipped);
    }
    StartKindEffects(n, slot);
    // Runs after the kind and object are in place, because a new pet changes the count and can
    // become the first one. Filling three empty slots in turn gives the first pet radius 8, then
    // 10, then 12, unless it is a lone Christmas-tree fairy at the start.
    AssignMagnet();
}

void PetManager::UnsetPet(int n) {
    if (!IsKind(n)) return;
    rt::SaveScope scope;
    bool any = false;
    for (int slot = 0; slot < maxSetNum; ++slot) {
        if (nowSetPetNum[static_cast<std::size_t>(slot)] != n) continue;
        DestroySlotObjects(slot);
        // Remembered together with its slot, so that ChangeLatestSetPet can put the pet back where
        // it was.
        SetLatestSetPetNum(n, slot);
        nowSetPetNum[static_cast<std::size_t>(slot)] = -1;
        StoreSlot(slot);
        any = true;
    }
    // Comes after the slots are cleared, so GetMoveSpeedPlusPer no longer counts the kind when the
    // speed is recomputed: taking the tornado fairy out beside a little rudolph lowers it from
    // 0.45 to 0.2.
    if (any) EndKindEffects(n);
}

// Leaves the kind and the store alone; the callers decide whether the slot is emptied, too.
void PetManager::DestroySlotObjects(int slot) {
    const std::size_t s = static_cast<std::size_t>(slot);
    if (rt::GameObject* pet = nowSetPet[s].get()) scene().destroy(pet);
    if (rt::GameObject* effect = petEffect[s].get()) scene().destroy(effect);
    nowSetPet[s] = {};
    petEffect[s] = {};
}

// Does not go through UnsetPet, which would store -1 over the freshly loaded slots before
// SetInfoWithCloud reads them, and would change the latest pet.
void PetManager::TakeAllOut() {
    for (int slot = 0; slot < maxSetNum; ++slot) {
        const int kind = nowSetPetNum[static_cast<std::size_t>(slot)];
        DestroySlotObjects(slot);
        nowSetPetNum[static_cast<std::size_t>(slot)] = -1;
        if (IsKind(kind)) EndKindEffects(kind);
    }
}

// Expects the kind to be gone from nowSetPetNum already, as the speed is recomputed here.
void PetManager::EndKindEffects(int kind) {
    if (const std::optional<Buff> buff = BuffOf(kind))
        if (DurationSystem* durations = Durations()) durations->ForceZeroDuration(*buff);
    if (IsSpeedPet(kind)) RecomputeMoveSpeed();
    if (kind == static_cast<int>(Kind::MerchantFairy)) SetQuickShopButtons(false);
}

void PetManager::StartKindEffects(int kind, int slot) {
    const std::size_t s = static_cast<std::size_t>(slot);
    // An effect can be left here when the previous kind had no template: without a pet object,
    // SetPetFrom skips UnsetPet and so does not destroy it.
    if (rt::GameObject* old = petEffect[s].get()) scene().destroy(old);
    petEffect[s] = {};
    if (const std::optional<Buff> buff = BuffOf(kind)) {
        if (DurationSystem* durations = Durations()) durations->SetValueAndCheckDuration(*buff);
        rt::GameObject* player = Player();
        rt::GameObject* pivot = player ? player->find("Pivot") : nullptr;
        // The height is measured from "Pivot", or from the player when there is none, but the
        // effect becomes a child of the player either way and so moves along with it.
        rt::GameObject* anchor = pivot ? pivot : player;
        if (anchor) {
            const float dy = IsSpeedPet(kind) ? kHighBuffOffset : kLowBuffOffset;
            const rt::Vec2 at = anchor->transform().position() + rt::Vec2{0.0f, dy};
            if (rt::GameObject* effect =
                    scene().instantiate(std::string(kTemplateRoot) + "Buff" + std::string(KindName(kind)), at)) {
                effect->setParent(player, true);
                petEffect[s] = rt::Ref<rt::GameObject>(effect);
            }
        }
        if (IsSpeedPet(kind)) RecomputeMoveSpeed();
    }
    if (kind == static_cast<int>(Kind::MerchantFairy)) SetQuickShopButtons(true);
}

void PetManager::PlaceAtSlot(rt::GameObject& pet, int slot) {
    rt::GameObject* player = Player();
    if (!player) return;
    pet.transform().setPosition(PlayerFollower::SlotTarget(*player, slot));
    rt::Vec2 scale = pet.transform().localScale();
    const bool facesLeft = !(player->transform().localScale().x > 0.0f);
    // Flips a positive width only, so 0.9 becomes -0.9 and a pet that is already mirrored is not
    // turned back when ChangeStageEffect places it again.
    if (facesLeft && scale.x > 0.0f) scale.x = -scale.x;
    pet.transform().setLocalScale(scale);
}

void PetManager::AssignMagnet() {
    // Counts first, because the radius depends on the total. With kinds -1, 8, -1, 3 the count is
    // 2 and the first slot is 1: that pet's magnet is switched on at radius 10 and the one in slot
    // 3 is switched off.
    int occupied = 0;
    int first = -1;
    for (int slot = 0; slot < maxSetNum; ++slot) {
        if (nowSetPetNum[static_cast<std::size_t>(slot)] == -1) continue;
        ++occupied;
        if (first < 0) first = slot;
    }
    for (int slot = 0; slot < maxSetNum; ++slot) {
        rt::GameObject* pet = nowSetPet[static_cast<std::size_t>(slot)].get();
        if (nowSetPetNum[static_cast<std::size_t>(slot)] == -1 || !pet) continue;
        rt::GameObject* magnet = pet->find("Magnet");
        if (!magnet) continue;
        if (slot != first) {
            magnet->setActive(false);
            continue;
        }
        magnet->setActive(true);
        if (auto* circle = magnet->getComponent<rt::CircleCollider2D>())
            circle->setRadius(MagnetRadius(occupied, nowSetPetNum[static_cast<std::size_t>(slot)]));
    }
}

void PetManager::SetQuickShopButtons(bool on) {
    // The canvas is looked up even while hidden, so the buttons have the right state when it is
    // shown. Both the "Mob" and the "Pc" button are switched.
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    if (!canvas) return;
    for (const char* path : kQuickShopPaths)
        if (rt::GameObject* bt = canvas->find(path)) bt->setActive(on);
}

// Writes what memory holds, so nowSetPetNum has to be updated before the call.
void PetManager::StoreSlot(int slot) const { Prefs::setInt(SlotKey(slot), nowSetPetNum[static_cast<std::size_t>(slot)]); }

// ---------------------------------------------------------------------------------------------
// The latest pet

void PetManager::SetLatestSetPetNum(int n, int slot) {
    rt::SaveScope scope;
    latestSetPetNum = n;
    latestSetPetSlotNum = ClampSlot(slot);
    Prefs::setInt(kLatestKey, latestSetPetNum);
    Prefs::setInt(kLatestSlotKey, latestSetPetSlotNum);
}

// The swap is offered only with four full slots and a latest pet that is not among them; with an
// empty slot the answer is false.
bool PetManager::CheckViewQuickChangeBt() const {
    if (latestSetPetNum == -1) return false;
    for (int kind : nowSetPetNum)
        if (kind == -1 || kind == latestSetPetNum) return false;
    return true;
}

bool PetManager::ChangeLatestSetPet() {
    if (!IsKind(latestSetPetNum) || IsNowSameNowSetPetNum(latestSetPetNum) || !GetHavePet(latestSetPetNum)) return false;
    // Works as a toggle, because taking out the slot's pet makes that one the latest. With latest
    // 5 from slot 2 and kind 8 in that slot, the slot ends up with 5 and the latest is 8; the next
    // call swaps them back.
    SetPet(latestSetPetNum, ClampSlot(latestSetPetSlotNum));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Bonuses

float PetManager::GetMoveSpeedPlusPer() const {
    float sum = 0.0f;
    for (int kind : nowSetPetNum) {
        if (kind == static_cast<int>(Kind::TornadoFairy)) sum += 0.25f;
        if (kind == static_cast<int>(Kind::LittleRudolph)) sum += 0.2f;
    }
    return sum > 0.01f ? sum : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Item triggers

void PetManager::ResetMagnetAndGetDropItem() {
    for (int slot = 0; slot < maxSetNum; ++slot) {
        // An empty slot holds -1, which GetHavePet answers with false, so it is skipped here as
        // well.
        if (!GetHavePet(nowSetPetNum[static_cast<std::size_t>(slot)])) continue;
        rt::GameObject* pet = nowSetPet[static_cast<std::size_t>(slot)].get();
        if (PetDropSystemSupporter* supporter = pet ? pet->getComponent<PetDropSystemSupporter>() : nullptr)
            supporter->Retrigger();
    }
}

void PetManager::ResetGetItem() {
    for (int slot = 0; slot < maxSetNum; ++slot) {
        rt::GameObject* pet = nowSetPet[static_cast<std::size_t>(slot)].get();
        if (!pet || nowSetPetNum[static_cast<std::size_t>(slot)] == -1) continue;
        for (const char* child : {"ItemDrop", "Magnet"}) {
            rt::GameObject* obj = pet->find(child);
            rt::Collider2D* col = obj ? obj->getComponent<rt::Collider2D>() : nullptr;
            if (!col) continue;
            // Toggles the collider and not the object, so a magnet that AssignMagnet switched off
            // stays off.
            col->setEnabled(false);
            col->setEnabled(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Re-reads

void PetManager::SetInfoWithCloud() {
    rt::SaveScope scope;
    // Ownership comes first, since ReadStoredSlots judges the loaded slots by it.
    CheckAndSetHavePet();
    TakeAllOut();
    // The re-read sets what the store holds, as start-up does: the player equipped nothing, so
    // no pet counts as newly equipped.
    const std::array<int, maxSetNum> stored = ReadStoredSlots(true);
    for (int slot = 0; slot < maxSetNum; ++slot) {
        const std::size_t s = static_cast<std::size_t>(slot);
        // TakeAllOut has set the slots to -1, so plain SetPet would take the pet for a new one and
        // raise the tutorial events.
        if (IsKind(stored[s])) SetPetFrom(stored[s], slot, stored[s]);
    }
    // Reset in memory only; the stored keys are not written. No quick swap is offered until a pet
    // is taken out again.
    latestSetPetNum = -1;
    latestSetPetSlotNum = 3;
}

// Moves the existing pets instead of creating new ones, so the stored slots, the timed buffs and
// the magnet's radius stay as they are.
void PetManager::ChangeStageEffect() {
    for (int slot = 0; slot < maxSetNum; ++slot) {
        const std::size_t s = static_cast<std::size_t>(slot);
        rt::GameObject* pet = nowSetPet[s].get();
        if (nowSetPetNum[s] != -1 && pet) {
            pet->setActive(false);
            PlaceAtSlot(*pet, slot);
            pet->setActive(true);
            if (PlayerFollower* follower = pet->getComponent<PlayerFollower>()) follower->SetFollow(slot);
        }
        // Not tied to the pet object, because an effect can exist without one. It needs no
        // placing, being a child of the player.
        if (rt::GameObject* effect = petEffect[s].get()) {
            effect->setActive(false);
            effect->setActive(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Neighbours

rt::GameObject* PetManager::Player() {
    // Looked up again whenever the reference is empty; the result can still be null, and callers
    // have to check it.
    if (!playerTf) playerTf = rt::Ref<rt::GameObject>(scene().find("Player"));
    return playerTf.get();
}

CharController* PetManager::Controller() {
    if (!charController) {
        rt::GameObject* player = Player();
        if (player) charController = rt::Ref<CharController>(player->getComponent<CharController>());
    }
    return charController.get();
}

DurationSystem* PetManager::Durations() {
    // Expected on the same object as this component. Without it the timers are skipped, while the
    // bonuses read from the slots still apply.
    if (!durationSystem) durationSystem = rt::Ref<DurationSystem>(gameObject().getComponent<DurationSystem>());
    return durationSystem.get();
}

void PetManager::RecomputeMoveSpeed() {
    if (CharController* controller = Controller()) controller->SetMoveSpeedMul();
}

}  // namespace game
