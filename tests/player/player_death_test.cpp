// The death panel in the main scene, run headless: the player is killed by a lethal hit
// (PlayerInfo::TakenDamage), and the ways back are taken through the panel's own buttons (as a
// tap presses them), the portal panel and the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/big_int.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using Ui = SoundEffectManager::UiSound;
// The tests hand out and count the same item id that the panel itself spends.
constexpr int kPlayerDeathPotion = PlayerDeath::kResurrectionPotion;
// Frames of 1/60 s.
constexpr int kCoverFrames = 60;    // a stage change's cover (0.9 s of real time) is gone
// 150 frames are 2.5 s, which leaves a margin over the blink; the 60 frames above are 1 s against
// a cover of 0.9 s.
constexpr int kBlinkFrames = 150;   // the revival blink (2.1 s of game time) is over

// Runs the real main scene and steps it with runner. A test usually prepares the floor and the
// bag, calls Kill, and then acts through Tap, Press or the components' own methods. Paths given to
// the helpers are relative to Canvas/DeathPanel.
class DeathPanelScene : public test_support::MainSceneFixture {
protected:
    DeathPanelScene() : MainSceneFixture({.width = 1280, .height = 720}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        runner.frames(2);
        player = rt::findComponent<PlayerInfo>(scene, "Player");
        death = rt::findComponent<PlayerDeath>(scene, "GameManager");
        stage = rt::findComponent<StageManager>(scene, "GameManager");
        portal = rt::findComponent<PortalUI>(scene, "GameManager");
        bag = rt::findComponent<InventoryManager>(scene, "GameManager");
        sounds = rt::findComponent<SoundEffectManager>(scene, "FxManager");
        music = rt::findComponent<BackgroundMusicManager>(scene, "BgmManager");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them.
        ASSERT_TRUE(player && death && stage && portal && bag && sounds && music);
        music->SetBGM(0);  // a track plays, so that a pause shows on the source
    }

    // Call it before Kill when the panel should count the potions, as the tests here do.
    void GivePotions(int n) {
        ItemInfo potions;
        potions.SettingItem(1, kPlayerDeathPotion, n);
        ASSERT_TRUE(bag->GetItem(potions, false));
    }
    // The arguments are in the order of StageManager::Tower, so Goto(0, 2, 0) ends at Tower{0, 2,
    // 0}. A stage change gives the floor its revivals back, so anything that marks them as used
    // has to come after this call.
    void Goto(int type, int floor, int difficult) {
        stage->ChangeStage(type, floor, difficult);
        runner.frames(kCoverFrames);
    }
    // A lethal hit; the panel opens with it.
    void Kill() {
        // Needs a living player: a revival that failed earlier is caught here and not mistaken for
        // a new death. After a revival by potion or the free one, the tests let the blink run out
        // before they call this again.
        ASSERT_FALSE(player->IsDead());
        player->TakenDamage(rt::BigInt(1'000'000'000'000LL), {0.0f, 0.0f}, false, -1.0f, true);
        ASSERT_TRUE(player->IsDead());
        ASSERT_TRUE(death->deathPanelOn);
    }
    // The key is held for one frame and released for one, so that a second Press of the same key
    // counts as a new press. This works under the panel as well, because frames go on while game
    // time stands still.
    void Press(rt::Key k) {
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1);
    }

    // Inactive objects are found too, since most of the checks concern boxes and popups that may
    // be hidden. An empty path means the panel itself.
    rt::GameObject* Obj(const std::string& path) {
        return scene.findIncludingInactive(path.empty() ? std::string("Canvas/DeathPanel") : "Canvas/DeathPanel/" + path);
    }
    // Looks at the whole chain of parents, so a box inside a closed popup is not shown even if it
    // is active itself. A path that finds nothing also reads as not shown, so paths in negative
    // checks must be spelled exactly.
    bool Shown(const std::string& path) {
        rt::GameObject* go = Obj(path);
        return go && go->activeInHierarchy();
    }
    // A missing text comes back as a marker with its path, so a failed comparison names the object
    // that was not there.
    std::string TextOf(const std::string& path) {
        const rt::Text* t = Obj(path) ? Obj(path)->getComponent<rt::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    rt::Color ColourOf(const std::string& path) {
        const rt::Image* img = Obj(path) ? Obj(path)->getComponent<rt::Image>() : nullptr;
        return img ? img->color() : rt::Color::clear();
    }
    // A tap on the button at `path`: false when it did nothing (hidden or not interactable).
    bool Tap(const std::string& path) {
        // The click goes through the button and not straight to the panel's method, so a button
        // that is switched off is noticed.
        rt::Button* b = Obj(path) ? Obj(path)->getComponent<rt::Button>() : nullptr;
        return b && b->click();
    }
    // Everything a death changes must be undone together: full health, panel closed, time running,
    // music playing and the portal panel out of its death mode. Checking just the health would
    // miss a game that stays frozen after the revival.
    bool Revived() {
        return !player->IsDead() && player->GetCurHP() == player->GetMaxHP() && !death->deathPanelOn &&
               !Shown("") && rt::Time::timeScale() == 1.0f && !music->IsPaused() && !portal->playerDeathMode;
    }

    PlayerInfo* player = nullptr;
    PlayerDeath* death = nullptr;
    StageManager* stage = nullptr;
    PortalUI* portal = nullptr;
    InventoryManager* bag = nullptr;
    SoundEffectManager* sounds = nullptr;
    BackgroundMusicManager* music = nullptr;
};

