#include "platform/render/art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "render_test_util.h"

namespace {

using rt::Art;
using rt::ArtFamily;

class PlaceholderArt : public ::testing::Test {
protected:
    void SetUp() override { Art::clearCache(); }
    void TearDown() override { Art::clearCache(); }
};

TEST_F(PlaceholderArt, SamePathGivesSamePicture) {
    for (const char* path : {"Prefabs/Monster/TowerMon0305", "Images/Equipment/Weapon/Sword0702", "Player",
                             "Images/UI/Cursor", "Prefabs/EnemyFireBall"}) {
        const auto a = Art::draw(path);
        const auto b = Art::draw(path);
        ASSERT_TRUE(a.valid()) << path;
        EXPECT_EQ(a.pixels, b.pixels) << path;
        // And through the cache, before and after it is emptied.
        const auto first = Art::sprite(path).texture->topDownPixels();
        Art::clearCache();
        EXPECT_EQ(Art::sprite(path).texture->topDownPixels(), first) << path;
    }
}

TEST_F(PlaceholderArt, SpritesAreCachedPerPath) {
    const rt::Sprite a = Art::sprite("Images/Material/EvilStone12");
    const rt::Sprite b = Art::sprite("Images/Material/EvilStone12");
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.path, "Images/Material/EvilStone12");
    EXPECT_EQ(a.name, "EvilStone12");
}

TEST_F(PlaceholderArt, FamiliesAreRecognisedFromPaths) {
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
        {"Prefabs/System/ShopNPC", ArtFamily::Npc},
        {"Images/Equipment/Weapon/Sword0702", ArtFamily::Item},
        {"Images/UsingItem/HpPotion3", ArtFamily::Item},
        {"Images/Unkwon/None", ArtFamily::UnknownItem},
        {"Images/Unknown/None", ArtFamily::UnknownItem},
        {"Images/UI/ItemFrame3", ArtFamily::ItemFrame},
        {"Images/UI/SkillIcon/WeaponSkill/FireSlash", ArtFamily::SkillIcon},
        {"Prefabs/Explosion", ArtFamily::Burst},
        {"Prefabs/Skill/NormalHit", ArtFamily::Burst},
        {"Prefabs/GoldBall", ArtFamily::Ball},
        {"Prefabs/EnemyPortalLazer", ArtFamily::Beam},
        {"Prefabs/EnemySpikeGround", ArtFamily::GroundEffect},
        {"Images/MagicCircle", ArtFamily::MagicCircle},
        {"Images/UI/Cursor", ArtFamily::UiCursor},
        {"Images/UI/Numbers/NumberType0", ArtFamily::Digits},
        {"Images/UI/Numbers/NumberType0-2", ArtFamily::DigitSuffix},
        {"Images/UI/Lock", ArtFamily::UiLock},
        {"Images/UI/DirecUI/Left", ArtFamily::UiArrow},
        {"Images/UI/JoystickBack", ArtFamily::UiJoystick},
        {"Images/UI/JoystickHandle", ArtFamily::UiJoystickHandle},
        {"Images/UI/HpGauge", ArtFamily::UiGauge},
        {"Images/UI/OkButton", ArtFamily::UiButton},
        {"Images/UI/InvenSlot", ArtFamily::UiSlot},
        {"Images/UI/PopupPanel", ArtFamily::UiPanel},
        {"Images/DemonSets/BlackMoon", ArtFamily::DemonSet},
        {"Images/StartTitle_Eng", ArtFamily::Title},
        {"Tiles/RuleTileGround3", ArtFamily::GroundTile},
        {"Tiles/WallTopAni3", ArtFamily::WallTile},
        {"Images/Carpet", ArtFamily::Carpet},
        {"Prefabs/System/OtherDungeonPortal", ArtFamily::Portal},
        {"Prefabs/System/SlimeDungeon/Plus5sec", ArtFamily::TimePickup},
        {"Images/Something/Else", ArtFamily::Generic},
    };
    for (const auto& c : cases) EXPECT_EQ(Art::family(c.path), c.family) << c.path << " is " << Art::familyName(Art::family(c.path));
}

TEST_F(PlaceholderArt, ExistsOnlyForWellFormedKnownPaths) {
    for (const char* yes : {"Player", "Images/Unkwon/None", "Prefabs/Pet/Buff", "Tiles/RuleTileGround0",
                            "Images/DemonSets/Bloodshadow"})
        EXPECT_TRUE(Art::exists(yes)) << yes;
    for (const char* no : {"", "Images/UI/SkillIcon/WeaponSkill/", "Images//Cursor", "Images/../secret", "/Images/Cursor",
                           "Sounds/BGMs/BGM0", "NpcChatter/Goddess", "Images/DemonSets/NoSuchSet", "Images\\UI\\Cursor"}) {
        EXPECT_FALSE(Art::exists(no)) << no;
        EXPECT_FALSE(Art::sprite(no).valid()) << no;
        EXPECT_TRUE(Art::sheet(no).empty()) << no;
    }
}

