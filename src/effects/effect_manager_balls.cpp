// The effect manager's currency balls and the live-ball count.
#include "effects/effect_manager.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_info.h"

namespace game {

namespace {

constexpr const char* kGoldBallArt = "Images/Effects/GoldBall";
constexpr const char* kZirlBallArt = "Images/Effects/ZirlBall";

}  // namespace

// ---------------------------------------------------------------------------------------------
// Currency balls

PlayerInfo* EffectManager::Player() {
    if (!playerInfo) playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return playerInfo.get();
}

bool EffectManager::BallTarget(rt::Vec2& out) {
    const PlayerInfo* p = Player();
    if (!p) return false;
    out = p->transform().position();
    return true;
}

void EffectManager::PayBall(CurrencyBall::Kind kind, const rt::BigInt& gold, std::int32_t zirl, bool treasure) {
    PlayerInfo* p = Player();
    if (!p) return;
    if (kind == CurrencyBall::Kind::Zirl) {
        p->GetZirls(zirl);
    } else if (treasure) {
        p->GetGolds(gold);
    } else {
        p->GetGoldsWithMonster(gold);
    }
}

void EffectManager::LaunchBall(CurrencyBall::Kind kind, rt::Vec2 at, const rt::BigInt& gold, std::int32_t zirl,
                               bool treasure) {
    if (aliveBallNum > kMaxAliveBalls) {
        PayBall(kind, gold, zirl, treasure);
        return;
    }
    rt::GameObject* obj = currencyBalls.take();
    CurrencyBall* ball = obj ? obj->getComponent<CurrencyBall>() : nullptr;
    if (!ball) {
        // No object to fly: the amount is not lost.
        PayBall(kind, gold, zirl, treasure);
        return;
    }
    if (auto* sr = obj->getComponent<rt::SpriteRenderer>())
        sr->setSprite(kind == CurrencyBall::Kind::Zirl ? kZirlBallArt : kGoldBallArt);
    obj->transform().setPosition(at);
    obj->setActive(true);
    ball->Launch(*this, kind, at, gold, zirl, treasure);
}

void EffectManager::CreateGoldBall(float x, float y, float /*z*/, const rt::BigInt& amount, bool treasure) {
    if (amount.sign() <= 0) return;
    LaunchBall(CurrencyBall::Kind::Gold, {x, y}, amount, 0, treasure);
}

void EffectManager::CreateZirlBall(rt::Vec2 position, std::int32_t amount, bool treasure) {
    if (amount <= 0) return;
    LaunchBall(CurrencyBall::Kind::Zirl, position, rt::BigInt(), amount, treasure);
}

void EffectManager::StageEndBalls() {
    for (const rt::Ref<rt::GameObject>& r : currencyBalls.objects())
        if (r) rt::ObjectPool::release(r.get());
}

void EffectManager::PrepareBallPools() {}

}  // namespace game
