/*
 * Lets the player choose, per equipment type, which item option kinds to look for and how many an
 * item must carry, and answers whether an item or a single option fits that choice. Saved reads
 * the stored text once through Parse and caches it class-wide, and Matches and IsOptionInFilter
 * work on that cache. The popup edits a separate working copy, temp, which SetFilterPanelOn
 * refills from the cache at each opening. The click handlers change temp and redraw the affected
 * parts, and OnConfirm copies temp to the cache and writes it out through Format. The draw methods
 * find their widgets by name, so the names BuildPanel gives must stay equal to the ones they look
 * up.
 */
#include "screens/equipments_filter_ui.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "navigation/panel_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/inventory_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using ScreenLookups::SetShown;

using Opt = ItemInfo::ItemOption;
// Filter sets, box kinds and the stored text all hold option kinds as plain integers, so enum
// values pass through here before they are compared or used as keys.
constexpr int K(Opt o) { return static_cast<int>(o); }

// These bounds have to agree with the keys filled in ValidOptions and the values of
// tabToEquipType. Parse drops stored types outside them and Matches rejects such items.
constexpr int kMinType = 1;
constexpr int kMaxType = 7;

// The option boxes' grid: four columns, rows from the top; only the offered boxes take a place.
constexpr int kBoxColumns = 4;
// Takes a zero-based place and fills each row from the left before starting the next. Place 5 is
// column 1 of row 1, so x is -540 + 360 = -180 and y is 230 - 66 = 164. The division must stay an
// integer one, or boxes of one row would step downwards.
rt::Vec2 BoxPlace(int k) {
    return {-540.0f + 360.0f * static_cast<float>(k % kBoxColumns), 230.0f - 66.0f * static_cast<float>(k / kBoxColumns)};
}

// The two checkbox pictures: a filled and an empty square, drawn as plates.
constexpr rt::Color kToggleOn = rt::Color::rgb8(246, 196, 60, 255);
constexpr rt::Color kToggleOff = rt::Color::rgb8(60, 62, 80, 255);

// Keeps empty parts and returns at least one part, even for empty text: "4,,7" split at the comma
// gives "4", "" and "7". The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Strips only spaces, tabs, carriage returns and line feeds, without copying, so the result still
// points into the same text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A whole decimal integer (an optional sign), nothing else.
bool ParseInt(std::string_view s, int& out) {
    // std::from_chars neither skips leading white space nor accepts a plus sign, so both are
    // removed first.
    s = Trim(s);
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check rejects trailing characters. For "12x" the value 12 has already been written
    // to out when false is returned, while for a number too large for int out stays unchanged.
    // Callers therefore must not rely on out after a failure.
    return error == std::errc{} && end == s.data() + s.size();
}

// A type without a stored count needs one matching option. The clamp keeps the answer within 1 to
// 4 whatever the map holds, so Matches and Format never see a count of 0.
int CountOf(const EquipmentsFilterUI::Counts& counts, int type) {
    const auto it = counts.find(type);
    return it == counts.end() ? 1 : std::clamp(it->second, EquipmentsFilterUI::kMinCount, EquipmentsFilterUI::kMaxCount);
}

// An empty path means the parent itself. A null parent, a missing child or a child without the
// component all give null, which lets the draw methods pass over absent parts of the panel.
rt::Text* TextUnder(rt::GameObject* parent, std::string_view path) {
    rt::GameObject* go = parent ? (path.empty() ? parent : parent->find(path)) : nullptr;
    return go ? go->getComponent<rt::Text>() : nullptr;
}

// Follows the same null rules as TextUnder, for pictures: the tabs are asked for by name, the
// checkbox through its box.
rt::Image* ImageUnder(rt::GameObject* parent, std::string_view path) {
    rt::GameObject* go = parent ? (path.empty() ? parent : parent->find(path)) : nullptr;
    return go ? go->getComponent<rt::Image>() : nullptr;
}

// The action receives the filter component as an argument, so the button lambdas of BuildPanel
// need not capture a pointer to it.
template <class Action>
void FilterButton(rt::GameObject& go, Action action) {
    ItemScreenWidgets::ScreenButton<EquipmentsFilterUI>(go, action);
}

