#include "skills/mana_vestige_char_skill.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "player/player_radar.h"

namespace game {

void ManaVestigeCharSkill::SetManaVestige() {
    const rt::GameObject* player = scene().find("Player");
    const auto* radar = rt::findComponent<PlayerRadar>(player, "MonsterRadar");
    rt::GameObject* nearest = radar ? radar->GetMonsterInRadar(0) : nullptr;
    if (!player || !nearest) {
        target = nullptr;
        gameObject().setActive(false);
        return;
    }
    target = nearest;
    transform().setPosition(player->transform().position());
}

void ManaVestigeCharSkill::update() {
    const rt::GameObject* t = target.get();
    if (!t || !t->activeInHierarchy()) {
        gameObject().setActive(false);
        return;
    }
    const rt::Vec2 to = t->transform().position() - transform().position();
    const float step = kSpeed * rt::Time::deltaTime();
    if (to.length() <= step) {
        transform().setPosition(t->transform().position());
        gameObject().setActive(false);
        return;
    }
    transform().translate(to.normalized() * step);
}

}  // namespace game
