/*
 * Turns the entries of a container into grid cells and draws them. A screen starts from the
 * defaults of its grid kind and fills an ItemGridSpec with callbacks; ItemGrid::Rebuild then runs
 * Build as a routine on the owner, which fills two slot tables, sorts them in step and hands each
 * cell to the spec's draw. Drawing has two halves: CellLookOf reduces an entry to plain data, and
 * ApplyCellLook writes that data onto child objects found by name. The functions that build the
 * cell parts create those names, and the drawing code skips a child it can't find, so a name
 * changed on one side makes its picture vanish without an error.
 */
#include "screens/item_grid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "effects/icon_cache_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/art/art.h"
#include "platform/render/material.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/screen_lookups.h"

namespace game {

// ---------------------------------------------------------------- rarity tables

namespace {

using ScreenLookups::kSwordOther0403;
using ScreenLookups::WithoutUp;

// A new rarity needs a higher rarityNum and a row in both colour tables. A forgotten row still
// compiles, because std::array fills absent elements with default values.
constexpr std::array<rt::Color, ItemRarityTables::rarityNum> kIconBackColor = {{
    {0.1568628f, 0.1411765f, 0.1137255f, 1.0f},
    {0.007843138f, 0.07450981f, 0.2039216f, 1.0f},
    {0.1294118f, 0.05098039f, 0.2039216f, 1.0f},
    {0.1529412f, 0.06107477f, 0.03137255f, 1.0f},
    {0.1529412f, 0.03921569f, 0.03137255f, 1.0f},
    {0.1529412f, 0.03921569f, 0.03137255f, 1.0f},
}};

// Rows 3 and 4 share a line colour here, while rows 4 and 5 share a background above, so neither
// table alone tells all six rarities apart.
constexpr std::array<rt::Color, ItemRarityTables::rarityNum> kLineColor = {{
    {1.0f, 0.9776288f, 0.5911949f, 0.6f},
    {0.2156863f, 0.4627451f, 0.9529412f, 0.6f},
    {0.4794485f, 0.2421383f, 1.0f, 0.6980392f},
    {1.0f, 0.6980392f, 0.08235294f, 0.6f},
    {1.0f, 0.6980392f, 0.08235294f, 0.6f},
    {0.899371f, 0.2483276f, 0.229085f, 0.6f},
}};

}  // namespace

// Rarity -2 reads row 0 and 9 reads row 5. The clamp has to come before the callers' cast to
// size_t, which would turn a negative rarity into a huge index.
int ItemRarityTables::ClampRarity(int rarity) { return std::clamp(rarity, 0, rarityNum - 1); }

rt::Color ItemRarityTables::IconBackColor(int rarity) {
    return kIconBackColor[static_cast<std::size_t>(ClampRarity(rarity))];
}

rt::Color ItemRarityTables::LineColor(int rarity) { return kLineColor[static_cast<std::size_t>(ClampRarity(rarity))]; }

// ---------------------------------------------------------------- sorts

namespace {

constexpr int kEquipmentType = static_cast<int>(ItemInfo::ItemType::Equipment);

// The exchange sort shared by every order: `before(k, i)` says whether the entry now at position
// k ranks before the one now at i.
template <class Before>
void ExchangeSort(std::vector<int>& iconNum, std::vector<int>& iconRarity, Before before) {
    // The tables are expected to be equally long; if they differ, entries beyond the shorter
    // length stay where they are.
    const std::size_t n = std::min(iconNum.size(), iconRarity.size());
    // Written as i + 1 < n because n is unsigned: with an empty table, n - 1 would wrap to a huge
    // bound.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t k = i + 1; k < n; ++k) {
            // The callback gets positions, not values, so it reads the tables as earlier swaps
            // left them. It must return false on a tie. For slots 0, 1, 2 with rarities 1, 1, 2,
            // position 0 ties with 1 and then swaps with 2, giving slots 2, 1, 0: the two tied
            // entries end up reversed.
            if (before(k, i)) {
                std::swap(iconNum[i], iconNum[k]);
                std::swap(iconRarity[i], iconRarity[k]);
            }
        }
    }
}

}  // namespace

