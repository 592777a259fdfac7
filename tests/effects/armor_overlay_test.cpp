// Armour overlays: the player's hyper-armour twins (filtered, shown with the flag, the tutorial
// event only for "Player") and a monster's super-armour twins (hidden when built, shown once,
// hidden by a trip to the pool, following a sprite swap onto another sheet).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/hyper_armor_helper.h"
#include "effects/super_armor_helper.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/runtime_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

// Each test grows a small object tree with sprites, adds an armour helper to its root and reads
// the twins from the helper's own lists. Twins hang under the sprite they copy, so a parent's name
// tells which source a twin belongs to. Switching goes through the helper's set and get calls, and
// the tests check that flag and twins agree afterwards. The fixture gives each test its own scene,
// runner and tutorial manager, whose recorded events show what a switch raised.
rt::Sprite SheetSprite(const std::shared_ptr<rt::RuntimeTexture>& sheet) { return rt::Sprite::create(sheet, {0, 0, 4, 4}); }

class ArmourOverlays : public ::testing::Test {
protected:
    // The clock is static and outlives a fixture, so it is reset before a test runs frames.
    void SetUp() override {
        rt::Time::reset();
        tutorial = scene.createObject("Tutorial")->addComponent<TutorialManager>();
    }
    rt::SpriteRenderer* Sprite(rt::GameObject* parent, const std::string& name, int order) {
        rt::GameObject* g = scene.createObject(name, parent);
        auto* sr = g->addComponent<rt::SpriteRenderer>(SheetSprite(sheetA));
        sr->setSortingLayerName("Default");
        sr->setSortingOrder(order);
        return sr;
    }
    // A small player: body and head, the held sword under "Weapon"/"CenterW"/"Img".
    rt::GameObject* Player(const std::string& tag) {
        // The object is named "Player" whatever tag is passed, so a test can vary the tag alone.
        // The lookup of "Player/Body" below depends on that name.
        rt::GameObject* p = scene.createObject("Player");
        p->setTag(tag);
        Sprite(p, "Body", 5);
        Sprite(scene.find("Player/Body"), "Head", 6);
        rt::GameObject* weapon = scene.createObject("Weapon", p);
        // "CenterW" carries no renderer itself; the sword's sprite sits two levels below the
        // player.
        Sprite(scene.createObject("CenterW", weapon), "Img", 7);
        return p;
    }
    // A twin that no longer exists becomes "<gone>", so a comparison fails with a readable list
    // instead of dereferencing an empty reference.
    static std::vector<std::string> Names(const std::vector<rt::Ref<rt::GameObject>>& twins) {
        std::vector<std::string> out;
        for (const auto& t : twins) out.push_back(t ? t->parent()->name() + ">" + t->name() : "<gone>");
        return out;
    }

    // The runner is built from the scene, so the scene must stay declared before it.
    rt::Scene scene;
    rt::Runner runner{scene};
    TutorialManager* tutorial = nullptr;
    // Both sheets have the same size, so only their identity can tell a twin's old texture from
    // its new one.
    std::shared_ptr<rt::RuntimeTexture> sheetA = rt::RuntimeTexture::create(4, 4, "SheetA");
    std::shared_ptr<rt::RuntimeTexture> sheetB = rt::RuntimeTexture::create(4, 4, "SheetB");
};