TEST_F(PlaceholderArt, DistinctFamiliesAndKindsLookDifferent) {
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
    std::vector<std::vector<std::uint32_t>> pics;
    for (const auto& p : paths) pics.push_back(Art::draw(p).pixels);
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = i + 1; j < paths.size(); ++j) EXPECT_NE(pics[i], pics[j]) << paths[i] << " vs " << paths[j];
}

TEST_F(PlaceholderArt, BossesAreBiggerThanMonsters) {
    const rt::Sprite mon = Art::sprite("Prefabs/Monster/TowerMon0305");
    const rt::Sprite boss = Art::sprite("Prefabs/Monster/TowerBoss0300");
    EXPECT_GT(boss.worldSize().x, mon.worldSize().x * 1.5f);
    EXPECT_GT(boss.worldSize().y, mon.worldSize().y * 1.5f);
}

TEST_F(PlaceholderArt, RarityComesFromTheEquipmentNameDigits) {
    EXPECT_EQ(Art::rarityOf("Images/Equipment/Weapon/Sword0702"), 2);
    EXPECT_EQ(Art::rarityOf("Images/Equipment/Armor/Armor1200"), 0);
    EXPECT_EQ(Art::rarityOf("Images/Equipment/Ring/Ring0005"), 5);
    EXPECT_EQ(Art::rarityOf("Images/Material/EvilStone12"), -1);
    EXPECT_EQ(Art::rarityOf("Images/Equipment/Weapon/SwordEvent"), -1);
    EXPECT_EQ(Art::itemFramePath(3), "Images/UI/ItemFrame3");
    EXPECT_NE(Art::rarityColor(1), Art::rarityColor(2));
    EXPECT_EQ(Art::rarityColor(9), Art::rarityColor(5));  // out of range reads as the top rarity
}

TEST_F(PlaceholderArt, DigitSheetHoldsTenSpritesOfOneTexture) {
    const auto digits = Art::sheet("Images/UI/Numbers/NumberType0");
    ASSERT_EQ(digits.size(), 10u);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(digits[i].name, "NumberType0_" + std::to_string(i));
        EXPECT_EQ(digits[i].texture, digits[0].texture);
        EXPECT_TRUE(digits[i].valid());
    }
    // Each cell holds a different picture.
    auto cell = [](const rt::Sprite& s) {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < static_cast<int>(s.rect.height); ++y)
            for (int x = 0; x < static_cast<int>(s.rect.width); ++x)
                out.push_back(s.texture->getPixel32(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y));
        return out;
    };
    EXPECT_NE(cell(digits[1]), cell(digits[7]));
    EXPECT_NE(cell(digits[3]), cell(digits[8]));
    EXPECT_TRUE(Art::sprite("Images/UI/Numbers/NumberType0-3").valid());
}

TEST_F(PlaceholderArt, DemonSetSheetsNameTheirPieces) {
    EXPECT_EQ(Art::sheet("Images/DemonSets/CrimsonLotus").size(), 7u);
    EXPECT_TRUE(Art::sheetSprite("Images/DemonSets/Bloodshadow", "RingDemon0103").valid());
    EXPECT_TRUE(Art::sheetSprite("Images/DemonSets/BlackMoon", "DemonRelicBlackMoon").valid());
    EXPECT_FALSE(Art::sheetSprite("Images/DemonSets/BlackMoon", "RingDemon0103").valid());
    // A plain path is a sheet of its one sprite.
    ASSERT_EQ(Art::sheet("Images/UI/Cursor").size(), 1u);
}

TEST_F(PlaceholderArt, UiFramesCarryNineSliceBorders) {
    EXPECT_TRUE(Art::sprite("Images/UI/Cursor").border.any());
    EXPECT_TRUE(Art::sprite("Images/UI/PopupPanel").border.any());
    EXPECT_TRUE(Art::sprite(Art::itemFramePath(2)).border.any());
    EXPECT_FALSE(Art::sprite("Player").border.any());
    // The cursor's middle is see-through and its edge is not.
    const rt::Sprite c = Art::sprite("Images/UI/Cursor");
    EXPECT_EQ(c.texture->getPixel(16, 16).a, 0.0f);
    EXPECT_GT(c.texture->getPixel(1, 16).a, 0.5f);
}

TEST_F(PlaceholderArt, LowMemorySignalEmptiesTheCache) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner(scene);
    scene.addSystem<rt::RenderSystem>();
    runner.frame(1.0f / 60);
    (void)Art::sprite("Player");
    (void)Art::sheet("Images/UI/Numbers/NumberType0");
    EXPECT_GT(Art::cachedCount(), 0u);
    const rt::Sprite held = Art::sprite("Player");
    scene.broadcastLowMemory();
    EXPECT_EQ(Art::cachedCount(), 0u);
    EXPECT_TRUE(held.valid());  // sprites in use keep their pictures
}

}  // namespace
