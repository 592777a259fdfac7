// The goddess panel's drop preview list and its item info box (see goddess_ui.h).
#include <algorithm>
#include <limits>
#include <string>

#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/drop_info_box.h"
#include "dungeon/stage_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "items/monster_drop_item_info.h"
#include "monsters/monster_info.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_grid.h"

namespace game {

namespace {

// Fills the goddess panel's drop preview and floats an item info box over the chosen cell.
// BuildGoddessDropList makes a fixed set of cells named by index, SetDropItemPopup rebuilds
// dropItemList and paints those cells, and a cell's click passes its index to ToggleItemInfoBox.
// SetItemInfoBox reads dropItemList by that same index, so the list and the cells must keep one
// order. Widgets are looked up by path under detailObj, so the names used by the builder and the
// lookups have to match. ClampDropTooltip runs last, when the box has its texts and place.
constexpr int kButtonSound = 1;  // GoddessUI::Sound's button kind
constexpr float kCellSide = 92.0f;
constexpr int kColumns = 5;
// Steps run from centre to centre: with cells of 92 this leaves 20 between columns and 46 between
// rows.
constexpr float kCellStepX = 112.0f;
constexpr float kCellStepY = 138.0f;
// Room kept under the lowest cell when the scroll content is sized.
constexpr float kContentPadding = 24.0f;
// Gap between the cell's top edge and the info box's pivot.
constexpr float kBoxRaise = 10.0f;

// Null is ignored, and an object already in the wanted state is left alone, so repeated refreshes
// cause no needless activation changes.
void Shown(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// An empty path means `parent` itself; SetDropItemPopup uses that for the skill image, whose
// object may be null.
rt::Image* ImageIn(rt::GameObject* parent, std::string_view path) {
    rt::GameObject* go = parent ? (path.empty() ? parent : parent->find(path)) : nullptr;
    return go ? go->getComponent<rt::Image>() : nullptr;
}

rt::Text* TextIn(rt::GameObject* parent, std::string_view path) {
    rt::GameObject* go = parent ? parent->find(path) : nullptr;
    return go ? go->getComponent<rt::Text>() : nullptr;
}

// The box's corners in `root`'s own space: centre and half extents.
bool MeasureIn(const rt::RectTransform& root, const rt::RectTransform& box, rt::Vec2& centre, rt::Vec2& half) {
    const rt::Rect screen = box.screenRect();
    rt::Vec2 a{}, b{};
    // Two opposite corners are enough to describe the box. If either conversion fails, the outputs
    // stay as the caller left them.
    if (!root.screenPointToLocal({screen.x, screen.y}, a) || !root.screenPointToLocal({screen.xMax(), screen.yMax()}, b))
        return false;
    // Sorting each axis gives a proper low and high corner whichever way the two spaces run.
    const rt::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const rt::Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    centre = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    half = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};
    return true;
}

// The outermost rectangle above `rect`: the root canvas's.
rt::RectTransform* RootCanvasRect(const rt::RectTransform& rect) {
    rt::RectTransform* root = nullptr;
    // Keeps the last ancestor reached. A rectangle without a parent gives null, which
    // ClampDropTooltip takes as nothing to fit against.
    for (rt::RectTransform* p = rect.parentRect(); p; p = p->parentRect()) root = p;
    return root;
}

}  // namespace

// ---------------------------------------------------------------- texts

std::string GoddessUI::ChanceText(int perMul100, bool accumPerOn) {
    return DropInfoBox::SlimeRowChance(perMul100, accumPerOn);
}

// Starts from DropInfoBox's title and contents, then changes the title in two cases. Non-weapon
// equipment that counts as demon boss gear gets its plain item name in the rarity colour; anything
// that is not equipment has its existing title coloured. Other equipment, weapons included, keeps
// the title as described.
GoddessUI::InfoTexts GoddessUI::InfoBoxTexts(const ItemInfo& item) {
    const int id = item.id();
    const int rarity = ItemInfo::ItemRarity(id);
    DropInfoBox::Texts texts = DropInfoBox::Describe(item, rarity);
    InfoTexts out{std::move(texts.title), std::move(texts.contents)};
    const bool equipment = item.IsEquipment();
    std::string plain;
    if (equipment && item.equipType != ItemInfo::EquipmentType::Weapon && DemonBossRewards::IsGear(id)) {
        plain = item.GetItemName();
    } else if (!equipment) {
        plain = std::move(out.title);
    }
    // The title of a non-equipment item was moved out above, so it has to be assigned again here
    // even when `plain` is empty.
    if (!plain.empty() || !equipment) {
        // A name that carries its own colour keeps it.
        out.title = plain.starts_with("<color=") ? plain : DropInfoBox::ColourTitle(plain, rarity);
    }
    return out;
}

// ---------------------------------------------------------------- the list

std::vector<MonsterDropItemInfo::MonsterDropItem> GoddessUI::BuildDemonDrops() {
    // Without a stage manager the preview falls back to level 1. The level and the difficulty
    // together give the item level the rewards are previewed at.
    const StageManager* stage = Stage();
    const int level = stage ? stage->GetOtherWorldLevel(9, demonDifficulty) : 1;
    const int itemLevel = MonsterInfo::GetDemonRealmDropItemLevel(level, demonDifficulty);
    return DemonBossRewards::Preview(demonBoss, itemLevel, RealTowerWeaponDrop::CurrentMultiplier());
}

void GoddessUI::SetDropItemPopup() {
    // Cleared first, so that a source which yields nothing leaves an empty list, and the popup
    // closes instead of showing the previous drops.
    dropItemList.clear();
    if (IsDemonDetailOpen()) {
        dropItemList = BuildDemonDrops();
    } else if (const MonsterDropItemInfo* info = gameObject().getComponent<MonsterDropItemInfo>()) {
        // The clamp guards only the index into selectedLvs: -1 reads entry 0, and
        // goddessSpDungeonNum reads the last entry. It needs goddessSpDungeonNum to be at least 1.
        const auto s = static_cast<std::size_t>(std::clamp(nowGoddessSpDungeon, 0, goddessSpDungeonNum - 1));
        if (auto list = info->GetDropItemList(changeDungeonType, selectedLvs[s])) dropItemList = std::move(*list);
    }
    rt::GameObject* popup = detailObj ? detailObj->find("DropItemPopup") : nullptr;
    if (dropItemList.empty()) {
        Sound(kButtonSound);
        Shown(popup, false);
        FitDropListContents();
        return;
    }
    Shown(popup, true);
    // The outer Contents is the masked view, the inner one the scrolled rows.
    rt::GameObject* rows = popup ? popup->find("Contents/Contents") : nullptr;
    // Drops past maxDropItemListNum get no cell, and SetItemInfoBox refuses their indices too.
    const int count = std::min(static_cast<int>(dropItemList.size()), maxDropItemListNum);
    for (int j = 0; j < maxDropItemListNum; ++j) {
        rt::GameObject* cell = rows ? rows->find(std::to_string(j)) : nullptr;
        if (!cell) continue;  // a missing cell is skipped
        // Cells are reused from list to list, so those past the end must be hidden or they would
        // still show older drops.
        if (j >= count) {
            Shown(cell, false);
            continue;
        }
        const MonsterDropItemInfo::MonsterDropItem& row = dropItemList[static_cast<std::size_t>(j)];
        const int id = row.item.id();
        // Clamped once here because the rarity picks both the back colour and the frame's path.
        const int rarity = ItemRarityTables::ClampRarity(ItemInfo::ItemRarity(id));
        Shown(cell, true);
        if (rt::Image* back = cell->getComponent<rt::Image>()) back->setColor(ItemRarityTables::IconBackColor(rarity));
        if (rt::Image* frame = ImageIn(cell, "GradeFrame")) frame->setSprite(rt::Art::sprite(ItemFramePath(rarity)));
        if (rt::Image* icon = ImageIn(cell, "GradeFrame/ItemIcon"))
            icon->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(id)));
        const bool weapon = row.item.IsEquipment() && row.item.equipType == ItemInfo::EquipmentType::Weapon;
        // Only weapons show a skill. For other items the sprite is cleared as well as hidden, so a
        // reused cell keeps nothing from an earlier weapon.
        rt::GameObject* skill = cell->find("SkillImg");
        if (rt::Image* img = ImageIn(skill, ""))
            img->setSprite(weapon ? IconCacheManager::GetIcon("Images/UI/SkillIcon/WeaponSkill/" +
                                                              ItemInfo::GetFixedBaseWeaponSkillName(id))
                                  : rt::Sprite{});
        Shown(skill, weapon);
        if (rt::Text* per = TextIn(cell, "PerTx")) per->setText(ChanceText(row.perMul100, row.accumPerOn));
    }
    // Has to follow the loop, because the height is measured from the cells that are active now.
    FitDropListContents();
}