TEST_F(ArmourOverlays, ThePlayersSwordGetsNoHyperTwinAndTheOthersShowWithTheFlag) {
    rt::GameObject* p = Player("Player");
    auto* hyper = p->addComponent<HyperArmorHelper>();
    runner.frames(1);
    // Three sprites stand below the player but only two twins are expected, numbered in tree order
    // without a gap.
    EXPECT_EQ(Names(hyper->sprObjs), (std::vector<std::string>{"Body>HyperArmorEffect_0", "Head>HyperArmorEffect_1"}));
    EXPECT_EQ(hyper->sprNum, 2);
    const rt::SpriteRenderer* twin = hyper->sprObjs[1]->getComponent<rt::SpriteRenderer>();
    EXPECT_EQ(twin->sortingOrder(), 6 - 100) << "drawn behind its source";
    EXPECT_FALSE(hyper->sprObjs[0]->activeSelf());

    hyper->SetHyperArmor(true);
    // The repeated call matters: the event count below must still be 1, so only a real change from
    // off to on raises it.
    hyper->SetHyperArmor(true);
    for (const auto& t : hyper->sprObjs) EXPECT_TRUE(t->activeSelf());
    EXPECT_EQ(std::count(tutorial->receivedEvents.begin(), tutorial->receivedEvents.end(),
                         TutorialEvent::HyperArmorEntered),
              1);
    hyper->SetSpriteAndObject();  // a rebuild: the twins are not twinned again
    // Two sources and their two twins are in the tree by now; counting twins as sources would give
    // 4.
    EXPECT_EQ(hyper->sprNum, 2);
    // No call with false is made, yet the flag must be cleared and the twins hidden once the
    // helper is disabled.
    hyper->setEnabled(false);
    EXPECT_FALSE(hyper->GetHyperArmor());
    for (const auto& t : hyper->sprObjs) EXPECT_FALSE(t->activeSelf());
}

TEST_F(ArmourOverlays, HyperArmourOffThePlayerRaisesNoTutorialEvent) {
    auto* hyper = Player("Untagged")->addComponent<HyperArmorHelper>();
    runner.frames(1);
    hyper->SetHyperArmor(true);
    EXPECT_TRUE(tutorial->receivedEvents.empty());
}

TEST_F(ArmourOverlays, SuperArmourShowsOnceAndComesBackHiddenFromThePool) {
    rt::GameObject* m = scene.createObject("Monster");
    Sprite(m, "Img", 3);
    Sprite(m, "HealthBar", 9);
    auto* super = m->addComponent<SuperArmorHelper>();
    // Stops the test on a wrong count, since the loops below would pass on an empty list without
    // checking anything. The health bar counts too: nothing is filtered by name here.
    ASSERT_EQ(super->sprNum, 2);
    for (const auto& t : super->sprObjs) {
        EXPECT_FALSE(t->activeSelf()) << "hidden when built";
        EXPECT_EQ(t->getComponent<rt::SpriteRenderer>()->textureOverride(), sheetA) << "its main texture is bound";
    }
    super->SetSuperArmor(true);
    super->SetSuperArmor(true);
    EXPECT_TRUE(super->GetSuperArmor());
    for (const auto& t : super->sprObjs) EXPECT_TRUE(t->activeSelf());
    super->SetSuperArmor(false);
    for (const auto& t : super->sprObjs) EXPECT_FALSE(t->activeSelf());

    super->SetSuperArmor(true);
    // The armour is still on at this point, so the cleared flag afterwards comes from the trip
    // through inactive and not from a call.
    m->setActive(false);  // back to its pool
    m->setActive(true);
    EXPECT_FALSE(super->GetSuperArmor());
    for (const auto& t : super->sprObjs) EXPECT_FALSE(t->activeSelf());

    rt::GameObject* bare = scene.createObject("Bare");
    auto* none = bare->addComponent<SuperArmorHelper>();
    none->SetSuperArmor(true);
    EXPECT_FALSE(none->GetSuperArmor()) << "switching with no twins is ignored";
}

TEST_F(ArmourOverlays, ASpriteSwappingTwinFollowsItsSourceOntoAnotherSheet) {
    rt::GameObject* m = scene.createObject("Monster");
    rt::SpriteRenderer* src = Sprite(m, "Img", 3);
    auto* super = m->addComponent<SuperArmorHelperWithSprAni>();
    // Guards the access to element 0 further down.
    ASSERT_EQ(super->childSRs.size(), 1u);
    super->SetSuperArmor(true);
    src->setSprite(SheetSprite(sheetB));
    // The swap is picked up while a frame runs, so the twin is read only after one.
    runner.frames(1);
    const rt::SpriteRenderer* twin = super->childSRs[0].get();
    EXPECT_EQ(twin->sprite().texture, sheetB);
    EXPECT_EQ(twin->textureOverride(), sheetB) << "the texture follows the new sheet";
}

}  // namespace
}  // namespace game
