// The ordinary monsters of the other worlds: the monster model with a drop step of its own. A
// death gives the gold and Zirl balls and the experience (each when above 0) and, for a monster
// that carries items, rolls its drops by kind with the drop factor b = the titles' drop bonus +
// 1.3 while the drop potion runs (else + 1.0):
//   basic (monType 0)      each of weapon, armour, head, shoes: rarity 0 below 0.05 b %, else
//                          rarity 1 below 0.1 b %; then an HP potion below 0.035 b %, else an MP
//                          potion below 0.07 b %;
//   special (1-99)         the weapon at 1.1 / 2.1 / 2.12 b % for rarities 0 / 1 / 2 (an elite's
//                          b times 6.5, 6, 5.5, 5, 4.5 for difficulties 0-4, else 4), the other
//                          three pieces with 1.25 b for an elite (b otherwise); an elite always
//                          drops a potion (HP below 48, MP below 96, both from 96 of 100), others
//                          an HP potion below 0.2 l %, else an MP potion below 0.4 l %;
//   middle boss (100-199)  k = b x (4, 3, 2 for difficulties 0, 1, 2, else 1): the rarity-2
//                          weapon, armour, head, shoes and ring below k %, the earring below
//                          0.5 k %; then one HP and one MP potion and twice more 1 or 2 of each;
//   200 and above          no items.
// Equipment ids are the kind's base + 1000 x rarity + a design number in 0-12; potions are of
// the tier of the monster's tower position. No quest, kill or bad-luck counter moves here.
#pragma once

#include <vector>

#include "monsters/monster_info.h"

namespace game {

class OtherWorldMonsterInfo : public MonsterInfo {
public:
    struct Drop {
        int item = 0;
        int count = 1;
        bool equipment = false;
        bool operator==(const Drop&) const = default;
    };

    // The potion tier of a tower position (tower type t, difficulty d).
    static int PotionTier(int towerType, int difficulty);
    // The drops of one death, drawing its rolls from rt::Random in the order of the header
    // comment; `design` is the design number of the equipment ids.
    static std::vector<Drop> PlanDrops(int monType, bool elite, int difficultItem, double b, int design, int tier);

    void DeadMonster() override;
};

}  // namespace game
