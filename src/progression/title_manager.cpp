/*
 * Turns play events and live stats into title stars, and stars into stat bonuses. An event hook
 * changes a stored counter, best or flag and calls RefreshStars, which measures the title's value,
 * compares it with the thresholds and stores a higher star count. A rise makes
 * BroadcastBonusChanged tell the player to recompute its stats and, unless silent, shows a notice.
 * Bonuses are summed from the stored stars and the equipped title, then cached until the store's
 * change stamp moves. Stars are never lowered here, so the store must be written before a refresh
 * or broadcast reads it.
 */
#include "progression/title_manager.h"

#include "progression/title_panel_ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_gate_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/date_time.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/title_panel_ui.h"
#include "settings/environment_set.h"

namespace game {

namespace {

constexpr const char* kTextTable = "Titles";

// Narrowing to float first absorbs tiny errors of the double sum: 13.499999999 becomes 13.5 and
// rounds to 14 instead of 13. Under the default rounding mode an exact half goes to the even
// number, so 0.125 gives 12.
std::int64_t RoundedPercent(double fraction) {
    return static_cast<std::int64_t>(std::nearbyint(static_cast<float>(fraction * 100.0)));
}

}  // namespace

// --- Lifecycle ---

void TitleManager::awake() {
    // An object that fails to claim the instance stops here, and start() leaves it idle too, so it
    // runs no second tick.
    if (!claimInstance(this, false)) return;
    messagePopup = gameObject().getComponent<MessagePopupUI>();
}

void TitleManager::start() {
    if (Instance() != this) return;
    rt::SaveScope scope;
    if (TitleSavedState::SchemaVersion() < 1) TitleSavedState::SetSchemaVersion(TitleSavedState::CurrentSchemaVersion);
    OnDawnLoginCheck();
    // Stars already earned by the stored values are caught up without a notice. The dawn check
    // before it announces its own title, which this pass then finds up to date.
    RefreshAllStars(true);
    startRoutine("TitleTick", Tick());
}

// Runs for as long as the routine lives, one step after each one-second wait.
rt::Routine TitleManager::Tick() {
    while (true) {
        co_await rt::WaitForSeconds(1.0f);
        TickSecond();
    }
}

// Collects seconds in memory and passes them on in blocks, so the store is not written every
// second.
void TitleManager::TickSecond() {
    // The count goes up only while the player is in the start room, and leaving does not reset it:
    // 20 seconds, a trip away and 10 more seconds make one block of 30.
    if (InStartRoom() && ++meditationPendingSec >= 30) {
        meditationPendingSec = 0;
        OnMeditationSeconds(30);
    }
    // Equipping a title pauses this count without clearing it; 60 counted seconds add one minute.
    if (TitleSavedState::Equipped() == TitleId::None && ++noEquipPendingSec >= 60) {
        noEquipPendingSec = 0;
        OnNoTitleEquippedMinute();
    }
}

// --- Neighbours (looked up on use, kept while they live) ---

PlayerInfo* TitleManager::Player() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player", true);
    return pInfo.get();
}

CharController* TitleManager::Controller() {
    if (!charController) charController = rt::findComponent<CharController>(scene(), "Player", true);
    return charController.get();
}

// Looks on this object first, then on the object named "GameManager". The result may still be
// null, so callers test it.
template <class T>
T* TitleManager::GameManagerPart(rt::Ref<T>& cache) {
    if (!cache) {
        cache = gameObject().getComponent<T>();
        if (!cache) cache = rt::findComponent<T>(scene(), "GameManager", true);
    }
    return cache.get();
}

StageManager* TitleManager::Stage() {
    if (!stageManager) stageManager = scene().findObjectOfType<StageManager>(true);
    return stageManager.get();
}

bool TitleManager::InStartRoom() {
    PlayerInfo* p = Player();
    DungeonGenerationSystem* d = GameManagerPart(dungeon);
    // Answers false while the player or the dungeon system cannot be found, so no meditation time
    // builds up then.
    return p && d && p->GetRoomPos() == d->firstPos;
}