void GoddessUI::FitDropListContents() {
    rt::GameObject* popup = detailObj ? detailObj->find("DropItemPopup") : nullptr;
    rt::GameObject* scrollGo = popup ? popup->find("Contents") : nullptr;
    rt::ScrollRect* scroll = scrollGo ? scrollGo->getComponent<rt::ScrollRect>() : nullptr;
    rt::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    // The first rebuild brings the children's rectangles up to date before they are measured.
    content->forceRebuildLayout();
    const rt::Rect own = content->rect();
    const float top = own.yMax();
    // Starting at the top edge means that no active children gives a height of just the padding,
    // which the viewport's height then raises.
    float lowest = top;
    for (rt::GameObject* child : content->gameObject().children()) {
        if (!child || !child->activeSelf()) continue;
        const rt::RectTransform* r = rt::rectOf(*child);
        if (!r) continue;
        const rt::Rect screen = r->screenRect();
        rt::Vec2 a{}, b{};
        if (!content->screenPointToLocal({screen.x, screen.y}, a) ||
            !content->screenPointToLocal({screen.xMax(), screen.yMax()}, b))
            continue;
        lowest = std::min({lowest, a.y, b.y});
    }
    // The fitter must let go of the vertical size, or the rebuild below could replace the height
    // set here.
    if (rt::ContentSizeFitter* fitter = content->gameObject().getComponent<rt::ContentSizeFitter>())
        fitter->setVerticalFit(rt::ContentSizeFitter::FitMode::Unconstrained);
    const rt::RectTransform* viewport = scroll->viewport();
    const float viewHeight = viewport ? viewport->rect().height : 0.0f;
    // The content is never shorter than its viewport. In the 810 high view built below, two rows
    // reach 250 down and still give 810, while seven rows would reach 940 and give 964. The built
    // content has both vertical anchors at the top, so this delta is its height.
    content->setSizeDelta({content->sizeDelta().x, std::max(viewHeight, top - lowest + kContentPadding)});
    content->forceRebuildLayout();
    // Leftover scrolling speed would carry the new list away from the top position set next.
    scroll->stopMovement();
    scroll->setVerticalNormalizedPosition(1.0f);
}

