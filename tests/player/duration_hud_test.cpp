// The timed buffs' HUD icons: every buff kind has a picture of its own, drawn by the buff icon
// painter with a mark whose shape no other kind shares, kept clear of the band where the timer
// writes the remaining time; a running buff's timer on the HUD shows its kind's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/art_paths.h"
#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/art/art.h"
#include "platform/render/art/painters.h"
#include "platform/render/art/raster.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "player/duration_hud.h"
#include "player/duration_system.h"
#include "support/scoped_art_rules.h"

namespace game {
namespace {

using Type = DurationSystem::CheckType;

// The mark that the game's rules give the kind's picture.
rt::ArtBuffMark MarkOf(int type) {
    const std::string path = BuffIconPath(type);
    for (const rt::ArtPathRule& rule : BuffIconRules())
        if (std::find(rule.paths.begin(), rule.paths.end(), path) != rule.paths.end()) return rule.look.buffMark;
    return rt::ArtBuffMark::None;
}

// The mark drawn alone in white: which of the 64 x 64 cells it covers (more than half).
std::vector<bool> MarkMask(rt::ArtBuffMark mark) {
    rt::art::Raster raster(64, 64);
    rt::art::drawBuffMark(raster, mark, rt::Color::white());
    std::vector<bool> mask;
    for (const std::uint32_t px : raster.pack()) mask.push_back(rt::unpackRgba(px).a > 0.5f);
    return mask;
}

TEST(BuffIcons, EveryKindHasAPictureOfItsOwn) {
    const rt::test::ScopedArtRules rules(ArtPathRules());
    rt::Art::clearCache();
    std::set<std::string> paths;
    std::set<std::vector<std::uint32_t>> pictures;
    for (int type = 0; type < DurationSystem::kTypeCount; ++type) {
        const std::string path = BuffIconPath(type);
        SCOPED_TRACE(path);
        EXPECT_EQ(path, "Images/UI/Buff/" + std::string(DurationSystem::TypeName(type)));
        EXPECT_EQ(rt::Art::family(path), rt::ArtFamily::BuffIcon);
        EXPECT_NE(MarkOf(type), rt::ArtBuffMark::None);
        const rt::Art::Picture picture = rt::Art::draw(path);
        ASSERT_TRUE(picture.valid());
        EXPECT_TRUE(paths.insert(path).second);
        EXPECT_TRUE(pictures.insert(picture.pixels).second) << "the same picture as another kind";
    }
    EXPECT_EQ(BuffIconPath(-1), "");
    EXPECT_EQ(BuffIconPath(DurationSystem::kTypeCount), "");
}

// Two marks are told apart by their shape alone: of the cells either covers, they share at most
// 70 %; each covers a tenth of the grid or more, above the time band at the bottom (from row 48).
TEST(BuffIcons, EachKindsMarkIsAShapeOfItsOwn) {
    std::vector<std::vector<bool>> masks;
    for (int type = 0; type < DurationSystem::kTypeCount; ++type) {
        const std::vector<bool> mask = MarkMask(MarkOf(type));
        const auto covered = std::count(mask.begin(), mask.end(), true);
        long inBand = 0;
        for (std::size_t i = 48u * 64u; i < mask.size(); ++i) inBand += mask[i] ? 1 : 0;
        EXPECT_GE(covered, 64 * 64 / 10) << DurationSystem::TypeName(type) << " is too small to read";
        EXPECT_LE(inBand, covered / 20) << DurationSystem::TypeName(type) << " reaches into the time band";
        masks.push_back(mask);
    }
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            long both = 0, either = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) {
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            EXPECT_LT(static_cast<double>(both) / static_cast<double>(either), 0.7)
                << DurationSystem::TypeName(static_cast<int>(a)) << " and " << DurationSystem::TypeName(static_cast<int>(b))
                << " have nearly the same mark";
        }
}

class BuffTimers : public test_support::MainSceneFixture {
protected:
    BuffTimers() : MainSceneFixture({.width = 1280, .height = 720, .warmUpFrames = 2}) {}
};

TEST_F(BuffTimers, ARunningBuffsTimerShowsItsKindsPicture) {
    DurationSystem* buffs = rt::findComponent<DurationSystem>(scene, "GameManager");
    ASSERT_NE(buffs, nullptr);
    for (const Type type : {Type::MoveSpeedPotion, Type::PetShield, Type::CounterBuff}) {
        buffs->SetValueAndCheckDuration(type);
        runner.frames(2);
        const std::string name(DurationSystem::TypeName(static_cast<int>(type)));
        rt::GameObject* timer = scene.findIncludingInactive("Canvas/NormalPanel/DurationPanel/" + name);
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_TRUE(timer->activeInHierarchy()) << name;
        const rt::Image* icon = timer->getComponent<rt::Image>();
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_TRUE(icon->sprite().valid()) << name;
        EXPECT_EQ(icon->sprite().path, BuffIconPath(static_cast<int>(type))) << name;
        EXPECT_EQ(icon->color(), rt::Color::white()) << name << ": drawn in its own colours";
    }
    // With BUFF_TIMERS_PNG set, every kind that can start is started and the HUD written there.
    if (const char* out = std::getenv("BUFF_TIMERS_PNG")) {
        for (int type = 0; type < static_cast<int>(Type::Bloodlust); ++type)
            buffs->SetValueAndCheckDuration(static_cast<Type>(type));
        runner.frames(2);
        EXPECT_TRUE(painter->savePng(out));
    }
}

}  // namespace
}  // namespace game