// --- Values and stars ---

std::int64_t TitleManager::GetCurrentProgressValue(const TitleDefinition& def) {
    using C = TitleCondition;
    // A flag counts as 1 or 0 so that it can be held against a threshold like any number.
    auto flag = [](const char* key) -> std::int64_t { return TitleSavedState::GetFlag(key) ? 1 : 0; };
    auto counter = [](const char* key) -> std::int64_t { return TitleSavedState::GetCounter(key); };
    // Adds one element's damage bonus from artifacts, equipment and pets; a source that cannot be
    // found adds nothing. The index is 0 fire, 1 ice, 2 lightning, 3 normal, and the three arrays
    // must keep that order.
    auto attribute = [&](int element) -> std::int64_t {
        double sum = 0.0;
        if (ArtifactManager* a = GameManagerPart(artifactManager)) {
            const std::array<float, 4> v = {a->amountFireSpDamagePlusPer, a->amountIceSpDamagePlusPer,
                                            a->amountLightningSpDamagePlusPer, a->amountNormalSpDamagePlusPer};
            sum += static_cast<double>(v[static_cast<std::size_t>(element)]);
        }
        if (EquipmentManager* e = GameManagerPart(equipmentManager)) {
            const std::array<double, 4> v = {e->GetFireSpDamagePlusPer(), e->GetIceSpDamagePlusPer(),
                                             e->GetLightningSpDamagePlusPer(), e->GetNormalSpDamagePlusPer()};
            sum += v[static_cast<std::size_t>(element)];
        }
        if (PetManager* p = GameManagerPart(petManager)) {
            // The pets' soul value takes slot 3, where the other two sources have their normal
            // value.
            const std::array<float, 4> v = {p->GetFireSpDamagePlusPer(), p->GetIceSpDamagePlusPer(),
                                            p->GetLightningSpDamagePlusPer(), p->GetSoulSpDamagePlusPer()};
            sum += static_cast<double>(v[static_cast<std::size_t>(element)]);
        }
        return RoundedPercent(sum);
    };
    // Resolves a row's extraIndex to a best difficulty. The -1 for no victory stays apart from 0,
    // which is a real difficulty and can meet a threshold of 0.
    auto demonBest = [](int extra) -> std::int64_t {
        if (extra >= 0) return TitleSavedState::GetDemonBossBestDifficulty(extra);
        switch (extra) {
        case -100: return TitleSavedState::GetCounter("Tt_ReaperBest");
        case -200: return TitleSavedState::GetCounter("Tt_LordBest");
        case -300: return TitleSavedState::GetCounter("Tt_DragonBest");
        default: return -1;
        }
    };

    switch (def.condition) {
    case C::PlayTimeMinutes:
        // The fraction is cut off: a play time of 119 counts as 1.
        return static_cast<std::int64_t>(static_cast<float>(EnvironmentSet::GetPlayTime()) / 60.0f);
    case C::KilledMonster: return MonsterInfo::KilledMonsterTotal();
    case C::GoldEarnedTotal: return rt::SecurePrefs::getLong(TitleSavedState::GoldEarnedTotalKey, 0);
    case C::SpecialLegendaryCount: {
        EquipmentManager* e = GameManagerPart(equipmentManager);
        return e ? e->GetSpecialLegendaryCount() : 0;
    }
    case C::DifficultyTier: {
        StageManager* s = Stage();
        constexpr int divisor = StageManager::towerDifficultMax + 5;
        // Without a stage manager the tier is 0; the divisor test keeps the division below from
        // dividing by zero.
        if (!s || divisor < 1) return 0;
        // Integer division turns the highest level into a tier: one below the divisor gives 0,
        // twice the divisor gives 2, and anything past 9 stays at 9.
        return std::clamp(s->GetHighLevel() / divisor, 0, 9);
    }
    case C::FirstStepProgress: {
        const int last = rt::SecurePrefs::getInt("LastClearTowerBoss", -1);
        // Three steps from the stored boss index: nothing stored or negative gives 0, index 0
        // gives 1, any higher index gives 2.
        return last < 0 ? 0 : (last == 0 ? 1 : 2);
    }
    case C::ArtifactCollectedTypes: {
        ArtifactManager* a = GameManagerPart(artifactManager);
        return a ? a->GetCollectedArtifactTypeCount() : 0;
    }
    case C::PlayerLevel: {
        PlayerInfo* p = Player();
        return p ? p->GetLevel() : 0;
    }
    case C::MaxMP: {
        PlayerInfo* p = Player();
        return p ? p->GetMaxMP() : 0;
    }
    case C::FireDamagePercent: return attribute(0);
    case C::IceDamagePercent: return attribute(1);
    case C::LightningDamagePercent: return attribute(2);
    case C::NormalDamagePercent: return attribute(3);
    case C::MoveSpeedMul: {
        CharController* c = Controller();
        // The multiplier as a whole percent, cut off rather than rounded: 1.25 gives 125.
        return c ? static_cast<std::int64_t>(c->GetMoveSpeedMul() * 100.0f) : 0;
    }
    case C::RebornCount: return counter("Tt_RebornCount");
    case C::DeathCount: return counter("Tt_DeathCount");
    case C::TreasureChestBroken: return counter("Tt_ChestBroken");
    case C::SlimeDungeonKilled: return counter("Tt_SlimeKilled");
    case C::NoDamageClearCount: return counter("Tt_NoDamageClear");
    case C::MeditationSeconds: return counter("Tt_MeditationSec");
    case C::OtherWorldDungeonCleared: return counter("Tt_OtherDungeonClear");
    case C::DarkShopPurchaseCount: return counter("Tt_DarkShopBuy");
    case C::NormalAttackBossKill: return counter("Tt_NormAtkBoss");
    case C::SecretRoomFound: return counter("Tt_SecretRoom");
    case C::NpcDialogueSeenCount: return counter("Tt_NpcLines");
    case C::VillageReturned: return counter("Tt_VillageReturn");
    case C::AnyBossKilled: return counter("Tt_AnyBossKill");
    case C::FlameSkillBossKill: return counter("Tt_FlameBossKill");
    case C::FrostSkillBossKill: return counter("Tt_FrostBossKill");
    case C::LightningSkillBossKill: return counter("Tt_LightBossKill");
    case C::SoulSkillBossKill: return counter("Tt_SoulBossKill");
    case C::SkillUsed: return rt::SecurePrefs::getInt("UseSkillNumber", 0);
    case C::BossKilledFast30s:
        // Joins three counters into one value, hardest test first, because a kill within 5 seconds
        // also raises the 15 and 30 second counters. With 3 kills within 5 seconds and 6 within
        // 15, the first test fails and the second gives 5.
        if (counter("Tt_BossFast5") >= 15) return 15;
        if (counter("Tt_BossFast15") >= 5) return 5;
        return counter("Tt_BossFast30") > 0 ? 1 : 0;
    case C::AncientRoomVisited: return flag("Tt_AncientVisit");
    case C::GoddessTokenAllOwned: return flag("Tt_GoddessTokenAll");
    case C::FirstLegendaryFound: return flag("Tt_FirstLegend");
    case C::DawnLogin: return flag("Tt_DawnLogin");
    case C::ChallengeCleared: return flag("Tt_ChallengeCleared");
    case C::MythicCleared: return flag("Tt_MythicCleared");
    // Counted in minutes, measured in whole hours: 119 minutes give 1.
    case C::NoTitleEquippedHours: return counter("Tt_NoEquipMin") / 60;
    case C::DemonBossDefeated: return demonBest(def.extraIndex);
    case C::AlwaysTrue: return 1;
    // Counts the towers whose best difficulty is above 5, so the result runs from 0 to 13.
    case C::DemonBossesUnlocked: {
        std::int64_t n = 0;
        for (int t = 0; t < TitleSavedState::kDemonTowerCount; ++t)
            if (TitleSavedState::GetDemonBossBestDifficulty(t) > 5) ++n;
        return n;
    }
    // The two shorter time limits have no value of their own; the 30 second case above covers all
    // three counters.
    case C::None:
    case C::BossKilledFast15s:
    case C::BossKilledFast5s: return 0;
    }
    return 0;
}

