// The player's timed buffs, on "GameManager": one counter of remaining whole seconds per buff
// kind and one timer on the play-time HUD ("Canvas/NormalPanel/DurationPanel/" + the kind's name,
// built by BuildDurationHud).
//
// Counting. A routine in real time ticks once a second and takes one second off every running
// counter, so buffs keep running while a panel holds the time scale at 0; the four potion buffs
// stand still then, but only while the server clock is synchronised (their start can then be
// stamped again on it). A tick that comes more than 3 s after the previous mark changes nothing:
// a long absence is taken off by the resume handler alone (pause or focus signals), which ignores
// gaps below 2 s. Both marks are read from the device uptime (rt::Clock::uptimeMillis), not from the
// frame clock, because the frame clock cuts every frame to a third of a second and so cannot
// measure the time spent in the background.
//
// Expiry. A counter that reaches 0 ends its buff; the potions are drunk again from the bag or
// the storage boxes when the player's automatic re-use switch is on (an error toast names the
// potion when none is left), the pets' buffs start again while their pet is equipped, the
// high-level speed while its condition holds.
//
// Stored starts (protected store, t = the potion type 0..3): "BuffStartKind_" t (int: 0 stamped
// with server time, 1 with the uptime only), "BuffStartUTC_" t (the server clock's ticks as
// decimal text, absent without server time), "BuffStartUptimeMs_" t (long, the uptime at the
// start, never below 0); the older "BuffStartUTC_" t "_local" is only ever deleted. They are
// written when a potion starts, every 30 s of real time and when the game goes to the
// background, and read back at the next start (RestoreBuffDurations): both stamps present, the
// smaller remaining time wins; an uptime stamp above the current uptime (the device restarted)
// only counts with server time, and without it is dropped once the server wait of about 10 s
// ends.
//
// Texts: the info box ("BuffInfoBox", shown while the pointer is over a timer) takes its title
// and description from "ItemUsingItem" (potions: the kind's name and name + "Contents") or
// "Informations" ("BuffName_" / "BuffDesc_" + the kind's name); the failed re-use toast is
// "CashShop"/"FailedAutoReUseBuff" with TARGET0 replaced by the potion's name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace rt

namespace game {

class CharController;
class PlayerInfo;
class ServerTimeManager;
class StageManager;

class DurationSystem : public rt::Component {
public:
    enum class CheckType : int {
        MoveSpeedPotion = 0,
        DropPotion = 1,
        ExpPotion = 2,
        GoldPotion = 3,
        PetSoulDamageUp = 4,
        PetFireDamageUp = 5,
        PetWaterDamageUp = 6,
        PetLightningDamageUp = 7,
        PetShield = 8,
        PetBossDamageUp = 9,
        PetMoveSpeedUp = 10,
        PetChristmasMoveSpeedUp = 11,
        HighLevelMoveSpeed = 12,
        CounterBuff = 13,
        Bloodlust = 14,
        End = 15,
    };
    static constexpr int kTypeCount = 15;

    static constexpr int counterBuffDurationSec = 3;
    static constexpr int durationStandTime = 1800;
    static constexpr int petStandTime = 60;
    static constexpr int petShieldDurationSec = 20;

    static constexpr int BuffStartKindServerTicks = 0;
    static constexpr int BuffStartKindUptimeMs = 1;
    static constexpr const char* BuffStartKindKeyPrefix = "BuffStartKind_";
    static constexpr const char* BuffStartUtcKeyPrefix = "BuffStartUTC_";
    static constexpr const char* BuffStartUptimeMsKeyPrefix = "BuffStartUptimeMs_";

    // The persisted potion types, in the order every walk over them takes.
    static constexpr std::array<CheckType, 4> persistentPotionTypes{CheckType::MoveSpeedPotion, CheckType::DropPotion,
                                                                     CheckType::ExpPotion, CheckType::GoldPotion};
    // The potion item that restarts each persisted type (move speed, drop, experience, gold).
    static constexpr std::array<int, 4> potionItemIds{
        static_cast<int>(ItemInfo::Item::MoveSpeedPotion), static_cast<int>(ItemInfo::Item::DropPotion),
        static_cast<int>(ItemInfo::Item::ExpPotion), static_cast<int>(ItemInfo::Item::GoldPotion)};

    // Tick gaps: a checker tick after more than kTickGapLimitMs does nothing; a resume after less
    // than kResumeGapMinMs does nothing.
    static constexpr std::int64_t kTickGapLimitMs = 3000;
    static constexpr std::int64_t kResumeGapMinMs = 2000;
    // The server wait's steps of 0.1 s before the deferred data is cleaned up (about 10 s).
    static constexpr int kServerWaitSteps = 100;
    // A stored start promises the buff when more than this many seconds remain.
    static constexpr int kPendingMinLeftSec = 600;

    // --- Names and texts ---
    // The kind's identifier name ("MoveSpeedPotion" ... "Bloodlust"); empty outside 0..14.
    static std::string_view TypeName(int type);
    static bool IsPersistentPotion(int type) { return type >= 0 && type <= 3; }
    // s seconds as minutes ":" two-digit seconds (1800 -> "30:00", 65 -> "1:05", 9 -> "0:09");
    // negative values show as 0.
    static std::string TimerText(int seconds);
    // The info box's (table, key) of the title and of the description of a kind.
    static std::pair<std::string_view, std::string> InfoTitleKey(int type);
    static std::pair<std::string_view, std::string> InfoDescKey(int type);