// The label child is named "Text" because DrawAll reaches captions by paths such as "OkBt/Text".
// The caption itself is set by the caller or by DrawAll.
rt::GameObject* TextButtonAt(rt::GameObject& parent, std::string_view name, rt::Vec2 at, rt::Vec2 size, rt::Color color) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    rt::ui::plate(*bt, color, true);
    rt::ui::panelLabel(*bt, "Text", 34.0f, {}, size);
    return bt;
}

// Runs only when EnsurePanel finds no panel in the scene. It creates the structure and connects
// the buttons; localized words, colours by state and the final box places come from DrawAll.
void BuildPanel(rt::GameObject& optionPanel) {
    using namespace ItemScreenWidgets;
    rt::GameObject* panel = rt::ui::ensureChild(optionPanel, "EquipmentsFilterPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {1500.0f, 900.0f});
    rt::ui::plate(*popup, kPanelPlate, true);
    rt::ui::panelLabel(*popup, "Text_Title", 46.0f, {0.0f, 395.0f}, {1200.0f, 70.0f});
    rt::GameObject* close = TextButtonAt(*popup, "Button_Close", {700.0f, 400.0f}, {80.0f, 80.0f},
                                         rt::Color::rgb8(150, 50, 50, 255));
    // This caption is a fixed sign, not a word, so DrawAll does not translate it.
    if (rt::Text* x = TextUnder(close, "Text")) x->setText("X");
    FilterButton(*close, [](EquipmentsFilterUI& f) { f.OnCancel(); });

    // The tab row.
    rt::GameObject* tabsRect = rt::ui::ensureChild(*popup, "EquipmentsRect");
    rt::ui::place(tabsRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 300.0f}, {1440.0f, 90.0f});
    rt::GameObject* tabs = rt::ui::ensureChild(*tabsRect, "Contents");
    rt::ui::place(tabs, {0.0f, 0.0f}, {1.0f, 1.0f});
    for (int i = 0; i < EquipmentsFilterUI::kTabNum; ++i) {
        // Seven tabs 206 units apart run from x = -618 through 0 for the fourth to 618 for the
        // last, and a width of 196 leaves a gap of 10 between neighbours.
        rt::GameObject* tab = TextButtonAt(*tabs, EquipmentsFilterUI::equipTabNames[static_cast<std::size_t>(i)],
                                           {-618.0f + 206.0f * static_cast<float>(i), 0.0f}, {196.0f, 80.0f},
                                           EquipmentsFilterUI::tabNormalColor);
        // The index is captured by value because the click comes long after the loop variable is
        // gone. It is a tab index, which tabToEquipType turns into an equipment type.
        FilterButton(*tab, [i](EquipmentsFilterUI& f) { f.OnEquipTabClick(i); });
    }

    // The option boxes, four columns; the hidden ones leave their place empty.
    rt::GameObject* optionsRect = rt::ui::ensureChild(*popup, "OptionsRect");
    rt::ui::place(optionsRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {1440.0f, 520.0f});
    rt::GameObject* options = rt::ui::ensureChild(*optionsRect, "Contents");
    rt::ui::place(options, {0.0f, 0.0f}, {1.0f, 1.0f});
    for (int i = 0; i < EquipmentsFilterUI::kOptionBoxNum; ++i) {
        const auto& def = EquipmentsFilterUI::OptionBoxes()[static_cast<std::size_t>(i)];
        rt::GameObject* box = rt::ui::ensureChild(*options, def.box);
        // This place by table index is only a starting point. DrawBoxes moves the boxes offered
        // for the current type together, so no gaps remain between them.
        rt::ui::place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, BoxPlace(i), {350.0f, 60.0f});
        rt::ui::plate(*box, kButtonPlate, true);
        rt::GameObject* check = rt::ui::ensureChild(*box, "CheckBox");
        rt::ui::place(check, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {40.0f, 40.0f});
        rt::ui::plate(*check, kToggleOff, false);
        rt::Text* text = LeftLabel(*box, "Text", 26.0f, 60.0f);
        text->setAutoSize(true);
        // The lower bound of the automatic size may not exceed the upper one, so a label whose
        // font is smaller than 14 uses its own size for both.
        text->setAutoSizeRange(std::min(14.0f, text->fontSize()), text->fontSize());
        // The button passes the row number in OptionBoxes, not the place on screen, so the click
        // stays correct after DrawBoxes has moved the box.
        FilterButton(*box, [i](EquipmentsFilterUI& f) { f.OnOptionToggle(i); });
    }

    // The required count.
    rt::GameObject* num = rt::ui::ensureChild(*popup, "OptionNumBox");
    rt::ui::place(num, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, -350.0f}, {640.0f, 90.0f});
    rt::ui::plate(*num, kBarPlate, false);
    // DrawCount writes the required count into this label and finds it by this name.
    rt::ui::panelLabel(*num, "NoneItemTx", 32.0f, {0.0f, 0.0f}, {460.0f, 80.0f});
    rt::GameObject* minus = TextButtonAt(*num, "MinusBt", {-275.0f, 0.0f}, {80.0f, 80.0f}, kButtonPlate);
    if (rt::Text* t = TextUnder(minus, "Text")) t->setText("-");
    FilterButton(*minus, [](EquipmentsFilterUI& f) { f.OnRequiredCountChange(-1); });
    rt::GameObject* plus = TextButtonAt(*num, "PlusBt", {275.0f, 0.0f}, {80.0f, 80.0f}, kButtonPlate);
    if (rt::Text* t = TextUnder(plus, "Text")) t->setText("+");
    FilterButton(*plus, [](EquipmentsFilterUI& f) { f.OnRequiredCountChange(1); });

    rt::GameObject* ok = TextButtonAt(*popup, "OkBt", {300.0f, -350.0f}, {260.0f, 90.0f}, kConfirmPlate);
    FilterButton(*ok, [](EquipmentsFilterUI& f) { f.OnConfirm(); });
    rt::GameObject* cancel = TextButtonAt(*popup, "CancelBt", {590.0f, -350.0f}, {260.0f, 90.0f}, kButtonPlate);
    FilterButton(*cancel, [](EquipmentsFilterUI& f) { f.OnCancel(); });
    // The panel starts hidden, and SetFilterPanelOn shows it once its contents have been drawn.
    panel->setActive(false);
}

}  // namespace

