// Texts held in code, in the nine languages, picked by the current language without the string
// tables: the cloud start-up, account and save-recovery messages and a few others.
//
// Still partial: only the entries used so far are in the table ("recovery_blocked"), with their
// Korean and English texts; the other seven languages read the English text. The remaining
// entries, Format and Relocalize are not built yet.
#pragma once

#include <string>
#include <string_view>

namespace game {

class RuntimeUiText {
public:
    // The index of the current language: 0 ko, 1 en, 2 ja, 3 zh-Hans, 4 zh-Hant, 5 vi, 6 ru,
    // 7 fr, 8 es; English (1) when no language is selected or the language is not among them.
    static int LocaleIndex();
    // The key's text in the current language; the key itself when the table lacks it.
    static std::string Get(std::string_view key);
};

}  // namespace game
