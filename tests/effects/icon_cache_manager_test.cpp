// The icon cache: one lookup per path while the picture is loaded, a fresh lookup once the
// runtime has unloaded it, no memory of failed lookups, the demon-realm rewards asked first, and
// at most one unloading in flight from the low-memory signal.
#include "effects/icon_cache_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/render/runtime_texture.h"
#include "support/scoped_art_rules.h"

namespace game {
namespace {

// Stands in for the sources: each path it knows has a picture the store holds (as rt::Art's
// cache does) until the test unloads it; each picture made is named "<path>#<n>". Every question
// is recorded in order.
class FakeSources {
public:
    // The lookups are static hooks of the cache and capture this object, so it has to outlive
    // every GetIcon call that may reach them. The question is recorded before the answer is known,
    // so misses are counted as well.
    FakeSources() {
        IconCacheManager::rewardIconLookup = [this](std::string_view path) {
            asked.push_back("reward:" + std::string(path));
            return Find(rewards, path);
        };
        IconCacheManager::resourceLookup = [this](std::string_view path) {
            asked.push_back("resource:" + std::string(path));
            return Find(resources, path);
        };
    }
    // Taking the hooks back out keeps later tests from calling into a dead object. With both null
    // the cache uses its ordinary sources again.
    ~FakeSources() {
        IconCacheManager::rewardIconLookup = nullptr;
        IconCacheManager::resourceLookup = nullptr;
    }
    // A copy would leave the hooks pointing at the first object, and destroying either one would
    // unhook both.
    FakeSources(const FakeSources&) = delete;
    FakeSources& operator=(const FakeSources&) = delete;

    void AddResource(const std::string& path) { resources[path] = Picture(path); }
    // Rewards and resources share one counter, so the number in a picture's name tells which of
    // the two stores it came from.
    void AddReward(const std::string& path) { rewards[path] = Picture(path); }
    // The runtime unloads the picture: nothing holds it any more.
    void Unload(const std::string& path) { resources.erase(path); }
    // Each comparison gives 0 or 1, so the sum is how often exactly this question, prefix
    // included, was asked.
    int Asked(const std::string& question) const {
        int n = 0;
        for (const std::string& a : asked) n += a == question;
        return n;
    }