// ---------------------------------------------------------------- the info box

void GoddessUI::SetItemInfoBox(int itemNum) {
    nowItemInfoBox = itemNum;
    rt::GameObject* box = detailObj ? detailObj->find("ItemInfoBox") : nullptr;
    // Any index without a drop or a cell closes the box, so -1 serves as a close request;
    // nowItemInfoBox is then set to -1 whatever number came in.
    if (itemNum < 0 || itemNum >= static_cast<int>(dropItemList.size()) || itemNum >= maxDropItemListNum) {
        nowItemInfoBox = -1;
        Shown(box, false);
        return;
    }
    rt::GameObject* cell = detailObj->find("DropItemPopup/Contents/Contents/" + std::to_string(itemNum));
    if (!box || !cell) return;
    const InfoTexts texts = InfoBoxTexts(dropItemList[static_cast<std::size_t>(itemNum)].item);
    // The texts and the box's height; then placed over the row and kept on the screen.
    DropInfoBox::Show(*box, *cell, DropInfoBox::Texts{texts.title, texts.contents});
    rt::RectTransform* boxRt = rt::rectOf(*box);
    const rt::RectTransform* cellRt = rt::rectOf(*cell);
    const rt::RectTransform* parent = boxRt ? boxRt->parentRect() : nullptr;
    if (boxRt && cellRt && parent) {
        rt::Vec2 local{};
        if (parent->screenPointToLocal(cellRt->screenRect().center(), local)) {
            const rt::Rect pr = parent->rect();
            // An anchored position counts from the anchor, not from the parent's origin, so the
            // anchor's place is subtracted. A parent from -500 with width 1000 and an anchor of
            // 0.5 has it at 0, and a local x of 120 stays 120. Only anchorMin is read, which
            // assumes both anchors are the same point.
            const rt::Vec2 at{local.x - (pr.x + pr.width * boxRt->anchorMin().x),
                              local.y - (pr.y + pr.height * boxRt->anchorMin().y)};
            // From the cell's centre up half its height and then the gap: 46 + 10 = 56 for a 92
            // high cell.
            boxRt->setAnchoredPosition({at.x, at.y + cellRt->size().y * 0.5f + kBoxRaise});
        }
    }
    ClampDropTooltip();
}