// Counts thresholds from the first and stops at the first one not reached, so they must be listed
// in ascending order. With 10, 50 and 200, a value of 60 gives 2 stars.
int TitleManager::StarsFor(const TitleDefinition& def, std::int64_t value) {
    // A single-tier title looks at its first threshold only. Taking the smaller of 1 and the list
    // size keeps an empty list from being read, and such a row earns no star.
    const std::size_t limit = def.stageOneOnly ? std::min<std::size_t>(1, def.thresholds.size()) : def.thresholds.size();
    int stars = 0;
    for (std::size_t i = 0; i < limit && value >= def.thresholds[i]; ++i) ++stars;
    return std::min(stars, def.stageOneOnly ? 1 : 3);
}

int TitleManager::EvaluateStars(const TitleDefinition& def) { return StarsFor(def, GetCurrentProgressValue(def)); }

// Works from the stored stars, not the current value. The star count is also the index of the next
// threshold: with 10, 50 and 200 and one star held, it gives 50 and star 2. Both outputs are 0
// when it answers false, as for a title at its last star.
bool TitleManager::TryGetNextThreshold(const TitleDefinition& def, std::int64_t& needValue, int& nextStar) const {
    needValue = 0;
    nextStar = 0;
    const int s = TitleSavedState::GetStars(def.id);
    const int limit = def.stageOneOnly ? 1 : static_cast<int>(def.thresholds.size());
    if (s >= limit || s < 0 || s >= static_cast<int>(def.thresholds.size())) return false;
    needValue = def.thresholds[static_cast<std::size_t>(s)];
    nextStar = s + 1;
    return true;
}

