// Pooled damage numbers: the one way to show a hit's number (on "GameManager").
//
// SettingNumbers turns an amount of any size into a row of digit sprites with a unit suffix,
// sizes it by the hit's magnitude and source, and hands it to a free DamageNumberSet, which
// colours, moves and ends it. Five presentation modes (DamageNumberSet::damageStyleMode, the
// player's setting copied in at start): 0 legacy, 1 impact, 2 a running total per followed
// target, 3 stacked rows per followed target, 4 simple. A hit without a followed target, or of
// 0, always pops singly.
//
// Pools, all made ahead and never searched: 80 sets taken in rotation (the set at the head is
// used only when free, so a burst beyond 80 live numbers shows nothing more), ten digit queues
// and seven suffix queues (K M B T Qa Qi Sx) of 120 copies each, made at 10 copies a frame over
// 204 frames from the start; a queue found empty gets 80 copies at once. A digit whose head copy
// is busy is left out of its number, so a number longer than a digit's pool shows as many of
// that digit as the pool holds free copies. Once the pools are made and every set has been shown
// once, a hit allocates nothing (short of amounts beyond 64-bit shown values).
//
// Every digit and set lives under the host object "Numbers" (made at the root when the scene
// has none). The running totals and stack counts are kept per target (the followed object's
// instance id) in fixed tables of at most 80 entries, one per live set at most.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/damage_number_set.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"
#include "platform/data/random.h"
#include "platform/render/sprite.h"

namespace rt {
class GameObject;
}

namespace game {

class DamageExpression : public rt::Component {
public:
    using ExpressStyle = DamageNumberSet::ExpressStyle;
    using DamageSource = DamageNumberSet::DamageSource;

    static constexpr int numSetsNum = 80;
    static constexpr int ExpNumberNum = 120;
    static constexpr int plusNumberSetNum = 80;
    static constexpr int maxNumKMBT = 7;
    static constexpr int C_MAXSTACK = 6;
    static constexpr float C_SLOT_GAP = 0.95f;
    static constexpr float DAMAGE_SPAWN_Y_OFFSET = 0.1f;
    static constexpr float SUFFIX_EXTRA_GAP = 0.18f;
    static constexpr rt::Vec2 baseScale{0.45f, 0.45f};
    // Where pooled objects are made.
    static constexpr rt::Vec2 tempVec{100.0f, 100.0f};

    // The templates of one digit (a sprite) and one set (a DamageNumberSet), and the art.
    static constexpr const char* kDigitTemplate = "Prefabs/UI/DamageNumberDigit";
    static constexpr const char* kSetTemplate = "Prefabs/UI/DamageNumberSet";
    static constexpr const char* kDigitSheet = "Images/UI/Numbers/NumberType0";
    static constexpr const char* kSuffixPrefix = "Images/UI/Numbers/NumberType0-";
    // Registers both templates unless a test registered its own.
    static void RegisterTemplates();

    // An amount split for showing: its digits, most significant first, and the suffix index
    // (-1 for none). Amounts of 0 or less show one 0. A shown value that fits in 64 bits keeps
    // its digits in `small` (no allocation); a longer one (amounts from about 9.2 x 10^39 on)
    // keeps its whole decimal text in `large`, however long: BuildDigits shows as many of its
    // digits as the digit pools hold free copies for.
    struct ShownDigits {
        int count = 0;
        int suffix = -1;
        std::array<std::uint8_t, 20> small{};
        std::string large;
        // Digit i (0 = most significant), 0..9.
        int digit(int i) const {
            const auto k = static_cast<std::size_t>(i);
            return large.empty() ? small[k] : large[k] - '0';
        }
    };
    static ShownDigits SplitAmount(const rt::BigInt& amount);

    // The size multiplier of a number (0.5 .. 2.2; 1 in mode 0 and for amounts of 0 or less),
    // from the amount against the player's reference hit (ticks excepted) or else the struck
    // one's maximum health, times the source's factor. A ratio that a double cannot hold (an
    // amount or a reference beyond its range) counts as a plain hit (magnitude factor 1).
    static float ComputeMagMul(const rt::BigInt& dam, const rt::BigInt& refMaxHP, DamageSource source, int mode,
                               double playerNormalHit);
    float ComputeMagMul(const rt::BigInt& dam, const rt::BigInt& refMaxHP, DamageSource source) const;

    // Copies the player's damage-number style setting into DamageNumberSet::damageStyleMode.
    static void ApplyDamageNumberStyle();

    void awake() override;
    void start() override;

    // Shows a number for dam at the position (x, y) and depth z, following `follow` (the struck
    // body, or none); refMaxHP (the struck one's maximum health, 0 for none) and source set its
    // size. Nothing is shown while the player's damage-number setting is off.
    void SettingNumbers(rt::Vec2 position, float z, const rt::BigInt& dam, ExpressStyle style,
                        const rt::BigInt& refMaxHP, DamageSource source, rt::GameObject* follow);

