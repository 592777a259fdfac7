#include "skills/skill_fire_three_times_attack.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void SkillFireThreeTimesAttack::awake() {
    SkillBase::awake();
    for (int i = 0; i < kParts; ++i) {
        const std::string part = "Attack" + std::to_string(i);
        const auto at = static_cast<std::size_t>(i);
        myCols[at] = rt::findComponent<rt::Collider2D>(gameObject(), part);
        pss[at] = rt::findComponent<rt::ParticleSystem2D>(gameObject(), part);
        sound[at] = rt::findComponent<rt::AudioSource>(gameObject(), part);
        strike::SetBox(myCols[at].get(), false);
    }
    // The ThreeTimesSlash hit effect.
    sn = 4;
}

void SkillFireThreeTimesAttack::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, ElementBonus::Fire, kOffset);
    for (std::size_t i = 0; i < kParts; ++i) {
        strike::Stop(pss[i].get());
        strike::SetBox(myCols[i].get(), false);
    }
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine SkillFireThreeTimesAttack::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillPointAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.22);
    strike::Lunge(80.0f);
    for (std::size_t i = 0; i < kParts; ++i) {
        strike::Play(sound[i].get());
        strike::Play(pss[i].get());
        pushPower = i + 1 < kParts ? kPush : kLastPush;
        co_await clock_.Wait(0.1);
        ShakeCamera(0);
        strike::SetBox(myCols[i].get(), true);
        co_await clock_.Wait(0.04);
        strike::SetBox(myCols[i].get(), false);
        attackedColList.clear();
        if (i == 1) strike::Invulnerable(false);
    }
    co_await clock_.Wait(0.6);
    End();
}

void SkillFireThreeTimesAttack::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * pushPower, false, PlayerDamageElement::Fire, true);
}

}  // namespace game
