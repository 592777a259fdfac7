/*
 * Builds, fills and places the box that describes a dropped item, and formats the chance texts.
 * Build creates the hidden box once with its title and body; Describe turns a sample item into the
 * two rich texts; Show writes them, sizes the box to its body, places it above the target and
 * makes it visible. Show finds the labels by the names Build gave them, so these must match.
 * Chances other than WholeChance's are integers in hundredths of a percent.
 */
#include "dungeon/drop_info_box.h"

#include <algorithm>
#include <string_view>

#include "demonrealm/demon_equipment_sets.h"
#include "hud/localization_manager.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"

namespace game::DropInfoBox {

namespace {

// Limits the centre of the box, measured from the parent's centre. With half the box width of 280
// added, the edges stay within 950 on either side.
constexpr float kHalfWidthLimit = 670.0f;
constexpr float kTopLimit = 540.0f;
constexpr float kRaise = 10.0f;
constexpr float kBoxWidth = 560.0f;

std::string Text(std::string_view table, std::string_view key) {
    return LocalizationManager::GetLocalizedString(table, key);
}

std::string Replace(std::string s, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // word is not replaced again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// These words are keys of the "ItemEquipment" table, not text for display.
const char* EquipmentWord(ItemInfo::EquipmentType type) {
    switch (type) {
        case ItemInfo::EquipmentType::Weapon: return "Sword";
        case ItemInfo::EquipmentType::Armor: return "Armor";
        case ItemInfo::EquipmentType::Head: return "Head";
        case ItemInfo::EquipmentType::Shoes: return "Shoes";
        case ItemInfo::EquipmentType::Ring: return "Ring";
        case ItemInfo::EquipmentType::Necklace: return "Necklace";
        case ItemInfo::EquipmentType::Earring: return "Earring";
        default: return "";
    }
}

std::string Range(const ItemInfo& sample, int option) {
    const auto range = sample.GetOptionMinAndMax(option);
    return ChangeLongToShortString::GetString(range.x) + " - " + ChangeLongToShortString::GetString(range.y);
}

}  // namespace

std::string WholeChance(int percent) { return std::to_string(percent) + "%"; }

// Drops trailing zeros: 500 gives "5%", 550 gives "5.5%" and 505 gives "5.05%".
std::string FineNumber(int v) {
    const int whole = v / 100;
    const int rest = v % 100;
    if (rest == 0) return std::to_string(whole) + "%";
    if (rest % 10 == 0) return std::to_string(whole) + "." + std::to_string(rest / 10) + "%";
    // The two digits are written separately to keep a leading zero; 505 would otherwise read
    // "5.5%".
    return std::to_string(whole) + "." + std::to_string(rest / 10) + std::to_string(rest % 10) + "%";
}

std::string FineChance(int v) { return std::string(kFixedColor) + FineNumber(v) + "</color>"; }

// Unlike FineNumber, a whole value keeps one decimal: 500 gives "5.0%". The fixed colour marks the
// text only while accumPerOn is false.
std::string SlimeRowChance(int d, bool accumPerOn) {
    std::string text = std::to_string(d / 100);
    if (d % 100 == 0) text += ".0%";
    else if (d % 10 == 0) text += "." + std::to_string((d % 100) / 10) + "%";
    else text += "." + std::to_string((d % 100) / 10) + std::to_string(d % 10) + "%";
    return accumPerOn ? text : std::string(kFixedColor) + text + "</color>";
}

std::string ColourTitle(const std::string& title, int rarity, bool withMythic) {
    const char* tag = nullptr;
    switch (rarity) {
        case 1: tag = "<color=#3776F3>"; break;
        case 2: tag = "<color=#7739FF>"; break;
        case 3: tag = "<color=#FF961A>"; break;
        // Rarity 5 is coloured only on request; rarities without a tag return the title as it
        // came.
        case 5: tag = withMythic ? "<color=#FF3333>" : nullptr; break;
        default: break;
    }
    return tag ? tag + title + "</color>" : title;
}

std::string EquipmentTitle(const ItemInfo& sample) {
    const int id = sample.id();
    // Weapons from 103500 up use a name pattern in which no rarity is filled in.
    const bool special = sample.equipType == ItemInfo::EquipmentType::Weapon && id > 103499;
    std::string title = Text("ItemEquipment", special ? "SpItemNameNoOption" : "ItemNameNoOption");
    // The number is the last three digits of the id and the rarity the digit before them: 102015
    // asks for "N15" and "R2". Each replacement also scans the text inserted by the ones before
    // it.
    title = Replace(std::move(title), "NUMBER", Text("ItemEquipment", "N" + std::to_string(id % 1000)));
    if (!special) title = Replace(std::move(title), "RARITY", Text("ItemEquipment", "R" + std::to_string((id % 10000) / 1000)));
    return Replace(std::move(title), "ITEMTYPE", Text("ItemEquipment", EquipmentWord(sample.equipType)));
}

Texts Describe(const ItemInfo& sample, int optionsNumber) {
    Texts out;
    // Items that are not equipment bring their own title and text and skip the level and option
    // lines.
    if (!sample.IsEquipment()) {
        // The item's own name already carries its rarity colour.
        out.title = sample.GetItemName();
        out.contents = sample.GetItemInfoContents() + DemonEquipmentSets::Describe(sample);
        return out;
    }
    const std::string lv = "Lv : " + std::to_string(sample.GetItemLevel());
    const std::string options = Text("Informations", "OptionsNumber") + " : ";
    switch (sample.equipType) {
        case ItemInfo::EquipmentType::Weapon:
            // Weapons show the range of option 1 as attack; the armour pieces below show option 0
            // as defence.
            out.contents = lv + "\n<color=#934EE7>" + Text("Informations", "Skill") + " : " +
                           ItemInfo::GetWeaponSkillName(sample.id()) + "</color>\n" + Text("Informations", "ATK") +
                           " : " + Range(sample, 1) + "\n" + options + std::to_string(optionsNumber);
            break;
        case ItemInfo::EquipmentType::Armor:
        case ItemInfo::EquipmentType::Head:
        case ItemInfo::EquipmentType::Shoes:
            out.contents = lv + "\n" + Text("Informations", "DEF") + " : " + Range(sample, 0) + "\n" + options +
                           std::to_string(optionsNumber);
            break;
        case ItemInfo::EquipmentType::Ring:
        case ItemInfo::EquipmentType::Necklace:
        case ItemInfo::EquipmentType::Earring:
            // Jewellery has no range line and counts one option more: an optionsNumber of 3 is
            // shown as 4.
            out.contents = lv + "\n" + options + std::to_string(optionsNumber + 1);
            break;
        default: break;
    }
    // Added after the switch, so the set text follows the lines of every equipment type.
    out.contents += DemonEquipmentSets::Describe(sample);
    out.title = ColourTitle(EquipmentTitle(sample), ItemInfo::ItemRarity(sample.id()));
    return out;
}

// Returns the bottom centre of the box, 10 above the target's upper edge. A target at (800, 400)
// with height 100 and a box 300 high first gives (800, 460), then (670, 240) after the limits.
// There is no lower limit for y.
rt::Vec2 Placement(rt::Vec2 targetPos, float targetHeight, float boxHeight) {
    rt::Vec2 p{targetPos.x, targetPos.y + targetHeight / 2.0f + kRaise};
    p.x = std::clamp(p.x, -kHalfWidthLimit, kHalfWidthLimit);
    p.y = std::min(p.y, kTopLimit - boxHeight);
    return p;
}

void Show(rt::GameObject& box, const rt::GameObject& target, const Texts& texts) {
    rt::GameObject* titleGo = box.find("TitleTx");
    rt::GameObject* bodyGo = box.find("ContentsTx");
    rt::Text* title = titleGo ? titleGo->getComponent<rt::Text>() : nullptr;
    rt::Text* body = bodyGo ? bodyGo->getComponent<rt::Text>() : nullptr;
    // The texts are set before the height is worked out, because preferredHeight is asked of the
    // new body.
    if (title) title->setText(texts.title);
    if (body) body->setText(texts.contents);
    rt::RectTransform* boxRt = rt::rectOf(box);
    const rt::RectTransform* targetRt = rt::rectOf(target);
    if (!boxRt) return;
    // The box grows with its body.
    // Its body's lines (a wrapped line may add more: the laid-out height counts where known).
    const float lines = 1.0f + static_cast<float>(std::count(texts.contents.begin(), texts.contents.end(), '\n'));
    // Takes the larger of the measured height and 36 per line, so a missing or zero measurement
    // still leaves room for the text.
    const float bodyHeight = std::max(body ? body->preferredHeight() : 0.0f, texts.contents.empty() ? 0.0f : lines * 36.0f);
    // The 90 matches the space Build keeps above the body for the title. Three lines counted at 36
    // give 90 + 108 + 24 = 222.
    const float height = 90.0f + bodyHeight + 24.0f;
    boxRt->setPivot({0.5f, 0.0f});
    boxRt->setSizeDelta({kBoxWidth, height});
    // Stays at the parent's centre when the target has no rectangle or its screen point cannot be
    // converted.
    rt::Vec2 at{};
    float targetHeight = 0.0f;
    if (targetRt) {
        const rt::Rect screen = targetRt->screenRect();
        targetHeight = targetRt->size().y;
        if (const rt::RectTransform* parent = boxRt->parentRect()) {
            rt::Vec2 local{};
            if (parent->screenPointToLocal(screen.center(), local)) {
                // Local to the parent's pivot; the box is anchored at the parent's centre.
                const rt::Rect pr = parent->rect();
                // Subtracts the centre of the parent's rectangle. With a pivot at the left edge
                // and a width of 1920, a local x of 1000 becomes 40.
                at = {local.x - (pr.x + pr.width * 0.5f), local.y - (pr.y + pr.height * 0.5f)};
            }
        }
    }
    // Placement counts from the parent's centre, so the anchors have to be there too.
    boxRt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    boxRt->setAnchoredPosition(Placement(at, targetHeight, height));
    // Shown last, when text, size and position are already in place.
    if (!box.activeSelf()) box.setActive(true);
}

rt::GameObject* Build(rt::GameObject& parent, const char* name) {
    rt::GameObject* box = rt::ui::ensureChild(parent, name);
    // The height of 300 is provisional, as Show sets the size again for each item.
    rt::ui::place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {kBoxWidth, 300.0f});
    rt::ui::plate(*box, rt::Color::rgb8(12, 14, 22, 235), false);
    rt::Text* title = rt::ui::label(*box, "TitleTx", 32.0f, rt::Alignment::UpperCenter);
    if (rt::RectTransform* r = rt::rectOf(title->gameObject())) {
        r->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        r->setPivot({0.5f, 1.0f});
        r->setAnchoredPosition({0.0f, -16.0f});
        // With anchors stretched across the box a negative width is a margin: 16 on each side. The
        // title ends 76 below the top, clear of the body at 90.
        r->setSizeDelta({-32.0f, 60.0f});
    }
    // Titles and bodies carry colour tags, which need rich text to act as colours.
    title->setRichText(true);
    rt::Text* body = rt::ui::label(*box, "ContentsTx", 26.0f, rt::Alignment::UpperLeft);
    if (rt::RectTransform* r = rt::rectOf(body->gameObject())) {
        r->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        r->setOffsetMin({24.0f, 16.0f});
        r->setOffsetMax({-24.0f, -90.0f});
    }
    body->setRichText(true);
    body->setWrap(true);
    // The box stays hidden until the first Show.
    box->setActive(false);
    return box;
}

}  // namespace game::DropInfoBox
