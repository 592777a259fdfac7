// The achievement titles: star tiers, counters, the chosen title and the stat bonuses.
//
// Still partial: a single instance and the bonus queries exist, and every bonus is 0 (no title
// earned); the first legendary item found is recorded under "Tt_FirstLegend" and the boss kills
// raise their counters and flags (OnFirstGateDefeated ... OnDifficultyCleared). The title table,
// the other counters ("Tt_" keys), the stars earned by any counter, the chosen title, the side
// dungeon check of DungeonBonus and BroadcastBonusChanged are not built yet; OnGoldEarned,
// OnPlayerDeath, OnPlayerReborn, OnSlimeDungeonKill and OnVillageReturned only keep their counts in memory.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "progression/title_bonus_type.h"

namespace game {

class TitleManager : public rt::Component, public rt::SingleInstance<TitleManager> {
public:
    void awake() override { claimInstance(this, false); }

    static TitleManager* Instance() { return instance(); }

    // The summed bonus of the earned titles for `type` (a fraction). Virtual so that a test can
    // answer it.
    virtual float GetBonusValue(TitleBonusType /*type*/) const { return 0.0f; }
    // GetBonusValue of the single title manager, 0 without one.
    static float Bonus(TitleBonusType type) {
        TitleManager* t = Instance();
        return t ? t->GetBonusValue(type) : 0.0f;
    }
    // Bonus(type) while the player is in the matching side dungeon, else 0.
    static float DungeonBonus(TitleBonusType /*type*/) { return 0.0f; }

    // Gold earned (delta > 0) for the Tycoon title.
    void OnGoldEarned(std::int64_t delta) {
        if (delta <= 0) return;
        const std::int64_t room = INT64_MAX - goldEarnedReported;
        goldEarnedReported = delta > room ? INT64_MAX : goldEarnedReported + delta;
    }

    // The player died ("Tt_DeathCount") or was revived ("Tt_RebornCount").
    void OnPlayerDeath() { ++deathCountReported; }
    void OnPlayerReborn() { ++rebornCountReported; }
    // Monsters killed in the slime dungeon ("Tt_SlimeKilled").
    void OnSlimeDungeonKill(int delta) { slimeDungeonKillReported += delta; }
    // The player entered a floor's entry room ("Tt_VillageReturn").
    void OnVillageReturned() { ++villageReturnedReported; }
    // The first legendary item found: sets the protected flag "Tt_FirstLegend".
    void OnFirstLegendaryFound() {
        rt::SecurePrefs::setBool("Tt_FirstLegend", true);
        ++firstLegendaryFoundReported;
    }

    // --- Boss kills (the boss death calls them; each raises its protected counter or flag) ---
    // The stars these counters earn are not evaluated yet. Virtual so that a test can record
    // the calls.
    //
    // A demon-realm tower boss (0..12) fell at a difficulty: "Tt_Demon_" + tower keeps the best
    // difficulty (-1 when none yet). A tower out of range records nothing.
    virtual void OnDemonBossDefeated(int monTower, int difficult);
    // Any tower lord fell (the first-step title).
    virtual void OnTowerBossDefeatedAny() { ++towerBossDefeatedAnyReported; }
    // A gatekeeper fell: sets the protected flag "Tt_FirstGate".
    virtual void OnFirstGateDefeated();
    // A boss fell `seconds` of game time after it was armed: "Tt_BossFast30", "Tt_BossFast15"
    // and "Tt_BossFast5" count the fights of at most 30, 15 and 5 s (a negative time none).
    virtual void OnBossDefeatedTimed(float seconds);
    // A boss fell without a skill hit: "Tt_NormAtkBoss" + 1.
    virtual void OnNormalAttackBossKill();
    // A boss fell after a skill hit, the last skill cast of element 0..3: "Tt_FlameBossKill",
    // "Tt_FrostBossKill", "Tt_LightBossKill", "Tt_SoulBossKill" + 1; another element none.
    virtual void OnBossKilledByElement(int element);
    // A boss fell while the player took no hit on the floor: "Tt_NoDamageClear" + 1.
    virtual void OnNoDamageClear();
    // Any boss fell: "Tt_AnyBossKill" + 1.
    virtual void OnAnyBossKilled();
    // The last tower's lord fell at a difficulty: from 3 on sets "Tt_ChallengeCleared", above 5
    // also "Tt_MythicCleared" (flags: set once, never cleared).
    virtual void OnDifficultyCleared(int difficult);

    std::int64_t goldEarnedReported = 0;
    int deathCountReported = 0;
    int rebornCountReported = 0;
    int slimeDungeonKillReported = 0;
    int villageReturnedReported = 0;
    int firstLegendaryFoundReported = 0;
    int towerBossDefeatedAnyReported = 0;
};

}  // namespace game
