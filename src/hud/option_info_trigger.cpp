/*
 * Wires the option rows of an item popup to a detail box and shows that box above the pressed row.
 * WireDetails runs first and gives each numbered row its option kind; the pointer handlers then
 * lead to ShowBox and HideBox. The first press on a row with a detail text goes through EnsureBox,
 * which keeps the box and its text in the trigger for later presses. Several rows may hold the
 * same box, so ShowBox sets text and position anew on each press.
 */
#include "hud/option_info_trigger.h"

#include <string>

#include "hud/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr const char* kRowPrefix = "Option";
// Used only when the row or the box has no RectTransform to take corners from.
constexpr float kAboveRowUnits = 0.4f;

rt::GameObject* DirectChild(const rt::GameObject& parent, const std::string& name) {
    for (rt::GameObject* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}

// The first box of that name below an ancestor of `from` (from itself first), walking up.
rt::GameObject* FindAbove(rt::GameObject* from, std::string_view name) {
    // Each step up searches a larger subtree, so a box under the nearest ancestor wins over one
    // further away.
    for (rt::GameObject* at = from; at; at = at->parent())
        if (rt::GameObject* found = OptionInfoTrigger::FindDeep(at, name)) return found;
    return nullptr;
}

}  // namespace

rt::GameObject* OptionInfoTrigger::FindDeep(rt::GameObject* root, std::string_view n) {
    if (!root) return nullptr;
    for (rt::GameObject* c : root->children()) {
        // An object queued for destruction is passed over with all below it, so a box about to
        // vanish is not picked.
        if (c->destroyQueued()) continue;
        if (c->name() == n) return c;
        if (rt::GameObject* deeper = FindDeep(c, n)) return deeper;
    }
    return nullptr;
}

void OptionInfoTrigger::SetChildRaycast(rt::GameObject* opt, std::string_view childName, bool on) {
    if (!opt) return;
    rt::GameObject* child = DirectChild(*opt, std::string(childName));
    if (!child) return;
    if (rt::Graphic* g = child->getComponent<rt::Graphic>()) g->setRaycastTarget(on);
}

void OptionInfoTrigger::WireDetails(rt::GameObject* optParent, const ItemInfo* info) {
    if (!optParent) return;
    // With 3 basic and 2 plus options, Option0 to Option4 get options 0 to 4 and Option5 gets End.
    // Without an item the count is 0, so info is not dereferenced below.
    const int rows = info ? info->GetItemHaveOptionNum() + info->GetPlusHaveOptionNum() : 0;
    for (int n = 0;; ++n) {
        rt::GameObject* row = DirectChild(*optParent, kRowPrefix + std::to_string(n));
        // The first missing number ends the loop: with Option0, Option1 and Option3, the last is
        // not wired.
        if (!row) break;
        OptionInfoTrigger* trigger = row->getOrAddComponent<OptionInfoTrigger>();
        trigger->trait = n < rows ? info->GetItemOption(n) : ItemInfo::ItemOption::End;
        const bool detail = ItemInfo::HasOptionDetail(trigger->trait);
        // Set in both directions, because a row wired again for another item may lose its detail.
        SetChildRaycast(row, "Text_Name", detail);
        SetChildRaycast(row, "Text_Value", detail);
    }
}

std::string OptionInfoTrigger::BoxText(ItemInfo::ItemOption op) {
    const std::string name = LocalizationManager::GetLocalizedString("Informations", ItemInfo::GetItemOptionEnumName(op));
    return std::string("<color=") + kNameColor + "><b>" + name + "</b></color>\n<color=" + kDescColor + ">" +
           ItemInfo::GetOptionDetailString(op) + "</color>";
}

void OptionInfoTrigger::EnsureBox() {
    if (inited) return;
    // Set before the search, so a failed search counts as done too.
    inited = true;
    rt::GameObject* start = gameObject().parent();
    rt::GameObject* box = FindAbove(start, kBoxName);
    if (!box) {
        if (rt::GameObject* skillBox = FindAbove(start, kSkillBoxName)) {
            const rt::Canvas* canvas = gameObject().getComponentInParent<rt::Canvas>();
            rt::GameObject* parent = canvas ? &canvas->gameObject() : skillBox->parent();
            box = scene().clone(*skillBox, parent);
            if (box) {
                box->setName(kBoxName);
                for (const char* strip : {"TitleTx", "ElementalIcon"})
                    if (rt::GameObject* part = box->find(strip)) scene().destroyImmediate(part);
            }
        }
    }
    if (!box) return;
    infoBox = rt::Ref<rt::GameObject>(box);
    rt::GameObject* contents = box->find(kContentsName);
    contentsTx = rt::Ref<rt::Text>(contents ? contents->getComponent<rt::Text>() : nullptr);
    // Hidden until ShowBox has filled and placed it.
    box->setActive(false);
}

void OptionInfoTrigger::ShowBox() {
    // Checked before EnsureBox, so a press on a row without a detail does not use up the single
    // search.
    if (!ItemInfo::HasOptionDetail(trait)) return;
    EnsureBox();
    rt::GameObject* box = infoBox.get();
    if (!box) return;
    if (rt::Text* text = contentsTx.get()) text->setText(BoxText(trait));
    rt::RectTransform* rowRect = rt::rectOf(gameObject());
    rt::RectTransform* boxRect = rt::rectOf(*box);
    if (rowRect && boxRect) {
        const auto c = rowRect->worldCorners();  // bottom-left, top-left, top-right, bottom-right
        // With the pivot at the bottom middle, the position below is where the box's lower edge is
        // centred. Top corners at (100, 240) and (500, 240) put it at (300, 240), and the box
        // extends upwards from there.
        boxRect->setPivot({0.5f, 0.0f});
        box->transform().setPosition((c[1] + c[2]) * 0.5f);
    } else {
        box->transform().setPosition(transform().position() + rt::Vec2{0.0f, kAboveRowUnits});
    }
    box->setAsLastSibling();
    box->setActive(true);
}

void OptionInfoTrigger::HideBox() {
    if (rt::GameObject* box = infoBox.get(); box && box->activeSelf()) box->setActive(false);
}

void OptionInfoTrigger::onPointerDown(rt::PointerData&) { ShowBox(); }
void OptionInfoTrigger::onPointerUp(rt::PointerData&) { HideBox(); }
void OptionInfoTrigger::onDisable() { HideBox(); }

}  // namespace game
