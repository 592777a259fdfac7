/*
 * Turns a key into display text through a table lookup and a language index, falling back to
 * English both for an unlisted language and for a missing translation.
 */
#include "hud/runtime_ui_text.h"

#include <array>
#include <cctype>
#include <map>

#include "platform/text/localization.h"

namespace game {

namespace {

using Texts = std::array<const char*, 9>;

// Built on the first call and kept; std::less<> lets find take a string_view without making a
// std::string.
const std::map<std::string, Texts, std::less<>>& Table() {
    static const std::map<std::string, Texts, std::less<>> table = {
        {"recovery_blocked",
         {"저장 데이터 확인이 필요합니다.\n인터넷 연결 후 재접속하거나 고객지원에 문의해 주세요.",
          "Your save data needs to be checked.\nConnect to the internet and restart, or contact support.",
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    return table;
}

}  // namespace

int RuntimeUiText::LocaleIndex() {
    const rt::Locale* locale = rt::Localization::selectedLocale();
    if (!locale) return 1;
    std::string code;
    // The cast to unsigned char matters because std::tolower is undefined for negative char values
    // other than EOF.
    for (char c : locale->code) code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (code == "ko") return 0;
    if (code == "ja") return 2;
    if (code == "zh" || code == "zh-cn" || code == "zh-hans") return 3;
    if (code == "zh-tw" || code == "zh-hk" || code == "zh-hant") return 4;
    if (code == "vi") return 5;
    if (code == "ru") return 6;
    if (code == "fr") return 7;
    if (code == "es") return 8;
    return 1;
}

std::string RuntimeUiText::Get(std::string_view key) {
    const auto& table = Table();
    auto it = table.find(key);
    if (it == table.end()) return std::string(key);
    const int index = LocaleIndex();
    const char* text = it->second[static_cast<std::size_t>(index)];
    // For "recovery_blocked" in Russian, index 6 holds null, so entry 1 is returned; every row
    // therefore needs a non-null English text.
    return text ? text : it->second[1];
}

std::string RuntimeUiText::FormatWith(std::string_view key, const std::vector<Argument>& /*args*/) {
    return Get(key);
}

std::string RuntimeUiText::Relocalize(std::string_view value) { return std::string(value); }

}  // namespace game