void ItemGridSort::RarityAndItemTypeOrder(std::vector<int>& iconNum, std::vector<int>& iconRarity, const KeysOf& keys) {
    ExchangeSort(iconNum, iconRarity, [&](std::size_t k, std::size_t i) {
        if (iconRarity[k] != iconRarity[i]) return iconRarity[k] > iconRarity[i];
        // Keys are looked up by the container slot stored at the position, not by the position
        // itself, and only once the rarities tie.
        const ItemSortKeys a = keys(iconNum[k]);
        const ItemSortKeys b = keys(iconNum[i]);
        if (a.itemType != b.itemType) return a.itemType > b.itemType;
        // Two entries of one type that are not equipment tie here, so they don't swap.
        return a.itemType == kEquipmentType && a.equipType < b.equipType;
    });
}

void ItemGridSort::ItemTypeAndRarityAndItemLevelOrder(std::vector<int>& iconNum, std::vector<int>& iconRarity,
                                                      const KeysOf& keys) {
    ExchangeSort(iconNum, iconRarity, [&](std::size_t k, std::size_t i) {
        // Both keys are fetched anew for each pair compared: 100 entries make 4950 comparisons and
        // 9900 calls, so the callback should be cheap.
        const ItemSortKeys a = keys(iconNum[k]);
        const ItemSortKeys b = keys(iconNum[i]);
        if (a.itemType != b.itemType) return a.itemType > b.itemType;
        if (a.itemType == kEquipmentType) {
            if (a.equipType != b.equipType) return a.equipType < b.equipType;
            if (iconRarity[k] != iconRarity[i]) return iconRarity[k] > iconRarity[i];
            // The last tie-break is the item id; no level is read. Entries with the same id and
            // rarity still tie.
            return a.item > b.item;
        }
        return iconRarity[k] > iconRarity[i];
    });
}

void ItemGridSort::OrderOfType(int orderType, std::vector<int>& iconNum, std::vector<int>& iconRarity,
                               const KeysOf& keys) {
    // With another order type neither table is touched and the keys callback is never called.
    if (orderType == 1) RarityAndItemTypeOrder(iconNum, iconRarity, keys);
    else if (orderType == 2) ItemTypeAndRarityAndItemLevelOrder(iconNum, iconRarity, keys);
}

void ItemGridSort::RarityOrder(std::vector<int>& iconNum, std::vector<int>& iconRarity) {
    ExchangeSort(iconNum, iconRarity, [&](std::size_t k, std::size_t i) { return iconRarity[k] > iconRarity[i]; });
}

// ---------------------------------------------------------------- filter

bool FilterTabAdmits(int tab, const ItemInfo& entry) {
    using E = ItemInfo::EquipmentType;
    // Tabs 1 and 2 test the equipment type, tabs 3 and 4 the item type. An entry that fits none of
    // the four shows under tab 0 only.
    switch (tab) {
    case 0: return true;
    case 1: return entry.equipType == E::Weapon;
    // This is a range over enumerator values, so an equipment type inserted between Armor and
    // Earring would be admitted here without further change.
    case 2: return entry.equipType >= E::Armor && entry.equipType <= E::Earring;
    case 3: return entry.itemType == ItemInfo::ItemType::UsingItem;
    case 4: return entry.itemType == ItemInfo::ItemType::Material;
    default: return false;
    }
}

// ---------------------------------------------------------------- cells

namespace {

// The skill name is appended directly, so the trailing slash is required.
constexpr const char* kWeaponSkillIconFolder = "Images/UI/SkillIcon/WeaponSkill/";

}  // namespace

ItemCellLook CellLookOf(const ItemInfo& entry, int rarity, bool isNew, bool highlighted, SkillNameUpRule upRule) {
    ItemCellLook look;
    // In the other cases skillShown stays false and the path empty, which makes ApplyCellLook hide
    // the image and skip the icon lookup.
    if (entry.equipType == ItemInfo::EquipmentType::Weapon && upRule != SkillNameUpRule::NoSkillImage) {
        std::string skill = entry.GetSkillName();
        if (upRule == SkillNameUpRule::EveryWeapon || entry.id() == kSwordOther0403) skill = WithoutUp(std::move(skill));
        look.skillShown = true;
        look.skillIconPath = kWeaponSkillIconFolder + skill;
    }
    look.rarity = ItemRarityTables::ClampRarity(rarity);
    look.background = ItemRarityTables::IconBackColor(look.rarity);
    look.iconPath = "Images/" + entry.GetItemPath();
    // The highlight is tested first, so a highlighted item with a special option glows instead of
    // shining. For the shine, an option result of 0 counts as present; only negative values mean
    // none.
    if (highlighted) {
        look.material = CellMaterial::FilterGlow;
    } else if (entry.CheckSpecialOption() >= 0) {
        look.material = CellMaterial::ItemShine;
    }
    look.notifyShown = isNew;
    // Equipment and stacks of one keep an empty countText. ApplyCellLook writes it all the same,
    // which clears the number a reused cell showed for its previous item.
    if (!entry.IsEquipment()) {
        const std::int64_t count = entry.GetItemOptionValue(ItemInfo::ItemOption::Number);
        if (count > 1) look.countText = std::to_string(count);
    }
    look.lockShown = entry.isLock;
    return look;
}

