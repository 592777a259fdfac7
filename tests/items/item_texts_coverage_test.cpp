// The shipped string tables against the item text operations: every defined id, as it is and as
// equipment with and without a main option, every option kind and every grade, in each of the
// nine languages. Each (table, key) an operation looks up must have its text in every language
// with the placeholders of its Korean text, the templates must hold the placeholders their
// operation replaces, and no result may keep a placeholder, show the missing-entry notice or,
// for a defined id, read "???" where the id has a name.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"  // std::regex under GCC 12's optimiser
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "items/item_info.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "support/case_name.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;
using TextKey = std::pair<std::string, std::string>;

// What one language's run of every operation gave.
struct LanguageRun {
    std::set<TextKey> keys;
    std::vector<std::pair<std::string, std::string>> results;  // (what, text)
    std::vector<std::string> unknownNames;                      // defined ids named "???"
};

// Ids that the rules name "???" (no text of their own).
bool NamedUnknown(int id) { return id == 0 || id == 13054 || id == 13055 || id == 30000; }

std::vector<Op> EveryOptionKind() {
    std::vector<Op> kinds;
    for (int v = 0; v <= static_cast<int>(Op::End); ++v) {
        const Op op = static_cast<Op>(v);
        if (ItemInfo::GetItemOptionEnumName(op) != std::to_string(v)) kinds.push_back(op);
    }
    return kinds;
}

// An item of the id with `main` at its kind's main position (End: no main option).
ItemInfo Built(int id, Op main) {
    ItemInfo item;
    item.item = static_cast<ItemInfo::Item>(id);
    item.SettingThisItemType();
    item.SetItemEquipmentType();
    if (item.itemType != ItemInfo::ItemType::Equipment || main == Op::End) return item;
    const int index = item.equipType == ItemInfo::EquipmentType::Weapon ? 2
                      : item.equipType == ItemInfo::EquipmentType::Ring ||
                              item.equipType == ItemInfo::EquipmentType::Necklace ||
                              item.equipType == ItemInfo::EquipmentType::Earring
                          ? 0
                          : 1;
    std::vector<Op> options(static_cast<std::size_t>(index + 1), Op::Attack);
    options[static_cast<std::size_t>(index)] = main;
    item.itemOptionNum = index + 1;
    item.itemOptions = options;
    return item;
}

LanguageRun RunEveryOperation() {
    LanguageRun run;
    ItemInfo::SetTextLookupObserver([&run](std::string_view table, std::string_view key) {
        run.keys.emplace(std::string(table), std::string(key));
    });
    const auto add = [&run](std::string what, std::string text) { run.results.emplace_back(std::move(what), std::move(text)); };
    for (int id : ItemInfo::AllDefinedItems()) {
        const std::string what = "item " + std::to_string(id);
        for (Op main : {Op::End, Op::Attack}) {
            const ItemInfo item = Built(id, main);
            const std::string name = item.GetItemName();
            if (!NamedUnknown(id) && name.find("???") != std::string::npos) run.unknownNames.push_back(what + ": " + name);
            add(what + " name", name);
        }
        const ItemInfo item = Built(id, Op::End);
        add(what + " description", item.GetItemInfoContents());
        add(what + " type", item.GetItemTypeName());
    }
    for (Op op : EveryOptionKind()) {
        const std::string what = "option " + ItemInfo::GetItemOptionEnumName(op);
        add(what + " name", ItemInfo::GetItemOptionName(op));
        add(what + " value", ItemInfo::GetItemOptionValueString(2, op));
        for (int id : {103000, 200000, 300000}) add(what + " in the name of " + std::to_string(id), Built(id, op).GetItemName());
    }
    for (int g = 0; g < 5; ++g) add("grade " + std::to_string(g), ItemInfo::GetGradeStr(g));
    ItemInfo::SetTextLookupObserver(nullptr);
    return run;
}

// Wherever it stands, as the lookups replace it: "(MythicNUM)" holds "NUM" glued to a word.
const std::regex& PlaceholderToken() {
    static const std::regex token(R"re(\{[A-Z]+\}|OPTION|NUMBER|RARITY|ITEMTYPE|TARGET[0-9]*|NUM)re");
    return token;
}

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), PlaceholderToken()), end; m != end; ++m) out.push_back(m->str());
    std::sort(out.begin(), out.end());
    return out;
}