void TitleManager::RefreshStars(TitleId id, bool silent) {
    const TitleDefinition* def = TitleDatabase::Get(id);
    if (!def) return;
    const int now = EvaluateStars(*def);
    const int old = TitleSavedState::GetStars(id);
    // Stars only go up. A value that can fall again, such as a damage percent after a change of
    // equipment, leaves the earned stars in place.
    if (old >= now) return;
    TitleSavedState::SetStars(id, now);
    // Must follow SetStars, because the bonus sums read the stars back from the store.
    BroadcastBonusChanged();
    if (!silent) Announce(*def, old, now);
    if (verbose)
        rt::Log::info(std::string("[Title] ") + TitleDatabase::IdName(id) + " " + std::to_string(old) + "→" +
                      std::to_string(now) + "★");
}

void TitleManager::RefreshAllStars(bool silent) {
    // All rises of the pass go into one commit. Each title that rises still sends its own
    // broadcast.
    rt::SaveScope scope;
    for (const TitleDefinition& def : TitleDatabase::All()) RefreshStars(def.id, silent);
}

// Shows an award by the first means available: the title panel's banner, the toast, or the log.
// The message text serves the last two, while the banner gets the name and star count directly.
// Having held a star before selects the upgrade wording.
void TitleManager::Announce(const TitleDefinition& def, int oldStars, int newStars) {
    std::string name = LocalizationManager::GetLocalizedString(kTextTable, def.nameKey);
    // The built-in name stands in for a missing text, so that no key is ever shown.
    if (rt::Localization::isMissing(name, def.nameKey)) name = def.fallbackName;
    std::string stars;
    for (int i = 0; i < newStars; ++i) stars += "★";
    const char* templateKey = oldStars > 0 ? "Upgraded" : "Acquired";
    std::string message = LocalizationManager::GetLocalizedString(kTextTable, templateKey);
    if (rt::Localization::isMissing(message, templateKey))
        message = oldStars > 0 ? "[{0}] 등급이 상승했습니다." : "[{0}] 칭호를 얻었습니다.";
    // Only the first "{0}" is replaced, by the name and its stars; a template without it is shown
    // unchanged.
    if (const std::size_t at = message.find("{0}"); at != std::string::npos)
        message.replace(at, 3, name + " " + stars);
    // The banner of the title panel, when one can show now; otherwise the toast, so that an
    // award is never silent.
    if (TitlePanelUI* panel = scene().findObjectOfType<TitlePanelUI>(); panel && panel->CanCelebrate())
        panel->ShowCelebration(name, newStars, oldStars > 0);
    else if (MessagePopupUI* toast = messagePopup.get())
        toast->SetMessagePopup(message, 1);
    else
        rt::Log::info("[Title] " + message);
}