// Returns the largest scale, at most 1, at which the box fits with a margin on both sides. A box
// 1200 wide with 900 left between the margins gets 0.75. Taking at least 1 as the divisor keeps an
// empty box from dividing by zero.
float GoddessUI::FitScale(rt::Vec2 half, rt::Vec2 rootSize) {
    const float margin = 2.0f * kTooltipMargin;
    return std::min({1.0f, (rootSize.x - margin) / std::max(1.0f, 2.0f * half.x),
                     (rootSize.y - margin) / std::max(1.0f, 2.0f * half.y)});
}

// Gives the move needed, not the new position, and zero on an axis that already fits. With centre
// 480, half width 50 and a right edge at 500, x moves by -30 less the margin. The high edge is
// tested first, so a box too large for both sides would line up with that one; fitting the scale
// beforehand avoids the case.
rt::Vec2 GoddessUI::ClampShift(rt::Vec2 centre, rt::Vec2 half, rt::Rect root) {
    auto axis = [](float c, float e, float lo, float hi) {
        if (c + e > hi - kTooltipMargin) return (hi - kTooltipMargin) - (c + e);
        if (c - e < lo + kTooltipMargin) return (lo + kTooltipMargin) - (c - e);
        return 0.0f;
    };
    return {axis(centre.x, half.x, root.x, root.xMax()), axis(centre.y, half.y, root.y, root.yMax())};
}

// Does the same scale and shift on plain numbers, without widgets. The box is taken to grow
// upwards from its bottom centre, so its centre lies half the scaled height above that point.
GoddessUI::TooltipFit GoddessUI::FitTooltip(rt::Vec2 bottomCentre, rt::Vec2 size, rt::Rect root) {
    TooltipFit fit;
    fit.scale = FitScale({size.x * 0.5f, size.y * 0.5f}, root.size());
    const rt::Vec2 half{size.x * 0.5f * fit.scale, size.y * 0.5f * fit.scale};
    fit.shift = ClampShift({bottomCentre.x, bottomCentre.y + half.y}, half, root);
    return fit;
}

