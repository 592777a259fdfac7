// The automatic options: selling's stored marks, its decision and panel; the potions' stored
// options, thresholds (64-bit), the 0.2 s test and the panel.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/auto_sell_rating_ui.h"
#include "effects/auto_use_potion.h"
#include "effects/auto_use_potion_ui.h"
#include "game/art_paths.h"
#include "hud/localization_manager.h"
#include "platform/core/find_component.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "screens/inventory_ui.h"

namespace game {
namespace {

using test::BodyWorld;
using Ui = SoundEffectManager::UiSound;

// Records every potion the automatic test asks for; none is ever available.
class PotionProbe : public InventoryUI {
public:
    // The type is logged in call order, so a test can check both which potions were asked for and
    // which came first. In the tests below 0 is asked for when health is low and 1 when mana is
    // low. Returning false tells the caller that no potion was used.
    bool ForceUsePotionType(int type) override {
        asked.push_back(type);
        return false;
    }
    std::vector<int> asked;
};

// Each test calls Make itself, because the stored options have to be in place before the
// components start. The raw pointers refer to components of the current world, so they are valid
// only from Make until w is reset.
class AutoOptionsTest : public ::testing::Test {
protected:
    // `seed` writes the store before the components are made.
    void Make(const std::function<void()>& seed = {}) {
        // Without this reset the assignment below would construct the new world while the old one
        // still exists, since make_unique runs before the old object is released.
        w.reset();  // one world at a time
        RegisterArtPaths();  // the switch pictures by their paths
        w = std::make_unique<BodyWorld>();
        // The store has to be filled before Build, as the components take their options from it
        // when they start.
        if (seed) seed();
        w->Build([this](BodyWorld& world) {
            rt::ui::createCanvas(world.scene, "Canvas2", 10);
            autoSell = world.gameManager->addComponent<AutoSellRatingUI>();
            probe = world.gameManager->addComponent<PotionProbe>();
            potionUi = world.gameManager->addComponent<AutoUsePotionUI>();
        });
        // AutoUsePotion is fetched and not added, so the world's own set-up must already have put
        // it on the game manager. The fatal assertion compiles only because Make returns void.
        potions = w->gameManager->getComponent<AutoUsePotion>();
        ASSERT_TRUE(potions);
        // Requests of the timed test now go to the probe. The player holds a separate inventoryUI
        // reference, which the damage test has to replace for itself.
        potions->inventoryUI = rt::Ref<InventoryUI>(probe);
    }
    // One frame in which a threshold test is due (the health set just before is what it sees).
    void NextTest() {
        // Zero is not later than the present time, so the next frame runs the test without waiting
        // out the rest of the 0.2 s.
        potions->nextAutoRetryTime = 0.0f;
        w->Frames(1);
    }
    int Played(Ui s) const { return w->sounds->Played(s); }
    rt::GameObject* Canvas2() const { return w->scene.findIncludingInactive("Canvas2"); }
    // The path is relative to Canvas2 and must name an object with an Image, because the result is
    // dereferenced at once.
    const std::string& SpritePath(const char* path) const {
        return rt::findComponent<rt::Image>(Canvas2(), path)->sprite().path;
    }

