// The demon gate opened at the goddess, and the one demon encounter of the game.
//
// A component on "GameManager" (the goddess panel adds it when missing). Once the player has
// reached a mythic difficulty (the larger of the tower's difficulty and "HighLevel" / 68, above
// 5), the goddess panel's main popup gets a second page with one destination per demon boss:
// boss b from difficulty b + 6 up to 8. Choosing one and confirming asks for a gate
// (RequestPortal): the panel closes, the player stops, the goddess speaks and the gate opens
// beside her in 3.8 s of game time (input blocked from the opening's start until 0.2 s of real
// time after it). The opened gate stays beside the goddess; walking into it offers the portal
// button (DemonGatePortal), which opens the goddess panel's demon detail, whose confirm enters
// the realm (Enter): other world 9 at the gate's difficulty, built as the demon realm while
// EncounterBoss holds the boss. The realm's exit portal (or ReturnToTower) goes back to the tower
// position the player left; that stage change prepares the return reactions and ends the
// encounter (ClearEncounter). Back in a tower the gate is gone.
//
// Gate placement (CalculatePortalPosition): beside the goddess's feet, 1.8 to the side of the
// room's centre (the entrance side when she stands within 0.1 of it), 1.2 above her feet in the
// room's lower half and 2.6 below them in the upper half (the top entrance decides at the
// centre), kept 1.4 inside the side walls, 0.5 above the floor and 3.1 below the top.
#pragma once

#include <array>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/core/time.h"

namespace rt {
class Button;
class GameObject;
class Text;
}  // namespace rt

namespace game {

class GoddessUI;
class StageManager;

class DemonGateManager : public rt::Component {
public:
    static constexpr int MythicI = 6;
    static constexpr int MythicIII = 8;
    static constexpr int kBossCount = 3;
    static constexpr const char* RecoveryKey = "DemonGateRecoveryUntilUtc_v1";
    static constexpr const char* kGateTemplate = "Prefabs/System/DemonGate";
    static constexpr float kOpeningSeconds = 3.8f;
    static constexpr double kInputReleaseSeconds = 0.2;
    static constexpr double kUpkeepStep = 0.25;
    static constexpr float kInvocationSeconds = 4.5f;
    static constexpr float kMaintainSeconds = 10.0f;
    static constexpr const char* kOpeningRoutine = "OpeningRoutine";

    // True while the gate's opening runs (blocksInput) and until the real-time moment
    // inputReleaseAt has passed. While it holds, movement gives no direction and the HUD takes
    // no keys or pad buttons.
    static bool BlocksInput() { return blocksInput || rt::Time::realtimeAsDouble() < inputReleaseAt; }

    static inline bool blocksInput = false;
    // Seconds of real time (Time::realtimeSinceStartup) until which input stays blocked after
    // the opening.
    static inline double inputReleaseAt = -1.0;
    // The demon boss number (0..2) while a demon-realm encounter runs, -1 otherwise.
    static inline int EncounterBoss = -1;
    static inline DemonGateManager* Instance = nullptr;

    // The text `key` of the string table "GoddessUI", which holds the gate's and the realm's texts.
    static std::string L(std::string_view key);
    static constexpr const char* kTable = "GoddessUI";

    // --- Rules without a scene ---
    // max(towerDifficulty, highLevel / (towerDifficultMax + 5)) limited to 0..8.
    static int HighestAvailableDifficulty(int towerDifficulty, int highLevel);
    // A boss with a demon weapon (0..2) at a difficulty from boss + 6 to 8.
    static bool IsSupportedDifficulty(int boss, int difficulty);
    static int MinimumDifficulty(int boss) { return boss + MythicI; }
    // "Mythic" + " I" / " II" / " III" of the "Stage" table.
    static std::string DifficultyLabel(int difficulty);
    // Room: x, y = its lower-left corner, width, height. Entrance: 0 left, 1 right, 2 top, 3 bottom.
    static rt::Vec2 CalculatePortalPosition(rt::Vec2 feet, rt::Rect room, int entranceDirection);
    // Sets EncounterBoss to `boss`; a boss without a demon weapon raises std::out_of_range.
    static void PrepareEncounter(int boss);
    static void ClearEncounter() { EncounterBoss = -1; }

    // --- Access ---
    int HighestAvailableDifficulty() const;
    bool MythPageUnlocked() const { return HighestAvailableDifficulty() > 5; }
    bool CanSummon() const;
    bool CanAccessBoss(int boss) const;
    bool CanAccessDifficulty(int boss, int difficulty) const;

    // --- The goddess popup's demon page ---
    void RefreshGoddessButton();
    void ChangePage(int delta);
    void UpdateButton();

    // --- The gate ---
    // Refused silently (false) unless the rules of the header comment allow it.
    bool RequestPortal(int boss, int difficulty);
    rt::Vec2 FindPortalPosition(const rt::GameObject& npc) const;
    bool ShowEntrance();
    bool Enter(int boss, int difficulty);
    bool ReturnToTower();
    rt::GameObject* Gate() const { return gate.get(); }
    bool Opening() const { return opening; }
    bool InOtherWorld() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

    rt::Ref<StageManager> stage;
    rt::Ref<GoddessUI> goddess;
    rt::Ref<rt::GameObject> gate;
    int PortalBoss = 0;
    int PortalDifficulty = MythicI;
    std::array<rt::Ref<rt::GameObject>, kBossCount> destinationButtons{};
    rt::Ref<rt::Button> summonButton;
    rt::Ref<rt::Text> summonText;
    bool opening = false;
    bool maintainGate = false;
    double scanAt = 0.0;
    bool wasInRealm = false;
    bool secondPage = false;
    std::vector<std::pair<rt::Ref<rt::GameObject>, bool>> originalMenuVisibility;
    rt::Ref<rt::GameObject> pagePrevious;
    rt::Ref<rt::GameObject> pageNext;
    rt::Ref<rt::GameObject> pageLore;

private:
    rt::Routine OpeningRoutine();
    void EndOpening();
    void Say(std::string_view key, float duration);
    void SetGoddessQuiet();
    rt::GameObject* ActiveGoddess() const;
    rt::GameObject* PopupContents() const;
    void DestroyGate();

    static inline const bool staticResets_ = rt::StaticResets::keep("DemonGateManager", rt::StaticSpan::Scene,
                                                                    blocksInput, inputReleaseAt, EncounterBoss, Instance);
};

}  // namespace game
