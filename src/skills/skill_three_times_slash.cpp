#include "skills/skill_three_times_slash.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void SkillThreeTimesSlash::awake() {
    SkillBase::awake();
    for (int i = 0; i < kParts; ++i) {
        const std::string part = "Attack" + std::to_string(i);
        const auto at = static_cast<std::size_t>(i);
        myCols[at] = rt::findComponent<rt::Collider2D>(gameObject(), part);
        pss[at] = rt::findComponent<rt::ParticleSystem2D>(gameObject(), part);
        sound[at] = rt::findComponent<rt::AudioSource>(gameObject(), part);
    }
    sn = 4;
}

void SkillThreeTimesSlash::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, ElementBonus::Soul, kOffset);
    for (std::size_t i = 0; i < kParts; ++i) {
        strike::Stop(pss[i].get());
        strike::SetBox(myCols[i].get(), false);
    }
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine SkillThreeTimesSlash::AttackRoutine() {
    clock_.Start();
    const int s = strike::ToggleHalfStep();
    PlayPlayerState(s != 0 ? "Attack2" : "Attack");
    strike::SkillDelay(0.7f);
    strike::Invulnerable(true);
    strike::Lunge(50.0f);
    co_await clock_.Wait(0.033);
    for (std::size_t i = 0; i < kParts; ++i) {
        ShakeCamera(0);
        strike::Play(pss[i].get());
        strike::Play(sound[i].get());
        if (i + 1 < kParts) {
            pushPower = kPush;
            co_await clock_.Wait(0.07);
        } else {
            pushPower = kLastPush;
            PlayPlayerState(s != 0 ? "Attack" : "Attack2");
            strike::ToggleHalfStep();
            strike::Lunge(80.0f);
            co_await clock_.Wait(0.033);
            co_await clock_.Wait(0.07);
        }
        strike::SetBox(myCols[i].get(), true);
        co_await clock_.Wait(0.07);
        strike::SetBox(myCols[i].get(), false);
        attackedColList.clear();
    }
    strike::Invulnerable(false);
    co_await clock_.Wait(0.6);
    End();
}

void SkillThreeTimesSlash::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * pushPower, false, PlayerDamageElement::Normal, true);
}

}  // namespace game