TEST_F(DeathPanelScene, DeathStopsPlayUnderThePanel) {
    Kill();
    EXPECT_TRUE(Shown(""));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_TRUE(portal->playerDeathMode);
    // An absolute count works because nothing has opened a popup in this scene before.
    EXPECT_EQ(sounds->Played(Ui::PopupOn), 1);
    EXPECT_EQ(TextOf("DeathPopup/Popup/Text_Info"), "You have fallen. Revive or try again.");
    EXPECT_EQ(TextOf("DeathPopup/Popup/AdsBox/Text"), "Free revival");
    EXPECT_TRUE(Shown("DeathPopup/Popup/AdsBox/AdsIcon"));
    EXPECT_FALSE(Shown("DeathPopup/Popup/AdsBox/PcIcon"));
    EXPECT_TRUE(death->retryPossible);
    // Without a potion the box is grey and counts 0; the free revival is ready.
    EXPECT_EQ(TextOf("DeathPopup/Popup/ItemBox/Text"), "<color=#5A5A5A>0</color>");
    EXPECT_EQ(ColourOf("DeathPopup/Popup/ItemBox"), PlayerDeath::kDisabledTint);
    EXPECT_EQ(ColourOf("DeathPopup/Popup/AdsBox"), PlayerDeath::kAdsReadyBox);
    // Play stands still behind it.
    const float gameTime = rt::Time::time();
    runner.frames(30);
    // 30 frames have run, but with a time scale of 0 the game clock has not moved.
    EXPECT_EQ(rt::Time::time(), gameTime);
    EXPECT_TRUE(player->IsDead());
}

