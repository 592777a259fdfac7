// The item grid that every item screen shows: a scrolling grid of cells, one per item of a
// container, rebuilt by a timed routine that reuses the cells of the previous build and makes the
// missing ones in batches, one batch per frame. The inventory tab uses it now; the storage, the
// shops and the upgrade panel are to give it their own ItemGridSpec (template, batch size, cell
// numbering, order, skill-image rule, after-build step) and keep their own ItemGrid.
//
// The build (ItemGrid::Build, started on the owning screen's component):
//   1. iconNum becomes 0..n-1 (container order) and iconRarity the rarity of each slot; the grid's
//      order, if any, then reorders both in step (ItemGridSort);
//   2. the cells of the previous build are put aside and an array of n cells begins; position i
//      takes the put-aside cell of position i unchanged when there is one, else a new cell made
//      from the template under the grid's parent (local position 0, scale 1, numbered i); after
//      every `batchSize`-th new cell the routine waits one frame;
//   3. each cell draws the slot at iconNum[i] (ItemCellLook), or is hidden when there is none;
//   4. the put-aside cells left over (positions at or beyond n) are destroyed and the after-build
//      step runs.
// A build stopped by a new one (only one runs per grid) leaves both arrays in the grid's fields:
// the next build takes, position by position, the stopped build's cell or else its put-aside
// one, so every cell made so far is reused or destroyed and none is left behind clickable.
//
// The sorts are exchange sorts: for each position i from the first to the next-to-last, the
// entry at i is compared with the entry at each later k in turn, and whenever the later one
// ranks before it the two positions swap (in both arrays) and the comparison goes on with the
// new entry at i. They are not stable: the order of entries that tie on every key is what this
// procedure leaves, which the screens rely on (a library sort would break ties otherwise).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace rt {
class Component;
class GameObject;
class Material;
}  // namespace rt

