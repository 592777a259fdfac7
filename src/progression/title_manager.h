// The achievement titles: turns live game values and the stored "Tt_" counters into star counts
// for the 48 titles of TitleDatabase, stores the stars, announces new and upgraded titles, keeps
// the equipped title and answers the bonus sums the player's statistics and the drops add.
//
// Other subsystems report events through the On... hooks (callers skip them when no title
// manager exists); each hook changes its counter or flag and refreshes its title with a notice.
// Titles measured by live values (kills, level, MP, play time, ...) rise only before the first
// frame and after a cloud load, silently. After every star rise, equip and unequip the bonuses
// are broadcast: the player's recompute operations and the move speed run again.
//
// The notice goes to the title panel's celebration banner when one can show (the panel active
// with a canvas); otherwise it is a toast of type 1, or a log line "[Title] ..." without toasts.
//
// A one-second game-time tick counts the seconds spent in the floor's start room (30 at a time
// into "Tt_MeditationSec") and the seconds without an equipped title (a minute at a time into
// "Tt_NoEquipMin"); seconds below those steps are lost when the game ends.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "progression/title/title_database.h"
#include "progression/title/title_saved_state.h"
#include "progression/title_bonus_type.h"

namespace game {

class ArtifactManager;
class CharController;
class DungeonGenerationSystem;
class EnvironmentSet;
class EquipmentManager;
class MessagePopupUI;
class PetManager;
class PlayerInfo;
class StageManager;

class TitleManager : public rt::Component, public rt::SingleInstance<TitleManager> {
public:
    // Becomes the instance (a second one removes itself) and takes the toast of "GameManager".
    void awake() override;
    // "Tt_Schema" to 1, the dawn check, all stars refreshed silently, then the tick starts.
    void start() override;

    static TitleManager* Instance() { return instance(); }

    // --- Values and stars ---
    // The current value of a row's condition (0 for a missing component).
    std::int64_t GetCurrentProgressValue(const TitleDefinition& def);
    // The stars the current value earns: leading thresholds reached, at most 1 for a single-tier
    // row and 3 otherwise.
    int EvaluateStars(const TitleDefinition& def);
    static int StarsFor(const TitleDefinition& def, std::int64_t value);
    // The next star's threshold: false (both 0) when the stored stars are at the row's limit.
    bool TryGetNextThreshold(const TitleDefinition& def, std::int64_t& needValue, int& nextStar) const;
    // Stores a rise of the stars (they never fall here), broadcasts and, unless silent, announces.
    void RefreshStars(TitleId id, bool silent);
    void RefreshAllStars(bool silent);

    // --- Equipped title ---
    TitleId GetEquipped() const { return TitleSavedState::Equipped(); }
    bool IsUnlocked(TitleId id) const { return TitleSavedState::GetStars(id) > 0; }
    // Only a title with a star; stores it and broadcasts. False when refused.
    bool Equip(TitleId id);
    void Unequip();

    // --- Bonuses ---
    // The summed bonus of the earned titles for `type` (a fraction; a count of items for
    // TreasureChestBonusItem). Virtual so that a test can answer it.
    virtual float GetBonusValue(TitleBonusType type) const;
    // GetBonusValue of the single title manager, 0 without one.
    static float Bonus(TitleBonusType type) {
        TitleManager* t = Instance();
        return t ? t->GetBonusValue(type) : 0.0f;
    }
    // Bonus(type) while the player is in the matching other world: the ticket worlds for
    // OtherWorldDungeonGoldPer (no demon encounter running), the slime worlds for
    // SlimeDungeonExpPer; every other case 0.
    static float DungeonBonus(TitleBonusType type);
    // 0 below one star, 1 for a single-tier row, else 0.33, 0.66, 1.0 for 1..3 stars.
    static float GetStageMultiplier(int stars, bool oneOnly);

    // After a cloud load rewrote the stored state: pending seconds dropped, stars refreshed
    // silently, bonuses broadcast.
    void RefreshAfterCloudLoad();
    // The device's local hour is 4: the dawn flag is set and DawnSleep refreshed with notice.
    void OnDawnLoginCheck();
    // One second of the tick (public for tests).
    void TickSecond();

    // --- Hooks ---
    virtual void OnDemonBossDefeated(int monTower, int difficult);
    void OnReaperDefeated(int difficult);
    void OnDarkLordDefeated(int difficult);
    void OnDarkDragonDefeated(int difficult);
    void OnPlayerReborn();
    void OnPlayerDeath();
    void OnTreasureChestBroken();
    void OnSlimeDungeonKill(int delta);
    void OnAncientRoomEntered();
    void OnFirstLegendaryFound();
    void OnGoddessTokenAllOwned();
    void OnDarkShopPurchase(int delta);
    void OnSecretRoomFound();
    void OnNpcDialogueSeen();
    // A boss fell `seconds` after its fight began: "Tt_BossFast30", "Tt_BossFast15" and
    // "Tt_BossFast5" count the fights of at most 30, 15 and 5 s.
    virtual void OnBossDefeatedTimed(float seconds);
    virtual void OnNormalAttackBossKill();
    virtual void OnNoDamageClear();
    void OnOtherWorldDungeonCleared();
    // Gold gained (only a positive delta counts); the total stops at the largest 64-bit value.
    void OnGoldEarned(std::int64_t delta);
    void OnMeditationSeconds(int delta);
    void OnNoTitleEquippedMinute();
    virtual void OnFirstGateDefeated();
    virtual void OnTowerBossDefeatedAny();
    virtual void OnAnyBossKilled();
    void OnVillageReturned();
    // From 3 sets "Tt_ChallengeCleared", above 5 also "Tt_MythicCleared" (each once).
    virtual void OnDifficultyCleared(int difficult);
    // 0..3: fire, ice, lightning, soul; another element counts nothing.
    virtual void OnBossKilledByElement(int element);

    bool verbose = false;
    int meditationPendingSec = 0;
    int noEquipPendingSec = 0;
    float lastHpBonus = std::numeric_limits<float>::quiet_NaN();
    float lastMpBonus = std::numeric_limits<float>::quiet_NaN();

private:
    float SumBonus(TitleBonusType type) const;
    void BroadcastBonusChanged();
    void Announce(const TitleDefinition& def, int oldStars, int newStars);
    bool InStartRoom();
    rt::Routine Tick();

    PlayerInfo* Player();
    CharController* Controller();
    template <class T>
    T* GameManagerPart(rt::Ref<T>& cache);
    StageManager* Stage();

    // The sums by type, kept while the protected store has not changed (they are asked on hot
    // paths: every stat recompute and skill cast).
    static constexpr int kBonusTypeCount = static_cast<int>(TitleBonusType::MpStealChancePer) + 1;
    mutable std::array<float, kBonusTypeCount> bonusCache{};
    mutable std::array<bool, kBonusTypeCount> bonusCached{};
    mutable std::uint64_t bonusCacheStamp = 0;

    rt::Ref<MessagePopupUI> messagePopup;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<CharController> charController;
    rt::Ref<EquipmentManager> equipmentManager;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<PetManager> petManager;
    rt::Ref<EnvironmentSet> environmentSet;
    rt::Ref<DungeonGenerationSystem> dungeon;
    rt::Ref<StageManager> stageManager;
};

}  // namespace game