// With three potions the stock and the floor's limit run out together. The test after this one
// brings a fourth potion to tell the two apart.
TEST_F(DeathPanelScene, ThreePotionRevivalsAFloorThenTheBoxTurnsGrey) {
    GivePotions(3);
    const std::vector<std::string> counts = {"( 1 / 3 )", "( 2 / 3 )", "<color=#B70E0A>( 3 / 3 )</color>"};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        SCOPED_TRACE(i);
        Kill();
        // What the panel shows before the potion is spent: 3, 2, 1. After use the bag holds one
        // less, so in the last round the panel reads 1 and the bag ends at 0.
        const std::string left = std::to_string(3 - i);
        EXPECT_EQ(TextOf("DeathPopup/Popup/ItemBox/Text"), left);
        EXPECT_EQ(ColourOf("DeathPopup/Popup/ItemBox"), rt::Color::white());
        ASSERT_TRUE(Tap("DeathPopup/Popup/ItemBox"));
        EXPECT_TRUE(Shown("ResurrectionPopup"));
        // The popup counts the revival about to be made. On the first death the player's own count
        // is still 0 and the text reads ( 1 / 3 ); the third and last one is coloured.
        EXPECT_EQ(TextOf("ResurrectionPopup/Popup/CountTx"), counts[i]);
        EXPECT_EQ(TextOf("ResurrectionPopup/Popup/ItemBox/NumberArea/Text"), left);
        ASSERT_TRUE(Tap("ResurrectionPopup/Popup/UseBt"));
        EXPECT_TRUE(Revived());
        EXPECT_EQ(player->GetResurrectionCnt(), static_cast<int>(i) + 1);
        EXPECT_EQ(bag->GetItemAmountNum(kPlayerDeathPotion), 2 - static_cast<int>(i));
        EXPECT_NE(scene.find("Player/ResurrectionEffect"), nullptr) << "the revival wave";
        // Without these frames the next round would try to kill a player who is still blinking
        // from the revival.
        runner.frames(kBlinkFrames);
    }
    // The next death: no potion left, the box grey, the popup refused with the error sound.
    Kill();
    EXPECT_EQ(TextOf("DeathPopup/Popup/ItemBox/Text"), "<color=#5A5A5A>0</color>");
    EXPECT_EQ(ColourOf("DeathPopup/Popup/ItemBox"), PlayerDeath::kDisabledTint);
    EXPECT_EQ(ColourOf("DeathPopup/Popup/ItemBox/Item"), PlayerDeath::kDisabledTint);
    const int errors = sounds->Played(Ui::Error);
    // Called directly, so the refusal is shown to lie in the operation and not just in the look of
    // the box.
    death->ResurrectionPopupOn(true);
    EXPECT_FALSE(Shown("ResurrectionPopup"));
    EXPECT_EQ(sounds->Played(Ui::Error), errors + 1);
}

// Four potions against a limit of three: once the limit is reached one potion is left, so the
// refusal can come only from the limit.
TEST_F(DeathPanelScene, AFourthPotionWaitsForTheNextFloor) {
    GivePotions(4);
    for (int i = 0; i < PlayerDeath::maxCnt; ++i) {
        Kill();
        // Skips the popup, whose steps the test above has already covered.
        death->UseResurrectionPotion();
        ASSERT_FALSE(player->IsDead());
        runner.frames(kBlinkFrames);
    }
    Kill();
    // The number shown is the real stock, 1, but in grey because the floor's limit blocks its use.
    EXPECT_EQ(TextOf("DeathPopup/Popup/ItemBox/Text"), "<color=#5A5A5A>1</color>") << "grey with one left";
    const int errors = sounds->Played(Ui::Error);
    death->UseResurrectionPotion();
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(bag->GetItemAmountNum(kPlayerDeathPotion), 1) << "a refused revival keeps the potion";
    EXPECT_EQ(sounds->Played(Ui::Error), errors + 1);
    // A retry is a stage change, which gives the floor its three revivals again.
    ASSERT_TRUE(Tap("DeathPopup/Popup/RetryBt"));
    runner.frames(kCoverFrames);
    // The counter belongs to the floor and not to the player's life, so it drops from 3 to 0 with
    // the stage change even though the floor is the same one.
    EXPECT_EQ(player->GetResurrectionCnt(), 0);
    Kill();
    ASSERT_TRUE(Tap("DeathPopup/Popup/ItemBox"));
    EXPECT_EQ(TextOf("ResurrectionPopup/Popup/CountTx"), "( 1 / 3 )");
}