namespace {

// Null covers both a missing child and a child without an Image, so callers need a single check.
rt::Image* ChildImage(rt::GameObject& root, std::string_view path) {
    rt::GameObject* go = root.find(path);
    return go ? go->getComponent<rt::Image>() : nullptr;
}

// A missing child is ignored, so a template without a badge or a lock can take the same look.
void Show(rt::GameObject& root, std::string_view path, bool on) {
    if (rt::GameObject* go = root.find(path); go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

std::shared_ptr<rt::Material> CellMaterialOf(CellMaterial material) {
    if (material == CellMaterial::None) return nullptr;
    const bool glow = material == CellMaterial::FilterGlow;
    // The loaded material is shared, so the flash values below apply to each cell that uses it.
    // They are per material, not per item; a cell-specific tint can't be set this way.
    std::shared_ptr<rt::Material> m = rt::Material::load(glow ? "Materials/ItemFilterGlow_Mat" : "Materials/ItemShine_Mat");
    if (m) {
        m->flashColor = glow ? rt::Color{0.35f, 1.0f, 0.45f, 1.0f} : rt::Color{1.0f, 1.0f, 0.85f, 1.0f};
        m->flashAmount = glow ? 0.45f : 0.2f;
    }
    return m;
}

void ApplyCellMaterial(rt::GameObject& frame, std::string_view pictureName, CellMaterial material) {
    const std::shared_ptr<rt::Material> m = CellMaterialOf(material);
    // The call is made for None too, with a null material: skipping it would leave a reused cell
    // with the glow or shine of the item it showed before.
    if (rt::Image* grade = frame.getComponent<rt::Image>()) grade->setMaterial(m);
    if (rt::GameObject* picture = frame.find(pictureName)) {
        if (rt::Image* img = picture->getComponent<rt::Image>()) img->setMaterial(m);
    }
}

// Cells are reused between builds, so each part is set on each call, including the ones to hide; a
// part left out would keep showing the previous item.
void ApplyCellLook(rt::GameObject& cell, const ItemCellLook& look, const rt::Sprite& frame) {
    // Build hides a cell whose draw fails and may reuse it later, so drawing has to make it active
    // again.
    if (!cell.activeSelf()) cell.setActive(true);
    Show(cell, "SkillImg", look.skillShown);
    if (look.skillShown) {
        if (rt::Image* skill = ChildImage(cell, "SkillImg")) skill->setSprite(IconCacheManager::GetIcon(look.skillIconPath));
    }
    if (rt::Image* back = cell.getComponent<rt::Image>()) back->setColor(look.background);
    // The caller picks the frame sprite and has to match it to look.rarity, which is not read
    // here.
    if (rt::Image* grade = ChildImage(cell, "GradeFrame")) grade->setSprite(frame);
    if (rt::Image* icon = ChildImage(cell, "GradeFrame/ItemIcon")) icon->setSprite(IconCacheManager::GetIcon(look.iconPath));
    if (rt::GameObject* grade = cell.find("GradeFrame")) ApplyCellMaterial(*grade, "ItemIcon", look.material);
    Show(cell, "Notify", look.notifyShown);
    if (rt::GameObject* count = cell.find("Text")) {
        if (rt::Text* text = count->getComponent<rt::Text>()) text->setText(look.countText);
    }
    Show(cell, "Lock", look.lockShown);
}

rt::GameObject* BuildItemCellGradeFrame(rt::GameObject& root, std::string_view pictureName) {
    rt::GameObject* grade = rt::ui::ensureChild(root, "GradeFrame");
    rt::ui::place(grade, {0.0f, 0.0f}, {1.0f, 1.0f});
    grade->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
    rt::GameObject* icon = rt::ui::ensureChild(*grade, pictureName);
    // The anchors leave 14% free on each side, so the picture covers 72% of the frame's width and
    // height.
    rt::ui::place(icon, {0.14f, 0.14f}, {0.86f, 0.86f});
    rt::Image* iconImg = icon->getOrAddComponent<rt::Image>();
    iconImg->setRaycastTarget(false);
    iconImg->setPreserveAspect(true);
    return grade;
}

void BuildItemBoxParts(rt::GameObject& box, float numberSize) {
    rt::ui::plate(box, ItemRarityTables::IconBackColor(0), false);
    // The picture is named "Item" here, not "ItemIcon", so ApplyCellLook would not find it;
    // ApplyCellMaterial takes the picture's name as a parameter and can serve both.
    BuildItemCellGradeFrame(box, "Item");
    rt::GameObject* number = rt::ui::ensureChild(box, "NumberArea");
    rt::ui::place(number, {0.0f, 0.0f}, {1.0f, 0.3f});
    rt::ui::label(*number, "Text", numberSize, rt::Alignment::LowerRight);
}

void BuildDropCellParts(rt::GameObject& cell, float side) {
    rt::ui::plate(cell, ItemRarityTables::IconBackColor(0), true);
    BuildItemCellGradeFrame(cell);
    rt::GameObject* skill = rt::ui::ensureChild(cell, "SkillImg");
    rt::ui::place(skill, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {4.0f, -4.0f}, {30.0f, 30.0f});
    skill->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
    skill->setActive(false);
    // At side 100 the offset is -68: half the side, plus 18, which is one more than half the
    // label's height of 34.
    rt::ui::panelLabel(cell, "PerTx", 24.0f, {0.0f, -side / 2.0f - 18.0f}, {110.0f, 34.0f});
}

// Part sizes scale with the side while the small margins are fixed: at side 100 the skill image is
// 30, the badge 18, the lock 26 and the count text 22. The optional images start hidden, so a cell
// shows none of them before its first look is applied.
void BuildItemCellParts(rt::GameObject& root, float side) {
    if (!rt::rectOf(root)) root.addComponent<rt::RectTransform>();
    rt::ui::place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side, side});
    rt::ui::plate(root, ItemRarityTables::IconBackColor(0), true);

    BuildItemCellGradeFrame(root);

    rt::GameObject* skill = rt::ui::ensureChild(root, "SkillImg");
    rt::ui::place(skill, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {6.0f, -6.0f}, {side * 0.3f, side * 0.3f});
    skill->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
    skill->setActive(false);

    rt::GameObject* notify = rt::ui::ensureChild(root, "Notify");
    // The badge is centred on a point 12% of the side in from the top right corner. At side 100 it
    // is 18 wide, so it spans 3 to 21 units from both edges.
    rt::ui::place(notify, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-side * 0.12f, -side * 0.12f},
                  {side * 0.18f, side * 0.18f});
    rt::ui::plate(*notify, rt::Color::rgb8(236, 52, 52, 255), false);
    notify->setActive(false);

