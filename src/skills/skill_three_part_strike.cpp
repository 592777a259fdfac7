/*
 * Finds the three parts once in awake and readies them again for each cast. SetAttack aims, resets
 * the parts and starts the derived class's timeline, which opens the boxes; contacts then strike
 * through onTriggerEnter2D.
 */
#include "skills/skill_three_part_strike.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void ThreePartStrikeSkill::awake() {
    SkillBase::awake();
    for (int i = 0; i < kParts; ++i) {
        const std::string part = "Attack" + std::to_string(i);
        const auto at = static_cast<std::size_t>(i);
        myCols[at] = rt::findComponent<rt::Collider2D>(gameObject(), part);
        pss[at] = rt::findComponent<rt::ParticleSystem2D>(gameObject(), part);
        sound[at] = rt::findComponent<rt::AudioSource>(gameObject(), part);
        strike::SetBox(myCols[at].get(), false);
    }
    sn = parts_.sn;
}

void ThreePartStrikeSkill::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, parts_.bonus, parts_.offset);
    // Runs before the routine starts, so a reused copy begins with its boxes shut and its flashes
    // stopped.
    for (std::size_t i = 0; i < kParts; ++i) {
        strike::Stop(pss[i].get());
        strike::SetBox(myCols[i].get(), false);
    }
    attackedColList.clear();
    StartAttackRoutine();
}

void ThreePartStrikeSkill::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * pushPower, false, parts_.element, true);
}

}  // namespace game
