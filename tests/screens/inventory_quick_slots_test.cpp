// The HUD's two quick-item slots as sequences of what happens to them (picking up, assigning
// from the bag, using by button, key or automatically, running out, sealing, the demon realm's
// allowance, a stored slot read back) and what the slots hold afterwards: items, kinds, stored
// keys, count texts, the failure trigger, the potion sound and the tutorial's potion event.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "demonrealm/demon_realm_recovery_rule.h"
#include "input/keyboard_checker.h"
#include "items/item_use_world.h"
#include "platform/core/animator.h"
#include "platform/input/keys.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/text.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

using test::ItemUseWorld;

// Plays short scripts against the two quick slots and compares the end state with a table. A
// QuickCase holds a list of Steps and the expected result; small functions named after the step
// kinds build the list. The single test runs the steps in order through one switch, calling the
// item world or InventoryUI, and then checks both slots. Nearly all checks come after the last
// step, so each step works on what the earlier ones left behind and their order matters.
constexpr int kHp0 = 20000;
constexpr int kHp3 = 20003;
constexpr int kHp8 = 20008;
constexpr int kHpTier12 = 21203;
// The refill row holds ids 20000, 20008, 21203 and 21204. Using the single 20000 empties that
// stack, and the slot takes 21204 with its 2 units.
constexpr int kHpTier13 = 21204;
constexpr int kMp0 = 20100;
constexpr int kMpTier13 = 21304;
// Elixir ids lie between the HP ids 20008 and 21203, so an id's size alone does not tell an HP
// potion from an elixir.
constexpr int kElixir0 = 21000;
constexpr int kElixir5 = 21005;
// Not placed by a pickup, yet it can be assigned by hand and then gets the kind for other usable
// items. The token below cannot even be assigned.
constexpr int kBuff = 22000;
constexpr int kToken = 12900;

struct Step {
    enum Kind {
        PickUp,    // a = id, b = units
        Assign,    // the bag entry of id a put into slot b from the detail popup
        Use,       // the HUD button of slot a
        Key,       // the quick-slot key of slot a (1 or 2) during play
        Auto,      // the automatic use of type a
        Seal,      // potions sealed
        Realm,     // in the demon realm with a of its 10 potions used
        Stored,    // "QuickItemSlot" + a written as b (as a cloud load does), then the slots read back
        TakeAll,   // every unit of id a leaves the bag (sold or stored), and the bag tells the slots
    };
    Kind kind;
    int a = 0;
    int b = 0;
};
// The enumerators live inside Step, so these functions can share their names: Step::PickUp is a
// kind, PickUp(id) a whole step.
Step PickUp(int id, int units = 1) { return {Step::PickUp, id, units}; }
Step Assign(int id, int slot) { return {Step::Assign, id, slot}; }
Step Use(int slot) { return {Step::Use, slot}; }
Step Key(int slot) { return {Step::Key, slot}; }
Step Auto(int type) { return {Step::Auto, type}; }
Step Seal() { return {Step::Seal}; }
Step Realm(int used) { return {Step::Realm, used}; }
Step Stored(int slot, int value) { return {Step::Stored, slot, value}; }
Step TakeAll(int id) { return {Step::TakeAll, id}; }

enum class Tint { Default, RealmLeft, RealmNone };

// The fields from failed onward have defaults, so a row may stop after texts. A row that sets a
// later one must also write those before it, as the realm rows do to reach tint0.
struct QuickCase {
    const char* name;
    std::vector<Step> steps;
    std::array<int, 2> items;
    std::array<int, 2> kinds;
    // Equal to items in every row: the store follows the slots, and a stored value that cannot be
    // used is replaced by 0 when it is read back.
    std::array<int, 2> stored;
    // A single unit reads "1" here, unlike in the bag's cells. An empty slot has no text, and 1000
    // units read "999+".
    std::array<const char*, 2> texts;
    std::array<bool, 2> failed = {false, false};  // "Fail" triggered on the slot's animator
    int potionSounds = 0;
    // Counted apart from the sounds because an automatic use plays the sound but raises no event:
    // its rows expect 1 and 0.
    int potionEvents = 0;
    Tint tint0 = Tint::Default;
};
// GoogleTest finds this by argument type and prints the row's name in failure messages instead of
// the struct's bytes.
void PrintTo(const QuickCase& c, std::ostream* os) { *os << c.name; }