    rt::Text* count = rt::ui::label(root, "Text", side * 0.22f, rt::Alignment::LowerRight);
    if (rt::RectTransform* r = rt::rectOf(count->gameObject())) {
        // The offsets pull the label in from the cell's edges; the upper ones are negative because
        // they are measured from the top right corner.
        r->setOffsetMin({6.0f, 4.0f});
        r->setOffsetMax({-8.0f, -4.0f});
    }
    count->setText("");

    rt::GameObject* lock = rt::ui::ensureChild(root, "Lock");
    rt::ui::place(lock, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {6.0f, 6.0f}, {side * 0.26f, side * 0.26f});
    rt::Image* lockImg = lock->getOrAddComponent<rt::Image>();
    lockImg->setSprite(rt::Art::sprite("Images/UI/ItemLock"));
    lockImg->setRaycastTarget(false);
    lock->setActive(false);
}

void BuildItemCellFocusFrame(rt::GameObject& root) {
    rt::GameObject* focus = rt::ui::ensureChild(root, "Focus");
    rt::ui::place(focus, {0.0f, 0.0f}, {1.0f, 1.0f});
    constexpr float kEdge = 6.0f;
    struct EdgePlace {
        const char* name;
        rt::Vec2 min, max, size;
    };
    // Each edge stretches along one axis through its anchors, so its size is 0 on that axis and
    // kEdge on the other.
    const EdgePlace edges[] = {{"Top", {0, 1}, {1, 1}, {0, kEdge}},
                               {"Bottom", {0, 0}, {1, 0}, {0, kEdge}},
                               {"Left", {0, 0}, {0, 1}, {kEdge, 0}},
                               {"Right", {1, 0}, {1, 1}, {kEdge, 0}}};
    for (const EdgePlace& e : edges) {
        rt::GameObject* edge = rt::ui::ensureChild(*focus, e.name);
        // The pivot is the midpoint of the anchors, for example (0.5, 1) for "Top" and (0, 0.5)
        // for "Left", which makes the thickness grow into the cell rather than out of it.
        rt::ui::place(edge, e.min, e.max, {(e.min.x + e.max.x) / 2.0f, (e.min.y + e.max.y) / 2.0f}, {}, e.size);
        rt::ui::plate(*edge, rt::Color::rgb8(246, 225, 156, 255), false);
    }
    focus->setActive(false);
}

