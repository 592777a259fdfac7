// The press-and-hold detail of an option row of the item detail popups: one component per row
// ("Option" + n under an option list), which knows the option kind its row shows. Pressing a row
// whose kind has a detail text (ItemInfo::HasOptionDetail) shows a box above the row with the
// option's name in bold orange and its description below in off-white; releasing the press
// (anywhere), or the row going away with its popup, hides it. Only such rows catch the pointer:
// wiring lets their "Text_Name" and "Text_Value" receive it.
//
// The box is found on the first press, once per trigger: the first "OptionInfoBox" below any
// ancestor of the row, walking up; failing that, a copy of the first "SkillInfoBox" found the
// same way, placed under the row's nearest canvas, named "OptionInfoBox" and stripped of its
// "TitleTx" and "ElementalIcon", which every later row then finds. With neither, presses do
// nothing and the search is not made again.
#pragma once

#include <string_view>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/event_handlers.h"

namespace rt {
class GameObject;
class Text;
}  // namespace rt

namespace game {

class OptionInfoTrigger : public rt::Component, public rt::PointerDownHandler, public rt::PointerUpHandler {
public:
    static constexpr const char* kBoxName = "OptionInfoBox";
    static constexpr const char* kSkillBoxName = "SkillInfoBox";
    static constexpr const char* kContentsName = "ContentsTx";
    static constexpr const char* kNameColor = "#FFB347";
    static constexpr const char* kDescColor = "#F2ECDD";

    // Attaches (or updates) the trigger of each row "Option" + n under `parent` for option n of
    // `item` over its basic, then its plus options; rows beyond the options (all rows without an
    // item) get the kind End. Nothing without a parent.
    static void WireDetails(rt::GameObject* optParent, const ItemInfo* info);
    static void WireDetails(rt::GameObject& parent, const ItemInfo& item) { WireDetails(&parent, &item); }

    // The first descendant of root named n, depth first; none when there is none.
    static rt::GameObject* FindDeep(rt::GameObject* root, std::string_view n);
    // Lets the named child's graphic catch the pointer or not; nothing when either is missing.
    static void SetChildRaycast(rt::GameObject* opt, std::string_view childName, bool on);
    // The box's text for an option kind.
    static std::string BoxText(ItemInfo::ItemOption op);

    void onPointerDown(rt::PointerData& e) override;
    void onPointerUp(rt::PointerData& e) override;
    void onDisable() override;

    // Finds or makes the box, once.
    void EnsureBox();
    void ShowBox();
    void HideBox();

    // The kind the row shows; End (no option) by default.
    ItemInfo::ItemOption trait = ItemInfo::ItemOption::End;
    rt::GameObject* InfoBox() const { return infoBox.get(); }
    bool Inited() const { return inited; }

private:
    rt::Ref<rt::GameObject> infoBox;
    rt::Ref<rt::Text> contentsTx;
    bool inited = false;
};

}  // namespace game