TEST_F(DeathPanelScene, TheFreeRevivalIsGrantedAtOnceOncePerFloor) {
    Kill();
    ASSERT_TRUE(Tap("DeathPopup/Popup/AdsBox"));
    EXPECT_TRUE(Revived());
    EXPECT_FALSE(Shown("AdsResurrectionPopup")) << "no popup: granted at once";
    EXPECT_TRUE(player->GetUsedAdsResurrection());
    runner.frames(kBlinkFrames);

    // Still on the same floor, so the free revival remains spent.
    Kill();
    EXPECT_EQ(ColourOf("DeathPopup/Popup/AdsBox"), PlayerDeath::kAdsUsedBox);
    EXPECT_EQ(ColourOf("DeathPopup/Popup/AdsBox/AdsIcon"), PlayerDeath::kDisabledTint);
    // TextOf returns just the wording, and here the colour matters, so the component is fetched
    // itself.
    const rt::Text* text = rt::findComponent<rt::Text>(Obj("DeathPopup/Popup/AdsBox"), "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->color(), PlayerDeath::kAdsUsedText);
    const int errors = sounds->Played(Ui::Error);
    // The result of Tap is not used: the used box may still take the click. What counts is that
    // the player stays dead and one error sound answers.
    Tap("DeathPopup/Popup/AdsBox");
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(sounds->Played(Ui::Error), errors + 1);
}

TEST_F(DeathPanelScene, RetryRebuildsTheSameFloorAndRevives) {
    Goto(0, 2, 0);
    // Set after Goto, whose stage change would clear it again. The retry below must then clear it
    // by itself.
    player->SetUsedAdsResurrectionOk();
    Kill();
    ASSERT_TRUE(Tap("DeathPopup/Popup/RetryBt"));
    // Checked before any frame runs: the revival happens within the click, while the cover of the
    // stage change is still to come.
    EXPECT_TRUE(Revived());
    EXPECT_EQ(stage->tower, (StageManager::Tower{0, 2, 0}));
    EXPECT_FALSE(player->GetUsedAdsResurrection()) << "the stage change gave the free revival back";
    EXPECT_FALSE(player->damagIng) << "a retry revives without the blink";
    runner.frames(kCoverFrames);
    EXPECT_EQ(scene.find("Canvas2/ChangeStagePanel"), nullptr) << "the change ended";
}

// Two panels listen to the same keys here. While the portal panel is open it takes Escape, and the
// death panel gets the keys back once it has closed.
TEST_F(DeathPanelScene, EnterRetriesAndEscapeOpensTheTowerSelect) {
    Goto(0, 2, 0);
    Kill();
    Press(rt::Key::Escape);
    EXPECT_TRUE(portal->panelOn);
    EXPECT_TRUE(death->deathPanelOn);
    Press(rt::Key::Escape);
    EXPECT_FALSE(portal->panelOn) << "Escape closes the portal panel first";
    EXPECT_TRUE(death->deathPanelOn);
    // Closing the portal panel must not start time again, because the death panel beneath it is
    // still open.
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the death panel keeps play stopped";
    // The cursor came back on the tower select; left reaches the retry.
    Press(rt::Key::LeftArrow);
    // Enter presses whatever the cursor rests on, so without the step to the left it would open
    // the tower select again.
    Press(rt::Key::Enter);
    EXPECT_TRUE(Revived());
    EXPECT_EQ(stage->tower, (StageManager::Tower{0, 2, 0}));
}

TEST_F(DeathPanelScene, AMoveChosenInTheTowerSelectRevives) {
    Goto(0, 2, 0);
    Kill();
    ASSERT_TRUE(Tap("DeathPopup/Popup/SelectTowerBt"));
    EXPECT_TRUE(portal->panelOn);
    // The portal panel has type 3 when the death panel opens it; the confirm key in an other world
    // leads to the same type.
    EXPECT_EQ(portal->portalType, 3);
    EXPECT_TRUE(death->deathPanelOn) << "the portal panel opens over the death panel";
    // The player died on floor 2 and asks for floor 1, so the tower compared below shows a real
    // move and not a retry. The choice first raises a confirmation, and the move starts when that
    // is accepted.
    portal->ClickMovePortal(1);
    ASSERT_TRUE(portal->clickOtherStagePopupOn);
    portal->ClickOtherTowerOk();
    EXPECT_TRUE(Revived());
    EXPECT_FALSE(portal->panelOn);
    EXPECT_EQ(stage->tower, (StageManager::Tower{0, 1, 0}));
    EXPECT_FALSE(player->damagIng) << "no blink";
}

TEST_F(DeathPanelScene, InAnOtherWorldThereIsNoRetry) {
    // The destination is stored before the change, and both calls get the same three numbers.
    stage->SetOtherInfo({0, 1, 0});
    stage->ChangeStage(StageManager::OtherWorld{0, 1, 0});
    ASSERT_TRUE(stage->nowStatusInOtherWorld);
    Kill();
    EXPECT_EQ(TextOf("DeathPopup/Popup/Text_Info"),
              "You have fallen in another world. You cannot retry here.");
    EXPECT_FALSE(death->retryPossible);
    // Here the button itself refuses, unlike the used free revival, whose click still gets an
    // answer with the error sound.
    EXPECT_FALSE(Tap("DeathPopup/Popup/RetryBt")) << "the button cannot be pressed";
    // Called directly (as the panel's cursor may), the operation refuses too.
    const int errors = sounds->Played(Ui::Error);
    death->ClickRetryBt();
    EXPECT_TRUE(player->IsDead());
    EXPECT_TRUE(stage->nowStatusInOtherWorld);
    // Counted before ClickPastRetryBt, so the one extra sound belongs to ClickRetryBt alone.
    EXPECT_EQ(sounds->Played(Ui::Error), errors + 1);
    death->ClickPastRetryBt();
    EXPECT_TRUE(player->IsDead());
    // The confirm key falls back to the tower select.
    Press(rt::Key::Enter);
    EXPECT_TRUE(portal->panelOn);
    EXPECT_EQ(portal->portalType, 3);
    EXPECT_TRUE(player->IsDead());
}

TEST_F(DeathPanelScene, TheDemonRealmHidesBothRevivals) {
    GivePotions(1);
    DemonGateManager::EncounterBoss = 0;
    stage->SetOtherInfo({9, 1, 6});
    stage->ChangeStage(StageManager::OtherWorld{9, 1, 6});
    // No demon boss template exists yet to mark the stage on its placement.
    DemonRealmRecoveryRule::MarkRealTowerStage();
    Kill();
    EXPECT_FALSE(Shown("DeathPopup/Popup/ItemBox"));
    EXPECT_FALSE(Shown("DeathPopup/Popup/AdsBox"));
    // The bag does hold a potion, but the panel counts none in the demon realm.
    EXPECT_EQ(death->resurrectionPotionNum, 0);
    MessagePopupUI* toasts = rt::findComponent<MessagePopupUI>(scene, "GameManager");
    ASSERT_NE(toasts, nullptr);
    // Messages from entering the stage may already be in the list, so the test looks only at those
    // added from here on.
    const std::size_t before = toasts->shownMessages.size();
    death->UseResurrectionPotion();
    death->UseResurrectionAds();
    death->ResurrectionPopupOn(true);
    death->AdsResurrectionPopupOn(true);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(bag->GetItemAmountNum(kPlayerDeathPotion), 1);
    EXPECT_FALSE(player->GetUsedAdsResurrection());
    // Four calls, four messages: each way to a revival refuses with its own notice, even when it
    // is called past the hidden boxes.
    ASSERT_EQ(toasts->shownMessages.size(), before + 4);
    for (std::size_t i = before; i < toasts->shownMessages.size(); ++i) EXPECT_EQ(toasts->shownMessages[i].type, 2);
}

// ---------------------------------------------------------------- the gatekeeper's drops

struct DropCase {
    // Becomes the name of the test case, so it must be unique in its table and hold only
    // characters that gtest allows.
    const char* name;
    int difficult;
    int weaponCounter;  // stored under the weapon's id + 13 d
    int stoneCounter;   // stored under "ReinforceStone"
    // One text per row in the order of the item list in the test: the weapon first and the stone
    // last.
    std::vector<std::string> chances;
    float size;
};

// The scene fixture already is a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GatekeeperDrops : public DeathPanelScene, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GatekeeperDrops, ListTheBossItemsWithTheirChances) {
    const DropCase& c = GetParam();
    // Floor 3 is the top floor. Together with an empty bag and the used free revival, set after
    // the stage change, it meets the conditions under which the popup opens by itself.
    Goto(0, 3, c.difficult);
    player->SetUsedAdsResurrectionOk();
    // The key depends on the difficulty: 102000 at 0, 102039 at 3 and 102065 at 5. Both counters
    // are stored before the death, so they are there when the popup is filled.
    rt::SecurePrefs::setInt(ItemInfo::GetItemEnumName(102000 + 13 * c.difficult), c.weaponCounter);
    rt::SecurePrefs::setInt("ReinforceStone", c.stoneCounter);
    Kill();
    runner.frames(45);  // 0.75 s of real time
    EXPECT_FALSE(Shown("PastDropInfoPopup"));
    // Hidden after 45 frames and shown after 50, so the delay ends between 0.75 s and about 0.83
    // s. It runs in real time, since the death has stopped the game clock.
    runner.frames(5);
    ASSERT_TRUE(Shown("PastDropInfoPopup"));
    EXPECT_TRUE(death->pastDropInfoPopupOn);

    std::vector<int> items = {102000, 202000, 212000, 222000, 302000};
    // The stone is the sixth row and is listed from difficulty 3 upwards.
    if (c.difficult >= 3) items.push_back(12000);
    // A fatal check, because the loop below uses the same index for both lists.
    ASSERT_EQ(items.size(), c.chances.size());
    for (int i = 0; i < PlayerDeath::kDropRows; ++i) {
        SCOPED_TRACE(i);
        const std::string row = "PastDropInfoPopup/Popup/DropItems/" + std::to_string(i);
        // Rows beyond the list have to be switched off, or they would show leftovers.
        if (i >= static_cast<int>(items.size())) {
            EXPECT_FALSE(Shown(row));
            continue;
        }
        ASSERT_TRUE(Shown(row));
        EXPECT_EQ(TextOf(row + "/Text"), c.chances[static_cast<std::size_t>(i)]);
        const rt::Image* icon = rt::findComponent<rt::Image>(Obj(row), "GradeFrame/Item");
        ASSERT_NE(icon, nullptr);
        // The expected picture comes from the unshifted id at each difficulty, although the
        // counter's key is shifted by 13 per step.
        EXPECT_EQ(icon->sprite().path, "Images/" + ItemInfo::GetItemPath(items[static_cast<std::size_t>(i)]));
        EXPECT_EQ(Shown(row + "/SkillImg"), i == 0) << "the weapon shows its skill";
        EXPECT_EQ(rt::rectOf(*Obj(row))->sizeDelta(), (rt::Vec2{c.size, c.size}));
    }
    EXPECT_EQ(TextOf("PastDropInfoPopup/Popup/BossTx"), "Gatekeeper of Tower of Beginnings");
    // The death was on floor 3, and the popup offers the floor below it.
    EXPECT_EQ(TextOf("PastDropInfoPopup/Popup/RetryBt/Text"), "Floor 2 - Retry");
}

