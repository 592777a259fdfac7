/*
 * Reads the tutorial's lesson files into definitions and tests a definition's skip rule against
 * the stored player values. The folder is read on the first call of either loader, and the one
 * list built then serves both for the rest of the program, so a lesson got by name is the same
 * object as the one in the full list. A file that fails keeps its place with a null definition,
 * which callers have to check for.
 */
#include "tutorial/tutorial_step_definition.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"

namespace game {

// Comparisons include the threshold, and the defaults for absent keys take part: with threshold 1,
// LevelAtLeast holds even when no "PlayerLevel" is stored, because 1 >= 1.
bool IsEarnedByExistingPlayer(const TutorialStepDefinition& def) {
    const int threshold = def.eligibilityThreshold;
    switch (def.skipIf) {
        case EligibilityRule::PlayTimeAtLeastSec: return rt::SecurePrefs::getInt("PlayTime", 0) >= threshold;
        case EligibilityRule::LevelAtLeast: return rt::SecurePrefs::getInt("PlayerLevel", 1) >= threshold;
        case EligibilityRule::FirstFlagAtLeast:
            return !def.eligibilityFlagKey.empty() && rt::SecurePrefs::getInt(def.eligibilityFlagKey, 0) >= threshold;
        case EligibilityRule::HasAnyEquipment:
            for (int slot = 0; slot < 8; ++slot)
                if (rt::SecurePrefs::getInt("Equiped0_" + std::to_string(slot), -1) >= 1) return true;
            return false;
        case EligibilityRule::HighLevelAtLeast: return rt::SecurePrefs::getInt("HighLevel", 0) >= threshold;
        case EligibilityRule::Never: break;
    }
    // Reached by Never and by numbers outside the enumeration, which ReadEnum lets through.
    return false;
}

namespace {

template <class T>
void Read(const rt::Json& j, const char* name, T& out) {
    auto it = j.find(name);
    // An absent or null member leaves the caller's default in place; a conversion that throws is
    // caught in ParseTutorialStep.
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

template <class E>
void ReadEnum(const rt::Json& j, const char* name, E& out) {
    // Starts from the current value, so an absent "uxMode" goes through as 4 and stays Toast.
    int v = static_cast<int>(out);
    Read(j, name, v);
    out = static_cast<E>(v);
}

}  // namespace

std::optional<TutorialStepDefinition> ParseTutorialStep(std::string_view json) {
    try {
        const rt::Json j = rt::json::parseStrictObject(json);
        TutorialStepDefinition def;
        ReadEnum(j, "id", def.id);
        ReadEnum(j, "triggerEvent", def.triggerEvent);
        ReadEnum(j, "uxMode", def.uxMode);
        Read(j, "bodyKey", def.bodyKey);
        Read(j, "titleKey", def.titleKey);
        Read(j, "bodyKeyPC", def.bodyKeyPC);
        Read(j, "bodyKeyMob", def.bodyKeyMob);
        Read(j, "targetCanvasPath", def.targetCanvasPath);
        Read(j, "autoCloseSeconds", def.autoCloseSeconds);
        Read(j, "slowMoTimeScale", def.slowMoTimeScale);
        Read(j, "slowMoDuration", def.slowMoDuration);
        ReadEnum(j, "skipIf", def.skipIf);
        Read(j, "eligibilityThreshold", def.eligibilityThreshold);
        Read(j, "eligibilityFlagKey", def.eligibilityFlagKey);
        return def;
    } catch (const std::exception&) {
        // One bad member discards the whole lesson, never returning a half-filled definition.
        return std::nullopt;
    }
}

namespace {

struct LoadedStep {
    std::string name;  // file name without ".json"
    // Null when the file could not be read or parsed.
    std::shared_ptr<const TutorialStepDefinition> def;
};

const std::vector<LoadedStep>& LoadedSteps() {
    static const std::vector<LoadedStep> steps = [] {
        std::vector<LoadedStep> out;
        for (const auto& path : rt::Assets::dataFiles(kTutorialStepFolder)) {
            std::optional<TutorialStepDefinition> def;
            try {
                // The parser catches its own failures; this try is for readText, and both cases
                // leave def empty for the one warning below.
                def = ParseTutorialStep(rt::Files::readText(path));
            } catch (const std::exception&) {
            }
            if (!def) rt::Log::warning("[Tutorial] the lesson " + path.filename().string() + " does not read; left out");
            out.push_back({path.stem().string(),
                           def ? std::make_shared<const TutorialStepDefinition>(std::move(*def)) : nullptr});
        }
        return out;
    }();
    return steps;
}

}  // namespace

const std::vector<std::shared_ptr<const TutorialStepDefinition>>& LoadTutorialSteps() {
    static const std::vector<std::shared_ptr<const TutorialStepDefinition>> defs = [] {
        std::vector<std::shared_ptr<const TutorialStepDefinition>> out;
        for (const LoadedStep& s : LoadedSteps()) out.push_back(s.def);
        return out;
    }();
    return defs;
}

std::shared_ptr<const TutorialStepDefinition> LoadTutorialStep(std::string_view name) {
    for (const LoadedStep& s : LoadedSteps())
        if (s.name == name) return s.def;
    // Null has two meanings for the caller: no file of that name, or a file that did not read.
    return nullptr;
}

}  // namespace game
