// Box2D's results to the last bit: three boxes of different sizes, densities and spins thrown onto
// a sloped edge and stepped for four seconds at the game's rate. The positions and angles are the
// ones Debian's x86-64 Box2D gives. An arm64 Box2D compiled with fused multiply-adds (Debian's
// binary package there) lands a few float steps away, and seeded fights drift from there; the
// arm64 build compiles Box2D without contraction (scripts/test-arm64.sh).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include <box2d/box2d.h>

namespace {

TEST(Box2dRounding, ThreeBoxesOnASlopeLandOnTheSameBitsOnEveryProcessor) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape slope;
    slope.SetTwoSided(b2Vec2(-20.0f, 0.0f), b2Vec2(20.0f, -1.5f));
    ground->CreateFixture(&slope, 0.0f);

    std::array<b2Body*, 3> boxes{};
    for (int i = 0; i < 3; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-3.0f + 2.2f * static_cast<float>(i), 4.0f + 1.3f * static_cast<float>(i));
        def.angle = 0.37f * static_cast<float>(i + 1);
        boxes[i] = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.5f + 0.1f * static_cast<float>(i), 0.35f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f + static_cast<float>(i);
        fixture.friction = 0.3f;
        fixture.restitution = 0.2f;
        boxes[i]->CreateFixture(&fixture);
        boxes[i]->SetAngularVelocity(1.5f - static_cast<float>(i));
    }
    for (int step = 0; step < 240; ++step) world.Step(1.0f / 60.0f, 8, 3);

    // x, y and angle of each box, as float bits.
    constexpr std::array<std::array<std::uint32_t, 3>, 3> kExpected{{
        {0xc0122d05u, 0xbe98ff8au, 0xbd1752f4u},
        {0xbf7164b7u, 0xbdcabea3u, 0x3fc42fe1u},
        {0x401fa08du, 0xbef33227u, 0xbd1597a3u},
    }};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(boxes[i]->GetPosition().x), kExpected[i][0]);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(boxes[i]->GetPosition().y), kExpected[i][1]);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(boxes[i]->GetAngle()), kExpected[i][2]);
    }
}

}  // namespace
