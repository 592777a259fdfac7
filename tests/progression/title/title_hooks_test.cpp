// The title hooks: each changes its stored counter or flag and refreshes its title, and a title
// that gains a star is announced with a toast in the current language.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "progression/title_manager.h"
#include "support/case_name.h"
#include "title_test_world.h"

namespace game::test {
namespace {

// Every expected count in the table is zero or more, so this default cannot be mistaken for one.
// The dark dragon case depends on it: a best of 0 must really be written, which a default of 0
// could not tell from no write at all.
constexpr int kAbsent = -99;  // read as the default of an int key that was never written

struct HookCase {
    const char* name;
    // Seeds run once the start-up is over, so the raised counters and stars are not seen by the
    // start-up's own refresh. A case that needs nothing stored leaves this empty.
    std::function<void()> seed;  // the store after the start-up, before the call
    std::function<void(TitleManager&)> call;
    std::vector<std::pair<const char*, int>> ints;  // kAbsent: never written
    // Read with a default of false, so an expected false holds both for a flag stored as false and
    // for one that was not written.
    std::vector<std::pair<const char*, bool>> flags;
    // Also lists titles that must stay where they are, to show that a hook leaves its neighbours
    // alone.
    std::vector<std::pair<TitleId, int>> stars;
    // One toast is expected for each title that gains stars, however many counters the call
    // changed or stars the title jumped.
    std::size_t toasts;
};
// The case holds std::function members, which have no readable printed form, so messages show just
// its name.
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class TitleHooks : public ::testing::TestWithParam<HookCase> {};

// Each case runs one hook against a fresh world and compares three things: the stored keys, the
// stars and the number of toasts. A hook that stores its value but skips the refresh fails on the
// stars, and one that refreshes too much fails on the toasts.
TEST_P(TitleHooks, ChangeTheirKeysAndRefreshTheirTitle) {
    const HookCase& c = GetParam();
    TitleWorld w;
    w.Build();
    // The start-up gives three titles without a toast, so every message counted below belongs to
    // the hook.
    ASSERT_TRUE(w.Toasts().empty());
    // Calling an empty std::function throws, hence the check. The call member is set in every case
    // and needs none.
    if (c.seed) c.seed();
    c.call(*w.titles);
    for (const auto& [key, n] : c.ints) EXPECT_EQ(rt::SecurePrefs::getInt(key, kAbsent), n) << key;
    for (const auto& [key, on] : c.flags) EXPECT_EQ(rt::SecurePrefs::getBool(key, false), on) << key;
    for (const auto& [id, n] : c.stars) EXPECT_EQ(TitleWorld::Stars(id), n) << TitleDatabase::IdName(id);
    EXPECT_EQ(w.Toasts().size(), c.toasts);
    // Checked for each message, so a toast shown with another type fails even when the count is
    // right.
    for (const MessagePopupUI::ShownMessage& m : w.toasts->shownMessages) EXPECT_EQ(m.type, 1) << m.text;
}

void SetInt(const char* key, int v) { rt::SecurePrefs::setInt(key, v); }
using T = TitleId;

// Many rows seed a counter one short of a threshold, so that a single call crosses it: 9 deaths
// become 10 and earn a star, while 8 become 9 and earn none. Time limits include their edge: 30 s
// counts and 30.5 s does not. A boss beaten in 4 s raises all three counters but gives one star
// and one toast, because they feed a single title.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleHooks,
    ::testing::Values(
        HookCase{"a boss in 4 s counts in all three", {}, [](TitleManager& t) { t.OnBossDefeatedTimed(4.0f); },
                 {{"Tt_BossFast30", 1}, {"Tt_BossFast15", 1}, {"Tt_BossFast5", 1}}, {}, {{T::FlashExecutor, 1}}, 1},
        HookCase{"a boss in 30 s counts in the 30 s one", {}, [](TitleManager& t) { t.OnBossDefeatedTimed(30.0f); },
                 {{"Tt_BossFast30", 1}, {"Tt_BossFast15", kAbsent}, {"Tt_BossFast5", kAbsent}}, {},
                 {{T::FlashExecutor, 1}}, 1},
        HookCase{"a boss in 30.5 s counts nowhere", {}, [](TitleManager& t) { t.OnBossDefeatedTimed(30.5f); },
                 {{"Tt_BossFast30", kAbsent}, {"Tt_BossFast15", kAbsent}, {"Tt_BossFast5", kAbsent}}, {},
                 {{T::FlashExecutor, 0}}, 0},
        HookCase{"the fifth fight within 15 s", [] {
                     // A fight of 10 s is within 30 s and 15 s but not within 5 s. Both seeded
                     // counters go from 4 to 5, the third stays unwritten, and the fifth fight
                     // within 15 s brings the second star.
                     SetInt("Tt_BossFast30", 4);
                     SetInt("Tt_BossFast15", 4);
                     // With one star already held, the call is a single step from one to two, as
                     // it would be in play after four such fights.
                     TitleSavedState::SetStars(T::FlashExecutor, 1);
                 },
                 [](TitleManager& t) { t.OnBossDefeatedTimed(10.0f); },
                 {{"Tt_BossFast30", 5}, {"Tt_BossFast15", 5}, {"Tt_BossFast5", kAbsent}}, {}, {{T::FlashExecutor, 2}}, 1},
        HookCase{"difficulty 2 clears nothing", {}, [](TitleManager& t) { t.OnDifficultyCleared(2); }, {},
                 {{"Tt_ChallengeCleared", false}, {"Tt_MythicCleared", false}},
                 {{T::WorldGuardian, 0}, {T::EliteAdventurer, 0}}, 0},
        HookCase{"difficulty 3 is the challenge", {}, [](TitleManager& t) { t.OnDifficultyCleared(3); }, {},
                 {{"Tt_ChallengeCleared", true}, {"Tt_MythicCleared", false}},
                 {{T::WorldGuardian, 1}, {T::EliteAdventurer, 0}}, 1},
        HookCase{"difficulty 6 is also mythic", {}, [](TitleManager& t) { t.OnDifficultyCleared(6); }, {},
                 {{"Tt_ChallengeCleared", true}, {"Tt_MythicCleared", true}},
                 {{T::WorldGuardian, 1}, {T::EliteAdventurer, 1}}, 2},
        HookCase{"a second mythic clear changes nothing", {},
                 [](TitleManager& t) {
                     // The first call sets both flags and gives both titles, which makes two
                     // toasts. The second call meets the same conditions, finds nothing left to
                     // raise and adds none.
                     t.OnDifficultyCleared(6);
                     t.OnDifficultyCleared(9);
                 },
                 {}, {{"Tt_ChallengeCleared", true}, {"Tt_MythicCleared", true}},
                 {{T::WorldGuardian, 1}, {T::EliteAdventurer, 1}}, 2},
        HookCase{"no gold", {}, [](TitleManager& t) { t.OnGoldEarned(0); }, {}, {}, {{T::Tycoon, 0}}, 0},
        HookCase{"gold lost", {}, [](TitleManager& t) { t.OnGoldEarned(-5'000'000); }, {}, {}, {{T::Tycoon, 0}}, 0},
        HookCase{"the first million", {}, [](TitleManager& t) { t.OnGoldEarned(1'000'000); }, {}, {},
                 {{T::Tycoon, 1}}, 1},
        HookCase{"a demon tower refreshes only the remains", [] {
                     // These bests are stored without a refresh. The row for tower 1 shows that a
                     // best of 8 there is worth three stars once its title is refreshed, so the
                     // zeros expected here prove that defeating tower 5 looked at the title of the
                     // remains alone.
                     for (int tower : {0, 1, 2, 3}) TitleSavedState::SetDemonBossBestDifficulty(tower, 8);
                 },
                 [](TitleManager& t) { t.OnDemonBossDefeated(5, 7); }, {{"Tt_Demon_5", 7}, {"Tt_Demon_1", 8}}, {},
                 {{T::RemainsCleaner, 1}, {T::OathShatterer, 0}, {T::BoneTerminator, 0}, {T::EmberSuppressor, 0}}, 1},
        HookCase{"a lower demon best keeps the higher", [] { TitleSavedState::SetDemonBossBestDifficulty(1, 8); },
                 [](TitleManager& t) { t.OnDemonBossDefeated(1, 6); }, {{"Tt_Demon_1", 8}}, {},
                 {{T::BoneTerminator, 3}, {T::OathShatterer, 0}, {T::RemainsCleaner, 0}}, 1},
        HookCase{"tower 0 raises the oath title", {}, [](TitleManager& t) { t.OnDemonBossDefeated(0, 6); },
                 {{"Tt_Demon_0", 6}}, {}, {{T::OathShatterer, 1}}, 1},
        HookCase{"a tower outside the thirteen is ignored", {}, [](TitleManager& t) { t.OnDemonBossDefeated(13, 9); },
                 {{"Tt_Demon_13", kAbsent}}, {}, {{T::RemainsCleaner, 0}}, 0},
        HookCase{"the tenth death", [] { SetInt("Tt_DeathCount", 9); }, [](TitleManager& t) { t.OnPlayerDeath(); },
                 {{"Tt_DeathCount", 10}}, {}, {{T::RisenFromDefeat, 1}}, 1},
        HookCase{"the ninth death", [] { SetInt("Tt_DeathCount", 8); }, [](TitleManager& t) { t.OnPlayerDeath(); },
                 {{"Tt_DeathCount", 9}}, {}, {{T::RisenFromDefeat, 0}}, 0},
        HookCase{"the tenth revival", [] { SetInt("Tt_RebornCount", 9); }, [](TitleManager& t) { t.OnPlayerReborn(); },
                 {{"Tt_RebornCount", 10}}, {}, {{T::Immortal, 1}}, 1},
        HookCase{"the twentieth chest", [] { SetInt("Tt_ChestBroken", 19); },
                 [](TitleManager& t) { t.OnTreasureChestBroken(); }, {{"Tt_ChestBroken", 20}}, {},
                 {{T::TreasureHunter, 1}}, 1},
        HookCase{"slimes by the thousand", {}, [](TitleManager& t) { t.OnSlimeDungeonKill(5000); },
                 {{"Tt_SlimeKilled", 5000}}, {}, {{T::SlimeSlayer, 1}}, 1},
        HookCase{"the ancient room", {}, [](TitleManager& t) { t.OnAncientRoomEntered(); }, {},
                 {{"Tt_AncientVisit", true}}, {{T::AncientVisitor, 1}}, 1},
        HookCase{"the first legendary drop", {}, [](TitleManager& t) { t.OnFirstLegendaryFound(); }, {},
                 {{"Tt_FirstLegend", true}}, {{T::LegendaryDiscoverer, 1}}, 1},
        HookCase{"the legendary title is announced once", [] { TitleSavedState::SetFlag("Tt_FirstLegend"); },
                 [](TitleManager& t) {
                     // The seed has stored the flag but given no star. The first call must
                     // therefore refresh the title even though its flag is already set, and the
                     // second must stay silent because the star is there.
                     t.OnFirstLegendaryFound();
                     t.OnFirstLegendaryFound();
                 },
                 {}, {{"Tt_FirstLegend", true}}, {{T::LegendaryDiscoverer, 1}}, 1},
        HookCase{"every goddess token", {}, [](TitleManager& t) { t.OnGoddessTokenAllOwned(); }, {},
                 {{"Tt_GoddessTokenAll", true}}, {{T::GoddessBlessing, 1}}, 1},
        HookCase{"the hundredth dark purchase", [] { SetInt("Tt_DarkShopBuy", 99); },
                 [](TitleManager& t) { t.OnDarkShopPurchase(1); }, {{"Tt_DarkShopBuy", 100}}, {},
                 {{T::DarkShopRegular, 1}}, 1},
        HookCase{"the tenth secret room", [] { SetInt("Tt_SecretRoom", 9); },
                 [](TitleManager& t) { t.OnSecretRoomFound(); }, {{"Tt_SecretRoom", 10}}, {}, {{T::BeyondTheWall, 1}}, 1},
        HookCase{"the line that completes the stories", [] {
                     // One line short of the last threshold, with the two earlier stars in place.
                     // The call brings the count to 9999 and the title from two stars to three.
                     SetInt("Tt_NpcLines", 9998);
                     TitleSavedState::SetStars(T::Storyteller, 2);
                 },
                 [](TitleManager& t) { t.OnNpcDialogueSeen(); }, {{"Tt_NpcLines", 9999}}, {}, {{T::Storyteller, 3}}, 1},
        HookCase{"a boss by normal attacks", {}, [](TitleManager& t) { t.OnNormalAttackBossKill(); },
                 {{"Tt_NormAtkBoss", 1}}, {}, {{T::Unwavering, 1}}, 1},
        HookCase{"a boss without damage", {}, [](TitleManager& t) { t.OnNoDamageClear(); }, {{"Tt_NoDamageClear", 1}},
                 {}, {{T::Unscathed, 1}}, 1},
        HookCase{"the tenth ticket world", [] { SetInt("Tt_OtherDungeonClear", 9); },
                 [](TitleManager& t) { t.OnOtherWorldDungeonCleared(); }, {{"Tt_OtherDungeonClear", 10}}, {},
                 {{T::ProvenChallenger, 1}}, 1},
        HookCase{"half an hour of meditation", {}, [](TitleManager& t) { t.OnMeditationSeconds(1800); },
                 {{"Tt_MeditationSec", 1800}}, {}, {{T::Meditator, 1}}, 1},
        HookCase{"the twentieth hour without a title", [] { SetInt("Tt_NoEquipMin", 1199); },
                 [](TitleManager& t) { t.OnNoTitleEquippedMinute(); }, {{"Tt_NoEquipMin", 1200}}, {},
                 {{T::ForgottenName, 1}}, 1},
        HookCase{"the fiftieth boss", [] { SetInt("Tt_AnyBossKill", 49); }, [](TitleManager& t) { t.OnAnyBossKilled(); },
                 {{"Tt_AnyBossKill", 50}}, {}, {{T::BossHunter, 1}}, 1},
        HookCase{"the hundredth return", [] { SetInt("Tt_VillageReturn", 99); },
                 [](TitleManager& t) { t.OnVillageReturned(); }, {{"Tt_VillageReturn", 100}}, {}, {{T::PeaceEnvoy, 1}},
                 1},
        HookCase{"the tenth frost boss", [] { SetInt("Tt_FrostBossKill", 9); },
                 [](TitleManager& t) { t.OnBossKilledByElement(1); }, {{"Tt_FrostBossKill", 10}}, {},
                 {{T::FrostAdventurer, 1}, {T::FlameAdventurer, 0}}, 1},
        HookCase{"the reaper at difficulty 1", {}, [](TitleManager& t) { t.OnReaperDefeated(1); },
                 {{"Tt_ReaperBest", 1}}, {}, {{T::ReaperHunter, 1}}, 1},
        HookCase{"the dark lord at difficulty 3", {}, [](TitleManager& t) { t.OnDarkLordDefeated(3); },
                 {{"Tt_LordBest", 3}}, {}, {{T::DarkLordSlayer, 3}}, 1},
        HookCase{"the dark dragon at difficulty 0", {}, [](TitleManager& t) { t.OnDarkDragonDefeated(0); },
                 {{"Tt_DragonBest", 0}}, {}, {{T::DarkDragonSlayer, 0}}, 0},
        HookCase{"the first gate keeps the first step", {}, [](TitleManager& t) { t.OnFirstGateDefeated(); }, {},
                 {{"Tt_FirstGate", true}}, {{T::FirstStep, 1}}, 0},
        HookCase{"a tower lord after the first was stored", [] { SetInt("LastClearTowerBoss", 0); },
                 [](TitleManager& t) { t.OnTowerBossDefeatedAny(); }, {}, {}, {{T::FirstStep, 2}}, 1}),
    test_support::CaseName{});

// Big gold: the total stops at the largest 64-bit value instead of wrapping below zero.
TEST(TitleHooksGold, TheTotalSaturatesAtTheLargestValue) {
    TitleWorld w;
    w.Build();
    // Ten below the limit, so adding 100 cannot fit. A plain signed addition would overflow, which
    // C++ leaves undefined; the hook has to stop at INT64_MAX instead.
    rt::SecurePrefs::setLong(TitleSavedState::GoldEarnedTotalKey, INT64_MAX - 10);
    w.titles->OnGoldEarned(100);
    EXPECT_EQ(rt::SecurePrefs::getLong(TitleSavedState::GoldEarnedTotalKey, 0), INT64_MAX);
    // The hardest sum: the total is already at the limit and the amount is the limit too.
    w.titles->OnGoldEarned(INT64_MAX);
    EXPECT_EQ(rt::SecurePrefs::getLong(TitleSavedState::GoldEarnedTotalKey, 0), INT64_MAX);
    // The saturated total is still read as a large positive amount and earns the full three stars.
    // A total that had wrapped below zero would earn none.
    EXPECT_EQ(TitleWorld::Stars(TitleId::Tycoon), 3);
    // Earning nothing must leave a saturated total as it is.
    w.titles->OnGoldEarned(0);
    EXPECT_EQ(rt::SecurePrefs::getLong(TitleSavedState::GoldEarnedTotalKey, 0), INT64_MAX);
}

TEST(TitleHooksGold, NothingEarnedWritesNothing) {
    TitleWorld w;
    w.Build();
    w.titles->OnGoldEarned(0);
    w.titles->OnGoldEarned(-1);
    // hasKey is used because reading the value with a default of 0 could not tell a stored zero
    // from no write. Both zero and a negative amount must leave the key absent.
    EXPECT_FALSE(rt::SecurePrefs::hasKey(TitleSavedState::GoldEarnedTotalKey));
}

// ---------------------------------------------------------------- notices

struct NoticeCase {
    const char* name;
    const char* locale;  // nullptr: no language selected
    std::function<void()> seed;
    std::function<void(TitleManager&)> call;
    // The complete text of the one toast expected, with the star marks that follow the title's
    // name.
    const char* text;
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class TitleNoticeTexts : public ::testing::TestWithParam<NoticeCase> {
protected:
    // The selected language is global and would carry over into later tests. GoogleTest runs
    // TearDown even when an ASSERT has ended the test body early, so the reset is not skipped.
    void TearDown() override { rt::Localization::reset(); }
};

TEST_P(TitleNoticeTexts, NameTheTitleWithItsStarsInTheCurrentLanguage) {
    const NoticeCase& c = GetParam();
    // Also reset on the way in, so that the case without a language really has none, whatever ran
    // before it.
    rt::Localization::reset();
    if (c.locale) {
        rt::Localization::start();
        // Stops the case when the language cannot be selected; the texts compared below would
        // otherwise be in the wrong one.
        ASSERT_TRUE(rt::Localization::selectLocale(c.locale));
    }
    TitleWorld w;
    w.Build();
    if (c.seed) c.seed();
    c.call(*w.titles);
    // Compares the whole list, so a second toast fails the case just as a wrong text does.
    EXPECT_EQ(w.Toasts(), std::vector<std::string>{c.text});
}

// The wording depends on whether the title was held before, not on how many stars it reaches.
// Going from none to three in the Japanese row still reads as earned, while the Korean row reads
// as a rise because the start-up has already given that title its first star. With no language
// selected the text falls back to Korean.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleNoticeTexts,
    ::testing::Values(
        NoticeCase{"acquired in English", "en", [] { rt::SecurePrefs::setInt("Tt_DeathCount", 9); },
                   [](TitleManager& t) { t.OnPlayerDeath(); }, "You earned the title [Risen from Defeat ★]."},
        NoticeCase{"upgraded in English", "en",
                   [] {
                       // Forty-nine deaths with the first star already held: the fiftieth brings
                       // the second star, so the notice uses the wording for a rise and shows two
                       // marks.
                       rt::SecurePrefs::setInt("Tt_DeathCount", 49);
                       TitleSavedState::SetStars(TitleId::RisenFromDefeat, 1);
                   },
                   [](TitleManager& t) { t.OnPlayerDeath(); }, "Your title [Risen from Defeat ★★] has ranked up."},
        NoticeCase{"straight to three stars in Japanese", "ja",
                   [] { TitleSavedState::SetDemonBossBestDifficulty(1, 8); },
                   [](TitleManager& t) { t.OnDemonBossDefeated(1, 8); }, "称号[白骨の終焉者 ★★★]を獲得しました。"},
        NoticeCase{"upgraded in Korean", "ko", [] { rt::SecurePrefs::setInt("LastClearTowerBoss", 0); },
                   [](TitleManager& t) { t.OnTowerBossDefeatedAny(); }, "[첫 발걸음 ★★] 등급이 상승했습니다."},
        NoticeCase{"without a language the built-in Korean", nullptr,
                   [] { rt::SecurePrefs::setInt("Tt_DeathCount", 9); }, [](TitleManager& t) { t.OnPlayerDeath(); },
                   "[패배에서 일어남 ★] 칭호를 얻었습니다."}),
    test_support::CaseName{});

}  // namespace
}  // namespace game::test