// ---------------------------------------------------------------- the grids of the screens

namespace {

// The inventory tab and the storage's inventory side name this same key, and the inventory sides
// of the three shops share the next one, so grids with one key share one stored order.
constexpr const char* kInvenOrderKey = "InvenOrderType";
constexpr const char* kShopOrderKey = "ShopOrderType";
constexpr const char* kUpgradeOrderKey = "UpgradeOrderType";
constexpr const char* kNoOrder = "";

using Rule = SkillNameUpRule;

// In the order of ItemGridKind.
constexpr std::array<ItemGridDefaults, 11> kGridDefaults = {{
    {"Prefabs/UI/Item", 50, -1, kInvenOrderKey, Rule::ItemSwordOther0403Only, true},
    {"Prefabs/UI/ItemInStorage", 40, 1, kInvenOrderKey, Rule::EveryWeapon, true},
    {"Prefabs/UI/ItemInStorage", 40, 0, kNoOrder, Rule::EveryWeapon, false},
    {"Prefabs/UI/ItemInShop", 50, 0, kNoOrder, Rule::ItemSwordOther0403Only, false},
    {"Prefabs/UI/ItemInShop", 50, 1, kShopOrderKey, Rule::EveryWeapon, true},
    {"Prefabs/UI/ItemInShop", 50, 2, kNoOrder, Rule::ItemSwordOther0403Only, false},
    {"Prefabs/UI/ItemInShop", 50, 3, kShopOrderKey, Rule::EveryWeapon, true},
    {"Prefabs/UI/ItemInShop", 40, 4, kNoOrder, Rule::EveryWeapon, false},
    {"Prefabs/UI/ItemInShop", 40, 5, kShopOrderKey, Rule::EveryWeapon, true},
    {"Prefabs/UI/ItemInUpgradeItem", 40, -1, kUpgradeOrderKey, Rule::ItemSwordOther0403Only, false},
    {"Prefabs/UI/ItemInSlime", 25, -1, kNoOrder, Rule::NoSkillImage, false},
}};

}  // namespace

const ItemGridDefaults& ItemGridDefaultsOf(ItemGridKind kind) {
    const auto at = static_cast<std::size_t>(kind);
    // A kind beyond the table falls back to the inventory's row, so a new enumerator without its
    // own row silently builds inventory cells. Rows are matched by position alone.
    return kGridDefaults[at < kGridDefaults.size() ? at : 0];
}

void CountBagEntries(ItemGridSpec& spec, std::function<const InventoryManager*()> bag) {
    // The finder is captured by value and asked on each call instead of keeping a bag pointer, so
    // the spec can outlive this call and follow a bag that appears or goes away later.
    spec.count = [bag] {
        const InventoryManager* found = bag();
        return found ? found->GetCurInvenNum() : 0;
    };
    spec.rarityOf = [bag](int index) {
        const InventoryManager* found = bag();
        return found ? found->GetItemRarity(index) : 0;
    };
}

// Button type, order key, skill-image rule and filter tabs are not carried over; a screen reads
// those from ItemGridDefaultsOf. Until count is set a build has no entries, and without draw its
// cells are hidden.
ItemGridSpec ItemGridSpecOf(ItemGridKind kind) {
    const ItemGridDefaults& d = ItemGridDefaultsOf(kind);
    ItemGridSpec spec;
    spec.templatePath = d.templatePath;
    spec.batchSize = d.batchSize;
    return spec;
}

// ---------------------------------------------------------------- hold-to-repeat count