// ---------------------------------------------------------------- tables

const std::array<EquipmentsFilterUI::OptionBox, EquipmentsFilterUI::kOptionBoxNum>& EquipmentsFilterUI::OptionBoxes() {
    // The row order is the order on screen and also the index that OnOptionToggle receives. The
    // box name serves as the object name and must be unique. A new row needs kOptionBoxNum raised
    // with it: too many rows do not compile, while too few leave rows with null names.
    static const std::array<OptionBox, kOptionBoxNum> boxes = {{
        {"Attack", K(Opt::Attack), "Informations", "ATK"},
        {"Defence", K(Opt::Defence), "Informations", "DEF"},
        {"HP", K(Opt::HP), "Informations", "HP"},
        {"MP", K(Opt::MP), "Informations", "MP"},
        {"Evasion", K(Opt::Evasion), "Informations", "Evasion"},
        {"Critical", K(Opt::Critical), "Informations", "CriticalChance"},
        {"SkillDelay", K(Opt::SkillDelay), "Informations", "CooldownTime"},
        {"HpSteal", K(Opt::HpStealChance), "Informations", "HpStealChance"},
        {"MpSteal", K(Opt::MpStealChance), "Informations", "MpStealChance"},
        {"HpRecovery", K(Opt::HpRecovery), "Informations", "HpRecovery"},
        {"MpRecovery", K(Opt::MpRecovery), "Informations", "MpRecovery"},
        {"AttackSpeed", K(Opt::AttackSpeed), "Informations", "AttackSpeed"},
        {"MoveSpeed", K(Opt::MoveSpeed), "Informations", "MoveSpeed"},
        {"ExpUp", K(Opt::ExpUp), "Informations", "EXP"},
        {"GoldUp", K(Opt::GoldUp), "Informations", "Gold"},
        {"NormalAttack", K(Opt::NormalAttack), "Informations", "IncreaseNormalDamage"},
        {"SkillAtacck", K(Opt::SkillAtacck), "Informations", "IncreaseMagicDamage"},
        {"DecreaseMP", K(Opt::DecreaseMP), "MagicPassiveTitle", "DecreaseSkillMp"},
        {"FireSp", K(Opt::FireSp), "Informations", "IncreaseFireSpDamage"},
        {"LightningSp", K(Opt::LightningSp), "Informations", "IncreaseLightningSpDamage"},
        {"IceSp", K(Opt::IceSp), "Informations", "IncreaseIceSpDamage"},
        {"NormalSp", K(Opt::NormalSp), "Informations", "IncreaseNormalSpDamage"},
        {"Special", SPECIAL_MARKER, "Informations", "Attribute"},
        {"BleedingChance", K(Opt::BleedingChance), "Informations", "BleedingChance"},
        {"HpStealPercent", K(Opt::HpStealPercent), "Informations", "HpStealPercent"},
        {"MpStealPercent", K(Opt::MpStealPercent), "Informations", "MpStealPercent"},
    }};
    return boxes;
}

