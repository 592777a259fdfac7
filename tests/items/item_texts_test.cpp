// The string tables behind the names and descriptions of materials, usable items and artifact
// materials ("ItemUsingItem", "Artifacts", "MagicPassiveTitle"): every key the Korean table has
// is written in every locale, every translation keeps the placeholders its Korean text holds
// (also where a placeholder is glued to a word, which a word-boundary scan would not see), the
// templates hold the placeholders the item texts replace, and the mythic evil-stone name reads
// cleanly with and without its numeral.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "support/case_name.h"

namespace game {
namespace {

// The placeholder names, longest first so that one never counts as a part of another
// ("{TARGET}" before "TARGET0" before "TARGET", "NUMBER" before "NUM").
constexpr std::string_view kPlaceholders[] = {"{TARGET}", "{ARTIFACT}", "TARGET0", "TARGET1", "TARGET",
                                              "NUMBER",   "NUM",        "OPTION",  "RARITY",  "ITEMTYPE"};

// How often each placeholder occurs in `text`, wherever it stands.
std::map<std::string, int> PlaceholderCounts(std::string text) {
    std::map<std::string, int> counts;
    for (std::string_view name : kPlaceholders) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
            ++counts[std::string(name)];
            text.replace(at, name.size(), "\x01");  // a mark no placeholder contains
        }
    }
    return counts;
}

std::string Described(const std::map<std::string, int>& counts) {
    std::string out;
    for (const auto& [name, n] : counts) out += (out.empty() ? "" : ", ") + name + " x" + std::to_string(n);
    return "[" + out + "]";
}

std::string ReplacedAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

rt::Json LoadTable(const std::string& table) {
    return rt::json::parseStrictObject(rt::Files::readText(rt::Assets::textFolder() / (table + ".json")));
}

// The text of `key` in `locale`, or "" when the table has none.
std::string TextOf(const rt::Json& root, const std::string& key, const std::string& locale) {
    const auto entry = root.find(key);
    if (entry == root.end() || !entry->is_object()) return {};
    const auto text = entry->find(locale);
    return text != entry->end() && text->is_string() ? text->get<std::string>() : std::string();
}

struct ItemTextsTableCase {
    const char* name;
};
void PrintTo(const ItemTextsTableCase& c, std::ostream* os) { *os << c.name; }

class ItemTextTables : public ::testing::TestWithParam<ItemTextsTableCase> {};

TEST_P(ItemTextTables, EveryLocaleHasEveryKoreanKeyWithItsPlaceholdersAndLineBreaks) {
    const std::string table = GetParam().name;
    rt::Json root;
    ASSERT_NO_THROW(root = LoadTable(table)) << table << ".json does not parse";
    ASSERT_FALSE(root.empty()) << table << ".json holds no text";
    for (auto entry = root.begin(); entry != root.end(); ++entry) {
        const std::string& key = entry.key();
        const std::string korean = TextOf(root, key, "ko");
        ASSERT_FALSE(korean.empty()) << table << "/" << key << " has no Korean text";
        const auto want = PlaceholderCounts(korean);
        const auto breaks = std::count(korean.begin(), korean.end(), '\n');
        for (const rt::Locale& locale : rt::Localization::locales()) {
            const std::string text = TextOf(root, key, locale.code);
            EXPECT_FALSE(text.empty()) << table << "/" << key << " has no text in " << locale.code;
            if (text.empty()) continue;
            EXPECT_EQ(Described(PlaceholderCounts(text)), Described(want))
                << table << "/" << key << " in " << locale.code << ": " << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), breaks)
                << table << "/" << key << " in " << locale.code << " breaks its lines unlike the Korean text";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ItemTextTables,
                         ::testing::Values(ItemTextsTableCase{"ItemUsingItem"}, ItemTextsTableCase{"Artifacts"},
                                           ItemTextsTableCase{"MagicPassiveTitle"}),
                         test_support::CaseName{});

TEST(ItemTextPlaceholderCount, SeesGluedPlaceholdersAndTellsOverlappingNamesApart) {
    const auto counts = PlaceholderCounts("TARGET0 (MythicNUM) {TARGET} TARGET NUMBER");
    EXPECT_EQ(Described(counts), "[NUM x1, NUMBER x1, TARGET x1, TARGET0 x1, {TARGET} x1]");
    EXPECT_EQ(Described(PlaceholderCounts("Evil Stone (Mythic)")), "[]");
}

// A template and the placeholders its lookup replaces; a plain name (no placeholders listed)
// must hold none, or the player would see the placeholder itself.
struct TemplateCase {
    const char* name;
    const char* table;
    const char* key;
    std::vector<std::string> placeholders;
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.table << "/" << c.key; }

