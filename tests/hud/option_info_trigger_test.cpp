// The option info box: popup fixtures (with an "OptionInfoBox", with only a "SkillInfoBox", with
// neither) x option rows (a basic option, a special one, a special plus option, a row beyond the
// options) -> whether a press reacts, the box's text and its place; releasing and closing, one
// copied box for all rows, the search made once; and FindDeep's order.
#include <gtest/gtest.h>

#include <string>

#include "hud/localization_manager.h"
#include "hud/option_info_trigger.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "support/case_name.h"

namespace game {
namespace {

using Opt = ItemInfo::ItemOption;

// The three ways a popup can supply the info box, chosen per test. OnlySkillBox makes the trigger
// produce a box of its own by copying, and Neither leaves it with nothing to show.
enum class Boxes { OptionBox, OnlySkillBox, Neither };

// An equipment with basic options Attack and OverCritical and the plus option GoldExplosion.
ItemInfo Item() {
    ItemInfo it;
    it.item = static_cast<ItemInfo::Item>(102000);
    it.itemType = ItemInfo::ItemType::Equipment;
    // The counts are set by hand and have to agree with the pushes below. With two basic options
    // and one plus option, rows 0 and 1 take Attack and OverCritical, row 2 takes GoldExplosion,
    // and row 3 is left without an option.
    it.itemOptionNum = 2;
    // The option and value lists start out absent, so they are created before anything is pushed
    // through the arrow. Options and values are parallel: entry i of one belongs to entry i of the
    // other.
    it.itemOptions.emplace();
    it.itemOptionValues.emplace();
    for (Opt o : {Opt::Attack, Opt::OverCritical}) {
        it.itemOptions->push_back(o);
        it.itemOptionValues->push_back(10);
    }
    it.plusOptionNum = 1;
    it.plusOptions.emplace();
    it.plusOptionValues.emplace();
    it.plusOptions->push_back(Opt::GoldExplosion);
    it.plusOptionValues->push_back(1);
    return it;
}

// Canvas > Popup > Panel > List with rows Option0..Option3 (120 x 40 each, the list at the
// canvas's middle), and the boxes the fixture asks for.
class Popup {
public:
    explicit Popup(Boxes boxes) {
        rt::Scene::setCurrent(&scene);
        canvasObj = scene.createObject("Canvas2");
        canvasObj->addComponent<rt::RectTransform>()->setSizeDelta({1000.0f, 1000.0f});
        canvasObj->addComponent<rt::Canvas>();
        popup = rt::ui::createObject(*canvasObj, "Popup");
        rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600.0f, 600.0f});
        rt::GameObject* panel = rt::ui::createObject(*popup, "Panel");
        // Anchors from corner to corner stretch the panel over the whole popup, so it needs no
        // size of its own.
        rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
        list = rt::ui::createObject(*panel, "List");
        rt::ui::place(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {120.0f, 160.0f});
        for (int i = 0; i < 4; ++i) {
            rt::GameObject* row = rt::ui::createObject(*list, "Option" + std::to_string(i));
            // Rows hang from the list's top edge, 40 lower for every step: row 2 starts at -80,
            // and four rows fill the list's 160 exactly. The placement check in the press test
            // rests on this geometry.
            rt::ui::place(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f * i}, {120.0f, 40.0f});
            // Both texts start with their raycast flag off, so a flag found on later was turned on
            // by WireDetails.
            for (const char* part : {"Text_Name", "Text_Value"})
                rt::ui::createObject(*row, part)->addComponent<rt::Text>()->setRaycastTarget(false);
        }
        if (boxes == Boxes::OptionBox) MakeBox(*popup, "OptionInfoBox");
        if (boxes == Boxes::OnlySkillBox) {
            // The skill box sits below an icon that is itself switched off, so a search that
            // skipped inactive objects would miss it, and a box shown in this place would stay
            // invisible.
            rt::GameObject* icon = rt::ui::createObject(*panel, "SkillIcon");
            MakeBox(*icon, "SkillInfoBox");
            icon->setActive(false);
        }
    }
    // The body runs before the members are destroyed, so the scene stops being the current one
    // while it still exists.
    ~Popup() { rt::Scene::setCurrent(nullptr); }

    // Static, so that a test can also add a box after the popup has been built. The box starts
    // hidden, and its title and elemental icon are the parts that a copy of a skill box must lose.
    static void MakeBox(rt::GameObject& parent, const char* name) {
        rt::GameObject* box = rt::ui::createObject(parent, name);
        rt::ui::place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300.0f, 100.0f});
        for (const char* part : {"TitleTx", "ContentsTx"}) rt::ui::createObject(*box, part)->addComponent<rt::Text>();
        rt::ui::createObject(*box, "ElementalIcon")->addComponent<rt::Image>();
        box->setActive(false);
    }
    // The fixture adds no trigger to its rows. WireDetails has to run first, or there is no
    // component here for Press and Release to call.
    OptionInfoTrigger* Row(int n) const {
        return list->find("Option" + std::to_string(n))->getComponent<OptionInfoTrigger>();
    }
    // Calls the handler directly, without a raycast, so the press arrives whatever the raycast
    // flags of the texts say. Those flags are checked separately.
    void Press(int n) {
        rt::PointerData e;
        Row(n)->onPointerDown(e);
    }
    void Release(int n) {
        rt::PointerData e;
        Row(n)->onPointerUp(e);
    }
    // Searches from the canvas rather than the popup, so it finds the popup's own box as well as a
    // copy placed directly under the canvas. The result is null when there is neither.
    rt::GameObject* Box() const { return OptionInfoTrigger::FindDeep(canvasObj, "OptionInfoBox"); }
    // Reads the box's own flag, not that of its parents: a box that was invisible merely because
    // its parent is off would still count as shown.
    bool BoxShown() const { return Box() && Box()->activeSelf(); }

    rt::Scene scene;
    rt::GameObject* canvasObj = nullptr;
    rt::GameObject* popup = nullptr;
    rt::GameObject* list = nullptr;
};

