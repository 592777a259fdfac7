// What the shop screens' files share: showing a child, the shops' uniform draw, and the numbers
// more than one of them uses.
#pragma once

#include "platform/core/game_object.h"
#include "platform/data/random.h"

namespace game::ShopLookups {

// A mana potion's item number is its health potion's plus this.
inline constexpr int kManaPotionStep = 100;
// A trade plays its sound at most this many times, one per item.
inline constexpr int kMaxTradeSounds = 3;

// Shows or hides `go` (none: nothing), touching it only when that changes.
inline void SetShown(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// A uniform draw from lo to hi, both included.
inline int Uniform(int lo, int hi) { return rt::Random::range(lo, hi + 1); }

}  // namespace game::ShopLookups
