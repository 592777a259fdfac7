/*
 * Turns a kind's number into its name, stored key and marker, and decides ownership by comparing
 * the stored value with that marker. The range check guards the table lookups, so a number outside
 * the kinds gives an empty or zero result.
 */
#include "player/pet_ownership.h"

#include <array>

#include "platform/data/secure_prefs.h"

namespace game {

namespace {

// The position is the kind's number and must match PetManager::PetType: index 8 is "TornadoFairy".
// A changed name would also change the stored key and the template path, so pets already owned
// would no longer be found.
constexpr std::array<std::string_view, PetOwnership::kKindCount> kNames = {
    "LittleAngel",    "LittleDevil",       "LittleGrimReaper", "SoulFairy",    "FireFairy",          "WaterFairy",
    "LightningFairy", "LittleDemonDragon", "TornadoFairy",     "MerchantFairy", "ChristmasTreeFairy", "LittleRudolph",
};

// Arbitrary, distinct and far from small counts and flags.
constexpr std::array<std::int32_t, PetOwnership::kKindCount> kMarkers = {
    0x2A61C3E5, 0x3B72D4F6, 0x4C83E507, 0x5D94F618, 0x6EA50729, 0x7FB6183A,
    0x10C7294B, 0x21D83A5C, 0x32E94B6D, 0x43FA5C7E, 0x540B6D8F, 0x651C7E90,
};

constexpr bool Distinct() {
    for (std::size_t i = 0; i < kMarkers.size(); ++i)
        for (std::size_t j = i + 1; j < kMarkers.size(); ++j)
            if (kMarkers[i] == kMarkers[j]) return false;
    return true;
}
static_assert(Distinct(), "every kind has its own marker");

bool InRange(int kind) { return kind >= 0 && kind < PetOwnership::kKindCount; }

}  // namespace

std::string_view PetOwnership::KindName(int kind) {
    return InRange(kind) ? kNames[static_cast<std::size_t>(kind)] : std::string_view{};
}

std::optional<int> PetOwnership::KindFromName(std::string_view name) {
    for (int k = 0; k < kKindCount; ++k)
        if (kNames[static_cast<std::size_t>(k)] == name) return k;
    return std::nullopt;
}

std::string PetOwnership::HaveKey(int kind) { return InRange(kind) ? "Have" + std::string(KindName(kind)) : std::string{}; }

std::int32_t PetOwnership::HaveValue(int kind) { return InRange(kind) ? kMarkers[static_cast<std::size_t>(kind)] : 0; }

bool PetOwnership::IsOwned(int kind) {
    // The range check is essential: for kind -1 HaveValue gives 0, which equals the default of a
    // missing key, and the kind would count as owned.
    return InRange(kind) && rt::SecurePrefs::getInt(HaveKey(kind), 0) == HaveValue(kind);
}

bool PetOwnership::Grant(int kind) {
    if (!InRange(kind)) return false;
    // Writes the store only; PetManager's cached table learns of it through CheckAndSetHavePet.
    rt::SecurePrefs::setInt(HaveKey(kind), HaveValue(kind));
    return true;
}

}  // namespace game