void GoddessUI::ClampDropTooltip() {
    rt::GameObject* box = detailObj ? detailObj->find("ItemInfoBox") : nullptr;
    rt::RectTransform* boxRt = box ? rt::rectOf(*box) : nullptr;
    rt::RectTransform* root = boxRt ? RootCanvasRect(*boxRt) : nullptr;
    if (!root) return;
    // The scale left by an earlier item must be undone before measuring, or it would count towards
    // the new one.
    boxRt->setLocalScale({1.0f, 1.0f});
    boxRt->forceRebuildLayout();
    rt::Vec2 centre{}, half{};
    if (!MeasureIn(*root, *boxRt, centre, half)) return;
    const rt::Rect rootRect = root->rect();
    const float scale = FitScale(half, rootRect.size());
    boxRt->setLocalScale({scale, scale});
    // Scaling works around the pivot and can move the centre too, so the box is measured again
    // before the shift is worked out.
    if (!MeasureIn(*root, *boxRt, centre, half)) return;
    const rt::Vec2 shift = ClampShift(centre, half, rootRect);
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    // Root space to the box's parent space (through the screen).
    const rt::RectTransform* parent = boxRt->parentRect();
    rt::Vec2 from{}, to{};
    if (!parent || !parent->screenPointToLocal(root->localToScreen(centre), from) ||
        !parent->screenPointToLocal(root->localToScreen({centre.x + shift.x, centre.y + shift.y}), to))
        return;
    // Only the difference of the two points is added, so the anchor's offset cancels out. If the
    // parent is drawn at half the root's scale, a root shift of -30 becomes -60 here.
    const rt::Vec2 at = boxRt->anchoredPosition();
    boxRt->setAnchoredPosition({at.x + (to.x - from.x), at.y + (to.y - from.y)});
}

// ---------------------------------------------------------------- the widgets

void BuildGoddessDropList(rt::GameObject& detail) {
    // Run this once per detail object: children that exist are reused, but each run adds one more
    // click listener to every cell.
    rt::GameObject* popup = rt::ui::ensureChild(detail, "DropItemPopup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {585.0f, 0.0f}, {620.0f, 900.0f});
    rt::ui::plate(*popup, rt::Color::rgb8(26, 22, 40, 245), true);
    rt::ui::panelLabel(*popup, "TitleTx", 36.0f, {0.0f, 410.0f}, {580.0f, 60.0f})
        ->setText(LocalizationManager::GetLocalizedString("GoddessUI", "DropItemTitle"));
    rt::GameObject* view = rt::ui::ensureChild(*popup, "Contents");
    rt::RectTransform* vr = rt::ui::place(view, {0.0f, 0.0f}, {1.0f, 1.0f});
    vr->setOffsetMin({10.0f, 10.0f});
    // The larger inset at the top leaves room for the title, so the view is 600 by 810 inside the
    // popup.
    vr->setOffsetMax({-10.0f, -80.0f});
    rt::ui::plate(*view, rt::Color::rgb8(0, 0, 0, 60), true);
    view->getOrAddComponent<rt::Mask>();
    rt::GameObject* rows = rt::ui::ensureChild(*view, "Contents");
    // Pinned to the view's top edge with its pivot there, so a taller content grows downwards. The
    // 800 is only a starting height until FitDropListContents runs.
    rt::ui::place(rows, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 800.0f});
    rt::ScrollRect* scroll = view->getOrAddComponent<rt::ScrollRect>();
    scroll->setContent(rt::rectOf(*rows));
    scroll->setViewport(rt::rectOf(*view));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(rt::ScrollRect::MovementType::Clamped);
    for (int j = 0; j < GoddessUI::maxDropItemListNum; ++j) {
        // Columns are centred on the content, at -224, -112, 0, 112 and 224. Cell 7 is in column 2
        // of row 1, so it sits at x 0 and y -20 - 46 - 138 = -204.
        const float x = -224.0f + kCellStepX * static_cast<float>(j % kColumns);
        const float y = -20.0f - kCellSide / 2.0f - kCellStepY * static_cast<float>(j / kColumns);
        rt::GameObject* cell = rt::ui::ensureChild(*rows, std::to_string(j));
        rt::ui::place(cell, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {x, y}, {kCellSide, kCellSide});
        BuildDropCellParts(*cell, kCellSide);
        // The panel is looked up at click time, so the listener holds no pointer to it and does
        // nothing if it is gone.
        cell->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = cell->scene(), j] {
            if (auto* g = rt::findComponent<GoddessUI>(scene, "GameManager")) g->ToggleItemInfoBox(j);
        });
        cell->setActive(false);
    }
    popup->setActive(false);
}

}  // namespace game
