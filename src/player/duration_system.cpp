/*
 * Keeps a countdown in seconds for each timed buff, shows it in the HUD and renews or ends it when
 * it reaches 0. SetValueAndCheckDuration starts a buff, CheckerTick counts it down and
 * ExpireBuffDuration ends it, while other classes read the counters to work out their bonuses. The
 * persistent potions also store a start stamp, by server clock and by device uptime, from which
 * RestoreBuffDurations rebuilds the counter. start restores once with the clock at hand, and
 * ServerSyncWatcher restores again after the server time arrives. Bloodlust keeps no counter here:
 * its time and stacks are read from PlayerInfo.
 */
#include "player/duration_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "dungeon/stage_manager.h"
#include "effects/auto_use_potion.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/render/particle_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/duration_hud.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "shops/server_time_manager.h"

namespace game {

namespace {

using Type = DurationSystem::CheckType;
using Prefs = rt::SecurePrefs;

constexpr std::int64_t kTicksPerSecond = ServerTimeManager::TicksPerSecond;

// The position is the CheckType value, so the order must match that enum. The names also serve as
// HUD object names, picture paths and parts of text keys, so renaming one affects all of these.
constexpr std::string_view kTypeNames[DurationSystem::kTypeCount] = {
    "MoveSpeedPotion", "DropPotion",       "ExpPotion",        "GoldPotion",     "PetSoulDamageUp",
    "PetFireDamageUp", "PetWaterDamageUp", "PetLightningDamageUp", "PetShield",  "PetBossDamageUp",
    "PetMoveSpeedUp",  "PetChristmasMoveSpeedUp", "HighLevelMoveSpeed", "CounterBuff", "Bloodlust",
};

// The pet kind whose buff each of the types 4 to 11 is (-1: not a pet's buff).
int PetKindOf(int type) {
    switch (static_cast<Type>(type)) {
        case Type::PetSoulDamageUp: return static_cast<int>(PetManager::PetType::SoulFairy);
        case Type::PetFireDamageUp: return static_cast<int>(PetManager::PetType::FireFairy);
        case Type::PetWaterDamageUp: return static_cast<int>(PetManager::PetType::WaterFairy);
        case Type::PetLightningDamageUp: return static_cast<int>(PetManager::PetType::LightningFairy);
        case Type::PetBossDamageUp: return static_cast<int>(PetManager::PetType::LittleDemonDragon);
        case Type::PetMoveSpeedUp: return static_cast<int>(PetManager::PetType::TornadoFairy);
        case Type::PetChristmasMoveSpeedUp: return static_cast<int>(PetManager::PetType::LittleRudolph);
        // PetShield ends up here as well, so HandleBuffExpiration does not renew it as it does the
        // other pets' buffs.
        default: return -1;
    }
}

// The kind's number is part of the stored key, so renumbering the potions would attach saved
// stamps to the wrong one.
std::string Key(const char* prefix, int type) { return prefix + std::to_string(type); }
std::string KindKey(int t) { return Key(DurationSystem::BuffStartKindKeyPrefix, t); }
std::string UtcKey(int t) { return Key(DurationSystem::BuffStartUtcKeyPrefix, t); }
std::string UptimeKey(int t) { return Key(DurationSystem::BuffStartUptimeMsKeyPrefix, t); }

// The whole text as a 64-bit integer; nothing for an empty text, trailing characters or overflow.
std::optional<std::int64_t> ParseTicks(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc{} || r.ptr != end) return std::nullopt;
    return v;
}

// The stored uptime stamp, -1 when absent.
std::int64_t StoredUptime(int t) {
    const std::string key = UptimeKey(t);
    return Prefs::hasKey(key) ? Prefs::getLong(key, -1) : -1;
}

// A computed remaining time as a counter: never above a potion's full length.
int ClampSeconds(std::int64_t s) {
    // The clamp works on 64 bits before the narrowing to int, so a huge value cannot wrap around.
    return static_cast<int>(std::clamp<std::int64_t>(s, 0, DurationSystem::durationStandTime));
}

template <class T>
T* OnGameManager(const rt::Scene& scene) {
    // Looked up on each call and not kept, so the result has to be tested each time.
    return rt::findComponent<T>(scene, "GameManager", true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Names and texts

std::string_view DurationSystem::TypeName(int type) {
    if (type < 0 || type >= kTypeCount) return {};
    return kTypeNames[static_cast<std::size_t>(type)];
}

// Minutes are not split into hours: 125 gives "2:05" and 3600 gives "60:00". Negative values show
// as "0:00".
std::string DurationSystem::TimerText(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    return buf;
}

std::pair<std::string_view, std::string> DurationSystem::InfoTitleKey(int type) {
    // The potions borrow the texts of their items; the other kinds have buff texts of their own in
    // a different table.
    if (IsPersistentPotion(type)) return {"ItemUsingItem", std::string(TypeName(type))};
    return {"Informations", "BuffName_" + std::string(TypeName(type))};
}

std::pair<std::string_view, std::string> DurationSystem::InfoDescKey(int type) {
    if (IsPersistentPotion(type)) return {"ItemUsingItem", std::string(TypeName(type)) + "Contents"};
    return {"Informations", "BuffDesc_" + std::string(TypeName(type))};
}

// ---------------------------------------------------------------------------------------------
// Clocks

bool DurationSystem::HasServerTime() const {
    const ServerTimeManager* s = serverTimeManager.get();
    return s && s->isSynced;
}

std::optional<std::int64_t> DurationSystem::ServerNowTicks() const {
    // No value means that the server clock cannot be used yet, and callers fall back on the
    // device's uptime.
    if (!HasServerTime()) return std::nullopt;
    return serverTimeManager->GetCurrentServerTime();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void DurationSystem::awake() {
    const rt::Scene& sc = scene();
    pTf = sc.findIncludingInactive("Player");
    pInfo = rt::findComponent<PlayerInfo>(sc, "Player", true);
    charController = rt::findComponent<CharController>(sc, "Player", true);
    serverTimeManager = getComponent<ServerTimeManager>();
    // The manager on this object is preferred; one elsewhere in the scene is the fallback.
    if (!serverTimeManager) serverTimeManager = sc.findObjectOfType<ServerTimeManager>(true);

    durationTime.fill(0);
    // No counter is shown as -1, so the first WriteTimerText writes even a 0.
    shownSeconds.fill(-1);
    durationParent = sc.findIncludingInactive("Canvas/NormalPanel/DurationPanel");
    rt::GameObject* panel = durationParent.get();
    for (int i = 0; i < kTypeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rt::GameObject* timer = panel ? panel->find(TypeName(i)) : nullptr;
        durationObj[k] = timer;
        durationTx[k] = rt::findComponent<rt::Text>(timer, "Text");
        if (!timer) continue;
        // One enter and one leave handler per timer, whatever it had before.
        rt::EventTrigger* trigger = timer->getOrAddComponent<rt::EventTrigger>();
        trigger->clearAll();
        // The handlers hold a reference and test it, so one that fires after this component has
        // gone does nothing.
        rt::Ref<DurationSystem> self(this);
        trigger->addListener(rt::EventTriggerType::PointerEnter, [self, i](rt::PointerData&) {
            if (DurationSystem* d = self.get()) d->ShowBuffInfo(i);
        });
        trigger->addListener(rt::EventTriggerType::PointerExit, [self](rt::PointerData&) {
            if (DurationSystem* d = self.get()) d->HideBuffInfo();
        });
    }
    const auto shield = static_cast<std::size_t>(Type::PetShield);
    const auto bloodlust = static_cast<std::size_t>(Type::Bloodlust);
    petShieldGauge = rt::findComponent<rt::Image>(durationObj[shield].get(), "Gauge");
    bloodlustStackTx = rt::findComponent<rt::Text>(durationObj[bloodlust].get(), "StackText");

    buffInfoBoxObj = sc.findIncludingInactive("Canvas/NormalPanel/BuffInfoBox");
    if (rt::GameObject* box = buffInfoBoxObj.get()) {
        buffInfoBoxRT = box->getComponent<rt::RectTransform>();
        buffInfoTitleTx = rt::findComponent<rt::Text>(box, "TitleTx");
        buffInfoContentsTx = rt::findComponent<rt::Text>(box, "ContentsTx");
        box->setActive(false);
    }
}

void DurationSystem::start() {
    // Set before any routine starts, because the first tick and the first resume measure their gap
    // from it.
    lastRealtimeMs = rt::Clock::uptimeMillis();
    RestoreBuffDurations();
    startRoutine("DurationChecker", DurationChecker());
    startRoutine("WaitForServerSyncAndRestore", WaitForServerSyncAndRestore());
    startRoutine("RefreshBuffStartTimes", RefreshBuffStartTimesRoutine());
    startRoutine("ServerSyncWatcher", ServerSyncWatcher());
}

void DurationSystem::onApplicationPause(bool paused) {
    if (paused) {
        // The stamps are written from the counters just before the app sleeps, so the time away
        // can be worked out from them on return.
        lastRealtimeMs = rt::Clock::uptimeMillis();
        RefreshBuffStartTimes();
    } else {
        OnResumeFromBackground();
    }
}

void DurationSystem::onApplicationFocus(bool focused) {
    // A return may report both the end of the pause and the focus. The first call moves
    // lastRealtimeMs on, so a second one right after it finds too small a gap and leaves.
    if (focused) OnResumeFromBackground();
}

void DurationSystem::onLanguageChanged() {
    // The text of the open box was fetched in the old language, so it is filled again; a closed
    // box is filled when it opens.
    if (visibleBuffInfoIndex >= 0) FillBuffInfo(visibleBuffInfoIndex);
}

// ---------------------------------------------------------------------------------------------
// Starting and ending

void DurationSystem::SetValueAndCheckDuration(CheckType type) {
    // Starts a buff at its full length, or sets a running one back to full, as time is not added
    // up. The potions also get a stored start; the other kinds last only as long as this
    // component.
    const int t = static_cast<int>(type);
    if (t < 0 || t >= kTypeCount) return;
    const auto k = static_cast<std::size_t>(t);
    if (type == Type::Bloodlust) {
        // PlayerInfo holds the remaining time, and RefreshBloodlustTimer shows it on each tick.
        durationTime[k] = 0;
        return;
    }
    if (IsPersistentPotion(t)) {
        durationTime[k] = durationStandTime;
        SaveBuffStartTime(t);
    } else if (type == Type::CounterBuff) {
        durationTime[k] = counterBuffDurationSec;
    } else if (type == Type::PetShield) {
        durationTime[k] = petShieldDurationSec;
    } else {
        durationTime[k] = petStandTime;
    }
    // The counter has to be set by now: SetMoveSpeedMul, for one, asks whether it is at least 1.
    ApplyStartEffect(t);
    if (type == Type::PetShield) WriteShieldGauge();
    WriteTimerText(t);
    ShowTimer(t);
}

// Ends a buff without HandleBuffExpiration, so no potion is drunk again and no bonus is
// recomputed. A caller whose buff changes a value does that itself, as CheckHighLevelBuff does.
void DurationSystem::ForceZeroDuration(CheckType type) {
    const int t = static_cast<int>(type);
    if (t < 0 || t >= kTypeCount) return;
    const auto k = static_cast<std::size_t>(t);
    if (durationTime[k] == 0) return;
    durationTime[k] = 0;
    HideTimer(t);
    if (IsPersistentPotion(t)) ClearBuffStartTime(t);
}

void DurationSystem::ApplyStartEffect(int type) {
    // The calls rebuild values from the current counters instead of adding to them, so the same
    // ones serve at expiry. Kinds under default need no action here.
    switch (static_cast<Type>(type)) {
        case Type::MoveSpeedPotion:
        case Type::HighLevelMoveSpeed:
            RecomputeMoveSpeed();
            break;
        case Type::ExpPotion:
            if (PlayerInfo* p = pInfo.get()) p->SetMulExp();
            break;
        case Type::GoldPotion:
            if (PlayerInfo* p = pInfo.get()) p->SetMulGold();
            break;
        case Type::CounterBuff:
            if (PlayerInfo* p = pInfo.get()) p->SetAmountPower();
            if (rt::ParticleSystem2D* ps = rt::findComponent<rt::ParticleSystem2D>(pTf.get(), "CounterBuff")) ps->play();
            break;
        default:
            break;
    }
}

void DurationSystem::RecomputeMoveSpeed() {
    if (CharController* c = charController.get()) c->SetMoveSpeedMul();
}

bool DurationSystem::HighLevelBuffHolds(const StageManager& stage) {
    // The limit itself still counts: with a highLevel of 50, stage 50 has the buff and stage 51
    // does not.
    return !stage.nowStatusInOtherWorld && stage.GetStageLevel() <= stage.highLevel;
}

void DurationSystem::CheckHighLevelBuff(const StageManager* stage) {
    if (!stage) return;
    const auto k = static_cast<std::size_t>(Type::HighLevelMoveSpeed);
    if (HighLevelBuffHolds(*stage)) {
        // A running buff is left alone, so repeated checks neither refill its time nor move its
        // timer in the row.
        if (durationTime[k] == 0) SetValueAndCheckDuration(Type::HighLevelMoveSpeed);
    } else if (durationTime[k] > 0) {
        ForceZeroDuration(Type::HighLevelMoveSpeed);
        // Has to come after the counter is zeroed, or the speed would still include the buff.
        RecomputeMoveSpeed();
    }
}

// ---------------------------------------------------------------------------------------------
// The checker and expiry

void DurationSystem::CheckerTick() {
    const std::int64_t now = rt::Clock::uptimeMillis();
    const std::int64_t gap = now - lastRealtimeMs;
    lastRealtimeMs = now;
    // A tick after too long a gap takes nothing off. lastRealtimeMs has already moved on, so the
    // next tick measures from here.
    if (gap > kTickGapLimitMs) return;
    // With time stopped and the server clock known, the potions stand still while the other buffs
    // go on counting. The stored starts are later rewritten from the held counters, so they follow
    // the hold.
    const bool potionsHeld = rt::Time::timeScale() == 0.0f && HasServerTime();
    for (int i = 0; i < kTypeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == static_cast<int>(Type::Bloodlust)) {
            RefreshBloodlustTimer();
            continue;
        }
        // A counter of 0 means the buff is not running; without this test it would expire again on
        // each tick.
        if (durationTime[k] == 0) continue;
        if (IsPersistentPotion(i) && potionsHeld) continue;
        durationTime[k] -= 1;
        if (durationTime[k] <= 0) {
            // The buff may have been renewed in this call, so the loop moves on without touching
            // its counter or label again.
            ExpireBuffDuration(i);
            continue;
        }
        if (i == static_cast<int>(Type::PetShield)) WriteShieldGauge();
        WriteTimerText(i);
    }
}

void DurationSystem::ExpireBuffDuration(int type) {
    if (type < 0 || type >= kTypeCount) return;
    // The order matters: the handler at the end may start the buff anew, with a full counter, a
    // visible timer and a fresh stamp. Hiding the timer or clearing the stamp after that would
    // undo the renewal.
    durationTime[static_cast<std::size_t>(type)] = 0;
    HideTimer(type);
    if (IsPersistentPotion(type)) ClearBuffStartTime(type);
    HandleBuffExpiration(type);
}

void DurationSystem::HandleBuffExpiration(int type) {
    switch (static_cast<Type>(type)) {
        case Type::MoveSpeedPotion:
            // The speed is brought down first, whether or not another potion follows; a successful
            // renewal recomputes it with the bonus.
            RecomputeMoveSpeed();
            // potionItemIds runs in the order move speed, drop, experience, gold, the same as the
            // potions' CheckType names.
            ReUsePotion(type, potionItemIds[0]);
            break;
        case Type::DropPotion:
            ReUsePotion(type, potionItemIds[1]);
            break;
        case Type::ExpPotion:
            if (PlayerInfo* p = pInfo.get()) p->SetMulExp();
            ReUsePotion(type, potionItemIds[2]);
            break;
        case Type::GoldPotion:
            if (PlayerInfo* p = pInfo.get()) p->SetMulGold();
            ReUsePotion(type, potionItemIds[3]);
            break;
        case Type::HighLevelMoveSpeed: {
            const StageManager* stage = OnGameManager<StageManager>(scene());
            // The buff has a length but lasts as long as its condition, so it restarts here while
            // the stage is still low enough.
            if (stage && HighLevelBuffHolds(*stage))
                SetValueAndCheckDuration(Type::HighLevelMoveSpeed);
            else
                RecomputeMoveSpeed();
            break;
        }
        case Type::CounterBuff:
            if (PlayerInfo* p = pInfo.get()) p->SetAmountPower();
            if (rt::ParticleSystem2D* ps = rt::findComponent<rt::ParticleSystem2D>(pTf.get(), "CounterBuff")) ps->stop();
            break;
        default: {
            const int pet = PetKindOf(type);
            if (pet < 0) break;
            const PetManager* pets = OnGameManager<PetManager>(scene());
            // A pet's buff starts over while that pet is still the one set; otherwise it simply
            // ends.
            if (pets && pets->IsNowSameNowSetPetNum(static_cast<PetManager::PetType>(pet)))
                SetValueAndCheckDuration(static_cast<Type>(type));
            break;
        }
    }
}

bool DurationSystem::TakePotion(int item) {
    InventoryManager* bag = OnGameManager<InventoryManager>(scene());
    return bag && bag->UseItemFromInventoryAndStorage(item, 1);
}

void DurationSystem::ShowFailedReUseToast(int item) {
    // This item is built just to get its name for the message; nothing is added to the bag.
    ItemInfo potion;
    potion.SettingItem(0, item, 1);
    const std::string text = rt::Format::replace(LocalizationManager::GetLocalizedString("CashShop", "FailedAutoReUseBuff"),
                                                 "TARGET0", potion.GetItemName());
    if (MessagePopupUI* popup = OnGameManager<MessagePopupUI>(scene())) popup->SetMessagePopup(text, 2);
}

void DurationSystem::ReUsePotion(int type, int item) {
    const AutoUsePotion* options = OnGameManager<AutoUsePotion>(scene());
    // With the option off the potion ends silently. The message is for a player who wants the
    // renewal but has no potion left.
    if (!options || !options->GetOptionAutoReUseBuffOk()) return;
    // The potion is taken first, and the buff starts only if that worked.
    if (TakePotion(item))
        SetValueAndCheckDuration(static_cast<Type>(type));
    else
        ShowFailedReUseToast(item);
}

// ---------------------------------------------------------------------------------------------
// Stored starts

void DurationSystem::SaveBuffStartTime(int type) {
    if (!IsPersistentPotion(type)) return;
    // A stored stamp is never below 0.
    const std::int64_t up = std::max<std::int64_t>(0, rt::Clock::uptimeMillis());
    if (const auto server = ServerNowTicks()) {
        Prefs::setInt(KindKey(type), BuffStartKindServerTicks);
        Prefs::setString(UtcKey(type), std::to_string(*server));
        Prefs::setLong(UptimeKey(type), up);
    } else {
        Prefs::setInt(KindKey(type), BuffStartKindUptimeMs);
        Prefs::setLong(UptimeKey(type), up);
        // An older server stamp must not stay: RestoreBuffDurations would take it as the start of
        // this new potion.
        Prefs::deleteKey(UtcKey(type));
    }
}

void DurationSystem::ClearBuffStartTime(int type) {
    if (!IsPersistentPotion(type)) return;
    Prefs::deleteKey(KindKey(type));
    Prefs::deleteKey(UtcKey(type));
    Prefs::deleteKey(UptimeKey(type));
    Prefs::deleteKey(UtcKey(type) + "_local");
}

void DurationSystem::RefreshBuffStartTimes() {
    // Works the starts back from the counters, which makes the stored data agree with what the
    // player sees. If a full length were 600 and 450 were left, 150 seconds are spent and the
    // start is written as now minus 150 seconds.
    const std::int64_t upNow = rt::Clock::uptimeMillis();
    const auto server = ServerNowTicks();
    for (Type pt : persistentPotionTypes) {
        const int t = static_cast<int>(pt);
        const int c = GetValueDuration(t);
        if (c <= 0) continue;
        const std::int64_t spent = durationStandTime - c;
        if (server) {
            Prefs::setInt(KindKey(t), BuffStartKindServerTicks);
            Prefs::setString(UtcKey(t), std::to_string(*server - spent * kTicksPerSecond));
        } else {
            // Unlike in SaveBuffStartTime, an existing server stamp is kept, since it belongs to
            // the same potion and can still date it later.
            Prefs::setInt(KindKey(t), BuffStartKindUptimeMs);
        }
        Prefs::setLong(UptimeKey(t), std::max<std::int64_t>(0, upNow - spent * 1000));
    }
}

void DurationSystem::RestoreBuffDurations() {
    // Rebuilds each potion's counter from its stamps. It may run while a potion is counting, as it
    // does after the server sync, and then replaces the counter with the computed time.
    const std::int64_t upNow = rt::Clock::uptimeMillis();
    const auto server = ServerNowTicks();
    for (Type pt : persistentPotionTypes) {
        const int t = static_cast<int>(pt);
        if (t >= kTypeCount) continue;
        const std::string utc = Prefs::getString(UtcKey(t));
        const bool useServer = server && !utc.empty();
        std::int64_t serverLeft = 0;
        if (useServer) {
            const auto start = ParseTicks(utc);
            // A stamp that cannot be read, or a start later than the server's present, cannot give
            // a remaining time, so the record is dropped.
            if (!start || *server - *start < 0) {
                ClearBuffStartTime(t);
                continue;
            }
            serverLeft = durationStandTime - (*server - *start) / kTicksPerSecond;
        }
        const std::int64_t up = StoredUptime(t);
        std::int64_t left = 0;
        // An uptime at or past the stamp is taken as the same run of the device, so both clocks
        // can be used.
        if (up >= 0 && upNow >= up) {
            const std::int64_t upLeft = durationStandTime - (upNow - up) / 1000;
            // The smaller remainder wins when both clocks are known: 300 by the server and 280 by
            // uptime give 280.
            left = useServer ? std::min(serverLeft, upLeft) : upLeft;
        } else if (up >= 0) {
            // The device restarted since the start: only the server clock can date it.
            if (useServer) {
                left = serverLeft;
            } else {
                // With a server stamp the record is kept for the restore after the sync. Without
                // one nothing can date the potion any more.
                if (utc.empty()) ClearBuffStartTime(t);
                continue;
            }
        } else {
            if (!useServer) continue;
            left = serverLeft;
        }
        // A potion that ran out meanwhile is cleared without the expiry handler, so no new one is
        // drunk for it here.
        if (left <= 0) {
            ClearBuffStartTime(t);
            continue;
        }
        // The counter comes before ApplyStartEffect, which makes other classes recompute from it.
        durationTime[static_cast<std::size_t>(t)] = ClampSeconds(left);
        WriteTimerText(t);
        ShowTimer(t);
        ApplyStartEffect(t);
    }
}

// Tells whether a stored start may still bring a potion back, so that no second one is spent on
// it. It also changes data: a record found to be spent or unreadable is cleared.
bool DurationSystem::HasPendingBuffData(int type) {
    if (!IsPersistentPotion(type)) return false;
    if (const auto server = ServerNowTicks()) {
        const std::string utc = Prefs::getString(UtcKey(type));
        if (utc.empty()) return false;
        const auto start = ParseTicks(utc);
        // More than kPendingMinLeftSec must be left: if the full length were 600 and that minimum
        // 5, 594 seconds gone would still count and 595 would not.
        if (start && (*server - *start) / kTicksPerSecond < durationStandTime - kPendingMinLeftSec) return true;
        ClearBuffStartTime(type);
        return false;
    }
    // Without the server clock, a record marked as server time cannot be judged, so it is left
    // stored and reported as not pending.
    if (Prefs::getInt(KindKey(type), -1) != BuffStartKindUptimeMs) return false;
    const std::int64_t up = StoredUptime(type);
    if (up < 0) return false;
    const std::int64_t upNow = rt::Clock::uptimeMillis();
    if (upNow >= up) {
        if (durationStandTime - (upNow - up) / 1000 > kPendingMinLeftSec) return true;
    } else if (!Prefs::getString(UtcKey(type)).empty()) {
        return true;
    }
    ClearBuffStartTime(type);
    return false;
}

void DurationSystem::CleanupDeferredBuffDataWhenServerUnavailable() {
    const std::int64_t upNow = rt::Clock::uptimeMillis();
    for (Type pt : persistentPotionTypes) {
        const int t = static_cast<int>(pt);
        // A stamp ahead of the present uptime comes from before a restart. With no server clock to
        // expect, it is removed so that it cannot match by chance once the uptime has grown past
        // it.
        if (StoredUptime(t) > upNow) ClearBuffStartTime(t);
    }
}

void DurationSystem::TryAutoUseIfNotActive(int type, int item) {
    // A potion already running, or one that a stored start may still restore, must not cost
    // another item.
    if (GetValueDuration(type) >= 1 || HasPendingBuffData(type)) return;
    if (TakePotion(item))
        SetValueAndCheckDuration(static_cast<Type>(type));
    else
        ShowFailedReUseToast(item);
}

void DurationSystem::TryAutoStartBuffs() {
    const AutoUsePotion* options = OnGameManager<AutoUsePotion>(scene());
    if (!options || !options->GetOptionAutoStartUseBuffOk() || !HasServerTime()) return;
    TryAutoUseIfNotActive(static_cast<int>(Type::MoveSpeedPotion), potionItemIds[0]);
    TryAutoUseIfNotActive(static_cast<int>(Type::ExpPotion), potionItemIds[2]);
    TryAutoUseIfNotActive(static_cast<int>(Type::GoldPotion), potionItemIds[3]);
    TryAutoUseIfNotActive(static_cast<int>(Type::DropPotion), potionItemIds[1]);
}

void DurationSystem::RetryAutoStartBuffsIfReady() {
    // Waits for the restore that follows the server sync; before it, a potion still running from
    // the last session would look inactive.
    if (didAutoStartBuffs || !didPostSyncInit || !HasServerTime()) return;
    TryAutoStartBuffs();
    // Set even when the option was off or a potion was missing, so the automatic start is tried
    // once and not repeated.
    didAutoStartBuffs = true;
}

// ---------------------------------------------------------------------------------------------
// Resume

void DurationSystem::OnResumeFromBackground() {
    const std::int64_t now = rt::Clock::uptimeMillis();
    const std::int64_t gap = now - lastRealtimeMs;
    lastRealtimeMs = now;
    // Short gaps are left to the regular ticks. This also absorbs the second of two callbacks for
    // one return.
    if (gap < kResumeGapMinMs) return;
    const auto server = ServerNowTicks();
    for (Type pt : persistentPotionTypes) {
        const int t = static_cast<int>(pt);
        if (GetValueDuration(t) <= 0) continue;
        const auto k = static_cast<std::size_t>(t);
        if (server) {
            const auto start = ParseTicks(Prefs::getString(UtcKey(t)));
            if (!start) continue;
            // Computed from the stored start and not by subtraction, so running it twice does not
            // take the time away twice.
            const std::int64_t left = durationStandTime - (*server - *start) / kTicksPerSecond;
            if (left > 0)
                durationTime[k] = ClampSeconds(left);
            else
                ExpireBuffDuration(t);
        } else {
            // The gap is limited to a full length before it is narrowed to int. A gap of 90500 ms
            // takes off 90 seconds.
            durationTime[k] -= static_cast<int>(std::min<std::int64_t>(gap / 1000, durationStandTime));
            if (durationTime[k] < 1) ExpireBuffDuration(t);
        }
    }
    // The loop above changes counters without writing labels, so the running timers are redrawn
    // here. Kinds other than the potions keep the counter they had.
    for (int i = 0; i < kTypeCount; ++i) {
        if (durationTime[static_cast<std::size_t>(i)] <= 0) continue;
        if (i == static_cast<int>(Type::PetShield)) WriteShieldGauge();
        WriteTimerText(i);
    }
}

// ---------------------------------------------------------------------------------------------
// Timers and the info box

namespace {

// A timer gets its kind's picture when first shown (the HUD is built without them).
void ShowTimerIcon(rt::GameObject& timer, int type) {
    rt::Image* icon = timer.getComponent<rt::Image>();
    // A picture once set is kept, so later starts of the same buff do not load it again.
    if (icon && !icon->sprite().valid()) icon->setSprite(rt::Art::sprite(BuffIconPath(type)));
}

}  // namespace

void DurationSystem::ShowTimer(int type) {
    // The type is used as an index without a test here; the callers have checked its range.
    rt::GameObject* timer = durationObj[static_cast<std::size_t>(type)].get();
    if (!timer) return;
    // The panel lists the timers in the order they were last started.
    timer->setAsLastSibling();
    ShowTimerIcon(*timer, type);
    timer->setActive(true);
}

void DurationSystem::HideTimer(int type) {
    if (rt::GameObject* timer = durationObj[static_cast<std::size_t>(type)].get()) timer->setActive(false);
    // The info box closes with its timer and does not wait for the pointer to leave an object that
    // is now hidden.
    if (visibleBuffInfoIndex == type) HideBuffInfo();
}

void DurationSystem::WriteTimerText(int type) {
    const auto k = static_cast<std::size_t>(type);
    const int s = durationTime[k];
    // The label is rewritten only when its number changes. shownSeconds is updated after the label
    // is found, so a missing label does not count as written.
    if (shownSeconds[k] == s) return;
    rt::Text* tx = durationTx[k].get();
    if (!tx) return;
    shownSeconds[k] = s;
    tx->setText(TimerText(s));
}

void DurationSystem::WriteShieldGauge() {
    // Both values become float before the division; as integers the result would be 0 until the
    // shield was full.
    if (rt::Image* g = petShieldGauge.get())
        g->setFillAmount(static_cast<float>(GetValueDuration(Type::PetShield)) / static_cast<float>(petShieldDurationSec));
}

void DurationSystem::RefreshBloodlustTimer() {
    // Follows PlayerInfo on each tick, so the timer can appear or vanish up to one tick late. No
    // expiry handler runs for this kind.
    const auto k = static_cast<std::size_t>(Type::Bloodlust);
    rt::GameObject* timer = durationObj[k].get();
    if (!timer) return;
    const PlayerInfo* p = pInfo.get();
    const int stacks = p ? p->GetBloodlustStacksForUI() : 0;
    if (stacks < 1) {
        if (timer->activeSelf()) timer->setActive(false);
        if (visibleBuffInfoIndex == static_cast<int>(Type::Bloodlust)) HideBuffInfo();
        return;
    }
    // Switched on without ShowTimer, so unlike the other kinds it keeps its place in the row.
    if (!timer->activeSelf()) {
        ShowTimerIcon(*timer, static_cast<int>(Type::Bloodlust));
        timer->setActive(true);
    }
    // p cannot be null here: without a PlayerInfo the stacks are 0 and the method has already
    // returned.
    const float remain = p->GetBloodlustRemainSec();
    // Rounded up, so 2.1 seconds show as 3 and "0:00" does not appear while time is left.
    const int s = static_cast<int>(std::ceil(static_cast<double>(remain)));
    if (shownSeconds[k] != s) {
        if (rt::Text* tx = durationTx[k].get()) {
            shownSeconds[k] = s;
            tx->setText(TimerText(s));
        }
    }
    if (shownBloodlustStacks != stacks) {
        if (rt::Text* st = bloodlustStackTx.get()) {
            shownBloodlustStacks = stacks;
            st->setText(std::to_string(stacks));
        }
    }
}

void DurationSystem::ShowBuffInfo(int index) {
    if (index < 0 || index >= kTypeCount) return;
    // Recorded first, so that a language change or the end of this buff can find the box that is
    // open.
    visibleBuffInfoIndex = index;
    FillBuffInfo(index);
    rt::GameObject* box = buffInfoBoxObj.get();
    if (!box) return;
    box->setActive(true);
    rt::GameObject* timer = durationObj[static_cast<std::size_t>(index)].get();
    rt::RectTransform* boxRect = buffInfoBoxRT.get();
    const rt::RectTransform* timerRect = timer ? timer->getComponent<rt::RectTransform>() : nullptr;
    if (!boxRect || !timerRect) return;
    box->transform().setPosition(timer->transform().position());
    // After the box is put on the timer's centre, it moves down by half the timer's height plus 5:
    // 42 + 5 = 47 for a timer 84 high, which leaves a gap of 5 below it.
    boxRect->setAnchoredPosition(boxRect->anchoredPosition() - rt::Vec2{0.0f, timerRect->size().y * 0.5f + 5.0f});
}

void DurationSystem::HideBuffInfo() {
    // -1 stands for no open box and matches no kind, so onLanguageChanged and HideTimer then leave
    // it alone.
    visibleBuffInfoIndex = -1;
    if (rt::GameObject* box = buffInfoBoxObj.get()) box->setActive(false);
}

void DurationSystem::FillBuffInfo(int index) {
    const auto [titleTable, titleKey] = InfoTitleKey(index);
    const auto [descTable, descKey] = InfoDescKey(index);
    std::string title = LocalizationManager::GetLocalizedString(titleTable, titleKey);
    std::string desc = LocalizationManager::GetLocalizedString(descTable, descKey);
    // This text has places for the stacks and the damage percentage. They are filled in when the
    // box opens or the language changes, and do not follow the stacks while it stays open.
    if (index == static_cast<int>(Type::Bloodlust)) {
        const PlayerInfo* p = pInfo.get();
        const int stacks = p ? p->GetBloodlustStacksForUI() : 0;
        const std::string percent = rt::Format::number(p ? p->GetBloodlustDamagePercent() : 0.0, "0.#");
        try {
            desc = rt::Format::apply(desc, stacks, percent);
        } catch (const std::invalid_argument& e) {
            // A translation with broken placeholders is shown unformatted, with a warning in the
            // log, and the box still opens.
            rt::Log::warning(std::string("[DurationSystem] BuffDesc_Bloodlust does not format: ") + e.what());
        }
    }
    if (rt::Text* t = buffInfoTitleTx.get()) t->setText(title);
    if (rt::Text* t = buffInfoContentsTx.get()) t->setText(desc);
}

// ---------------------------------------------------------------------------------------------
// Routines

rt::Routine DurationSystem::DurationChecker() {
    while (true) {
        // The wait comes first, so a counter just restored in start does not lose a second at
        // once.
        co_await wfsr1;
        CheckerTick();
    }
}

rt::Routine DurationSystem::WaitForServerSyncAndRestore() {
    if (!serverTimeManager) {
        // With no manager there is no server clock to wait for, so the stamps that need one go at
        // once.
        CleanupDeferredBuffDataWhenServerUnavailable();
        co_return;
    }
    for (int step = 0;; ++step) {
        // Nothing is restored here on success; ServerSyncWatcher does that. This routine only sets
        // the limit after which the wait is given up.
        if (HasServerTime()) co_return;
        // The clock is tested before each wait and once more after the last, so kServerWaitSteps
        // counts waits, not tests.
        if (step >= kServerWaitSteps) {
            CleanupDeferredBuffDataWhenServerUnavailable();
            co_return;
        }
        co_await wfsr01;
    }
}

rt::Routine DurationSystem::RefreshBuffStartTimesRoutine() {
    while (true) {
        co_await wfsr30;
        // Repeated regularly so that a session that ends without a pause callback still leaves
        // recent stamps.
        RefreshBuffStartTimes();
    }
}

rt::Routine DurationSystem::ServerSyncWatcher() {
    while (!HasServerTime()) {
        if (didPostSyncInit) co_return;
        co_await wfsr1;
    }
    if (didPostSyncInit) co_return;
    // The order matters: the restore reads the stamps and corrects the counters by the server
    // clock, and the refresh then writes server stamps from those counters. The other way round,
    // uncorrected counters would overwrite the stored starts.
    RestoreBuffDurations();
    RefreshBuffStartTimes();
    // Must be set before the call below, which returns at once without it.
    didPostSyncInit = true;
    // The automatic start reads the player's switches, which AutoUsePotion loads in the player's
    // start: a clock synchronised already at this component's start waits for that one frame.
    co_await rt::NextFrame{};
    RetryAutoStartBuffsIfReady();
}

}  // namespace game
