// The training dummy's floating damage meter: three lines of text on the world canvas
// "CanvasWorld" above the dummy of the current measuring run: the last and the largest hit, the
// damage per second and its peak, and the run's total.
//
// There is one meter at most. It is made in code on the first hit reported (Report) and lives
// until the stage changes (ClearForStageChange) or it is destroyed otherwise; without
// "CanvasWorld" there is none and hits are not measured. The dummy is held by a handle: a dummy
// destroyed or deactivated leaves the meter at its last known place, fading out 3 s later.
//
// A run: a hit starts a new one when there is none yet, when it strikes another dummy than the
// run's, or 5 s or more after the run's last hit (total, largest hit and peak back to 0).
// dps10 (damage per second times 10) = total x 10000 / elapsed milliseconds, the elapsed time
// counted from the run's first hit, at least 0.5 s, truncated to whole milliseconds; within the
// run's first second the peak follows dps10, later it only rises. While hits keep coming the
// figure is live (it sinks between hits); 5 s after the last hit it freezes and stays shown 6 s
// more, then fades out. All of this runs in game time: at time scale 0 nothing changes.
//
// The text is rebuilt at most every 0.1 s of game time and only while the meter shows. Labels
// come from the table "Informations" ("DealMeter_Damage", "DealMeter_Dps", "DealMeter_Total"),
// fetched again when the language changes; a missing text falls back to the Korean one.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace rt

namespace game {

class DummyDamageMeter : public rt::Component {
public:
    static constexpr const char* kObjectName = "DummyDamageMeter";
    static constexpr const char* kCanvasName = "CanvasWorld";
    static constexpr float HeadYOffset = 2.8f;
    static constexpr float FontSize = 0.46f;
    static constexpr float ResetIdle = 5.0f;
    static constexpr float FrozenHold = 6.0f;
    static constexpr float DeadHold = 3.0f;
    static constexpr float FadeOutSpeed = 1.4f;  // alpha per second of real time
    static constexpr float FadeInSpeed = 6.0f;   // alpha per second of real time
    static constexpr float Refresh = 0.1f;
    static constexpr float MinElapsed = 0.5f;
    static constexpr float PeakMinElapsed = 1.0f;
    static constexpr const char* CurColor = "#FFFFFF";
    static constexpr const char* MaxColor = "#FFC83C";

    static constexpr const char* kLabelTable = "Informations";
    static constexpr const char* kDamageKey = "DealMeter_Damage";
    static constexpr const char* kDpsKey = "DealMeter_Dps";
    static constexpr const char* kTotalKey = "DealMeter_Total";
    static constexpr const char* kDamageFallback = "피해량";
    static constexpr const char* kDpsFallback = "초당 피해량";
    static constexpr const char* kTotalFallback = "누적 피해량";

    // One hit of `amount` on `dummy`: nothing for no dummy or an amount of 0 or less; the meter
    // is made when there is none (nothing more when it cannot be), then the hit is counted.
    static void Report(rt::GameObject* dummy, const rt::BigInt& amount);
    // Forgets the meter and, when there was one, deactivates and destroys its object.
    static void ClearForStageChange();
    // The meter, or none.
    static DummyDamageMeter* Instance() { return s_instance.get(); }

    // Follows the dummy, freezes and fades the figures and refreshes the text (after every other
    // update of the frame).
    void lateUpdate() override;
    // A meter being destroyed forgets itself as the instance.
    void onDestroy() override;

    // Current damage per second times 10 as shown: below 100,000 the whole part, a point and the
    // tenth ("2000.0"); from there the short number format of x / 10.
    static std::string Dps(const rt::BigInt& x10);
    // The label of `key`, or `fallback` when the text is missing.
    static std::string Loc(const char* key, const char* fallback);
    // The three lines of the current figures.
    std::string BuildText();

    rt::Ref<rt::GameObject> target;
    rt::Ref<rt::RectTransform> rootRT;
    rt::Ref<rt::CanvasGroup> cg;
    rt::Ref<rt::Text> tx;
    rt::Vec2 lastWorldPos{};
    rt::BigInt total;
    rt::BigInt lastHit;
    rt::BigInt maxHit;
    rt::BigInt dps10;
    rt::BigInt peakDps10;
    float firstHitTime = 0.0f;
    float lastHitTime = 0.0f;
    bool hasSession = false;
    bool frozen = false;
    float frozenAt = 0.0f;
    // Game time when the dummy was first seen gone; 0 while it is there.
    float deadAt = 0.0f;
    float nextRefresh = 0.0f;
    std::string cachedLocale;
    std::string lbDamage;
    std::string lbDps;
    std::string lbTotal;

private:
    static DummyDamageMeter* Create(rt::Scene& scene);
    void Accumulate(rt::GameObject& dummy, const rt::BigInt& amount);
    void Recompute(float now);
    void EnsureLabels();
    static std::string Num(const rt::BigInt& v);
    static std::string Pair(const std::string& cur, const std::string& max);

    static inline rt::Ref<DummyDamageMeter> s_instance;
    static inline const bool staticResets_ = rt::StaticResets::keep("DummyDamageMeter", rt::StaticSpan::Scene, s_instance);
};

}  // namespace game