float ItemCountRepeat::NextInterval(float interval) {
    // From 0.4 s it takes ten multiplications to get from 0.32 through 0.054 to 0.043, where the
    // wait stays: about 23 steps a second.
    if (interval > 0.5f) return interval - 0.3f;
    if (interval > 0.05f) return interval * 0.8f;
    return interval;
}

bool ItemCountRepeat::Step(int& plusNum, int& count, int stackCount) {
    // With a stack of 5, plus ends at 5 and minus ends at 1. If the count is already above the
    // stack, plus stops without lowering it, while minus still counts down.
    const bool atEnd = (plusNum == 1 && count >= stackCount) || (plusNum == -1 && count <= 1) ||
                       (plusNum != 1 && plusNum != -1);
    if (atEnd) {
        // This writes through to the screen's own field, so the screen can see that the repeat has
        // ended.
        plusNum = 0;
        return false;
    }
    count += plusNum;
    return true;
}

// Both references are kept across the waits, so the fields behind them must outlive the routine.
rt::Routine ItemCountRepeat::Run(int& plusNum, int& count, std::function<int()> stackCount,
                                 std::function<void(int count)> shown) {
    float interval = kFirstInterval;
    if (!stackCount || stackCount() < 1) co_return;
    while (true) {
        // The stack is asked for again on each pass, because the selection or its size can change
        // during a wait.
        const int stack = stackCount();
        if (stack < 1 || !Step(plusNum, count, stack)) co_return;
        if (shown) shown(count);
        co_await rt::WaitForSecondsRealtime{interval};
        interval = NextInterval(interval);
    }
}

// ---------------------------------------------------------------- the build

int ItemGrid::LiveCellCount() const {
    // A stopped build leaves cells in both arrays. A taken cell is removed from the put-aside
    // array, so it is not counted twice.
    int n = 0;
    for (const auto& cells : {&iconObjs, &putAsideObjs})
        for (const rt::Ref<rt::GameObject>& c : *cells)
            if (c) ++n;
    return n;
}

void ItemGrid::Rebuild(rt::Component& owner, const ItemGridSpec& spec, rt::GameObject* parent) {
    // The old routine must stop first: two builds would write the same tables and cell arrays in
    // turn.
    if (settingCoroutine) owner.stopRoutine(settingCoroutine);
    settingCoroutine = {};
    const rt::RoutineHandle handle = owner.startRoutine(Build(owner, spec, rt::Ref<rt::GameObject>(parent)));
    // A build without a batch wait ends inside the start call.
    if (owner.isRoutineRunning(handle)) settingCoroutine = handle;
}

