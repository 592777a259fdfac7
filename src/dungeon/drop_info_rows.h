// The rows of the portal panel's drop information popups: what a tower's gatekeeper (the boss
// below its top floor) and its tower lord (the top floor's boss) can drop at a difficulty, with
// the chance the next kill has today. Every chance is the one the monsters' loot rolls: the same
// rules of MonsterLoot (counter steps and the bad-luck counters, read only; the stone counter;
// the demon, bright-horn, scroll, energy, jewel and ticket rolls), the drop multiplier m
// included. Rows whose id names no item are left out, as the loot skips them.
#pragma once

#include <string>
#include <vector>

namespace game {

struct DropInfoRow {
    int item = 0;
    int frame = 2;          // the rarity row of the frame and background (2 or 3)
    bool skillOn = false;   // the weapon row shows its skill icon
    int per = 0;            // hundredths of a percent
    bool fine = false;      // shown in the fixed red of the small chances
};

namespace DropInfoRows {

// The gatekeeper of tower t (0 to 12) at difficulty d (0 to 8), with the drop multiplier m.
std::vector<DropInfoRow> Gatekeeper(int t, int d, float m);
// The tower lord of tower t at difficulty d, with the drop multiplier m.
std::vector<DropInfoRow> Lord(int t, int d, float m);
// The text of a row's chance: "7%", "4.2%"; the fine ones in red.
std::string ChanceText(const DropInfoRow& row);

}  // namespace DropInfoRows
}  // namespace game