// A stored counter is added to the base chance in whole percent. At difficulty 0 the weapon has 4
// + 7 = 11%, and the stone's 9 changes nothing because no stone is listed. At difficulty 5 the
// weapon has 1 + 9 = 10% and the stone 20 + 5 = 25%. Six rows are drawn smaller than five, 135
// against 155.
INSTANTIATE_TEST_SUITE_P(
    Table, GatekeeperDrops,
    ::testing::Values(DropCase{"Difficulty0", 0, 0, 0, {"4%", "4%", "4%", "4%", "4%"}, 155.0f},
                      DropCase{"Difficulty0AddsTheWeaponCounter", 0, 7, 9, {"11%", "4%", "4%", "4%", "4%"}, 155.0f},
                      DropCase{"Difficulty3AddsTheStone", 3, 0, 0, {"1%", "1%", "1%", "1%", "1%", "20%"}, 135.0f},
                      DropCase{"Difficulty5", 5, 0, 0, {"1%", "1%", "1%", "1%", "1%", "20%"}, 135.0f},
                      DropCase{"Difficulty5AddsBothCounters", 5, 9, 5, {"10%", "1%", "1%", "1%", "1%", "25%"}, 135.0f}),
    test_support::CaseName{});

// When the popup opens by itself: only on the top floor of a tower, with no usable potion and
// the free revival used.
struct DueCase {
    const char* name;
    int floor;
    int potions;
    bool freeUsed;
    bool opens;
};