// --- Equipped title ---

bool TitleManager::Equip(TitleId id) {
    // A title without a row or without a star is refused before anything is stored or broadcast.
    if (!TitleDatabase::Get(id) || TitleSavedState::GetStars(id) < 1) return false;
    TitleSavedState::SetEquipped(id);
    BroadcastBonusChanged();
    return true;
}

void TitleManager::Unequip() {
    TitleSavedState::SetEquipped(TitleId::None);
    // The equipped title's main bonus loses its extra half, so the player's stats must be
    // recomputed.
    BroadcastBonusChanged();
}

// --- Bonuses ---

float TitleManager::GetStageMultiplier(int stars, bool oneOnly) {
    // The share of a bonus that counts at a star level. A single-tier title gets all of it from
    // its one star, where a three-tier title gets 0.33.
    if (stars < 1) return 0.0f;
    if (oneOnly) return 1.0f;
    switch (stars) {
    case 1: return 0.33f;
    case 2: return 0.66f;
    case 3: return 1.0f;
    default: return 0.0f;
    }
}

// Answers from the cache and sums only when needed. A sum depends on nothing but the fixed table
// and the stored stars and equipped title, so the store's change stamp is enough to tell when it
// is out of date.
float TitleManager::GetBonusValue(TitleBonusType type) const {
    const int t = static_cast<int>(type);
    // Rejects None and any number outside the cache arrays before it is used as an index.
    if (t <= 0 || t >= kBonusTypeCount) return 0.0f;
    const std::size_t i = static_cast<std::size_t>(t);
    // A moved stamp invalidates every type at once; each is then summed again when next asked for.
    if (const std::uint64_t stamp = rt::SecurePrefsStore::changeStamp(); stamp != bonusCacheStamp) {
        bonusCached.fill(false);
        bonusCacheStamp = stamp;
    }
    if (!bonusCached[i]) {
        bonusCache[i] = SumBonus(type);
        // A separate mark is needed because 0 is a valid sum and could not stand for "not yet
        // computed".
        bonusCached[i] = true;
    }
    return bonusCache[i];
}

// Adds up every title that holds a star, equipped or not. An equipped title at two stars with a
// main value of 10 and a sub value of 5 gives 0.66 * 10 * 1.5 = 9.9 to its main type and 0.66 * 5
// = 3.3 to its sub type.
float TitleManager::SumBonus(TitleBonusType type) const {
    const TitleId equipped = TitleSavedState::Equipped();
    float sum = 0.0f;
    for (const TitleDefinition& def : TitleDatabase::All()) {
        // Skips rows that do not feed this type before their stars are read from the store.
        if (def.mainBonus != type && def.subBonus != type && def.signatureBonus != type) continue;
        const int s = TitleSavedState::GetStars(def.id);
        if (s < 1) continue;
        const float f = GetStageMultiplier(s, def.stageOneOnly);
        // Equipping strengthens the main bonus alone. The tests are separate, so a row with one
        // type in several slots adds each of them.
        if (def.mainBonus == type) sum += f * def.mainValue * (def.id == equipped ? 1.5f : 1.0f);
        if (def.subBonus == type) sum += f * def.subValue;
        if (def.signatureBonus == type && s >= 3) sum += def.signatureValue;
    }
    return sum;
}

