// Which pet kinds the player owns: the one table of the kinds' names, their stored ownership
// keys and their markers, read by the pets, the pet shop and the cloud code alike.
//
// A kind is owned when the protected store holds its marker under "Have" + the kind's name
// (for example "HaveLittleAngel"). The markers are fixed 32-bit values, distinct for every kind,
// so a value written for one kind (or a plain 1) never counts as owning another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct PetOwnership {
    static constexpr int kKindCount = 12;

    // The kind's identifier name ("LittleAngel" .. "LittleRudolph"); empty outside 0..11.
    static std::string_view KindName(int kind);
    // The kind whose name is `name` (case as written), none for any other text.
    static std::optional<int> KindFromName(std::string_view name);
    // "Have" + the kind's name; empty outside 0..11.
    static std::string HaveKey(int kind);
    // The marker stored under HaveKey when the kind is owned; 0 outside 0..11 (never a marker).
    static std::int32_t HaveValue(int kind);
    // The stored key holds the kind's marker.
    static bool IsOwned(int kind);
    // Stores the marker of the kind (the shop's grant); false outside 0..11.
    static bool Grant(int kind);
};

}  // namespace game
