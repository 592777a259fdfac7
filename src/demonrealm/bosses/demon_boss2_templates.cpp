// What demon boss 2 carries on its template, drawn in code in one place: the centre of its flame
// rings, its spell point with the cast sound, and its phase bursts. The flames, crystals, markers
// and binds themselves are the fire projectiles' templates (fire_projectile_templates.h).
#include "bosses/boss_template_body.h"
#include "common/world_sprites.h"
#include "demonrealm/bosses/demon_boss_template_parts.h"
#include "demonrealm/bosses/real_tower_monster_action2.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

using demon_boss_templates::kBodyMiddle;
using demon_boss_templates::PhaseBurst;

}  // namespace

BossMonsterAction* AddRealTowerBoss2Behaviour(rt::GameObject& root) {
    CreateChild(root, "FlameOrbitRoot", {0.0f, RealTowerMonsterAction2::kOrbitRootHeight});
    rt::GameObject* spell = CreateChild(root, "SpellPos", {-0.45f, kBodyMiddle + 0.2f});
    AddBakedSound(*spell, "Sounds/SoundEffects/FireBallCast");
    PhaseBurst(root, "PhaseOnEffect", rt::Color{1.0f, 0.6f, 0.2f, 0.9f}, 30, 4.0f);
    PhaseBurst(root, "PhaseEffect", rt::Color{1.0f, 0.3f, 0.08f, 0.9f}, 44, 6.0f);
    return root.addComponent<RealTowerMonsterAction2>();
}

}  // namespace game