// The sets decide both which boxes DrawBoxes shows and which toggles OnOptionToggle accepts. They
// are built on the first call and live for the whole run, so the returned reference stays valid.
const std::set<int>& EquipmentsFilterUI::ValidOptions(int equipType) {
    static const std::map<int, std::set<int>> valid = [] {
        std::map<int, std::set<int>> m;
        m[1] = {K(Opt::HP),           K(Opt::MP),           K(Opt::Critical),      K(Opt::ExpUp),
                K(Opt::GoldUp),       K(Opt::HpStealChance), K(Opt::MpStealChance), K(Opt::AttackSpeed),
                K(Opt::NormalAttack), K(Opt::DecreaseMP),    K(Opt::FireSp),        K(Opt::LightningSp),
                K(Opt::IceSp),        K(Opt::NormalSp)};
        // The keys are equipment types, not tab positions. The second tab, "Helmet", maps to type
        // 3 and the third, "Armor", to type 2.
        m[3] = {K(Opt::HP),          K(Opt::MP),          K(Opt::HpRecovery),     K(Opt::MpRecovery),
                K(Opt::MoveSpeed),   K(Opt::ExpUp),       K(Opt::GoldUp),         K(Opt::DecreaseMP),
                K(Opt::SkillDelay),  K(Opt::NormalAttack), K(Opt::FireSp),        K(Opt::LightningSp),
                K(Opt::IceSp),       K(Opt::NormalSp),    K(Opt::HpStealPercent), K(Opt::MpStealPercent)};
        m[2] = {K(Opt::HP),     K(Opt::MP),        K(Opt::HpRecovery), K(Opt::MpRecovery),     K(Opt::ExpUp),
                K(Opt::GoldUp), K(Opt::MoveSpeed), K(Opt::Defence),    K(Opt::HpStealPercent), K(Opt::MpStealPercent)};
        m[4] = {K(Opt::HP),    K(Opt::MP),     K(Opt::HpRecovery), K(Opt::MpRecovery),
                K(Opt::ExpUp), K(Opt::GoldUp), K(Opt::MoveSpeed)};
        // The types of the "Ring", "Necklace" and "Earring" tabs, 5, 6 and 7, share one list of 19
        // kinds; with the marker added below they show 20 boxes in five full rows.
        const std::set<int> accessory = {
            K(Opt::Attack),       K(Opt::Defence),     K(Opt::HP),            K(Opt::MP),
            K(Opt::Evasion),      K(Opt::Critical),    K(Opt::SkillDelay),    K(Opt::HpStealChance),
            K(Opt::MpStealChance), K(Opt::HpRecovery), K(Opt::MpRecovery),    K(Opt::AttackSpeed),
            K(Opt::MoveSpeed),    K(Opt::ExpUp),       K(Opt::GoldUp),        K(Opt::NormalAttack),
            K(Opt::SkillAtacck),  K(Opt::DecreaseMP),  K(Opt::BleedingChance)};
        m[5] = accessory;
        m[6] = accessory;
        m[7] = accessory;
        // The marker is added to every type in one place, so the "Special" box is offered on each
        // tab.
        for (auto& [type, kinds] : m) kinds.insert(SPECIAL_MARKER);
        return m;
    }();
    // A reference is returned, so the empty answer for a type such as 0 or 8 must be a static
    // object too.
    static const std::set<int> none;
    const auto it = valid.find(equipType);
    return it == valid.end() ? none : it->second;
}