    // --- Counters ---
    // Remaining whole seconds of the buff (0: inactive; 1 or more: active).
    int GetValueDuration(CheckType type) const { return GetValueDuration(static_cast<int>(type)); }
    int GetValueDuration(int type) const {
        if (type < 0 || type >= kTypeCount) return 0;
        return durationTime[static_cast<std::size_t>(type)];
    }

    // Starts or restarts the buff at its full length (potions 1800 s with their start stored, the
    // pet shield 20 s, the counter buff 3 s, every other kind 60 s), applies its effect and shows
    // its timer as the panel's last; Bloodlust and values from kTypeCount on change nothing.
    void SetValueAndCheckDuration(CheckType type);
    // Ends a running buff at once: counter 0, timer hidden, a potion's stored start cleared. No
    // expiry handling runs and nothing is recomputed.
    void ForceZeroDuration(CheckType type);

    // After start-up and every stage change: starts the high-level speed (when not running) on a
    // tower stage at or below the highest level reached, else ends it and recomputes the move
    // speed. Virtual so that a test can record the call.
    virtual void CheckHighLevelBuff(const StageManager* stage);

    // The automatic start, if it has not run, once the post-sync work is done and server time
    // is available.
    void RetryAutoStartBuffsIfReady();

    // --- Info box ---
    void ShowBuffInfo(int index);
    void HideBuffInfo();

    // --- Stored starts ---
    // Server time is available: a server clock exists and is synchronised.
    bool HasServerTime() const;
    void SaveBuffStartTime(int type);
    // Deletes the four keys of a potion type; other types are ignored.
    static void ClearBuffStartTime(int type);
    // Moves every running potion's stored start to where it would be with its counter left.
    void RefreshBuffStartTimes();
    // Sets the potion counters from their stored starts (start-up, and when server time first
    // becomes available).
    void RestoreBuffDurations();
    // Whether a potion type's stored start still promises more than 600 s; a start that no
    // longer does (or does not parse) is cleared.
    bool HasPendingBuffData(int type);
    // Clears the stored starts dated before a device restart (only the server clock could date
    // them), when no server time came.
    void CleanupDeferredBuffDataWhenServerUnavailable();
    // Starts each potion buff that is neither running nor pending, from the bag or the boxes,
    // when the automatic start switch is on and server time is available.
    void TryAutoStartBuffs();

    // --- The checker, expiry and resume ---
    // One tick of the one-second checker.
    void CheckerTick();
    void ExpireBuffDuration(int type);
    // Back from the background, or the focus regained.
    void OnResumeFromBackground();

    // --- Lifecycle ---
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onLanguageChanged() override;

    // --- State ---
    int visibleBuffInfoIndex = -1;
    // The routines' real-time waits, made once.
    const rt::WaitForSecondsRealtime wfsr1{1.0f};
    const rt::WaitForSecondsRealtime wfsr30{30.0f};
    const rt::WaitForSecondsRealtime wfsr01{0.1f};

    // Counters and timers of types 0 .. kTypeCount - 1.
    rt::Ref<rt::GameObject> durationParent;
    std::array<rt::Ref<rt::GameObject>, kTypeCount> durationObj{};
    std::array<rt::Ref<rt::Text>, kTypeCount> durationTx{};
    std::array<int, kTypeCount> durationTime{};
    rt::Ref<rt::GameObject> pTf;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<CharController> charController;
    rt::Ref<rt::Text> bloodlustStackTx;
    rt::Ref<rt::Image> petShieldGauge;
    rt::Ref<rt::GameObject> buffInfoBoxObj;
    rt::Ref<rt::RectTransform> buffInfoBoxRT;
    rt::Ref<rt::Text> buffInfoTitleTx;
    rt::Ref<rt::Text> buffInfoContentsTx;
    rt::Ref<ServerTimeManager> serverTimeManager;

    // The uptime (ms) at the last tick, pause or resume; shared by the checker and the resume
    // handler.
    std::int64_t lastRealtimeMs = 0;
    bool didPostSyncInit = false;
    bool didAutoStartBuffs = false;

    // What each timer's text shows now (-1: not written yet), so a text is rewritten only when
    // its value changes; the same for the bloodlust stack text.
    std::array<int, kTypeCount> shownSeconds{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int shownBloodlustStacks = -1;

private:
    // The high-level speed's condition: a tower stage at or below the highest level reached.
    static bool HighLevelBuffHolds(const StageManager& stage);
    std::optional<std::int64_t> ServerNowTicks() const;

    void ApplyStartEffect(int type);
    void HandleBuffExpiration(int type);
    void ReUsePotion(int type, int item);
    void TryAutoUseIfNotActive(int type, int item);
    void ShowFailedReUseToast(int item);
    bool TakePotion(int item);

    void ShowTimer(int type);
    void HideTimer(int type);
    void WriteTimerText(int type);
    void WriteShieldGauge();
    void RefreshBloodlustTimer();
    void FillBuffInfo(int index);
    void RecomputeMoveSpeed();

    rt::Routine DurationChecker();
    rt::Routine WaitForServerSyncAndRestore();
    rt::Routine RefreshBuffStartTimesRoutine();
    rt::Routine ServerSyncWatcher();
};

}  // namespace game