class DropPopupDue : public DeathPanelScene, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DropPopupDue, OnlyWhenNoRevivalIsLeftOnTheTopFloor) {
    const DueCase& c = GetParam();
    Goto(0, c.floor, 0);
    if (c.potions > 0) GivePotions(c.potions);
    if (c.freeUsed) player->SetUsedAdsResurrectionOk();
    Kill();
    // 90 frames are 1.5 s, well past the delay, so a popup that is still closed will not open
    // late.
    runner.frames(90);
    EXPECT_EQ(Shown("PastDropInfoPopup"), c.opens);
    EXPECT_EQ(death->pastDropInfoPopupOn, c.opens);
}

// The first row meets all conditions. Each of the others changes exactly one of them, so a failure
// points at the condition that is not honoured.
INSTANTIATE_TEST_SUITE_P(Table, DropPopupDue,
                         ::testing::Values(DueCase{"TopFloorNothingLeft", 3, 0, true, true},
                                           DueCase{"BelowTheTopFloor", 2, 0, true, false},
                                           DueCase{"APotionInTheBag", 3, 1, true, false},
                                           DueCase{"TheFreeRevivalUnused", 3, 0, false, false}),
                         test_support::CaseName{});

TEST_F(DeathPanelScene, ARevivalWithinTheDelayCancelsThePopup) {
    Goto(0, 3, 0);
    player->SetUsedAdsResurrectionOk();
    Kill();
    // A third of a second, clearly before the popup is due.
    runner.frames(20);
    ASSERT_TRUE(Tap("DeathPopup/Popup/RetryBt"));
    EXPECT_TRUE(Revived());
    // Runs past the moment at which the popup would have opened, to show that the waiting was
    // ended by the revival and not just hidden by the closed panel.
    runner.frames(90);
    EXPECT_FALSE(Shown("PastDropInfoPopup"));
    EXPECT_FALSE(death->pastDropInfoPopupOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_EQ(sounds->Played(Ui::PopupOn), 1) << "only the panel's own opening sound";
}

TEST_F(DeathPanelScene, ThePopupRetriesOneFloorLower) {
    Goto(0, 3, 1);
    player->SetUsedAdsResurrectionOk();
    Kill();
    // The same 50 frames after which the drop list above is open.
    runner.frames(50);
    ASSERT_TRUE(death->pastDropInfoPopupOn);
    // The button for floor 2 in the portal panel's list. That panel is closed here, so the search
    // includes inactive objects.
    const rt::GameObject* f2 = scene.findIncludingInactive("Canvas/PortalPanel/Popup/ScrollRect/Content/F2");
    ASSERT_NE(f2, nullptr);
    const rt::Image* floorButton = f2->getComponent<rt::Image>();
    ASSERT_NE(floorButton, nullptr);
    // The retry button takes the colour of the floor it leads to, so the two panels have to agree.
    EXPECT_EQ(ColourOf("PastDropInfoPopup/Popup/RetryBt"), floorButton->color());
    ASSERT_TRUE(Tap("PastDropInfoPopup/Popup/RetryBt"));
    EXPECT_TRUE(Revived());
    EXPECT_FALSE(death->pastDropInfoPopupOn);
    // Just the floor changes, from 3 to 2; difficulty 1 is kept. The panel's own retry would have
    // stayed on floor 3.
    EXPECT_EQ(stage->tower, (StageManager::Tower{0, 2, 1}));
}

}  // namespace
}  // namespace game
