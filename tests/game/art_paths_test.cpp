// The pictures of the game's paths: which family each path gets from the game's path rules, and
// a recorded hash of the picture of a representative set of paths, so that no change to the
// art or its rules alters a picture unnoticed.
//
// When a change is meant to alter pictures, print the current table and paste it over kGolden:
//   ART_GOLDEN_PRINT=1 build/game_tests --gtest_filter=GameArtPaths.PicturesMatchTheirRecordedHashes
#include "game/art_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/art/art.h"
#include "platform/render/painter.h"
#include "support/scoped_art_rules.h"

namespace {

using rt::Art;
using rt::ArtFamily;

// Fixture for the tests that need the game's rules in place. The rules member is built before
// SetUp and destroyed after TearDown, so both cache clears run while those rules object is alive.
// A test that must begin without the rules cannot use this class, which is why the registration
// test further down is a plain TEST.
class GameArtPaths : public ::testing::Test {
protected:
    // The picture cache is static state shared by the tests of the process. Starting from an empty
    // one means each picture is produced under this fixture's rules and not handed over from an
    // earlier test.
    void SetUp() override { Art::clearCache(); }
    void TearDown() override { Art::clearCache(); }
    // Art holds no path rules of the test's own choosing unless they are passed in here. This
    // takes the game's full rule set, whereas the registration test passes an empty one.
    rt::test::ScopedArtRules rules{game::ArtPathRules()};
};

// Checks the path-to-family mapping on names alone; nothing is drawn. Several rows fix which part
// of a path wins when two could match: TowerBoss0300 sits in the Monster folder yet must be a
// Boss, SlimeBoss is a Boss although it lies under Images/UI, and MoveSpeedPotion under UI/Buff is
// a BuffIcon while HpPotion3 under UsingItem is an Item. Keep such pairs when changing rules, as
// they are what catches a rule that matches too widely.
TEST_F(GameArtPaths, FamiliesAreRecognisedFromPaths) {
    // One row per path, so covering a new rule takes one more line here. Rows are independent and
    // their order does not matter.
    const struct {
        const char* path;
        ArtFamily family;
    } cases[] = {
        {"Player", ArtFamily::Player},
        {"Prefabs/CharacterModel/NormalModel", ArtFamily::Player},
        {"Prefabs/Monster/TowerMon0305", ArtFamily::Monster},
        {"Monster/OtherMon0101", ArtFamily::Monster},
        {"Prefabs/Monster/BonusBoss0000", ArtFamily::Boss},
        {"Prefabs/Monster/TowerBoss0300", ArtFamily::Boss},
        {"Images/UI/SlimeUI/SlimeBoss", ArtFamily::Boss},
        {"Prefabs/System/ShopNPC", ArtFamily::Npc},
        {"Prefabs/System/BlacksmithNPC", ArtFamily::Npc},
        {"Images/NpcMark/Exclamation", ArtFamily::NpcMark},
        {"Prefabs/Pet/Fairy", ArtFamily::Npc},
        {"Images/Equipment/Weapon/Sword0702", ArtFamily::Item},
        {"Images/UsingItem/HpPotion3", ArtFamily::Item},
        {"Prefabs/DropItem", ArtFamily::Item},
        {"Images/Unkwon/None", ArtFamily::UnknownItem},
        {"Images/Unknown/None", ArtFamily::UnknownItem},
        {"Images/UI/ItemFrame3", ArtFamily::ItemFrame},
        {"Images/UI/SkillIcon/WeaponSkill/FireSlash", ArtFamily::SkillIcon},
        {"Images/UI/Buff/MoveSpeedPotion", ArtFamily::BuffIcon},
        {"Images/UI/Buff/Bloodlust", ArtFamily::BuffIcon},
        {"Prefabs/Explosion", ArtFamily::Burst},
        {"Prefabs/Skill/NormalHit", ArtFamily::Burst},
        {"Prefabs/GoldBall", ArtFamily::Ball},
        {"Images/Effects/GoldBall", ArtFamily::Ball},
        {"Images/Effects/ZirlBall", ArtFamily::Ball},
        {"Prefabs/ZirlBall", ArtFamily::Ball},
        {"Prefabs/HealBall", ArtFamily::Ball},
        {"Prefabs/BossDropHpHealBall", ArtFamily::Ball},
        {"Images/Effects/GoldPickUpBurst", ArtFamily::Burst},
        {"Images/Effects/ZirlPickUpBurst", ArtFamily::Burst},
        {"Images/Effects/HealPickUpBurst", ArtFamily::Burst},
        {"Images/Effects/DeathMonEffect", ArtFamily::Burst},
        {"Images/Effects/DeathBigMonEffect", ArtFamily::Burst},
        {"Prefabs/EnemyPortalLazer", ArtFamily::Beam},
        {"Prefabs/EnemySpikeGround", ArtFamily::GroundEffect},
        {"Images/MagicCircle", ArtFamily::MagicCircle},
        {"Images/Effects/SoftParticle", ArtFamily::SoftDot},
        {"Prefabs/ItemNormal", ArtFamily::DropGlow},
        {"Prefabs/ItemEpicRed", ArtFamily::DropGlow},
        {"Images/UI/Cursor", ArtFamily::UiCursor},
        {"Images/UI/Numbers/NumberType0", ArtFamily::Digits},
        {"Images/UI/Numbers/NumberType0-2", ArtFamily::DigitSuffix},
        {"Images/UI/Lock", ArtFamily::UiLock},
        {"Images/UI/DirecUI/Left", ArtFamily::UiRoomDoors},
        {"Images/UI/DirecUI/Arrow", ArtFamily::UiArrow},
        {"Images/UI/JoystickBack", ArtFamily::UiJoystick},
        {"Images/UI/JoystickHandle", ArtFamily::UiJoystickHandle},
        {"Images/UI/HpGauge", ArtFamily::UiGauge},
        {"Images/UI/OkButton", ArtFamily::UiButton},
        {"Images/UI/InvenSlot", ArtFamily::UiSlot},
        {"Images/UI/PopupPanel", ArtFamily::UiPanel},
        {"Images/UI/Icon", ArtFamily::UiIcon},
        {"Images/DemonSets/BlackMoon", ArtFamily::ItemSet},
        {"Images/StartTitle_Eng", ArtFamily::Title},
        {"Tiles/RuleTileGround3", ArtFamily::GroundTile},
        {"Tiles/WallTopAni3", ArtFamily::WallTile},
        {"Images/Carpet", ArtFamily::Carpet},
        {"Images/Carpet3", ArtFamily::Carpet},
        {"Prefabs/System/OtherDungeonPortal", ArtFamily::Portal},
        {"Prefabs/System/Left", ArtFamily::Door},
        {"Prefabs/System/Brazier", ArtFamily::Brazier},
        {"Prefabs/System/SlimeDungeon/Plus5sec", ArtFamily::TimePickup},
        {"Images/Something/Else", ArtFamily::Generic},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists all the
    // paths that changed family. The message adds the name of the family actually found.
    for (const auto& c : cases) EXPECT_EQ(Art::family(c.path), c.family) << c.path << " is " << Art::familyName(Art::family(c.path));
}

// Covers the shape of a path and its root folder, apart from which family it falls in. A path that
// fails must be refused in the same way by exists, sprite and sheet.
TEST_F(GameArtPaths, ExistsOnlyForWellFormedGamePaths) {
    // Having no special picture is no reason for refusal: UI/Thing is accepted here and has its
    // own row in kGolden.
    for (const char* yes : {"Player", "Images/Unkwon/None", "Prefabs/Pet/Buff", "Tiles/RuleTileGround0",
                            "Images/DemonSets/Bloodshadow", "UI/Thing"})
        EXPECT_TRUE(Art::exists(yes)) << yes;
    // Refused here are the empty path, a trailing slash, a doubled slash, a parent step, a leading
    // slash, backslashes and roots that hold no pictures. Sounds/Player shows that a known last
    // part does not rescue a wrong root. Under DemonSets the name must be a known set with nothing
    // after it, so both DemonSets/Player and BlackMoon/Ring fail although Player alone exists.
    for (const char* no : {"", "Images/UI/SkillIcon/WeaponSkill/", "Images//Cursor", "Images/../secret", "/Images/Cursor",
                           "Sounds/BGMs/BGM0", "Sounds/Player", "NpcChatter/Goddess", "Images/DemonSets/NoSuchSet",
                           "Images/DemonSets/Player", "Images/DemonSets/BlackMoon/Ring", "Images\\UI\\Cursor"}) {
        // The three calls are checked separately because callers may go straight to sprite or
        // sheet without asking exists first.
        EXPECT_FALSE(Art::exists(no)) << no;
        // A refused path yields an invalid sprite, which the caller can test for with valid().
        EXPECT_FALSE(Art::sprite(no).valid()) << no;
        // pictureHash relies on this: with an empty sheet its loop does not run and it returns its
        // start value.
        EXPECT_TRUE(Art::sheet(no).empty()) << no;
    }
}

// Guards against two paths ending up with the same picture, for instance when a rule stops telling
// rarities or tower colours apart. It compares pixels directly, so it still holds after the
// recorded hashes are replaced.
TEST_F(GameArtPaths, DistinctFamiliesAndKindsLookDifferent) {
    // Each path listed must have a picture of its own. Two spellings of one picture, such as
    // Images/Unknown/None and Images/Unkwon/None, whose recorded hashes are equal, must not both
    // be added.
    const std::vector<std::string> paths = {
        "Player",
        "Prefabs/Monster/TowerMon0000",
        "Prefabs/Monster/TowerMon0001",            // another kind
        "Prefabs/Monster/TowerMon0300",            // another tower colour
        "Prefabs/System/QuestNPC",
        "Images/Equipment/Weapon/Sword0700",
        "Images/Equipment/Weapon/Sword0702",       // another rarity
        "Images/Equipment/Ring/Ring0702",
        "Images/UsingItem/HpPotion0",
        "Images/UsingItem/MpPotion0",
        "Images/Unknown/None",
        "Images/UI/SkillIcon/WeaponSkill/FireSlash",
        "Prefabs/Explosion",
        "Prefabs/EnemyIceBullet",
        "Images/UI/Cursor",
        "Images/UI/PopupPanel",
        "Tiles/RuleTileGround0",
    };
    // Each picture is drawn once and its pixels kept, in the same order as paths, so index i means
    // the same path in both lists. Pictures with different pixel counts compare as different
    // straight away.
    std::vector<std::vector<std::uint32_t>> pics;
    for (const auto& p : paths) pics.push_back(Art::draw(p).pixels);
    // Starting j at i + 1 visits each pair once and avoids comparing a picture with itself, which
    // would fail. The 17 paths give 17 * 16 / 2 = 136 comparisons.
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = i + 1; j < paths.size(); ++j) EXPECT_NE(pics[i], pics[j]) << paths[i] << " vs " << paths[j];
}

// Samples one pixel per ball and compares its channels with each other rather than with an exact
// colour, so small shading changes pass while a change of hue fails.
TEST_F(GameArtPaths, ZirlBallsAreBlueVioletAndGoldBallsGold) {
    // A pixel of the ball's body ring, between its white core and its glow.
    const auto ring = [](const char* path) {
        // draw gives the raw pixels with their width and height, which the index below needs.
        const Art::Picture pic = Art::draw(path);
        // The offset is a share of the width, so the sample stays on the ring if the picture size
        // changes: 64 wide gives 32 + 13 = 45, 128 wide gives 64 + 26 = 90. The multiplication has
        // to come before the division, since 13 / 64 in integers is 0 and would sample the white
        // core.
        const int x = pic.width / 2 + pic.width * 13 / 64;
        // Pixels lie row by row, so the index is row * width + x. Halving the height first keeps
        // the row a whole number: for a 64 by 64 picture it is 32 * 64 + 45 = 2093. With an odd
        // height, multiplying first could land half a row off.
        return rt::unpackRgba(pic.pixels[static_cast<std::size_t>(pic.height / 2 * pic.width + x)]);
    };
    const rt::Color zirl = ring("Images/Effects/ZirlBall");
    const rt::Color gold = ring("Images/Effects/GoldBall");
    // The margins demand a clear lead, not just a larger value: with red at 0.4, blue has to
    // exceed 0.7. Violet allows some red, so red and green are each held below blue.
    EXPECT_GT(zirl.b, zirl.r + 0.3f);
    EXPECT_GT(zirl.b, zirl.g + 0.3f);
    // Gold needs red and green both well above blue. Checking red alone would let a plain red ball
    // pass.
    EXPECT_GT(gold.r, gold.b + 0.5f);
    EXPECT_GT(gold.g, gold.b + 0.4f);
}

// The balls, orbs and their pick-up bursts take the colour of what they carry.
TEST_F(GameArtPaths, PickUpsAreColouredByWhatTheyCarry) {
    // A pixel of the body: a ball's ring, a burst's star (20 of 64 pixels right of its centre).
    const auto body = [](const char* path, int offset) {
        // Same sampling as in the ball test above, with the offset passed in because a burst's
        // star has to be sampled further out than a ball's ring.
        const Art::Picture pic = Art::draw(path);
        // With offset 20 a picture 64 wide is sampled at 32 + 20 = 52. The offset must stay below
        // 32: at 32 the result equals the width, which is already the first pixel of the next row.
        const int x = pic.width / 2 + pic.width * offset / 64;
        return rt::unpackRgba(pic.pixels[static_cast<std::size_t>(pic.height / 2 * pic.width + x)]);
    };
    // Offsets in 64ths of the picture's width, to the right of the centre. If the art moves the
    // ring or the star, these have to follow, or the checks read the core, the glow or the
    // background.
    constexpr int kRing = 13, kStar = 20;
    // std::pair deduces const char* and int from its arguments, so paths of different lengths
    // still give one type, which the braced list needs. The path is carried along for the failure
    // message.
    for (const auto& [path, offset] : {std::pair{"Prefabs/ZirlBall", kRing}, std::pair{"Images/Effects/ZirlPickUpBurst", kStar}}) {
        const rt::Color c = body(path, offset);
        EXPECT_GT(c.b, c.r + 0.3f) << path;
        EXPECT_GT(c.b, c.g + 0.3f) << path;
    }
    // The ball and its burst are held to the same margins, so recolouring one without the other
    // fails here.
    for (const auto& [path, offset] : {std::pair{"Prefabs/GoldBall", kRing}, std::pair{"Images/Effects/GoldPickUpBurst", kStar}}) {
        const rt::Color c = body(path, offset);
        EXPECT_GT(c.r, c.b + 0.5f) << path;
        EXPECT_GT(c.g, c.b + 0.4f) << path;
    }
    // Two differently named healing orbs and one burst share the green check, so the colour cannot
    // hang on the exact name HealBall.
    for (const auto& [path, offset] : {std::pair{"Prefabs/HealBall", kRing}, std::pair{"Prefabs/BossDropHpHealBall", kRing},
                                       std::pair{"Images/Effects/HealPickUpBurst", kStar}}) {
        const rt::Color c = body(path, offset);
        // Green must lead both other channels. Leading red alone would also admit cyan, and
        // leading blue alone would admit yellow.
        EXPECT_GT(c.g, c.r + 0.3f) << path;
        EXPECT_GT(c.g, c.b + 0.3f) << path;
    }
}

// Compares sizes as they appear in the world, which is what the player sees, rather than pixel
// counts.
TEST_F(GameArtPaths, BossesAreBiggerThanMonsters) {
    const rt::Sprite mon = Art::sprite("Prefabs/Monster/TowerMon0305");
    const rt::Sprite boss = Art::sprite("Prefabs/Monster/TowerBoss0300");
    // Both axes are checked, so a boss that is merely wide or merely tall does not pass. A monster
    // 2 units wide calls for a boss more than 3 units wide.
    EXPECT_GT(boss.worldSize().x, mon.worldSize().x * 1.5f);
    EXPECT_GT(boss.worldSize().y, mon.worldSize().y * 1.5f);
}

// A demon set's picture is a sheet of named sprites, and its pieces are fetched by name. Renaming
// a piece breaks such lookups even when its pixels stay the same.
TEST_F(GameArtPaths, DemonSetSheetsNameTheirPieces) {
    // The count catches a piece that is added or dropped, which the name lookups below would not
    // notice.
    EXPECT_EQ(Art::sheet("Images/DemonSets/CrimsonLotus").size(), 7u);
    EXPECT_TRUE(Art::sheetSprite("Images/DemonSets/Bloodshadow", "RingDemon0103").valid());
    EXPECT_TRUE(Art::sheetSprite("Images/DemonSets/BlackMoon", "DemonRelicBlackMoon").valid());
    // This piece was found in Bloodshadow two lines up. Asking BlackMoon for it must give an
    // invalid sprite, showing that a lookup stays within the named sheet.
    EXPECT_FALSE(Art::sheetSprite("Images/DemonSets/BlackMoon", "RingDemon0103").valid());
}

// Exercises the registration call itself instead of passing the rules in directly, as the fixture
// does.
TEST(GameArtRegistration, TheMainSceneSetUpHandsTheRulesOver) {
    // Starting from empty rules makes the family check below meaningful: without it, rules left in
    // place by something else could satisfy it.
    rt::test::ScopedArtRules none({});
    game::RegisterArtPaths();
    EXPECT_EQ(Art::family("Prefabs/Monster/TowerMon0305"), ArtFamily::Monster);
    // Asked for between the two registrations so that there is something in the cache for the
    // second one to keep.
    const rt::Sprite cached = Art::sprite("Player");
    // Repeated on purpose: registering rules that are already in place must not throw away
    // pictures that were drawn under them.
    game::RegisterArtPaths();
    // It is the texture that is compared, not the pixels, because a cleared cache would draw the
    // same picture again and a pixel comparison could not tell.
    EXPECT_EQ(Art::sprite("Player").texture, cached.texture) << "registering again keeps the cache";
}

// FNV-1a over everything a sprite of the path shows: each sprite of its sheet (one for a plain
// picture) with its name, rectangle, pivot, scale, border and texture pixels.
std::uint64_t pictureHash(const std::string& path) {
    // Each recorded hash depends on this start value, so changing it means recording the whole
    // table again. A path without sprites returns it untouched, in hexadecimal 0x14650fb0739d0383,
    // which is the value in the last three rows of kGolden.
    std::uint64_t h = 1469598103934665603ull;
    // Captures h by reference, so successive calls continue one running hash. The order of the
    // calls below is therefore part of the result, and swapping two of them changes the recorded
    // values.
    auto bytes = [&h](const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            // Reading through unsigned char keeps a byte such as 0xFF at 255. As a signed char it
            // would widen to -1 and flip the upper bits of h too.
            h ^= static_cast<const unsigned char*>(p)[i];
            // The product is meant to overflow; unsigned 64-bit arithmetic wraps around by
            // definition, so the result is the same on each run.
            h *= 1099511628211ull;
        }
    };
    // Sprites are hashed in sheet order, so reordering a sheet changes its hash even if the pieces
    // are unchanged.
    for (const rt::Sprite& s : Art::sheet(path)) {
        // The sprite's name goes in, but the path does not. That is how the two spellings
        // Images/Unknown/None and Images/Unkwon/None can share one recorded hash.
        bytes(s.name.data(), s.name.size());
        // The values are copied into a plain array so that no padding bytes or unrelated members
        // of the sprite get into the hash. Their exact bits count, so even a last-digit change in
        // a pivot or scale shows up. A field added here changes the recorded hashes of the paths
        // that have pictures.
        const float numbers[] = {s.rect.x,     s.rect.y,      s.rect.width, s.rect.height, s.pivot.x,   s.pivot.y,
                                 s.pixelsPerUnit, s.border.left, s.border.bottom, s.border.right, s.border.top};
        // numbers is a true array here, so sizeof gives all 11 floats, 44 bytes. Passed on as a
        // pointer it would give the size of the pointer.
        bytes(numbers, sizeof numbers);
        // This takes the whole texture, not just the sprite's rectangle, so pixels outside the
        // rectangle count as well. px keeps the result for both the address and the size below.
        const auto px = s.texture->topDownPixels();
        // size() counts elements while the hash wants bytes, hence the multiplication.
        bytes(px.data(), px.size() * sizeof px[0]);
    }
    return h;
}