class ItemTextTemplates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(ItemTextTemplates, HoldExactlyThePlaceholdersTheirLookupReplaces) {
    const TemplateCase& c = GetParam();
    const rt::Json root = LoadTable(c.table);
    std::map<std::string, int> want;
    for (const std::string& p : c.placeholders) want[p] = 1;
    for (const rt::Locale& locale : rt::Localization::locales()) {
        const std::string text = TextOf(root, c.key, locale.code);
        ASSERT_FALSE(text.empty()) << c.table << "/" << c.key << " has no text in " << locale.code;
        EXPECT_EQ(Described(PlaceholderCounts(text)), Described(want)) << locale.code << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemTextTemplates,
    ::testing::Values(
        TemplateCase{"EvilStoneName", "ItemUsingItem", "EvilStone", {"TARGET0"}},
        TemplateCase{"EvilStoneHeroName", "ItemUsingItem", "EvilStoneHero", {"TARGET0"}},
        TemplateCase{"EvilStoneMythicName", "ItemUsingItem", "EvilStoneMythic", {"TARGET0", "NUM"}},
        TemplateCase{"EvilStoneDescription", "ItemUsingItem", "EvilStoneContents", {"TARGET0"}},
        TemplateCase{"SlimeJellyName", "ItemUsingItem", "SlimeJelly4", {"TARGET"}},
        TemplateCase{"SlimeJellyDescription", "ItemUsingItem", "SlimeJelly2Contents", {}},
        TemplateCase{"GoddessTokenName", "ItemUsingItem", "OtherWorldItem", {}},
        TemplateCase{"GoddessTokenDescription", "ItemUsingItem", "OtherWorldItemContents", {"{TARGET}"}},
        TemplateCase{"TicketName", "ItemUsingItem", "OtherWorldItem30", {}},
        TemplateCase{"TicketDescription", "ItemUsingItem", "OtherWorldItemContentsBase", {"{TARGET}"}},
        TemplateCase{"HpPotionName", "ItemUsingItem", "HpPotion", {"TARGET0"}},
        TemplateCase{"MpPotionDescription", "ItemUsingItem", "MpPotionContents", {"TARGET0"}},
        TemplateCase{"ElixirDescription", "ItemUsingItem", "ElixirContents", {"TARGET0"}},
        TemplateCase{"SizeWord", "ItemUsingItem", "ExtraLegend", {}},
        TemplateCase{"JewelName", "ItemUsingItem", "JewelOfFate", {}},
        TemplateCase{"ArtifactMaterialDescription", "ItemUsingItem", "ArtifactMaterialContents",
                     {"{TARGET}", "{ARTIFACT}"}},
        TemplateCase{"ArtifactMaterialName", "Artifacts", "SlimeArtifact17Name", {}},
        TemplateCase{"ArtifactWord", "Artifacts", "Artifact", {}},
        TemplateCase{"OptionNameOfTheManaCost", "MagicPassiveTitle", "DecreaseSkillMp", {}}),
    test_support::CaseName{});

// The five mythic bands share one name template: the first replaces "NUM" by nothing, the
// others by a numeral, which stands inside the bracket right after the word (as the difficulty
// names append theirs). Neither may leave a doubled blank, a blank inside a bracket or one at
// either end of the name.
TEST(ItemTextMythicEvilStone, NameReadsCleanlyWithAndWithoutItsNumeral) {
    const rt::Json root = LoadTable("ItemUsingItem");
    for (const rt::Locale& locale : rt::Localization::locales()) {
        const std::string text = ReplacedAll(TextOf(root, "EvilStoneMythic", locale.code), "TARGET0", "N");
        ASSERT_NE(text.find("NUM"), std::string::npos) << locale.code;
        for (std::string_view numeral : {"", "II", "V"}) {
            const std::string name = ReplacedAll(text, "NUM", numeral);
            const std::string shown = name + (numeral.empty() ? " (first band)" : "");
            EXPECT_EQ(name.find("  "), std::string::npos) << locale.code << ": \"" << shown << "\"";
            EXPECT_EQ(name.find(" )"), std::string::npos) << locale.code << ": \"" << shown << "\"";
            EXPECT_EQ(name.find("( "), std::string::npos) << locale.code << ": \"" << shown << "\"";
            EXPECT_NE(name.front(), ' ') << locale.code << ": \"" << shown << "\"";
            EXPECT_NE(name.back(), ' ') << locale.code << ": \"" << shown << "\"";
            if (!numeral.empty()) {
                EXPECT_NE(name.find(std::string(numeral) + ")"), std::string::npos)
                    << locale.code << ": the numeral inside the bracket in \"" << shown << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace game