// ---------------------------------------------------------------- the stored form

EquipmentsFilterUI::Filter EquipmentsFilterUI::Parse(std::string_view text) {
    // For "1:4,1000:2|3:11:1" the result holds kinds 4 and 1000 with count 2 for type 1, and kind
    // 11 with count 1 for type 3. Only integers are kept, so nothing refers to the text
    // afterwards.
    Filter out;
    if (Trim(text).empty()) return out;
    for (std::string_view entry : Split(text, '|')) {
        if (Trim(entry).empty()) continue;
        const std::vector<std::string_view> fields = Split(entry, ':');
        int type = 0;
        // An entry needs a type, a kind list and a count; "3:11" has two fields and is skipped as
        // a whole, while fields after the third are ignored.
        if (fields.size() < 3 || !ParseInt(fields[0], type)) continue;
        // Only the seven equipment types have a filter; any other number names nothing.
        if (type < kMinType || type > kMaxType) continue;
        std::set<int> kinds;
        for (std::string_view part : Split(fields[1], ',')) {
            int kind = 0;
            // An unreadable kind costs only itself: "4,x,7" still yields 4 and 7. Repeated kinds
            // collapse in the set.
            if (ParseInt(part, kind)) kinds.insert(kind);
        }
        int count = 1;
        // The reset is needed because ParseInt may write a leading number before failing: "2x"
        // leaves 2 in count, and this puts it back to 1.
        if (!ParseInt(fields[2], count)) count = 1;
        // When a type appears twice, the later entry replaces the earlier one entirely; the two
        // are not merged. A count of 9 is stored as 4.
        out.options[type] = std::move(kinds);
        out.counts[type] = std::clamp(count, kMinCount, kMaxCount);
    }
    return out;
}

std::string EquipmentsFilterUI::Format(const Filter& filter) {
    std::string out;
    for (const auto& [type, kinds] : filter.options) {
        // A type without kinds filters nothing, so it is left out together with its count. Kinds 4
        // and 1000 with count 2 for type 1, beside an empty set for type 3, give "1:4,1000:2".
        if (kinds.empty()) continue;
        if (!out.empty()) out += '|';
        out += std::to_string(type) + ':';
        bool first = true;
        for (int kind : kinds) {
            if (!first) out += ',';
            out += std::to_string(kind);
            first = false;
        }
        // Taking the count through CountOf writes 1 for a type whose count was never changed, so
        // each entry has the three fields Parse demands.
        out += ':' + std::to_string(CountOf(filter.counts, type));
    }
    return out;
}

bool EquipmentsFilterUI::Matches(const Filter& filter, const ItemInfo& item) {
    const int type = static_cast<int>(item.equipType);
    if (type < kMinType || type > kMaxType) return false;
    const auto it = filter.options.find(type);
    // No entry and an empty set mean the same: no filter for this type, hence no match. Toggling
    // the last kind off leaves such an empty set behind.
    if (it == filter.options.end() || it->second.empty()) return false;
    const std::set<int>& kinds = it->second;
    const int required = CountOf(filter.counts, type);
    const bool marker = kinds.count(SPECIAL_MARKER) > 0;
    int counted = 0;
    // Counting begins at the item's first inspectable option, and a negative start index is raised
    // to 0 so that no slot before the first is read.
    for (int i = std::max(0, item.GetInspectableOptionStartIndex()); i < item.itemOptionNum; ++i) {
        const int k = static_cast<int>(item.GetItemOption(i));
        if (k == K(Opt::End)) continue;
        // Option lines are counted, not distinct kinds: two HP lines fulfil a required count of 2
        // when HP is chosen. A line counts once even if both its own kind and the marker would
        // accept it.
        if (kinds.count(k) > 0 || (marker && IsSpecialFilterOption(k))) ++counted;
    }
    return counted >= required;
}

const EquipmentsFilterUI::Filter& EquipmentsFilterUI::Saved() {
    // The flag is set by the first call whatever it finds, so the store has to be open before then
    // for a stored filter to be picked up. With a closed store the empty filter stays cached until
    // OnConfirm replaces it.
    if (!isLoaded) {
        isLoaded = true;
        savedFilter = rt::SecurePrefs::isOpen() ? Parse(rt::SecurePrefs::getString(kStoreKey, "")) : Filter{};
    }
    return savedFilter;
}

