// The speech bubbles of one NPC or boss: the chatter definition loaded from its resource path
// ("NpcChatter/" + a name), the pooled bubble it holds, its cooldowns, and the rules of contextual
// boss dialogue (the demon bosses' definitions).
//
// TryFire(condition) is the one way a speaker talks: it decides whether the speaker may talk now
// (scripted lines, the contextual gate, the global cooldown and the floor's stagger for ordinary
// lines), picks one line of that condition by weight among those not cooling down (for this
// speaker and for its group), shows it in a pooled bubble for a time that grows with its length,
// and records the cooldowns. A refusal records nothing.
//
// A boss's controller sits on the boss object: the boss state sets its path when it is armed
// (SetDefaultResourcePath) and answers the bubble's height (GetChatterHeadYOffset).
//
// Every frame (update): the definition is loaded, the head marks ("Exclamation", "Question",
// "Speech") are hidden while the own bubble shows, scripted lines are stepped, a boss encounter
// that waits for the player is said once the player is in range, and on each approach (the
// player coming within speakRadius) the most urgent line is tried: a replacement first meeting,
// else the first of the 19 player and shop states that holds and has a speakable line, else the
// first meeting once, else an ambient line, and every wanderingApproachThreshold approaches
// without a trade a wandering line. Reactions that happened while the player was away are said
// when the player next comes near. While the game stands still (time scale 0: the start panel, an
// open panel) nobody walks up, and no approach is noticed.
//
// Signals (npc_chatter_controller_reactions.cpp): an enabled controller listens to the thirty
// chatter signals; town signals reach every controller, boss signals only the named boss's.
// Scripted lines (npc_chatter_controller_scripted.cpp): a given text said line by line, and a
// reservation that keeps the automatic chatter quiet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "progression/npc_chatter_definition.h"
#include "progression/npc_chatter_state.h"

namespace game {

class BossMonsterInfo;
class DarkShopUI;
class EquipmentManager;
class InventoryManager;
class NpcChatterBubble;
class PlayerInfo;
class QuestManager;
class ShopUI;
class StageManager;

class NpcChatterController : public rt::Component {
public:
    using Line = NpcChatterDefinition::Line;
    using Id = std::uint64_t;
    static constexpr const char* kDefaultPath = "NpcChatter/Merchant";
    // The head height a definition-less controller puts its bubble at.
    static constexpr float kDefaultHeadYOffset = 2.0f;
    // A demon boss waits at least this long between combat lines.
    static constexpr float kRealTowerMinCombatGap = 8.0f;
    // The speaking radius a controller without a definition reacts within.
    static constexpr float kFallbackSpeakRadius = 6.5f;
    static constexpr int LAGGING_LEVEL_BEHIND = NpcChatterState::kLaggingLevelBehind;
    static constexpr int GAP_LEVEL_SPREAD = NpcChatterState::kGapLevelSpread;
    static constexpr float ENCOUNTER_RANGE_MUL = 1.5f;
    static constexpr float ENCOUNTER_RANGE_FALLBACK = 8.0f;
    // The pause between two scripted lines, and the shortest a scripted line shows.
    static constexpr float AuthoredLineGap = 0.8f;
    static constexpr float kAuthoredMinLineSec = 3.0f;
    static constexpr const char* s_markChildNames[] = {"Exclamation", "Question", "Speech"};
    static const std::vector<NpcChatterCondition>& s_stateOrder();

    // The same path again (resetForSpawn false) keeps a loaded definition; without one it only
    // forgets the definition. A new path, or resetForSpawn, stores the path, forgets the
    // definition, releases the bubble and clears the cooldowns, the per-fight latches, the
    // pending boss encounters and the replacement first meeting.
    void SetDefaultResourcePath(std::string_view path, bool resetForSpawn);

    // The bubble's height above the object: 2 without a definition; with one, the definition's
    // head offset as a boss on the same object answers it (GetChatterHeadYOffset), else the
    // offset itself.
    float HeadYOffset() const;
    float ResolveHeadYOffset() const { return HeadYOffset(); }

    // Loads the definition of defaultResourcePath unless one is loaded, the path is empty or it
    // was the last one tried (a missing file is tried once per path).
    void EnsureDefinition();
    // The text a line shows: its Korean text without a key, else the table "NpcChatterTable"'s
    // text in the selected language, falling back to the Korean text when the table has none.
    static std::string ResolveText(const Line* line);
    // The display time of a text of `units` UTF-16 units under a definition.
    static float DisplaySeconds(const NpcChatterDefinition& def, std::size_t units);

