// The rows of the portal panel's drop information popups: what a tower's gatekeeper (the boss
// below its top floor) and its tower lord (the top floor's boss) can drop at a difficulty, with
// the chance the next kill has today. Equipment chances add the bad-luck counters that the
// monsters' drop rolls keep (MonsterLoot::GetCounter, read only); the other-world token row adds
// the "GetLastBossKillAndGet" counter of its token. Rows whose id names no item are left out, as
// the loot skips them.
#pragma once

#include <string>
#include <vector>

namespace game {

struct DropInfoRow {
    int item = 0;
    int frame = 2;          // the rarity row of the frame and background (2 or 3)
    bool skillOn = false;   // the weapon row shows its skill icon
    int per = 0;            // whole percents, or hundredths of a percent when `fine`
    bool fine = false;
};

namespace DropInfoRows {

// The gatekeeper of tower t (0 to 12) at difficulty d (0 to 8).
std::vector<DropInfoRow> Gatekeeper(int t, int d);
// The tower lord of tower t at difficulty d; `legendColumn` for the general popup's "Legend"
// column (its scroll and jewel chances differ from the this-tower popup's).
std::vector<DropInfoRow> Lord(int t, int d, bool legendColumn);
// The text of a row's chance: whole "7%", fine in red.
std::string ChanceText(const DropInfoRow& row);

}  // namespace DropInfoRows
}  // namespace game