bool EquipmentsFilterUI::IsOptionInFilter(ItemInfo::EquipmentType type, ItemInfo::ItemOption option) const {
    // Unlike Matches, this ignores the required count and asks about one option kind alone. Both
    // Saved calls return the same object, so comparing the iterators is valid.
    const auto it = Saved().options.find(static_cast<int>(type));
    if (it == Saved().options.end() || it->second.empty()) return false;
    const int k = static_cast<int>(option);
    return it->second.count(k) > 0 || (it->second.count(SPECIAL_MARKER) > 0 && IsSpecialFilterOption(k));
}

std::string EquipmentsFilterUI::AddUnderlineToValue(std::string_view text) {
    static constexpr std::string_view kGain = "<color=#26C81C>";
    static constexpr std::string_view kLoss = "<color=#B70E0A>";
    static constexpr std::string_view kColorOpen = "<color=";
    static constexpr std::string_view kColorClose = "</color>";
    // The text is cut where the difference begins, looking for the green tag first and for the red
    // one only if there is no green. For a value 12 followed by a green +3, only 12 is underlined
    // and the green part is appended unchanged.
    std::size_t cut = text.find(kGain);
    if (cut == std::string_view::npos) cut = text.find(kLoss);
    const std::string_view part = text.substr(0, cut == std::string_view::npos ? text.size() : cut);
    const std::string_view delta = cut == std::string_view::npos ? std::string_view{} : text.substr(cut);
    std::string out;
    out.reserve(text.size() + 16);
    // A colour tag without its closing bracket counts as no tag, so the whole value part is
    // underlined as plain text.
    const std::size_t tagEnd = part.starts_with(kColorOpen) ? part.find('>') : std::string_view::npos;
    if (tagEnd == std::string_view::npos) {
        out.append("<u>").append(part).append("</u>");
    } else {
        std::string_view rest = part.substr(tagEnd + 1);
        out.append(part.substr(0, tagEnd + 1)).append("<u>");
        if (rest.ends_with(kColorClose)) {
            // The closing colour tag is taken off and put back after the end of the underline,
            // which keeps the two tag pairs properly nested.
            rest.remove_suffix(kColorClose.size());
            out.append(rest).append("</u></color>");
        } else {
            out.append(rest).append("</u>");
        }
    }
    out.append(delta);
    return out;
}

// ---------------------------------------------------------------- the popup

void EquipmentsFilterUI::awake() {
    // Loads the cache early, so that later highlight queries need no read from the store.
    Saved();
    if (!rt::Material::load(kGlowMaterialPath))
        rt::Log::warning("[EquipmentsFilterUI] Materials/ItemFilterGlow_Mat not found in Resources!");
    EnsurePanel();
    // A panel that was already in the scene may be visible, so it is hidden here as well.
    SetShown(panelObj.get(), false);
}

bool EquipmentsFilterUI::EnsurePanel() {
    if (panelObj) return true;
    // The search has to include inactive objects, since the panel is hidden most of the time; an
    // ordinary search would miss it and lead to another build.
    rt::GameObject* panel = scene().findIncludingInactive(kPanelPath);
    if (!panel) {
        rt::GameObject* optionPanel = scene().findIncludingInactive(MainCenterUI::kOptionPanelPath);
        // Without the option panel there is nowhere to build. Nothing is remembered, so the next
        // call tries again.
        if (!optionPanel) return false;
        BuildPanel(*optionPanel);
        panel = scene().findIncludingInactive(kPanelPath);
    }
    panelObj = panel;
    return panel != nullptr;
}

// Reads the working copy, so the popup shows the unconfirmed count.
int EquipmentsFilterUI::WorkingCount() const { return CountOf(temp.counts, CurrentEquipType()); }