// One press on one row. The flag reacts means that the box is visible right after the press.
struct PressCase {
    const char* name;
    Boxes boxes;
    int row;
    bool reacts;
};

class OptionRowPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(OptionRowPresses, ShowTheBoxOnlyForSpecialOptionsWithABox) {
    const PressCase& c = GetParam();
    Popup p(c.boxes);
    const ItemInfo item = Item();
    OptionInfoTrigger::WireDetails(*p.list, item);
    const OptionInfoTrigger* row = p.Row(c.row);
    // Expected from the option alone and not from c.reacts, because wiring sets the raycast flags
    // before the trigger has looked for a box.
    const bool detail = ItemInfo::HasOptionDetail(row->trait);
    EXPECT_EQ(row->gameObject().find("Text_Name")->getComponent<rt::Text>()->raycastTarget(), detail);
    EXPECT_EQ(row->gameObject().find("Text_Value")->getComponent<rt::Text>()->raycastTarget(), detail);
    p.Press(c.row);
    EXPECT_EQ(p.BoxShown(), c.reacts);
    // The remaining checks need a box, and in the case with neither box Box() is null.
    if (!c.reacts) return;
    rt::GameObject* box = p.Box();
    EXPECT_EQ(box->find("ContentsTx")->getComponent<rt::Text>()->text(), OptionInfoTrigger::BoxText(row->trait));
    // Above the row: the box's bottom centre at the middle of the row's top edge.
    const auto rowCorners = rt::rectOf(row->gameObject())->worldCorners();
    const auto boxCorners = rt::rectOf(*box)->worldCorners();
    // Corners 1 and 2 are the top ones, 0 and 3 the bottom ones. For row 1 the top edge lies 40
    // above the list's middle: 80 for half the list, less one row of 40.
    const rt::Vec2 top = (rowCorners[1] + rowCorners[2]) * 0.5f;
    const rt::Vec2 bottom = (boxCorners[0] + boxCorners[3]) * 0.5f;
    EXPECT_NEAR(bottom.x, top.x, 1e-3f);
    EXPECT_NEAR(bottom.y, top.y, 1e-3f);
    EXPECT_EQ(box->parent()->children().back(), box) << "drawn above its siblings";
    p.Release(c.row);
    EXPECT_FALSE(p.BoxShown());
}

// Neither is paired with the special row, where the absent box is the one thing that can stop the
// press.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionRowPresses,
    ::testing::Values(PressCase{"BasicOptionWithBox", Boxes::OptionBox, 0, false},
                      PressCase{"SpecialOptionWithBox", Boxes::OptionBox, 1, true},
                      PressCase{"SpecialPlusOptionWithBox", Boxes::OptionBox, 2, true},
                      PressCase{"RowBeyondTheOptionsWithBox", Boxes::OptionBox, 3, false},
                      PressCase{"BasicOptionWithOnlyASkillBox", Boxes::OnlySkillBox, 0, false},
                      PressCase{"SpecialOptionWithOnlyASkillBox", Boxes::OnlySkillBox, 1, true},
                      PressCase{"SpecialOptionWithNeither", Boxes::Neither, 1, false}),
    test_support::CaseName{});