// The spec is a copy and the parent a checked reference, since the routine outlives the call that
// starts it. The owner and this grid are used directly after each wait, so both must still exist
// and the grid must not move while a build runs.
rt::Routine ItemGrid::Build(rt::Component& owner, ItemGridSpec spec, rt::Ref<rt::GameObject> parent) {
    // A missing or negative count becomes 0, and the build then only removes the previous cells.
    const int n = std::max(0, spec.count ? spec.count() : 0);
    iconNum.resize(static_cast<std::size_t>(n));
    iconRarity.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        iconNum[static_cast<std::size_t>(i)] = i;
        iconRarity[static_cast<std::size_t>(i)] = ItemRarityTables::ClampRarity(spec.rarityOf ? spec.rarityOf(i) : 0);
    }
    // The sort may reorder the tables but must not shorten them: the loop below reads iconNum at
    // each of the n positions.
    if (spec.sort) spec.sort(iconNum, iconRarity);

    // Put the previous cells aside, position by position: a stopped build's own cell first, else
    // the cell it had not taken yet (a second cell at one position is not reused).
    std::vector<rt::Ref<rt::GameObject>> previous(std::max(iconObjs.size(), putAsideObjs.size()));
    // Example: a first build of 100 entries stopped at its first wait with a batch of 50 leaves
    // cells at 0 to 49. The next build reuses those 50 and makes only the other 50.
    for (std::size_t i = 0; i < previous.size(); ++i) {
        rt::Ref<rt::GameObject> own = i < iconObjs.size() ? iconObjs[i] : rt::Ref<rt::GameObject>{};
        rt::Ref<rt::GameObject> aside = i < putAsideObjs.size() ? putAsideObjs[i] : rt::Ref<rt::GameObject>{};
        if (own && aside) {
            aside->setActive(false);
            owner.scene().destroy(aside.get());
        }
        previous[i] = own ? own : aside;
    }
    // The cells go into a field, not a local, so that a build stopped at a wait leaves the untaken
    // ones where the next build finds them.
    putAsideObjs = std::move(previous);
    // During a build, positions not reached yet are empty here although iconNum is already
    // complete, so readers must check each reference.
    iconObjs.assign(static_cast<std::size_t>(n), rt::Ref<rt::GameObject>{});

    // At least 1, because the batch is used as a divisor below.
    const int batch = std::max(1, spec.batchSize);
    int newCells = 0;
    lastNewCellCount = 0;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        rt::GameObject* cell = nullptr;
        bool made = false;
        // A cell destroyed elsewhere reads empty, so its position gets a new one.
        if (at < putAsideObjs.size() && putAsideObjs[at]) {
            cell = putAsideObjs[at].get();
            putAsideObjs[at].reset();
        } else if (rt::GameObject* under = parent.get()) {
            cell = owner.scene().instantiate(spec.templatePath, under);
            if (cell) {
                cell->transform().setLocalPosition({0.0f, 0.0f});
                cell->transform().setLocalScale({1.0f, 1.0f});
                // Only new cells are numbered: a reused cell stays at its position, and its number
                // still holds.
                if (spec.number) spec.number(*cell, i);
                made = true;
                ++newCells;
                ++lastNewCellCount;
            }
        }
        // Without a parent or a usable template the position stays empty and the build goes on.
        if (!cell) continue;
        iconObjs[at] = rt::Ref<rt::GameObject>(cell);
        if (!spec.draw || !spec.draw(*cell, iconNum[at], i)) cell->setActive(false);
        // The wait comes after the cell is stored and drawn, so stopping here loses nothing.
        // Reused cells never cause a wait. With 120 new cells and a batch of 50 it waits after the
        // 50th and the 100th; with exactly 50 it still waits once before finishing.
        if (made && newCells % batch == 0) co_await rt::NextFrame{};
    }

    // Going from 30 entries to 20 leaves the cells of positions 20 to 29 here.
    for (rt::Ref<rt::GameObject>& left : putAsideObjs) {
        if (rt::GameObject* cell = left.get()) {
            cell->setActive(false);
            owner.scene().destroy(cell);
        }
    }
    putAsideObjs.clear();
    // Cleared before the last step, so afterBuild already sees Building() as false.
    settingCoroutine = {};
    if (spec.afterBuild) spec.afterBuild();
}

rt::GameObject* BuildItemGridScroll(rt::GameObject& side, float cellSide, float leftPadding, int columns) {
    constexpr rt::Color kGridPlate = rt::Color::rgb8(16, 17, 26, 255);
    constexpr float kCellGap = 12.0f;
    rt::GameObject* scroll = rt::ui::ensureChild(side, "ScrollRect");
    rt::ui::place(scroll, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*scroll, kGridPlate, true);  // takes the drags between cells
    scroll->getOrAddComponent<rt::RectMask2D>();
    rt::GameObject* contents = rt::ui::ensureChild(*scroll, "Contents");
    // Anchored to the top edge with the pivot there too, so added height extends downwards and the
    // first row stays in place.
    rt::ui::place(contents, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    rt::GridLayoutGroup* grid = contents->getOrAddComponent<rt::GridLayoutGroup>();
    grid->setCellSize({cellSide, cellSide});
    grid->setSpacing({kCellGap, kCellGap});
    grid->setPadding({leftPadding, 16.0f, 16.0f, 16.0f});
    grid->setConstraint(rt::GridLayoutGroup::Constraint::FixedColumnCount);
    // Nothing scrolls sideways, so the columns must fit the width: six cells of 100 with five gaps
    // of 12 take 660, plus leftPadding and 16. The mask cuts off what exceeds it.
    grid->setConstraintCount(columns);
    // Contents starts with height 0; the fitter gives it the height of its rows, without which
    // there would be nothing to scroll.
    contents->getOrAddComponent<rt::ContentSizeFitter>()->setVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
    rt::ScrollRect* view = scroll->getOrAddComponent<rt::ScrollRect>();
    view->setContent(rt::rectOf(*contents));
    view->setHorizontal(false);
    view->setVertical(true);
    view->setMovementType(rt::ScrollRect::MovementType::Clamped);
    return scroll;
}

}  // namespace game