// Gives the two bonuses that count only in certain dungeons, and 0 for any other type. Outside the
// other world, or before the manager or stage exists, the answer is 0 as well.
float TitleManager::DungeonBonus(TitleBonusType type) {
    TitleManager* t = Instance();
    if (!t) return 0.0f;
    StageManager* s = t->Stage();
    if (!s || !s->nowStatusInOtherWorld) return 0.0f;
    // The gold bonus needs a dungeon with a required item and no encounter boss set, that is,
    // EncounterBoss below 0.
    if (type == TitleBonusType::OtherWorldDungeonGoldPer)
        return DemonGateManager::EncounterBoss < 0 && s->GetRequiredOtherWorldItem() != 0 ? Bonus(type) : 0.0f;
    if (type == TitleBonusType::SlimeDungeonExpPer)
        return s->other.type >= 11 && s->other.type <= 20 ? Bonus(type) : 0.0f;
    return 0.0f;
}

// Makes the player recompute each stat a title may feed. Call it after the store holds the new
// stars or equipped title.
void TitleManager::BroadcastBonusChanged() {
    PlayerInfo* p = Player();
    // Leaves before the remembered HP and MP bonuses are updated, so the first broadcast that
    // finds a player still sees the change.
    if (!p) return;
    const float hp = GetBonusValue(TitleBonusType::HpPer);
    const float mp = GetBonusValue(TitleBonusType::MpPer);
    // NaN never compares equal, so the first broadcast always counts as a change.
    if (!(hp == lastHpBonus)) p->SetChangedHp();
    // HP and MP are signalled only when their bonus differs from the last broadcast; the stats
    // below are recomputed every time.
    if (!(mp == lastMpBonus)) p->SetChangedMp();
    lastHpBonus = hp;
    lastMpBonus = mp;
    p->SetAmountPower();
    p->SetAmountEvasion();
    p->SetAmountCritical();
    p->SetAmountSkillDelayDown();
    p->SetAmountHpStealChancePer();
    p->SetAmountMpStealChancePer();
    p->SetAmountMpStealPercent();
    p->SetAmountDefence();
    p->SetAmountDecreaseDamagePer();
    p->SetMulExp();
    p->SetMulGold();
    p->RecoverySet();
    if (CharController* c = Controller()) c->SetMoveSpeedMul();
}

// To be called once Import has replaced the stored state. Seconds gathered before the load are
// dropped so that they do not count towards the loaded state.
void TitleManager::RefreshAfterCloudLoad() {
    meditationPendingSec = 0;
    noEquipPendingSec = 0;
    RefreshAllStars(true);
    // Needed even if no star rose: RefreshStars broadcasts only on a rise, while the loaded state
    // may hold fewer stars or another equipped title.
    BroadcastBonusChanged();
}

void TitleManager::OnDawnLoginCheck() {
    // Holds from 04:00 to 04:59 local time. The flag is never cleared here, so one such login is
    // enough.
    if (rt::DateTime::localNow().hour() != 4) return;
    TitleSavedState::SetFlag("Tt_DawnLogin");
    RefreshStars(TitleId::DawnSleep, false);
}

// --- Hooks: each changes its key, then refreshes its title with a notice ---

namespace {

// One hook's change and refresh as one commit.
template <class Change>
void Hook(TitleManager& t, TitleId id, Change change) {
    // The change must run before the refresh, which measures the stored value. The scope spans
    // both, so the new count and the star it earns are saved together.
    rt::SaveScope scope;
    change();
    t.RefreshStars(id, false);
}

}  // namespace