TEST(OptionInfoBoxText, IsTheBoldOrangeNameAndTheOffWhiteDescription) {
    // The name is looked up at run time, so the test fixes the tags, the colours and the line
    // break but not the wording of a language.
    const std::string name = LocalizationManager::GetLocalizedString("Informations", "OverCritical");
    EXPECT_EQ(OptionInfoTrigger::BoxText(Opt::OverCritical),
              "<color=#FFB347><b>" + name + "</b></color>\n<color=#F2ECDD>" +
                  ItemInfo::GetOptionDetailString(Opt::OverCritical) + "</color>");
}

TEST(OptionInfoBoxCopy, OnlyASkillBoxGivesOneStrippedCopyUnderTheCanvasForAllRows) {
    Popup p(Boxes::OnlySkillBox);
    OptionInfoTrigger::WireDetails(*p.list, Item());
    p.Press(1);
    rt::GameObject* box = p.Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), p.canvasObj);
    EXPECT_EQ(box->find("TitleTx"), nullptr);
    EXPECT_EQ(box->find("ElementalIcon"), nullptr);
    EXPECT_NE(box->find("ContentsTx"), nullptr);
    p.Release(1);
    // Row 2 has a trigger of its own that has not searched yet. It must come upon the copy made
    // for row 1 by name instead of making a second one.
    p.Press(2);
    EXPECT_EQ(p.Row(2)->InfoBox(), box) << "the next row finds the copy";
    int copies = 0;
    for (rt::GameObject* c : p.canvasObj->children()) copies += c->name() == "OptionInfoBox";
    EXPECT_EQ(copies, 1);
    // The original keeps its name and its place inside the popup, which shows that it was copied
    // and not moved or renamed.
    EXPECT_NE(OptionInfoTrigger::FindDeep(p.popup, "SkillInfoBox"), nullptr) << "the skill box stays";
}

TEST(OptionInfoBoxSearch, WithNeitherBoxTheSearchIsMadeOnce) {
    Popup p(Boxes::Neither);
    OptionInfoTrigger::WireDetails(*p.list, Item());
    p.Press(1);
    // The search counts as done although it found nothing. This is what keeps the second press
    // from searching again.
    EXPECT_TRUE(p.Row(1)->Inited());
    Popup::MakeBox(*p.popup, "OptionInfoBox");  // appears later: this trigger does not look again
    p.Press(1);
    EXPECT_EQ(p.Row(1)->InfoBox(), nullptr);
    EXPECT_FALSE(p.BoxShown());
    p.Press(2);
    EXPECT_TRUE(p.BoxShown()) << "a trigger that never searched finds it";
}

TEST(OptionInfoBoxClose, ClosingThePopupWhilePressingHidesTheBox) {
    Popup p(Boxes::OnlySkillBox);
    OptionInfoTrigger::WireDetails(*p.list, Item());
    p.Press(1);
    ASSERT_TRUE(p.BoxShown());
    // No release is sent: switching the popup off has to hide the box by itself. The copy is no
    // descendant of the popup, so its own flag would otherwise stay on.
    p.popup->setActive(false);
    EXPECT_FALSE(p.BoxShown()) << "the copy lives under the canvas, so the row hides it";
}

TEST(OptionInfoWiring, WithoutAnItemEveryRowIsEndAndWithoutAParentNothingHappens) {
    Popup p(Boxes::OptionBox);
    // Wired with an item first, so that the second call has real options to clear and cannot pass
    // on untouched defaults.
    OptionInfoTrigger::WireDetails(*p.list, Item());
    OptionInfoTrigger::WireDetails(p.list, nullptr);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(p.Row(n)->trait, Opt::End) << n;
    OptionInfoTrigger::WireDetails(nullptr, nullptr);
}

TEST(OptionInfoFindDeep, TestsEachChildThenItsDescendantsBeforeTheNextSibling) {
    rt::Scene scene;
    rt::GameObject* root = scene.createObject("Root");
    rt::GameObject* a = scene.createObject("A", root);
    rt::GameObject* deep = scene.createObject("X", a);
    // Two objects share the name X: one below A, and this one beside A. Going depth first reaches
    // the one below A first, while a search level by level would return this one.
    rt::GameObject* b = scene.createObject("X", root);
    EXPECT_EQ(OptionInfoTrigger::FindDeep(root, "X"), deep);
    EXPECT_EQ(OptionInfoTrigger::FindDeep(root, "A"), a);
    EXPECT_EQ(OptionInfoTrigger::FindDeep(b, "X"), nullptr) << "only descendants";
    EXPECT_EQ(OptionInfoTrigger::FindDeep(nullptr, "X"), nullptr);
    // Nothing is compared here: the two calls just have to return when the child or the parent is
    // absent.
    OptionInfoTrigger::SetChildRaycast(root, "Missing", true);
    OptionInfoTrigger::SetChildRaycast(nullptr, "A", true);
}

}  // namespace
}  // namespace game