namespace game {

class InventoryManager;
class ItemInfo;

// The rarity tables every item screen draws with, read through one index clamped to 0..5
// (ClampRarity): a stored or loaded rarity outside the tables reads as the nearest row.
struct ItemRarityTables {
    static constexpr int rarityNum = 6;
    static int ClampRarity(int rarity);
    // The background of a cell or slot per rarity.
    static rt::Color IconBackColor(int rarity);
    // The line colour per rarity (the detail popup and the storage draw with it).
    static rt::Color LineColor(int rarity);
};

// The sort keys of one entry: its item type (3 equipment, 2 usable, 1 material, 0 no defined
// item), its equipment type (1 weapon .. 7 earring, 0 none) and its id.
struct ItemSortKeys {
    int itemType = 0;
    int equipType = 0;
    int item = 0;
};

namespace ItemGridSort {

// The keys of the entry at container slot `index`.
using KeysOf = std::function<ItemSortKeys(int index)>;

// Higher rarity first; at equal rarity the higher item type; between two equipment entries the
// lower equipment type. (Order type 1.)
void RarityAndItemTypeOrder(std::vector<int>& iconNum, std::vector<int>& iconRarity, const KeysOf& keys);
// Higher item type first; between two equipment entries the lower equipment type, then the
// higher rarity, then the higher item id; between two other entries of one type the higher
// rarity. (Order type 2.)
void ItemTypeAndRarityAndItemLevelOrder(std::vector<int>& iconNum, std::vector<int>& iconRarity, const KeysOf& keys);
// The bag sides' order by its type: 1 RarityAndItemTypeOrder, 2 ItemTypeAndRarityAndItemLevelOrder,
// any other keeps the order the tables have.
void OrderOfType(int orderType, std::vector<int>& iconNum, std::vector<int>& iconRarity, const KeysOf& keys);
// Higher rarity first, nothing else.
void RarityOrder(std::vector<int>& iconNum, std::vector<int>& iconRarity);

}  // namespace ItemGridSort

// Whether filter tab `tab` (0 all, 1 weapons, 2 other equipment, 3 usable items, 4 materials)
// admits the entry; another tab admits nothing.
bool FilterTabAdmits(int tab, const ItemInfo& entry);

// The material a cell's frame and icon take: the option filter's glow on a highlighted item,
// else the shine of an item with a special option, else none.
enum class CellMaterial { None, ItemShine, FilterGlow };

// The shared runtime material of a choice ("Materials/ItemShine_Mat", "Materials/ItemFilterGlow_Mat"),
// nullptr for None. Both looks are set here, once: the shine a pale flash, the filter glow a green
// one that stands out from it.
std::shared_ptr<rt::Material> CellMaterialOf(CellMaterial material);
// Draws `frame` (an item box's "GradeFrame") and its picture child `pictureName` with the material.
void ApplyCellMaterial(rt::GameObject& frame, std::string_view pictureName, CellMaterial material);

// What a cell shows for one entry.
struct ItemCellLook {
    bool skillShown = false;
    std::string skillIconPath;  // "Images/UI/SkillIcon/WeaponSkill/" + skill name
    rt::Color background{};
    int rarity = 0;  // the frame's row (clamped)
    std::string iconPath;  // "Images/" + the entry's icon path
    CellMaterial material = CellMaterial::None;
    bool notifyShown = false;
    std::string countText;
    bool lockShown = false;
};

// Which weapons' skill image names lose the word "Up": the item 103504 only, or every one; a grid
// whose cells show no skill image at all (the slime dungeon's materials) says NoSkillImage.
enum class SkillNameUpRule { ItemSwordOther0403Only, EveryWeapon, NoSkillImage };

// The look of `entry` at container slot `index`: `isNew` says whether the slot carries the
// new-item badge, `highlighted` whether the option filter highlights it.
ItemCellLook CellLookOf(const ItemInfo& entry, int rarity, bool isNew, bool highlighted, SkillNameUpRule upRule);

// Puts a look on a cell of the item template (its background image, "SkillImg", "GradeFrame" with
// "ItemIcon", "Notify", "Text", "Lock"); pictures come through the icon cache.
void ApplyCellLook(rt::GameObject& cell, const ItemCellLook& look, const rt::Sprite& frame);

// The parts of a cell template: the background image on the root, "SkillImg", "GradeFrame" with
// "ItemIcon", "Notify" (the new-item badge), "Text" (the count) and "Lock". The cell component
// and the click are the caller's.
void BuildItemCellParts(rt::GameObject& root, float side);
// "GradeFrame" filling `root` with its picture `pictureName` inset on it; neither catches touches.
rt::GameObject* BuildItemCellGradeFrame(rt::GameObject& root, std::string_view pictureName = "ItemIcon");
// The parts of an item box (the detail popup's, the treasure chest's rewards): the background
// plate on the root (not a button), "GradeFrame" with "Item", and "NumberArea" along the bottom
// with its count label "Text" of `numberSize`.
void BuildItemBoxParts(rt::GameObject& box, float numberSize);
// The parts of a drop-list cell of `side` (the goddess's and the slime dungeon's lists): the
// background plate on the root (a button), "GradeFrame" with "ItemIcon", a small hidden
// "SkillImg" at the top left and the chance label "PerTx" below the cell. The click is the caller's.
void BuildDropCellParts(rt::GameObject& cell, float side);
// The selection mark "Focus" of a cell (hidden): a frame of four edges that leaves the icon visible.
void BuildItemCellFocusFrame(rt::GameObject& root);

// The scrolling part of an item screen's grid: "ScrollRect" under `side` (masked, vertical,
// clamped, its plate catching the drags between cells) holding "Contents", `columns` columns of
// square cells of `cellSide` that grow downwards with their rows. Found again when it exists; the
// caller places "ScrollRect" in its side and returns the scroll object from here.
rt::GameObject* BuildItemGridScroll(rt::GameObject& side, float cellSide, float leftPadding, int columns = 6);

// One grid's set-up, given by its screen.
struct ItemGridSpec {
    std::string templatePath;
    int batchSize = 50;
    // The container's entry count now.
    std::function<int()> count;
    // The rarity of slot `index` (0 outside the container).
    std::function<int(int index)> rarityOf;
    // The screen's order, run on the fresh tables; empty keeps container order.
    std::function<void(std::vector<int>& iconNum, std::vector<int>& iconRarity)> sort;
    // Gives a new cell its grid position (the cell component's SetItemIconInfo).
    std::function<void(rt::GameObject& cell, int position)> number;
    // Draws slot `index` on the cell; false when the container has no such slot (the cell hides).
    std::function<bool(rt::GameObject& cell, int index, int position)> draw;
    // After the build, once every cell is drawn.
    std::function<void()> afterBuild;
};

// Makes `spec` count and rate the entries of the player's bag that `bag` finds when asked (none
// found: no entries, rarity 0).
void CountBagEntries(ItemGridSpec& spec, std::function<const InventoryManager*()> bag);

// The grids of the item screens. Each screen keeps its own ItemGrid per grid and starts its spec
// from the defaults of its kind (ItemGridDefaultsOf), then adds its container and drawing.
enum class ItemGridKind {
    Inventory,           // the inventory tab
    StorageInventory,    // the storage panel's inventory side
    StoragePage,         // the storage panel's page side
    StageShopStock,
    StageShopInventory,
    DarkShopStock,
    DarkShopInventory,
    EventShopStock,
    EventShopInventory,
    UpgradePanel,        // the blacksmith's list of equipment
    SlimeMaterials,      // the slime dungeon popup's material list
};

// What one kind of grid builds with: its cell template, the batch of new cells per frame, the
// cell's button type (-1 for cells without one), the protected key its screen keeps the order
// under (empty: slot order, no sort), the skill-image rule, and whether the filter tabs apply.
struct ItemGridDefaults {
    const char* templatePath;
    int batchSize;
    int btType;
    const char* orderKey;
    SkillNameUpRule upRule;
    bool filterTabs;
};
const ItemGridDefaults& ItemGridDefaultsOf(ItemGridKind kind);
// A spec holding the template and batch size of `kind`; the screen fills the rest.
ItemGridSpec ItemGridSpecOf(ItemGridKind kind);

// The hold-to-repeat count change of an item screen's count buttons (the storage's and the
// shops' detail popups): pressing plus (+1) or minus (-1) sets the screen's changeItemPlusNum and
// starts Run by name; releasing sets it to 0 and stops the routine. The routine steps at once,
// then after 1 s, 0.7 s, 0.4 s, then 0.8 times the last wait down to about 0.043 s, of real time
// (the screens pause the game).
struct ItemCountRepeat {
    static constexpr float kFirstInterval = 1.0f;
    // The wait after one of `interval`: above 0.5 s it drops by 0.3 s; else above 0.05 s it is
    // multiplied by 0.8; at or below 0.05 s it stays.
    static float NextInterval(float interval);
    // One step of direction `plusNum` on `count` within 1..stackCount: false, with plusNum set to
    // 0, when the count is at its end (or plusNum is neither 1 nor -1).
    static bool Step(int& plusNum, int& count, int stackCount);
    // The routine on the screen's fields. `stackCount` is the selected item's stack count (below
    // 1: nothing is selected and the routine ends at once); `shown` redraws the count, its two
    // buttons and plays the button sound after each step.
    static rt::Routine Run(int& plusNum, int& count, std::function<int()> stackCount, std::function<void(int count)> shown);
};

class ItemGrid {
public:
    // The cells, one per entry in display order (a cell may read empty once destroyed outside).
    std::vector<rt::Ref<rt::GameObject>> iconObjs;
    // The previous build's cells not taken yet; empty between builds.
    std::vector<rt::Ref<rt::GameObject>> putAsideObjs;
    // Display position -> container slot, and the rarity at each position.
    std::vector<int> iconNum;
    std::vector<int> iconRarity;
    // The running build on its owner, or none.
    rt::RoutineHandle settingCoroutine;
    // The cells the last build made new (the reused ones are not counted).
    int lastNewCellCount = 0;

    // Stops a running build on `owner` (its cells stay in the fields) and starts a new one there.
    void Rebuild(rt::Component& owner, const ItemGridSpec& spec, rt::GameObject* parent);
    bool Building() const { return static_cast<bool>(settingCoroutine); }
    // The number of cells that exist (destroyed ones not counted), in both arrays.
    int LiveCellCount() const;

private:
    rt::Routine Build(rt::Component& owner, ItemGridSpec spec, rt::Ref<rt::GameObject> parent);
};

}  // namespace game
