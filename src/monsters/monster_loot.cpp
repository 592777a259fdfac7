// The rules every loot table shares: drops, counters, the luck balance, the stone counter and the
// demon materials.
#include "monsters/monster_loot.h"

#include <algorithm>
#include <string>

#include "items/item_info.h"
#include "platform/core/log.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"

namespace game {

// Picks the loot routine for a dying monster and supplies the rolls and counters those routines
// share. Counter, stone and table rolls all end in Drop, which alone hands items to the sink. Item
// counters persist in SecurePrefs from one death to the next, while the luck balance lives in the
// object, so each death needs a fresh MonsterLoot.
void MonsterLoot::DropBand() {
    const int t = r.monType;
    // Without this exit a negative type would pass the t <= 99 test and roll as a special monster.
    if (t < 0) return;
    if (t == 0) DropBasicMonster();
    else if (t <= 99) DropSpecialMonster();
    else if (t <= 199) DropMiddleBoss();
    else if (t <= 299) DropBoss();
    else if (t <= 399) DropStrongBoss();
}

int MonsterLoot::PotionTier(int dt, int u) {
    // Up to dt 6 each difficulty starts on the tier the one before ended on: dt 0 with u = 9 and
    // dt 1 with u = 0 both give 2.
    if (dt <= 0) return u < 3 ? 0 : (u < 9 ? 1 : 2);
    switch (dt) {
        case 1: return u < 2 ? 2 : (u < 10 ? 3 : 4);
        case 2: return u <= 5 ? 4 : 5;
        case 3: return u < 6 ? 5 : 6;
        case 4: return u <= 5 ? 6 : 7;
        case 5: return u < 6 ? 7 : 8;
        case 6: return 8;
        case 7: return 9;
        case 8: return 10;
        default: return 11;
    }
}

int MonsterLoot::GetCounter(int itemX) { return rt::SecurePrefs::getInt(ItemInfo::GetItemEnumName(itemX), 0); }

void MonsterLoot::SetCounter(int itemX, int value) { rt::SecurePrefs::setInt(ItemInfo::GetItemEnumName(itemX), value); }

float MonsterLoot::Roll() { return rt::Random::range(0.0f, 100.0f); }

int MonsterLoot::RollInt(int n) { return rt::Random::range(0, n); }

void MonsterLoot::Drop(int id, int level, int count) {
    if (!ItemInfo::IsDefinedItem(id)) {
        rt::Log::warning(std::string("Loot: item id ").append(std::to_string(id)).append(" names no item; drop skipped"));
        return;
    }
    sink.DropItem(id, level, count);
}

void MonsterLoot::CountBalance(bool success, int counterBefore, int failFloor) {
    // The first counted roll ignores failFloor, so a miss there gives 0, not -1.
    if (!balanceStarted) {
        balanceStarted = true;
        balance = success ? 1 : 0;
        return;
    }
    if (success) ++balance;
    else if (counterBefore > failFloor) --balance;
}

bool MonsterLoot::CounterRoll(int itemX, float step, int dropD, int level, bool counted, int failFloor) {
    const int c = GetCounter(itemX);
    // With c = 8, step 2 and m = 1 the chance is 10; a miss stores 10, making the next chance 12.
    const bool hit = Roll() < CounterChance(c, step, r.m);
    if (hit) {
        Drop(dropD, level);
        SetCounter(itemX, 0);
    } else {
        SetCounter(itemX, std::max(0, c + static_cast<int>(step)));
    }
    if (counted) CountBalance(hit, c, failFloor);
    return hit;
}

double MonsterLoot::StoneChance(int addition, float m) {
    return static_cast<double>(m) * (GetCounter(kReinforceStone) + addition);
}

void MonsterLoot::StoneCounter(int addition, bool twoAllowed) {
    int c = GetCounter(kReinforceStone) + addition;
    double b = StoneChance(addition, r.m);
    // With c = 250, m = 1 and twoAllowed, two stones drop for sure and 50 is left; a miss then
    // saves 50, a hit drops one more and saves 0.
    while (b >= 0.0 && b > Roll()) {
        if (twoAllowed && b > 199.9999) {
            Drop(kReinforceStone, 1, 2);
            b -= 200.0;
            c -= 200;
        } else {
            Drop(kReinforceStone, 1, 1);
            b -= 100.0;
            c -= 100;
        }
    }
    // c falls by 100 per stone whatever m is, so with m above 1 it can end below zero.
    SetCounter(kReinforceStone, std::max(c, 0));
}

void MonsterLoot::DemonMaterials(float q) {
    for (int id : {kDemonsFang, kDemonsHorn, kDemonsCore, kDemonsBone})
        if (Roll() < r.m * q) Drop(id, r.v);
}

float MonsterLoot::ChanceIn(const RollSteps& roll, int item) {
    float before = 0.0f;
    for (int i = 0; i < roll.count; ++i) {
        const RollStep& step = roll.steps[static_cast<std::size_t>(i)];
        if (step.item == item) return std::max(0.0f, step.below - before);
        // The running maximum gives a step that lies under an earlier one a chance of 0, as
        // RollOver could never reach it.
        before = std::max(before, step.below);
    }
    return 0.0f;
}

void MonsterLoot::RollOver(const RollSteps& roll, int level) {
    const float value = Roll();
    for (int i = 0; i < roll.count; ++i) {
        const RollStep& step = roll.steps[static_cast<std::size_t>(i)];
        if (value < step.below) {
            Drop(step.item, level);
            return;
        }
    }
}

}  // namespace game
