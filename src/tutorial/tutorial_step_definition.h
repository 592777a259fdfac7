// What one lesson is: its trigger, texts, presentation, timings and the rule by which an existing
// player has already earned it; and the two small enumerations the first-run scenario uses.
//
// A definition is data: one a lesson, absent fields taking the defaults below.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_saved_state.h"

namespace game {

// When a lesson counts as already earned by an existing player (asked once, on the tutorial's
// first boot). Any value outside 1-5 reads as Never.
enum class EligibilityRule : int {
    Never = 0,
    PlayTimeAtLeastSec = 1,  // stored "PlayTime" (default 0 s) >= threshold
    LevelAtLeast = 2,        // stored "PlayerLevel" (default 1) >= threshold
    FirstFlagAtLeast = 3,    // the int under eligibilityFlagKey (default 0) >= threshold; an empty key never counts
    HasAnyEquipment = 4,     // any of "Equiped0_0".."Equiped0_7" (default -1) >= 1; no threshold
    HighLevelAtLeast = 5,    // stored "HighLevel" (default 0) >= threshold
};

// How a lesson is presented. Every lesson shows as the same lesson modal; only SlowMotion changes
// anything: the modal eases the time scale back when it closes.
enum class TutorialUXMode : int {
    FullModal = 0,
    SlowMotion = 1,
    Spotlight = 2,
    Pulse = 3,
    Toast = 4,
    Arrow = 5,
    FirstTimeModal = 6,
};

// The wording and the key or button names of the first-run hints.
enum class TutorialInputMode : int {
    PcKeyboard = 0,
    Gamepad = 1,
    MobileTouch = 2,
};

struct TutorialStepDefinition {
    TutorialStepId id = static_cast<TutorialStepId>(0);
    TutorialEvent triggerEvent = TutorialEvent::None;
    TutorialUXMode uxMode = TutorialUXMode::Toast;
    std::string bodyKey;     // used when the input-specific key is empty
    std::string titleKey;
    std::string bodyKeyPC;   // while a keyboard is active
    std::string bodyKeyMob;  // otherwise
    // Scene path of an interface element that pulses while the lesson is open; empty for none.
    std::string targetCanvasPath;
    float autoCloseSeconds = 0.0f;  // above 0: closes itself after this many real seconds
    float slowMoTimeScale = 0.3f;   // SlowMotion only: the scale the ease-back starts at
    float slowMoDuration = 1.0f;    // SlowMotion only: real seconds of the ease-back
    EligibilityRule skipIf = EligibilityRule::Never;
    int eligibilityThreshold = 0;
    std::string eligibilityFlagKey;
};

// Whether an existing player has earned the lesson by its skipIf rule, read from the protected
// store. Nothing in the game writes the "Equiped0_" keys that HasAnyEquipment reads, so that rule
// holds only for a store that carries them from elsewhere.
bool IsEarnedByExistingPlayer(const TutorialStepDefinition& def);

// The lesson assets ship as data files of the asset folder "Tutorial/Steps", one a lesson, each
// an object whose members are the field names above (enumerations as their numbers); absent
// members keep the defaults.
inline constexpr const char* kTutorialStepFolder = "Tutorial/Steps";
// One asset's text; none when it does not read as an object of those fields.
std::optional<TutorialStepDefinition> ParseTutorialStep(std::string_view json);
// Every asset of the folder in file-name order (read once; unreadable files are left out with a
// warning, as empty entries).
const std::vector<std::shared_ptr<const TutorialStepDefinition>>& LoadTutorialSteps();
// The asset of that name ("D14_SkillPoint"), or none.
std::shared_ptr<const TutorialStepDefinition> LoadTutorialStep(std::string_view name);

}  // namespace game
