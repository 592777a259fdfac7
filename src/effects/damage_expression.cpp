/*
 * Turns hits into rows of pooled sprites. awake makes the sets and start begins filling the digit
 * and suffix queues over several frames; SettingNumbers then picks the single, running-total or
 * stacked path, and all three take a set from GetNumberSetCase and fill it through BuildDigits. An
 * inactive object is a free one, for sets and digits alike, so switching on and off is the whole
 * bookkeeping of the pools. The sets call back to redraw totals and to drop their entries from the
 * two per-target tables.
 */
#include "effects/damage_expression.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/art/art.h"
#include "platform/render/sprite_renderer.h"
#include "settings/settings.h"

namespace game {

namespace {

constexpr const char* kNumbersHost = "Numbers";
// Numbers draw above the effects of the hits that made them.
constexpr const char* kNumberSortingLayer = "Effect";
constexpr int kSortingOrder = 10;

// 10^k for k = 0..21 as big integers (10^21 is beyond 64 bits).
const rt::BigInt& PowerOfTen(int k) {
    // Built once, on the first call; later calls only index it. k is not checked, so it must stay
    // within 0..21.
    static const std::array<rt::BigInt, 22> kPowers = [] {
        std::array<rt::BigInt, 22> p;
        p[0] = rt::BigInt(1);
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * rt::BigInt(10);
        return p;
    }();
    return kPowers[static_cast<std::size_t>(k)];
}

float SourceFactor(DamageNumberSet::DamageSource source) {
    switch (source) {
        case DamageNumberSet::DamageSource::Skill: return 1.25f;
        case DamageNumberSet::DamageSource::Trait: return 1.55f;
        case DamageNumberSet::DamageSource::Tick: return 0.7f;
        case DamageNumberSet::DamageSource::Normal: break;
    }
    return 1.0f;
}

// BuildDigits multiplies this onto the base scale: a critical number of multiplier 1 gets 0.45 x
// 1.1 = 0.495.
float StyleSizeFactor(DamageNumberSet::ExpressStyle style) {
    switch (style) {
        case DamageNumberSet::ExpressStyle::critical: return 1.1f;
        case DamageNumberSet::ExpressStyle::beAttacked: return 0.98f;
        default: return 1.0f;
    }
}

// The magnitude factor of the ratio r = amount / reference (in doubles): 1 + slope x log2(r)
// clamped to lo..hi, or 1 when r is not a positive finite double.
float Magnitude(double r, double slope, float lo, float hi) {
    // Without this test a NaN (infinity divided by infinity) would pass through clamp and end up
    // in the scale.
    if (!std::isfinite(r) || r <= 0.0) return 1.0f;
    return std::clamp(static_cast<float>(1.0 + slope * std::log2(r)), lo, hi);
}

}  // namespace

// --- Templates ---

void DamageExpression::RegisterTemplates() {
    // The check also lets a further awake call this again without registering anything twice.
    if (!rt::Scene::hasTemplate(kDigitTemplate)) {
        rt::Scene::registerTemplate(kDigitTemplate, [](rt::GameObject& root) {
            auto* sr = root.addComponent<rt::SpriteRenderer>();
            sr->setSortingLayerName(kNumberSortingLayer);
            sr->setSortingOrder(kSortingOrder);
        });
    }
    if (!rt::Scene::hasTemplate(kSetTemplate)) {
        rt::Scene::registerTemplate(kSetTemplate, [](rt::GameObject& root) { root.addComponent<DamageNumberSet>(); });
    }
}

// --- Sizing and splitting ---

DamageExpression::ShownDigits DamageExpression::SplitAmount(const rt::BigInt& amount) {
    ShownDigits out;
    if (amount.sign() <= 0) {
        out.count = 1;
        out.small[0] = 0;
        return out;
    }
    // The first that holds: >= 10^21, then by the count of decimal digits (21, 17, 14, 11, 8, 5).
    struct Step {
        int atLeastPower;  // the amount is at least 10^this
        int divisorPower;
        int suffix;
    };
    // Must stay in descending order, since the loop stops at the first match. 9,999 matches
    // nothing and shows in full; 12,345 matches {4, 3, 0} and shows 12 with suffix 0; 1,234,567 is
    // still below 10^7 and shows 1234 with suffix 0; 10^7 shows 10 with suffix 1. Below 10^21 a
    // suffixed number so keeps at least two digits, while 10^21 itself shows as 1 with suffix 6.
    static constexpr Step kSteps[] = {{21, 21, 6}, {20, 18, 5}, {16, 15, 4}, {13, 12, 3},
                                      {10, 9, 2},  {7, 6, 1},   {4, 3, 0}};
    int divisorPower = 0;
    for (const Step& s : kSteps) {
        if (amount >= PowerOfTen(s.atLeastPower)) {
            divisorPower = s.divisorPower;
            out.suffix = s.suffix;
            break;
        }
    }
    // Integer division drops the rest instead of rounding: 19,999 shows 19, not 20.
    const rt::BigInt shown = divisorPower > 0 ? amount / PowerOfTen(divisorPower) : amount;
    if (shown.fitsInt64()) {
        std::uint64_t v = static_cast<std::uint64_t>(shown.toInt64());
        // A positive 64-bit signed value has at most 19 digits, so 20 places are enough. The
        // digits come out last first and are turned round below: 407 gives 7, 0, 4 and is stored
        // as 4, 0, 7.
        std::array<std::uint8_t, 20> reversed{};
        int n = 0;
        do {
            reversed[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(v % 10);
            v /= 10;
        } while (v > 0);
        out.count = n;
        for (int i = 0; i < n; ++i)
            out.small[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(n - 1 - i)];
        return out;
    }
    // A shown value beyond 64 bits (amounts from about 9.2 x 10^39 on) is spelled through its text.
    out.large = shown.toString();
    // The value is positive here, so the text holds digits only and its length is the digit count.
    out.count = static_cast<int>(out.large.size());
    return out;
}

float DamageExpression::ComputeMagMul(const rt::BigInt& dam, const rt::BigInt& refMaxHP, DamageSource source, int mode,
                                      double playerNormalHit) {
    if (mode == 0 || dam.sign() <= 0) return 1.0f;
    const double amount = dam.toDouble();
    float a = 1.0f;
    if (source != DamageSource::Tick && playerNormalHit > 0.0) {
        // A hit equal to the player's normal hit gives 1, and one four times as large gives 1 +
        // 0.07 x 2 = 1.14; from a Skill that becomes 1.14 x 1.25 = 1.425.
        a = Magnitude(amount / playerNormalHit, 0.07, 0.88f, 1.3f);
    } else if (refMaxHP.sign() > 0) {
        // Here the plain hit is 2% of maximum health: 40 against 1000 is 4%, a ratio of 2, which
        // gives 1.1 and so reaches the upper limit. With neither reference the factor stays 1.
        a = Magnitude(amount / refMaxHP.toDouble() / 0.02, 0.1, 0.8f, 1.1f);
    }
    // With the present factors the product lies between 0.56 (0.8 x 0.7, a small tick) and 2.015
    // (1.3 x 1.55, a large Trait hit), inside these limits.
    return std::clamp(a * SourceFactor(source), 0.5f, 2.2f);
}

float DamageExpression::ComputeMagMul(const rt::BigInt& dam, const rt::BigInt& refMaxHP, DamageSource source) const {
    return ComputeMagMul(dam, refMaxHP, source, DamageNumberSet::damageStyleMode, DamageNumberSet::playerNormalHit);
}

// The mode is static and so holds for all sets at once. start copies it a single time, so a
// changed setting takes effect only when this is called again.
void DamageExpression::ApplyDamageNumberStyle() { DamageNumberSet::damageStyleMode = Settings::DamageNumberStyle(); }

// --- Life ---

void DamageExpression::awake() {
    // Must come before the loop below, which instantiates the set template.
    RegisterTemplates();
    rt::Scene& sc = scene();
    // Looks among inactive objects too, so that a switched-off host is reused and no second one is
    // made.
    rt::GameObject* host = sc.findIncludingInactive(kNumbersHost);
    if (!host) host = sc.createObject(kNumbersHost);
    numbersParent_ = host;
    sets_.reserve(numSetsNum);
    for (int i = 0; i < numSetsNum; ++i) {
        rt::GameObject* obj = sc.instantiate(kSetTemplate, tempVec, host);
        DamageNumberSet* set = obj ? obj->getComponent<DamageNumberSet>() : nullptr;
        // A set that could not be made is skipped, so sets_ can hold fewer than numSetsNum; the
        // rotation therefore goes by its real size.
        if (!set) continue;
        set->Init(host, this);
        obj->setActive(false);
        sets_.push_back(set);
    }
}

void DamageExpression::start() {
    ApplyDamageNumberStyle();
    startRoutine("InitializePoolsAsync", InitializePoolsAsync());
}

rt::Routine DamageExpression::InitializePoolsAsync() {
    // 120 copies of 17 kinds make 2040. Each pass adds one copy of every kind, so numbers asked
    // for early find a few of each digit instead of many of one.
    constexpr int kTotal = ExpNumberNum * (10 + maxNumKMBT);
    int made = 0;
    for (int pass = 0; pass < ExpNumberNum; ++pass) {
        for (int kind = 0; kind < 10 + maxNumKMBT; ++kind) {
            if (kind < 10) {
                CreatePlusNumbers(kind, 1);
            } else {
                CreatePlusKMBTs(kind - 10, 1);
            }
            // The second condition saves a wait after the last copy, so poolsComplete_ is set in
            // the same frame.
            if (++made % 10 == 0 && made < kTotal) co_await rt::NextFrame{};
        }
    }
    poolsComplete_ = true;
}

// --- Pools ---

rt::GameObject* DamageExpression::Queue::rotate() {
    // Guards the modulo below against a size of 0.
    if (items.empty()) return nullptr;
    rt::GameObject* obj = items[head].get();
    // Advancing the head is all it takes to make the taken item the tail; nothing moves in the
    // vector. A busy item is passed over in the same way, so the next call tries the one after it.
    head = (head + 1) % items.size();
    return obj && !obj->activeSelf() ? obj : nullptr;
}

void DamageExpression::Queue::pushTail(rt::GameObject* obj) {
    // The place just before the head is the tail, and the head moves up by one to stay on its
    // item. With [a, b, c] and head 1 (order b, c, a), adding d gives [a, d, b, c] and head 2
    // (order b, c, a, d). The modulo matters only for the first item, where it keeps head at 0.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(head), rt::Ref<rt::GameObject>(obj));
    head = (head + 1) % items.size();
}

rt::GameObject* DamageExpression::MakeDigit(int digit) {
    rt::GameObject* obj = scene().instantiate(kDigitTemplate, tempVec, numbersParent_.get());
    if (!obj) return nullptr;
    obj->setName("Digit" + std::to_string(digit));
    // The sheet is fetched on the first digit and kept for the others; if it came back empty, the
    // next digit asks again.
    if (digitSprites_.empty()) digitSprites_ = rt::Art::sheet(kDigitSheet);
    auto* sr = obj->getComponent<rt::SpriteRenderer>();
    if (sr && static_cast<std::size_t>(digit) < digitSprites_.size()) sr->setSprite(digitSprites_[static_cast<std::size_t>(digit)]);
    // Inactive marks the copy as free for rotate.
    obj->setActive(false);
    return obj;
}

rt::GameObject* DamageExpression::MakeSuffix(int suffix) {
    rt::GameObject* obj = scene().instantiate(kDigitTemplate, tempVec, numbersParent_.get());
    if (!obj) return nullptr;
    obj->setName("Suffix" + std::to_string(suffix));
    if (auto* sr = obj->getComponent<rt::SpriteRenderer>()) sr->setSprite(kSuffixPrefix + std::to_string(suffix));
    obj->setActive(false);
    return obj;
}

// A copy that cannot be made is left out of the queue, so the queue may grow by fewer than count.
void DamageExpression::CreatePlusNumbers(int digit, int count) {
    if (digit < 0 || digit > 9) return;
    Queue& q = numPoolQueue_[static_cast<std::size_t>(digit)];
    for (int i = 0; i < count; ++i)
        if (rt::GameObject* obj = MakeDigit(digit)) q.pushTail(obj);
}

void DamageExpression::CreatePlusKMBTs(int suffix, int count) {
    if (suffix < 0 || suffix >= maxNumKMBT) return;
    Queue& q = numKMBTQueue_[static_cast<std::size_t>(suffix)];
    for (int i = 0; i < count; ++i)
        if (rt::GameObject* obj = MakeSuffix(suffix)) q.pushTail(obj);
}

rt::GameObject* DamageExpression::ScanNumbers(int digit) {
    if (digit < 0 || digit > 9) return nullptr;
    Queue& q = numPoolQueue_[static_cast<std::size_t>(digit)];
    // Only a queue without any copies is filled on the spot. One whose copies are all in use does
    // not grow, and the caller gets null when the head is busy.
    if (q.items.empty()) CreatePlusNumbers(digit, plusNumberSetNum);
    return q.rotate();
}

rt::GameObject* DamageExpression::ScanNumKMBTs(int suffix) {
    if (suffix < 0 || suffix >= maxNumKMBT) return nullptr;
    Queue& q = numKMBTQueue_[static_cast<std::size_t>(suffix)];
    if (q.items.empty()) CreatePlusKMBTs(suffix, plusNumberSetNum);
    return q.rotate();
}

int DamageExpression::digitPoolSize(int digit) const {
    return digit >= 0 && digit <= 9 ? static_cast<int>(numPoolQueue_[static_cast<std::size_t>(digit)].items.size()) : 0;
}

int DamageExpression::suffixPoolSize(int suffix) const {
    return suffix >= 0 && suffix < maxNumKMBT ? static_cast<int>(numKMBTQueue_[static_cast<std::size_t>(suffix)].items.size())
                                              : 0;
}

// Looks at one set per call and moves on even when that set is busy or gone. The set stays free
// until the caller switches its object on, so a caller that takes one must do so.
DamageNumberSet* DamageExpression::GetNumberSetCase() {
    if (sets_.empty()) return nullptr;
    DamageNumberSet* set = sets_[setHead_].get();
    setHead_ = (setHead_ + 1) % sets_.size();
    if (!set || set->gameObject().activeSelf()) return nullptr;
    // A set whose component was switched off (a failed call) ended its number as it went off;
    // it is free and plays again.
    if (!set->enabled()) set->setEnabled(true);
    return set;
}

// The loop relies on ReturnDigit moving the child off the set, as the child count is its only end
// condition. It takes children from the back.
void DamageExpression::ClearSetChildren(DamageNumberSet& set) {
    rt::GameObject& obj = set.gameObject();
    while (obj.childCount() > 0) DamageNumberSet::ReturnDigit(*obj.child(obj.childCount() - 1), numbersParent_.get());
}

void DamageExpression::AttachDigitToSet(rt::GameObject& digit, DamageNumberSet& set, rt::Vec2 worldPosition) {
    digit.setParent(&set.gameObject(), false);
    rt::Transform& tf = digit.transform();
    // Turns the world position into the set's own space. BuildDigits has the set at scale 1 and
    // rotation 0 at this point, so digits one unit apart stay one unit apart locally. The lines
    // below reset what an earlier use may have left on the copy.
    tf.setLocalPosition(set.transform().inverseTransformPoint(worldPosition));
    tf.setLocalZ(0.0f);
    tf.setLocalRotation(0.0f);
    tf.setLocalScale({1.0f, 1.0f});
    if (auto* sr = digit.getComponent<rt::SpriteRenderer>()) sr->setAlpha(1.0f);
    digit.setActive(true);
}

void DamageExpression::BuildDigits(DamageNumberSet& set, rt::Vec2 position, float z, const rt::BigInt& amount,
                                   ExpressStyle style, float multiplier) {
    // Done first so that the set's old copies are back in the pool before new ones are drawn.
    ClearSetChildren(set);
    if (amount.sign() > 0) position.x -= 0.44f;
    if (style == ExpressStyle::critical) z -= 0.04f;
    if (style == ExpressStyle::beAttacked) z -= 0.08f;
    // The depth offsets add up: a critical number of multiplier 1.2 ends at z - 0.04 - 0.12 = z -
    // 0.16.
    z -= 0.1f * multiplier;
    rt::Transform& tf = set.transform();
    tf.setPosition(position);
    tf.setZ(z);
    tf.setLocalRotation(0.0f);
    // The scale of the last number must be gone before digits are attached, because their local
    // positions are worked out through this transform. The final scale is set after the last one
    // and shrinks sprites and gaps together.
    tf.setLocalScale({1.0f, 1.0f});

    const ShownDigits shown = SplitAmount(amount);
    const int n = shown.count;
    const bool suffix = shown.suffix >= 0;
    // Two digits with a suffix stand at -0.5 and 0.5 from the position. Three digits without one
    // have a centre of 0.5 and stand at -0.5, 0.5 and 1.5.
    const float centre = suffix ? static_cast<float>(n - 1) / 2.0f : static_cast<float>(n - 2) / 2.0f;
    for (int i = 0; i < n; ++i) {
        rt::GameObject* digit = ScanNumbers(shown.digit(i));
        // The place follows from i, so a digit with no free copy leaves a gap and the others keep
        // their places.
        if (digit) AttachDigitToSet(*digit, set, {position.x + static_cast<float>(i) - centre, position.y});
    }
    if (suffix) {
        if (rt::GameObject* mark = ScanNumKMBTs(shown.suffix)) {
            // One digit step plus the extra gap beyond the last digit: for two digits 2 - 0.5 +
            // 0.18 = 1.68, with the last digit at 0.5.
            const float x = position.x + static_cast<float>(n) - static_cast<float>(n - 1) / 2.0f + SUFFIX_EXTRA_GAP;
            AttachDigitToSet(*mark, set, {x, position.y});
        }
    }
    // A critical number of multiplier 1.2 gets 0.45 x 1.1 x 1.2 = 0.594.
    const float s = baseScale.x * StyleSizeFactor(style) * multiplier;
    tf.setLocalScale({s, s});
}

// --- Showing ---

bool DamageExpression::ShowSetting() const { return Settings::ShowDamageNumbers(); }

int DamageExpression::DrawDirection() { return random_.drawBelow(2) == 0 ? -1 : 1; }

void DamageExpression::SettingNumbers(rt::Vec2 position, float z, const rt::BigInt& dam, ExpressStyle style,
                                      const rt::BigInt& refMaxHP, DamageSource source, rt::GameObject* follow) {
    // Recorded before the setting is tested and before the spawn offset is added, so lastPosition
    // is exactly what the caller passed.
    lastPosition = position;
    lastZ = z;
    lastDamage = dam;
    lastStyle = style;
    lastRefMaxHP = refMaxHP;
    lastSource = source;
    lastFollow = follow;
    ++numberCount;

    if (!ShowSetting()) return;
    // No boss with a head anchor exists yet, so every number stands where its caller puts it.
    position.y += DAMAGE_SPAWN_Y_OFFSET;
    const int mode = DamageNumberSet::damageStyleMode;
    // Modes 2 and 3 need a target to key their tables by and an amount above 0; other hits go on
    // to the single number below.
    if (follow && dam.sign() > 0 && mode == 2) {
        AccumulateNumbers(position, z, dam, style, *follow);
        return;
    }
    if (follow && dam.sign() > 0 && mode == 3) {
        StackNumbers(position, z, dam, style, refMaxHP, source, *follow);
        return;
    }
    const float multiplier = ComputeMagMul(dam, refMaxHP, source);
    // Scatters single numbers by up to 0.5 sideways and from -0.1 to 0.45 in height. Both values
    // are drawn before a set is sought, so a request with no free set uses up the sequence just
    // the same.
    const rt::Vec2 offset{static_cast<float>(random_.nextDouble() - 0.5),
                          static_cast<float>(-0.1 + 0.55 * random_.nextDouble())};
    DamageNumberSet* set = GetNumberSetCase();
    if (!set) return;
    BuildDigits(*set, position + offset, z, dam, style, multiplier);
    set->gameObject().setActive(true);
    set->SetAnimation(style);
}

void DamageExpression::AccumulateNumbers(rt::Vec2 position, float z, const rt::BigInt& dam, ExpressStyle style,
                                         rt::GameObject& follow) {
    const std::uint64_t key = follow.instanceId();
    const int at = accumulators_.find(key);
    if (at >= 0) {
        DamageNumberSet* held = accumulators_.values[static_cast<std::size_t>(at)].get();
        // The entry may outlast its total: a set that has gone on to something else no longer
        // accumulates for this key, and a new set then takes over the entry.
        if (held && held->IsAccumulatingFor(key)) {
            held->AddToAccumulation(dam, style);
            return;
        }
    }
    DamageNumberSet* set = GetNumberSetCase();
    if (!set) return;
    rt::Transform& tf = set->transform();
    tf.setPosition(position);
    tf.setZ(z);
    // Order matters here: the rebuild draws accumTotal at the set's current position, so both the
    // transform and the accumulation must be set up before it.
    set->BeginAccumulation(key, &follow, position, dam, style);
    set->gameObject().setActive(true);
    RebuildAccumulatorDigits(*set, style);
    set->StyleBAccumulate();
    if (at >= 0) {
        accumulators_.values[static_cast<std::size_t>(at)] = set;
        return;
    }
    if (accumulators_.size == numSetsNum) {
        // Full only of entries no set holds any more (one per live set at most otherwise).
        for (int i = accumulators_.size - 1; i >= 0; --i) {
            // Walking down from the end is what makes erasing in the loop work: erase moves the
            // last entry into the hole, and that entry has already been checked.
            const auto k = static_cast<std::size_t>(i);
            const DamageNumberSet* held = accumulators_.values[k].get();
            if (!held || !held->IsAccumulatingFor(accumulators_.keys[k])) accumulators_.erase(i);
        }
        // Still full after the sweep: the number is shown but not entered, so the target's next
        // hit starts a total of its own.
        if (accumulators_.size == numSetsNum) return;
    }
    const auto slot = static_cast<std::size_t>(accumulators_.size++);
    accumulators_.keys[slot] = key;
    accumulators_.values[slot] = set;
}

void DamageExpression::RebuildAccumulatorDigits(DamageNumberSet& set, ExpressStyle style) {
    const rt::Transform& tf = set.transform();
    BuildDigits(set, tf.position(), tf.z(), set.accumTotal, style, 1.0f);
    // Read after BuildDigits, which is what sets the scale.
    set.accumBaseScale = set.transform().localScale();
    set.ApplyStyleColor(style);
}

void DamageExpression::UnregisterAccumulator(std::uint64_t target, const DamageNumberSet* set) {
    const int at = accumulators_.find(target);
    // Compares the set too, because a newer set may have taken over the target's entry; the old
    // one ending late must not remove it.
    if (at >= 0 && accumulators_.values[static_cast<std::size_t>(at)].get() == set) accumulators_.erase(at);
}

void DamageExpression::StackNumbers(rt::Vec2 position, float z, const rt::BigInt& dam, ExpressStyle style,
                                    const rt::BigInt& refMaxHP, DamageSource source, rt::GameObject& follow) {
    const std::uint64_t key = follow.instanceId();
    const int at = stackCounts_.find(key);
    const int count = at >= 0 ? stackCounts_.values[static_cast<std::size_t>(at)] : 0;
    DamageNumberSet* set = GetNumberSetCase();
    if (!set) return;
    const float multiplier = ComputeMagMul(dam, refMaxHP, source);
    // The first number stands at the position itself and each live one adds a row, up to the
    // sixth: with 7 live the offset is 5 x 0.95 = 4.75.
    position.y += static_cast<float>(std::min(count, C_MAXSTACK - 1)) * C_SLOT_GAP;
    BuildDigits(*set, position, z, dam, style, multiplier);
    set->ApplyStyleColor(style);
    set->BeginStackMember(key, &follow, position);
    set->gameObject().setActive(true);
    set->StyleCStack();
    if (at >= 0) {
        // Counted only once a set has really been taken, so that each count can be answered by one
        // StackMemberExpired.
        stackCounts_.values[static_cast<std::size_t>(at)] = count + 1;
    } else if (stackCounts_.size < numSetsNum) {
        const auto slot = static_cast<std::size_t>(stackCounts_.size++);
        stackCounts_.keys[slot] = key;
        stackCounts_.values[slot] = 1;
    }
}

void DamageExpression::StackMemberExpired(std::uint64_t target) {
    const int at = stackCounts_.find(target);
    // A target that found the table full was never entered, so its numbers end here without
    // effect.
    if (at < 0) return;
    int& count = stackCounts_.values[static_cast<std::size_t>(at)];
    // An entry is dropped at 0, which frees its slot and puts the target's next number back on the
    // first row.
    if (--count <= 0) stackCounts_.erase(at);
}

DamageNumberSet* DamageExpression::AccumulatorFor(std::uint64_t target) const {
    const int at = accumulators_.find(target);
    return at >= 0 ? accumulators_.values[static_cast<std::size_t>(at)].get() : nullptr;
}

int DamageExpression::StackCountFor(std::uint64_t target) const {
    const int at = stackCounts_.find(target);
    return at >= 0 ? stackCounts_.values[static_cast<std::size_t>(at)] : 0;
}

}  // namespace game
