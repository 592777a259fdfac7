// The stored title state in the protected store: schema, equipped title, name-label flag, the
// stars and progress of each title, the demon-realm bests, and the counters and flags the title
// hooks raise. Every key begins with "Tt_".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "progression/title/title_types.h"

namespace game {

class TitleSavedState {
public:
    static constexpr int CurrentSchemaVersion = 1;
    static constexpr int kDemonTowerCount = 13;

    // The counters, in the fixed order of the cloud record; those ending in "Best" default to -1.
    static constexpr std::array<const char*, 24> kCounterKeys = {
        "Tt_AnyBossKill", "Tt_BossFast15",  "Tt_BossFast30",   "Tt_BossFast5",   "Tt_ChestBroken",
        "Tt_DarkShopBuy", "Tt_DeathCount",  "Tt_DragonBest",   "Tt_FlameBossKill", "Tt_FrostBossKill",
        "Tt_LightBossKill", "Tt_LordBest",  "Tt_MeditationSec", "Tt_NoDamageClear", "Tt_NoEquipMin",
        "Tt_NormAtkBoss", "Tt_NpcLines",    "Tt_OtherDungeonClear", "Tt_ReaperBest", "Tt_RebornCount",
        "Tt_SecretRoom",  "Tt_SlimeKilled", "Tt_SoulBossKill", "Tt_VillageReturn"};
    // The flags, in the fixed order of the cloud record (default false).
    static constexpr std::array<const char*, 7> kFlagKeys = {"Tt_AncientVisit", "Tt_ChallengeCleared",
                                                             "Tt_DawnLogin",    "Tt_FirstGate",
                                                             "Tt_FirstLegend",  "Tt_GoddessTokenAll",
                                                             "Tt_MythicCleared"};
    static constexpr const char* GoldEarnedTotalKey = "Tt_GoldEarnedTotal";

    static int SchemaVersion();
    static void SetSchemaVersion(int version);
    // The equipped title, None when there is none.
    static TitleId Equipped();
    static void SetEquipped(TitleId id);
    static bool NameLabelVisible();
    static void SetNameLabelVisible(bool on);

    static std::string StarKey(TitleId id) { return "Tt_Star_" + std::to_string(static_cast<int>(id)); }
    static std::string ProgressKey(TitleId id) { return "Tt_Prg_" + std::to_string(static_cast<int>(id)); }
    static std::string DemonKey(int tower) { return "Tt_Demon_" + std::to_string(tower); }

    static int GetStars(TitleId id);
    // Clamped to 0..3.
    static void SetStars(TitleId id, int stars);
    static std::int64_t GetProgress(TitleId id);
    static void SetProgress(TitleId id, std::int64_t value);
    static void AddProgress(TitleId id, std::int64_t delta);
    // The best difficulty of a demon-realm tower lord, -1 when none (or the tower is out of range).
    static int GetDemonBossBestDifficulty(int tower);
    // Writes only a difficulty above the stored one; a tower out of range is ignored.
    static void SetDemonBossBestDifficulty(int tower, int difficulty);

    // A counter's default: -1 for the "Best" ones, else 0.
    static int CounterDefault(const char* key);
    static int GetCounter(const char* key);
    // Adds delta to a counter; stops at the largest int, and a negative stored count starts from 0.
    static void AddCounter(const char* key, int delta);
    // Raises a "Best" counter to value (never lowers it).
    static void RaiseBest(const char* key, int value);
    static bool GetFlag(const char* key);
    static void SetFlag(const char* key);
};

}  // namespace game
