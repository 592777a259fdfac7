// Display texts of the achievement titles for the title panel: localised names, category names
// and colours, star strings, bonus lines, progress and condition hints. Every text comes from the
// string table "Titles" (the MP steal label from "Informations") and keeps a built-in Korean
// text for when the table has none.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "progression/title/title_definition.h"
#include "progression/title_bonus_type.h"

namespace game {

class TitleManager;

class TitleText {
public:
    static constexpr std::string_view kTable = "Titles";
    // A locked title's hint shows once its value reaches this share of the next threshold.
    static constexpr double kHintRevealRatio = 0.5;
    static constexpr std::string_view kHiddenHint = "???";

    // The text of key in "Titles"; the fallback when the lookup throws, gives an empty text or
    // a text beginning with "No translation".
    static std::string Loc(std::string_view key, std::string_view fallback);
    // The localised name; the row's built-in Korean name; the id's name.
    static std::string Name(const TitleDefinition& def);
    static std::string CatName(TitleCategory category);
    static rt::Color CatColor(TitleCategory category);
    // "★"/"☆" for a single-tier row, else three characters, "★" for each star held.
    static std::string Stars(int stars, bool oneOnly);
    // The label of a bonus type ("" for None and unknown values).
    static std::string BonusLabel(TitleBonusType type);
    // "공격력 +6%" and its variants; "" for None.
    static std::string BonusText(TitleBonusType type, double value);
    // The main and sub bonus at the stars' multiplier (a locked title previews its first star).
    static std::string EffectSummary(const TitleDefinition& def, int stars);
    // "1,234 / 3,000" toward the next star, or "last / last" with every star held.
    static std::string ProgressText(TitleManager* manager, const TitleDefinition& def);
    // The row's description, else the condition's hint.
    static std::string Hint(const TitleDefinition& def);
    static bool IsHintRevealed(TitleManager* manager, const TitleDefinition* def);
    static std::string HintOrHidden(TitleManager* manager, const TitleDefinition& def);

    // Every key of "Titles" that the title texts and the title panel look up (not the names and
    // descriptions of the rows), for the string-table checks.
    static std::vector<std::string> ShownTextKeys();

    // The string-table lookup (table, key); tests replace it. An empty function restores the
    // game's lookup.
    using Lookup = std::function<std::string(std::string_view table, std::string_view key)>;
    static void SetLookup(Lookup lookup);

private:
    static std::string Raw(std::string_view table, std::string_view key);
};

}  // namespace game