    // Speaks one line of `condition` now, or answers false.
    bool TryFire(NpcChatterCondition condition);
    // Makes sure the controller holds a bubble of its own.
    bool AcquireBubbleForShow();
    // The bubble while this controller is its current owner; forgets a bubble taken away.
    NpcChatterBubble* OwnBubble();

    // Contextual boss dialogue.
    bool CanSpeakRealTowerContext(NpcChatterCondition condition, float now);
    void ExcludeLastRealTowerLine(NpcChatterCondition condition, std::vector<const Line*>& pool, float& totalWeight) const;
    void RememberRealTowerLine(NpcChatterCondition condition, const Line& line, float now, float duration);
    std::string RealTowerLineMemoryKey(NpcChatterCondition condition) const;
    static void ResetRealTowerSession();
    void ResetRealTowerDialogueForSpawn();

    BossMonsterInfo* EnsureBossInfo();

    // ---- approach and states
    // The next approach says `condition` instead of the first meeting (falling back to it when
    // the condition has no line); the controller forgets that the player was near.
    void SetCustomFirstMeet(NpcChatterCondition condition);
    void SetCustomFirstMeet(int condition) { SetCustomFirstMeet(static_cast<NpcChatterCondition>(condition)); }
    // The player stands within `radius` of the speaker (x-y plane, the boundary included).
    bool IsPlayerWithin(float radius);
    bool IsPlayerWithinEncounterRange();
    // Says the first state line that holds and can be said.
    bool TryFireBestState();
    // Whether one of the 19 states holds now; false for any other condition.
    bool EvaluateState(NpcChatterCondition condition);
    // Finds every missing manager reference (GameManager's six, the player's PlayerInfo).
    void EnsureRefs();
    // Grows whenever a controller is enabled, disabled or destroyed.
    static int ActiveSetVersion() { return s_activeSetVersion; }

    // ---- reactions to the chatter signals (one per signal)
    void HandleRevived();
    void HandleFloorEntered();
    void HandleStrongKill();
    void HandleUpgrade(int rarity);
    void HandlePanelOpened();
    void HandleSold(int totalCount, int maxRarity);
    void HandleBought(int maxRarity, bool anyHp, bool anyMp);
    void HandleDarkShopBought(int maxEquipRarity, bool anyHp, bool anyMp, bool anyConsumableRare);
    void HandleBossEncountered(int towerIndex);
    void HandleTowerLordEncountered(int towerIdx, bool isRepeat, int difficulty, Id sender);
    void HandleTowerLordCombatTick(int towerIdx, int difficulty, Id sender);
    void HandleTowerLordPlayerHpLow(int towerIdx, Id sender);
    void HandleTowerLordDefeated(int towerIdx, int difficulty, Id sender);
    void HandleTowerLordAuraUp(int towerIdx, int difficulty, Id sender);
    void HandleOtherBossEncountered(int bossNameNum, bool isRepeat, int difficulty, Id sender);
    void HandleOtherBossCombatTick(int bossNameNum, int difficulty, Id sender);
    void HandleOtherBossPlayerHpLow(int bossNameNum, Id sender);
    void HandleOtherBossDefeated(int bossNameNum, int difficulty, Id sender);
    void HandleOtherBossAuraUp(int bossNameNum, int difficulty, Id sender);
    void HandleOtherBossPhaseChanged(int bossNameNum, int phaseIdx, Id sender);
    // The other-world boss signals that only say their own condition.
    void HandleOtherBossLine(int bossNameNum, Id sender, NpcChatterCondition condition);
    bool IsThisLordOfTower(int towerIdx, Id sender);
    bool IsThisOtherBoss(int bossNameNum, Id sender);
    void FireTowerLordEncounter(bool isRepeat, int difficulty);
    void FireOtherBossEncounter(bool isRepeat);
    // A demon boss's pattern asks for its second-phase or skill line. The speaker counts as a
    // demon boss by its contextual definition (only the demon bosses' definitions are
    // contextual); its boss must have been met (isOtherBoss) and be alive.
    bool TryRealTowerBossChatter(NpcChatterCondition condition);