void EquipmentsFilterUI::SetFilterPanelOn(bool on) {
    EquipmentsFilterNavigation* nav = gameObject().getComponent<EquipmentsFilterNavigation>();
    if (!on) {
        // Cleared when closing so that a language change no longer redraws the hidden popup.
        panelOn = false;
        SetShown(panelObj.get(), false);
        if (nav) nav->Deactivate();
        return;
    }
    panelOn = true;
    // Each opening starts from the saved filter and the first tab, so changes left unconfirmed
    // last time are gone. This has to precede DrawAll, which draws from temp and currentEquipTab.
    temp = Saved();
    currentEquipTab = 0;
    if (EnsurePanel()) {
        // Drawn above the tab that opened it.
        panelObj->setAsLastSibling();
    }
    DrawAll();
    PopupSound();
    SetShown(panelObj.get(), true);
    // The navigation component is added at the first opening and reused afterwards; closing only
    // deactivates it.
    if (!nav) nav = gameObject().addComponent<EquipmentsFilterNavigation>();
    if (nav) nav->Activate();
}

void EquipmentsFilterUI::OnEquipTabClick(int index) {
    // CurrentEquipType indexes its table without a check, so the index is limited before it is
    // stored.
    if (index < 0 || index >= kTabNum) return;
    currentEquipTab = index;
    DrawTabs();
    DrawBoxes();
    DrawCount();
    ButtonSound();
}

void EquipmentsFilterUI::OnOptionToggle(int optionIndex) {
    if (optionIndex < 0 || optionIndex >= kOptionBoxNum) return;
    const int type = CurrentEquipType();
    const int kind = OptionBoxes()[static_cast<std::size_t>(optionIndex)].kind;
    // Only kinds offered for the current type can be toggled, even if a call arrives for a hidden
    // box.
    if (ValidOptions(type).count(kind) == 0) return;
    std::set<int>& kinds = temp.options[type];
    // std::set::erase returns how many elements it removed: 1 means the kind was on and is now
    // off, 0 means it was off and gets inserted.
    if (!kinds.erase(kind)) kinds.insert(kind);
    DrawBoxes();
    ButtonSound();
}

void EquipmentsFilterUI::OnRequiredCountChange(int delta) {
    const int type = CurrentEquipType();
    const auto it = temp.counts.find(type);
    const int now = it == temp.counts.end() ? 1 : it->second;
    // The count stops at its limits instead of wrapping: plus at 4 stays 4 and minus at 1 stays 1.
    // It may be set before any kind is chosen, but Format writes it only for a type with kinds.
    temp.counts[type] = std::clamp(now + delta, kMinCount, kMaxCount);
    DrawCount();
    ButtonSound();
}

void EquipmentsFilterUI::OnConfirm() {
    // Types with an empty set keep no entry (their counts are forgotten with the next run).
    savedFilter = temp;
    // Marks the cache as loaded so that a later Saved call returns this filter rather than reading
    // the store over it.
    isLoaded = true;
    // With a closed store the new filter holds for this run only.
    if (rt::SecurePrefs::isOpen()) rt::SecurePrefs::setString(kStoreKey, Format(savedFilter));
    // This comes after the cache is replaced, because ShouldHighlightItem judges items by the
    // saved filter.
    if (InventoryUI* inventory = gameObject().getComponent<InventoryUI>()) inventory->SettingInventoryIconObjects();
    SetFilterPanelOn(false);
    ButtonSound();
}

void EquipmentsFilterUI::OnCancel() {
    // Only the working copy is emptied; the saved filter and the stored text stay as they were.
    temp = Filter{};
    SetFilterPanelOn(false);
    ButtonSound();
}

void EquipmentsFilterUI::onLanguageChanged() { RefreshRuntimeLocale(); }

void EquipmentsFilterUI::RefreshRuntimeLocale() {
    // A closed popup can be left alone, because SetFilterPanelOn draws all texts anew at the next
    // opening.
    if (panelOn) DrawAll();
}