class QuickSlotSequences : public ::testing::TestWithParam<QuickCase> {};

rt::Color TintColor(Tint t, rt::Color normal) {
    switch (t) {
        case Tint::RealmLeft: return InventoryUI::kRealmCountColor;
        case Tint::RealmNone: return InventoryUI::kRealmEmptyColor;
        default: return normal;
    }
}

TEST_P(QuickSlotSequences, LeaveTheSlotsAsThePlayerSeesThem) {
    const QuickCase& c = GetParam();
    ItemUseWorld u;
    u.w.Frames(2);  // the slots are read and bound one frame after the start
    InventoryUI& ui = *u.quickSlots;
    ASSERT_TRUE(ui.quickItemNumTx[0] && ui.quickItemNumTx[1]) << "the HUD's count texts are bound";
    // Read before any step can tint the text, so Tint::Default means the scene's own colour and
    // not a fixed value.
    const rt::Color normal = ui.quickItemNumTx[0]->color();
    ASSERT_EQ(u.w.controls->checkKey[5], rt::keyNumber(rt::Key::Digit1)) << "the default keys";
    ASSERT_EQ(u.w.controls->checkKey[6], rt::keyNumber(rt::Key::Digit2));
    // Only the difference is compared later, so potion sounds from before the steps do not count.
    const int soundsBefore = u.w.sounds->Played(SoundEffectManager::PlayerSound::Potion);
    for (const Step& s : c.steps) {
        switch (s.kind) {
            case Step::PickUp: u.Give(s.a, s.b); break;
            case Step::Assign:
                // The popup acts on the selected bag position, so the id is turned into a position
                // first. In this step the slot is b, while Use and Key hold it in a.
                ui.nowSelectItem = u.bag->GetItemFirstIndex(s.a);
                ui.SetQuickThisItem(s.b);
                break;
            case Step::Use: ui.UseQuickItem(s.a); break;
            case Step::Key: {
                // Runs once in a sequence at most: in Key(0), Key(1) the second step finds the
                // flag already set.
                if (!KeyboardChecker::keyboardOn) {
                    // Keys act in keyboard mode, whose HUD group ("Pc") the slots move to a frame
                    // after the switch.
                    KeyboardChecker::keyboardOn = true;
                    ui.KeyboardSet();
                    u.w.Frames(1);
                    // The count text sits three levels below its HUD group, so this shows that the
                    // slots have moved before the key is pressed.
                    EXPECT_EQ(ui.quickItemNumTx[0]->gameObject().parent()->parent()->parent()->name(), "Pc");
                }
                // The bound key of quick slot 1 or 2 (slots 5 and 6 of the bindings: 1 and 2).
                const auto key = static_cast<rt::Key>(u.w.controls->checkKey[static_cast<std::size_t>(5 + s.a)]);
                // The key is held for one frame so that the press is seen, and released for
                // another so that the next Key step is a new press. Slot 0 reads binding 5, slot 1
                // binding 6.
                u.w.KeyDown(key);
                u.w.Frames(1);
                u.w.KeyUp(key);
                u.w.Frames(1);
                break;
            }
            case Step::Auto:
                u.SwitchAutoUseOn(ItemUseWorld::kStartHp + 1, ItemUseWorld::kStartMp + 1);  // one unit's need
                // The argument is a type and not a slot: in the table 0 draws on the HP potion and
                // 1 on the MP potion.
                ui.ForceUsePotionType(s.a);
                break;
            case Step::Seal: u.w.player->SetSealStatus(2); break;
            case Step::Realm:
                u.EnterRealm();
                // The uses are booked with the rule directly, so the bag keeps its 50 units and no
                // sound or event is expected. With 7 booked the text reads 10 - 7 = "3 / 10". The
                // booking goes past the slots, hence the refresh after it.
                if (s.a > 0) DemonRealmRecoveryRule::ConsumeItem(kHp0, u.w.stage, s.a);
                ui.RefreshQuickItemTexts();
                break;
            case Step::Stored:
                // Each Stored step reads both slots back, not just its own. In the swap row the
                // store goes from 20000, 20100 to 20100, 20100 and then to 20100, 20000.
                rt::SecurePrefs::setInt("QuickItemSlot" + std::to_string(s.a), s.b);
                ui.LoadQuickSlots();
                break;
            // The id is looked up again after each deletion, because it may fill several entries
            // and an old position may no longer fit. The loop ends when the lookup yields no
            // entry, and the pointer e keeps the current one alive during the call.
            case Step::TakeAll:
                while (const auto e = u.bag->GetItemInfo(u.bag->GetItemFirstIndex(s.a))) u.bag->DeleteItem(e.get());
                ui.CheckAndSetQuickItemNum(s.a);
                break;
        }
    }
    for (int n = 0; n < 2; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(ui.quickItem[i], c.items[i]) << "slot " << n;
        EXPECT_EQ(ui.quickItemType[i], c.kinds[i]) << "slot " << n;
        // The default of 0 makes a key that was never written read the same as a slot stored as
        // empty.
        EXPECT_EQ(rt::SecurePrefs::getInt("QuickItemSlot" + std::to_string(n), 0), c.stored[i]) << "slot " << n;
        EXPECT_EQ(ui.quickItemNumTx[i]->text(), c.texts[i]) << "slot " << n;
        EXPECT_EQ(ui.quickItemAni[i]->getBool("Fail"), c.failed[i]) << "slot " << n;
        rt::GameObject* img = ui.quickItemNumTx[i]->gameObject().parent()->find("Img");
        ASSERT_NE(img, nullptr);
        // The picture depends on the slot holding an item, not on the count: at "0 / 10" in the
        // realm it still shows.
        EXPECT_EQ(img->activeSelf(), c.items[i] != 0) << "slot " << n << " picture";
    }
    EXPECT_EQ(ui.quickItemNumTx[0]->color(), TintColor(c.tint0, normal));
    EXPECT_EQ(u.w.sounds->Played(SoundEffectManager::PlayerSound::Potion) - soundsBefore, c.potionSounds);
    int events = 0;
    // Adds 1 for each match. There is no count from before the steps to subtract, so the start of
    // the world must raise no such event.
    for (TutorialEvent e : u.w.tutorial->receivedEvents) events += e == TutorialEvent::PotionUsed;
    EXPECT_EQ(events, c.potionEvents);
}