    // ---- scripted lines
    // Says `text` line by line (split at line feeds, empty lines dropped) in about `duration`
    // seconds in all, each line at least 3 s, 0.8 s apart; replaces a sequence in progress.
    void SpeakAuthoredLine(std::string_view text, float duration);
    // Keeps the automatic chatter quiet for at least `seconds` from now (never shortened);
    // `dismissAmbient` also takes down the own line on screen unless scripted lines run.
    void ReserveAuthoredDialogue(float seconds, bool dismissAmbient);
    bool SuppressAutomaticChatter() const;
    void SetSuppressAutomaticChatter(bool on) { suppressAutomaticChatter = on; }
    bool AuthoredLinesInProgress() const { return authoredLines.has_value(); }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    std::string defaultResourcePath = kDefaultPath;
    std::shared_ptr<const NpcChatterDefinition> definition;
    std::optional<std::string> lastAttemptedDefinitionPath;
    // The loaded definition's head offset; none while no definition is loaded.
    std::optional<float> definitionHeadYOffset;
    rt::Ref<NpcChatterBubble> bubble;
    float globalCooldownUntil = 0.0f;
    std::unordered_map<const Line*, float> perLineCooldownUntil;
    std::vector<const Line*> tryFireScratchPool;
    float realTowerNextCombatLineAt = 0.0f;
    bool realTowerPhaseSpoken = false;
    rt::Ref<BossMonsterInfo> bossInfoCached;
    bool bossInfoLookupAttempted = false;
    // How often the bubble, cooldowns and latches were cleared.
    int resetCount = 0;

    // Managers the state tests read.
    rt::Ref<PlayerInfo> pInfoCached;
    rt::Ref<rt::GameObject> gameManagerCached;
    rt::Ref<InventoryManager> invCached;
    rt::Ref<ShopUI> shopUiCached;
    rt::Ref<DarkShopUI> darkShopUiCached;
    rt::Ref<EquipmentManager> eqMgrCached;
    rt::Ref<StageManager> stageMgrCached;
    rt::Ref<QuestManager> questMgrCached;

    // The approach.
    std::optional<NpcChatterCondition> customFirstMeetOverride;
    bool playerWasNear = false;
    int approachesWithoutInteract = 0;
    bool firstMeetFired = false;
    // Reactions waiting for the player to come near.
    bool pendingFloorEntry = false;
    bool pendingRevived = false;
    bool pendingStrongKill = false;
    std::optional<NpcChatterCondition> pendingUpgradeCondition;
    bool goddessTokenFiredThisStage = false;

    // Head marks, found once.
    bool marksLookedUp = false;
    std::vector<rt::Ref<rt::GameObject>> cachedMarks;
    std::vector<bool> markWasActiveBeforeHide;
    bool marksHiddenByBubble = false;

    // Boss fights.
    bool pendingTowerLordEncounter = false;
    bool pendingTowerLordIsRepeat = false;
    int pendingTowerLordDifficulty = 0;
    bool pendingOtherBossEncounter = false;
    bool pendingOtherBossIsRepeat = false;
    bool playerHpLowLatchedThisFight = false;
    bool defeatedFiredThisFight = false;
    bool otherBossPlayerHpLowLatchedThisFight = false;
    bool otherBossDefeatedFiredThisFight = false;

    // Scripted lines; times on the game clock.
    std::optional<std::vector<std::string>> authoredLines;
    int authoredLineIndex = 0;
    float authoredDuration = 0.0f;
    float authoredLineUntil = 0.0f;
    float authoredNextAt = 0.0f;
    float authoredReservationUntil = 0.0f;
    bool suppressAutomaticChatter = false;

    static inline std::unordered_map<std::string, std::string> realTowerLastLines;
    static inline std::set<std::string, std::less<>> realTowerMet;
    // Tests fix the weighted draw (0..1) through rt::Random::ScopedSource; otherwise it comes
    // from the stream "NpcChatter", leaving the game's main sequence untouched.
    static constexpr const char* kRandomStream = "NpcChatter";

private:
    void ReleaseBubble();
    void UpdateMarks();
    void RestoreMarks();
    void StepAuthoredLines(bool& frameEnds);
    void ShowNextAuthoredLine();
    void ClearPendingReactions();
    void Listen(bool on);
    float SpeakRadius() const { return definition ? definition->speakRadius : kFallbackSpeakRadius; }
    rt::GameObject* Player();

    static inline int s_activeSetVersion = 0;
    static inline rt::Ref<rt::GameObject> s_player;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcChatterController", rt::StaticSpan::Scene, s_player);
    static inline const bool versionResets_ =
        rt::StaticResets::keep("NpcChatterController.ActiveSet", rt::StaticSpan::Program, s_activeSetVersion);
    static inline const bool sessionResets_ = rt::StaticResets::keep(
        "NpcChatterController.RealTower", rt::StaticSpan::Program, realTowerLastLines, realTowerMet);
};

}  // namespace game