void EquipmentsFilterUI::DrawAll() {
    rt::GameObject* popup = panelObj ? panelObj->find("Popup") : nullptr;
    if (rt::Text* title = TextUnder(popup, "Text_Title"))
        title->setText(LocalizationManager::GetLocalizedString("Inventory", "EquipFilterTitle"));
    for (const auto& [bt, key] : {std::pair{"OkBt/Text", "Confirm"}, std::pair{"CancelBt/Text", "Cancel"}}) {
        const std::string text = LocalizationManager::GetLocalizedString(kTextTable, key);
        if (rt::Text* t = TextUnder(popup, bt); t && !text.empty() && text.find("???") == std::string::npos) t->setText(text);
    }
    rt::GameObject* tabs = popup ? popup->find("EquipmentsRect/Contents") : nullptr;
    // The tabs read as the equipment words of the item names.
    static constexpr std::array<const char*, kTabNum> kTabWords = {"Sword", "Head",    "Armor",   "Shoes",
                                                                   "Ring",  "Earring", "Necklace"};
    // kTabWords runs parallel to equipTabNames, so both must keep the same order: the "Weapon" tab
    // shows the word "Sword" and the "Helmet" tab the word "Head".
    for (int i = 0; i < kTabNum; ++i) {
        const char* name = equipTabNames[static_cast<std::size_t>(i)];
        if (rt::Text* t = TextUnder(tabs, std::string(name) + "/Text"))
            t->setText(LocalizationManager::GetLocalizedString("ItemEquipment", kTabWords[static_cast<std::size_t>(i)]));
    }
    rt::GameObject* options = popup ? popup->find("OptionsRect/Contents") : nullptr;
    for (const OptionBox& box : OptionBoxes()) {
        if (rt::Text* t = TextUnder(options, std::string(box.box) + "/Text"))
            t->setText(LocalizationManager::GetLocalizedString(box.table, box.key));
    }
    DrawTabs();
    DrawBoxes();
    DrawCount();
}

// Recolours all the tabs rather than just the clicked one, so the previous selection is cleared as
// well.
void EquipmentsFilterUI::DrawTabs() {
    rt::GameObject* tabs = panelObj ? panelObj->find("Popup/EquipmentsRect/Contents") : nullptr;
    for (int i = 0; i < kTabNum; ++i) {
        if (rt::Image* img = ImageUnder(tabs, equipTabNames[static_cast<std::size_t>(i)]))
            img->setColor(i == currentEquipTab ? tabSelectedColor : tabNormalColor);
    }
}

void EquipmentsFilterUI::DrawBoxes() {
    rt::GameObject* options = panelObj ? panelObj->find("Popup/OptionsRect/Contents") : nullptr;
    if (!options) return;
    const int type = CurrentEquipType();
    const std::set<int>& valid = ValidOptions(type);
    const auto it = temp.options.find(type);
    // Counts only the offered boxes, which closes the gaps. For type 4 eight boxes are offered:
    // "HP", third in the table, takes place 0, and "Special" takes place 7 at x = 540, y = 164.
    int place = 0;
    for (const OptionBox& box : OptionBoxes()) {
        rt::GameObject* go = options->find(box.box);
        if (!go) continue;
        const bool offered = valid.count(box.kind) > 0;
        SetShown(go, offered);
        if (!offered) continue;
        if (rt::RectTransform* r = rt::rectOf(*go)) r->setAnchoredPosition(BoxPlace(place));
        ++place;
        // The lookup uses find instead of the index operator, so drawing a tab adds no empty entry
        // to the working copy.
        const bool on = it != temp.options.end() && it->second.count(box.kind) > 0;
        if (rt::Image* check = ImageUnder(go, "CheckBox")) check->setColor(on ? kToggleOn : kToggleOff);
    }
}

void EquipmentsFilterUI::DrawCount() {
    rt::Text* text = TextUnder(panelObj ? panelObj->find("Popup/OptionNumBox") : nullptr, "NoneItemTx");
    if (!text) return;
    std::string s = LocalizationManager::GetLocalizedString("Inventory", "FilterOptionCount");
    const std::string target = "{TARGET0}";
    const std::string n = std::to_string(WorkingCount());
    // Replaces each placeholder with the number and continues the search behind the inserted
    // digits, so the loop ends and inserted text is not searched again.
    for (std::size_t at = s.find(target); at != std::string::npos; at = s.find(target, at + n.size()))
        s.replace(at, target.size(), n);
    text->setText(s);
}

void EquipmentsFilterUI::ButtonSound() {
    // The manager is looked up at each click, and a scene without one simply stays silent.
    if (SoundEffectManager* sounds = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) sounds->UseButtonSound();
}

void EquipmentsFilterUI::PopupSound() {
    if (SoundEffectManager* sounds = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) sounds->UsePopupOnSound();
}

}  // namespace game
