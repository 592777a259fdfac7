// The two parts every monster body carries, as the models and the player's strikes look them up:
// the hit box ("HitBox", tagged "MonsterHitBox", a trigger collider) and the health bar over the
// head ("HealthBar" with its "Gauge" and the gauge's picture on "Fill"; hidden until the model
// shows it). The bar's pictures are 0.64 x 0.16 units; the gauge's origin is the bar's left
// edge, so scaling its width by the health left shrinks it towards the left.
#pragma once

#include "common/world_sprites.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

// The hit box child at `at`, tagged for the player's strikes, with its trigger collider.
template <class Collider>
Collider* AddMonsterHitBox(rt::GameObject& root, rt::Vec2 at = {}) {
    rt::GameObject* hitBox = CreateChild(root, MonsterInfo::kHitBoxName, at);
    hitBox->setTag(MonsterInfo::kHitBoxTag);
    auto* col = hitBox->addComponent<Collider>();
    col->setTrigger(true);
    return col;
}

// The health bar over the head at `at`, hidden; its gauge's fill scaled by `fillScale` and the
// whole bar by `barScale`. Returns the fill's picture.
inline rt::SpriteRenderer* AddHiddenHealthBar(rt::GameObject& root, rt::Vec2 at, rt::Vec2 fillScale = {1.0f, 1.0f},
                                              rt::Vec2 barScale = {1.0f, 1.0f}) {
    rt::GameObject* bar = CreateChild(root, MonsterInfo::kHealthBarName, at);
    AddWorldSprite(*bar, "Images/UI/MonsterHealthBarBack", 5);
    rt::GameObject* gauge = CreateChild(*bar, MonsterInfo::kHealthBarGaugeName, {-0.3f, 0.0f});
    rt::GameObject* fill = CreateChild(*gauge, "Fill", {0.3f, 0.0f});
    if (fillScale != rt::Vec2{1.0f, 1.0f}) fill->transform().setLocalScale(fillScale);
    rt::SpriteRenderer* picture = AddWorldSprite(*fill, "Images/UI/MonsterHealthGauge", 6);
    if (barScale != rt::Vec2{1.0f, 1.0f}) bar->transform().setLocalScale(barScale);
    bar->setActive(false);
    return picture;
}

}  // namespace game