    std::unique_ptr<BodyWorld> w;
    AutoSellRatingUI* autoSell = nullptr;
    PotionProbe* probe = nullptr;
    AutoUsePotionUI* potionUi = nullptr;
    AutoUsePotion* potions = nullptr;
};

// ---------------------------------------------------------------- selling

TEST_F(AutoOptionsTest, SellingMarksStartAtTheirDefaultsAndAreReadFromTheStore) {
    Make();
    EXPECT_TRUE(autoSell->autoSellRatingOn);
    // The index is the rarity: with an empty store normal (0) and rare (1) are sold, unique (2)
    // and legend (3) are kept.
    EXPECT_EQ(autoSell->rating, (std::array<bool, 4>{true, true, false, false}));

    w.reset();
    // Only marks 0 and 3 are seeded, each with the opposite of its default. Marks 1 and 2 have no
    // key and must fall back on their own defaults, true and false, which gives {false, true,
    // false, true}.
    Make([] {
        rt::SecurePrefs::setBool("AutoSellRating0", false);
        rt::SecurePrefs::setBool("AutoSellRating3", true);
        rt::SecurePrefs::setBool("AutoSellRatingOn", false);
    });
    EXPECT_FALSE(autoSell->autoSellRatingOn);
    EXPECT_EQ(autoSell->rating, (std::array<bool, 4>{false, true, false, true}));
}

TEST_F(AutoOptionsTest, SellDecisionNeedsTheMasterSwitchTheFairyAndTheMark) {
    struct Case {
        const char* name;
        int rarity;
        bool fairy;
        bool master;
        bool sold;
    };
    // Rarities -1 and 4 lie just outside the four marks and must answer false, even with the fairy
    // and the master switch on.
    const std::vector<Case> cases = {
        {"normal, new player with the fairy", 0, true, true, true},
        {"rare, new player with the fairy", 1, true, true, true},
        {"unique is kept", 2, true, true, false},
        {"legend is kept", 3, true, true, false},
        {"upgraded legend", 4, true, true, false},
        {"negative rarity", -1, true, true, false},
        {"without the fairy", 0, false, true, false},
        {"master switch off", 0, true, false, false},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fairy goes into the third pet slot. The case without it fills the same slot with pet
        // 2, so it shows that the kind of pet decides and not merely a filled slot.
        w->pets->nowSetPetNum = {-1, -1, c.fairy ? static_cast<int>(PetManager::PetType::MerchantFairy) : 2, -1};
        autoSell->autoSellRatingOn = c.master;
        EXPECT_EQ(autoSell->GetAutoSellRating(c.rarity), c.sold);
    }
}

TEST_F(AutoOptionsTest, SwitchChangeFlipsStoresShowsAndSounds) {
    Make();
    autoSell->ClickAutoSellRatingPanel();
    ASSERT_TRUE(autoSell->autoSellRatingPopupOn);
    EXPECT_EQ(SpritePath("OptionPanel/AutoSellRatingPanel/Popup/UniqueBt"), AutoSellRatingUI::kToggleOffArt);
    EXPECT_EQ(SpritePath("OptionPanel/AutoSellRatingPanel/Popup/NormalBt"), AutoSellRatingUI::kToggleOnArt);

    // The unique switch's button.
    ASSERT_TRUE(rt::findComponent<rt::Button>(Canvas2(), "OptionPanel/AutoSellRatingPanel/Popup/UniqueBt")->click());
    EXPECT_TRUE(autoSell->rating[2]);
    // The fallback given to getBool is the opposite of the expected value, so a key that was not
    // written fails the check.
    EXPECT_TRUE(rt::SecurePrefs::getBool("AutoSellRating2", false));
    EXPECT_EQ(SpritePath("OptionPanel/AutoSellRatingPanel/Popup/UniqueBt"), AutoSellRatingUI::kToggleOnArt);
    EXPECT_EQ(Played(Ui::SwitchUp), 1);

    // Mark 0 starts on, so this flip turns it off and must play the other switch sound.
    autoSell->ChangeValueAutoSellRating(0);
    EXPECT_FALSE(autoSell->rating[0]);
    EXPECT_FALSE(rt::SecurePrefs::getBool("AutoSellRating0", true));
    EXPECT_EQ(Played(Ui::SwitchDown), 1);

    const auto before = autoSell->rating;
    // Index 4 is one past the last mark: nothing may change, and the error sound is the only
    // answer.
    autoSell->ChangeValueAutoSellRating(4);
    EXPECT_EQ(autoSell->rating, before);
    EXPECT_EQ(Played(Ui::Error), 1);
}

TEST_F(AutoOptionsTest, ClosingThePanelLabelsThePetPageOffOrAuto) {
    struct Case {
        const char* name;
        std::array<bool, 4> marks;
        bool offLabel;
    };
    for (const Case& c : {Case{"every mark off", {false, false, false, false}, true},
                          Case{"one mark on", {false, false, false, true}, false}}) {
        SCOPED_TRACE(c.name);
        Make();
        rt::GameObject* canvas = w->scene.findIncludingInactive("Canvas");
        rt::GameObject* at = canvas;
        // The label on the pet page is built by hand, child by child, so that closing the panel
        // has a Text to write into. It has to exist before the second click.
        for (const char* part : {"OptionPanel", "CashShopPanel", "Pet", "LeftPanel", "DetailPanel", "AutoSellBt", "Text"})
            at = rt::ui::ensureChild(*at, part);
        rt::Text* label = at->addComponent<rt::Text>();
        autoSell->rating = c.marks;

        autoSell->ClickAutoSellRatingPanel();
        rt::GameObject* panel = Canvas2()->find("OptionPanel/AutoSellRatingPanel");
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_EQ(Played(Ui::PopupOn), 1);

        // The same call opens and closes the panel. Closing is the step that writes the label,
        // from the marks as they stand then.
        autoSell->ClickAutoSellRatingPanel();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(Canvas2()->find("OptionPanel")->activeSelf()) << "no option panel is open";
        EXPECT_EQ(Played(Ui::Button), 1);
        const std::string expected = c.offLabel ? "OFF" : LocalizationManager::GetLocalizedString("ShopUI", "Auto");
        EXPECT_EQ(label->text(), expected);
        // If the localized text were itself "OFF", both cases would pass with the same label and
        // prove nothing.
        if (!c.offLabel) {
            EXPECT_NE(expected, "OFF") << "the localized text";
        }
        w.reset();
    }
}

// ---------------------------------------------------------------- potions

TEST_F(AutoOptionsTest, FirstStartHasThresholdsAtHalfTheMaximaWithEverySwitchOff) {
    Make();
    const std::int64_t maxHp = w->player->GetMaxHP();
    const std::int64_t maxMp = w->player->GetMaxMP();
    // A maximum of 1 would give an integer half of 0, so the checks on the half need more than
    // that.
    ASSERT_GT(maxHp, 1);
    // The UI getter gives the threshold whether or not the switch is on; GetTargetHp below gives
    // -1 while it is off.
    EXPECT_EQ(potions->GetTargetHpUI(), maxHp / 2);
    EXPECT_EQ(potions->GetTargetMpUI(), maxMp / 2);
    EXPECT_FALSE(rt::SecurePrefs::hasKey(AutoUsePotion::kTargetHpKey)) << "a start-up stores nothing";
    EXPECT_FALSE(rt::SecurePrefs::hasKey(AutoUsePotion::kTargetMpKey));
    EXPECT_FALSE(potions->GetOptionAutoUseActive());
    EXPECT_FALSE(potions->GetOptionAutoReUseBuffOk());
    EXPECT_FALSE(potions->GetOptionAutoStartUseBuffOk());
    EXPECT_EQ(potions->GetTargetHp(), -1) << "switched off: the player layer uses nothing";
    EXPECT_EQ(potions->GetTargetMp(), -1);

    // Turning the switch on brings back the same half of the maximum, so the threshold is kept
    // while the option is off. The switch itself is stored as 1 or 0.
    potions->ChangeOptionAutoUseActive();
    EXPECT_EQ(rt::SecurePrefs::getInt(AutoUsePotion::kActiveKey, 0), 1);
    EXPECT_EQ(potions->GetTargetHp(), maxHp / 2);
    potions->ChangeOptionAutoUseActive();
    EXPECT_EQ(rt::SecurePrefs::getInt(AutoUsePotion::kActiveKey, 1), 0);
    EXPECT_EQ(potions->GetTargetHp(), -1);
}

TEST_F(AutoOptionsTest, TestUsesOneOfEachBelowTheThresholdsAndNothingWhilePaused) {
    Make([] { rt::SecurePrefs::setInt(AutoUsePotion::kActiveKey, 1); });
    ASSERT_TRUE(potions->GetOptionAutoUseActive());
    // Health 10 is below 500 and mana 5 below 50, so both potions are wanted from here on and only
    // the pause can hold them back.
    w->SetHealth(10, 1000);
    potions->SetTargetHp(500);
    w->player->maxMP = 100;
    w->player->curMP = 5;
    potions->SetTargetMp(50);

    rt::Time::setTimeScale(0.0f);
    w->RunSeconds(1.0f);
    EXPECT_TRUE(probe->asked.empty()) << "paused";
    // The time scale is global, so it has to go back to 1 before the timed checks; at 0 the 0.2 s
    // would never pass.
    rt::Time::setTimeScale(1.0f);

    potions->nextAutoRetryTime = 0.0f;  // a test is due
    w->Frames(1);
    EXPECT_EQ(probe->asked, (std::vector<int>{0, 1})) << "one of each in the same test";
    w->RunSeconds(0.1f);
    EXPECT_EQ(probe->asked.size(), 2u) << "the next test waits 0.2 s";
    // Now 0.25 s have passed since the last test, so exactly one more has run and added its two
    // requests: 2 + 2 = 4. A third would come only at about 0.4 s.
    w->RunSeconds(0.15f);
    EXPECT_EQ(probe->asked.size(), 4u);

    // At the threshold a potion is used; full health takes none even at a threshold of the maximum.
    probe->asked.clear();
    // Full mana keeps type 1 out of the list, so what remains comes from health alone.
    w->player->curMP = 100;
    w->SetHealth(500, 1000);
    NextTest();
    EXPECT_EQ(probe->asked, (std::vector<int>{0}));
    probe->asked.clear();
    w->SetHealth(1000, 1000);
    // Health equals the threshold here, which would ask for a potion as it did at 500, but nothing
    // is missing from the maximum.
    potions->SetTargetHp(1000);
    NextTest();
    EXPECT_TRUE(probe->asked.empty());

    // A dead player is not tested.
    w->SetHealth(1, 1000);
    w->player->isDead = true;
    NextTest();
    EXPECT_TRUE(probe->asked.empty());
}

// Health above 2^31 (and 2^32): half the maximum, stored and compared in 64 bits.
TEST_F(AutoOptionsTest, ThresholdsNearTwoToThe31And32StayExact) {
    struct Case {
        const char* name;
        std::int64_t maxHp;
        std::int64_t half;
    };
    // These halves go wrong in 32 bits: 2^31 + 1 turns negative as a signed value, 2^32 becomes 0
    // and 2^32 + 3 becomes 3. The first case still fits and serves as the control.
    const std::vector<Case> cases = {
        {"just below 2^31", (std::int64_t{1} << 31) - 2, (std::int64_t{1} << 30) - 1},
        {"half just above 2^31", (std::int64_t{1} << 32) + 2, (std::int64_t{1} << 31) + 1},
        {"half exactly 2^32", std::int64_t{1} << 33, std::int64_t{1} << 32},
        {"half above 2^32", (std::int64_t{1} << 33) + 6, (std::int64_t{1} << 32) + 3},
    };
    Make([] { rt::SecurePrefs::setInt(AutoUsePotion::kActiveKey, 1); });
    w->player->maxMP = 100;
    w->player->curMP = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case stored its own threshold. With the key gone, the set-up has to derive
        // half of the new maximum.
        rt::SecurePrefs::deleteKey(AutoUsePotion::kTargetHpKey);
        w->SetHealth(c.maxHp, c.maxHp);
        potions->TrySetAutoUsePotion();
        EXPECT_EQ(potions->GetTargetHp(), c.half);
        // Set and stored as the panel does, then read back by a new start.
        potions->SetTargetHp(c.half);
        EXPECT_EQ(rt::SecurePrefs::getLong(AutoUsePotion::kTargetHpKey, 0), c.half);
        // Clearing the field makes sure that the next value comes from the set-up and is not left
        // over from SetTargetHp.
        potions->targetHp = 0;
        potions->TrySetAutoUsePotion();
        EXPECT_EQ(potions->GetTargetHp(), c.half);

        probe->asked.clear();
        // One point must be enough to change the answer. A float could not tell these apart: just
        // above 2^32 its values are 512 apart.
        w->SetHealth(c.half + 1, c.maxHp);
        NextTest();
        EXPECT_TRUE(probe->asked.empty()) << "one point above";
        w->SetHealth(c.half, c.maxHp);
        NextTest();
        EXPECT_EQ(probe->asked, (std::vector<int>{0})) << "at the threshold";
    }
}

TEST_F(AutoOptionsTest, DamagePathDrinksAtA64BitThreshold) {
    Make([] {
        rt::SecurePrefs::setInt(AutoUsePotion::kActiveKey, 1);
        rt::SecurePrefs::setLong(AutoUsePotion::kTargetHpKey, std::int64_t{1} << 32);
    });
    // The hit goes through the player's own reference, so the probe is needed there as well as in
    // AutoUsePotion.
    w->player->inventoryUI = rt::Ref<InventoryUI>(probe);
    const std::int64_t start = (std::int64_t{1} << 32) + 100;
    w->SetHealth(start, std::int64_t{1} << 33);
    // The hit has to take more than 100 points to cross 2^32. No frame runs between it and the
    // checks, so the request comes from the damage path and not from the timed test.
    w->player->TakenDamage(rt::BigInt(100000), {1.0f, 0.0f}, false, -1.0f, false);
    ASSERT_LT(w->player->GetCurHP(), std::int64_t{1} << 32) << "the hit landed";
    ASSERT_FALSE(probe->asked.empty());
    EXPECT_EQ(probe->asked.front(), 0);
}

TEST_F(AutoOptionsTest, PotionPanelShowsTheThresholdsAndASliderAtZeroStoresOne) {
    // One switch on and the other off lets the two picture checks below tell the art of each state
    // apart.
    Make([] { rt::SecurePrefs::setInt(AutoUsePotion::kReUseBuffKey, 1); });
    const std::int64_t maxHp = w->player->GetMaxHP();
    potionUi->SetAutoUsePotionPanelOn(true);
    ASSERT_TRUE(potionUi->panelOn);
    rt::GameObject* panel = Canvas2()->find(AutoUsePotionUI::kPanelPath);
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    EXPECT_EQ(Played(Ui::Button), 1);
    ASSERT_TRUE(potionUi->hpTx && potionUi->hpSlider);
    EXPECT_EQ(potionUi->hpTx->text(), AutoUsePotionUI::ValueText(maxHp / 2, maxHp));
    // The text is also spelled out in full, because the check against ValueText alone would pass
    // with any format.
    EXPECT_EQ(potionUi->hpTx->text(),
              "<color=#FFA92D>" + std::to_string(maxHp / 2) + "</color> / " + std::to_string(maxHp));
    EXPECT_FLOAT_EQ(potionUi->hpSlider->maxValue(), static_cast<float>(maxHp));
    EXPECT_EQ(SpritePath("OptionPanel/AutoUsePotionPanel/Popup/AutoUseActive"), AutoUsePotionUI::kToggleOffArt);
    EXPECT_EQ(SpritePath("OptionPanel/AutoUsePotionPanel/Popup/AutoReUseBuffOk"), AutoUsePotionUI::kToggleOnArt);

    // Moving the slider goes through the change handler. Zero is raised to 1, and that 1 has to
    // reach the threshold, the store, the slider and the text alike.
    potionUi->hpSlider->setValue(0.0f);
    EXPECT_EQ(potions->GetTargetHpUI(), 1);
    EXPECT_EQ(rt::SecurePrefs::getLong(AutoUsePotion::kTargetHpKey, 0), 1);
    EXPECT_FLOAT_EQ(potionUi->hpSlider->value(), 1.0f);
    EXPECT_EQ(potionUi->hpTx->text(), AutoUsePotionUI::ValueText(1, maxHp));

    ASSERT_TRUE(rt::findComponent<rt::Button>(panel, "Popup/AutoUseActive")->click());
    EXPECT_TRUE(potions->GetOptionAutoUseActive());
    EXPECT_EQ(SpritePath("OptionPanel/AutoUsePotionPanel/Popup/AutoUseActive"), AutoUsePotionUI::kToggleOnArt);

    potionUi->SetAutoUsePotionPanelOn(false);
    EXPECT_FALSE(panel->activeSelf());
    // The shared parent must close too once no option panel is left open inside it.
    EXPECT_FALSE(Canvas2()->find("OptionPanel")->activeSelf());
}

}  // namespace
}  // namespace game