// One recorded result. The initialiser order, path then hash, is also the order in which the print
// mode writes its rows.
struct Golden {
    const char* path;
    std::uint64_t hash;
};

// Each row is hashed from a fresh start, so rows can be added, removed or moved without touching
// the others. The last three are paths that have no picture and must keep the hash of an empty
// sheet. Pasting printed rows over the table drops comments such as the one beside TowerMon0101,
// since the printout holds just path and hash.
const Golden kGolden[] = {
    {"Player", 0xcbddb9e94ce86be9ull},
    {"Prefabs/CharacterModel/NormalModel", 0x112891b93c5d795eull},
    {"Prefabs/CharacterModel/DarkKnight0Model", 0xfb5373da24728bfeull},
    {"Prefabs/CharacterModel/SantaKnightModel", 0xe4bc8b2cf60974e7ull},
    {"Images/PlayerIcon", 0xc0537e5d88b6ba10ull},
    {"Prefabs/Monster/TowerMon0000", 0x68159fb9d70699acull},
    {"Prefabs/Monster/TowerMon0001", 0xe7ad14dd48000861ull},
    {"Prefabs/Monster/TowerMon0101", 0xc7ed9e724fdaf22aull},  // a wizard: robed
    {"Prefabs/Monster/TowerMon0300", 0x8d9e9dd6d3245139ull},
    {"Prefabs/Monster/TowerMon0305", 0x11420786aced9ea2ull},
    {"Prefabs/Monster/TowerMon1206", 0xc959987649ef9697ull},
    {"Prefabs/Monster/TrainingDummy", 0x0bcb4819e4cbfcd1ull},
    {"Prefabs/Monster/SlimeKing", 0x721112d701923898ull},
    {"Prefabs/Monster/StoneStatue", 0xee58a56e18962022ull},
    {"Prefabs/Monster/SpecialChest", 0xca0dfcdffd77524dull},
    {"Prefabs/Monster/SecretChest", 0xc8b00dcbf5e381eeull},
    {"Prefabs/Monster/RuneCrystal", 0xdbd6a4fa3a1efb5eull},
    {"Prefabs/Monster/RedDragon", 0x40c385234794a68aull},
    {"Prefabs/Monster/FireWarlock", 0xc46fbe7b0e512c21ull},
    {"Prefabs/Monster/SwordMan", 0x773497c484af208full},
    {"Prefabs/Monster/SkullSoldier", 0xead155aa9be619f8ull},
    {"Prefabs/Monster/CaveBat", 0x770febcf15dfdc5dull},
    {"Prefabs/Monster/GhostSpirit", 0xc53d191150f00639ull},
    {"Prefabs/Monster/SpiderQueen", 0xf4b897606551ec32ull},
    {"Prefabs/Monster/GolemGuard", 0x4bd20c34a39f32ccull},
    {"Prefabs/Monster/EyeBall", 0xb4dfdb6bd79c4f87ull},
    {"Prefabs/Monster/ChristmasMon", 0xd752de8c8c78b7a0ull},
    {"Prefabs/Monster/DarkMon3", 0x327aec76562a58a2ull},
    {"Prefabs/Monster/PurpleMon", 0x44536173bc11f5a3ull},
    {"Monster/OtherMon0101", 0x21c1bf9569c9f163ull},
    {"Prefabs/Monster/BonusBoss0000", 0xf5376fd13c399077ull},
    {"Prefabs/Monster/TowerBoss0300", 0xf4036357679f423bull},
    {"Prefabs/Monster/TowerBoss0302", 0xbc92ed451478bba9ull},
    {"Prefabs/Monster/DragonBoss", 0x655ad3b5c3c6ec8eull},
    {"Images/UI/SlimeUI/SlimeBoss", 0xf5bdf64133b9834dull},
    {"Images/UI/SlimeUI/Slime", 0x49e6bf5f649b389full},
    {"Images/UI/SlimeUI/Back", 0xaf3d28566073c842ull},
    {"Prefabs/System/ShopNPC", 0x65b9978a22b27c4bull},
    {"Prefabs/System/QuestNPC", 0xf9c2d4d8760ded81ull},
    {"Prefabs/System/GoddessNPC", 0x15be11de4abde645ull},
    {"Prefabs/System/KnightNPC", 0x42948a9a2af56b2full},
    {"Prefabs/System/StorageBoxNPC", 0x761a0a4c848b8d72ull},
    {"Prefabs/System/TorchMountTop", 0x01c37ed832b8d8e1ull},
    {"Prefabs/System/TorchMountSide", 0xacc86b9f048fa7e9ull},
    {"Prefabs/System/DarkNPC", 0x166727bab2ab8858ull},
    {"Prefabs/Pet/Buff", 0xddafaddd8aa34120ull},
    {"Images/Equipment/Weapon/Sword0000", 0xfd6a23175c393853ull},
    {"Images/Equipment/Weapon/Sword0700", 0xdbce2897e1576b50ull},
    {"Images/Equipment/Weapon/Sword0702", 0xabe329ac49e5b14eull},
    {"Images/Equipment/Weapon/Bow0000", 0x9356632f55879237ull},
    {"Images/Equipment/Weapon/Bow1204", 0x4cb15e487a8ed078ull},
    {"Images/Equipment/Weapon/Staff0603", 0x73488b2b123cf408ull},
    {"Images/Equipment/Weapon/SwordEvent", 0xe6f3e729ace81c5eull},
    {"Images/Equipment/Armor/Armor1200", 0x8c5e21b9e29df3ffull},
    {"Images/Equipment/Head/Head0401", 0xae988ff948ac962cull},
    {"Images/Equipment/Shoes/Shoes0902", 0xcb9d36f087e95fbaull},
    {"Images/Equipment/Ring/Ring0702", 0x2e429904e418fcfbull},
    {"Images/Equipment/Ring/Ring0005", 0x5710c056c338210cull},
    {"Images/Equipment/Necklace/Necklace0303", 0x839413b00456c9e9ull},
    {"Images/Equipment/Earring/Earring1104", 0x3de56f4540f15563ull},
    {"Images/Equipment/Other/Thing0201", 0x6d07f91ef8b67c91ull},
    {"Images/Material/EvilStone12", 0x859c35e8c17e7810ull},
    {"Images/Material/ReinforceStone", 0x73c21f7f94a05ac6ull},
    {"Images/Material/GoldSet0", 0xfbedeb13029797bfull},
    {"Images/Material/TreasureChest", 0xabb40266f3e57ce5ull},
    {"Images/Material/Jewel3", 0x065fdf598537e51cull},
    {"Images/Material/Zirl", 0xc0083b9254e54feaull},
    {"Images/Material/SlimeJelly", 0xbd3791b65132c997ull},
    {"Images/Material/OtherWorldItem", 0xbb33001a4840ce7cull},
    {"Images/Material/BowEmblem", 0xae453e4d5617ed7dull},
    {"Images/Material/Shield", 0xeea2b414a9c744a4ull},
    {"Images/Material/Book", 0x0c36abb14b186530ull},
    {"Images/Material/RedKey", 0x63fb477fe48f68c3ull},
    {"Images/Material/Key", 0x32587542426c2624ull},
    {"Images/Material/DragonFang", 0x0bd34ecbca508b90ull},
    {"Images/Material/EyeOfBeast", 0x1024f1526cc8b752ull},
    {"Images/Material/Crown", 0x5db987fceadab6e8ull},
    {"Images/Material/Cup", 0x0defe831a488176full},
    {"Images/Material/AncientWing", 0xa371d6712725232eull},
    {"Images/Material/Dice", 0x7f3ba674deacdd96ull},
    {"Images/Material/Something", 0x446549849ce4131bull},
    {"Images/UsingItem/HpPotion0", 0x5bd0cd05077ee0cdull},
    {"Images/UsingItem/HpPotion3", 0x78624c030d7e4848ull},
    {"Images/UsingItem/MpPotion0", 0x4c5ff32aa171f445ull},
    {"Images/UsingItem/Elixir", 0x70e4fe7033b77827ull},
    {"Images/UsingItem/MoveSpeedPotion", 0xfb8a62cea701354aull},
    {"Images/UsingItem/ExpPotion", 0x8a9098127ad4c066ull},
    {"Images/UsingItem/GoldPotion", 0x834249ce600a4525ull},
    {"Images/UsingItem/DropPotion", 0xf053a1e67162a414ull},
    {"Images/UsingItem/Resurrection", 0x25674dee5c5650c5ull},
    {"Images/UsingItem/BigPotion", 0x9e72666634ef111cull},
    {"Images/Unknown/None", 0xfa2169e0f4e43f6full},
    {"Images/Unkwon/None", 0xfa2169e0f4e43f6full},
    {"Images/UI/ItemFrame0", 0xbf5891bc09fa3689ull},
    {"Images/UI/ItemFrame2", 0xd3a285f5b37b119bull},
    {"Images/UI/ItemFrame3", 0xce0109d66558ebd8ull},
    {"Images/UI/ItemFrame5", 0xacf8ebe5859c6f62ull},
    {"Images/UI/ItemFrameYellow", 0x05059da1cc0a777full},
    {"Images/UI/SkillIcon/WeaponSkill/FireSlash", 0x09a19a86dae34c45ull},
    {"Images/UI/Buff/MoveSpeedPotion", 0xe760fd9358fe945full},
    {"Images/UI/Buff/PetShield", 0xd3753e37f6915a03ull},
    {"Images/UI/Buff/Bloodlust", 0x41255d78e2fbb6e7ull},
    {"Prefabs/Explosion", 0xd06ebcc24a613c2cull},
    {"Prefabs/Skill/NormalHit", 0x763a74d12241b513ull},
    {"Prefabs/Skill/SwordSlashEffect", 0x44b0aa753e23ae3eull},
    {"Prefabs/GoldBall", 0x2a88f60de959d28eull},
    {"Prefabs/EnemyFireBall", 0x1d6b1fda0912a7c2ull},
    {"Prefabs/EnemyIceBullet", 0xd93ecf2911c96462ull},
    {"Prefabs/EnemyPortalLazer", 0x304e5878ce9d3820ull},
    {"Prefabs/EnemySpikeGround", 0xc4c8062e4bbf56efull},
    {"Prefabs/DropItem", 0xfb75c7c58b395992ull},
    {"Prefabs/Enemy", 0xffc10f35cf4d568bull},
    {"Effects/Whatever", 0x45cd340e641fd423ull},
    {"Images/MagicCircle", 0xec7fb0f4f36ae708ull},
    {"Images/RedMagicCircle", 0xd611a887d489e1cfull},
    {"Images/BlueMagicCircle", 0x7d051560e5dad22full},
    {"Images/YellowMagicCircle", 0xde9b5bfe663cb9edull},
    {"Images/Effects/SoftParticle", 0x0b47b6caeceb9ddbull},
    {"Images/UI/Cursor", 0x89620d24c65de2b3ull},
    {"Images/UI/Lock", 0xb065d0768bc0b526ull},
    {"Images/UI/Unlock", 0x4751268e4a618b93ull},
    {"Images/UI/DirecUI/Arrow", 0x86adfc89a4fb3fa2ull},
    {"Images/UI/DirecUI/Left", 0xecb323300b7fa7ccull},
    {"Images/UI/UpArrow", 0x090a3b84d021991dull},
    {"Images/UI/DownArrow", 0x215788faa178760eull},
    {"Images/UI/JoystickBack", 0x3fec066bf0e44938ull},
    {"Images/UI/JoystickBase", 0x7b1c7938b8434632ull},
    {"Images/UI/JoystickHandle", 0x1865fd51a818f25dull},
    {"Images/UI/JoystickKnob", 0x0e9bd0e95fb36b1full},
    {"Images/UI/HpGauge", 0x9be144eff0f5753dull},
    {"Images/UI/MpBar", 0xc38f638e8bbb8204ull},
    {"Images/UI/ExpFill", 0x2b450765a47c4cbcull},
    {"Images/UI/GaugeBack", 0xfae170cd1d4fb176ull},
    {"Images/UI/AttackButton", 0xde95e929f7c9a315ull},
    {"Images/UI/DashButton", 0x10b67b741b51f4d1ull},
    {"Images/UI/Button", 0x251d11daf2afb4edull},
    {"Images/UI/OkButton", 0x8f026e09287e0e77ull},
    {"Images/UI/CancelBtn", 0x1349f82809e51bc1ull},
    {"Images/UI/GreenButton", 0x582303af45bc165cull},
    {"Images/UI/GrayButton", 0xe90f28377def0206ull},
    {"Images/UI/InvenSlot", 0x7b8819d81375b047ull},
    {"Images/UI/Panel", 0x53f6122db86d5ba1ull},
    {"Images/UI/PopupPanel", 0xc475950f5a65f939ull},
    {"Images/UI/Icon", 0xd6614419f6371620ull},
    {"Prefabs/UI/Slot", 0xdf4aee22c70c783dull},
    {"Images/UI/Numbers/NumberType0", 0x141493cebf8c1049ull},
    {"Images/UI/Numbers/NumberType0-2", 0xf50a26b2aee468ebull},
    {"Images/UI/Numbers/NumberType0-3", 0xb93e9fa6d53b0164ull},
    {"Images/UI/Numbers/NumberType0-5", 0x48d323155774800bull},
    {"Images/DemonSets/BlackMoon", 0x1e2d259945551fbaull},
    {"Images/DemonSets/Bloodshadow", 0xcabea83bb3aa2eb2ull},
    {"Images/DemonSets/CrimsonLotus", 0x62f8059850cf8670ull},
    {"Images/StartTitle_Eng", 0x9827cc70f9492673ull},
    {"Tiles/Ground0", 0xb3118fc8c891f6a2ull},
    {"Tiles/Ground1", 0x8f2ed54782a3c50dull},
    {"Tiles/RuleTileGround0", 0x2a1d50177ccda8b0ull},
    {"Tiles/RuleTileGround3", 0x3800da1a1d514bd1ull},
    {"Tiles/WallTop", 0x8bc1876a3d163fb0ull},
    {"Tiles/WallTopAni3", 0xcbcd5f74f83556bbull},
    {"Tiles/SlimeWall2", 0xddf663901dbc18ffull},
    {"Images/Carpet", 0x5a89625b7b55aa36ull},
    {"Prefabs/System/OtherDungeonPortal", 0x68db0f4ae1b48170ull},
    {"Prefabs/System/DemonPortal", 0xdcaaa6e2e962214eull},
    {"Prefabs/System/SlimeGate", 0xb6e47a0bc1f33667ull},
    {"Prefabs/System/HomePortal", 0xc1fa712cc9db76f6ull},
    {"Prefabs/System/RetryPortal", 0x20bd9fc5961f55e0ull},
    {"Prefabs/System/Left", 0x3d871ea9d35ff5f3ull},
    {"Prefabs/System/BossDoor", 0x4a034cf1e1f2bb54ull},
    {"Prefabs/System/Brazier", 0x4470e8a493360a67ull},
    {"Prefabs/System/SkullLight", 0x25e63737a2858816ull},
    {"Prefabs/System/SlimeDungeon/Plus5sec", 0xabf0ac1987055efcull},
    {"Images/Something/Else", 0xbecf7c7ebeffb664ull},
    {"UI/Thing", 0x78507a1482585923ull},
    {"Images/DemonSets/NoSuchSet", 0x14650fb0739d0383ull},
    {"Sounds/BGMs/BGM0", 0x14650fb0739d0383ull},
    {"Images//Cursor", 0x14650fb0739d0383ull},
};

// Catches changes the checks above let through, such as a shifted pivot or a single altered pixel.
// A mismatch says that a picture changed, not which part of it.
TEST_F(GameArtPaths, PicturesMatchTheirRecordedHashes) {
    // Only the presence of the variable is tested, so setting it to 0 or to nothing also turns
    // printing on.
    const bool print = std::getenv("ART_GOLDEN_PRINT") != nullptr;
    for (const Golden& g : kGolden) {
        const std::uint64_t now = pictureHash(g.path);
        // The format reproduces a row of kGolden, indentation included. Padding to 16 digits keeps
        // leading zeros, as in 0x01c37ed832b8d8e1. The cast matches %llx on platforms where
        // std::uint64_t is unsigned long.
        if (print) std::printf("    {\"%s\", 0x%016llxull},\n", g.path, static_cast<unsigned long long>(now));
        // Still checked while printing, so a run that prints new values also fails on the rows
        // that changed, but EXPECT lets the loop reach the end and the printed table is complete.
        // The hash in this message is not padded, so a leading zero is missing from it; copy
        // values from the printout instead.
        EXPECT_EQ(now, g.hash) << g.path << " now hashes to 0x" << std::hex << now;
    }
}

}  // namespace
