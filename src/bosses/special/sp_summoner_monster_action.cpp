/*
 * Calls helpers into the room while it is not too full. The cast winds up, plays its sound, then
 * asks the shared MonsterManager for the room's monster count and lets SummonCount decide the
 * batch; each arrival gets an effect at the point the manager returns. The two managers are
 * statics of MonsterInfo, looked up only when empty.
 */
#include "bosses/special/sp_summoner_monster_action.h"

#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

int SpSummonerMonsterAction::SummonCount(int variant, int n) {
    // All or nothing: at n = kStrongLimit six still come, which can carry the room past the limit,
    // and at one more none do.
    if (variant >= 103) return n <= kStrongLimit ? 6 : 0;
    return n <= kPlainLimit ? 4 : 0;
}

void SpSummonerMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    if (!MonsterInfo::monsterManager) MonsterInfo::monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    if (!MonsterInfo::effectManager) MonsterInfo::effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
}

SpecialSkill SpSummonerMonsterAction::Skill() const {
    SpecialSkill s{7.5f, 12, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                       return static_cast<SpSummonerMonsterAction&>(self).SummonSpecialMonsterPattern();
                   }};
    s.firstGate = 5;
    s.secondRollMax = 6;
    return s;
}

rt::Routine SpSummonerMonsterAction::SummonSpecialMonsterPattern() {
    OpenSkill();
    co_await Scaled(0.1f);
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseSummonSound();
    co_await Scaled(0.1f);

    // Found again when a reload lost them.
    if (!MonsterInfo::monsterManager) MonsterInfo::monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    if (!MonsterInfo::effectManager) MonsterInfo::effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    // With no manager or model nobody is summoned, but the cast still runs on to its closing.
    if (MonsterManager* manager = MonsterInfo::monsterManager.get(); manager && mInfo) {
        const rt::Vec2i room = mInfo->GetRoom();
        // Counted once before the loop, so the newcomers do not shorten their own batch.
        const int count = SummonCount(variantType, manager->GetNowAmountMonsterNum(room));
        for (int i = 0; i < count; ++i) {
            const rt::GameObject* pivot = pPivotTf.get();
            const rt::Vec2 stand = pivot ? pivot->transform().position() : rt::Vec2{};
            // The last argument is true only for the final one, i = 3 in a batch of four.
            const rt::Vec2 q = manager->CreateSpecialMonster(room, stand, i == count - 1);
            if (EffectManager* effects = MonsterInfo::effectManager.get()) effects->CreateSummonMonsterEffect(q.x, q.y, 0.0f);
        }
    }
    co_await Scaled(0.2f);
    co_await CloseSkill();
}

}  // namespace game
