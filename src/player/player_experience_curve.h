// Experience needed per level (1 to 600) in three curve versions: 0 (legacy), 1 and 2 (current).
// Stored experience carries the version it was earned under and is converted to the current
// curve in proportion to the level's requirement.
#pragma once

#include <string>

#include "common/invalid_operation_error.h"
#include "platform/data/big_int.h"

namespace game {

// An operation of the experience curve was asked something it cannot answer (an unknown curve
// version, a negative amount). An invalid-operation error, so the save code's handlers see it.
class ExperienceCurveError : public InvalidOperationError {
public:
    using InvalidOperationError::InvalidOperationError;
};

class PlayerExperienceCurve {
public:
    static constexpr int CurrentVersion = 2;
    static constexpr int MaxLevel = 600;
    // Versions 1 and 2 differ from the legacy curve only above this level (and below 600).
    static constexpr int UnchangedThroughLevel = 200;
    static constexpr const char* VersionKey = "PlayerExperienceCurveVersion";

    static constexpr const char* UnsupportedVersionMessage = "Unsupported player experience curve.";
    static constexpr const char* NegativeExperienceMessage = "Negative player experience.";

    // Requirement of `level` (clamped into 1..600) in `version`; throws ExperienceCurveError for a
    // version outside 0..2.
    static const rt::BigInt& Required(int level, int version);
    // `experience` earned under `fromVersion`, expressed in the current version.
    static rt::BigInt ConvertExperience(int level, const rt::BigInt& experience, int fromVersion);
    // True when `incoming` is lower than `baseline` (compared as stored when the versions agree,
    // otherwise after both are converted to the current version).
    static bool HasExperienceRegression(int level, const rt::BigInt& incoming, int incomingVersion,
                                        const rt::BigInt& baseline, int baselineVersion);

    static bool IsSupportedVersion(int version) { return version >= 0 && version <= CurrentVersion; }

private:
    struct Tables;
    static const Tables& tables();
    static rt::BigInt LegacyRequired(int level);
};

}  // namespace game
