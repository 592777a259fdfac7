/*
 * Readies a monster whose health the caller sets, then takes one point off that health for each
 * accepted strike, however large the number shown.
 */
#include "otherworld/strike_count_monster_info.h"

#include "dungeon/stage_manager.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

void StrikeCountMonsterInfo::SetStageAndRevive(bool elite, bool haveItem) {
    eliteMonster = elite;
    itemDrop = haveItem;
    const StagePosition at = GetStagePosition();
    level = at.stageLevel;
    if (const StageManager* stage = stageManager.get()) nowTowerStatus = stage->GetNowStage();
    difficultItem = at.difficulty;
    isAlive = true;
}

bool StrikeCountMonsterInfo::TakeOneStrike(const rt::BigInt& dam) {
    // A strike of zero passes this test and still costs a point.
    if (!isAlive || dam.sign() < 0) return false;
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    rt::BigInt shown = dam;
    criOn = false;
    if (PlayerInfo* player = pInfo.get()) shown = player->ApplyCritical(dam, criOn);
    // Only numbers above 100 vary, by up to 2 percent: 1000 shows as about 980 to 1020, while 100
    // stays exact. The health loss is unaffected.
    if (shown > rt::BigInt(100)) shown = rt::BigInt::fromDouble(shown.toDouble() * rt::Random::range(0.98f, 1.02f));
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    ShowNumber(shown, 0, rt::BigInt(0));
    curHP -= rt::BigInt(1);
    return true;
}

}  // namespace game