void TitleManager::OnDemonBossDefeated(int monTower, int difficult) {
    rt::SaveScope scope;
    TitleSavedState::SetDemonBossBestDifficulty(monTower, difficult);
    RefreshStars(TitleId::RemainsCleaner, false);
    // Towers 0 to 2 also have a title each, with ids 50 to 52: tower 1 refreshes title 51. These
    // numbers must stay in step with TitleId.
    if (monTower >= 0 && monTower <= 2) RefreshStars(static_cast<TitleId>(50 + monTower), false);
}

void TitleManager::OnReaperDefeated(int difficult) {
    // Only a new best is written, so a win at an equal or lower difficulty leaves the stored value
    // alone.
    Hook(*this, TitleId::ReaperHunter, [&] { TitleSavedState::RaiseBest("Tt_ReaperBest", difficult); });
}
void TitleManager::OnDarkLordDefeated(int difficult) {
    Hook(*this, TitleId::DarkLordSlayer, [&] { TitleSavedState::RaiseBest("Tt_LordBest", difficult); });
}
void TitleManager::OnDarkDragonDefeated(int difficult) {
    Hook(*this, TitleId::DarkDragonSlayer, [&] { TitleSavedState::RaiseBest("Tt_DragonBest", difficult); });
}
void TitleManager::OnPlayerReborn() {
    Hook(*this, TitleId::Immortal, [] { TitleSavedState::AddCounter("Tt_RebornCount", 1); });
}
void TitleManager::OnPlayerDeath() {
    Hook(*this, TitleId::RisenFromDefeat, [] { TitleSavedState::AddCounter("Tt_DeathCount", 1); });
}
void TitleManager::OnTreasureChestBroken() {
    Hook(*this, TitleId::TreasureHunter, [] { TitleSavedState::AddCounter("Tt_ChestBroken", 1); });
}
void TitleManager::OnSlimeDungeonKill(int delta) {
    Hook(*this, TitleId::SlimeSlayer, [&] { TitleSavedState::AddCounter("Tt_SlimeKilled", delta); });
}
void TitleManager::OnAncientRoomEntered() {
    Hook(*this, TitleId::AncientVisitor, [] { TitleSavedState::SetFlag("Tt_AncientVisit"); });
}
void TitleManager::OnFirstLegendaryFound() {
    Hook(*this, TitleId::LegendaryDiscoverer, [] { TitleSavedState::SetFlag("Tt_FirstLegend"); });
}
void TitleManager::OnGoddessTokenAllOwned() {
    Hook(*this, TitleId::GoddessBlessing, [] { TitleSavedState::SetFlag("Tt_GoddessTokenAll"); });
}
void TitleManager::OnDarkShopPurchase(int delta) {
    Hook(*this, TitleId::DarkShopRegular, [&] { TitleSavedState::AddCounter("Tt_DarkShopBuy", delta); });
}
void TitleManager::OnSecretRoomFound() {
    Hook(*this, TitleId::BeyondTheWall, [] { TitleSavedState::AddCounter("Tt_SecretRoom", 1); });
}
void TitleManager::OnNpcDialogueSeen() {
    Hook(*this, TitleId::Storyteller, [] { TitleSavedState::AddCounter("Tt_NpcLines", 1); });
}
void TitleManager::OnBossDefeatedTimed(float seconds) {
    Hook(*this, TitleId::FlashExecutor, [&] {
        // Returns from the lambda only: a negative time counts nothing, but the title is still
        // refreshed.
        if (seconds < 0.0f) return;
        // The limits are nested and inclusive: a 12 second kill raises the 30 and 15 second
        // counters, a 5 second kill all three.
        if (seconds <= 30.0f) TitleSavedState::AddCounter("Tt_BossFast30", 1);
        if (seconds <= 15.0f) TitleSavedState::AddCounter("Tt_BossFast15", 1);
        if (seconds <= 5.0f) TitleSavedState::AddCounter("Tt_BossFast5", 1);
    });
}
void TitleManager::OnNormalAttackBossKill() {
    Hook(*this, TitleId::Unwavering, [] { TitleSavedState::AddCounter("Tt_NormAtkBoss", 1); });
}
void TitleManager::OnNoDamageClear() {
    Hook(*this, TitleId::Unscathed, [] { TitleSavedState::AddCounter("Tt_NoDamageClear", 1); });
}
void TitleManager::OnOtherWorldDungeonCleared() {
    Hook(*this, TitleId::ProvenChallenger, [] { TitleSavedState::AddCounter("Tt_OtherDungeonClear", 1); });
}
void TitleManager::OnGoldEarned(std::int64_t delta) {
    // Zero and negative amounts are dropped, so the total never falls and the overflow test below
    // can rely on a positive delta.
    if (delta <= 0) return;
    Hook(*this, TitleId::Tycoon, [&] {
        const std::int64_t total = std::max<std::int64_t>(rt::SecurePrefs::getLong(TitleSavedState::GoldEarnedTotalKey, 0), 0);
        // Big gold can pass the 64-bit range: the total stops at its largest value.
        const std::int64_t next = delta > INT64_MAX - total ? INT64_MAX : total + delta;
        rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, next);
    });
}
void TitleManager::OnMeditationSeconds(int delta) {
    Hook(*this, TitleId::Meditator, [&] { TitleSavedState::AddCounter("Tt_MeditationSec", delta); });
}
void TitleManager::OnNoTitleEquippedMinute() {
    // Stored in minutes; GetCurrentProgressValue divides by 60 to get hours.
    Hook(*this, TitleId::ForgottenName, [] { TitleSavedState::AddCounter("Tt_NoEquipMin", 1); });
}
void TitleManager::OnFirstGateDefeated() {
    Hook(*this, TitleId::FirstStep, [] { TitleSavedState::SetFlag("Tt_FirstGate"); });
}
// Changes nothing itself, because the title is measured from "LastClearTowerBoss". The caller must
// have stored that key already, or the refresh sees the old value.
void TitleManager::OnTowerBossDefeatedAny() { Hook(*this, TitleId::FirstStep, [] {}); }
void TitleManager::OnAnyBossKilled() {
    Hook(*this, TitleId::BossHunter, [] { TitleSavedState::AddCounter("Tt_AnyBossKill", 1); });
}
void TitleManager::OnVillageReturned() {
    Hook(*this, TitleId::PeaceEnvoy, [] { TitleSavedState::AddCounter("Tt_VillageReturn", 1); });
}
// Difficulty 3 and up sets the first flag, above 5 the second as well, so a first clear at 6
// awards both in one commit. A flag already set skips its write and its refresh.
void TitleManager::OnDifficultyCleared(int difficult) {
    if (difficult < 3) return;
    rt::SaveScope scope;
    if (!TitleSavedState::GetFlag("Tt_ChallengeCleared")) {
        TitleSavedState::SetFlag("Tt_ChallengeCleared");
        RefreshStars(TitleId::WorldGuardian, false);
    }
    if (difficult > 5 && !TitleSavedState::GetFlag("Tt_MythicCleared")) {
        TitleSavedState::SetFlag("Tt_MythicCleared");
        RefreshStars(TitleId::EliteAdventurer, false);
    }
}
void TitleManager::OnBossKilledByElement(int element) {
    static constexpr std::array<const char*, 4> kKeys = {"Tt_FlameBossKill", "Tt_FrostBossKill", "Tt_LightBossKill",
                                                         "Tt_SoulBossKill"};
    if (element < 0 || element >= static_cast<int>(kKeys.size())) return;
    // Elements 0 to 3 map to title ids 110 to 113 in the order of kKeys: element 2 raises
    // "Tt_LightBossKill" and refreshes title 112. Reordering either side would credit the wrong
    // title.
    Hook(*this, static_cast<TitleId>(110 + element),
         [&] { TitleSavedState::AddCounter(kKeys[static_cast<std::size_t>(element)], 1); });
}

}  // namespace game
