// The pets that follow the player, fight and grant bonuses, on "GameManager".
//
// Twelve kinds (PetType), four slots. Ownership is the marker table of pet_ownership.h. Stored
// (protected store): "NowSetPetNum" + slot 0..3 (the kind in the slot, -1 empty; an older
// single-slot "NowSetPetNum" is moved to slot 0 at creation), "LatestSetPetNum" (-1; a stored
// value that is no kind reads as -1) and "LatestSetPetSlotNum" (3, clamped to 0..3): the kind
// last taken out of a slot and where from.
//
// A set pet is a copy of "Prefabs/Pet/" + the kind's name at the player plus its slot's offset
// (PlayerFollower), mirrored while the player faces left. The fairies 3 to 7 and the speed pets
// 8 and 11 start their timed buff (DurationSystem) and carry a buff effect ("Prefabs/Pet/Buff" +
// name) on the player; the merchant fairy shows the quick-shop buttons. Exactly one pet, the one
// in the first occupied slot, pulls dropped items in (its "Magnet" child, radius 2k + 6 for k set
// pets, 4.5 for a lone Christmas-tree fairy); every pet collects what reaches its "ItemDrop".
//
// Start-up and the cloud re-read take every pet out first, keep a kind only in the first slot
// that names it and store -1 for a slot naming a duplicate or a kind not owned. Neither raises
// the tutorial's pet events: only the player's own SetPet does.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class CharController;
class DurationSystem;

class PetManager : public rt::Component {
public:
    enum class PetType : int {
        LittleAngel = 0,
        LittleDevil = 1,
        LittleGrimReaper = 2,
        SoulFairy = 3,
        FireFairy = 4,
        WaterFairy = 5,
        LightningFairy = 6,
        LittleDemonDragon = 7,
        TornadoFairy = 8,
        MerchantFairy = 9,
        ChristmasTreeFairy = 10,
        LittleRudolph = 11,
        End = 12,
    };

    static constexpr int maxPetNum = 12;
    static constexpr int maxSetNum = 4;
    static constexpr int petSlotNum = maxSetNum;

    static constexpr const char* kSlotKey = "NowSetPetNum";
    static constexpr const char* kLatestKey = "LatestSetPetNum";
    static constexpr const char* kLatestSlotKey = "LatestSetPetSlotNum";
    static constexpr const char* kTemplateRoot = "Prefabs/Pet/";
    static constexpr const char* kLaserTemplate = "Prefabs/Pet/DevilLaser";
    static constexpr const char* kSlashTemplate = "Prefabs/Pet/DeathSlashEffect";
    // The buff effects sit this far below (fairies, dragon) or above (speed pets) the player's
    // "Pivot".
    static constexpr float kLowBuffOffset = -0.07f;
    static constexpr float kHighBuffOffset = 0.5f;

    struct Pet {
        bool havePet = false;
    };

    // The kind's identifier name; empty outside 0..11.
    static std::string_view KindName(int kind);
    // The ownership marker of the kind (see pet_ownership.h).
    static int GetHavePetValue(int petIndex);
    // The magnet radius for `occupied` set pets when the magnet pet is of kind `magnetKind`.
    static float MagnetRadius(int occupied, int magnetKind);

    // --- Ownership ---
    void CheckAndSetHavePet();
    bool GetHavePet(int n) const;

    // --- Slots ---
    void SetPet(int n, int slot);
    void UnsetPet(int n);
    int GetNowPossibleSlot() const;
    bool IsNowSettingPet(int n) const { return IsNowSameNowSetPetNum(n); }
    bool IsNowSameNowSetPetNum(int n) const {
        for (int kind : nowSetPetNum)
            if (kind == n && n >= 0) return true;
        return false;
    }
    bool IsNowSameNowSetPetNum(PetType type) const { return IsNowSameNowSetPetNum(static_cast<int>(type)); }
    int GetNowSetPetNum(int slot) const {
        return slot >= 0 && slot < maxSetNum ? nowSetPetNum[static_cast<std::size_t>(slot)] : -1;
    }
    // The pet object in the slot, or none.
    rt::GameObject* GetNowSetPet(int slot) const;
    rt::GameObject* GetPetEffect(int slot) const;

    // --- The latest pet ---
    void SetLatestSetPetNum(int n, int slot);
    int GetLatestSetPetNum() const { return latestSetPetNum; }
    int GetLatestSetPetSlotNum() const { return latestSetPetSlotNum; }
    bool CheckViewQuickChangeBt() const;
    bool ChangeLatestSetPet();

    // --- Bonuses ---
    float GetSoulSpDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::SoulFairy) ? 0.2f : 0.0f; }
    float GetFireSpDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::FireFairy) ? 0.2f : 0.0f; }
    float GetIceSpDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::WaterFairy) ? 0.2f : 0.0f; }
    float GetLightningSpDamagePlusPer() const {
        return IsNowSameNowSetPetNum(PetType::LightningFairy) ? 0.2f : 0.0f;
    }
    float GetBossDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::LittleDemonDragon) ? 0.2f : 0.0f; }
    // 0.25 per tornado fairy and 0.2 per little rudolph in the slots; 0 unless above 0.01.
    float GetMoveSpeedPlusPer() const;

    // --- Item triggers ---
    void ResetMagnetAndGetDropItem();
    void ResetGetItem();

    // --- Re-reads ---
    // After a cloud load has written the loaded records into the store.
    void SetInfoWithCloud();
    // After a stage change has built the new floor: the pets follow the player there. Virtual so
    // that a test can record the call.
    virtual void ChangeStageEffect();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Registers the pet templates not registered yet (a test's own template of a path stays).
    static void RegisterTemplates();

    rt::Ref<rt::GameObject> playerTf;
    std::array<Pet, maxPetNum> pets{};
    // The kind in each slot, -1 for an empty slot.
    std::array<int, maxSetNum> nowSetPetNum{-1, -1, -1, -1};
    int latestSetPetNum = -1;
    int latestSetPetSlotNum = 3;
    std::array<rt::Ref<rt::GameObject>, maxSetNum> nowSetPet{};
    std::array<rt::Ref<rt::GameObject>, maxSetNum> petEffect{};

private:
    rt::GameObject* Player();
    CharController* Controller();
    DurationSystem* Durations();
    // Reads the four stored slots, without duplicates: a later slot naming a kind an earlier one
    // names, or a kind from 0 to 11 not owned, is stored as -1 (`clearInvalid`: also any other
    // value outside 0..11).
    std::array<int, maxSetNum> ReadStoredSlots(bool clearInvalid);
    // Takes every pet out in memory (objects, buff effects, timers, buttons), storing nothing.
    void TakeAllOut();
    // SetPet with `before` as the kind the slot held (no tutorial event when it is n again).
    void SetPetFrom(int n, int slot, int before);
    void DestroySlotObjects(int slot);
    void EndKindEffects(int kind);
    void StartKindEffects(int kind, int slot);
    // Places the slot's pet beside the player, mirrored while the player faces left.
    void PlaceAtSlot(rt::GameObject& pet, int slot);
    void AssignMagnet();
    void SetQuickShopButtons(bool on);
    void StoreSlot(int slot) const;
    void RecomputeMoveSpeed();

    rt::Ref<CharController> charController;
    rt::Ref<DurationSystem> durationSystem;
};

}  // namespace game
