// One row of the title table: what the title measures, its star thresholds and its bonuses.
#pragma once

#include <string>
#include <vector>

#include "progression/title/title_types.h"

namespace game {

struct TitleDefinition {
    TitleId id = TitleId::None;
    TitleCategory category = TitleCategory::Journey;
    std::string nameKey;  // "Title_Name_" + key stem, in the string table "Titles"
    std::string descKey;  // "Title_Desc_" + key stem
    bool stageOneOnly = false;  // single-tier: at most one star, the bonus always counts in full
    TitleCondition condition = TitleCondition::None;
    std::vector<std::int64_t> thresholds;  // the value needed for star 1, 2, 3 (one for single-tier)
    // DemonBossDefeated: 0 or more = demon-realm tower, -100 the reaper, -200 the dark lord,
    // -300 the dark dragon; 0 and unused elsewhere.
    std::int32_t extraIndex = 0;
    TitleBonusType mainBonus = TitleBonusType::None;
    float mainValue = 0.0f;
    TitleBonusType subBonus = TitleBonusType::None;
    float subValue = 0.0f;
    TitleBonusType signatureBonus = TitleBonusType::None;  // only at three stars, never scaled
    float signatureValue = 0.0f;
    // The built-in name shown when the string table has no text.
    std::string fallbackName;
};

}  // namespace game