// An untouched slot already has kind 0 (H), while one that was emptied or read back as unusable
// gets kind 4 (N). Rows with item 0 therefore expect either.
constexpr int H = InventoryUI::kKindHp;
constexpr int M = InventoryUI::kKindMp;
constexpr int O = InventoryUI::kKindOther;
constexpr int N = InventoryUI::kKindNone;

// An elixir takes the kind the other slot lacks: MP beside HP, HP beside MP. Alone it gets MP,
// because the untouched slot 1 counts as HP. In the elixir refill row, 20000 goes to slot 0 and
// 21000 to slot 1, while 21005 finds no place; using up 20000 then brings 21005 into slot 0, which
// keeps kind HP. A pickup fills a free slot only if no slot serves that kind yet, so a second HP
// potion stays in the bag.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickSlotSequences,
    ::testing::Values(
        QuickCase{"nothing picked up leaves both slots empty", {}, {0, 0}, {H, H}, {0, 0}, {"", ""}},
        QuickCase{"the first HP potion goes to slot 0", {PickUp(kHp0, 5)}, {kHp0, 0}, {H, H}, {kHp0, 0}, {"5", ""}},
        QuickCase{"the first MP potion goes to slot 1", {PickUp(kMp0, 2)}, {0, kMp0}, {H, M}, {0, kMp0}, {"", "2"}},
        QuickCase{"an elixir after an HP and an MP potion goes nowhere",
                  {PickUp(kHp0), PickUp(kMp0), PickUp(kElixir0)}, {kHp0, kMp0}, {H, M}, {kHp0, kMp0}, {"1", "1"}},
        QuickCase{"a second kind of HP potion does not take the free slot",
                  {PickUp(kHp0), PickUp(kHp3)}, {kHp0, 0}, {H, H}, {kHp0, 0}, {"1", ""}},
        QuickCase{"more of a held potion only raises its count", {PickUp(kHp0, 2), PickUp(kHp0, 3)}, {kHp0, 0},
                  {H, H}, {kHp0, 0}, {"5", ""}},
        QuickCase{"a buff potion picked up is never placed", {PickUp(kBuff)}, {0, 0}, {H, H}, {0, 0}, {"", ""}},
        QuickCase{"an elixir first serves MP beside a slot still of kind 0", {PickUp(kElixir0, 4)}, {kElixir0, 0},
                  {M, H}, {kElixir0, 0}, {"4", ""}},
        QuickCase{"an elixir beside an HP potion serves MP", {PickUp(kHp0), PickUp(kElixir0)}, {kHp0, kElixir0},
                  {H, M}, {kHp0, kElixir0}, {"1", "1"}},
        QuickCase{"an elixir beside an MP potion serves HP", {PickUp(kMp0), PickUp(kElixir0)}, {kElixir0, kMp0},
                  {H, M}, {kElixir0, kMp0}, {"1", "1"}},
        QuickCase{"assigning slot 0's potion to slot 0 empties it", {PickUp(kHp0, 3), Assign(kHp0, 0)}, {0, 0},
                  {N, H}, {0, 0}, {"", ""}},
        QuickCase{"assigning slot 0's potion to slot 1 moves it", {PickUp(kHp0, 3), Assign(kHp0, 1)}, {0, kHp0},
                  {N, H}, {0, kHp0}, {"", "3"}},
        QuickCase{"assigning another HP potion replaces the HP slot's", {PickUp(kHp0), PickUp(kHp3, 2), Assign(kHp3, 0)},
                  {kHp3, 0}, {H, H}, {kHp3, 0}, {"2", ""}},
        QuickCase{"assigning the HP potion to the MP slot moves it over the MP potion", {PickUp(kMp0), PickUp(kHp0), Assign(kHp0, 1)},
                  {0, kHp0}, {N, H}, {0, kHp0}, {"", "1"}},
        QuickCase{"a material entry cannot be assigned", {PickUp(kHp0), PickUp(kToken, 3), Assign(kToken, 1)},
                  {kHp0, 0}, {H, H}, {kHp0, 0}, {"1", ""}},
        QuickCase{"a count of 1000 reads 999+", {PickUp(kHp0, 1000)}, {kHp0, 0}, {H, H}, {kHp0, 0}, {"999+", ""}},
        QuickCase{"a use by button takes one unit with the potion sound", {PickUp(kHp0, 3), Use(0)}, {kHp0, 0}, {H, H},
                  {kHp0, 0}, {"2", ""}, {false, false}, 1, 1},
        QuickCase{"keys 1 and 2 use one unit of each slot", {PickUp(kHp0, 3), PickUp(kMp0, 3), Key(0), Key(1)},
                  {kHp0, kMp0}, {H, M}, {kHp0, kMp0}, {"2", "2"}, {false, false}, 2, 2},
        QuickCase{"an empty slot plays the failure", {Use(1)}, {0, 0}, {H, H}, {0, 0}, {"", ""}, {false, true}},
        QuickCase{"a sealed slot plays the failure and uses nothing", {PickUp(kHp0, 3), Seal(), Use(0), Auto(0)},
                  {kHp0, 0}, {H, H}, {kHp0, 0}, {"3", ""}, {true, false}},
        QuickCase{"the last potion of a tier refills from the best HP potion, tier 13 first",
                  {PickUp(kHp0, 1), PickUp(kHp8, 2), PickUp(kHpTier12, 2), PickUp(kHpTier13, 2), Use(0)},
                  {kHpTier13, 0}, {H, H}, {kHpTier13, 0}, {"2", ""}, {false, false}, 1, 1},
        QuickCase{"the MP refill takes tier 13 too", {PickUp(kMp0, 1), PickUp(kMpTier13, 4), Auto(1)}, {0, kMpTier13},
                  {H, M}, {0, kMpTier13}, {"", "4"}, {false, false}, 1, 0},
        QuickCase{"without HP potions the refill takes the best elixir and keeps kind 0",
                  {PickUp(kHp0, 1), PickUp(kElixir0), PickUp(kElixir5), Use(0)}, {kElixir5, kElixir0}, {H, M},
                  {kElixir5, kElixir0}, {"1", "1"}, {false, false}, 1, 1},
        QuickCase{"with nothing to refill the slot empties to kind 4", {PickUp(kHp0, 1), Use(0)}, {0, 0}, {N, H},
                  {0, 0}, {"", ""}, {false, false}, 1, 1},
        QuickCase{"an item gone from the bag empties its slot to kind 4", {PickUp(kHp0, 2), PickUp(kMp0), TakeAll(kHp0)},
                  {0, kMp0}, {N, M}, {0, kMp0}, {"", "1"}},
        QuickCase{"an elixir assigned beside a slot whose potions ran out serves HP",
                  {PickUp(kHp0), PickUp(kMp0), PickUp(kElixir0), TakeAll(kHp0), Assign(kElixir0, 1)}, {0, kElixir0},
                  {N, H}, {0, kElixir0}, {"", "1"}},
        QuickCase{"the automatic use draws from the slot of its kind", {PickUp(kHp0, 2), PickUp(kMp0, 2), Auto(0)},
                  {kHp0, kMp0}, {H, M}, {kHp0, kMp0}, {"1", "2"}, {false, false}, 1, 0},
        QuickCase{"the realm shows 3 / 10 in light red", {PickUp(kHp0, 50), Realm(7)}, {kHp0, 0}, {H, H}, {kHp0, 0},
                  {"3 / 10", ""}, {false, false}, 0, 0, Tint::RealmLeft},
        QuickCase{"the realm at 0 / 10 refuses both uses in deep red", {PickUp(kHp0, 50), Realm(10), Use(0), Auto(0)},
                  {kHp0, 0}, {H, H}, {kHp0, 0}, {"0 / 10", ""}, {true, false}, 0, 0, Tint::RealmNone},
        QuickCase{"the realm counts MP potions as ever", {PickUp(kMp0, 5), Realm(10)}, {0, kMp0}, {H, M}, {0, kMp0},
                  {"", "5"}},
        QuickCase{"a stored slot is read back with its kind", {PickUp(kHp0, 2), PickUp(kMp0, 2), Stored(0, kMp0),
                                                               Stored(1, kHp0)},
                  {kMp0, kHp0}, {M, H}, {kMp0, kHp0}, {"2", "2"}},
        QuickCase{"a stored item no longer in the bag reads as empty", {Stored(0, kHp3)}, {0, 0}, {N, H}, {0, 0},
                  {"", ""}},
        QuickCase{"a stored unknown id reads as empty", {PickUp(kMp0), Stored(0, 987654)}, {0, kMp0}, {N, M},
                  {0, kMp0}, {"", "1"}},
        QuickCase{"a stored equipment id reads as empty", {Stored(1, 100000)}, {0, 0}, {H, N}, {0, 0}, {"", ""}},
        QuickCase{"a stored negative id reads as empty", {Stored(0, -5)}, {0, 0}, {N, H}, {0, 0}, {"", ""}},
        QuickCase{"a usable item other than a potion keeps kind 3", {PickUp(kBuff, 2), Assign(kBuff, 1)}, {0, kBuff},
                  {H, O}, {0, kBuff}, {"", "2"}}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