    std::vector<std::string> asked;

private:
    // The counter rises before it is used, so the first picture is "#1". Adding a path again makes
    // a new picture under a new number, which tells a reloaded icon from the old one.
    rt::Sprite Picture(const std::string& path) {
        const std::string name = path + "#" + std::to_string(++made_);
        return rt::Sprite::create(rt::RuntimeTexture::create(4, 4, name), {}, {0.5f, 0.5f}, 100.0f, {}, name);
    }
    // The transparent comparison lets a string_view be looked up without building a string. A miss
    // gives an empty sprite, which tests as false.
    static rt::Sprite Find(const std::map<std::string, rt::Sprite, std::less<>>& from, std::string_view path) {
        const auto it = from.find(path);
        return it == from.end() ? rt::Sprite{} : it->second;
    }
    std::map<std::string, rt::Sprite, std::less<>> resources;
    std::map<std::string, rt::Sprite, std::less<>> rewards;
    int made_ = 0;
};

constexpr const char* kPotion = "Images/Items/Potion0";

TEST(IconCache, TwoCallsWithOnePathLoadItOnceAndGiveTheSameSprite) {
    FakeSources sources;
    sources.AddResource(kPotion);
    const rt::Sprite first = IconCacheManager::GetIcon(kPotion);
    const rt::Sprite second = IconCacheManager::GetIcon(kPotion);
    ASSERT_TRUE(first);
    EXPECT_EQ(second.texture, first.texture);
    // Both calls returned the same texture and the source was asked once, so the second answer
    // came from the cache.
    EXPECT_EQ(sources.Asked(std::string("resource:") + kPotion), 1);
}

TEST(IconCache, AnEntryWhosePictureWasUnloadedIsLookedUpAgain) {
    FakeSources sources;
    sources.AddResource(kPotion);
    // The returned sprite is not kept in a variable. That leaves the source as the picture's only
    // holder, so the Unload that follows really frees it.
    EXPECT_EQ(IconCacheManager::GetIcon(kPotion).name, "Images/Items/Potion0#1");
    sources.Unload(kPotion);
    ASSERT_EQ(IconCacheManager::iconCache.count(kPotion), 1u) << "the entry is still there, its picture gone";
    EXPECT_FALSE(IconCacheManager::GetIcon(kPotion)) << "a stale entry is missing, never a dead picture";

    sources.AddResource(kPotion);
    const rt::Sprite again = IconCacheManager::GetIcon(kPotion);
    EXPECT_EQ(again.name, "Images/Items/Potion0#2");
    EXPECT_EQ(IconCacheManager::GetIcon(kPotion).texture, again.texture) << "the new picture replaces the stale entry";
    // Four calls make three questions: the first load, the miss while the picture was gone, and
    // the reload. The last call is answered from the cache.
    EXPECT_EQ(sources.Asked(std::string("resource:") + kPotion), 3);
}

TEST(IconCache, AFailedLookupIsNotRemembered) {
    FakeSources sources;
    EXPECT_FALSE(IconCacheManager::GetIcon("Images/Items/Nothing"));
    EXPECT_EQ(IconCacheManager::iconCache.count("Images/Items/Nothing"), 0u);
    sources.AddResource("Images/Items/Nothing");
    EXPECT_TRUE(IconCacheManager::GetIcon("Images/Items/Nothing")) << "found once it exists";
    // One question for the miss and one for the hit. A remembered failure would have kept the
    // count at 1 and the icon missing.
    EXPECT_EQ(sources.Asked("resource:Images/Items/Nothing"), 2);
}

TEST(IconCache, TheDemonRealmRewardsAreAskedFirst) {
    FakeSources sources;
    // The relic exists in both sources: its reward picture is number 1, the potion 2 and the
    // relic's resource picture 3. The number in the name therefore shows which source answered.
    sources.AddReward("Images/Items/DemonRelic3");
    sources.AddResource(kPotion);
    sources.AddResource("Images/Items/DemonRelic3");

    EXPECT_EQ(IconCacheManager::GetIcon("Images/Items/DemonRelic3").name, "Images/Items/DemonRelic3#1")
        << "answered from the reward sheets";
    EXPECT_TRUE(IconCacheManager::GetIcon(kPotion));
    // The relic is settled by its first question and the resources are not asked. The potion is no
    // reward, so it takes both questions, in this order.
    EXPECT_EQ(sources.asked, (std::vector<std::string>{"reward:Images/Items/DemonRelic3", "reward:Images/Items/Potion0",
                                                       "resource:Images/Items/Potion0"}));
}

TEST(IconCache, WithoutTestSourcesTheResourcesAreTheRuntimesArt) {
    // With no FakeSources here the hooks are null. The rules name paths under "Pics/" only, so
    // "Elsewhere/Star" belongs to no family and gets no picture.
    const rt::test::ScopedArtRules rules({{.family = rt::ArtFamily::Generic, .roots = {"Pics/"}}});
    const rt::Sprite icon = IconCacheManager::GetIcon("Pics/Star");
    ASSERT_TRUE(icon) << "no demon reward has it, so the art answers";
    EXPECT_EQ(icon.texture, rt::Art::sprite("Pics/Star").texture);
    EXPECT_FALSE(IconCacheManager::GetIcon("Elsewhere/Star")) << "a path the art does not name";
}

TEST(IconCache, ClearingEmptiesItAndTheUnloadedPicturesAreDrawnAgain) {
    const rt::test::ScopedArtRules rules({{.family = rt::ArtFamily::Generic, .roots = {"Pics/"}}});
    const rt::Sprite shown = IconCacheManager::GetIcon("Pics/Shown");
    // The weak pointer watches the texture without holding it, whereas `shown` keeps its own
    // picture alive through the clearing.
    std::weak_ptr<rt::RuntimeTexture> dropped = IconCacheManager::GetIcon("Pics/Dropped").texture;

    IconCacheManager::ClearCache();
    EXPECT_TRUE(IconCacheManager::iconCache.empty());
    // Clearing empties the cache at once, but the unloading it starts finishes only in this step,
    // so the pictures are checked after it.
    rt::Art::advanceUnloading();  // the next frame
    EXPECT_TRUE(dropped.expired()) << "nothing held it but the caches";
    EXPECT_EQ(IconCacheManager::GetIcon("Pics/Shown").texture, shown.texture) << "a picture on show stays loaded";
    EXPECT_TRUE(IconCacheManager::GetIcon("Pics/Dropped")) << "drawn again";
}

TEST(IconCache, AtMostOneUnloadingIsInFlight) {
    // The count runs on for the whole process, so only the difference from here on means anything.
    const std::size_t started = rt::Art::unloadingsStarted();
    IconCacheManager::ClearCache();
    // A copy of the handle still refers to the first unloading after the static one is replaced,
    // so the two can be compared.
    const rt::ArtUnloading first = IconCacheManager::unloadOperation;
    IconCacheManager::ClearCache();
    EXPECT_EQ(rt::Art::unloadingsStarted(), started + 1) << "the first is still running";
    EXPECT_TRUE(IconCacheManager::unloadOperation == first);

    rt::Art::advanceUnloading();
    ASSERT_TRUE(first.isDone());
    IconCacheManager::ClearCache();
    EXPECT_EQ(rt::Art::unloadingsStarted(), started + 2) << "the first is done, so another starts";
    EXPECT_FALSE(IconCacheManager::unloadOperation == first);
}

// The stage manager hooks the clearing to the low-memory signal while it exists.
TEST(IconCacheLowMemory, TheStageManagerHooksItWhileItExists) {
    rt::Scene scene;
    rt::GameObject* host = scene.createObject("GameManager");
    host->addComponent<StageManager>();
    const std::size_t started = rt::Art::unloadingsStarted();

    FakeSources sources;
    sources.AddResource(kPotion);
    const rt::Sprite held = IconCacheManager::GetIcon(kPotion);
    scene.broadcastLowMemory();
    EXPECT_TRUE(IconCacheManager::iconCache.empty());
    EXPECT_EQ(rt::Art::unloadingsStarted(), started + 1);
    // The first unloading has to be finished here. If it were still in flight, the second signal
    // would start none even with the hook in place, and the last check would prove nothing.
    rt::Art::advanceUnloading();

    // Destroyed at once, without waiting for a frame, so the hook must already be gone when the
    // signal comes. The icon asked for next puts one entry back for the signal to leave alone.
    scene.destroyImmediate(host);
    (void)IconCacheManager::GetIcon(kPotion);
    scene.broadcastLowMemory();
    EXPECT_EQ(IconCacheManager::iconCache.size(), 1u) << "no longer hooked once the stage manager is gone";
    EXPECT_EQ(rt::Art::unloadingsStarted(), started + 1);
}

class IconCacheInTheGame : public test_support::MainSceneFixture {};

TEST_F(IconCacheInTheGame, TwoSignalsInOneFrameStartOneUnloadingAndALaterOneAnother) {
    // A frame finishes an unloading in flight. Running one first keeps an operation begun earlier,
    // which lives in static state, from swallowing the first signal.
    runner.frames(1);
    const std::size_t started = rt::Art::unloadingsStarted();
    scene.broadcastLowMemory();
    scene.broadcastLowMemory();
    // The second signal falls into the same frame, finds the first unloading still running and
    // adds none.
    EXPECT_EQ(rt::Art::unloadingsStarted(), started + 1);
    EXPECT_FALSE(IconCacheManager::unloadOperation.isDone());

    // Here the frame loop itself completes the unloading. The test makes no call to advance it,
    // unlike the tests without the game around them.
    runner.frames(1);
    EXPECT_TRUE(IconCacheManager::unloadOperation.isDone()) << "done by the next frame";
    scene.broadcastLowMemory();
    EXPECT_EQ(rt::Art::unloadingsStarted(), started + 2);
}

}  // namespace
}  // namespace game