// The placeholders a template must hold, because its operation puts a value there.
const std::map<TextKey, std::vector<std::string>>& RequiredPlaceholders() {
    static const std::map<TextKey, std::vector<std::string>> required = [] {
        std::map<TextKey, std::vector<std::string>> r = {
            {{"ItemEquipment", "ItemName"}, {"ITEMTYPE", "NUMBER", "OPTION", "RARITY"}},
            {{"ItemEquipment", "SpItemName"}, {"ITEMTYPE", "NUMBER", "OPTION"}},
            {{"ItemEquipment", "ItemNameNoOption"}, {"ITEMTYPE", "NUMBER", "RARITY"}},
            {{"ItemEquipment", "SpItemNameNoOption"}, {"ITEMTYPE", "NUMBER"}},
            {{"ItemUsingItem", "EvilStoneMythic"}, {"NUM", "TARGET0"}},
            {{"ItemUsingItem", "ArtifactMaterialContents"}, {"{ARTIFACT}", "{TARGET}"}},
            {{"ItemUsingItem", "OtherWorldItemContents"}, {"{TARGET}"}},
            {{"ItemUsingItem", "OtherWorldItemContentsBase"}, {"{TARGET}"}},
        };
        for (const char* key : {"EvilStone", "EvilStoneNightmare", "EvilStoneHell", "EvilStoneChallenge",
                                "EvilStoneTranscendence", "EvilStoneHero", "EvilStoneContents", "HpPotion", "MpPotion",
                                "Elixir", "HpPotionContents", "MpPotionContents", "ElixirContents"})
            r[{"ItemUsingItem", key}] = {"TARGET0"};
        for (int kind = 0; kind < 5; ++kind) r[{"ItemUsingItem", "SlimeJelly" + std::to_string(kind)}] = {"TARGET"};
        return r;
    }();
    return required;
}

struct TableCase {
    const char* name;
};

class ItemTextCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rt::Localization::reset();
        const auto report = rt::Localization::loadTables(rt::Assets::textFolder());
        failedTables_ = report.failed;
        runs_ = new std::map<std::string, LanguageRun>();
        for (const rt::Locale& locale : rt::Localization::locales()) {
            rt::Localization::selectLocale(&locale);
            (*runs_)[locale.code] = RunEveryOperation();
        }
    }
    static void TearDownTestSuite() {
        delete runs_;
        runs_ = nullptr;
        rt::Localization::reset();
    }
    // The tables stay loaded for the suite; a test's reset of the statics must not drop them.
    void SetUp() override {
        if (!rt::Localization::hasTable("ItemEquipment")) rt::Localization::loadTables(rt::Assets::textFolder());
        ASSERT_TRUE(failedTables_.empty()) << "a table file did not load: " << failedTables_.front();
    }

    static inline std::vector<std::string> failedTables_;
    static inline std::map<std::string, LanguageRun>* runs_ = nullptr;
};

class ItemTextKeys : public ItemTextCoverage, public ::testing::WithParamInterface<TableCase> {};

// Per table, so that a table still to be filled shows as its own case.
TEST_P(ItemTextKeys, HaveTheirTextInEveryLanguageWithTheKoreanPlaceholders) {
    const std::string table = GetParam().name;
    const rt::Locale* korean = rt::Localization::findLocale("ko");
    ASSERT_NE(korean, nullptr);
    std::set<std::string> keys;
    for (const auto& [code, run] : *runs_) {
        for (const auto& [t, key] : run.keys) {
            if (t == table) keys.insert(key);
        }
    }
    ASSERT_FALSE(keys.empty()) << "no operation looked anything up in " << table;
    for (const std::string& key : keys) {
        const std::optional<std::string> ko = rt::Localization::find(table, key, korean);
        for (const rt::Locale& locale : rt::Localization::locales()) {
            const std::optional<std::string> text = rt::Localization::find(table, key, &locale);
            if (!text || text->empty()) {
                ADD_FAILURE() << table << "/" << key << " has no text in " << locale.code;
                continue;
            }
            if (ko) {
                EXPECT_EQ(Tokens(*text), Tokens(*ko)) << table << "/" << key << " in " << locale.code;
            }
            if (const auto need = RequiredPlaceholders().find({table, key}); need != RequiredPlaceholders().end()) {
                std::vector<std::string> have = Tokens(*text);
                have.erase(std::unique(have.begin(), have.end()), have.end());
                EXPECT_EQ(have, need->second) << table << "/" << key << " in " << locale.code
                                              << " lacks a placeholder its operation fills";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ItemTextKeys,
                         ::testing::Values(TableCase{"ItemEquipment"}, TableCase{"Informations"},
                                           TableCase{"Inventory"}, TableCase{"Stage"}, TableCase{"ItemUsingItem"},
                                           TableCase{"Artifacts"}, TableCase{"MagicPassiveTitle"}),
                         test_support::CaseName{});

TEST_F(ItemTextCoverage, ResultsKeepNoPlaceholderAndNoMissingEntry) {
    for (const auto& [code, run] : *runs_) {
        for (const auto& [what, text] : run.results) {
            EXPECT_FALSE(text.starts_with(rt::Localization::kMissingPrefix)) << what << " in " << code;
            EXPECT_TRUE(Tokens(text).empty()) << what << " in " << code << " keeps a placeholder: " << text;
        }
    }
}

TEST_F(ItemTextCoverage, EveryDefinedIdWithANameShowsIt) {
    for (const auto& [code, run] : *runs_) {
        for (const std::string& name : run.unknownNames) ADD_FAILURE() << name << " in " << code;
    }
}

TEST_F(ItemTextCoverage, TheLookupsReachEveryTableTheOperationsUse) {
    std::set<std::string> tables;
    for (const auto& key : runs_->at("en").keys) tables.insert(key.first);
    EXPECT_EQ(tables, (std::set<std::string>{"Artifacts", "Informations", "Inventory", "ItemEquipment", "ItemUsingItem",
                                             "MagicPassiveTitle", "Stage"}));
}

}  // namespace
}  // namespace game
