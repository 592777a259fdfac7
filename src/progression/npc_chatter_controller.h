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
// Still partial: of the speaker's own behaviour only the approach is built (the player coming
// within speakRadius says a first-meeting line once, then an ambient line on each later approach,
// as soon as the stagger and cooldowns let it while the player stays near; nothing is noticed
// while the game is paused);
// player states, shop and boss signals, reactions and scripted lines do not pick conditions yet.
#pragma once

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

namespace game {

class BossMonsterInfo;
class NpcChatterBubble;

class NpcChatterController : public rt::Component {
public:
    using Line = NpcChatterDefinition::Line;
    static constexpr const char* kDefaultPath = "NpcChatter/Merchant";
    // The head height a definition-less controller puts its bubble at.
    static constexpr float kDefaultHeadYOffset = 2.0f;
    // A demon boss waits at least this long between combat lines.
    static constexpr float kRealTowerMinCombatGap = 8.0f;

    // The same path again (resetForSpawn false) keeps a loaded definition; without one it only
    // forgets the definition. A new path, or resetForSpawn, stores the path, forgets the
    // definition, releases the bubble and clears the cooldowns and the per-fight latches.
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

    BossMonsterInfo* EnsureBossInfo();

    // The condition of the next first-meeting line (202 a secret room, 203 its big sale); -1 for
    // none.
    void SetCustomFirstMeet(int condition) { customFirstMeet = condition; }

    void awake() override;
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
    bool suppressAutomaticChatter = false;
    float authoredReservationUntil = 0.0f;
    std::optional<std::vector<std::string>> authoredLines;
    float realTowerNextCombatLineAt = 0.0f;
    bool realTowerPhaseSpoken = false;
    bool otherBossDefeatedFiredThisFight = false;
    bool pendingOtherBossEncounter = false;
    rt::Ref<BossMonsterInfo> bossInfoCached;
    bool bossInfoLookupAttempted = false;
    // How often the bubble, cooldowns and latches were cleared.
    int resetCount = 0;
    int customFirstMeet = -1;
    // The approach: whether the player stood within speakRadius last frame, whether the first
    // meeting was said, and how often the player came close.
    bool playerNear = false;
    bool approachPending = false;
    bool firstMeetDone = false;
    int approachCount = 0;

    static inline std::unordered_map<std::string, std::string> realTowerLastLines;
    static inline std::set<std::string, std::less<>> realTowerMet;
    // Tests fix the weighted draw (0..1) through rt::Random::ScopedSource; otherwise it comes
    // from the stream "NpcChatter", leaving the game's main sequence untouched.
    static constexpr const char* kRandomStream = "NpcChatter";

private:
    void ReleaseBubble();
    void UpdateApproach();

    static inline rt::Ref<rt::GameObject> s_player;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcChatterController", rt::StaticSpan::Scene, s_player);
    static inline const bool sessionResets_ = rt::StaticResets::keep(
        "NpcChatterController.RealTower", rt::StaticSpan::Program, realTowerLastLines, realTowerMet);
};

}  // namespace game