    // --- Called back by the sets ---
    // Redraws a running total's digits at the set's position (multiplier 1) and colours them.
    void RebuildAccumulatorDigits(DamageNumberSet& set, ExpressStyle style);
    // Forgets the target's running total if it is this set's.
    void UnregisterAccumulator(std::uint64_t target, const DamageNumberSet* set);
    // One stacked number of the target ended.
    void StackMemberExpired(std::uint64_t target);
    // A uniform draw of -1 or +1 (the legacy motion's drift).
    int DrawDirection();

    // Places the set at (position, z) and fills it with the amount's digits and suffix, scaled by
    // the style and multiplier; the set's digits before are returned first.
    void BuildDigits(DamageNumberSet& set, rt::Vec2 position, float z, const rt::BigInt& amount, ExpressStyle style,
                     float multiplier);

    // --- Queries (tests, diagnostics) ---
    // The set holding the target's running total (may be released or ended), or none.
    DamageNumberSet* AccumulatorFor(std::uint64_t target) const;
    // The target's live stacked numbers (0 when none).
    int StackCountFor(std::uint64_t target) const;
    int accumulatorCount() const { return accumulators_.size; }
    int stackTargetCount() const { return stackCounts_.size; }
    const std::vector<rt::Ref<DamageNumberSet>>& sets() const { return sets_; }
    // Copies made so far in a digit (0-9) or suffix (0-6) queue.
    int digitPoolSize(int digit) const;
    int suffixPoolSize(int suffix) const;
    bool poolsComplete() const { return poolsComplete_; }

    // A record of the last request, shown or not, kept without allocating (the callers' tests
    // read it): where, what, how and for whom a number was asked, and how many were asked.
    rt::Vec2 lastPosition{};
    rt::BigInt lastDamage;
    float lastZ = 0.0f;
    ExpressStyle lastStyle = ExpressStyle::normal;
    rt::BigInt lastRefMaxHP;
    DamageSource lastSource = DamageSource::Normal;
    rt::Ref<rt::GameObject> lastFollow;
    int numberCount = 0;

private:
    // A queue in rotation order over a vector: the head is items[head], the tail the one before.
    struct Queue {
        std::vector<rt::Ref<rt::GameObject>> items;
        std::size_t head = 0;
        // Takes the head, puts it back at the tail, and gives it if it is inactive.
        rt::GameObject* rotate();
        void pushTail(rt::GameObject* obj);
    };
    // A table of at most numSetsNum entries keyed by target.
    template <class V>
    struct Table {
        std::array<std::uint64_t, numSetsNum> keys{};
        std::array<V, numSetsNum> values{};
        int size = 0;
        int find(std::uint64_t key) const {
            for (int i = 0; i < size; ++i)
                if (keys[static_cast<std::size_t>(i)] == key) return i;
            return -1;
        }
        void erase(int i) {
            --size;
            keys[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(size)];
            values[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(size)];
        }
    };

    void AccumulateNumbers(rt::Vec2 position, float z, const rt::BigInt& dam, ExpressStyle style, rt::GameObject& follow);
    void StackNumbers(rt::Vec2 position, float z, const rt::BigInt& dam, ExpressStyle style, const rt::BigInt& refMaxHP,
                      DamageSource source, rt::GameObject& follow);
    DamageNumberSet* GetNumberSetCase();
    rt::GameObject* ScanNumbers(int digit);
    rt::GameObject* ScanNumKMBTs(int suffix);
    void ClearSetChildren(DamageNumberSet& set);
    void AttachDigitToSet(rt::GameObject& digit, DamageNumberSet& set, rt::Vec2 worldPosition);
    void CreatePlusNumbers(int digit, int count);
    void CreatePlusKMBTs(int suffix, int count);
    rt::GameObject* MakeDigit(int digit);
    rt::GameObject* MakeSuffix(int suffix);
    rt::Routine InitializePoolsAsync();
    bool ShowSetting() const;

    rt::Ref<rt::GameObject> numbersParent_;
    std::vector<rt::Sprite> digitSprites_;  // the sheet's ten digits, 0 to 9
    std::vector<rt::Ref<DamageNumberSet>> sets_;
    std::size_t setHead_ = 0;
    std::array<Queue, 10> numPoolQueue_;
    std::array<Queue, maxNumKMBT> numKMBTQueue_;
    Table<rt::Ref<DamageNumberSet>> accumulators_;
    Table<int> stackCounts_;
    bool poolsComplete_ = false;
    // The offsets and drifts of the numbers have their own fixed sequence, so that showing
    // numbers (or not) never changes a gameplay draw.
    rt::SeededRandom random_{0x6e756d62};
};

}  // namespace game
